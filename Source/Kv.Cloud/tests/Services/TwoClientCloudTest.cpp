// Two users' whole cloud clients in one process, sharing a document on the
// reference service: what one draws, moves or edits reaches the other.
#include "CloudClientStack.h"
#include "CloudDownloadFixture.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Document/EditArgs/PdfPathEditArgs.h"
#include "Kv.Shared.Document/Elements/ElementMoveRequest.h"
#include "Kv.Shared.Document/ImageContent.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include <gtest/gtest.h>

namespace two_client_cloud_test {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Testing;
namespace Doc = Kestrova::Shared::Document;
namespace Geo = Kestrova::Shared::Types::Geometry;
using Kestrova::Shared::Types::Color::ColorComponents;

// Every test begins with both clients holding the same two-page document open. A change made
// through one client reaches the other asynchronously, so the tests poll with WaitUntilHolds
// before they look at the far side.
class TwoClientCloudTest : public CloudDownloadFixture
{
protected:
    void SetUp() override
    {
        CloudDownloadFixture::SetUp();
        // Ink bounds come from the canvas's geometry.
        Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
        // Bob is named in the document's users because he opens it under his own id below. Both
        // pages start with no annotations, so a count or index read later covers just what the
        // test itself drew. The tests look for their ink in the first page, which is element 0 of
        // the stored pages array.
        DocumentId = SeedDocument({{QStringLiteral("users"), QJsonObject{{BobId(), QStringLiteral("Collaborator")}}},
                                   {QStringLiteral("pages"),
                                    QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("p1")}, {QStringLiteral("annotations"), QJsonArray()}},
                                               QJsonObject{{QStringLiteral("id"), QStringLiteral("p2")}, {QStringLiteral("annotations"), QJsonArray()}}}}});
        A = std::make_unique<Client>(AdaId(), TokenFor(AdaId()), Api);
        B = std::make_unique<Client>(BobId(), TokenFor(BobId()), Api);
        ASSERT_TRUE(A->Open(DocumentId, AdaId()));
        ASSERT_TRUE(B->Open(DocumentId, BobId()));
    }
    void TearDown() override
    {
        // Both clients were built on the fixture's Api, so they are destroyed before the base
        // class tears down. Resetting a null pointer does nothing, so this also works when SetUp
        // stopped early.
        A.reset();
        B.reset();
        CloudDownloadFixture::TearDown();
    }

    QString DocumentId;
    std::unique_ptr<Client> A;
    std::unique_ptr<Client> B;
};

TEST_F(TwoClientCloudTest, APenStrokeReachesTheOtherPageAndItsTileShowsTheInk)
{
    const QString id = A->Stroke(400);
    ASSERT_FALSE(id.isEmpty());

    // Live gives null until the stroke has arrived, so this wait must succeed before the pointer
    // is dereferenced below.
    ASSERT_TRUE(WaitUntilHolds([&] { return B->Live(id) != nullptr; }));
    EXPECT_EQ(B->Live(id)->Type(), Doc::Annotations::AnnotationType::Path);

    const auto tile = Wait(B->Page()->Rasterize(Geo::Rectangle2D(0, 0, 612, 792), 1.0, true, false, {}));
    ASSERT_TRUE(tile);
    int inked = 0;
    // Page y runs up from the bottom while tile rows run down from the top, so the stroke's y of
    // 400 is subtracted from the height. At scale 1 a tile 792 rows high gives row 392.
    const int row = static_cast<int>(tile->Height()) - 400;
    // The samples run from x = 120 to x = 270 in steps of 10, sixteen in all. The limit of 14
    // below lets two of them miss the ink.
    for (int x = 120; x < 280; x += 10) {
        const auto* pixel = reinterpret_cast<const std::uint8_t*>(tile->Data().constData()) + row * static_cast<int>(tile->Stride()) + x * 4;
        // One of the first three bytes under 200 is enough to count a pixel as inked, so a blank
        // white page would score zero.
        if (pixel[0] < 200 || pixel[1] < 200 || pixel[2] < 200)
            ++inked;
    }
    EXPECT_GE(inked, 14) << "ink along the stroke";
}

