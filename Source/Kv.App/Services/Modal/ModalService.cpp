#include "Kv.App/Services/Modal/ModalService.h"

#include "Kv.App/Controls/HyperLinks/SecurityWarningPrompt.h"
#include "Kv.App/Controls/HyperLinks/SecurityWarningPromptViewModel.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsView.h"
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareView.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePageViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerViewModel.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsView.h"
#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentView.h"
#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Email/EmailView.h"
#include "Kv.App/Views/Dashboard/v2/Email/EmailViewModel.h"
#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentView.h"
#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/UserDetails/UserDetailsView.h"
#include "Kv.App/Views/Dashboard/v2/UserDetails/UserDetailsViewModel.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Views/Dashboard/v2/Tags/PreAddingTagsPromptViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/PreAddingTagsPromptView.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardDocumentOperations.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.App/Views/Measurement/CalibrationView.h"
#include "Kv.App/Views/Modals/ExportUserMarkupView.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureViews.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"
#include "Kv.App/Views/Parts/Dialogs/BookmarkFormV2.h"
#include "Kv.App/Views/Screens/Settings.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"
#include "Kv.App/Views/Modals/MakeDefaultAppView.h"
#include "Kv.App/Services/Ticket/TicketDialog/TicketDialogView.h"
#include "Kv.DataModel/Services/Ticket/TicketData.h"
#include "Kv.App/Views/Modals/MakeDefaultAppViewWin11.h"
#include "Kv.App/Views/Screens/WhatsNewScreen.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesView.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Services::Modal {

using Shared::Diagnostics::Guard;
using Shared::Services::DependencyInjection::ContainerScope;
using Shared::Types::Async::SharedTask;

ModalService::ModalService(std::shared_ptr<AppData::UI::ActiveScreenState> screen, std::weak_ptr<Scope> resolverContext)
    : _screen(std::move(screen)), _resolverContext(std::move(resolverContext))
{
    Guard::IsNotNull(_screen, "screen");
    if (_resolverContext.expired())
        Guard::IsNotNull(nullptr, "resolverContext");
    _screenChanged = _screen->PropertyChanged.Subscribe(
        [this](const QString& propertyName) { OnScreenPropertyChanged(propertyName); });
}

ModalService::~ModalService()
{
    Dispose();
}

SharedTask<void> ModalService::ShowModal(std::shared_ptr<IModalContent> userControl, bool isDisableClose)
{
    Guard::IsNotNull(userControl, "userControl");
    if (const auto container = ActiveContainer()) {
        container->ViewModel()->NavigateTo(std::move(userControl));
        Shared::Types::Async::TaskCompletionSource<void> pushed;
        pushed.TrySetResult();
        return pushed.Task();
    }
    Scope& scope = PrepareScope();
    auto container = scope.ResolveFactory<ClosableModalView, std::shared_ptr<IModalContent>>()(std::move(userControl));
    container->ViewModel()->SetIsDisableClosing(isDisableClose);
    return _screen->SetActiveModalView(std::move(container));
}

Shared::Types::Async::SharedTask<void> ModalService::ShowCalibrationView(
    std::shared_ptr<Shared::Document::IPage> targetPage, double fromValue, Shared::Types::Numerics::LengthUnit fromUnit)
{
    using Views::Measurement::CalibrationView;
    using Views::Measurement::CalibrationViewModel;
    return ShowModal<CalibrationView, CalibrationViewModel, std::shared_ptr<Shared::Document::IPage>, double,
                     Shared::Types::Numerics::LengthUnit>(std::move(targetPage), fromValue, fromUnit);
}

