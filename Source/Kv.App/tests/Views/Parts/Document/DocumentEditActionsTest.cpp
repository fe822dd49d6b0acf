/*
 * Drives DocumentEditActions over in-memory documents: copy, cut, paste, delete, z-order, align,
 * flip, group, saving to the markup library and dropped images. The usual test builds an EditRig,
 * puts elements on a page, selects them on the fake canvas, runs an action, waits for its task and
 * reads the page, selection, clipboard or banners back. Two rigs given one clipboard act as two
 * open documents. Undo on the context's Real shows how many steps an action took, while switches
 * on Failable make adds or deletes fail. Later tests reach the same actions through
 * DocumentViewModel's commands, keys and file drops.
 */
#include "Views/Parts/Document/DocumentEditFakes.h"
#include "Views/Parts/Document/DocumentViewFakes.h"

#include "Kv.App/Views/Parts/Document/DocumentEditActions.h"

#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"
#include "Kv.Shared.Canvas/Services/Image/ImageService.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QFile>
#include <QImage>
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Document/TextStyle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kestrova::Views::Parts::Document {
namespace document_edit_actions_test {

namespace {

using Kestrova::Testing::WaitFor;
using Testing::ElementPtr;
using Testing::Point2D;
using Testing::Rectangle2D;
using Testing::FakeBanners;
using Testing::FakeCanvas;
using Testing::FakeClipboard;
using Testing::FakeEditDialogs;
using Testing::FakeEditSettings;
using Testing::MemoryContext;
using Shared::Document::PageRotation;
using ToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
using ElementList = DocumentEditActions::ElementList;
using SharedTaskVoid = Shared::Types::Async::SharedTask<void>;

// Edges are given as MinX, MinY, MaxX, MaxY with Y growing upwards, so moving down the page lowers
// Y. The centre is (306, 396), which the expected positions of centred pastes are worked out from.
const Rectangle2D Letter(0, 0, 612, 792);

// One open document with its window's selection, sharing a clipboard with
// other rigs when given one.
struct EditRig
{
    explicit EditRig(std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>(),
                     QList<Rectangle2D> pages = {Letter, Letter})
        : Context(std::make_shared<MemoryContext>(pages)), Clipboard(std::move(clipboard))
    {
        // All members are initialised before this body runs, so the shared fakes handed over here
        // are the same objects the tests inspect later. The callbacks below capture this, which
        // ties Actions to this very rig: a copied or moved rig would leave them pointing at the
        // old one.
        DocumentEditServices services;
        services.ContextDoc = Context;
        services.CanvasModelUI = Canvas;
        services.Clipboard = Clipboard;
        services.Banners = Banners;
        services.Settings = Settings;
        services.Dialogs = Dialogs;
        // Read when an action asks, not copied now, so a test can set Pointer after the rig is
        // built and still have it count.
        services.Pointer = [this] { return Pointer; };
        // Page 1 is the page a paste falls back on when it is given no target page. The tests that
        // pass a null page therefore look for the result on page 1.
        services.ActivePageNumber = [] { return 1u; };
        services.SetUnavailableToolUsed = [this](ToolType type) { Unavailable.append(type); };
        Actions = std::make_shared<DocumentEditActions>(std::move(services));
    }

    ElementPtr Add(std::uint32_t page, Rectangle2D bounds) { return Context->AddRectangle(page, bounds); }
    void Select(const ElementList& elements)
    {
        // Cleared first, so a call replaces the selection rather than adding to it. The order of
        // the list is kept, and the SendBackward test depends on that.
        Canvas->SelectedAnnotations().Clear();
        Canvas->SelectedAnnotations().AddRange(elements);
    }
    ElementList Selected() const
    {
        ElementList result;
        for (const auto& e : Canvas->SelectedAnnotations())
            result.append(e);
        return result;
    }
    // Bounds come in the order the page holds its annotations, lowest first. The z-order tests
    // read stacking from this, and others rely on it to match an index to the element that was
    // added at that place.
    QList<Rectangle2D> BoundsOn(std::uint32_t page)
    {
        QList<Rectangle2D> result;
        for (const auto& a : Context->Annotations(page))
            result.append(a->Bounds());
        return result;
    }

    std::shared_ptr<MemoryContext> Context;
    std::shared_ptr<FakeClipboard> Clipboard;
    std::shared_ptr<FakeCanvas> Canvas = std::make_shared<FakeCanvas>();
    std::shared_ptr<FakeBanners> Banners = std::make_shared<FakeBanners>();
    std::shared_ptr<FakeEditSettings> Settings = std::make_shared<FakeEditSettings>();
    std::shared_ptr<FakeEditDialogs> Dialogs = std::make_shared<FakeEditDialogs>();
    PointerSnapshot Pointer;
    QList<ToolType> Unavailable;
    std::shared_ptr<DocumentEditActions> Actions;
};

// Compares edge by edge with a small tolerance because the positions are the result of
// floating-point sums. A failure is reported at the lines in here, so the caller has to be found
// from the test's name.
void ExpectNear(const Rectangle2D& actual, const Rectangle2D& expected)
{
    EXPECT_NEAR(actual.MinX(), expected.MinX(), 1e-6);
    EXPECT_NEAR(actual.MinY(), expected.MinY(), 1e-6);
    EXPECT_NEAR(actual.MaxX(), expected.MaxX(), 1e-6);
    EXPECT_NEAR(actual.MaxY(), expected.MaxY(), 1e-6);
}

// Copy and cut.

TEST(DocumentEditActions, CopyPutsDeepCopiesOnTheClipboardUnderTheAquaBanner)
{
    EditRig rig;
    const auto a = rig.Add(1, {100, 100, 150, 150});
    rig.Select({a});
    rig.Actions->CopySelectedElements();
    ASSERT_TRUE(rig.Clipboard->List);
    ASSERT_EQ(rig.Clipboard->List->CopyElements().size(), 1);
    // The empty cut list is what makes this a copy: a later paste finds no originals to delete.
    EXPECT_TRUE(rig.Clipboard->List->CutElements().isEmpty());
    const auto& banner = rig.Banners->Shown.at(QStringLiteral("Clipboard"));
    EXPECT_EQ(banner.Text, QStringLiteral("CopyBannerMessage"));
    EXPECT_EQ(banner.Background, 0xFF009BE6u);
    EXPECT_EQ(banner.Foreground, 0xFFFFFFFFu);
    EXPECT_EQ(banner.TimeToLiveMs, 2500);
    EXPECT_TRUE(banner.HasTickIcon);
}

// A text highlight can be selected along with a rectangle, but a cut takes only the rectangle.
// Both stay selected and the rectangle stays on its page, because the original is deleted by the
// paste and not by the cut.
TEST(DocumentEditActions, CutKeepsTheSelectionAndLeavesTextReviewMarks)
{
    EditRig rig;
    const auto a = rig.Add(1, {100, 100, 150, 150});
    const auto highlight = std::make_shared<Kestrova::Testing::Document::MemoryTextHighlight>();
    rig.Select({a, highlight});
    WaitFor(rig.Actions->CutSelectedElements());
    ASSERT_TRUE(rig.Clipboard->List);
    EXPECT_EQ(rig.Clipboard->List->CutElements(), (ElementList{a}));
    EXPECT_EQ(rig.Clipboard->List->CopyElements().size(), 1);
    EXPECT_EQ(rig.Selected().size(), 2);
    EXPECT_EQ(rig.Banners->Shown.at(QStringLiteral("Clipboard")).Background, 0xFFC190FFu);
    // The highlight was selected without being added to the page, so the one annotation counted
    // here is the rectangle.
    EXPECT_EQ(rig.BoundsOn(1).size(), 1) << "a cut removes nothing by itself";
}

// With nothing left to cut after the highlight is passed over, the action stops before it touches
// the clipboard. What was there stays, and no banner claims that a cut took place.
TEST(DocumentEditActions, CuttingOnlyTextReviewMarksChangesNothing)
{
    EditRig rig;
    rig.Select({std::make_shared<Kestrova::Testing::Document::MemoryTextHighlight>()});
    WaitFor(rig.Actions->CutSelectedElements());
    EXPECT_EQ(rig.Clipboard->Sets, 0);
    EXPECT_TRUE(rig.Banners->Shown.empty());
}

// A snapshot cut takes page content, so it asks first, and unlike a plain cut it clears the
// selection. The content itself is removed only when the cut is pasted, here into a second
// document, and the removal has to happen in the first.
TEST(DocumentEditActions, ASnapshotCutAsksOnceTickedAndItsPasteRemovesTheContentThroughTheOriginsEditor)
{
    auto clipboard = std::make_shared<FakeClipboard>();
    EditRig a(clipboard);
    EditRig b(clipboard);
    const auto page = a.Context->GetPage(1);
    const auto area = [&page] {
        return std::make_shared<Shared::Canvas::KestrovaCanvas::Helpers::SnapshotPreview>(
            Shared::Types::Geometry::Polygon2D{{100, 100}, {200, 100}, {200, 200}, {100, 200}}, page);
    };
    // The first value is the answer and the second the tick for not asking again. A refusal with
    // the tick set must not be remembered, and the second question further down shows that it was
    // not.
    a.Dialogs->Answer = {false, true};
    a.Select({area()});
    WaitFor(a.Actions->CutSelectedElements());
    EXPECT_EQ(a.Dialogs->Asked, (QStringList{QStringLiteral("CutPdfContentMessage")}));
    EXPECT_EQ(clipboard->Sets, 0) << "cancelled: nothing changes";
    EXPECT_TRUE(a.Banners->Shown.empty());

    a.Dialogs->Answer = {true, true};
    WaitFor(a.Actions->CutSelectedElements());
    EXPECT_TRUE(a.Settings->CutDontShow);
    EXPECT_TRUE(a.Selected().isEmpty());
    // The accepted cut emptied the selection, so a new area is needed before cutting again.
    a.Select({area()});
    WaitFor(a.Actions->CutSelectedElements());
    // Three cuts, two questions: the refused one and the accepted one. The third went ahead
    // unasked because the accepted answer stored the tick in CutDontShow.
    EXPECT_EQ(a.Dialogs->Asked.size(), 2) << "not asked again";
    ASSERT_TRUE(clipboard->List);
    EXPECT_EQ(clipboard->List->CutElements().size(), 1);

    // Taken after the cuts and just before the paste, so the rise checked below can come only from
    // the paste.
    const auto revision = a.Context->Memory->Revision();
    WaitFor(b.Actions->PasteClipboardContents(std::nullopt, nullptr));
    // The content goes through the origin's editor, not the document.
    EXPECT_EQ(a.Context->Failable.ContentDeletions, 1);
    EXPECT_GT(a.Context->Memory->Revision(), revision);
    EXPECT_EQ(b.Context->Failable.ContentDeletions, 0);
}

// Paste.

struct DisplacementRow
{
    const char* name;
    std::optional<Point2D> point;
    std::uint32_t targetPage;
    Point2D expectedTopLeft;
};

// Each row gives a drop point or none, a target page and where the top left corner of the pasted
// copy should be. The original is a 50 by 50 square on page 1 with its top left corner at (100,
// 150).
class PasteDisplacement : public ::testing::TestWithParam<DisplacementRow>
{
};

TEST_P(PasteDisplacement, PlacesTheFirstCopy)
{
    const auto& row = GetParam();
    EditRig rig;
    rig.Select({rig.Add(1, {100, 100, 150, 150})});
    rig.Actions->CopySelectedElements();
    WaitFor(rig.Actions->PasteClipboardContents(row.point, rig.Context->GetPage(row.targetPage)));
    const auto pasted = rig.Selected();
    ASSERT_EQ(pasted.size(), 1);
    // The top left corner is MinX with MaxY, since Y grows upwards.
    EXPECT_NEAR(pasted.front()->Bounds().MinX(), row.expectedTopLeft.X(), 1e-6);
    EXPECT_NEAR(pasted.front()->Bounds().MaxY(), row.expectedTopLeft.Y(), 1e-6);
    EXPECT_EQ(pasted.front()->Page()->PageNumber(), row.targetPage);
}

// An explicit point becomes the top left corner itself. On another page the 50 by 50 copy is
// centred, so its corner is 25 left of and 25 above (306, 396), which is (281, 421). On the
// original's own page it steps 10 right and 10 down from (100, 150) to (110, 140).
INSTANTIATE_TEST_SUITE_P(
    Rows, PasteDisplacement,
    ::testing::Values(DisplacementRow{"ExplicitPoint", Point2D(300, 400), 1, Point2D(300, 400)},
                      // Centred on the other page's crop box: (306, 396).
                      DisplacementRow{"OtherPage", std::nullopt, 2, Point2D(281, 421)},
                      DisplacementRow{"SamePage", std::nullopt, 1, Point2D(110, 140)}),
    [](const auto& info) { return std::string(info.param.name); });

// Each paste is laid 10 right and 10 down from the one before, not from the first original, so
// copies do not pile up on one spot. The third lands at {130, 70, 180, 120}. This works without
// copying again because a paste puts what it made back on the clipboard.
TEST(DocumentEditActions, RepeatedPastesStepOnFromWhatWasPasted)
{
    EditRig rig;
    rig.Select({rig.Add(1, {100, 100, 150, 150})});
    rig.Actions->CopySelectedElements();
    for (int i = 1; i <= 3; ++i) {
        WaitFor(rig.Actions->PasteClipboardContents(std::nullopt, nullptr));
        ASSERT_EQ(rig.Selected().size(), 1);
        ExpectNear(rig.Selected().front()->Bounds(), {100.0 + 10 * i, 100.0 - 10 * i, 150.0 + 10 * i, 150.0 - 10 * i});
    }
    // The original and three copies.
    EXPECT_EQ(rig.BoundsOn(1).size(), 4);
}

// Copies of grouped elements must be grouped with each other and not with the originals. If the
// pasted pair kept the old primary member id, it would belong to the group it was copied from.
TEST(DocumentEditActions, PastedGroupsGetGroupsOfTheirOwn)
{
    EditRig rig;
    const auto a = rig.Add(1, {10, 10, 20, 20});
    const auto b = rig.Add(1, {30, 10, 40, 20});
    rig.Select({a, b});
    WaitFor(rig.Actions->GroupAnnotations());
    rig.Actions->CopySelectedElements();
    WaitFor(rig.Actions->PasteClipboardContents(std::nullopt, nullptr));
    const auto pasted = rig.Selected();
    ASSERT_EQ(pasted.size(), 2);
    const auto first = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(pasted[0]);
    const auto second = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(pasted[1]);
    const auto original = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(a);
    ASSERT_TRUE(first && second && original);
    EXPECT_TRUE(first->IsInGroup());
    EXPECT_EQ(first->PrimaryGroupMemberId(), second->PrimaryGroupMemberId());
    EXPECT_NE(first->PrimaryGroupMemberId(), original->PrimaryGroupMemberId());
}

// The first paste of a cut adds the copies to the second document, deletes the original from the
// first and leaves the clipboard holding copies without cut originals. The second paste is then a
// plain one. Each document has its own undo history, so the deletion and the additions are undone
// separately.
TEST(DocumentEditActions, ACutPastedIntoAnotherDocumentIsDeletedOnceEachSideUndoable)
{
    auto clipboard = std::make_shared<FakeClipboard>();
    EditRig a(clipboard);
    EditRig b(clipboard);
    const auto original = a.Add(1, {100, 100, 150, 150});
    const auto stays = a.Add(1, {300, 300, 350, 350});
    a.Select({original});
    WaitFor(a.Actions->CutSelectedElements());

    WaitFor(b.Actions->PasteClipboardContents(std::nullopt, nullptr));
    EXPECT_EQ(b.BoundsOn(1).size(), 1);
    // Only the cut element goes. The other one on the same page shows that the delete names its
    // target and does not clear the page.
    ASSERT_EQ(a.BoundsOn(1).size(), 1);
    ExpectNear(a.BoundsOn(1).front(), stays->Bounds());
    EXPECT_TRUE(clipboard->List->CutElements().isEmpty()) << "the clipboard now holds the pasted copies";

    WaitFor(b.Actions->PasteClipboardContents(std::nullopt, nullptr));
    EXPECT_EQ(b.BoundsOn(1).size(), 2);
    EXPECT_EQ(a.BoundsOn(1).size(), 1) << "a second paste deletes nothing";

    // One undo brings the original back. The second document needs two, one for each paste it
    // received.
    a.Context->Real.Undo();
    EXPECT_EQ(a.BoundsOn(1).size(), 2);
    b.Context->Real.Undo();
    b.Context->Real.Undo();
    EXPECT_TRUE(b.BoundsOn(1).isEmpty());
}

// The add has to succeed before any original is deleted. Should the order be turned round, a
// failed add would lose the element from both documents. The clipboard is not rewritten either, so
// its cut list is still there for another attempt.
TEST(DocumentEditActions, AFailedAddKeepsTheCutOriginals)
{
    auto clipboard = std::make_shared<FakeClipboard>();
    EditRig a(clipboard);
    EditRig b(clipboard);
    a.Select({a.Add(1, {100, 100, 150, 150})});
    WaitFor(a.Actions->CutSelectedElements());
    // Fails the adds of the receiving document only. The origin could still carry out its delete,
    // so finding its element in place means the delete was not requested.
    b.Context->Failable.FailAdds = true;
    EXPECT_ANY_THROW(WaitFor(b.Actions->PasteClipboardContents(std::nullopt, nullptr)));
    EXPECT_EQ(a.BoundsOn(1).size(), 1);
    EXPECT_TRUE(b.BoundsOn(1).isEmpty());
    EXPECT_FALSE(clipboard->List->CutElements().isEmpty()) << "the cut can still be pasted";
}

// The origin may be closed between the cut and the paste. The copies still go in, as the clipboard
// holds them itself, but the delete in the closed document is skipped.
TEST(DocumentEditActions, ACutOriginClosedMeanwhileIsNotTouched)
{
    auto clipboard = std::make_shared<FakeClipboard>();
    EditRig a(clipboard);
    EditRig b(clipboard);
    a.Select({a.Add(1, {100, 100, 150, 150})});
    WaitFor(a.Actions->CutSelectedElements());
    a.Context->Closed = true;
    WaitFor(b.Actions->PasteClipboardContents(std::nullopt, nullptr));
    EXPECT_EQ(b.BoundsOn(1).size(), 1);
    EXPECT_EQ(a.BoundsOn(1).size(), 1);
}

// Within one document the add and the delete share a single undo step. Were they two, the first
// undo would leave the page with both the original and the copy, or with neither.
TEST(DocumentEditActions, ACutPastedInItsOwnDocumentIsOneUndoStep)
{
    EditRig rig;
    const Rectangle2D where(100, 100, 150, 150);
    rig.Select({rig.Add(1, where)});
    WaitFor(rig.Actions->CutSelectedElements());
    WaitFor(rig.Actions->PasteClipboardContents(std::nullopt, nullptr));
    ASSERT_EQ(rig.BoundsOn(1).size(), 1);
    // A cut pasted on its own page moves the same 10 right and 10 down as a copy does, from {100,
    // 100, 150, 150}.
    ExpectNear(rig.BoundsOn(1).front(), {110, 90, 160, 140});
    rig.Context->Real.Undo();
    ASSERT_EQ(rig.BoundsOn(1).size(), 1);
    ExpectNear(rig.BoundsOn(1).front(), where);
}

// A pasted measurement brings its scale to a page without one. The scale
// goes in through the data editor, in the paste's own step: the editor is
// what marks the document changed and what the cloud's clients hear, and
// undoing the paste leaves the page as it was.
TEST(DocumentEditActions, APastedMeasureBringsItsScaleInThePastesOwnStep)
{
    EditRig rig;
    const auto page = rig.Context->GetPage(1);
    ASSERT_TRUE(page && page->SearchViewports().isEmpty());
    auto record = std::dynamic_pointer_cast<Shared::Document::Data::DataShapeBase>(
        Shared::Document::Data::DataPageElementBase::CreateCopy(rig.Add(1, {100, 100, 150, 150}), true));
    // The record is a copy of an element that is itself left on the page, which is why two
    // annotations are expected after the paste and one after the undo.
    ASSERT_TRUE(record);
    record->SetMeasure(Shared::Document::Data::DataMeasure());
    rig.Clipboard->ClearAndSetElements({record});
    WaitFor(rig.Actions->PasteClipboardContents(std::nullopt, nullptr));
    EXPECT_EQ(rig.BoundsOn(1).size(), 2);
    EXPECT_EQ(page->SearchViewports().size(), 1);
    rig.Context->Real.Undo();
    EXPECT_EQ(rig.BoundsOn(1).size(), 1);
    EXPECT_TRUE(page->SearchViewports().isEmpty()) << "the scale goes with the paste";
}

// Both ways of pasting are tried, with no target and with a point on another page, and the
// clipboard offers text as well as elements. None of it may reach the document.
TEST(DocumentEditActions, AReadOnlyDocumentIgnoresEveryPaste)
{
    EditRig rig;
    rig.Select({rig.Add(1, {100, 100, 150, 150})});
    rig.Actions->CopySelectedElements();
    rig.Clipboard->OfferedText = QStringLiteral("text too");
    rig.Context->SetIsReadOnly(true);
    // The copy above already set the clipboard, so the count is compared with its value here and
    // not with zero.
    const int sets = rig.Clipboard->Sets;
    WaitFor(rig.Actions->PasteClipboardContents(std::nullopt, nullptr));
    WaitFor(rig.Actions->PasteClipboardContents(Point2D(10, 10), rig.Context->GetPage(2)));
    EXPECT_EQ(rig.BoundsOn(1).size(), 1);
    EXPECT_TRUE(rig.BoundsOn(2).isEmpty());
    EXPECT_EQ(rig.Clipboard->Sets, sets);
}

// In an online document the records it cannot take are dropped and the rest are pasted. The
// dropped kind is reported as an unavailable tool, once per paste: with a snapshot and a redaction
// together only the snapshot, which comes first, is named.
TEST(DocumentEditActions, ACloudDocumentDropsSnapshotAndRedactionRecords)
{
    EditRig rig;
    rig.Context->Memory->SetIsOnline(true);
    const auto page = rig.Context->GetPage(1);
    auto snapshot = Shared::Document::Data::DataSnapshot::CreateNew(page, {10, 10, 50, 50}, QStringLiteral("me"), nullptr);
    auto redaction = std::make_shared<Shared::Document::Data::DataRedactionPreview>();
    redaction->SetPage(page);
    redaction->SetBounds({60, 60, 90, 90});
    // Copied from an element on page 2, so the single annotation later found on page 1 can only be
    // the pasted one.
    auto rectangle = DocumentEditActions::CopyElements({rig.Add(2, {100, 100, 150, 150})}).front();
    rig.Clipboard->ClearAndSetElements({snapshot, rectangle, redaction});
    WaitFor(rig.Actions->PasteClipboardContents(std::nullopt, page));
    EXPECT_EQ(rig.Selected().size(), 1);
    EXPECT_EQ(rig.BoundsOn(1).size(), 1);
    EXPECT_EQ(rig.Unavailable, (QList<ToolType>{ToolType::Snapshot}));

    // With the redaction alone nothing is added, and this time it is the one reported. The list
    // keeps the earlier entry because the rig appends.
    rig.Clipboard->ClearAndSetElements({redaction});
    WaitFor(rig.Actions->PasteClipboardContents(std::nullopt, page));
    EXPECT_EQ(rig.Unavailable, (QList<ToolType>{ToolType::Snapshot, ToolType::Redaction}));
    EXPECT_EQ(rig.BoundsOn(1).size(), 1);
}

class PasteLogging : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
};

// A rich media record is dropped like the others, but no tool stands for it. There is no
// unavailable tool to report then, so the log entry is the only trace that something was left out.
TEST_F(PasteLogging, ACloudDocumentNamesAnUnmappedRecordType)
{
    auto sink = AttachSink();
    EditRig rig;
    rig.Context->Memory->SetIsOnline(true);
    auto media = std::make_shared<Shared::Document::Data::DataRichMedia>();
    media->SetPage(rig.Context->GetPage(1));
    media->SetBounds({1, 1, 5, 5});
    rig.Clipboard->ClearAndSetElements({media});
    WaitFor(rig.Actions->PasteClipboardContents(std::nullopt, nullptr));
    EXPECT_TRUE(rig.Unavailable.isEmpty());
    EXPECT_TRUE(rig.BoundsOn(1).isEmpty());
    bool logged = false;
    for (const auto& entry : sink->Entries) {
        if (entry.Message == u"Unsupported annotation not mapped to a tool") {
            logged = true;
            // Asserted before the next line reads through it, since an entry may carry no
            // properties.
            ASSERT_TRUE(entry.Properties);
            EXPECT_TRUE(entry.Properties->Contains(QStringLiteral("anniotationType")));
        }
    }
    EXPECT_TRUE(logged);
}

// Content from outside the application takes another path than copied elements: it becomes new
// elements, is selected and does not rewrite the clipboard. Text made up of spaces alone still
// counts as text.
TEST(DocumentEditActions, PastedTextAndPicturesAreSelectedAndLeaveTheClipboardAlone)
{
    Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
    EditRig rig;
    rig.Clipboard->OfferedText = QStringLiteral("   ");
    // A picture whose stated size disagrees with nothing readable is refused.
    rig.Clipboard->Picture = ClipboardPicture{QByteArray("not a picture"), 10, 10};
    WaitFor(rig.Actions->PasteClipboardContents(std::nullopt, nullptr));
    ASSERT_EQ(rig.Selected().size(), 1) << "white space is text; the broken picture is skipped";
    const auto box = rig.Selected().front()->Bounds();
    // A 200 by 200 box centred on the page: 306 plus and minus 100, and 396 plus and minus 100.
    ExpectNear(box, {206, 296, 406, 496});
    EXPECT_EQ(rig.Clipboard->Sets, 0);
}

TEST(DocumentEditActions, PicturesWithoutASizeOrTooLargeAreRefusedBeforeDecoding)
{
    EditRig rig;
    // No width, no height, and a width beyond what is accepted. Each size is tried in turn on the
    // same rig, so one accepted picture would be enough to leave something on page 1.
    for (auto [w, h] : {std::pair{0u, 10u}, std::pair{10u, 0u}, std::pair{100000u, 10u}}) {
        rig.Clipboard->Picture = ClipboardPicture{QByteArray(16, 'x'), w, h};
        WaitFor(rig.Actions->PasteClipboardContents(std::nullopt, nullptr));
    }
    EXPECT_TRUE(rig.BoundsOn(1).isEmpty());
}

// Delete.

TEST(DocumentEditActions, DeleteIsOneUndoStep)
{
    EditRig rig;
    rig.Select({rig.Add(1, {10, 10, 20, 20}), rig.Add(1, {30, 30, 40, 40})});
    // Both elements go in one edit, so a single undo brings both back.
    WaitFor(rig.Actions->DeleteSelectedElements());
    EXPECT_TRUE(rig.BoundsOn(1).isEmpty());
    EXPECT_TRUE(rig.Selected().isEmpty());
    rig.Context->Real.Undo();
    EXPECT_EQ(rig.BoundsOn(1).size(), 2);
}

TEST(DocumentEditActions, AFailedDeleteIsPassedOnWrapped)
{
    EditRig rig;
    rig.Select({rig.Add(1, {10, 10, 20, 20})});
    rig.Context->Failable.FailDeletes = true;
    try {
        WaitFor(rig.Actions->DeleteSelectedElements());
        // FAIL records the failure and returns from the test, so the handler below is reached only
        // by an exception from the delete.
        FAIL() << "expected a failure";
    } catch (const Shared::Diagnostics::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("DocVM - Failed to delete selected annotations."));
        // The original error is kept inside the wrapper, so the cause is not lost to whoever logs
        // it.
        EXPECT_TRUE(e.InnerException());
    }
}

// Z-order.

QList<ElementPtr> Row(EditRig& rig, std::uint32_t page, int count)
{
    // Elements are 40 wide and spaced 60 apart, so their left edges are 10, 70, 130, 190 and 250.
    // The left edge then serves as the element's name in the order checks.
    QList<ElementPtr> result;
    for (int i = 0; i < count; ++i)
        result.append(rig.Add(page, {10.0 + 60 * i, 10, 50.0 + 60 * i, 50}));
    return result;
}

// Gives the page's stacking order from bottom to top as left edges. It works only while the edges
// differ and the action under test does not move anything sideways.
QList<double> OrderOn(EditRig& rig, std::uint32_t page)
{
    QList<double> xs;
    for (const auto& bounds : rig.BoundsOn(page))
        xs.append(bounds.MinX());
    return xs;
}

TEST(DocumentEditActions, BringToFrontMovesTheSelectionAboveTheRestInItsOrder)
{
    EditRig rig;
    const auto abcd = Row(rig, 1, 4);
    rig.Select({abcd[0], abcd[1]});
    WaitFor(rig.Actions->MoveAnnotsInZDirection(ZDirection::BringToFront));
    EXPECT_EQ(OrderOn(rig, 1), (QList<double>{130, 190, 10, 70})) << "C, D, A, B";
    // The moved ones stay selected, as the page holds them now.
    QList<double> selected;
    for (const auto& element : rig.Selected())
        selected.append(element->Bounds().MinX());
    // Sorted because only which elements are selected matters here, not the order in which the
    // selection holds them.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QList<double>{10, 70}));
}

// The second move depends on the first having left its element selected, as it now stands on the
// page. A goes from A, B, C, D to B, A, C, D and then to B, C, A, D.
TEST(DocumentEditActions, TwoArrangeKeysInARowBothMoveTheSelection)
{
    EditRig rig;
    const auto abcd = Row(rig, 1, 4);
    rig.Select({abcd[0]});
    WaitFor(rig.Actions->MoveAnnotsInZDirection(ZDirection::BringForward));
    ASSERT_EQ(rig.Selected().size(), 1);
    WaitFor(rig.Actions->MoveAnnotsInZDirection(ZDirection::BringForward));
    EXPECT_EQ(OrderOn(rig, 1), (QList<double>{70, 130, 10, 190})) << "B, C, A, D";
    ASSERT_EQ(rig.Selected().size(), 1);
    EXPECT_EQ(rig.Selected().front()->Bounds().MinX(), 10);
}

TEST(DocumentEditActions, SendBackwardPutsTheSelectionInAtOnePlaceInSelectionOrder)
{
    // With E chosen first, A, B, C, D, E becomes A, B, E, C, D and then A, B, D, E, C. With D
    // first it becomes A, B, D, C, E and then A, B, E, D, C. Positions count from 0, and 2 is one
    // below D, the lower of the two.
    struct Case
    {
        const char* name;
        QList<int> selected;
        QList<double> order;
    };
    // The document takes each in at position 2 in turn, so the last
    // selected ends lowest.
    for (const Case& c : {Case{"E then D", {4, 3}, {10, 70, 190, 250, 130}},
                          Case{"D then E", {3, 4}, {10, 70, 250, 190, 130}}}) {
        EditRig rig;
        const auto abcde = Row(rig, 1, 5);
        QList<ElementPtr> selection;
        for (int i : c.selected)
            selection.append(abcde[i]);
        rig.Select(selection);
        WaitFor(rig.Actions->MoveAnnotsInZDirection(ZDirection::SendBackward));
        EXPECT_EQ(OrderOn(rig, 1), c.order) << c.name;
    }
}

// Sending the second page's annotations with the first page's number would
// move them onto the first page.
TEST(DocumentEditActions, ASelectionOverTwoPagesMovesOnlyTheFirstPagesAnnotations)
{
    EditRig rig;
    const auto first = Row(rig, 1, 2);
    const auto second = Row(rig, 2, 2);
    rig.Select({first[0], second[0]});
    WaitFor(rig.Actions->MoveAnnotsInZDirection(ZDirection::BringToFront));
    // The first page's element goes to the top of its own page, while the order on the second page
    // stays as it was.
    EXPECT_EQ(OrderOn(rig, 1), (QList<double>{70, 10}));
    EXPECT_EQ(OrderOn(rig, 2), (QList<double>{10, 70}));
}

// Align and flip.

struct AlignRow
{
    const char* name;
    PageRotation rotation;
    bool pointerOnMiddle;
    // Which edge comes out equal, and its value.
    char edge;
    double value;
};

// Left means left as the user sees the page, so which page edge is lined up depends on the
// rotation. Each rotation is tried twice, with the pointer off the elements and with it on the
// middle one.
class AlignOverRotation : public ::testing::TestWithParam<AlignRow>
{
};

TEST_P(AlignOverRotation, AlignsTheEdgeTheUserSeesAsLeft)
{
    const auto& row = GetParam();
    EditRig rig;
    if (row.rotation != PageRotation::None)
        rig.Context->Memory->RotatePages(Shared::Document::PagesRotateArgs(
            {1}, row.rotation, Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise));
    // The edges to keep in mind: left 50, 80 and 120, bottom 10, 100 and 200, right 90, 130 and
    // 150.
    const auto r1 = rig.Add(1, {50, 10, 90, 40});
    const auto r2 = rig.Add(1, {80, 100, 130, 160});
    const auto r3 = rig.Add(1, {120, 200, 150, 260});
    ASSERT_EQ(rig.Context->GetPage(1)->Rotation(), row.rotation);
    rig.Select({r1, r2, r3});
    // (100, 130) lies inside the second rectangle only, which then sets the line for the others.
    // (500, 700) lies in none of them, so the outermost edge is used.
    rig.Pointer.PageCoordinate = row.pointerOnMiddle ? Point2D(100, 130) : Point2D(500, 700);
    WaitFor(rig.Actions->DoAlign(DocumentEditActions::AlignDirection::Left));
    for (const auto& bounds : rig.BoundsOn(1)) {
        const double edge = row.edge == 'L' ? bounds.MinX() : row.edge == 'B' ? bounds.MinY() : bounds.MaxX();
        EXPECT_NEAR(edge, row.value, 1e-6);
    }
    // The whole alignment is one step, so one undo puts the first rectangle back where it was.
    rig.Context->Real.Undo();
    ExpectNear(rig.BoundsOn(1)[0], {50, 10, 90, 40});
}

// Unturned, the outermost left edge is 50 and the middle one's is 80. After a quarter turn
// clockwise the page's bottom is on the user's left, giving 10 and 100. After a half turn its
// right edge is there, giving 150, the largest, and 130.
INSTANTIATE_TEST_SUITE_P(Rows, AlignOverRotation,
                         ::testing::Values(AlignRow{"NoneExtreme", PageRotation::None, false, 'L', 50},
                                           AlignRow{"NonePointer", PageRotation::None, true, 'L', 80},
                                           AlignRow{"QuarterExtreme", PageRotation::Clockwise90, false, 'B', 10},
                                           AlignRow{"QuarterPointer", PageRotation::Clockwise90, true, 'B', 100},
                                           AlignRow{"HalfExtreme", PageRotation::Clockwise180, false, 'R', 150},
                                           AlignRow{"HalfPointer", PageRotation::Clockwise180, true, 'R', 130}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentEditActions, TextAlignmentEditsEverySelectedTextBoxInOneEdit)
{
    namespace Enums = Shared::Types::Geometry::Enumerations;
    EditRig rig;
    // Builds a text box record and adds it straight to the document's memory. Both boxes start at
    // the top left alignment, so each of the two calls below asks for a real change.
    const auto text = [&rig](const Rectangle2D& bounds) {
        auto record = Shared::Document::Data::DataFreeText::CreateNew(
            rig.Context->Memory->GetPage(1), QStringLiteral("Hello"), bounds, QStringLiteral("Arial"),
            Shared::Types::Numerics::UFloat(12.0f), Shared::Types::Color::ColorComponents(0, 0, 255, 255),
            Shared::Types::Color::ColorComponents(0u), Enums::VerticalAlignment::Top, Enums::HorizontalAlignment::Left,
            Enums::FontWeight::Normal, Enums::FontStyle::Normal, Enums::TextDecoration::None);
        return rig.Context->Memory->AddElements({record}).front();
    };
    const auto first = text({10, 10, 110, 40});
    const auto second = text({10, 100, 110, 130});
    const auto box = rig.Add(1, {200, 200, 250, 250});
    rig.Select({first, second, box});
    WaitFor(rig.Actions->DoTextAlign(Enums::HorizontalAlignment::Center));
    WaitFor(rig.Actions->DoTextAlign(Enums::VerticalAlignment::Bottom));

    // One edit each, of the two text boxes only, changing only its alignment.
    const auto& edits = rig.Context->Failable.Edits;
    ASSERT_EQ(edits.size(), 2u);
    for (std::size_t i = 0; i < edits.size(); ++i) {
        ASSERT_EQ(edits[i].size(), 2);
        for (const auto& edit : edits[i]) {
            const auto textEdit = std::dynamic_pointer_cast<Shared::Document::EditArgs::PdfFreeTextEditArgs>(edit);
            ASSERT_NE(textEdit, nullptr);
            // The first edit is the horizontal one and may carry only that value; the second is
            // the vertical one. An unset value means the edit leaves that alignment alone, so
            // setting both would overwrite what the user did not ask to change.
            EXPECT_EQ(textEdit->HorizontalAlignment.has_value(), i == 0);
            EXPECT_EQ(textEdit->VerticalAlignment.has_value(), i == 1);
        }
    }
    EXPECT_EQ(*std::dynamic_pointer_cast<Shared::Document::EditArgs::PdfFreeTextEditArgs>(edits[0][0])->HorizontalAlignment,
              Enums::HorizontalAlignment::Center);
    EXPECT_EQ(*std::dynamic_pointer_cast<Shared::Document::EditArgs::PdfFreeTextEditArgs>(edits[1][1])->VerticalAlignment,
              Enums::VerticalAlignment::Bottom);
}

TEST(DocumentEditActions, PageDirectionsFollowTheRotation)
{
    using A = DocumentEditActions::AlignDirection;
    // Turns a direction seen by the user into the page's own. A quarter turn clockwise brings the
    // page's bottom to the left and its right side to the bottom. A half turn swaps top and
    // bottom, and three quarters bring the right side to the top.
    EXPECT_EQ(DocumentEditActions::PageDirection(A::Left, PageRotation::Clockwise90), A::Bottom);
    EXPECT_EQ(DocumentEditActions::PageDirection(A::Bottom, PageRotation::Clockwise90), A::Right);
    EXPECT_EQ(DocumentEditActions::PageDirection(A::Top, PageRotation::Clockwise180), A::Bottom);
    EXPECT_EQ(DocumentEditActions::PageDirection(A::Top, PageRotation::Clockwise270), A::Right);
    // A rotation that is none of the named values leaves the direction as it was given.
    EXPECT_EQ(DocumentEditActions::PageDirection(A::Left, static_cast<PageRotation>(45)), A::Left);
}

struct FlipRow
{
    const char* name;
    PageRotation rotation;
    Rectangle2D first;
    Rectangle2D second;
};

class FlipOverRotation : public ::testing::TestWithParam<FlipRow>
{
};

// A group is mirrored as a whole about its own middle, so its members change sides as well as
// being flipped. The two rotations expect the same result, which shows that horizontal refers to
// the page's axis and not to what the user sees.
TEST_P(FlipOverRotation, MirrorsAGroupInPageSpaceWhateverTheRotation)
{
    const auto& row = GetParam();
    EditRig rig;
    if (row.rotation != PageRotation::None)
        rig.Context->Memory->RotatePages(Shared::Document::PagesRotateArgs(
            {1}, row.rotation, Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise));
    const auto a = rig.Add(1, {0, 0, 10, 10});
    const auto b = rig.Add(1, {20, 50, 30, 60});
    rig.Select({a, b});
    WaitFor(rig.Actions->GroupAnnotations());
    WaitFor(rig.Actions->DoFlipHorizontally());
    const auto bounds = rig.BoundsOn(1);
    ASSERT_EQ(bounds.size(), 2);
    ExpectNear(bounds[0], row.first);
    ExpectNear(bounds[1], row.second);
}

INSTANTIATE_TEST_SUITE_P(Rows, FlipOverRotation,
                         ::testing::Values(FlipRow{"None", PageRotation::None, {20, 0, 30, 10}, {0, 50, 10, 60}},
                                           FlipRow{"Quarter", PageRotation::Clockwise90, {20, 0, 30, 10}, {0, 50, 10, 60}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Groups.

TEST(DocumentEditActions, GroupsFormAndDissolveAsOneStepEach)
{
    EditRig rig;
    const auto a = rig.Add(1, {10, 10, 20, 20});
    const auto b = rig.Add(1, {30, 10, 40, 20});
    rig.Select({a});
    // One element is not enough to make a group. Once the two are grouped, the same selection
    // offers only ungrouping.
    EXPECT_FALSE(rig.Actions->CanGroupAnnotations());
    rig.Select({a, b});
    EXPECT_TRUE(rig.Actions->CanGroupAnnotations());
    EXPECT_FALSE(rig.Actions->CanUngroupAnnotations());
    WaitFor(rig.Actions->GroupAnnotations());
    EXPECT_EQ(rig.Selected(), (ElementList{a, b}));
    EXPECT_FALSE(rig.Actions->CanGroupAnnotations());
    EXPECT_TRUE(rig.Actions->CanUngroupAnnotations());
    WaitFor(rig.Actions->UngroupAnnotations());
    // Grouping keeps the selection but ungrouping clears it, so a caller cannot count on the
    // elements still being selected afterwards.
    EXPECT_TRUE(rig.Selected().isEmpty());
    const auto markup = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(rig.Context->Annotations(1)[0]);
    EXPECT_FALSE(markup->IsInGroup());
    // One undo takes back the ungrouping alone. The grouping before it was a step of its own, so
    // the elements are in a group again.
    rig.Context->Real.Undo();
    EXPECT_TRUE(std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(rig.Context->Annotations(1)[0])->IsInGroup());
}

// The markup library.

DocumentEditTools::ToolPtr MakeTool(ToolType type)
{
    using T = Shared::Canvas::Tools::Model::KvPdfTool;
    // Only the type differs between callers. The remaining values are fixed, so the tests tell
    // these tools apart by identity and type.
    return T::Create(type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(2.0f),
                     Shared::Types::Color::ColorComponents(0xFF000000u), {}, T::LineEndStyle::None, T::LineEndStyle::None,
                     T::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
                     Shared::Types::Numerics::ProportionF(0.0f));
}

// Keeps how many elements each save passed in, not the elements themselves, so a test can check
// both the number of saves and their sizes.
class FakeLibrary final : public IDocumentMarkupLibrary
{
public:
    SharedTaskVoid Add(QList<ElementPtr> elements) override
    {
        Saved.append(elements.size());
        co_return;
    }
    QList<qsizetype> Saved;
};

// An EditRig whose actions also know a markup library and a set of tools. The base constructor has
// already made an Actions without them, and this one replaces it. The new services hold the same
// context, canvas, clipboard and banners, so the base's helpers still look at what the actions
// work on.
struct LibraryRig : EditRig
{
    LibraryRig()
    {
        DocumentEditServices services;
        services.ContextDoc = Context;
        services.CanvasModelUI = Canvas;
        services.Clipboard = Clipboard;
        services.Banners = Banners;
        services.MarkupLibrary = Library;
        services.Tools.FavouriteTools = [this] { return Favourites; };
        services.Tools.AllTools = [this] { return Catalogue; };
        services.Tools.AddFavouriteTool = [this](auto tool) { Favourites.append(tool); };
        // The lock setting reads as off, so a tool found locked after a save was locked by the
        // save itself.
        services.Tools.IsToolLockOn = [] { return false; };
        services.Tools.OpenToolEdit = [this] { ++EditOpened; };
        Actions = std::make_shared<DocumentEditActions>(std::move(services));
        // Added after the actions are made, which works because AllTools reads the list at the
        // time it is asked.
        Catalogue.append(MakeTool(ToolType::MarkupLibrary));
    }
    std::shared_ptr<FakeLibrary> Library = std::make_shared<FakeLibrary>();
    QList<DocumentEditTools::ToolPtr> Favourites;
    QList<DocumentEditTools::ToolPtr> Catalogue;
    int EditOpened = 0;
};

// The first save finds no library tool among the favourites, so it takes the one from the
// catalogue, adds it locked, selects it and opens its editor. Later saves find it there and only
// store the elements.
TEST(DocumentEditActions, TheFirstSaveToTheLibraryAddsItsToolLockedAndSelectsIt)
{
    LibraryRig rig;
    rig.Select({rig.Add(1, {10, 10, 20, 20}), rig.Add(1, {30, 10, 40, 20})});
    EXPECT_TRUE(rig.Actions->CanSaveToMarkupLibrary());
    WaitFor(rig.Actions->SaveToMarkupLibrary());
    EXPECT_EQ(rig.Library->Saved, (QList<qsizetype>{2}));
    EXPECT_TRUE(rig.Selected().isEmpty());
    ASSERT_EQ(rig.Favourites.size(), 1);
    EXPECT_TRUE(rig.Favourites[0]->IsToolLocked());
    EXPECT_EQ(rig.Canvas->CurrentTool(), rig.Favourites[0]);
    EXPECT_EQ(rig.EditOpened, 1);
    EXPECT_TRUE(rig.Banners->Shown.at(QStringLiteral("MovedToMarkupLibrary")).IsTimed);

    // The tool is put away so that a second save selecting it again would show. It has to stay
    // unset, with the favourites and the editor count still at one.
    rig.Canvas->SetCurrentTool(nullptr);
    rig.Select({rig.Add(1, {50, 10, 60, 20})});
    WaitFor(rig.Actions->SaveToMarkupLibrary());
    EXPECT_EQ(rig.Favourites.size(), 1);
    EXPECT_EQ(rig.Canvas->CurrentTool(), nullptr);
    EXPECT_EQ(rig.EditOpened, 1);
}

// The tool is changed after the save was started and before it is waited for. The library tool
// still joins the favourites, but the save must not take the canvas from the tool the user picked
// meanwhile, nor open the editor for it.
TEST(DocumentEditActions, ChoosingAnotherToolDuringTheWaitKeepsThatTool)
{
    LibraryRig rig;
    rig.Select({rig.Add(1, {10, 10, 20, 20})});
    auto save = rig.Actions->SaveToMarkupLibrary();
    const auto chosen = MakeTool(ToolType::Pen1);
    rig.Canvas->SetCurrentTool(chosen);
    WaitFor(save);
    EXPECT_EQ(rig.Favourites.size(), 1);
    EXPECT_EQ(rig.Canvas->CurrentTool(), chosen);
    EXPECT_EQ(rig.EditOpened, 0);
}

// Dropped images.

TEST(DocumentEditActions, DropOffsetsStepRightAndDownAsTheUserSeesThePage)
{
    // The step is 16 per image. For the third image on an upright page that is 32 right and 32
    // down, hence the negative Y. After a quarter turn the user's right is the page's up and the
    // user's down is the page's right, so both values are positive.
    EXPECT_EQ(DocumentEditActions::DropOffset(2, PageRotation::None), Point2D(32, -32));
    EXPECT_EQ(DocumentEditActions::DropOffset(1, PageRotation::Clockwise90), Point2D(16, 16));
    EXPECT_EQ(DocumentEditActions::DropOffset(1, PageRotation::Clockwise180), Point2D(-16, 16));
    EXPECT_EQ(DocumentEditActions::DropOffset(1, PageRotation::Clockwise270), Point2D(-16, -16));
    EXPECT_EQ(DocumentEditActions::DropOffset(0, PageRotation::Clockwise90), Point2D(0, 0));
}

TEST(DocumentEditActions, DroppedImagesOnATurnedPageLandAtTheTurnedOffsetsOneStepEach)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir folder(scratch.path());
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // One extension is in capitals and one is not, and both have to be taken as pictures.
    const QString first = folder.filePath(QStringLiteral("drop-a.PNG"));
    const QString second = folder.filePath(QStringLiteral("drop-b.png"));
    const QString other = folder.filePath(QStringLiteral("drop-c.txt"));
    ASSERT_TRUE(picture.save(first, "PNG"));
    ASSERT_TRUE(picture.save(second, "PNG"));
    QFile text(other);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image");
    text.close();

    auto clipboard = std::make_shared<FakeClipboard>();
    EditRig rig(clipboard);
    rig.Context->Memory->RotatePages(Shared::Document::PagesRotateArgs(
        {1}, PageRotation::Clockwise90, Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise));
    // Built apart from the rig's own actions because these need an image service. They share its
    // context, so BoundsOn and undo still see what is added.
    DocumentEditServices services;
    services.ContextDoc = rig.Context;
    services.CanvasModelUI = rig.Canvas;
    services.Clipboard = clipboard;
    services.Dialogs = rig.Dialogs;
    services.Images = std::make_shared<Shared::Canvas::Services::Image::ImageService>();
    auto actions = std::make_shared<DocumentEditActions>(std::move(services));
    int previews = 0;
    // Counts notices without looking at the preview, so showing and clearing count one each: two
    // pictures make four.
    auto connection = actions->ImagePreviewChanged.Subscribe([&previews] { ++previews; });
    using Storage = Shared::Services::Storage::StorageType;
    const QList<std::shared_ptr<Shared::Services::Storage::IFile>> files = {
        std::make_shared<Shared::Services::Storage::FileWrapper>(first, Storage::External),
        std::make_shared<Shared::Services::Storage::FileWrapper>(other, Storage::External),
        std::make_shared<Shared::Services::Storage::FileWrapper>(second, Storage::External)};
    WaitFor(actions->AddDropImages(files, 1));
    const auto bounds = rig.BoundsOn(1);
    ASSERT_EQ(bounds.size(), 2);
    // The pictures are the same size, so the distance between their corners is the offset alone.
    // It is one step of 16 even though the second picture was third in the list: the text file
    // between them was skipped without using up a step.
    EXPECT_NEAR(bounds[1].MinX() - bounds[0].MinX(), 16, 1e-6);
    EXPECT_NEAR(bounds[1].MinY() - bounds[0].MinY(), 16, 1e-6);
    EXPECT_EQ(previews, 4) << "shown and cleared once per image";
    EXPECT_FALSE(actions->ImagePreview());
    // Each picture is an undo step of its own, so one undo removes only the last.
    rig.Context->Real.Undo();
    EXPECT_EQ(rig.BoundsOn(1).size(), 1);
}

// A drop on the view reaches the view model with the page it landed on.
TEST(DocumentEditActions, PicturesDroppedOnTheViewGoOnTheDropsPage)
{
    // A folder of its own: the test runs in two locales at once.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir folder(scratch.path());
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString image = folder.filePath(QStringLiteral("view-drop.jpg"));
    ASSERT_TRUE(picture.save(image, "JPG"));
    Testing::DocumentViewRig view;
    EditRig rig;
    DocumentEditServices services;
    services.ContextDoc = rig.Context;
    services.CanvasModelUI = view.Canvas;
    services.Clipboard = rig.Clipboard;
    services.Dialogs = rig.Dialogs;
    services.Images = std::make_shared<Shared::Canvas::Services::Image::ImageService>();
    auto vmServices = view.Services();
    vmServices.EditActions = std::make_shared<DocumentEditActions>(std::move(services));
    auto vm = DocumentViewModel::Create(vmServices);
    vm->Activate();
    // Set before the drop because DropFiles takes only the files. The page they land on is the one
    // remembered here.
    vm->SetPageContextMenuPageNumber(2);
    vm->DropFiles({QUrl::fromLocalFile(image), QUrl::fromLocalFile(folder.filePath(QStringLiteral("notes.txt")))});
    // DropFiles gives no task to wait for, so the page is polled while the event loop runs, for at
    // most ten seconds. The text file in the same drop must add nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.BoundsOn(2).size() == 1; }, 10000));
    EXPECT_TRUE(rig.BoundsOn(1).isEmpty());
    vm->Dispose();
}

// The view model's commands.

TEST(DocumentEditActions, TheViewModelsCommandsRunTheActionsAndFollowTheSelection)
{
    Testing::DocumentViewRig view;
    EditRig rig;
    // Lets rig.Select work on the canvas the view model watches. The rig's own Actions still hold
    // the canvas they were built with, so they are not the ones used here; the actions made below
    // are.
    rig.Canvas = view.Canvas;
    DocumentEditServices services;
    services.ContextDoc = rig.Context;
    services.CanvasModelUI = view.Canvas;
    services.Clipboard = rig.Clipboard;
    services.Settings = rig.Settings;
    auto actions = std::make_shared<DocumentEditActions>(std::move(services));
    auto vmServices = view.Services();
    vmServices.EditActions = actions;
    std::optional<DuplicateToPagesArgs> applied;
    vmServices.ShowApplyAnnotationsToPages = [&applied](const DuplicateToPagesArgs& args) { applied = args; };
    auto vm = DocumentViewModel::Create(vmServices);
    vm->Activate();
    auto& copy = static_cast<Shared::Foundation::ICommand&>(vm->PendingCommand(QStringLiteral("CopyCommand")));
    auto& apply = static_cast<Shared::Foundation::ICommand&>(vm->PendingCommand(QStringLiteral("ApplyToPagesCommand")));
    EXPECT_FALSE(copy.CanExecute(QVariant()));
    int refreshed = 0;
    // Subscribed before the selection is made, so the notice it causes is counted. Without such a
    // notice a menu item bound to the command would stay greyed out though CanExecute has turned
    // true.
    auto connection = copy.CanExecuteChanged.Subscribe([&refreshed] { ++refreshed; });
    rig.Select({rig.Add(1, {10, 10, 20, 20})});
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_GT(refreshed, 0);
    EXPECT_TRUE(copy.CanExecute(QVariant()));
    copy.Execute(QVariant());
    EXPECT_EQ(rig.Clipboard->List->CopyElements().size(), 1);
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Shared::Canvas::Model::Services::Settings::CampaignUseCountType::RightClickAddCopyAnnotation)], 1);
    ASSERT_TRUE(apply.CanExecute(QVariant()));
    apply.Execute(QVariant());
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->DocumentElements().size(), 1);
    EXPECT_EQ(applied->ContextDoc(), rig.Context);

    // An area taken with the snapshot tool goes to the clipboard as soon as
    // it is selected, without a copy being asked for.
    rig.Clipboard->List.reset();
    rig.Select({std::make_shared<Shared::Canvas::KestrovaCanvas::Helpers::SnapshotPreview>(
        Shared::Types::Geometry::Polygon2D{{100, 100}, {200, 100}, {200, 200}, {100, 200}}, rig.Context->GetPage(1))});
    Kestrova::Testing::QuickWindow::ProcessEvents();
    ASSERT_TRUE(rig.Clipboard->List);
    EXPECT_EQ(rig.Clipboard->List->CopyElements().size(), 1);
    vm->Dispose();
}

