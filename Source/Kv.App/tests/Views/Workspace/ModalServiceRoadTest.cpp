// The whole application's own modal service, as its window has it: each
// modal it is asked for by name shows its own content in the window's
// container, and closing ends the wait of whoever asked.
#include "WholeAppRoad.h"

#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"
#include "Kv.App/Services/Contracts/IPdfFileService.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureV2ViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureViews.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderBuildModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"
#include "Kv.App/Views/Screens/SectionType.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Services/Ticket/TicketData.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <functional>
#include <typeinfo>

namespace Kestrova::App {
namespace modal_service_road_test {

namespace {

using Kestrova::Services::Modal::ClosableModalView;
using Kestrova::Services::Modal::IModalService;
using Kestrova::Services::Modal::ModalService;
using Kestrova::Testing::QuickWindow;
using Shared::Types::Async::SharedTask;

// The fixture adds one check to the whole-application base. A test starts the application, asks
// the window's modal service for a modal and hands the returned task to the helper. The helper
// reads the window's ActiveScreenState to see what came up, then closes it again. It resolves
// everything from the main window's scope, so StartWithTheDocument has to succeed first.
class ModalServiceRoadTest : public whole_app_road::WholeAppRoad
{
protected:
    // The container shows content of that class, the asker waits until
    // the modal closes, and closing ends the wait.
    void ExpectShownThenClosed(SharedTask<void> shown, const char* content)
    {
        // The task comes in already started, and nothing below waits for the modal to appear: a
        // Show call has to set the active modal before it returns.
        auto service = app->MainWindowScope()->Resolve<IModalService>();
        auto screen = app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>();
        // The cast gives null both when no modal is active and when the active one is not a
        // ClosableModalView, so the one assertion covers both before the pointer is used.
        const auto container = std::dynamic_pointer_cast<ClosableModalView>(screen->ActiveModalView());
        ASSERT_NE(container, nullptr) << "no container shows";
        const auto& active = container->ViewModel()->ActiveControl();
        ASSERT_NE(active, nullptr);
        // The control is held through a polymorphic base, so typeid of the pointee names the class
        // it really is and not the base.
        const auto& activeType = typeid(*active);
        const QString typeName = QString::fromLatin1(activeType.name());
        // Type names here follow the Itanium scheme, which writes a name's length before it:
        // "Settings" becomes "8Settings". The length also keeps a longer class from passing for a
        // shorter one: "9ShareView" is no ending of "18UploadAndShareView", though plain
        // "ShareView" would be.
        const QString mangled = QString::number(qstrlen(content)) + QLatin1String(content);
        // A class inside a namespace has its encoded name closed by an E, and one at global scope
        // does not, so either ending is accepted. The namespaces themselves are not compared.
        EXPECT_TRUE(typeName.endsWith(mangled + u'E') || typeName.endsWith(mangled)) << "shows " << typeName.toStdString();
        // This has to be checked before Close: a task that was complete from the start would also
        // satisfy the wait at the end.
        EXPECT_FALSE(shown.IsCompleted()) << "the wait ends before the modal closes";
        // The active modal must be gone as soon as Close returns, while the asker's task may need
        // a few turns of the event loop, hence a direct check for one and a wait for the other.
        // Closing also leaves the window empty for the next modal.
        service->Close();
        EXPECT_EQ(screen->ActiveModalView(), nullptr);
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return shown.IsCompleted(); }, 5000)) << "closing ends the wait";
    }
};

// Only the id and the title are filled in and the other fields keep their defaults. It is returned
// by value, so each entry that asks for one gets a document of its own.
Cloud::Data::DocumentMetaDataDto ACloudDocument()
{
    Cloud::Data::DocumentMetaDataDto document;
    document.Id = QStringLiteral("doc-1");
    document.Title = QStringLiteral("Report.pdf");
    return document;
}

// One entry of the table below: how to ask for a modal, and which class must then be the
// container's active control.
struct NamedModal
{
    // Used only in the trace of a failure, to tell which entry was running.
    const char* name;
    // Called when the entry's turn comes, not when the table is built, so it takes the service as
    // an argument instead of capturing one.
    std::function<SharedTask<void>(IModalService&)> show;
    // The content's class, as its type's name spells it.
    const char* content;
};

