/*
 * Drives the page context menu actions against recording fakes and checks what reaches the editor,
 * the clipboard, the dialogs, the use counters and the log. A rig builds the fakes, hands them to
 * the actions through a services struct and keeps them as fields, so a test sets a field, waits
 * for one action and then reads the fakes back. Page numbers start at 1, and a context page of 0
 * stands for no page. The insert tests swap in a second set of services with a modal service that
 * answers its forms at once. Table tests cover the bounds of new text boxes, picked pictures and
 * the editing of notes.
 */
#include "Views/Parts/Document/DocumentViewFakes.h"
#include "Views/Parts/Document/DocumentEditFakes.h"
#include "Services/SoundServiceFakes.h"

#include "Kv.App/Views/Parts/Document/DocumentPageActions.h"

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Framework/Dialogs/BookmarkFormViewModel.h"
#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"

#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.Shared.Canvas/Services/Image/ImageService.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Document {
namespace document_page_actions_test {

namespace {

using Kestrova::Testing::WaitFor;
using Testing::FakeBanners;
using Testing::FakeCanvas;
using Testing::FakeClipboard;
using Testing::FakeEditDialogs;
using Testing::FakeEditSettings;
using Testing::MemoryContext;
using Testing::Point2D;
using Testing::Rectangle2D;
using Shared::Document::PageRotation;
using Shared::Types::Geometry::Enumerations::RotationDirection;
using Count = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;

// Writes each edit down as a short string that the tests compare word for word, so a change to a
// format here must be matched in the expectations. Fail makes insert, duplicate and rotate throw;
// delete and import ignore it.
class FakeDiskEditor final : public IDiskPageEditor
{
public:
    SharedTask<void> InsertPagesBefore(std::uint32_t page, std::uint32_t count, Shared::Document::PaperSize,
                                       Shared::Types::Color::ColorComponents, Shared::Document::Enumerations::PageOverlayMode) override
    {
        // Recorded before the throw, so an edit that fails still leaves its entry in Calls.
        Calls.append(QStringLiteral("insert %1 x%2").arg(page).arg(count));
        if (Fail)
            throw std::runtime_error("insert failed");
        // This statement makes the method a coroutine, so the throw above lands in the returned
        // task and not in the caller's call expression.
        co_return;
    }
    SharedTask<void> DuplicatePage(std::uint32_t page) override
    {
        Calls.append(QStringLiteral("duplicate %1").arg(page));
        if (Fail)
            throw std::runtime_error("duplicate failed");
        co_return;
    }
    SharedTask<void> DeletePage(std::uint32_t page) override
    {
        Calls.append(QStringLiteral("delete %1").arg(page));
        co_return;
    }
    SharedTask<void> RotatePage(std::uint32_t page, PageRotation by, RotationDirection direction) override
    {
        // The enum values are printed as plain numbers. The tests rely on 90 for a quarter turn,
        // on 1 for counterclockwise and on -1 for clockwise.
        Calls.append(QStringLiteral("rotate %1 by %2 dir %3").arg(page).arg(static_cast<int>(by)).arg(static_cast<int>(direction)));
        if (Fail)
            throw std::runtime_error("rotate failed");
        co_return;
    }
    SharedTask<void> ImportPages(std::uint32_t position, QList<std::uint32_t> pages, std::shared_ptr<Shared::Document::IDocument>) override
    {
        // Only the position and the number of pages are kept; the source document and the page
        // numbers themselves are not recorded.
        Calls.append(QStringLiteral("import at %1 of %2").arg(position).arg(pages.size()));
        co_return;
    }
    QStringList Calls;
    bool Fail = false;
};

// Holds three pages of 612 by 792, with page 2 as the context page and page edits allowed. The
// callbacks capture this, so a rig must stay where it was built: a copy or a move would leave them
// reading the old object.
struct PageRig
{
    // Passing false plays a document that is not on disk, which the page edits refuse with the
    // message about Cloud storage.
    explicit PageRig(bool onDisk = true)
    {
        DocumentPageServices services;
        services.ContextDoc = Context;
        services.CanvasModelUI = Canvas;
        services.Clipboard = Clipboard;
        services.Editor = Editor;
        services.IsOnDisk = onDisk;
        // Read at the moment of the call, as is ContextPage below, so a test may change either
        // field after the actions have been built.
        services.CanDoPageEdit = [this] { return Editable; };
        services.ContextPageNumber = [this] { return ContextPage; };
        services.PageSize = [](std::uint32_t) { return Shared::Document::PaperSize(Shared::Types::Numerics::UDouble(612.0), Shared::Types::Numerics::UDouble(792.0)); };
        // Keeps the pages in the order they were focused, which lets a test check both the target
        // and the number of jumps.
        services.FocusOnPageNumber = [this](std::uint32_t page) { Focused.append(page); };
        services.Banners = Banners;
        services.Settings = Settings;
        services.Dialogs = Dialogs;
        // The fakes come from the member initialisers, which run before this body, so the services
        // hold live objects by the time the actions are made.
        Actions = std::make_shared<DocumentPageActions>(std::move(services));
    }

