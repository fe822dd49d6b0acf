// The kit harness first: its fakes name Services:: from inside the canvas
// namespace.
#include "ViewerInput/KitViewerHarness.h"

#include "Views/Parts/Document/DocumentEditFakes.h"
#include "Views/Parts/Document/DocumentViewFakes.h"

#include "Kv.App/Services/DocumentEdit/DocumentEditPageEditor.h"
#include "Kv.App/Services/DocumentEdit/DocumentEditRegistrations.h"

#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocumentEditor.h"
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentModelBase.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/SharedTaskWait.h"

#include <vector>

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Services::DocumentEdit {
namespace document_edit_page_editor_test {

namespace {

namespace CanvasTools = ::Kestrova::Shared::Canvas::Tools;
namespace Doc = ::Kestrova::Shared::Document;
using ::Kestrova::Testing::WaitFor;
using Direction = ::Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;
using Editor = ::Kestrova::Views::Parts::Document::IDiskPageEditor;

// Writes a PDF with the given number of pages into the scratch folder, opens it and wraps it in a
// context. The result is null when the file does not open, so callers assert on it first. They
// declare the scratch folder before the context, so the document is released before the folder
// object.
std::shared_ptr<CanvasTools::Testing::KitContextDoc> OpenWritten(kit_test::ScratchDir& scratch, const char* name, int pages)
{
    ::Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
    const auto path = scratch.file(name);
    kit_test::write_file(path, kit_test::simple_pdf(pages));
    auto file = std::make_shared<::Kestrova::Shared::Services::Storage::FileWrapper>(
        QString::fromStdString(path), ::Kestrova::Shared::Services::Storage::StorageType::LocalState);
    auto document = WaitFor(CanvasTools::Testing::PdfTronDocument::Open(file, false, true));
    if (!document)
        return nullptr;
    return std::make_shared<CanvasTools::Testing::KitContextDoc>(std::move(document));
}

Doc::PaperSize Paper()
{
    // A size the written pages do not have, so a page with this paper can be told from an original
    // one.
    return Doc::PaperSize(::Kestrova::Shared::Types::Numerics::UDouble(200.0), ::Kestrova::Shared::Types::Numerics::UDouble(300.0));
}

::Kestrova::Shared::Types::Color::ColorComponents White()
{
    return ::Kestrova::Shared::Types::Color::ColorComponents(0xFFFFFFFFu);
}

// The rotations in page order, in degrees. Pages are numbered from 1, so index 0 of the list is
// page 1.
QList<int> Rotations(Doc::IDocument& document)
{
    QList<int> rotations;
    for (std::uint32_t n = 1; n <= document.PageCount(); ++n)
        rotations.append(static_cast<int>(document.GetPage(n)->Rotation()));
    return rotations;
}

// One edit together with the page count and rotations expected after it, starting from three
// unrotated pages.
struct EditRow
{
    const char* name;
    std::function<Editor::SharedTask<void>(Editor&)> edit;
    std::uint32_t pages;
    QList<int> rotations;
    // Deleting pages is permanent: the user is told so before.
    bool undoable = true;
};

class PageEdits : public ::testing::TestWithParam<EditRow>
{
};

// Three pages of the written file; each edit but a deletion is one step
// undo takes back.
TEST_P(PageEdits, ChangeTheWrittenDocumentAsOneStep)
{
    const auto& row = GetParam();
    kit_test::ScratchDir scratch;
    auto context = OpenWritten(scratch, "three.pdf", 3);
    ASSERT_TRUE(context);
    ContextDocPageEditor editor(context);
    // WaitFor returns once the task has finished and throws if it failed, so an edit that fails
    // ends the test here.
    WaitFor(row.edit(editor));
    auto& document = *context->document;
    EXPECT_EQ(document.PageCount(), row.pages);
    EXPECT_EQ(Rotations(document), row.rotations);
    // An assertion, because the undo below makes sense only when there is a step to take back.
    ASSERT_EQ(context->DataEditor().CanUndo(), row.undoable);
    if (!row.undoable)
        return;
    // A single undo must restore everything: the row that appends two pages goes from 5 straight
    // back to 3.
    context->DataEditor().Undo();
    EXPECT_EQ(document.PageCount(), 3u);
    EXPECT_EQ(Rotations(document), (QList<int>{0, 0, 0}));
}

// The last argument names each test after its row, so row names must be unique and made of letters
// and digits. A quarter turn counterclockwise from 0 is expected as 270, not -90.
INSTANTIATE_TEST_SUITE_P(
    Rows, PageEdits,
    ::testing::Values(
        EditRow{"InsertBeforeTheFirst",
                [](Editor& e) {
                    // One page before page 1 gives 3 + 1 = 4 pages.
                    return e.InsertPagesBefore(1, 1, Paper(), White(),
                                               Doc::Enumerations::PageOverlayMode::None);
                },
                4, {0, 0, 0, 0}},
        EditRow{"AppendAfterTheLast",
                [](Editor& e) {
                    // Position 4 is one past the last of three pages and means append. Two pages
                    // are added, giving 5.
                    return e.InsertPagesBefore(4, 2, Paper(), White(),
                                               Doc::Enumerations::PageOverlayMode::None);
                },
                5, {0, 0, 0, 0, 0}},
        EditRow{"Duplicate", [](Editor& e) { return e.DuplicatePage(2); }, 4, {0, 0, 0, 0}},
        EditRow{"Delete", [](Editor& e) { return e.DeletePage(2); }, 2, {0, 0}, false},
        EditRow{"RotateClockwise",
                [](Editor& e) { return e.RotatePage(2, Doc::PageRotation::Clockwise90, Direction::Clockwise); }, 3,
                {0, 90, 0}},
        EditRow{"RotateCounterClockwise",
                [](Editor& e) { return e.RotatePage(3, Doc::PageRotation::Clockwise90, Direction::CounterClockwise); },
                3, {0, 0, 270}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContextDocPageEditor, ANewPageHasTheGivenPaperAndADuplicateFollowsItsPage)
{
    kit_test::ScratchDir scratch;
    auto context = OpenWritten(scratch, "paper.pdf", 2);
    ASSERT_TRUE(context);
    ContextDocPageEditor editor(context);
    // The new page becomes page 2 and pushes the old second page to 3.
    WaitFor(editor.InsertPagesBefore(2, 1, Paper(), White(),
                                     Doc::Enumerations::PageOverlayMode::None));
    EXPECT_TRUE(context->document->GetPage(2)->PaperSize() == Paper());
    // The copy lands at 3, directly after its source, and pushes the old second page on to 4.
    WaitFor(editor.DuplicatePage(2));
    ASSERT_EQ(context->document->PageCount(), 4u);
    EXPECT_TRUE(context->document->GetPage(3)->PaperSize() == Paper());
    // Page 4 is the original second page with its own size, which shows that the copy was not put
    // at the end.
    EXPECT_FALSE(context->document->GetPage(4)->PaperSize() == Paper());
}

TEST(ContextDocPageEditor, ImportsPagesOfAnotherWrittenDocumentAtThePosition)
{
    kit_test::ScratchDir scratch;
    auto target = OpenWritten(scratch, "target.pdf", 2);
    auto source = OpenWritten(scratch, "source.pdf", 3);
    ASSERT_TRUE(target && source);
    ContextDocPageEditor editor(target);
    // Takes pages 3 and 1 of the source and puts them before page 2 of the target: 2 + 2 = 4. The
    // source keeps its three pages, so they are copied and not moved.
    WaitFor(editor.ImportPages(2, {3, 1}, source->document));
    EXPECT_EQ(target->document->PageCount(), 4u);
    EXPECT_EQ(source->document->PageCount(), 3u);
    // Both imported pages go with one undo.
    target->DataEditor().Undo();
    EXPECT_EQ(target->document->PageCount(), 2u);
}

// An edit that must fail on a document of two pages, with a piece of the expected error text. An
// empty message means that any standard exception will do.
struct FailureRow
{
    const char* name;
    std::function<Editor::SharedTask<void>(Editor&)> edit;
    const char* message;
};

class PageEditFailures : public ::testing::TestWithParam<FailureRow>
{
};

TEST_P(PageEditFailures, FailTheTaskAndLeaveTheDocument)
{
    const auto& row = GetParam();
    kit_test::ScratchDir scratch;
    auto context = OpenWritten(scratch, "two.pdf", 2);
    ASSERT_TRUE(context);
    ContextDocPageEditor editor(context);
    QString message;
    try {
        WaitFor(row.edit(editor));
        // Reached when the edit succeeds. It records a failure without throwing, so the checks
        // after the try block still run.
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    // Looks at the first character: for an empty message that is the terminator, and the text is
    // not compared.
    if (*row.message) {
        EXPECT_TRUE(message.contains(QString::fromUtf8(row.message))) << message.toStdString();
    }
    EXPECT_EQ(context->document->PageCount(), 2u);
    // A refused edit must not leave a step behind either, or the user's next undo would appear to
    // do nothing.
    EXPECT_FALSE(context->DataEditor().CanUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PageEditFailures,
    ::testing::Values(
        FailureRow{"InsertBeforeZero",
                   [](Editor& e) {
                       // Positions start at 1, so 0 is the first value too low.
                       return e.InsertPagesBefore(0, 1, Paper(), White(),
                                                  Doc::Enumerations::PageOverlayMode::None);
                   },
                   "Value too low [0]"},
        FailureRow{"InsertPastTheEnd",
                   [](Editor& e) {
                       // With two pages, position 3 would still append; 4 is the first one too
                       // high.
                       return e.InsertPagesBefore(4, 1, Paper(), White(),
                                                  Doc::Enumerations::PageOverlayMode::None);
                   },
                   "Value too high [4]"},
        FailureRow{"InsertWithoutPaper",
                   [](Editor& e) {
                       // The position and count are valid here, so the default-constructed paper
                       // size is the reason for the failure.
                       return e.InsertPagesBefore(1, 1, Doc::PaperSize(), White(),
                                                  Doc::Enumerations::PageOverlayMode::None);
                   },
                   ""},
        FailureRow{"DuplicatePastTheEnd", [](Editor& e) { return e.DuplicatePage(3); }, ""},
        FailureRow{"DeletePastTheEnd", [](Editor& e) { return e.DeletePage(3); }, ""},
        FailureRow{"ImportWithoutSource", [](Editor& e) { return e.ImportPages(1, {1}, nullptr); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContextDocPageEditor, AClosedDocumentIsNotTouched)
{
    kit_test::ScratchDir scratch;
    auto context = OpenWritten(scratch, "closed.pdf", 2);
    ASSERT_TRUE(context);
    ContextDocPageEditor editor(context);
    // Gives up the test's reference to the document. The editor must not keep it open by itself,
    // and a later edit has to fail instead of working on it.
    context.reset();
    EXPECT_ANY_THROW(WaitFor(editor.DuplicatePage(1)));
}

// The page menu's commands of a window over a written file: each reaches
// the file's pages and none tells of a failure.
TEST(ContextDocPageEditor, TheWindowsPageCommandsEditAWrittenPdf)
{
    namespace Parts = ::Kestrova::Views::Parts::Document;
    kit_test::ScratchDir scratch;
    auto context = OpenWritten(scratch, "menu.pdf", 2);
    ASSERT_TRUE(context);
    auto pointer = std::make_shared<::Kestrova::Shared::Canvas::Model::UI::Pointer::CanvasPointerState>();
    pointer->SetIsOverPage(true);
    // The commands below act on the page under the pointer, and the pointer stays on page 2
    // throughout.
    pointer->SetPageNumber(2);
    auto dialogs = std::make_shared<Parts::Testing::FakeEditDialogs>();
    DocumentEditWindowServices services;
    services.CanvasModelUI = std::make_shared<Parts::Testing::FakeCanvas>();
    services.Clipboard = std::make_shared<Parts::Testing::FakeClipboard>();
    services.Pointer = pointer;
    services.Dialogs = dialogs;
    std::vector<std::uint32_t> focused;
    // This callback and the one for flyouts write to locals by reference, and those are declared
    // before the factory so that they outlive it.
    services.FocusOnPageNumber = [&focused](std::uint32_t page) { focused.push_back(page); };
    int hides = 0;
    services.HideFlyout = [&hides] { ++hides; };
    // The services are moved into the factory, so they must be complete by now. The test keeps its
    // own pointer to the dialogs to read their messages later.
    const DocumentEditActionsFactory factory(std::move(services));
    const auto actions = factory.CreatePageActions(context);
    auto& document = *context->document;
    // Read before any edit, to compare with the page added later.
    const auto paper = document.GetPage(2)->PaperSize();

    WaitFor(actions->DoRotatePageClockwise());
    EXPECT_EQ(Rotations(document), (QList<int>{0, 90}));
    // The copy takes over the rotation of its source, hence a second 90.
    WaitFor(actions->DoDuplicatePage());
    EXPECT_EQ(Rotations(document), (QList<int>{0, 90, 90}));
    // The new page goes in after page 2, so it becomes page 3, with the paper of page 2 and not a
    // default one.
    WaitFor(actions->DoAddPageAfter());
    ASSERT_EQ(document.PageCount(), 4u);
    EXPECT_TRUE(document.GetPage(3)->PaperSize() == paper);
    // The window's view moves to the added page.
    EXPECT_EQ(focused, std::vector<std::uint32_t>{3});
    WaitFor(actions->DoDeleteActivePage());
    EXPECT_EQ(document.PageCount(), 3u);
    // Only the deletion's question was shown.
    EXPECT_EQ(dialogs->Messages.size(), 1);
    // The deletion is permanent: undo takes back the added page.
    context->DataEditor().Undo();
    // Deleting took the count from 4 to 3. Had the deletion been a step of its own, undo would
    // have led back to 4; instead the added page goes and 2 are left.
    EXPECT_EQ(document.PageCount(), 2u);
    // A page paste first hides the window's flyouts.
    EXPECT_EQ(hides, 0);
    // The count was still 0 just before, so none of the earlier commands had hidden a flyout.
    WaitFor(actions->DoPastePagesAt(1));
    EXPECT_EQ(hides, 1);
}

// The model of a tab: its page count and the editor it was given.
class TabModel final : public ::Kestrova::DocumentManagement::DocumentModelBase
{
public:
    TabModel()
        : DocumentModelBase(::Kestrova::DocumentManagement::StorageMediaType::Disk,
                            ::Kestrova::DocumentManagement::DocumentFormatType::Pdf)
    {
    }
    QString DisplayName() const override { return QStringLiteral("Tab"); }
    // Null until a test assigns Given, and read afresh on each call, so the editor can be
    // exchanged while the model is in use.
    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentEditor> Editor() const override { return Given; }
    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentEditor> Given;
};

// Counts the reported page inserts and deletions; the other events overridden here are ignored.
class CountingCampaign final : public ::Kestrova::Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(::Kestrova::Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    void TrackPageInsert() override { ++Inserts; }
    void TrackPageDelete() override { ++Deletes; }
    // Atomic, so reports may come from another thread than the one reading the counts.
    std::atomic<int> Inserts = 0;
    std::atomic<int> Deletes = 0;
};

// The page menu of a document shown in a tab goes through its model's
// editor: a page past the model's count is refused before the document is
// touched, and each edit brings the model's count along and is reported.
TEST(ContextDocPageEditor, ThePageMenuGoesAroundTheModelsChecksNoLonger)
{
    namespace Parts = ::Kestrova::Views::Parts::Document;
    namespace Manage = ::Kestrova::DocumentManagement;
    kit_test::ScratchDir scratch;
    auto context = OpenWritten(scratch, "tab.pdf", 2);
    ASSERT_TRUE(context);
    const auto campaign = std::make_shared<CountingCampaign>();
    const auto model = std::make_shared<TabModel>();
    model->SetPageCount(2);
    // The editor takes the model in its constructor, so the model is created first and given its
    // editor afterwards.
    model->Given = std::make_shared<::Kestrova::FileManagement::DiskPdfDocumentEditor>(campaign, model, context);
    auto pointer = std::make_shared<::Kestrova::Shared::Canvas::Model::UI::Pointer::CanvasPointerState>();
    pointer->SetIsOverPage(true);
    auto dialogs = std::make_shared<Parts::Testing::FakeEditDialogs>();
    DocumentEditWindowServices services;
    services.CanvasModelUI = std::make_shared<Parts::Testing::FakeCanvas>();
    services.Clipboard = std::make_shared<Parts::Testing::FakeClipboard>();
    services.Pointer = pointer;
    services.Dialogs = dialogs;
    // Asks the model each time it is called instead of keeping an editor, so replacing Given later
    // takes effect without a new factory.
    services.DiskEditorOf = [model](const DocumentEditActionsFactory::ContextDocPtr&) {
        return Manage::DocumentEditorExtensions::AsDiskPdfEditor(model->Editor());
    };
    const DocumentEditActionsFactory factory(std::move(services));
    const auto actions = factory.CreatePageActions(context);
    auto& document = *context->document;

    // The model counts one page less than the file holds: its own count is
    // what the edit is checked against.
    model->SetPageCount(1);
    pointer->SetPageNumber(2);
    // Page 2 exists in the file but lies past the model's count of 1. The refusal does not reach
    // the caller as an exception: both tasks complete, and the document has no change and no undo
    // step.
    WaitFor(actions->DoRotatePageClockwise());
    WaitFor(actions->DoDuplicatePage());
    EXPECT_EQ(Rotations(document), (QList<int>{0, 0}));
    EXPECT_FALSE(context->DataEditor().CanUndo());

    model->SetPageCount(2);
    WaitFor(actions->DoDuplicatePage());
    EXPECT_EQ(document.PageCount(), 3u);
    // The model's count is raised by the edit itself; the test does not set it again.
    EXPECT_EQ(model->PageCount(), 3);
    WaitFor(actions->DoAddPageAfter());
    EXPECT_EQ(model->PageCount(), 4);
    // Two pages have been added by now but one insert is reported: a duplicate does not count as
    // an insert.
    EXPECT_EQ(campaign->Inserts, 1);
    WaitFor(actions->DoDeleteActivePage());
    EXPECT_EQ(document.PageCount(), 3u);
    EXPECT_EQ(model->PageCount(), 3);
    EXPECT_EQ(campaign->Deletes, 1);

    // A model that offers no disk editor (a cloud one) is offered no page edits.
    model->Given = nullptr;
    // With no editor the command still completes without an exception, and the page count stays at
    // 3.
    WaitFor(actions->DoDuplicatePage());
    EXPECT_EQ(document.PageCount(), 3u);
}

} // namespace

} // namespace document_edit_page_editor_test
} // namespace Kestrova::Services::DocumentEdit
