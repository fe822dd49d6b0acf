#pragma once

#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/TypedDocumentOperationManagerList.h"
#include "Kv.App/Views/DocumentOperations/TypedDocumentOperationManagerListViewModel.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Views::Dashboard::v2::DocumentOperations {

// The dashboard's strip of the long operations it started, one group per
// kind, with one close button for every finished one. Operations may be
// added from any thread; the counts change on the UI thread.
class DashboardStatusViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using List = ::Kestrova::Services::TypedDocumentOperationManagerList;
    using ManagerPtr = std::shared_ptr<::Kestrova::Services::DocumentOperationManager>;

    // Throws ArgumentNullException ("uiThreadService").
    explicit DashboardStatusViewModel(std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService);
    ~DashboardStatusViewModel() override;

    const std::shared_ptr<List>& ExportOperationsList() const { return _exports; }
    const std::shared_ptr<List>& UploadOperationsList() const { return _uploads; }
    const std::shared_ptr<List>& DownloadOperationsList() const { return _downloads; }
    const std::shared_ptr<List>& SendToDocBuilderOperationsList() const { return _sendToDocBuilder; }

    using GroupView = Views::DocumentOperations::TypedDocumentOperationManagerListViewModel;
    // What each group's list view shows, mirroring its group.
    const std::shared_ptr<GroupView>& ExportOperationsView() const { return _exportsView; }
    const std::shared_ptr<GroupView>& UploadOperationsView() const { return _uploadsView; }
    const std::shared_ptr<GroupView>& DownloadOperationsView() const { return _downloadsView; }
    const std::shared_ptr<GroupView>& SendToDocBuilderOperationsView() const { return _sendToDocBuilderView; }

    bool HasContent() const { return _hasContent; }
    std::int32_t CompletedCount() const { return _completedCount; }
    bool CanClose() const { return _completedCount > 0; }

    // Into the group of its type. Throws ArgumentNullException
    // ("operationManager") and ArgumentOutOfRangeException ("Type") for a
    // type of none of the four groups.
    void AddOperationManager(ManagerPtr operationManager);
    // Clears every finished operation; the running ones stay.
    void DoClose();
    // Stops following the groups; once.
    void Dispose();

    Shared::Foundation::RelayCommand<> CloseCommand;

    static const Shared::Foundation::Qml::BindingTable<DashboardStatusViewModel>& Bindings();

private:
    void Recount();
    void OnOperationChanged(const ManagerPtr& manager, const QString& propertyName);

    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<List> _exports;
    std::shared_ptr<List> _uploads;
    std::shared_ptr<List> _downloads;
    std::shared_ptr<List> _sendToDocBuilder;
    std::shared_ptr<GroupView> _exportsView;
    std::shared_ptr<GroupView> _uploadsView;
    std::shared_ptr<GroupView> _downloadsView;
    std::shared_ptr<GroupView> _sendToDocBuilderView;
    bool _hasContent = false;
    std::int32_t _completedCount = 0;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Dashboard::v2::DocumentOperations