    std::shared_ptr<MemoryContext> Context = std::make_shared<MemoryContext>(QList<Rectangle2D>{{0, 0, 612, 792}, {0, 0, 612, 792}, {0, 0, 612, 792}});
    std::shared_ptr<FakeCanvas> Canvas = std::make_shared<FakeCanvas>();
    std::shared_ptr<FakeClipboard> Clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeDiskEditor> Editor = std::make_shared<FakeDiskEditor>();
    std::shared_ptr<FakeBanners> Banners = std::make_shared<FakeBanners>();
    std::shared_ptr<FakeEditSettings> Settings = std::make_shared<FakeEditSettings>();
    std::shared_ptr<FakeEditDialogs> Dialogs = std::make_shared<FakeEditDialogs>();
    bool Editable = true;
    int ContextPage = 2;
    QList<std::uint32_t> Focused;
    std::shared_ptr<DocumentPageActions> Actions;
};

class PageActionsLogging : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // Accepts an exact message, exact extra information or a part of the whole line, so a test
    // need not know in which field an error text ended up.
    bool Logged(const std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>& sink, const QString& text)
    {
        for (const auto& entry : sink->Entries)
            if (entry.Message == text || entry.OtherInfo == text || entry.Line().contains(text))
                return true;
        return false;
    }
};

// With context page 2, adding before inserts at 2 and adding after inserts at 3, and the focus
// follows to the same number. Both actions share one counter, which is why it ends at 2.
TEST(DocumentPageActions, AddPageBeforeAndAfterInsertAroundTheContextPageAndFocusIt)
{
    PageRig rig;
    rig.Canvas->MenuOpen = true;
    WaitFor(rig.Actions->DoAddPageBefore());
    WaitFor(rig.Actions->DoAddPageAfter());
    EXPECT_EQ(rig.Editor->Calls, (QStringList{QStringLiteral("insert 2 x1"), QStringLiteral("insert 3 x1")}));
    EXPECT_EQ(rig.Focused, (QList<std::uint32_t>{2, 3}));
    EXPECT_FALSE(rig.Canvas->MenuOpen);
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickAddPage)], 2);
}

// The storage check fails before the editor is reached, so Calls stays empty. The focus still
// moves to 2 + 1 = 3 and the use is still counted, while the user gets no message.
TEST_F(PageActionsLogging, AFailedAddPageIsLoggedCountedAndStillFocuses)
{
    auto sink = AttachSink();
    PageRig rig(false);
    WaitFor(rig.Actions->DoAddPageAfter());
    EXPECT_TRUE(rig.Editor->Calls.isEmpty());
    EXPECT_EQ(rig.Focused, (QList<std::uint32_t>{3}));
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickAddPage)], 1);
    EXPECT_TRUE(rig.Dialogs->Messages.isEmpty()) << "logged only";
    EXPECT_TRUE(Logged(sink, QStringLiteral("Storage media of Cloud is not supported")));
}

TEST(DocumentPageActions, OnlyAPdfOnDiskTakesPageEdits)
{
    PageRig rig;
    EXPECT_NO_THROW(rig.Actions->ThrowWhenNotDiskPdf());
    PageRig cloud(false);
    try {
        cloud.Actions->ThrowWhenNotDiskPdf();
        // Reached only when nothing was thrown. It records a failure and returns, without passing
        // through the catch below.
        FAIL();
    } catch (const Shared::Diagnostics::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Storage media of Cloud is not supported"));
    }
}