SharedTask<void> IModalService::ShowTicketDialogView(std::shared_ptr<TicketData>)
{
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The ticket dialog is not available")).Write();
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> IModalService::ShowKeyboardShortcutModal()
{
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> ModalService::ShowKeyboardShortcutModal()
{
    // The screen and its view model live as long as this modal.
    return ShowModal<Views::Dashboard::v2::KeyboardShortcuts::KeyboardShortcutsView>();
}

SharedTask<void> IModalService::ShowSettingsModal(Views::Screens::SectionType section)
{
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The settings screen is not available"))
        .WithProperty(QStringLiteral("Section"), static_cast<int>(section))
        .Write();
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> IModalService::ShowBlankDocumentModal(bool isTemplate,
                                                       std::shared_ptr<Views::Dashboard::v2::BlankDocument::OverlayHolder>)
{
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The new document dialog is not available"))
        .WithProperty(QStringLiteral("IsTemplate"), isTemplate)
        .Write();
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> IModalService::ShowBlankDocumentModal()
{
    return ShowBlankDocumentModal(false, nullptr);
}

SharedTask<void> IModalService::ShowNewDocumentModal()
{
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The new document menu is not available")).Write();
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> IModalService::ShowNewDocumentWithTemplateModal()
{
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The template picker is not available")).Write();
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> IModalService::ShowInsertTemplateView(InsertTemplateViewModel::DoImportTemplatePages,
                                                       InsertTemplateViewModel::DoAddBlankPages,
                                                       QList<InsertPageTargetItem> pages, InsertPageTargetItem selectedPage)
{
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The insert pages dialog is not available"))
        .WithProperty(QStringLiteral("Pages"), static_cast<int>(pages.size()))
        .WithProperty(QStringLiteral("SelectedPage"), selectedPage.PageNumber())
        .Write();
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> ModalService::ShowBlankDocumentModal()
{
    using Views::Dashboard::v2::BlankDocument::BlankDocumentView;
    using Views::Dashboard::v2::BlankDocument::BlankDocumentViewModel;
    auto viewModel = PrepareScope().Resolve<BlankDocumentViewModel>();
    return ShowModal(std::make_shared<BlankDocumentView>(std::move(viewModel)), false);
}

SharedTask<void> ModalService::ShowBlankDocumentModal(
    bool lockSelectedTemplate, std::shared_ptr<Views::Dashboard::v2::BlankDocument::OverlayHolder> selectedBackgroundPattern)
{
    using Views::Dashboard::v2::BlankDocument::BlankDocumentView;
    using Views::Dashboard::v2::BlankDocument::BlankDocumentViewModel;
    auto viewModel = PrepareScope().Resolve<BlankDocumentViewModel>();
    // The lock first: saved defaults that arrive later keep the preset.
    viewModel->SetLockSelectedTemplate(lockSelectedTemplate);
    if (selectedBackgroundPattern)
        viewModel->SetSelectedBackgroundPattern(std::move(selectedBackgroundPattern));
    auto showing = ShowModal(std::make_shared<BlankDocumentView>(std::move(viewModel)), false);
    co_await std::move(showing);
}

SharedTask<void> ModalService::ShowNewDocumentModal()
{
    using Views::Dashboard::v2::NewDocument::NewDocumentView;
    using Views::Dashboard::v2::NewDocument::NewDocumentViewModel;
    Scope& scope = PrepareScope();
    auto viewModel = scope.Resolve<NewDocumentViewModel>();
    return ShowModal(std::make_shared<NewDocumentView>(
                         std::move(viewModel),
                         scope.Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>()),
                     false);
}

SharedTask<void> ModalService::ShowNewDocumentWithTemplateModal()
{
    using Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplatePickerView;
    using Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplatePickerViewModel;
    auto picker = PrepareScope().Resolve<TemplatePickerViewModel>();
    picker->SetSetBackgroundPatternAction([this](const std::shared_ptr<Views::Dashboard::v2::BlankDocument::OverlayHolder>& holder) {
        // Pushed onto the picker's container, the template locked.
        Shared::Types::Async::FireAndForget(ShowBlankDocumentModal(true, holder),
                                            QStringLiteral("Unable to show the blank document dialog"));
    });
    picker->SyncSelectedTemplate();
    auto showing = ShowModal(std::make_shared<TemplatePickerView>(std::move(picker)), false);
    co_await std::move(showing);
}

SharedTask<void> ModalService::ShowInsertTemplateView(InsertTemplateViewModel::DoImportTemplatePages importAction,
                                                      InsertTemplateViewModel::DoAddBlankPages addPage,
                                                      QList<InsertPageTargetItem> pages, InsertPageTargetItem selectedPage)
{
    auto viewModel = PrepareScope()
                         .ResolveFactory<InsertTemplateViewModel, InsertTemplateViewModel::DoImportTemplatePages,
                                         InsertTemplateViewModel::DoAddBlankPages, QList<InsertPageTargetItem>,
                                         InsertPageTargetItem>()(std::move(importAction), std::move(addPage),
                                                                 std::move(pages), std::move(selectedPage));
    return ShowModal(std::make_shared<Views::Dashboard::v2::BlankDocument::InsertTemplateView>(std::move(viewModel)), false);
}

SharedTask<void> ModalService::ShowSettingsModal(Views::Screens::SectionType section)
{
    // A new screen each time, at the asked section; its pages live as long
    // as the modal.
    using Views::Screens::SectionType;
    return ShowModal<Views::Screens::Settings, Views::Screens::SettingsViewModel, SectionType>(section);
}

SharedTask<void> IModalService::ShowAddBookmarkModal(ViewModels::Dialogs::CreateBookmarkDelegate, QString, std::uint32_t,
                                                     int, QString)
{
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> ModalService::ShowAddBookmarkModal(ViewModels::Dialogs::CreateBookmarkDelegate createUpdateBookmark,
                                                    QString title, std::uint32_t currentPageNumber,
                                                    int maxDocumentPageNumber, QString saveButtonText)
{
    auto form = PrepareScope().Resolve<ViewModels::Dialogs::BookmarkFormV2ViewModel>();
    form->Initilize(std::move(createUpdateBookmark), std::move(title), currentPageNumber, maxDocumentPageNumber,
                    std::move(saveButtonText));
    return ShowModal(std::make_shared<Views::Parts::Dialogs::BookmarkFormV2>(std::move(form)), false);
}

namespace {

SharedTask<void> LogUnavailableDocumentModal(const QString& which, const QString& documentId)
{
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The document screen is not available"))
        .WithProperty(QStringLiteral("Screen"), which)
        .WithProperty(QStringLiteral("documentId"), documentId)
        .Write();
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

} // namespace

SharedTask<void> IModalService::ShowShareModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    return LogUnavailableDocumentModal(QStringLiteral("Share"), document.Id);
}

SharedTask<void> IModalService::ShowShareLinkSettingsModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    return LogUnavailableDocumentModal(QStringLiteral("ShareLinkSettings"), document.Id);
}

SharedTask<void> IModalService::ShowCollaboratorsModal(const Cloud::Data::DocumentMetaDataDto& document, QImage)
{
    return LogUnavailableDocumentModal(QStringLiteral("Collaborators"), document.Id);
}

namespace {

// Started, not awaited: a failure inside is logged by the view model, and
// anything that still escapes by the fire-and-forget guard.
template <typename ViewModel>
void StartInitialize(ViewModel& viewModel)
{
    Shared::Types::Async::FireAndForget(viewModel.Initialize(), QStringLiteral("Unable to load the sharing screen"));
}

} // namespace

SharedTask<void> ModalService::ShowShareModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    using Views::Dashboard::v2::Share::ShareView;
    using Views::Dashboard::v2::Share::ShareViewModel;
    // The factory is resolved here: a hook given to ShowModal would be taken
    // for one more run-time argument.
    auto viewModel = PrepareScope().ResolveFactory<ShareViewModel, Cloud::Data::DocumentMetaDataDto>()(document);
    StartInitialize(*viewModel);
    return ShowModalWorker<ShareView, ShareViewModel>(std::move(viewModel), {}, false);
}

SharedTask<void> ModalService::ShowShareLinkSettingsModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    using Views::Dashboard::v2::Share::ShareLinkSettingsView;
    using Views::Dashboard::v2::Share::ShareLinkSettingsViewModel;
    auto viewModel =
        PrepareScope().ResolveFactory<ShareLinkSettingsViewModel, Cloud::Data::DocumentMetaDataDto>()(document);
    StartInitialize(*viewModel);
    return ShowModalWorker<ShareLinkSettingsView, ShareLinkSettingsViewModel>(std::move(viewModel), {}, false);
}

SharedTask<void> ModalService::ShowCollaboratorsModal(const Cloud::Data::DocumentMetaDataDto& document, QImage thumbnail)
{
    using Views::Dashboard::v2::Collaborators::CollaboratorsView;
    using Views::Dashboard::v2::Collaborators::CollaboratorsViewModel;
    auto viewModel = PrepareScope().ResolveFactory<CollaboratorsViewModel, Cloud::Data::DocumentMetaDataDto, QImage>()(
        document, std::move(thumbnail));
    StartInitialize(*viewModel);
    return ShowModalWorker<CollaboratorsView, CollaboratorsViewModel>(std::move(viewModel), {}, false);
}

SharedTask<void> IModalService::ShowUploadAndShareModal(std::shared_ptr<Views::Dashboard::v2::Share::UploadAndShareViewModel>)
{
    return LogUnavailableDocumentModal(QStringLiteral("UploadAndShare"), QString());
}

SharedTask<void>
ModalService::ShowUploadAndShareModal(std::shared_ptr<Views::Dashboard::v2::Share::UploadAndShareViewModel> viewModel)
{
    // Made by the opener, which reads the choice from it once this closes.
    Scope& scope = PrepareScope();
    return ShowModal(std::make_shared<Views::Dashboard::v2::Share::UploadAndShareView>(
                         std::move(viewModel),
                         scope.Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>()),
                     false);
}

SharedTask<void> IModalService::ShowRenameDocumentModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    return LogUnavailableDocumentModal(QStringLiteral("Rename"), document.Id);
}

SharedTask<void> IModalService::ShowUserDetailModal()
{
    return LogUnavailableDocumentModal(QStringLiteral("UserDetails"), QString());
}

SharedTask<void> IModalService::ShowEmailModal()
{
    return LogUnavailableDocumentModal(QStringLiteral("Email"), QString());
}

SharedTask<void> IModalService::ShowAddTagModal(QList<std::shared_ptr<Views::Dashboard::v2::Files::IDashboardFileModel>> files)
{
    return LogUnavailableDocumentModal(QStringLiteral("AddTag"), QString::number(files.size()));
}

SharedTask<void> IModalService::ShowSecurityWarningPromptModal(QString uri)
{
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The address prompt is not available"))
        .WithProperty(QStringLiteral("Length"), static_cast<int>(uri.size()))
        .Write();
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> IModalService::ShowCreateSignatureV2Modal(QImage, int)
{
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> IModalService::ShowCreateSignatureFromWebModal()
{
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> ModalService::ShowCreateSignatureV2Modal(QImage qrCode, int generationType)
{
    using Views::Parts::Dialogs::SignatureGenerationType;
    Scope& scope = PrepareScope();
    const auto type = generationType >= 0 && generationType <= 2 ? static_cast<SignatureGenerationType>(generationType)
                                                                 : SignatureGenerationType::FreeHand;
    auto viewModel = std::make_shared<Views::Parts::Dialogs::CreateSignatureV2ViewModel>(
        Shared::Document::Services::ServiceLocator::CanvasServiceLocator::GeometryService(),
        scope.Resolve<Signatures::ISignatureService>(), scope.Resolve<AppData::User::IAppCloudState>(), _screen,
        scope.Resolve<IDialogService>(), std::move(qrCode), type);
    return ShowModal(std::make_shared<Views::Parts::Dialogs::CreateSignatureV2>(std::move(viewModel)), false);
}

SharedTask<void> ModalService::ShowCreateSignatureFromWebModal()
{
    Scope& scope = PrepareScope();
    auto viewModel = std::make_shared<Views::Parts::Dialogs::CreateSignatureFromWebViewModel>(
        scope.Resolve<Signatures::ISignatureService>(), scope.Resolve<IUIThreadService>(),
        std::static_pointer_cast<IModalService>(scope.Resolve<IModalService>()), scope.Resolve<IDialogService>());
    viewModel->Attach();
    return ShowModal(std::make_shared<Views::Parts::Dialogs::CreateSignatureFromWeb>(std::move(viewModel)), false);
}

bool ModalService::IsCreateSignatureFromWebActive() const
{
    return IsViewActive<Views::Parts::Dialogs::CreateSignatureFromWeb>();
}

SharedTask<void> IModalService::ShowExportUserMarkupModal(std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc>)
{
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> ModalService::ShowExportUserMarkupModal(
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> document)
{
    Guard::IsNotNull(document, "document");
    Scope& scope = PrepareScope();
    auto viewModel = std::make_shared<Views::Modals::ExportUserMarkupViewModel>(
        scope.Resolve<IFileSystemService>(), _screen,
        scope.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(), scope.Resolve<IDialogService>(),
        std::move(document));
    return ShowModal(std::make_shared<Views::Modals::ExportUserMarkupView>(std::move(viewModel)), false);
}

SharedTask<void> ModalService::ShowSecurityWarningPromptModal(QString uri)
{
    Scope& scope = PrepareScope();
    auto prompt = std::make_shared<Controls::HyperLinks::SecurityWarningPromptViewModel>(
        scope.Resolve<INavigationService>(), _screen, scope.Resolve<AppData::Settings::AppSettings>(), std::move(uri));
    return ShowModal(std::make_shared<Controls::HyperLinks::SecurityWarningPrompt>(std::move(prompt)), false);
}

SharedTask<void> IModalService::ShowMakeDefaultAppViewWin10(bool, QString)
{
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> IModalService::ShowMakeDefaultAppViewWin11(bool, QString)
{
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> IModalService::ShowWhatsNewScreen()
{
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> ModalService::ShowMakeDefaultAppViewWin10(bool isDefaultAppSet, QString fileType)
{
    return ShowModal<Views::Modals::MakeDefaultAppView, Views::Modals::MakeDefaultAppViewModel, bool, QString>(
        isDefaultAppSet, std::move(fileType));
}

SharedTask<void> ModalService::ShowMakeDefaultAppViewWin11(bool isDefaultAppSet, QString fileType)
{
    return ShowModal<Views::Modals::MakeDefaultAppViewWin11, Views::Modals::MakeDefaultAppViewModel, bool, QString>(
        isDefaultAppSet, std::move(fileType));
}

SharedTask<void> ModalService::ShowTicketDialogView(std::shared_ptr<TicketData> data)
{
    // The dialog and its view model live as long as this modal.
    return ShowModal<Ticket::TicketDialog::TicketDialogView, Ticket::TicketDialog::TicketDialogViewModel,
                     std::shared_ptr<TicketData>>(std::move(data));
}

SharedTask<void> ModalService::ShowWhatsNewScreen()
{
    return ShowModal<Views::Screens::WhatsNewScreen>();
}

SharedTask<void> IModalService::ShowExtractPagesView(std::shared_ptr<DocumentBuilder::Views::PagesViewBuild>)
{
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The extract pages dialog is not available")).Write();
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

SharedTask<void> ModalService::ShowExtractPagesView(std::shared_ptr<DocumentBuilder::Views::PagesViewBuild> buildPages)
{
    using Views::Screens::NewDocumentBuilder::ExtractPages::ExtractPagesView;
    using Views::Screens::NewDocumentBuilder::ExtractPages::ExtractPagesViewModel;
    return ShowModal<ExtractPagesView, ExtractPagesViewModel, std::shared_ptr<DocumentBuilder::Views::PagesViewBuild>>(
        std::move(buildPages));
}

void ModalService::Close()
{
    _screen->CloseActiveModalView();
}

void ModalService::GoBack()
{
    if (const auto container = ActiveContainer())
        container->ViewModel()->DoBack();
}

void ModalService::Dispose()
{
    _screenChanged.Disconnect();
    if (auto scope = std::move(_modalScope))
        scope->Dispose();
}

std::shared_ptr<IModalContent> ModalService::VisibleContent() const
{
    const auto container = ActiveContainer();
    return container ? container->ViewModel()->ActiveControl() : nullptr;
}

ModalService::Scope& ModalService::PrepareScope()
{
    const auto& active = _screen->ActiveModalView();
    if (active && !ActiveContainer())
        _screen->CloseActiveModalView();
    return EnsureScope();
}

ModalService::Scope& ModalService::EnsureScope()
{
    if (!_modalScope) {
        const auto context = _resolverContext.lock();
        if (!context)
            throw Shared::Diagnostics::ObjectDisposedException(QStringLiteral("resolverContext"));
        _modalScope = context->OpenScope(ContainerScope::Modal);
    }
    return *_modalScope;
}

std::shared_ptr<ClosableModalView> ModalService::ActiveContainer() const
{
    return std::dynamic_pointer_cast<ClosableModalView>(_screen->ActiveModalView());
}

void ModalService::OnScreenPropertyChanged(const QString& propertyName)
{
    if (propertyName != u"ActiveModalView" || _screen->ActiveModalView())
        return;
    if (auto scope = std::move(_modalScope))
        scope->Dispose();
}

SharedTask<void> ModalService::ShowRenameDocumentModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    using Views::Dashboard::v2::RenameDocument::RenameDocumentView;
    using Views::Dashboard::v2::RenameDocument::RenameDocumentViewModel;
    Scope& scope = PrepareScope();
    auto viewModel = std::make_shared<RenameDocumentViewModel>(
        scope.Resolve<Cloud::Services::IDocumentService>(), scope.Resolve<Cloud::Services::IDocumentResourceService>(),
        scope.Resolve<IUIThreadService>(), _screen, document);
    Shared::Types::Async::FireAndForget(viewModel->Initialize(), QStringLiteral("Unable to load the document's thumbnail"));
    return ShowModal(std::make_shared<RenameDocumentView>(std::move(viewModel)), false);
}

SharedTask<void> ModalService::ShowUserDetailModal()
{
    using Views::Dashboard::v2::UserDetails::UserDetailsView;
    using Views::Dashboard::v2::UserDetails::UserDetailsViewModel;
    Scope& scope = PrepareScope();
    auto viewModel = UserDetailsViewModel::Create(
        scope.Resolve<ILoginService>(), scope.Resolve<Cloud::Services::IDocumentResourceService>(),
        std::static_pointer_cast<IModalService>(scope.Resolve<IModalService>()), scope.Resolve<IUIThreadService>(),
        scope.Resolve<AppData::User::IAppCloudState>(), scope.Resolve<AppData::User::AppUserState>());
    return ShowModal(std::make_shared<UserDetailsView>(
                         std::move(viewModel),
                         scope.Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>()),
                     false);
}

SharedTask<void> ModalService::ShowEmailModal()
{
    using Views::Dashboard::v2::Email::EmailView;
    using Views::Dashboard::v2::Email::EmailViewModel;
    Scope& scope = PrepareScope();
    auto viewModel = std::make_shared<EmailViewModel>(scope.Resolve<AppData::User::IAppCloudState>(),
                                                      scope.Resolve<Cloud::Services::IDocumentService>(),
                                                      scope.Resolve<ClipboardService>());
    Shared::Types::Async::FireAndForget(viewModel->Initialize(), QStringLiteral("Unable to load the upload address"));
    return ShowModal(std::make_shared<EmailView>(
                         std::move(viewModel),
                         scope.Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>()),
                     false);
}

SharedTask<void>
ModalService::ShowAddTagModal(QList<std::shared_ptr<Views::Dashboard::v2::Files::IDashboardFileModel>> files)
{
    using Views::Dashboard::v2::Files::DashboardDocumentOperations;
    using Views::Dashboard::v2::Files::DashboardLocalFileModel;
    using Views::Dashboard::v2::Tags::PreAddingTagsPromptView;
    using Views::Dashboard::v2::Tags::PreAddingTagsPromptViewModel;
    Scope& scope = PrepareScope();
    // Each upload is a new cloud document of the user's, opened in no tab.
    const auto operations = scope.Resolve<DashboardDocumentOperations>();
    DashboardLocalFileModel::UploadOperation upload =
        [operations](std::shared_ptr<DashboardLocalFileModel::IFile> file, QString token, QString name,
                     DashboardLocalFileModel::ManagerPtr manager, bool open, std::stop_token stop) {
            if (!operations || !operations->Upload)
                throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Uploads are not available."));
            return operations->Upload(std::move(file), std::move(token), std::move(name), std::move(manager), open,
                                      stop, nullptr);
        };
    auto viewModel = std::make_shared<PreAddingTagsPromptViewModel>(
        std::static_pointer_cast<IModalService>(scope.Resolve<IModalService>()), scope.Resolve<ILoginService>(),
        std::move(upload), scope.Resolve<ISessionExpiredService>(),
        scope.Resolve<Views::Dashboard::v2::DocumentOperations::DashboardStatusViewModel>(),
        scope.Resolve<AppData::User::AppUserState>(), scope.Resolve<AppData::User::IAppCloudState>(), std::move(files),
        scope.Resolve<IDialogService>());
    return ShowModal(std::make_shared<PreAddingTagsPromptView>(
                         *Shared::Services::Controls::TemplateEngine::For(nullptr), std::move(viewModel)),
                     false);
}

} // namespace Kestrova::Services::Modal
