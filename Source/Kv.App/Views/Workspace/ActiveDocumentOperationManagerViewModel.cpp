/*
 * Shows the progress of one document operation at a time, using a typed list that holds at most
 * the current manager. SetOperationManager fills the list, the list's notifications are passed to
 * the UI thread service, and OnListChanged turns the completed count into the finished flag and
 * the state of the close command. Closing runs the owner's callback first and then empties the
 * list.
 */
#include "Kv.App/Views/Workspace/ActiveDocumentOperationManagerViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Workspace {

using ::Kestrova::Services::DocumentOperationType;
using ::Kestrova::Services::TypedDocumentOperationManagerList;

ActiveDocumentOperationManagerViewModel::ActiveDocumentOperationManagerViewModel(
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService, std::function<void()> doClose)
    : CloseCommand(
          [this] {
              // The callback runs while the list and the manager are still in place; they are
              // released after it.
              _doClose();
              _list->Clear();
              _operationManager.reset();
          },
          [this] { return _list && _list->CompletedCount() > 0; })
    , _doClose(std::move(doClose))
    , _uiThreadService(std::move(uiThreadService))
{
    Shared::Diagnostics::Guard::IsNotNull(_doClose, "doClose");
    // Exporting is only the starting type; SetOperationManager replaces it with that of the
    // manager it is given.
    _list = std::make_shared<TypedDocumentOperationManagerList>(_uiThreadService, DocumentOperationType::Exporting);
    _listViewModel = std::make_shared<DocumentOperations::TypedDocumentOperationManagerListViewModel>(_uiThreadService);
    _listViewModel->SetData(_list);
    _listConnection = _list->PropertyChanged.Subscribe(
        [this, ui = _uiThreadService, alive = std::weak_ptr<bool>(_alive)](const QString& name) {
            // The passed-on call may run after this object is gone, so it checks the weak flag
            // before it touches this.
            ui->Invoke(
                [this, alive, name] {
                    if (alive.lock())
                        OnListChanged(name);
                },
                false);
        });
}

ActiveDocumentOperationManagerViewModel::~ActiveDocumentOperationManagerViewModel()
{
    // Stops new notifications before the members go.
    _listConnection.Disconnect();
}

void ActiveDocumentOperationManagerViewModel::SetOperationManager(ManagerPtr manager)
{
    // The old entry is removed before the type changes, and the type is set before the new entry
    // is added. A null manager just leaves the list empty.
    _list->Clear();
    _operationManager = std::move(manager);
    if (_operationManager) {
        _list->SetType(_operationManager->Type());
        _list->AddItem(_operationManager);
    }
}

void ActiveDocumentOperationManagerViewModel::OnListChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("CompletedCount")) {
        // The command's test reads the same count: at 0 it is disabled and the flag is false, at 1
        // it is enabled and the flag is true.
        CloseCommand.Refresh();
        SetValue(_isOperationFinished, _list->CompletedCount() > 0, "IsOperationFinished");
    }
}

const Shared::Foundation::Qml::BindingTable<ActiveDocumentOperationManagerViewModel>&
ActiveDocumentOperationManagerViewModel::Bindings()
{
    using M = ActiveDocumentOperationManagerViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsOperationFinished", &M::IsOperationFinished)
                                  .ViewModel("ListViewModel", &M::ListViewModel)
                                  .Command("CloseCommand", &M::CloseCommand);
    return table;
}

} // namespace Kestrova::Views::Workspace
