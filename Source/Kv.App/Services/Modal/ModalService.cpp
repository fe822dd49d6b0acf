/*
 * Puts modal content on a window's screen and owns the dependency scope that content is made in. A
 * named Show method forwards to its entry in the factories, which gets this service and can come
 * back through ShowModal; that either adds a level to the container on screen or makes a new
 * container and sets it. PrepareScope has to run before content is resolved, since it settles
 * which scope the content lives in. The scope ends when the screen reports an empty modal view, or
 * in Dispose.
 */
#include "Kv.App/Services/Modal/ModalService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Services::Modal {

using Shared::Diagnostics::Guard;
using Shared::Services::DependencyInjection::ContainerScope;
using Shared::Types::Async::SharedTask;

// The window's scope is held weakly, so this service does not keep it alive; it is locked only
// when a modal scope has to be opened.
ModalService::ModalService(std::shared_ptr<AppData::UI::ActiveScreenState> screen, std::weak_ptr<Scope> resolverContext,
                           std::shared_ptr<const ModalFactories> factories)
    : _screen(std::move(screen)), _resolverContext(std::move(resolverContext)), _factories(std::move(factories))
{
    Guard::IsNotNull(_screen, "screen");
    // A weak pointer cannot be passed to the guard as it is, so an expired one is reported by
    // guarding a literal null under the parameter's name.
    if (_resolverContext.expired())
        Guard::IsNotNull(nullptr, "resolverContext");
    // An empty set stands in for null, so the methods below can test an entry without first
    // testing _factories.
    if (!_factories)
        _factories = std::make_shared<const ModalFactories>();
    _screenChanged = _screen->PropertyChanged.Subscribe(
        [this](const QString& propertyName) { OnScreenPropertyChanged(propertyName); });
}

// Safe to follow an explicit Dispose: the scope has been moved out by then, so it is not disposed
// a second time.
ModalService::~ModalService()
{
    Dispose();
}

// The first content of a modal creates the container; content shown while a container is up
// becomes a further level in it. On that second path isDisableClose is not used, and the container
// keeps the setting it was opened with.
SharedTask<void> ModalService::ShowModal(std::shared_ptr<IModalContent> userControl, bool isDisableClose)
{
    Guard::IsNotNull(userControl, "userControl");
    if (const auto container = ActiveContainer()) {
        container->ViewModel()->NavigateTo(std::move(userControl));
        // The task for a pushed level is already complete, so awaiting it does not wait for the
        // user to leave that level.
        Shared::Types::Async::TaskCompletionSource<void> pushed;
        pushed.TrySetResult();
        return pushed.Task();
    }
    return EndsTask([&] {
        // When a template overload made the content, the scope is already open and this returns
        // the same one, so content and container share it.
        Scope& scope = PrepareScope();
        auto container =
            scope.ResolveFactory<ClosableModalView, std::shared_ptr<IModalContent>>()(std::move(userControl));
        // Set before the screen gets the container, so whoever reacts to the screen's change
        // already reads the final value.
        container->ViewModel()->SetIsDisableClosing(isDisableClose);
        return _screen->SetActiveModalView(std::move(container));
    });
}

