#pragma once

#include "Kv.App/Services/TypedDocumentOperationManagerList.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <unordered_map>

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Views::DocumentOperations {

// What one operation list view shows: a mirror of the list it is given, in
// progress and completed. Additions go to the end of the mirror, whatever
// place the list gave them; removals go by identity. A manager's own change
// refreshes its row alone. Lives on the UI thread: the list's and the
// managers' changes are posted there.
class TypedDocumentOperationManagerListViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using List = ::Kestrova::Services::TypedDocumentOperationManagerList;
    using ManagerPtr = List::ManagerPtr;
    using OperationType = ::Kestrova::Services::DocumentOperationType;
    using Managers = Shared::Types::Collections::ObservableCollection<ManagerPtr>;

    // Throws ArgumentNullException ("uiThreadService").
    explicit TypedDocumentOperationManagerListViewModel(
        std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService);
    ~TypedDocumentOperationManagerListViewModel() override;

    // Follows that list from now on; null empties the mirror and keeps the
    // last type.
    void SetData(std::shared_ptr<List> list);

    OperationType Type() const { return _type; }
    const Managers& InProgress() const { return _inProgress; }
    const Managers& Completed() const { return _completed; }
    bool ShowDivider() const { return ShowDivider(_inProgress.Count(), _completed.Count()); }
    bool IsAny() const { return _inProgress.Count() + _completed.Count() > 0; }

    // What a row binds of an operation, by its role names.
    static QVariantMap RowOf(const ::Kestrova::Services::DocumentOperationManager& manager);

    // By the operation's place in its group.
    Shared::Foundation::DelegateCommand<int> CancelCommand;
    Shared::Foundation::DelegateCommand<int> FurtherActionCommand;
    Shared::Foundation::DelegateCommand<int> ShowHelpCommand;

    // The header's symbol key for a type.
    static QString GetImage(OperationType type);
    // The SVG a symbol key stands for; empty for an unknown key.
    static QUrl ImageSource(const QString& key);
    static bool ShowDivider(qsizetype inProgress, qsizetype completed) { return inProgress > 0 && completed > 0; }

    static const Shared::Foundation::Qml::BindingTable<TypedDocumentOperationManagerListViewModel>& Bindings();

private:
    void OnListChanged(const QString& propertyName);
    void Mirror();
    void RaiseCountsSince(bool divider, bool any);
    void MirrorGroup(Managers& own, const QList<ManagerPtr>& source);
    void Follow(const ManagerPtr& manager);
    void Unfollow(const ManagerPtr& manager);
    void Refresh(const ManagerPtr& manager);

    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<List> _list;
    OperationType _type = OperationType::Exporting;
    Managers _inProgress;
    Managers _completed;
    Shared::Types::Framework::EventConnection _listConnection;
    // The managers in either group, each followed once.
    std::unordered_map<const ::Kestrova::Services::DocumentOperationManager*, Shared::Types::Framework::EventConnection>
        _followed;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::DocumentOperations
