#pragma once

#include "Kv.App/Services/TypedDocumentOperationManagerList.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QVariantList>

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
    bool IsOperationFinished() const { return _isOperationFinished; }

    // Shows that manager alone; null empties the panel.
    void SetOperationManager(ManagerPtr manager);

    // What the view lists, one map per operation (title, progress, marks,
    // failure heading key and reason, further action).
    QVariantList InProgressItems() const;
    QVariantList CompletedItems() const;
    int OperationType() const { return static_cast<int>(_list->Type()); }

    Shared::Foundation::RelayCommand<> CloseCommand;
    // By the operation's place in the in-progress group.
    Shared::Foundation::DelegateCommand<int> CancelCommand;
    // By the operation's place in the completed group.
    Shared::Foundation::DelegateCommand<int> FurtherActionCommand;
    Shared::Foundation::DelegateCommand<int> ShowHelpCommand;

    static const Shared::Foundation::Qml::BindingTable<ActiveDocumentOperationManagerViewModel>& Bindings();

private:
    void OnListChanged(const QString& propertyName);

    std::function<void()> _doClose;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    std::unique_ptr<::Kestrova::Services::TypedDocumentOperationManagerList> _list;
    ManagerPtr _operationManager;
    bool _isOperationFinished = false;
    Shared::Types::Framework::EventConnection _listConnection;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Workspace
