/*
 * Checks that InkStrokesGrouper gathers finished strokes and hands them to the data editor as one
 * group when its timer ticks or when grouping is forced. Strokes enter through CollectStrokes, and
 * the tests call the tick handler themselves instead of waiting. The editor is a strict mock, so a
 * GroupElements call that a test did not announce fails that test.
 */
#include "KvTesting/Canvas/FakeDataEditor.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkStrokesGrouper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {
namespace ink_strokes_grouper_test {

namespace {

using ::testing::_;
using ::testing::SizeIs;
using Canvas::Testing::FakeDataEditor;

// The fields are public so that a test can change the settings while the grouper is using them.
class Settings final : public IGroupSettings
{
public:
    bool IsGroupInkStrokesEnable() const override { return enabled; }
    int GroupInkStrokesTime() const override { return time; }
    bool enabled = true;
    int time = 1500;
};

// A markup is only passed around here.
std::shared_ptr<Document::Markup::IDocumentMarkup> Stroke(int n)
{
    // Makes a distinct, invented address for each n, such as 0x1010 for 1. It points at no object,
    // so it must never be dereferenced, and the empty deleter keeps shared_ptr from freeing it.
    return std::shared_ptr<Document::Markup::IDocumentMarkup>(
        reinterpret_cast<Document::Markup::IDocumentMarkup*>(static_cast<uintptr_t>(0x1000 + n * 16)),
        [](Document::Markup::IDocumentMarkup*) {});
}

// The order of the members matters: grouper is initialised from settings and editor, so they must
// come first.
struct Fixture
{
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<::testing::StrictMock<FakeDataEditor>> editor =
        std::make_shared<::testing::StrictMock<FakeDataEditor>>();
    // Background work runs at once: time is the test's.
    InkStrokesGrouper grouper{settings, editor, [](std::function<void()> work) { work(); }};
};

TEST(InkStrokesGrouperTest, StrokesWithinTheWaitBecomeOneGroup)
{
    Fixture f;
    f.grouper.ResetTimer();
    EXPECT_EQ(f.grouper.TimerInterval(), 1500);
    for (int i = 0; i < 3; ++i)
        f.grouper.CollectStrokes({Stroke(i)});
    // Announced after collecting, so grouping any earlier would already fail on the strict mock.
    EXPECT_CALL(*f.editor, GroupElements(SizeIs(3), false));
    f.grouper.OnInkGroupTimerTicked();
    EXPECT_FALSE(f.grouper.IsTimerActive());
    EXPECT_EQ(f.grouper.PendingCount(), 0);
}

TEST(InkStrokesGrouperTest, ASingleStrokeIsNotGrouped)
{
    Fixture f;
    f.grouper.CollectStrokes({Stroke(1)});
    // No call is announced, so passing a lone stroke to the editor would fail here; the stroke is
    // still removed from the pending ones.
    f.grouper.OnInkGroupTimerTicked();
    EXPECT_EQ(f.grouper.PendingCount(), 0);
}

TEST(InkStrokesGrouperTest, WhenDisabledNothingIsCollected)
{
    Fixture f;
    f.settings->enabled = false;
    f.grouper.CollectStrokes({Stroke(1), Stroke(2)});
    EXPECT_EQ(f.grouper.PendingCount(), 0);
    // Forcing the grouping with nothing pending must not reach the editor either.
    f.grouper.FinishPendingGrouping();
}

TEST(InkStrokesGrouperTest, FinishPendingGroupingGroupsNowAndStopsTheTimer)
{
    Fixture f;
    f.grouper.ResetTimer();
    f.grouper.CollectStrokes({Stroke(1), Stroke(2)});
    EXPECT_CALL(*f.editor, GroupElements(SizeIs(2), false));
    // No tick takes place, so the announced call has to come from here.
    f.grouper.FinishPendingGrouping();
    EXPECT_FALSE(f.grouper.IsTimerActive());
}

TEST(InkStrokesGrouperTest, StrokesFromPoolThreadsAreGroupedOnTheUiThread)
{
    Fixture f;
    std::thread first([&] { f.grouper.CollectStrokes({Stroke(1)}); });
    std::thread second([&] { f.grouper.CollectStrokes({Stroke(2)}); });
    // Both threads must be done before the tick, or a stroke could miss the group. Either may come
    // first, so only the size of the group is checked.
    first.join();
    second.join();
    EXPECT_CALL(*f.editor, GroupElements(SizeIs(2), false));
    f.grouper.OnInkGroupTimerTicked();
}

} // namespace

} // namespace ink_strokes_grouper_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
