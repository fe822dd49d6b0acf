/*
 * Shows what the download service has registered, as sorted text lines and two counters. DoRefresh
 * copies the service's map into a member and derives both counters from that copy, while
 * ResourceLines formats the same copy on demand, so lines and counts agree until the next refresh.
 */
#include "Kv.App/Views/Diagnostics/DownloadService/DownloadServiceDiagnosticViewModel.h"

#include "Kv.Cloud/Services/IDownloadService.h"

#include "Kv.Shared.Diagnostics/Guard.h"


namespace Kestrova::Views::Diagnostics::DownloadService {

using ::Kestrova::Cloud::Enumerations::CloudResourceType;

DownloadServiceDiagnosticViewModel::DownloadServiceDiagnosticViewModel(
    std::shared_ptr<::Kestrova::Cloud::Services::IDownloadService> downloadService)
    : _downloadService(std::move(downloadService)), _refreshCommand([this] { DoRefresh(); })
{
    Shared::Diagnostics::Guard::IsNotNull(_downloadService, "downloadService");
    DoRefresh();
}

// Counts entries, not their values: one annotation registered 3 times and one page registered 2
// times give an AnnotationCount of 1 and a TotalCount of 2.
void DownloadServiceDiagnosticViewModel::DoRefresh()
{
    _registeredResources = _downloadService->GetRegisteredResources();
    RaisePropertyChanged("RegisteredResources");
    RaisePropertyChanged("ResourceLines");
    std::int32_t annotations = 0;
    for (auto it = _registeredResources.cbegin(); it != _registeredResources.cend(); ++it) {
        if (it.key().Type == CloudResourceType::Annotation)
            ++annotations;
    }
    SetValue(_annotationCount, annotations, "AnnotationCount");
    SetValue(_totalCount, static_cast<std::int32_t>(_registeredResources.size()), "TotalCount");
}

// Ids that are empty are left out. A resource of type value 2 with document "d1", page "p4" and
// count 3 reads "Type 2, document d1, page p4, x3".
QStringList DownloadServiceDiagnosticViewModel::ResourceLines() const
{
    QStringList lines;
    for (auto it = _registeredResources.cbegin(); it != _registeredResources.cend(); ++it) {
        const auto& resource = it.key();
        QStringList parts{QStringLiteral("Type %1").arg(static_cast<int>(resource.Type))};
        // Only the first entry spells out std::pair; it fixes the element type for the braced ones
        // after it.
        for (const auto& [name, value] : {std::pair{"document", resource.DocumentId}, {"page", resource.PageId},
                                           {"annotation", resource.AnnotationId}, {"user", resource.UserId},
                                           {"resource", resource.ResourceId}}) {
            if (!value.isEmpty())
                parts << QStringLiteral("%1 %2").arg(QLatin1String(name), value);
        }
        parts << QStringLiteral("x%1").arg(it.value());
        lines << parts.join(QStringLiteral(", "));
    }
    // QHash iterates in no defined order, so sorting keeps the lines in place between refreshes.
    // The order is by text: "Type 10" comes before "Type 2".
    lines.sort();
    return lines;
}

// ResourceLines, AnnotationCount and TotalCount are all raised by DoRefresh, which RefreshCommand
// runs.
const Shared::Foundation::Qml::BindingTable<DownloadServiceDiagnosticViewModel>&
DownloadServiceDiagnosticViewModel::Bindings()
{
    using M = DownloadServiceDiagnosticViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("ResourceLines", &M::ResourceLines)
                                  .Property("AnnotationCount", &M::AnnotationCount)
                                  .Property("TotalCount", &M::TotalCount)
                                  .Command("RefreshCommand", &M::RefreshCommand);
    return table;
}

} // namespace Kestrova::Views::Diagnostics::DownloadService