// Duplicate and copy do not ask CanDoPageEdit. A context page of 0 is a different matter: there
// the actions leave both the editor and the focus alone.
TEST_F(PageActionsLogging, DuplicateAndCopyRunWhateverThePageEditRuleAndPageZeroDoesNothing)
{
    auto sink = AttachSink();
    PageRig rig;
    rig.Editable = false;
    WaitFor(rig.Actions->DoDuplicatePage());
    WaitFor(rig.Actions->DoCopyPage());
    EXPECT_EQ(rig.Editor->Calls, (QStringList{QStringLiteral("duplicate 2")}));
    EXPECT_EQ(rig.Clipboard->CopiedPages, (QList<std::uint32_t>{2}));
    // Emptied so that the checks for page 0 below see only the calls made from here on.
    rig.Editor->Calls.clear();
    rig.Clipboard->CopiedPages.clear();
    // Edits are allowed again, so the page number of 0 is the one thing left that can hold the
    // actions back.
    rig.Editable = true;
    rig.ContextPage = 0;
    WaitFor(rig.Actions->DoAddPageAfter());
    WaitFor(rig.Actions->DoDuplicatePage());
    WaitFor(rig.Actions->DoRotatePageClockwise());
    WaitFor(rig.Actions->DoDeleteActivePage());
    EXPECT_TRUE(rig.Editor->Calls.isEmpty());
    EXPECT_TRUE(rig.Focused.isEmpty());

    // Back on a real page, the copy must also raise the banner filed under the Clipboard key, in
    // the expected colour.
    rig.ContextPage = 2;
    WaitFor(rig.Actions->DoCopyPage());
    EXPECT_EQ(rig.Clipboard->CopiedPages, (QList<std::uint32_t>{2}));
    EXPECT_EQ(rig.Banners->Shown.at(QStringLiteral("Clipboard")).Background, 0xFF009BE6u);
    // A duplicate that throws in the editor ends as a log entry.
    rig.Editor->Fail = true;
    WaitFor(rig.Actions->DoDuplicatePage());
    EXPECT_TRUE(Logged(sink, QStringLiteral("Failed to duplicate page")));
}

// The two turns differ only in direction, both by 90. The counter stays at 1 after the failed
// second turn, so a rotation counts only once it has succeeded, unlike an added page, which counts
// even when it fails.
TEST_F(PageActionsLogging, RotationIsAQuarterTurnEitherWayAndFailuresAreShown)
{
    auto sink = AttachSink();
    PageRig rig;
    WaitFor(rig.Actions->DoRotatePageCounterClockwise());
    EXPECT_EQ(rig.Editor->Calls, (QStringList{QStringLiteral("rotate 2 by 90 dir 1")}));
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickRotatePage)], 1);
    rig.Editor->Fail = true;
    WaitFor(rig.Actions->DoRotatePageClockwise());
    // The attempt is listed although it failed, because the fake records a call before it throws.
    EXPECT_EQ(rig.Editor->Calls.last(), QStringLiteral("rotate 2 by 90 dir -1"));
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickRotatePage)], 1);
    // The fake dialogs write a message as title key, slash, text key. A failed rotation is both
    // shown and logged.
    EXPECT_EQ(rig.Dialogs->Messages, (QStringList{QStringLiteral("RotationFailed/RotationFailedContactSupport")}));
    EXPECT_TRUE(Logged(sink, QStringLiteral("Failed to rotate pages from page context menu")));
}

// A no leaves the menu open as well as the page in place; the menu closes only on the way to a
// real deletion.
TEST(DocumentPageActions, DeleteAsksAndANoChangesNothing)
{
    PageRig rig;
    rig.Canvas->MenuOpen = true;
    rig.Dialogs->Yes = false;
    WaitFor(rig.Actions->DoDeleteActivePage());
    EXPECT_TRUE(rig.Editor->Calls.isEmpty());
    EXPECT_TRUE(rig.Canvas->MenuOpen);
    rig.Dialogs->Yes = true;
    WaitFor(rig.Actions->DoDeleteActivePage());
    EXPECT_EQ(rig.Editor->Calls, (QStringList{QStringLiteral("delete 2")}));
    EXPECT_FALSE(rig.Canvas->MenuOpen);
}