// The window's arrange keys reach the view model through its interface and
// move the selection as the page menu's Arrange does.
TEST(DocumentEditActions, TheArrangeKeysMoveTheSelectionAsThePageMenuDoes)
{
    using Key = void (IDocumentViewModel::*)();
    struct Case
    {
        const char* name;
        Key key;
        const char* command;
        int selected;
        QList<double> order;
    };
    // Four overlapping squares told apart by their left edges.
    for (const Case& c : {Case{"to front", &IDocumentViewModel::BringSelectedAnnotsToFront,
                               "BringToFrontCommand", 1, {10, 30, 40, 20}},
                          Case{"forward", &IDocumentViewModel::BringSelectedAnnotsForward,
                               "BringForwardCommand", 1, {10, 30, 20, 40}},
                          Case{"backward", &IDocumentViewModel::SendSelectedAnnotsBackward,
                               "SendBackwardCommand", 2, {10, 30, 20, 40}},
                          Case{"to back", &IDocumentViewModel::SendSelectedAnnotsToBack,
                               "SendToBackCommand", 2, {30, 10, 20, 40}}}) {
        // Runs one case on a fresh view model and document, either by the key's method or by the
        // menu's command, and returns the resulting order. Only EXPECT checks are used inside,
        // because the ASSERT ones return without a value and do not compile in a lambda that
        // returns one.
        const auto arranged = [&c](bool byKey) {
            Testing::DocumentViewRig view;
            EditRig rig;
            rig.Canvas = view.Canvas;
            DocumentEditServices services;
            services.ContextDoc = rig.Context;
            services.CanvasModelUI = view.Canvas;
            services.Clipboard = rig.Clipboard;
            services.Settings = rig.Settings;
            auto vmServices = view.Services();
            vmServices.EditActions = std::make_shared<DocumentEditActions>(std::move(services));
            auto vm = DocumentViewModel::Create(vmServices);
            vm->Activate();
            QList<ElementPtr> squares;
            for (int i = 0; i < 4; ++i)
                squares.append(rig.Add(1, {10.0 + 10 * i, 10.0 + 10 * i, 100.0 + 10 * i, 100.0 + 10 * i}));
            // The left edges are 10, 20, 30 and 40, so index 1 is the square at 20 and index 2 the
            // one at 30. Bringing 20 to the front gives 10, 30, 40, 20, and sending 30 to the back
            // gives 30, 10, 20, 40.
            rig.Select({squares[c.selected]});
            if (byKey) {
                IDocumentViewModel& keys = *vm;
                (keys.*c.key)();
            } else {
                auto& command = static_cast<Shared::Foundation::ICommand&>(vm->PendingCommand(QString::fromLatin1(c.command)));
                command.Execute(QVariant());
            }
            // Neither the key nor the command hands back a task, so the order is polled. The
            // selection is polled separately, as it need not be restored at the same moment as the
            // order changes.
            EXPECT_TRUE(QTest::qWaitFor([&rig, &c] { return OrderOn(rig, 1) == c.order; }, 10000)) << c.name;
            // The moved square stays selected.
            EXPECT_TRUE(QTest::qWaitFor([&rig, &c] {
                const auto selected = rig.Selected();
                return selected.size() == 1 && selected.front()->Bounds().MinX() == 10.0 + 10 * c.selected;
            }, 10000)) << c.name;
            const auto order = OrderOn(rig, 1);
            vm->Dispose();
            return order;
        };
        const auto byKey = arranged(true);
        EXPECT_EQ(byKey, c.order) << c.name;
        EXPECT_EQ(byKey, arranged(false)) << c.name;
    }
}

