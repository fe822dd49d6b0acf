#pragma once

#include "Kv.App/Services/TypedDocumentOperationManagerList.h"
#include "Kv.App/Views/DocumentOperations/TypedDocumentOperationManagerListViewModel.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Views::Workspace {

// The panel of the displayed host's long operation: its list, and the close
// button once one operation of it completed. Lives on the UI thread.
class ActiveDocumentOperationManagerViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using ManagerPtr = std::shared_ptr<::Kestrova::Services::DocumentOperationManager>;

    // Throws ArgumentNullException ("doClose", then "uiThreadService").
    ActiveDocumentOperationManagerViewModel(std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                                            std::function<void()> doClose);
    ~ActiveDocumentOperationManagerViewModel() override;

    const ManagerPtr& OperationManager() const { return _operationManager; }
    ::Kestrova::Services::TypedDocumentOperationManagerList& OperationManagerList() { return *_list; }
    // The list's rows and their commands, as the list view shows them.
    const std::shared_ptr<DocumentOperations::TypedDocumentOperationManagerListViewModel>& ListViewModel() const
    {
        return _listViewModel;
    }
    bool IsOperationFinished() const { return _isOperationFinished; }

    // Shows that manager alone; null empties the panel.
    void SetOperationManager(ManagerPtr manager);

    Shared::Foundation::RelayCommand<> CloseCommand;

    static const Shared::Foundation::Qml::BindingTable<ActiveDocumentOperationManagerViewModel>& Bindings();

private:
    void OnListChanged(const QString& propertyName);

    std::function<void()> _doClose;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<::Kestrova::Services::TypedDocumentOperationManagerList> _list;
    std::shared_ptr<DocumentOperations::TypedDocumentOperationManagerListViewModel> _listViewModel;
    ManagerPtr _operationManager;
    bool _isOperationFinished = false;
    Shared::Types::Framework::EventConnection _listConnection;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Workspace
