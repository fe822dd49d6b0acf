/*
 * Checks how long uploads and the conflicts held for them are remembered, on a clock the test
 * moves by hand. An upload is begun under a correlation id, a conflict reported before its answer
 * is held, and the answer hands the held conflicts back. Age alone must not drop an upload still
 * waiting for its answer, while an answered one is forgotten after Keep.
 */
#include "Kv.Cloud/Services/AnnotationUploadTracker.h"

#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

namespace AnnotationUploadTrackerTest {

using Kestrova::Cloud::Data::Annotation::AnnotationSocketDto;
using Kestrova::Cloud::Services::AnnotationUploadTracker;
using Kestrova::Shared::Types::Async::TimeSource;
using Kestrova::Shared::Types::Async::VirtualTimeSource;

class AnnotationUploadTrackerTest : public ::testing::Test
{
protected:
    // SetCurrent returns the clock it replaces; TearDown puts that one back for the tests that
    // follow.
    void SetUp() override { Previous = TimeSource::SetCurrent(Time); }
    void TearDown() override { TimeSource::SetCurrent(Previous); }

    static AnnotationSocketDto Conflict(const QString& correlationId, const QString& annotationId)
    {
        AnnotationSocketDto record;
        record.CorrelationId = correlationId;
        record.AnnotationId = annotationId;
        return record;
    }

    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> Previous;
    AnnotationUploadTracker Uploads;
};

// A conflict the hub reported before a slow answer was lost when a later
// upload forgot every upload begun more than two minutes before.
TEST_F(AnnotationUploadTrackerTest, AConflictHeldForASlowAnswerOutlastsLaterUploads)
{
    Uploads.Begin(QStringLiteral("slow"), {QStringLiteral("A")});
    ASSERT_TRUE(Uploads.HoldConflict(Conflict(QStringLiteral("slow"), QStringLiteral("A"))));
    Uploads.Begin(QStringLiteral("done"), {QStringLiteral("B")});
    Uploads.Answered(QStringLiteral("done"));

    // One minute past Keep, so both earlier uploads are old when the next Begin runs. Only "done"
    // has been answered and may go.
    Time->Advance(AnnotationUploadTracker::Keep + std::chrono::minutes(1));
    Uploads.Begin(QStringLiteral("later"), {QStringLiteral("C")});

    const auto held = Uploads.Answered(QStringLiteral("slow"));
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.first().AnnotationId, QStringLiteral("A"));
    // Still known after its answer, because the time to forget it had not run out while it was
    // waiting.
    EXPECT_TRUE(Uploads.IsOwn(Conflict(QStringLiteral("slow"), QStringLiteral("A"))));
    EXPECT_FALSE(Uploads.IsOwn(Conflict(QStringLiteral("done"), QStringLiteral("B"))))
        << "an answered upload is still forgotten after its time";
    EXPECT_FALSE(Uploads.HoldConflict(Conflict(QStringLiteral("slow"), QStringLiteral("A"))))
        << "answered: a later conflict is processed, not held";
}

} // namespace AnnotationUploadTrackerTest
