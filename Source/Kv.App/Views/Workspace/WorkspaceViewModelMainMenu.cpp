// The document main menu behind the workspace: made with the dependencies,
// told the active document at each loading-state change, and the owner of
// its save, annotation and bookmark requests.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocument.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Document/IDocumentViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/MainMenuViewModel.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

using Shared::Canvas::Model::Data::DocLoadingState;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;

// Keeps the main menu in step with the document the workspace shows. The menu is made by a
// factory, added as a dependent and announced as MenuVM; a subscription to the document's loading
// state then goes through the UI thread service and either hands the document to the menu or
// withdraws it. The same path follows the page count and drops the page manager, so it does its
// work even when there is no menu. The rest answers the menu's questions about the shown document
// and passes its requests on.
void WorkspaceViewModel::MakeMainMenu()
{
    // A second call changes nothing while a menu exists; after DropMainMenu has emptied the field
    // a new one can be made.
    if (_menuVM || !_mainMenuFactory)
        return;
    try {
        // The menu gets the workspace as its delegate through shared_from_this, so a shared_ptr
        // must already own the workspace. Called from the constructor, this would throw and end in
        // the log below.
        _menuVM = _mainMenuFactory(std::static_pointer_cast<Parts::MainMenu::IMainMenuDelegate>(shared_from_this()));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("The main menu could not be made"));
        return;
    }
    if (!_menuVM)
        return;
    // No document has been handed over yet, so Save starts disabled; ApplyLoadingStateToMainMenu
    // sets it from the document later.
    _menuVM->CommandSave.SetIsEnabled(false);
    FireAndForget(AddDependent(_menuVM), QStringLiteral("Unable to add the main menu"));
    NotifyPropertyChanged("MenuVM");
}

void WorkspaceViewModel::DropMainMenu()
{
    // Cleared ahead of the menu check, so the stored connections go even when no menu was made.
    _mainMenuConnections.clear();
    if (!_menuVM)
        return;
    // The field is emptied before the removal starts, so code that reads MenuVM meanwhile finds
    // null, while the local pointer still holds the menu for RemoveDependent.
    auto menu = std::exchange(_menuVM, nullptr);
    FireAndForget(RemoveDependent(menu), QStringLiteral("Unable to remove the main menu"));
    NotifyPropertyChanged("MenuVM");
}

Shared::Foundation::ICommand* WorkspaceViewModel::CommandShowTabbedDocuments() const
{
    // Points into the menu view model and owns nothing, so it must be fetched again after MenuVM
    // changes.
    return _menuVM ? &_menuVM->CommandShowTabbedDocuments : nullptr;
}

void WorkspaceViewModel::SubscribeMainMenuSources(const std::shared_ptr<ContextDoc>& doc)
{
    _mainMenuConnections.clear();
    const auto weak = weak_from_this();
    const auto ui = _services.UIThread;
    // The callback holds both the workspace and the document weakly, so a stored or queued call
    // keeps neither alive.
    std::weak_ptr<ContextDoc> weakDoc = doc;
    auto apply = [weak, ui, weakDoc] {
        ui->Invoke([weak, weakDoc] {
            auto self = weak.lock();
            auto current = weakDoc.lock();
            // Only the displayed document speaks to the menu.
            if (self && current && current == self->_contextDoc)
                self->ApplyLoadingStateToMainMenu(current);
        }, false);
    };
    _mainMenuConnections.push_back(doc->LoadingState().Changed.Subscribe([apply](const auto&, const auto&) { apply(); }));
    // The present state is applied at once as well: a document that is already Ready may not
    // change its state again, and the menu would never hear of it.
    apply();
}

void WorkspaceViewModel::ApplyLoadingStateToMainMenu(const std::shared_ptr<ContextDoc>& doc)
{
    // Every state but Ready withdraws the document. The page manager is dropped before the menu is
    // looked at, because that must happen without a menu too.
    if (doc->LoadingState().Value() != DocLoadingState::Ready) {
        _pageCountConnection.Disconnect();
        DropPageManager();
        if (_menuVM) {
            _menuVM->SetSelectedDoc(nullptr);
            _menuVM->CommandSave.SetIsEnabled(false);
        }
        return;
    }
    FollowContextDocPageCount(doc);
    if (!_menuVM)
        return;
    _menuVM->CommandSave.SetIsEnabled(doc->HasUnsavedChanges());
    _menuVM->SetSelectedDoc(doc);
}

void WorkspaceViewModel::ClearMainMenuDocument()
{
    _mainMenuConnections.clear();
    _pageCountConnection.Disconnect();
    if (!_menuVM)
        return;
    _menuVM->SetSelectedDoc(nullptr);
    _menuVM->CommandSave.SetIsEnabled(false);
}

// Only a file on disk is saved from the menu; a document that cannot be read
// has nothing to save.
void WorkspaceViewModel::SynchroniseDiskDocumentWithUnsavedChanges()
{
    if (!_documentVM || !_menuVM)
        return;
    // The cast gives null for a missing model as well as for one that is not on disk, so past the
    // check _documentModel can be dereferenced.
    const auto disk = std::dynamic_pointer_cast<FileManagement::IDiskDocument>(_documentModel);
    if (!disk)
        return;
    _menuVM->CommandSave.SetIsEnabled(disk->IsUnsavedChanges() && _documentModel->IsAvailable());
}

void WorkspaceViewModel::IncludeAnnotsChanged(bool areVisible)
{
    if (_menuVM)
        _menuVM->SetAnnotationsVisible(areVisible);
}

void WorkspaceViewModel::SaveDocumentHost(std::shared_ptr<AppData::UI::IDocumentHost> documentHost)
{
    auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(documentHost);
    if (!host)
        return;
    FireAndForget(Save(host->DocId()), QStringLiteral("Unable to save"));
}

std::optional<QUuid> WorkspaceViewModel::GetSelectedDocId()
{
    return _contextDoc ? std::optional<QUuid>(_contextDoc->DocId()) : std::nullopt;
}

bool WorkspaceViewModel::GetShowAnnotations()
{
    // With no document view model the answer is true and SetShowAnnotations drops its value, so
    // setting false and reading back still gives true.
    return _documentVM ? _documentVM->GetIncludeAnnots() : true;
}

void WorkspaceViewModel::SetShowAnnotations(bool isVisible)
{
    if (_documentVM)
        _documentVM->SetIncludeAnnots(isVisible);
}

} // namespace Kestrova::Views::Workspace
