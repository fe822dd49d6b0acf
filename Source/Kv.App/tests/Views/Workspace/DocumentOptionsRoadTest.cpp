// The whole application over a PDF with text and two annotations, with the
// document options panel made over the window's own workspace and services:
// XFDF export and import through the picker, clear, flatten, showing and
// hiding, and a page inserted through the page flyout.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Ticket/ITicketService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViewModel.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Options/AnnotationsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/DeletePageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IDocOptVMDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Options/InsertPageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsView.h"
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Options/RotatePageOptionsProxy.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFilePickerFacade.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"

#include "KvTesting/Artifacts.h"

#include <QProcess>

namespace Kestrova::App::whole_app_road {
namespace document_options_road_test {

namespace {

using Views::Parts::MainMenu::Options::OptionsView;
using Views::Parts::MainMenu::Options::OptionsViewModel;

// Every save picker answers one path and every open picker the same one.
class XfdfPicker final : public Services::IFilePickerFacade
{
public:
    // The path is fixed before the app starts. Export writes to it and import later reads from it,
    // which is what makes the XFDF round trip possible without a real dialog.
    explicit XfdfPicker(QString path) : Path(std::move(path)) {}
    Shared::Types::Async::SharedTask<QString> PickOpenFile(QStringList, QString) override
    {
        // Counted as the body runs, so the test can tell how often an import really asked for a
        // file.
        ++Opened;
        co_return Path;
    }
    // An empty list, and an empty string from the folder picker below, stand for a picker with
    // nothing chosen. Neither call is counted.
    Shared::Types::Async::SharedTask<QStringList> PickOpenFiles(QStringList, QString) override { co_return QStringList(); }
    Shared::Types::Async::SharedTask<QString> PickSaveFile(FileTypeChoices, QString, QString) override
    {
        // This goes up before anything is written at the path, so a wait for the export has to
        // look at the file as well as the count.
        ++Saved;
        co_return Path;
    }
    Shared::Types::Async::SharedTask<QString> PickFolder(QString) override { co_return QString(); }
    QString Path;
    int Opened = 0;
    int Saved = 0;
};

// What the main menu will be: the window's shown document and its view's
// annotation visibility.
class WindowOptionsOwner final : public Views::Parts::MainMenu::Options::IDocOptVMDelegate
{
public:
    explicit WindowOptionsOwner(std::shared_ptr<Views::Workspace::WorkspaceViewModel> workspace)
        : _workspace(std::move(workspace))
    {
    }
    std::optional<QUuid> GetSelectedDocId() override
    {
        // With no active document the id is nullopt rather than a null QUuid, so callers can tell
        // "nothing selected" apart from an id.
        const auto& doc = _workspace->ActiveContextDoc();
        return doc ? std::optional<QUuid>(doc->DocId()) : std::nullopt;
    }
    bool GetShowAnnotations() override
    {
        // Without a document view the answer is true, so annotations count as shown until a view
        // says otherwise.
        auto* view = DocumentView();
        return !view || view->IncludeAnnotations();
    }
    void SetShowAnnotations(bool show) override
    {
        // The flag lives in the document's view and no copy is kept here. A call made while there
        // is no view is dropped.
        if (auto* view = DocumentView())
            view->SetIncludeAnnotations(show);
    }
    Views::Parts::Document::DocumentViewModel* DocumentView() const
    {
        // Null both when the workspace has no document view model and when the one it has is of
        // another type. The pointer is not owning, so fetch it again for each use instead of
        // keeping it across document changes.
        return dynamic_cast<Views::Parts::Document::DocumentViewModel*>(_workspace->DocumentVM().get());
    }

private:
    // Shared, so the workspace view model lives at least as long as this owner.
    std::shared_ptr<Views::Workspace::WorkspaceViewModel> _workspace;
};

// One Letter page of text with a square and a circle over it.
std::string AnnotatedPdf()
{
    // PDF coordinates start at the bottom left: on a page 792 high the baseline at 700 lies 92
    // points below the top edge, well clear of both annotations, which end at 220 and 240. The
    // test searches for this same string after flattening, so change both together.
    const std::string text = "BT /F1 24 Tf 72 700 Td (Quarterly figures) Tj ET";
    // The references count the entries from one: 3 0 R is the page, 4 0 R its content, 5 0 R the
    // font, 6 0 R and 7 0 R the square and the circle. An entry put in the middle shifts the
    // numbers after it.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
        "/Contents 4 0 R /Annots [6 0 R 7 0 R] >>",
        kit_test::stream_object("", text),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Annot /Subtype /Square /Rect [100 100 220 220] /C [1 0 0] /Border [0 0 3] >>",
        "<< /Type /Annot /Subtype /Circle /Rect [300 120 420 240] /C [0 0 1] /Border [0 0 3] >>",
    });
}

class OptionsViewRoad : public WholeAppRoad
{
protected:
    void StartWithThePicker(const QString& path)
    {
        engine = std::make_unique<QQmlEngine>();
        app = std::make_unique<App>(*engine);
        // Registered between making the app and launching it, so whatever resolves the picker from
        // the launch onwards gets this one. The picker member must already be set.
        app->Container()->RegisterInstance<Services::IFilePickerFacade>(picker);
        // The document is opened the way a command line argument would open it.
        WaitFor(app->DoLaunch(CommandLineActivation::Classify({path}, root.path())));
        ASSERT_TRUE(app->IsLaunched());
        // Large enough for the panel the test places at 60,60 with a size of 280 by 640, whose
        // lower edge is at 700.
        app->MainWindow()->resize(1100, 820);
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 20000));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Viewer() != nullptr; }, 20000));
    }

    std::shared_ptr<OptionsViewModel> MakeOptions()
    {
        // The services come from the main window's own scope, so the panel works on the window's
        // state instead of a second set.
        const auto scope = app->MainWindowScope();
        OptionsViewModel::Extras extras;
        extras.AppSettings = scope->Resolve<AppData::Settings::AppSettings>();
        extras.AppContext = scope->Resolve<Services::IAppContext>();
        using CreateTemplateViewModel = OptionsViewModel::CreateTemplateViewModel;
        // Needs the owner member set first. The documents controller is handed over through its
        // read-only interface, and the cast gives null if it does not implement that. The template
        // view model is passed as a factory, resolved when called, and the lambda holds its own
        // copy of the scope.
        return std::make_shared<OptionsViewModel>(
            owner, app->Workspace()->ViewModel(),
            std::dynamic_pointer_cast<Services::IDocumentsReadOnly>(scope->Resolve<Services::IDocumentsController>()),
            scope->Resolve<Services::IDialogService>(), scope->Resolve<Services::Ticket::ITicketService>(),
            scope->Resolve<Services::INavigationService>(), scope->Resolve<Services::IFlyoutManager>(),
            scope->Resolve<Services::IManagedLightDismissService>(), scope->Resolve<Services::Modal::IModalService>(),
            scope->Resolve<Services::IUIThreadService>(), scope->Resolve<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>(),
            scope->Resolve<AppData::Chrome::AppChromeState>(),
            [scope] { return scope->Resolve<CreateTemplateViewModel>(); }, extras);
    }

    int AnnotationCount() const
    {
        const auto doc = Workspace().ActiveContextDoc();
        // Minus one means no document, so a wait for zero annotations cannot succeed merely
        // because the document is gone.
        if (!doc || !doc->Document())
            return -1;
        int count = 0;
        // Page numbers start at one, so the last page is PageCount itself.
        for (std::uint32_t page = 1; page <= doc->Document()->PageCount(); ++page)
            count += static_cast<int>(doc->Document()->GetPage(page)->GetAllAnnotations().size());
        return count;
    }

    // The item of that name in the flyout, once the flyout shows it.
    QQuickItem* InFlyout(const char* flyout, const char* name) const
    {
        // Null covers a missing or closed flyout and an item that is hidden, disabled or without
        // width. That lets the same call serve as a wait condition and as the target of a click.
        auto* popup = view->Item()->findChild<QObject*>(QString::fromLatin1(flyout));
        if (!popup || !popup->property("opened").toBool())
            return nullptr;
        // A Qt Quick popup shows its content in the window's overlay, not below the item that
        // declares it, so the search starts from the popup's content item.
        auto* content = popup->property("contentItem").value<QQuickItem*>();
        auto* item = Shown(content, QString::fromLatin1(name));
        return item && item->isEnabled() && item->width() > 0 ? item : nullptr;
    }
    void OpenFlyout(const char* button, const char* flyout, const char* name)
    {
        auto* opener = Shown(view->Item(), QString::fromLatin1(button));
        ASSERT_NE(opener, nullptr) << button;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return opener->isEnabled(); }, 10000)) << button;
        Click(opener);
        // Waits for the named item to be usable, not just for the popup to open, so the caller can
        // click it at once.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return InFlyout(flyout, name) != nullptr; }, 10000)) << name;
    }
    void CloseFlyout(const char* flyout)
    {
        auto* popup = view->Item()->findChild<QObject*>(QString::fromLatin1(flyout));
        QMetaObject::invokeMethod(popup, "close");
        // The wait is on the view model's flag, so the close has reached the panel's state and not
        // just the popup.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !options->IsFlyoutOpen(); }, 10000)) << flyout;
    }
    // Presses the first button of the window's question once it shows.
    void Answer()
    {
        // The question belongs to the window, so the search runs over the window's content and not
        // the panel. The wait condition stores the button it finds, and the click then uses that
        // one.
        QQuickItem* button = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] { return (button = Shown(Content(), QStringLiteral("OptionButton1"))) && button->isEnabled(); }, 20000))
            << "the question shows";
        Click(button);
    }

    // Members are destroyed in reverse order, so the view goes before the options it shows, even
    // when a failed assertion ends the test early.
    std::shared_ptr<XfdfPicker> picker;
    std::shared_ptr<WindowOptionsOwner> owner;
    std::shared_ptr<OptionsViewModel> options;
    std::unique_ptr<OptionsView> view;
};