// Page 0 means the pointer is over no page, and looking it up as a page would fail. The paste then
// has to fall back on the active page and ignore the pointer's position, which would otherwise put
// the copy at the corner.
TEST(DocumentEditActions, TheMenusPasteWithThePointerOffEveryPagePastesOnTheActivePage)
{
    // The pointer is on the menu's own button, over no page: page 0.
    EditRig rig;
    rig.Select({rig.Add(1, {100, 100, 150, 150})});
    rig.Actions->CopySelectedElements();
    rig.Pointer = {0, Point2D(0, 0)};
    EXPECT_NO_THROW(WaitFor(rig.Actions->PasteFromClipboardCommandAction()));
    EXPECT_EQ(rig.BoundsOn(1).size(), 2);
    const auto pasted = rig.Selected();
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted.front()->Page()->PageNumber(), 1u);
    // Just beside the original, as Ctrl+V lays it.
    EXPECT_NEAR(pasted.front()->Bounds().MinX(), 110, 1e-6);
}

// PasteClipboardContents passes a failed add on to its caller, but the menu's action has no one to
// pass it to. It logs the error instead of throwing. Closing the menu and counting the use happen
// whether or not the paste succeeds.
TEST_F(PasteLogging, AFailedPasteFromTheMenuIsLoggedAndCounted)
{
    auto sink = AttachSink();
    EditRig rig;
    rig.Select({rig.Add(1, {10, 10, 20, 20})});
    rig.Actions->CopySelectedElements();
    rig.Context->Failable.FailAdds = true;
    // A real page and point this time, so the failure comes from the refused add and not from a
    // missing target.
    rig.Pointer = {1, Point2D(100, 100)};
    rig.Canvas->MenuOpen = true;
    EXPECT_NO_THROW(WaitFor(rig.Actions->PasteFromClipboardCommandAction()));
    EXPECT_FALSE(rig.Canvas->MenuOpen);
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Shared::Canvas::Model::Services::Settings::CampaignUseCountType::RightClickAddPasteAnnotation)], 1);
    bool logged = false;
    // The text may sit in the message, in the extra information or only in the formatted line, so
    // all three are searched and one match is enough.
    for (const auto& entry : sink->Entries)
        logged = logged || entry.OtherInfo == u"Unable to paste clipboard content" || entry.Message == u"Unable to paste clipboard content" ||
                 entry.Line().contains(QStringLiteral("Unable to paste clipboard content"));
    EXPECT_TRUE(logged);
}

} // namespace

} // namespace document_edit_actions_test
} // namespace Kestrova::Views::Parts::Document