TEST_F(ModalServiceRoadTest, EachNamedModalShowsItsOwnContentAndCloseEndsItsWait)
{
    using Views::Screens::SectionType;
    // The table is built before the application exists. Anything that needs the running window
    // therefore has to stay inside the lambdas, which run only after the start further down.
    const NamedModal modals[] = {
        {"settings", [](IModalService& m) { return m.ShowSettingsModal(SectionType::Layout); }, "Settings"},
        {"blank document", [](IModalService& m) { return m.ShowBlankDocumentModal(); }, "BlankDocumentView"},
        {"blank document on a template",
         [](IModalService& m) {
             // Both blank document entries expect the same view class; they differ only in the
             // arguments the service is called with.
             return m.ShowBlankDocumentModal(true, Views::Dashboard::v2::BlankDocument::OverlayHolder::Standard(
                                                       Shared::Document::Enumerations::PageOverlayMode::Notebook));
         },
         "BlankDocumentView"},
        {"ticket",
         [](IModalService& m) {
             return m.ShowTicketDialogView(std::make_shared<Kestrova::Services::TicketData>(
                 Kestrova::Enumerations::TicketDialogType::Issue));
         },
         "TicketDialogView"},
        {"new document", [](IModalService& m) { return m.ShowNewDocumentModal(); }, "NewDocumentView"},
        {"template picker", [](IModalService& m) { return m.ShowNewDocumentWithTemplateModal(); }, "TemplatePickerView"},
        {"e-mail", [](IModalService& m) { return m.ShowEmailModal(); }, "EmailView"},
        {"keyboard shortcuts", [](IModalService& m) { return m.ShowKeyboardShortcutModal(); }, "KeyboardShortcutsView"},
        {"user details", [](IModalService& m) { return m.ShowUserDetailModal(); }, "UserDetailsView"},
        {"what's new", [](IModalService& m) { return m.ShowWhatsNewScreen(); }, "WhatsNewScreen"},
        {"security warning",
         [](IModalService& m) { return m.ShowSecurityWarningPromptModal(QStringLiteral("https://example.org/a")); },
         "SecurityWarningPrompt"},
        {"share", [](IModalService& m) { return m.ShowShareModal(ACloudDocument()); }, "ShareView"},
        {"share link settings", [](IModalService& m) { return m.ShowShareLinkSettingsModal(ACloudDocument()); },
         "ShareLinkSettingsView"},
        {"rename", [](IModalService& m) { return m.ShowRenameDocumentModal(ACloudDocument()); }, "RenameDocumentView"},
        {"collaborators", [](IModalService& m) { return m.ShowCollaboratorsModal(ACloudDocument(), QImage()); },
         "CollaboratorsView"},
        {"default app (older system)",
         [](IModalService& m) { return m.ShowMakeDefaultAppViewWin10(false, QStringLiteral(".pdf")); },
         "MakeDefaultAppView"},
        {"default app (newer system)",
         [](IModalService& m) { return m.ShowMakeDefaultAppViewWin11(false, QStringLiteral(".pdf")); },
         "MakeDefaultAppViewWin11"},
        {"signature", [](IModalService& m) { return m.ShowCreateSignatureV2Modal(QImage(8, 8, QImage::Format_ARGB32), 0); }, "CreateSignatureV2"},
        {"signature from a phone", [](IModalService& m) { return m.ShowCreateSignatureFromWebModal(); },
         "CreateSignatureFromWeb"},
        {"bookmark",
         [](IModalService& m) {
             return m.ShowAddBookmarkModal(
                 [](QString, std::uint32_t) {
                     // The callback has to return a task. Setting the result before handing the
                     // task out gives the caller one that is already finished, so nobody waits on
                     // it.
                     Shared::Types::Async::TaskCompletionSource<void> done;
                     done.TrySetResult();
                     return done.Task();
                 },
                                           QStringLiteral("Chapter"), 1, 1, QStringLiteral("Save"));
         },
         "BookmarkFormV2"},
        {"insert pages",
         [](IModalService& m) {
             using Item = IModalService::InsertPageTargetItem;
             // The same item serves twice: as the only entry in the list of targets and, on its
             // own, as the last argument.
             const Item page(QStringLiteral("Report.pdf"), QStringLiteral("report"), 1);
             return m.ShowInsertTemplateView(
                 [](Item, bool, std::int32_t, QList<std::uint32_t>, std::shared_ptr<Shared::Document::IDocument>) {
                     Shared::Types::Async::TaskCompletionSource<void> done;
                     done.TrySetResult();
                     return done.Task();
                 },
                 [](Item, bool, std::int32_t, Shared::Document::PaperSize, Shared::Types::Color::ColorComponents,
                    Shared::Document::Enumerations::PageOverlayMode) {
                     Shared::Types::Async::TaskCompletionSource<void> done;
                     done.TrySetResult();
                     return done.Task();
                 },
                 {page}, page);
         },
         "InsertTemplateView"},
    };
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    // The helper resolves IModalService again and closes through that, so the loop relies on both
    // acting on the same window's modal.
    auto service = app->MainWindowScope()->Resolve<IModalService>();
    // The modals run one after another in one application, each closed before the next is asked
    // for. A fatal failure ends the whole loop, as a modal left open would spoil the entries after
    // it.
    for (const auto& modal : modals) {
        SCOPED_TRACE(modal.name);
        // The modal is asked for while the arguments are evaluated, so it is already up when the
        // helper's first line runs.
        ASSERT_NO_FATAL_FAILURE(ExpectShownThenClosed(modal.show(*service), modal.content));
    }
}