TEST_F(OptionsViewRoad, XfdfRoundTripClearFlattenVisibilityAndAPageInsert)
{
    const QString path = root.filePath(QStringLiteral("Annotated.pdf"));
    ASSERT_NO_FATAL_FAILURE(Write(path, AnnotatedPdf()));
    picker = std::make_shared<XfdfPicker>(root.filePath(QStringLiteral("export.xfdf")));
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker(path));
    ASSERT_TRUE(WaitForFirstRender());
    // Both annotations are loaded before the panel exists, which gives the later counts of 0 and 2
    // a known start.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return AnnotationCount() == 2; }, 20000)) << AnnotationCount();

    owner = std::make_shared<WindowOptionsOwner>(app->Workspace()->ViewModel());
    options = MakeOptions();
    view = std::make_unique<OptionsView>(*engine, options, Content());
    // Raised above the window's other content so that clicks land on the panel.
    view->Item()->setZ(1000);
    view->Item()->setPosition(QPointF(60, 60));
    view->Item()->setSize(QSizeF(280, 640));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return options->IsLoaded() && !options->IsLocked(); }, 20000))
        << "the panel follows the shown document";
    EXPECT_FALSE(Shown(view->Item(), QStringLiteral("lockOverlay")));
    EXPECT_TRUE(Shown(view->Item(), QStringLiteral("SaveAsButton")));
    EXPECT_EQ(Shown(view->Item(), QStringLiteral("SaveAndCloseButton"))->property("text").toString(), options->SaveLabel());
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("document-options.png"));

    // Export through the picker.
    ASSERT_NO_FATAL_FAILURE(OpenFlyout("AnnotationsButton", "AnnotationsFlyout", "ExportXfdfButton"));
    EXPECT_TRUE(options->IsFlyoutOpen());
    Click(InFlyout("AnnotationsFlyout", "ExportXfdfButton"));
    // The count shows the picker was asked, the size that bytes arrived, and the enabled command
    // that the export ended. Without the last, the file could be read half written.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return picker->Saved == 1 && QFileInfo(picker->Path).size() > 0 && options->GetAnnotationsProxy()->CommandExportXfdf.IsEnabled(); },
        20000));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(picker->Path, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("options-export.xfdf")));
    QFile exported(picker->Path);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray xfdf = exported.readAll();
    EXPECT_TRUE(xfdf.contains("<square") && xfdf.contains("<circle")) << xfdf.left(400).toStdString();
    // It names the user's file, not the scratch copy the engine reads.
    EXPECT_TRUE(xfdf.contains("<f href=\"Annotated.pdf\"")) << xfdf.left(400).toStdString();

    // Clear, the question answered.
    Click(InFlyout("AnnotationsFlyout", "ClearButton"));
    ASSERT_NO_FATAL_FAILURE(CloseFlyout("AnnotationsFlyout"));
    ASSERT_NO_FATAL_FAILURE(Answer());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return AnnotationCount() == 0; }, 20000)) << AnnotationCount();

    // Import brings both back.
    ASSERT_NO_FATAL_FAILURE(OpenFlyout("AnnotationsButton", "AnnotationsFlyout", "ImportXfdfButton"));
    // The picker answers with the file exported above, so the two annotations can come only from
    // that export.
    Click(InFlyout("AnnotationsFlyout", "ImportXfdfButton"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return AnnotationCount() == 2; }, 20000)) << AnnotationCount();
    EXPECT_EQ(picker->Opened, 1);
    // The flyout stays open here, and the next click goes straight to an item in it.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return InFlyout("AnnotationsFlyout", "ImportXfdfButton") != nullptr; }, 20000))
        << "on again once the import ended";

    // Unticking hides them in the document's view; a refresh reads it back.
    Click(InFlyout("AnnotationsFlyout", "ShowAnnotationsCheckBox"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return owner->DocumentView() && !owner->DocumentView()->IncludeAnnotations(); }, 10000));
    EXPECT_FALSE(options->GetAnnotationsProxy()->IncludeAnnotations());
    // Set on the view directly, behind the panel's back, so the proxy can be right only if
    // RefreshState reads the view again.
    owner->DocumentView()->SetIncludeAnnotations(true);
    options->RefreshState();
    EXPECT_TRUE(options->GetAnnotationsProxy()->IncludeAnnotations());

    // Flatten, the question answered: no annotation left, the text stays.
    Click(InFlyout("AnnotationsFlyout", "FlattenButton"));
    ASSERT_NO_FATAL_FAILURE(CloseFlyout("AnnotationsFlyout"));
    ASSERT_NO_FATAL_FAILURE(Answer());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return AnnotationCount() == 0; }, 20000)) << AnnotationCount();
    // pdftotext reads the file on disk, so the flattened document has to be saved over it first.
    const QUuid docId = Workspace().ActiveContextDoc()->DocId();
    ASSERT_TRUE(WaitFor(Workspace().Save(docId))) << "saved over the file";
    QProcess pdftotext;
    // The dash sends the text to standard output. The tool must be on the path: if it cannot
    // start, the wait below returns false and the test stops.
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    EXPECT_TRUE(pdftotext.readAllStandardOutput().contains("Quarterly figures"));

    // A page through the page flyout.
    ASSERT_NO_FATAL_FAILURE(OpenFlyout("PageManipulationButton", "PageManipulationFlyout", "InsertButton"));
    Click(InFlyout("PageManipulationFlyout", "InsertButton"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().ActiveContextDoc()->Document()->PageCount() == 2; }, 20000));
    auto insert = options->GetInsertPageOptionsProxy();
    auto deletes = options->GetDeletePageOptionsProxy();
    auto rotate = options->GetRotatePageOptionsProxy();
    // The values are set on the proxies without running their commands, so the document keeps its
    // two pages.
    insert->SetPagesToAdd(3);
    deletes->SetDeleteToPage(2);
    rotate->SetRotateToPage(2);
    ASSERT_NO_FATAL_FAILURE(CloseFlyout("PageManipulationFlyout"));

    // Reopened, the page menus show what was chosen before.
    ASSERT_NO_FATAL_FAILURE(OpenFlyout("PageManipulationButton", "PageManipulationFlyout", "InsertButton"));
    QuickWindow::ProcessEvents();
    // The same object after reopening, so the choices survive because the proxy is kept and not
    // rebuilt.
    EXPECT_EQ(options->GetInsertPageOptionsProxy(), insert);
    EXPECT_EQ(insert->PagesToAdd(), 3u);
    EXPECT_EQ(deletes->DeleteToPage(), 2u);
    EXPECT_EQ(rotate->RotateToPage(), 2u);
    ASSERT_NO_FATAL_FAILURE(CloseFlyout("PageManipulationFlyout"));

    // The view goes first while the options are still held, because unloading is what its removal
    // should trigger. Dispose follows once the panel reports it is unloaded.
    view.reset();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !options->IsLoaded(); }, 10000)) << "unloaded with its view";
    options->Dispose();
}

} // namespace

} // namespace document_options_road_test
} // namespace Kestrova::App::whole_app_road
