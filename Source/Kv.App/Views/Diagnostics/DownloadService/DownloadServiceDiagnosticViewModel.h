#pragma once

#include "Kv.Cloud/Services/CloudResource.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace Kestrova::Cloud::Services {
class IDownloadService;
}

namespace Kestrova::Views::Diagnostics::DownloadService {

// The resources the download service keeps current, read at construction
// and on each refresh only.
class DownloadServiceDiagnosticViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using ResourceMap = QHash<::Kestrova::Cloud::Services::CloudResource, std::int32_t>;

    // Throws ArgumentNullException ("downloadService").
    explicit DownloadServiceDiagnosticViewModel(std::shared_ptr<::Kestrova::Cloud::Services::IDownloadService> downloadService);

    const ResourceMap& RegisteredResources() const { return _registeredResources; }
    std::int32_t AnnotationCount() const { return _annotationCount; }
    std::int32_t TotalCount() const { return _totalCount; }
    Shared::Foundation::RelayCommand<>& RefreshCommand() { return _refreshCommand; }

    void DoRefresh();

    // One line per resource: its type, its ids and its count.
    QStringList ResourceLines() const;

    static const Shared::Foundation::Qml::BindingTable<DownloadServiceDiagnosticViewModel>& Bindings();

private:
    std::shared_ptr<::Kestrova::Cloud::Services::IDownloadService> _downloadService;
    ResourceMap _registeredResources;
    std::int32_t _annotationCount = 0;
    std::int32_t _totalCount = 0;
    Shared::Foundation::RelayCommand<> _refreshCommand;
};

} // namespace Kestrova::Views::Diagnostics::DownloadService