// Not an override, so there is no base member to fall back on: without an entry it logs a warning
// and returns a completed task, and an awaiting caller carries on at once.
SharedTask<void> ModalService::ShowCalibrationView(std::shared_ptr<Shared::Document::IPage> targetPage, double fromValue,
                                                   Shared::Types::Numerics::LengthUnit fromUnit)
{
    if (_factories->Calibration)
        return _factories->Calibration(*this, std::move(targetPage), fromValue, fromUnit);
    Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The calibration dialog is not available")).Write();
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

// Each modal below is its area's entry, or IModalService's own member
// where no area gave one.

SharedTask<void> ModalService::ShowKeyboardShortcutModal()
{
    // The qualified call matters here and in the methods below: it bypasses virtual dispatch,
    // where a plain call would come back to this override and recurse without end.
    if (!_factories->KeyboardShortcuts)
        return IModalService::ShowKeyboardShortcutModal();
    return _factories->KeyboardShortcuts(*this);
}

SharedTask<void> ModalService::ShowSettingsModal(Views::Screens::SectionType section)
{
    if (!_factories->Settings)
        return IModalService::ShowSettingsModal(section);
    return _factories->Settings(*this, section);
}

SharedTask<void> ModalService::ShowBlankDocumentModal()
{
    if (!_factories->BlankDocument)
        return IModalService::ShowBlankDocumentModal();
    return _factories->BlankDocument(*this);
}

SharedTask<void> ModalService::ShowBlankDocumentModal(
    bool lockSelectedTemplate, std::shared_ptr<Views::Dashboard::v2::BlankDocument::OverlayHolder> selectedBackgroundPattern)
{
    // This overload has an entry of its own. With only BlankDocument filled, the dialog without
    // arguments opens while this one still goes to the base member.
    if (!_factories->BlankDocumentOnTemplate)
        return IModalService::ShowBlankDocumentModal(lockSelectedTemplate, std::move(selectedBackgroundPattern));
    return _factories->BlankDocumentOnTemplate(*this, lockSelectedTemplate, std::move(selectedBackgroundPattern));
}

SharedTask<void> ModalService::ShowNewDocumentModal()
{
    if (!_factories->NewDocument)
        return IModalService::ShowNewDocumentModal();
    return _factories->NewDocument(*this);
}

SharedTask<void> ModalService::ShowNewDocumentWithTemplateModal()
{
    if (!_factories->NewDocumentWithTemplate)
        return IModalService::ShowNewDocumentWithTemplateModal();
    return _factories->NewDocumentWithTemplate(*this);
}

SharedTask<void> ModalService::ShowInsertTemplateView(DoImportTemplatePages importAction, DoAddBlankPages addPage,
                                                      QList<InsertPageTargetItem> pages, InsertPageTargetItem selectedPage)
{
    // The arguments are moved in both calls, but the first one returns, so each is moved only once
    // on any path.
    if (!_factories->InsertTemplate)
        return IModalService::ShowInsertTemplateView(std::move(importAction), std::move(addPage), std::move(pages),
                                                     std::move(selectedPage));
    return _factories->InsertTemplate(*this, std::move(importAction), std::move(addPage), std::move(pages),
                                      std::move(selectedPage));
}

SharedTask<void> ModalService::ShowAddBookmarkModal(CreateBookmarkDelegate createUpdateBookmark, QString title,
                                                    std::uint32_t currentPageNumber, int maxDocumentPageNumber,
                                                    QString saveButtonText)
{
    if (!_factories->AddBookmark)
        return IModalService::ShowAddBookmarkModal(std::move(createUpdateBookmark), std::move(title), currentPageNumber,
                                                   maxDocumentPageNumber, std::move(saveButtonText));
    return _factories->AddBookmark(*this, std::move(createUpdateBookmark), std::move(title), currentPageNumber,
                                   maxDocumentPageNumber, std::move(saveButtonText));
}

SharedTask<void> ModalService::ShowShareModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    // The document travels by reference all the way to the entry, so an entry that needs it after
    // returning, for instance in a callback, has to keep its own copy.
    if (!_factories->Share)
        return IModalService::ShowShareModal(document);
    return _factories->Share(*this, document);
}

SharedTask<void> ModalService::ShowShareLinkSettingsModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    if (!_factories->ShareLinkSettings)
        return IModalService::ShowShareLinkSettingsModal(document);
    return _factories->ShareLinkSettings(*this, document);
}

SharedTask<void> ModalService::ShowCollaboratorsModal(const Cloud::Data::DocumentMetaDataDto& document, QImage thumbnail)
{
    if (!_factories->Collaborators)
        return IModalService::ShowCollaboratorsModal(document, std::move(thumbnail));
    return _factories->Collaborators(*this, document, std::move(thumbnail));
}

SharedTask<void>
ModalService::ShowUploadAndShareModal(std::shared_ptr<Views::Dashboard::v2::Share::UploadAndShareViewModel> viewModel)
{
    if (!_factories->UploadAndShare)
        return IModalService::ShowUploadAndShareModal(std::move(viewModel));
    return _factories->UploadAndShare(*this, std::move(viewModel));
}

SharedTask<void> ModalService::ShowRenameDocumentModal(const Cloud::Data::DocumentMetaDataDto& document)
{
    if (!_factories->RenameDocument)
        return IModalService::ShowRenameDocumentModal(document);
    return _factories->RenameDocument(*this, document);
}

SharedTask<void> ModalService::ShowUserDetailModal()
{
    if (!_factories->UserDetails)
        return IModalService::ShowUserDetailModal();
    return _factories->UserDetails(*this);
}

SharedTask<void> ModalService::ShowEmailModal()
{
    if (!_factories->Email)
        return IModalService::ShowEmailModal();
    return _factories->Email(*this);
}

SharedTask<void>
ModalService::ShowAddTagModal(QList<std::shared_ptr<Views::Dashboard::v2::Files::IDashboardFileModel>> files)
{
    if (!_factories->AddTag)
        return IModalService::ShowAddTagModal(std::move(files));
    return _factories->AddTag(*this, std::move(files));
}

SharedTask<void> ModalService::ShowCreateSignatureV2Modal(QImage qrCode, int generationType)
{
    if (!_factories->CreateSignatureV2)
        return IModalService::ShowCreateSignatureV2Modal(std::move(qrCode), generationType);
    return _factories->CreateSignatureV2(*this, std::move(qrCode), generationType);
}

SharedTask<void> ModalService::ShowCreateSignatureFromWebModal()
{
    if (!_factories->CreateSignatureFromWeb)
        return IModalService::ShowCreateSignatureFromWebModal();
    return _factories->CreateSignatureFromWeb(*this);
}

bool ModalService::IsCreateSignatureFromWebActive() const
{
    // Tested apart from the CreateSignatureFromWeb entry: an area that fills only that one can
    // show the modal, but this query still gets the base member's answer.
    return _factories->IsCreateSignatureFromWebActive ? _factories->IsCreateSignatureFromWebActive(*this)
                                                      : IModalService::IsCreateSignatureFromWebActive();
}