// Pages go in behind the target, so pasting at 3 imports at position 4. A clipboard error or an
// online document must not reach the editor.
TEST(DocumentPageActions, CopiedPagesArePastedAfterTheTargetOrTheFailureIsTold)
{
    PageRig rig;
    auto source = std::make_shared<MemoryContext>(QList<Rectangle2D>{{0, 0, 100, 100}, {0, 0, 100, 100}});
    // The list carries the source document next to its pages, and the import needs both.
    auto list = std::make_shared<const IDocumentClipboard::ClipboardPageList>(
        QList<std::shared_ptr<Shared::Document::IPage>>{source->GetPage(1), source->GetPage(2)}, source);
    rig.Clipboard->PageResult = {IDocumentClipboard::ClipboardError::None, list};
    WaitFor(rig.Actions->DoPastePagesAt(3));
    EXPECT_EQ(rig.Editor->Calls, (QStringList{QStringLiteral("import at 4 of 2")}));

    // The clipboard gives an error and no list. The error picks the message, and the size check
    // below shows that the one earlier import is still the only one.
    rig.Clipboard->PageResult = {IDocumentClipboard::ClipboardError::PasswordProtectedDocument, nullptr};
    WaitFor(rig.Actions->DoPastePagesAt(3));
    EXPECT_EQ(rig.Dialogs->Messages,
              (QStringList{QStringLiteral("PastePageFailed/PastePageFailedDocumentPasswordProtected")}));
    EXPECT_EQ(rig.Editor->Calls.size(), 1);

    // The rig was built as on disk, so it is the online state of the document itself that stops
    // this paste, even with a good page list on the clipboard.
    rig.Context->Memory->SetIsOnline(true);
    rig.Clipboard->PageResult = {IDocumentClipboard::ClipboardError::None, list};
    WaitFor(rig.Actions->DoPastePagesAt(3));
    EXPECT_EQ(rig.Editor->Calls.size(), 1) << "a cloud document takes no pages";
}

// Regression: a paste of copied pages through the keyboard (or the
// workspace's own paste) found no page paste and did nothing.
TEST(DocumentPageActions, APasteOfCopiedPagesFromTheKeyboardInsertsThemAfterThePage)
{
    PageRig rig;
    auto source = std::make_shared<MemoryContext>(QList<Rectangle2D>{{0, 0, 100, 100}});
    rig.Clipboard->PageResult = {IDocumentClipboard::ClipboardError::None,
                                 std::make_shared<const IDocumentClipboard::ClipboardPageList>(
                                     QList<std::shared_ptr<Shared::Document::IPage>>{source->GetPage(1)}, source)};
    // Tells the general paste that the clipboard holds pages and not text or annotations.
    rig.Clipboard->Type = IDocumentClipboard::ClipboardItemType::Page;
    DocumentEditServices edits;
    edits.ContextDoc = rig.Context;
    edits.CanvasModelUI = rig.Canvas;
    edits.Clipboard = rig.Clipboard;
    // These edit actions are given no link to the page actions here, so on their own they could
    // not insert pages.
    auto editActions = std::make_shared<DocumentEditActions>(std::move(edits));
    Testing::DocumentViewRig view;
    auto services = view.Services();
    services.EditActions = editActions;
    services.PageActions = rig.Actions;
    // The view model is the only object in this test that receives both sets of actions, and
    // creating it is what joins the general paste to the page paste. It has to exist before the
    // paste below.
    auto vm = DocumentViewModel::Create(services);
    // Pasting on page 2 must import at 2 + 1 = 3.
    WaitFor(editActions->PasteClipboardContents(std::nullopt, rig.Context->GetPage(2)));
    EXPECT_EQ(rig.Editor->Calls, (QStringList{QStringLiteral("import at 3 of 1")}));
    vm->Dispose();
}