TEST_F(ModalServiceRoadTest, TheModalsOverADocumentOrAPageOfTheirOwnShowTheirContent)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    // The calls below are made on the concrete ModalService, and the same shared pointer goes into
    // the objects built for two of the modals. The cast gives null if the scope holds another
    // implementation.
    auto service = std::dynamic_pointer_cast<ModalService>(app->MainWindowScope()->Resolve<IModalService>());
    ASSERT_NE(service, nullptr);
    const auto document = Workspace().ActiveContextDoc();
    ASSERT_NE(document, nullptr);
    {
        // Each case has its own block so that its trace ends with it and a later failure does not
        // carry the wrong name.
        SCOPED_TRACE("markup export");
        ASSERT_NO_FATAL_FAILURE(ExpectShownThenClosed(service->ShowExportUserMarkupModal(document), "ExportUserMarkupView"));
    }
    {
        SCOPED_TRACE("page extraction");
        const auto& scope = app->MainWindowScope();
        // The page view uses the window's own services but a fresh build model, so it is not tied
        // to the open document. The local pointer keeps it alive until the modal has closed.
        auto pages = std::make_shared<DocumentBuilder::Views::PagesViewBuild>(
            scope->Resolve<Kestrova::Services::IFileSystemService>(), scope->Resolve<Kestrova::Services::IPdfFileService>(),
            service, scope->Resolve<AppData::Settings::AppSettings>(),
            std::make_shared<DocumentBuilder::Data::DocBuilderBuildModel>());
        ASSERT_NO_FATAL_FAILURE(ExpectShownThenClosed(service->ShowExtractPagesView(pages), "ExtractPagesView"));
    }
    {
        SCOPED_TRACE("upload and share");
        auto page = std::make_shared<Views::Dashboard::v2::Share::UploadAndShareViewModel>(
            service, QStringLiteral("Report.pdf"), QImage());
        ASSERT_NO_FATAL_FAILURE(ExpectShownThenClosed(service->ShowUploadAndShareModal(page), "UploadAndShareView"));
    }
    {
        SCOPED_TRACE("calibration");
        // The page comes from the document opened at the start, so this case depends on that
        // document having a page 1.
        ASSERT_NO_FATAL_FAILURE(ExpectShownThenClosed(
            service->ShowCalibrationView(document->Document()->GetPage(1), 2.0, Shared::Types::Numerics::LengthUnit::Meters),
            "CalibrationView"));
    }
}

// The creation form drew three swatches of its own; it offers its pen
// colours through the shared colour picker, custom colour included.
TEST_F(ModalServiceRoadTest, TheSignatureFormOffersItsPenColoursInTheColourPicker)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto service = app->MainWindowScope()->Resolve<IModalService>();
    auto screen = app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>();
    // The task is kept to the end of the test, where it shows that closing ends the wait here too.
    auto shown = service->ShowCreateSignatureV2Modal(QImage(8, 8, QImage::Format_ARGB32), 0);
    const auto container = std::dynamic_pointer_cast<ClosableModalView>(screen->ActiveModalView());
    ASSERT_NE(container, nullptr);
    // The name of the class is not enough here: the test needs the form's item and view model, so
    // it casts to the real type.
    const auto form = std::dynamic_pointer_cast<Views::Parts::Dialogs::CreateSignatureV2>(container->ViewModel()->ActiveControl());
    ASSERT_NE(form, nullptr);
    const auto viewModel = form->ViewModel();
    QQuickItem* picker = nullptr;
    // The single equals sign is meant: each try stores what it found, so picker holds the item
    // once the wait succeeds.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (picker = FindItem(form->Item(), QStringLiteral("PenColourPicker"))); }, 5000));
    // The count is compared with the view model's own list, so adding a pen colour needs no change
    // here.
    EXPECT_EQ(picker->property("colours").toList().size(), viewModel->PenColors().size());
    // rgba() packs alpha, red, green and blue into one number, so a difference in opacity alone
    // would fail as well.
    EXPECT_EQ(picker->property("selectedColor").value<QColor>().rgba(), viewModel->SelectedPenColor().Value());
    EXPECT_NE(FindItem(picker, QStringLiteral("CustomColourButton")), nullptr) << "a custom colour is offered";
    // An item can be found by name before it has a window or a size, so being there is not yet
    // being shown.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return picker->window() && picker->isVisible() && picker->width() > 0; }, 5000));

    // A swatch picked in the picker becomes the pen's colour, and back.
    picker->setProperty("selectedColor", QColor::fromRgba(viewModel->PenColors()[2].Value()));
    // Index 2 needs at least three pen colours. The change reaches the view model through the
    // picker's property, so the test waits for it instead of reading at once.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return viewModel->SelectedPenColor() == viewModel->PenColors()[2]; }, 5000));
    // With the default alpha of 255 this packs to 0xff802040, which is the value the view model
    // must end up with.
    const QColor custom(0x80, 0x20, 0x40);
    picker->setProperty("selectedColor", custom);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return viewModel->SelectedPenColor().Value() == custom.rgba(); }, 5000));
    // Now the other direction: the view model changes and the picker has to follow. Starting from
    // the custom colour makes the change visible.
    viewModel->SetSelectedPenColor(viewModel->PenColors()[1]);
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return picker->property("selectedColor").value<QColor>().rgba() == viewModel->PenColors()[1].Value(); }, 5000));
    service->Close();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return shown.IsCompleted(); }, 5000));
}

} // namespace
} // namespace modal_service_road_test
} // namespace Kestrova::App