SharedTask<void> ModalService::ShowExportUserMarkupModal(
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> document)
{
    // Runs before the entry is looked up, so a null document throws whether or not the export
    // modal is available.
    Guard::IsNotNull(document, "document");
    if (!_factories->ExportUserMarkup)
        return IModalService::ShowExportUserMarkupModal(std::move(document));
    return _factories->ExportUserMarkup(*this, std::move(document));
}

SharedTask<void> ModalService::ShowSecurityWarningPromptModal(QString uri)
{
    if (!_factories->SecurityWarningPrompt)
        return IModalService::ShowSecurityWarningPromptModal(std::move(uri));
    return _factories->SecurityWarningPrompt(*this, std::move(uri));
}

// The caller chooses between this and the Win11 method; nothing here checks which system is
// running.
SharedTask<void> ModalService::ShowMakeDefaultAppViewWin10(bool isDefaultAppSet, QString fileType)
{
    if (!_factories->MakeDefaultAppWin10)
        return IModalService::ShowMakeDefaultAppViewWin10(isDefaultAppSet, std::move(fileType));
    return _factories->MakeDefaultAppWin10(*this, isDefaultAppSet, std::move(fileType));
}

SharedTask<void> ModalService::ShowMakeDefaultAppViewWin11(bool isDefaultAppSet, QString fileType)
{
    if (!_factories->MakeDefaultAppWin11)
        return IModalService::ShowMakeDefaultAppViewWin11(isDefaultAppSet, std::move(fileType));
    return _factories->MakeDefaultAppWin11(*this, isDefaultAppSet, std::move(fileType));
}

SharedTask<void> ModalService::ShowTicketDialogView(std::shared_ptr<TicketData> data)
{
    if (!_factories->TicketDialog)
        return IModalService::ShowTicketDialogView(std::move(data));
    return _factories->TicketDialog(*this, std::move(data));
}

SharedTask<void> ModalService::ShowWhatsNewScreen()
{
    if (!_factories->WhatsNew)
        return IModalService::ShowWhatsNewScreen();
    return _factories->WhatsNew(*this);
}

SharedTask<void> ModalService::ShowExtractPagesView(std::shared_ptr<DocumentBuilder::Views::PagesViewBuild> buildPages)
{
    if (!_factories->ExtractPages)
        return IModalService::ShowExtractPagesView(std::move(buildPages));
    return _factories->ExtractPages(*this, std::move(buildPages));
}

// Goes straight to the screen without asking the container whether closing is disabled, unlike
// ModalHost::close. The modal scope is not touched here; it is disposed in OnScreenPropertyChanged
// once the screen reports an empty view.
void ModalService::Close()
{
    _screen->CloseActiveModalView();
}

// Does nothing when no modal is up or the one on screen is not a closable container.
void ModalService::GoBack()
{
    if (const auto container = ActiveContainer())
        container->ViewModel()->DoBack();
}

void ModalService::Dispose()
{
    // Disconnected first, so a screen change raised while the scope is being disposed no longer
    // reaches this object.
    _screenChanged.Disconnect();
    // Moving the pointer out leaves _modalScope null before disposal starts, so code that runs
    // during it finds no open scope, and a repeated call has nothing to do.
    if (auto scope = std::move(_modalScope))
        scope->Dispose();
}

std::shared_ptr<IModalContent> ModalService::VisibleContent() const
{
    const auto container = ActiveContainer();
    return container ? container->ViewModel()->ActiveControl() : nullptr;
}

// Closing must come before EnsureScope. An emptied screen makes OnScreenPropertyChanged dispose
// the open scope, so a scope obtained first could be gone by the time it is returned.
ModalService::Scope& ModalService::PrepareScope()
{
    const auto& active = _screen->ActiveModalView();
    if (active && !ActiveContainer())
        _screen->CloseActiveModalView();
    return EnsureScope();
}

// Opens the modal scope on first use and returns that same one until it is disposed. The window's
// scope is needed only for opening: if it has gone by then this throws, which EndsTask turns into
// a failed task for the ShowModal templates.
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

// Null both when the screen shows no modal and when its modal view is of another type;
// PrepareScope tells the two apart by also looking at the view itself.
std::shared_ptr<ClosableModalView> ModalService::ActiveContainer() const
{
    return std::dynamic_pointer_cast<ClosableModalView>(_screen->ActiveModalView());
}

void ModalService::OnScreenPropertyChanged(const QString& propertyName)
{
    // The name check protects a show in progress. Between PrepareScope and SetActiveModalView the
    // scope is open while the view is still empty, so reacting to some other property then would
    // dispose the scope under the content being made. A container replaced directly by another
    // view also keeps the scope, because the view is not empty.
    if (propertyName != u"ActiveModalView" || _screen->ActiveModalView())
        return;
    // Cleared before disposal, so a modal requested while the old scope is shutting down opens a
    // new scope instead of getting the dying one.
    if (auto scope = std::move(_modalScope))
        scope->Dispose();
}

} // namespace Kestrova::Services::Modal