// Builds its own actions because the services of the rig have no selection callbacks. The context
// page is fixed at 3 here, apart from the rig's own 2, so a match proves that this callback was
// asked.
TEST(DocumentPageActions, SelectAllAsksTheViewerForTheContextPageAndCounts)
{
    PageRig rig;
    QList<std::uint32_t> annotations;
    QList<std::uint32_t> texts;
    DocumentPageServices services;
    services.ContextDoc = rig.Context;
    services.CanvasModelUI = rig.Canvas;
    services.Clipboard = rig.Clipboard;
    services.CanDoPageEdit = [] { return true; };
    services.ContextPageNumber = [] { return 3; };
    services.Settings = rig.Settings;
    services.SelectAllAnnotationsOnPage = [&annotations](std::uint32_t page) { annotations.append(page); };
    services.SelectAllTextOnPage = [&texts](std::uint32_t page) { texts.append(page); };
    auto actions = std::make_shared<DocumentPageActions>(std::move(services));
    rig.Canvas->MenuOpen = true;
    actions->DoSelectAllAnnotations();
    actions->DoSelectAllText();
    EXPECT_EQ(annotations, (QList<std::uint32_t>{3}));
    EXPECT_EQ(texts, (QList<std::uint32_t>{3}));
    // Checked once after both actions, so it shows that the menu ends up closed, not which of the
    // two closed it.
    EXPECT_FALSE(rig.Canvas->MenuOpen);
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickSelectAllAnnotations)], 1);
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickSelectAllText)], 1);
}

// One case for the bounds of a new text box: the page rotation, the pointer position and the box
// expected on a page of 612 by 792. The name becomes the last part of the test name.
struct TextBoxRow
{
    const char* name;
    PageRotation rotation;
    Point2D pointer;
    Rectangle2D expected;
};

class NewTextBox : public ::testing::TestWithParam<TextBoxRow>
{
};

// The two zeros mean that no last size is stored, so the default size applies, which is 120 by 48
// in these rows. Y grows upwards in page coordinates, so a box below the pointer has the pointer's
// y as its MaxY.
TEST_P(NewTextBox, GrowsAwayFromThePointerAndStaysOnThePage)
{
    const auto& row = GetParam();
    const Rectangle2D crop(0, 0, 612, 792);
    const auto box = DocumentEditActions::NewTextBoxBounds(row.pointer, 12, 0, 0, row.rotation, crop);
    EXPECT_DOUBLE_EQ(box.MinX(), row.expected.MinX());
    EXPECT_DOUBLE_EQ(box.MinY(), row.expected.MinY());
    EXPECT_DOUBLE_EQ(box.MaxX(), row.expected.MaxX());
    EXPECT_DOUBLE_EQ(box.MaxY(), row.expected.MaxY());
}

