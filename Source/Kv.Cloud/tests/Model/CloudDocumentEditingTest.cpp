/*
 * Drives moves, edits, flattening, grouping, links, viewports and undo of a cloud document and
 * checks the commands they queue. Most tests push records into a page, call the document and then
 * compare three things: the queued commands, the live objects on the pages and the undo requests
 * handed back. A move within a page updates the record, whereas a move to another page adds a copy
 * there and deletes the original. The undo test goes through a DataEditor instead, with two small
 * stubs for its settings and its context, so that undo and redo are seen to produce further
 * commands.
 */
#include "Model/CloudEditingFixture.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditorDelegate.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/EditArgs/PdfRectangleEditArgs.h"
#include "Kv.Shared.Document/Elements/ElementMoveRequest.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include <gtest/gtest.h>

namespace Kestrova::Cloud {
namespace cloud_document_editing_test {

namespace {

using Enumerations::AnnotationCommandType;
using Shared::Document::Elements::ElementMoveRequest;
using Shared::Types::Geometry::Point2D;

class CloudDocumentEditingTest : public Testing::CloudEditingFixture
{
protected:
    // Moves the live object found by id on fromPage and returns the requests that would undo the
    // move. With toPage equal to fromPage the record changes in place.
    QList<ElementMoveRequest> Move(const QString& id, int fromPage, std::uint32_t toPage, Point2D offset, float index)
    {
        return Document->MoveElements({ElementMoveRequest(Live(fromPage, id), toPage, offset, index)});
    }
};

// The undo is the reverse request for the same live object: offset (10, 5) becomes (-10, -5), and
// the index goes from 7 back to the 3 the record had.
TEST_F(CloudDocumentEditingTest, AMoveOnItsPageChangesTheRecordInPlaceAndItsUndoComesBack)
{
    PushAnnotations(QStringLiteral("p1"), {OnPage(Rectangle(QStringLiteral("a")), 1, 3.f)});
    const auto live = Live(1, QStringLiteral("a"));

    const auto undo = Move(QStringLiteral("a"), 1, 1, Point2D(10, 5), 7.f);

    ASSERT_EQ(Commands().size(), 1);
    EXPECT_EQ(Commands()[0]->Type, AnnotationCommandType::UpdateAnnot);
    EXPECT_EQ(RecordOf(Commands()[0])->ZOrder, 7.f);
    // M31 holds the horizontal shift of the matrix. The record started without one, so it equals
    // the x of the offset.
    EXPECT_EQ(RecordOf(Commands()[0])->Matrix.M31, 10);
    // The live object already shows the new order when the call returns, so nothing has to be
    // pushed back by the service first.
    EXPECT_EQ(live->Annotation().ZOrder, 7.f);
    ASSERT_EQ(undo.size(), 1);
    EXPECT_EQ(undo[0].Element(), live);
    EXPECT_EQ(undo[0].TargetPage(), 1u);
    EXPECT_EQ(undo[0].Offset(), Point2D(-10, -5));
    EXPECT_EQ(undo[0].TargetIndex(), 3.f);
}

// Two originals from one page go to two different pages. This gives three queue entries: an add
// for p2, an add for p3 and, last, both deletes for p1 in one batch. With the adds first, the
// copies are queued before the originals are removed.
TEST_F(CloudDocumentEditingTest, AMoveToOtherPagesAddsCopiesThereAndDeletesTheOriginals)
{
    PushAnnotations(QStringLiteral("p1"), {OnPage(Rectangle(QStringLiteral("a")), 1, 3.f, 4), OnPage(Rectangle(QStringLiteral("b")), 1, 5.f)});

    const auto undo = Document->MoveElements({ElementMoveRequest(Live(1, QStringLiteral("a")), 2, Point2D(10, 5), 7.f),
                                              ElementMoveRequest(Live(1, QStringLiteral("b")), 3, Point2D(1, 1), 2.f)});

    ASSERT_EQ(Cache->Queued.size(), 3u);
    const auto& onTwo = Cache->Queued[0];
    EXPECT_EQ(onTwo.PageId, QStringLiteral("p2"));
    ASSERT_EQ(onTwo.Commands.size(), 1);
    const auto copy = RecordOf(onTwo.Commands[0].Data);
    EXPECT_EQ(onTwo.Commands[0].Data->Type, AnnotationCommandType::AddAnnot);
    EXPECT_TRUE(IsNewId(copy->AnnotationId));
    // The copy is a new record and starts at revision 1, although the original stood at 4. The
    // delete further down carries that 4 as its CurrentRevision.
    EXPECT_EQ(copy->Revision, 1);
    EXPECT_EQ(copy->ZOrder, 3.f) << "the target index is not applied";
    EXPECT_EQ(Cache->Queued[1].PageId, QStringLiteral("p3"));
    const auto& deletes = Cache->Queued[2];
    EXPECT_EQ(deletes.PageId, QStringLiteral("p1"));
    ASSERT_EQ(deletes.Commands.size(), 2);
    EXPECT_EQ(deletes.Commands[0].Data->Type, AnnotationCommandType::DeleteAnnot);
    EXPECT_EQ(deletes.Commands[0].Data->AnnotId, QStringLiteral("a"));
    EXPECT_EQ(deletes.Commands[0].Data->CurrentRevision, 4);

    ASSERT_EQ(undo.size(), 2);
    EXPECT_EQ(undo[0].TargetPage(), 1u);
    EXPECT_EQ(undo[0].Offset(), Point2D(-10, -5));
    EXPECT_EQ(undo[0].TargetIndex(), 7.f);
    // The undo has to point at the copy on page 2, because the original object is gone from page
    // 1.
    EXPECT_EQ(undo[0].Element(), Live(2, copy->AnnotationId));
    ASSERT_TRUE(undo[1].Element());
    // PageAt counts from zero, so index 2 is page 3, where the second element went.
    EXPECT_EQ(undo[1].Element()->Page(), PageAt(2));
    EXPECT_FALSE(Live(1, QStringLiteral("a")));
}

// The same arguments are used twice, first with the command step failing and then with it healed,
// to show that the failed attempt leaves nothing behind that the second one would trip over.
TEST_F(CloudDocumentEditingTest, AFailedEditLeavesTheLiveObjectAsItWas)
{
    PushAnnotations(QStringLiteral("p1"), {OnPage(Rectangle(QStringLiteral("a")), 1)});
    const auto live = Live(1, QStringLiteral("a"));
    // Takes a copy of the record, so that a later change to the live object cannot change what it
    // is compared with.
    const auto before = live->Annotation();
    auto args = std::make_shared<Shared::Document::EditArgs::PdfRectangleEditArgs>(1, 0, QStringLiteral("a"));
    args->Color = Shared::Types::Color::ColorComponents(0, 0, 255);
    int modified = 0;
    auto connection = live->Modified.Subscribe([&](const auto&) { ++modified; });

    // Commands keep failing from here until Heal is called.
    Steps.Fail(QStringLiteral("commands"));
    EXPECT_ANY_THROW(Document->EditAnnotations({args}));
    EXPECT_EQ(live->Annotation().StrokeColor, before.StrokeColor);
    EXPECT_EQ(live->Annotation().Revision, before.Revision);
    // A listener hears nothing of the failed edit; the event is raised once, by the edit that
    // succeeds.
    EXPECT_EQ(modified, 0);

    Steps.Heal();
    const auto undo = Document->EditAnnotations({args});
    ASSERT_EQ(undo.size(), 1);
    EXPECT_EQ(live->Annotation().StrokeColor, Shared::Types::Color::ColorComponents(0, 0, 255));
    // One step up in spite of two attempts: the failed one used up no revision.
    EXPECT_EQ(live->Annotation().Revision, before.Revision + 1);
    EXPECT_EQ(modified, 1);
}

TEST_F(CloudDocumentEditingTest, AFlattenMovesTheRevisionOnAsEveryEdit)
{
    // The last argument is the revision, 3. The flattened record must therefore go out as 4, with
    // 3 named as the revision it replaces.
    PushAnnotations(QStringLiteral("p1"), {OnPage(Rectangle(QStringLiteral("a")), 1, 0, 3)});

    Document->FlattenAnnotations(QSet<std::uint32_t>{1}, false);

    ASSERT_EQ(Commands().size(), 1);
    EXPECT_EQ(Commands()[0]->Type, AnnotationCommandType::UpdateAnnot);
    EXPECT_TRUE(RecordOf(Commands()[0])->IsFlattened);
    EXPECT_EQ(RecordOf(Commands()[0])->Revision, 4);
    EXPECT_EQ(Commands()[0]->CurrentRevision, 3);
}

// Of the indexes 9, 2 and 5 the lowest belongs to b, so the id of b becomes the group id for all
// three, b included. The PDF annotation is passed along too, but yields no command.
TEST_F(CloudDocumentEditingTest, GroupingTakesTheLowestIndexAsPrimaryAndLeavesOutWhatNoPageHolds)
{
    PushAnnotations(QStringLiteral("p1"), {OnPage(Rectangle(QStringLiteral("a")), 1, 9.f), OnPage(Rectangle(QStringLiteral("b")), 1, 2.f),
                                           OnPage(Rectangle(QStringLiteral("c")), 1, 5.f)});
    const auto pdf = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(SeedPdf(1, QStringLiteral("pdf-1")));
    ASSERT_TRUE(pdf);
    const auto markup = [&](const QString& id) { return std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(Live(1, id)); };

    Document->GroupElements(QList<std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>>{
        markup(QStringLiteral("a")), markup(QStringLiteral("b")), markup(QStringLiteral("c")), pdf});

    ASSERT_EQ(Commands().size(), 3);
    for (const auto& command : Commands())
        EXPECT_EQ(RecordOf(command)->GroupId, QStringLiteral("b"));

    // With nothing but the PDF annotation in the list no member is left, and the call ends without
    // an error and without a command.
    Cache->Queued.clear();
    Document->GroupElements(QList<std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>>{pdf});
    EXPECT_TRUE(Cache->Queued.empty());
}

// One call mixes an annotation with a viewport. The annotation becomes a command, while the
// viewport is stored as the calibration of its page and does not show up among the added elements.
TEST_F(CloudDocumentEditingTest, AViewportBecomesThePagesCalibrationAfterTheAnnotationsOfTheCall)
{
    const auto viewport = Shared::Document::Data::DataViewport::CreateFrom(PageAt(1), true);
    const auto added = Document->AddElements({NewElement(2, -1), viewport});

    ASSERT_EQ(added.size(), 1) << "a viewport adds no element";
    ASSERT_EQ(Cache->Calibrations.size(), 1u);
    EXPECT_EQ(Cache->Calibrations[0].first, QStringLiteral("p2"));
    // The fixture's converter copies the multiplier of the first horizontal scale into ToValue, so
    // equal numbers show that this viewport's measurement was the one converted.
    EXPECT_EQ(Cache->Calibrations[0].second.ToValue, viewport->Measurement().ScaleX()->first().Multiplier());

    Cache->Queued.clear();
    // Nothing but the page is set, so there is no scale to convert and the call throws.
    const auto unscaled = std::make_shared<Shared::Document::Data::DataViewport>();
    unscaled->SetPage(PageAt(0));
    try {
        Document->AddElements({NewElement(1, -1), unscaled});
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Sequence contains no elements"));
    }
    // The call is not undone as a whole: the error of the viewport comes after the annotation was
    // queued, and that entry stays.
    EXPECT_EQ(Cache->Queued.size(), 1u) << "the annotation of the call was written first";
}

TEST_F(CloudDocumentEditingTest, ContentDeleteIsRefusedAndImagesAreNone)
{
    // Caught by hand instead of with EXPECT_THROW because the message is compared as well.
    try {
        Document->DeleteContent(PageAt(0), Shared::Types::Geometry::Rectangle2D(0, 0, 10, 10), nullptr);
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::NotImplementedException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Content delete not supported for cloud"));
    }
    EXPECT_TRUE(Document->GetImages(nullptr).isEmpty());
}

// Gives the editor a fixed author name.
class EditorSettings final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// Hands the editor its document and ignores the notices about changed pages and structure.
// Failures are counted, since the editor reports them through this callback and a test would
// otherwise miss them.
class EditorContext final : public Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate
{
public:
    explicit EditorContext(std::shared_ptr<Shared::Document::IDocument> document) : _document(std::move(document)) {}
    std::shared_ptr<Shared::Document::IDocument> GetPdf() override { return _document; }
    void InvalidatePageAppearance(const QList<std::uint32_t>&) override {}
    void InvalidateDocStructure(const Shared::Document::StructureChangedArgs&) override {}
    void DocumentDataChanged(bool) override {}
    void DataEditorCommandFailed() override { ++Failures; }
    int Failures = 0;

private:
    std::shared_ptr<Shared::Document::IDocument> _document;
};

// Adds, undoes and redoes an annotation, then moves it and does the same with the move. The last
// command in the queue shows after a step what it was turned into.
TEST_F(CloudDocumentEditingTest, UndoAndRedoOfAnAddAndAMoveThroughTheEditorAreCommandsAgain)
{
    EditorSettings settings;
    EditorContext context(Document);
    Shared::Canvas::Model::Data::ContextDoc::DataEditor editor(context, false, settings);
    const auto page = PageAt(0);
    // Asks the page at each call, so the same lambda serves before and after a step.
    const auto count = [&] { return page->GetAnnotationCount(); };

    const auto added = editor.AddAnnotation(std::dynamic_pointer_cast<Shared::Document::Data::DataMarkupBase>(NewElement(1, -1)));
    ASSERT_TRUE(added);
    EXPECT_EQ(count(), 1);

    editor.Undo();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(Commands().back()->Type, AnnotationCommandType::DeleteAnnot);
    editor.Redo();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(Commands().back()->Type, AnnotationCommandType::AddAnnot);
    // The editor gives a cloud annotation put back a new identity.
    const QString id = Commands().back()->AnnotId;
    EXPECT_NE(id, added->Id());

    // The object has to be looked up by the id of the redone add; the one returned by the first
    // add no longer names anything on the page.
    const auto live = Live(1, id);
    ASSERT_TRUE(live);
    const double x = live->Annotation().Matrix.M31;
    editor.MoveElements(QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>>{live}, 1, Point2D(20, 0));
    // Looked up anew after the move, undo and redo, so the check holds even if a step replaces the
    // live object.
    EXPECT_EQ(Live(1, id)->Annotation().Matrix.M31, x + 20);
    editor.Undo();
    EXPECT_EQ(Live(1, id)->Annotation().Matrix.M31, x);
    editor.Redo();
    EXPECT_EQ(Live(1, id)->Annotation().Matrix.M31, x + 20);
    // A move on the same page is an update, and redoing it is an update again, not an add and a
    // delete.
    EXPECT_EQ(Commands().back()->Type, AnnotationCommandType::UpdateAnnot);
    EXPECT_EQ(context.Failures, 0);
}

// Links added to the cloud document go to the service addressed by the
// cloud ids of their target pages, as the document's own pages carry them.
TEST_F(CloudDocumentEditingTest, LinksAreSentWithTheCloudIdsOfTheirTargetPages)
{
    namespace Data = Shared::Document::Data;
    using Shared::Document::Enumerations::LinkType;
    using Shared::Types::Geometry::Rectangle2D;
    // Builds a link on page 1. The target is a page number counted from 1, and the website link
    // passes 0 because it has none.
    auto link = [&](const QString& id, LinkType type, std::int32_t target) {
        auto record = std::make_shared<Data::DataLink>();
        record->SetPage(PageAt(0));
        record->SetId(id);
        record->SetIndex(-1);
        record->SetBounds(Rectangle2D(100, 100, 200, 120));
        record->SetLinkType(type);
        record->SetTargetPage(target);
        record->SetStrokeThickness(1.0f);
        return record;
    };
    auto web = link(QStringLiteral("web"), LinkType::Website, 0);
    web->SetWebAddress(QStringLiteral("https://example.org/"));
    auto area = link(QStringLiteral("area"), LinkType::AreaInDocument, 2);
    area->SetDestinationArea(Rectangle2D(10, 20, 110, 220));
    Document->AddElements({link(QStringLiteral("page"), LinkType::Page, 3), area, web});

    // Collects the address sent for each link by its id, so the checks do not depend on the order
    // of the commands.
    QMap<QString, QString> sent;
    for (const auto& command : Commands()) {
        // A command without a record is passed over.
        if (const auto record = RecordOf(command))
            sent[record->AnnotationId] = record->Uri;
    }
    // Without this check an empty page id would let the next comparison succeed on the bare
    // prefix.
    ASSERT_FALSE(PageAt(2)->Id().isEmpty());
    EXPECT_EQ(sent.value(QStringLiteral("page")), QStringLiteral("#pageId-") + PageAt(2)->Id());
    // Target page 2 is index 1. The four numbers of the area follow the page id in the order given
    // to the rectangle: 10, 20, 110, 220.
    EXPECT_EQ(sent.value(QStringLiteral("area")), QStringLiteral("#pageId-") + PageAt(1)->Id() + QStringLiteral("-area-10-20-110-220"));
    EXPECT_EQ(sent.value(QStringLiteral("web")), QStringLiteral("https://example.org/"));
}

} // namespace

} // namespace cloud_document_editing_test
} // namespace Kestrova::Cloud
