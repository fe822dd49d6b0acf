/*
 * Sorts document operations into four groups by type and keeps two figures over them: whether a
 * group has content, and how many operations are completed. A property change in a group is passed
 * to the UI service, whose callback sums all groups afresh; the close command is enabled from that
 * sum. An operation flagged for removal takes the same route out of its group. The queued
 * callbacks hold a weak reference to _alive and test _disposed, so one that runs after disposal
 * changes nothing.
 */
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Dashboard::v2::DocumentOperations {

using ::Kestrova::Services::DocumentOperationType;

// CloseCommand is declared ahead of the private fields and is therefore built first. Its callbacks
// read fields that are initialised later, so they must not run before construction has finished.
DashboardStatusViewModel::DashboardStatusViewModel(std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService)
    : CloseCommand([this] { DoClose(); }, [this] { return CanClose(); })
    , _uiThreadService(std::move(uiThreadService))
{
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
    _exports = std::make_shared<List>(_uiThreadService, DocumentOperationType::Exporting);
    _uploads = std::make_shared<List>(_uiThreadService, DocumentOperationType::Uploading);
    _downloads = std::make_shared<List>(_uiThreadService, DocumentOperationType::Retrieving);
    _sendToDocBuilder = std::make_shared<List>(_uiThreadService, DocumentOperationType::SendToDocBuilder);
    const auto mirror = [this](const std::shared_ptr<List>& list) {
        auto view = std::make_shared<GroupView>(_uiThreadService);
        view->SetData(list);
        return view;
    };
    _exportsView = mirror(_exports);
    _uploadsView = mirror(_uploads);
    _downloadsView = mirror(_downloads);
    _sendToDocBuilderView = mirror(_sendToDocBuilder);
    // Every group gets the same handler, which ignores the property name: whatever changed, the
    // totals are recounted over all four groups.
    for (const auto& list : {_exports, _uploads, _downloads, _sendToDocBuilder}) {
        _connections.push_back(list->PropertyChanged.Subscribe(
            [this, ui = _uiThreadService, alive = std::weak_ptr<bool>(_alive)](const QString&) {
                ui->Invoke(
                    [this, alive] {
                        // The order of the test matters: _disposed is a member and may be read
                        // only once the lock has shown that the view model still exists.
                        if (alive.lock() && !_disposed)
                            Recount();
                    },
                    false);
            }));
    }
}

DashboardStatusViewModel::~DashboardStatusViewModel()
{
    // Disconnecting comes first so that no new callbacks are queued; dropping _alive then makes
    // those already queued fail their lock.
    Dispose();
    _alive.reset();
}

// Runs its body once, so an explicit call followed by the destructor's call is harmless.
void DashboardStatusViewModel::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    for (auto& connection : _connections)
        connection.Disconnect();
    _connections.clear();
}

void DashboardStatusViewModel::AddOperationManager(ManagerPtr operationManager)
{
    Shared::Diagnostics::Guard::IsNotNull(operationManager, "operationManager");
    std::shared_ptr<List> group;
    switch (operationManager->Type()) {
    case DocumentOperationType::Uploading:
        group = _uploads;
        break;
    case DocumentOperationType::Exporting:
        group = _exports;
        break;
    case DocumentOperationType::Retrieving:
        group = _downloads;
        break;
    case DocumentOperationType::SendToDocBuilder:
        group = _sendToDocBuilder;
        break;
    }
    // A type outside the switch leaves the group null. Throwing here, before the subscription,
    // means a rejected operation leaves no connection behind.
    if (!group)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(
            QStringLiteral("Type"), static_cast<int>(operationManager->Type()), QStringLiteral("Not an operation type."));
    // A manager flagged for removal leaves its group, running or not.
    _connections.push_back(operationManager->PropertyChanged.Subscribe(
        [this, weak = std::weak_ptr(operationManager), ui = _uiThreadService,
         alive = std::weak_ptr<bool>(_alive)](const QString& name) {
            if (name != QLatin1String("IsFlaggedForRemoval"))
                return;
            ui->Invoke(
                [this, weak, alive, name] {
                    auto manager = weak.lock();
                    if (manager && alive.lock() && !_disposed)
                        OnOperationChanged(manager, name);
                },
                false);
        }));
    // Comes last because the move empties operationManager, which the subscription above still
    // needs. That subscription holds the manager weakly, so it does not keep a removed operation
    // alive.
    group->AddItem(std::move(operationManager));
}

void DashboardStatusViewModel::OnOperationChanged(const ManagerPtr& manager, const QString&)
{
    // The flag is read again because this runs from a queued call, and its value may have changed
    // since the notification.
    if (!manager->IsFlaggedForRemoval())
        return;
    for (const auto& list : {_exports, _uploads, _downloads, _sendToDocBuilder})
        if (list->Type() == manager->Type())
            list->RemoveItem(manager);
}

// Leaves the counts alone; they follow through Recount when a group reports a change.
void DashboardStatusViewModel::DoClose()
{
    for (const auto& list : {_exports, _uploads, _downloads, _sendToDocBuilder})
        list->ClearCompletedOnly();
}

void DashboardStatusViewModel::Recount()
{
    // Taken before the new count is stored, because CanClose reads _completedCount. Going from 0
    // to 2 completed turns it from false to true and refreshes the command; going from 2 to 3
    // leaves it true and refreshes nothing.
    const bool hadClose = CanClose();
    int completed = 0;
    bool any = false;
    for (const auto& list : {_exports, _uploads, _downloads, _sendToDocBuilder}) {
        completed += list->CompletedCount();
        any = any || list->IsAny();
    }
    SetValue(_hasContent, any, "HasContent");
    SetValue(_completedCount, completed, "CompletedCount");
    if (hadClose != CanClose())
        CloseCommand.Refresh();
}

const Shared::Foundation::Qml::BindingTable<DashboardStatusViewModel>& DashboardStatusViewModel::Bindings()
{
    using M = DashboardStatusViewModel;
    // Built on the first call and shared by all instances. The list names are bound to the
    // mirroring views, not to the groups themselves.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("HasContent", &M::HasContent)
                                  .Property("CompletedCount", &M::CompletedCount)
                                  .Command("CloseCommand", &M::CloseCommand)
                                  .ViewModel("UploadOperationsList", &M::UploadOperationsView)
                                  .ViewModel("DownloadOperationsList", &M::DownloadOperationsView)
                                  .ViewModel("ExportOperationsList", &M::ExportOperationsView)
                                  .ViewModel("SendToDocBuilderOperationsList", &M::SendToDocBuilderOperationsView);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::DocumentOperations