// Unrotated at (100, 500) the box runs right to 220 and down to 452. At x = 600 it would reach
// 720, past the edge at 612, so it is moved back to 492..612 and keeps its width. A quarter turn
// swaps the sides to 48 by 120, so at y = 700 it would reach 820 and is moved down to 672..792.
// The half turn grows left and up, the three-quarter turn left and down.
INSTANTIATE_TEST_SUITE_P(
    Rows, NewTextBox,
    ::testing::Values(TextBoxRow{"None", PageRotation::None, {100, 500}, {100, 452, 220, 500}},
                      TextBoxRow{"NoneRightEdge", PageRotation::None, {600, 500}, {492, 452, 612, 500}},
                      TextBoxRow{"NoneBottomEdge", PageRotation::None, {100, 20}, {100, 0, 220, 48}},
                      TextBoxRow{"Quarter", PageRotation::Clockwise90, {100, 500}, {100, 500, 148, 620}},
                      TextBoxRow{"QuarterTopEdge", PageRotation::Clockwise90, {100, 700}, {100, 672, 148, 792}},
                      TextBoxRow{"Half", PageRotation::Clockwise180, {300, 500}, {180, 500, 300, 548}},
                      TextBoxRow{"HalfLeftEdge", PageRotation::Clockwise180, {50, 500}, {0, 500, 120, 548}},
                      TextBoxRow{"ThreeQuarters", PageRotation::Clockwise270, {300, 500}, {252, 380, 300, 500}},
                      TextBoxRow{"ThreeQuartersBottomEdge", PageRotation::Clockwise270, {300, 50}, {252, 0, 300, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored size of 200 by 30 replaces the default 120 by 48. The box fits on the page from this
// pointer, so no shift at an edge comes into it.
TEST(DocumentPageActions, AStoredLastSizeWins)
{
    const auto box = DocumentEditActions::NewTextBoxBounds({100, 500}, 12, 200, 30, PageRotation::None, {0, 0, 612, 792});
    EXPECT_DOUBLE_EQ(box.MaxX() - box.MinX(), 200);
    EXPECT_DOUBLE_EQ(box.MaxY() - box.MinY(), 30);
}

// Inserts.

// Answers each form as it is queued.
class AnsweringModals final : public ::Kestrova::Services::ILegacyModalService
{
public:
    CurrentObservable& Current() override { return _currentView; }
    // The answer runs inside this call, so the form is already submitted or cancelled when Enqueue
    // returns. With no Answer set the form stays open, and an action waiting for it would not
    // finish.
    void Enqueue(std::shared_ptr<::Kestrova::Services::IDialogOperation> operation) override
    {
        ++Queued;
        Last = operation;
        if (Answer)
            Answer(*operation);
    }
    std::function<void(::Kestrova::Services::IDialogOperation&)> Answer;
    // Keeps the latest form alive after the action has let go of it.
    std::shared_ptr<::Kestrova::Services::IDialogOperation> Last;
    int Queued = 0;

private:
    // Stays null, since the forms are answered directly and none is ever shown as current. It must
    // be declared before the view below, which is initialised from it.
    std::shared_ptr<Shared::Foundation::Observable<ILegacyModalService*, std::shared_ptr<::Kestrova::Services::IDialogOperation>>> _current;
    CurrentObservable _currentView{this, _current, nullptr};
};

using CountingCampaign = ::Kestrova::Sound::Testing::FakeCampaign;

// Wraps a ready file as the task a picker would return. The file is taken by value so that it
// lives in the coroutine frame and not in the caller's temporary.
Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> Give(std::shared_ptr<Shared::Services::Storage::IFile> file)
{
    co_return file;
}

// Adds what the insert actions need: a picker, an image service, forms, a campaign and a pointer
// position. The base constructor has already built its own Actions; this one replaces them, so the
// page editor, banners and focus callback of the base are not connected here.
struct InsertRig : PageRig
{
    InsertRig()
    {
        DocumentPageServices services;
        services.ContextDoc = Context;
        services.CanvasModelUI = Canvas;
        services.Clipboard = Clipboard;
        services.CanDoPageEdit = [] { return true; };
        services.ContextPageNumber = [this] { return ContextPage; };
        services.Settings = Settings;
        services.Dialogs = Dialogs;
        // Most keys come back unchanged, which lets the tests compare keys. NoteFrom gets a real
        // placeholder so that the filling in of the author can be checked.
        services.Localise = [](const QString& key) { return key == u"NoteFrom" ? QStringLiteral("Note from {0}") : key; };
        // Picked is read when the action runs, and a null file means that the user picked nothing.
        services.PickImageFile = [this] { return Give(Picked); };
        services.Images = std::make_shared<Shared::Canvas::Services::Image::ImageService>();
        services.Modals = Modals;
        services.Campaign = Campaign;
        services.PointerCoordinate = [] { return Point2D(200, 300); };
        // A null note makes the action add a new one; otherwise it opens the note given here.
        services.NoteAtContextMenu = [this] { return Note; };
        services.ShowBookmarkMenu = [this] { ++BookmarkMenus; };
        Actions = std::make_shared<DocumentPageActions>(std::move(services));
    }

    // Writes a real file to the test folder. Both kinds can carry a .png name, so only reading the
    // content tells a picture from plain text.
    std::shared_ptr<Shared::Services::Storage::IFile> File(const QString& name, bool image)
    {
        const QDir folder(QString::fromStdString(::testing::TempDir()));
        const auto path = folder.filePath(name);
        if (image) {
            QImage picture(60, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            EXPECT_TRUE(picture.save(path, "PNG"));
        } else {
            // The file object ends with this block, which flushes and closes it before the path is
            // handed on.
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("no picture here");
        }
        return std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External);
    }
    int Counted(Count type) { return Settings->Counts[static_cast<int>(type)]; }

    std::shared_ptr<Shared::Services::Storage::IFile> Picked;
    std::shared_ptr<AnsweringModals> Modals = std::make_shared<AnsweringModals>();
    std::shared_ptr<CountingCampaign> Campaign = std::make_shared<CountingCampaign>();
    std::shared_ptr<Shared::Document::Markup::IDocumentNote> Note;
    int BookmarkMenus = 0;
};

// One outcome of picking a picture: how many annotations the page gains, whether the size message
// is shown and how often the action is counted.
struct PictureRow
{
    const char* Name;
    // 0 none picked, 1 a picture, 2 a file that is no picture.
    int Pick;
    int Added;
    bool Told;
    int Counted;
};

class InsertPicture : public ::testing::TestWithParam<PictureRow>
{
};

// The inserts go to context page 2, so that is the page whose annotations are read.
TEST_P(InsertPicture, AddsThePickedPictureOrTellsWhyNot)
{
    const auto& row = GetParam();
    InsertRig rig;
    // With Pick at 0 the file stays null, as after a cancelled picker.
    if (row.Pick > 0)
        rig.Picked = rig.File(QString::fromLatin1(row.Name) + QStringLiteral(".png"), row.Pick == 1);
    WaitFor(rig.Actions->DoInsertImageWithPrompt());
    const auto added = rig.Context->Annotations(2);
    EXPECT_EQ(added.size(), row.Added);
    if (!added.isEmpty()) {
        // Placed inside the page's crop box.
        const auto bounds = added.front()->Bounds();
        EXPECT_GE(bounds.MinX(), 0);
        EXPECT_LE(bounds.MaxX(), 612);
    }
    EXPECT_EQ(rig.Dialogs->Messages.contains(QStringLiteral("ImageUploadSizeTitle/ImageUploadSizeMessage")), row.Told);
    EXPECT_EQ(rig.Counted(Count::RightClickInsertPicture), row.Counted);
}

// The counter follows the pick and not the success: a file that is no picture adds nothing and
// shows the message, yet counts 1, while an empty pick counts 0.
INSTANTIATE_TEST_SUITE_P(Rows, InsertPicture,
                         ::testing::Values(PictureRow{"none", 0, 0, false, 0}, PictureRow{"picture", 1, 1, false, 1},
                                           PictureRow{"notapicture", 2, 0, true, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// No note lies under the pointer, so the form opens with the title for a new note and offers no
// deletion.
TEST(DocumentPageActionsInserts, ANewNoteIsAddedAtThePointerWithTheEnteredText)
{
    InsertRig rig;
    QString title;
    rig.Modals->Answer = [&title](::Kestrova::Services::IDialogOperation& operation) {
        // A cast to a reference throws when another kind of form is queued, so a wrong dialog
        // cannot go unnoticed.
        auto& form = dynamic_cast<ViewModels::Dialogs::TextEntryViewModel&>(operation);
        title = form.FormOptions().Title;
        EXPECT_FALSE(form.FormOptions().CanDelete);
        form.SetText(QStringLiteral("Check this"));
        form.Submit();
    };
    WaitFor(rig.Actions->DoInsertOrManageNote());
    EXPECT_EQ(title, QStringLiteral("AddNote"));
    const auto notes = rig.Context->Annotations(2);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.front()->Type(), Shared::Document::Annotations::AnnotationType::Note);
    EXPECT_EQ(notes.front()->Contents(), QStringLiteral("Check this"));
    EXPECT_EQ(rig.Campaign->notes, 1);
    EXPECT_EQ(rig.Counted(Count::RightClickInsertNote), 1);
}

// One answer to the form of an existing note, with the number of notes left on the page, the text
// of the remaining one and the expected count.
struct NoteRow
{
    const char* Name;
    // 0 cancel, 1 update, 2 delete.
    int Choice;
    int Left;
    // Compared only when a note is left, so the value in the delete row plays no part.
    const char* Contents;
    int Counted;
};

class ManageNote : public ::testing::TestWithParam<NoteRow>
{
};

TEST_P(ManageNote, ChangesDeletesOrLeavesTheNoteUnderThePointer)
{
    const auto& row = GetParam();
    InsertRig rig;
    // The note is first made as a record and then added to the page; the element returned by the
    // document, not the record, is what the action gets to edit.
    auto record = Shared::Document::Data::DataNote::CreateNew(QStringLiteral("old"), Point2D(200, 300), rig.Context->GetPage(2), false);
    const auto element = rig.Context->Memory->AddElements({record}).front();
    rig.Note = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentNote>(element);
    ASSERT_NE(rig.Note, nullptr);
    QString title;
    QString shownText;
    // The locals are captured by reference, which works because the answer runs while this test is
    // still waiting for the action.
    rig.Modals->Answer = [&, choice = row.Choice](::Kestrova::Services::IDialogOperation& operation) {
        auto& form = dynamic_cast<ViewModels::Dialogs::TextEntryViewModel&>(operation);
        title = form.FormOptions().Title;
        shownText = form.Text();
        if (choice == 0) {
            form.Cancel();
        } else if (choice == 1) {
            form.SetText(QStringLiteral("new"));
            form.Submit();
        } else {
            form.Delete();
        }
    };
    WaitFor(rig.Actions->DoInsertOrManageNote());
    // The title is the localised pattern with the author put in place of {0}. The rig's own
    // pointer keeps the note readable here even after the delete row.
    EXPECT_EQ(title, QStringLiteral("Note from ") + rig.Note->Author());
    EXPECT_EQ(shownText, QStringLiteral("old"));
    const auto notes = rig.Context->Annotations(2);
    ASSERT_EQ(notes.size(), row.Left);
    if (row.Left > 0) {
        EXPECT_EQ(notes.front()->Contents(), QString::fromLatin1(row.Contents));
    }
    EXPECT_EQ(rig.Counted(Count::RightClickInsertNote), row.Counted);
    // The campaign counts new notes only, so neither changing nor deleting one may raise it.
    EXPECT_EQ(rig.Campaign->notes, 0);
}

// Update and delete each count once, while cancel leaves both the old text and the counter as they
// were.
INSTANTIATE_TEST_SUITE_P(Rows, ManageNote,
                         ::testing::Values(NoteRow{"cancel", 0, 1, "old", 0}, NoteRow{"update", 1, 1, "new", 1},
                                           NoteRow{"delete", 2, 0, "", 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The form starts on context page 2. The answer then changes its number to 3, and the bookmark
// must still point at page 2.
TEST(DocumentPageActionsInserts, ABookmarkGoesToTheContextPageWithTheEnteredTitle)
{
    InsertRig rig;
    rig.Canvas->MenuOpen = true;
    rig.Modals->Answer = [](::Kestrova::Services::IDialogOperation& operation) {
        auto& form = dynamic_cast<ViewModels::Dialogs::BookmarkFormViewModel&>(operation);
        EXPECT_EQ(form.FormOptions().PageNumber, 2u);
        EXPECT_EQ(form.BookmarkPageNumber(), 2u);
        form.SetBookmarkTitle(QStringLiteral("Chapter"));
        // The number shown in the form is not read back.
        form.SetBookmarkPageNumber(3);
        form.Submit();
    };
    WaitFor(rig.Actions->DoAddBookmark());
    EXPECT_FALSE(rig.Canvas->MenuOpen);
    const auto& added = rig.Context->Failable.AddedBookmarks;
    ASSERT_EQ(added.size(), 1u);
    const auto& [bookmark, parent] = added.front();
    // Both the parent passed along and the one in the bookmark itself are null, so the new
    // bookmark is not nested under another.
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(bookmark.Parent(), nullptr);
    EXPECT_EQ(bookmark.Index(), -1);
    EXPECT_EQ(bookmark.Title(), QStringLiteral("Chapter"));
    EXPECT_EQ(bookmark.TargetPage(), rig.Context->GetPage(2));
    // The bookmark menu is brought up once after a bookmark has been added; the cancelled form
    // below must leave it alone.
    EXPECT_EQ(rig.BookmarkMenus, 1);
    EXPECT_EQ(rig.Campaign->bookmarks, 1);
    EXPECT_EQ(rig.Counted(Count::RightClickInsertBookmark), 1);
}

TEST(DocumentPageActionsInserts, ACancelledBookmarkFormAddsNothing)
{
    InsertRig rig;
    rig.Modals->Answer = [](::Kestrova::Services::IDialogOperation& operation) {
        dynamic_cast<ViewModels::Dialogs::BookmarkFormViewModel&>(operation).Cancel();
    };
    WaitFor(rig.Actions->DoAddBookmark());
    EXPECT_TRUE(rig.Context->Failable.AddedBookmarks.empty());
    EXPECT_EQ(rig.BookmarkMenus, 0);
    EXPECT_EQ(rig.Counted(Count::RightClickInsertBookmark), 0);
    // Off the pages nothing is asked.
    rig.ContextPage = 0;
    WaitFor(rig.Actions->DoAddBookmark());
    // Still the one form from the first call, so on page 0 the action stops before it queues
    // anything.
    EXPECT_EQ(rig.Modals->Queued, 1);
}

} // namespace

} // namespace document_page_actions_test
} // namespace Kestrova::Views::Parts::Document