TEST_F(TwoClientCloudTest, AMoveByOneIsSeenByTheOther)
{
    const QString id = A->Stroke(400);
    // Both sides must have settled, or the move could overlap with the upload of the stroke itself
    // and the x read next might not be the final starting point.
    ASSERT_TRUE(WaitUntilHolds([&] { return B->Live(id) != nullptr && B->Settled(DocumentId) && A->Settled(DocumentId); }));
    const double x = B->Live(id)->Annotation().Matrix.M31;

    B->Editor->MoveElements(QList<std::shared_ptr<Doc::Elements::IDocumentElement>>{B->Live(id)}, 1, Geo::Point2D(40, 0));

    // The expected value is the old x plus the 40 moved, compared exactly. Live is fetched anew on
    // each poll and checked for null, since the element may be replaced while the change is
    // applied.
    EXPECT_TRUE(WaitUntilHolds([&] {
        const auto live = A->Live(id);
        return live && live->Annotation().Matrix.M31 == x + 40;
    }));
    EXPECT_EQ(B->Context.Failures, 0);
}

TEST_F(TwoClientCloudTest, EditsOfOneAnnotationAtOnceEndInTheSameRecordOnBoth)
{
    const QString id = A->Stroke(400);
    ASSERT_TRUE(WaitUntilHolds([&] { return B->Live(id) != nullptr && A->Settled(DocumentId); }));
    const auto edit = [&](Client& client, ColorComponents color) {
        auto args = std::make_shared<Doc::EditArgs::PdfPathEditArgs>(1, 0, id);
        args->Color = color;
        client.Editor->EditAnnots({args});
    };
    // Nothing is awaited between the two edits, so the second can be made before its client has
    // heard of the first. That overlap is what the test is about.
    edit(*A, ColorComponents(255, 0, 0));
    edit(*B, ColorComponents(0, 0, 255));

    // Being settled is not enough by itself, since a client may have sent its own edit and not yet
    // received the other's. Matching revision and colour are required in the same poll to show
    // that both hold one record.
    ASSERT_TRUE(WaitUntilHolds([&] {
        const auto a = A->Live(id);
        const auto b = B->Live(id);
        return a && b && A->Settled(DocumentId) && B->Settled(DocumentId) && a->Annotation().Revision == b->Annotation().Revision &&
               a->Annotation().StrokeColor == b->Annotation().StrokeColor;
    })) << "revisions " << A->Live(id)->Annotation().Revision << " and " << B->Live(id)->Annotation().Revision << ", settled "
        << A->Settled(DocumentId) << " and " << B->Settled(DocumentId) << ", same colour "
        << (A->Live(id)->Annotation().StrokeColor == B->Live(id)->Annotation().StrokeColor) << ", service revision "
        << StoredDocument(DocumentId).value(QStringLiteral("pages")).toArray()[0].toObject().value(QStringLiteral("annotations")).toArray()[0].toObject().value(QStringLiteral("revision")).toInt();
    const auto color = A->Live(id)->Annotation().StrokeColor;
    // Either edit may win, as the order of arrival is not fixed. A colour that is neither of the
    // two would mean that the record was damaged on the way.
    EXPECT_TRUE(color == ColorComponents(255, 0, 0) || color == ColorComponents(0, 0, 255));
}

TEST_F(TwoClientCloudTest, StrokesMadeOfflineReachTheOtherOnceEachWhenBackOnline)
{
    A->State->SetOnline(false);
    QStringList ids;
    // The strokes lie at 300, 350 and 400, so they are three distinct annotations, all drawn while
    // A is offline.
    for (int i = 0; i < 3; ++i)
        ids.append(A->Stroke(300 + 50 * i));
    ASSERT_EQ(ids.size(), 3);
    A->State->SetOnline(true);

    ASSERT_TRUE(WaitUntilHolds([&] { return A->Settled(DocumentId) && B->Page()->GetAnnotationCount() == 3; }));
    for (const auto& id : ids)
        EXPECT_TRUE(B->Live(id)) << id.toStdString();
    // The count is also taken from the service's own copy, because a stroke stored twice there
    // might not show in what a client displays.
    const auto stored = StoredDocument(DocumentId).value(QStringLiteral("pages")).toArray();
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored[0].toObject().value(QStringLiteral("annotations")).toArray().size(), 3) << "each stroke once on the service";
}

} // namespace two_client_cloud_test
