/*
 * Answers look-ups over the document hosts shown as tabs, going window by window and tab by tab.
 * The public queries mostly supply a test, and the private walks apply it: one collects distinct
 * hosts, one stops at the first loaded match, one gathers windows. A host still waiting for its
 * document cannot be found through the loaded look-ups, but the window queries and the persistable
 * list can still return it.
 */
#include "Kv.App/Services/DocumentHostQueryService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <unordered_set>

namespace Kestrova::Services {

DocumentHostQueryService::DocumentHostQueryService(std::shared_ptr<AppData::Window::AppModelWindows> windows)
    : _windows(std::move(windows))
{
    Shared::Diagnostics::Guard::IsNotNull(_windows, "windows");
}

QList<IDocumentHostQueryService::HostPtr> DocumentHostQueryService::Hosts(
    const std::function<bool(const IDocumentHost&)>& keep) const
{
    QList<HostPtr> hosts;
    // Two windows may show the same host, so hosts are told apart by address: tabs A, B in one
    // window and B, C in the next give A, B, C.
    std::unordered_set<const IDocumentHost*> seen;
    for (const auto& window : _windows->Windows()) {
        for (const auto& host : *window->DocumentHosts()) {
            if (host && keep(*host) && seen.insert(host.get()).second)
                hosts.push_back(host);
        }
    }
    return hosts;
}

LazySequence<IDocumentHostQueryService::HostPtr> DocumentHostQueryService::GetLoadedDocuments() const
{
    // The sequence holds a plain pointer to this service, which must therefore still exist when
    // the sequence is walked.
    return LazySequence<HostPtr>([this] { return Hosts([](const IDocumentHost& host) { return host.Doc() != nullptr; }); });
}

QList<IDocumentHostQueryService::HostPtr> DocumentHostQueryService::GetPersistableDocuments() const
{
    // A tab whose document has not been opened yet counts through its stub; a host with neither
    // document nor stub is left out.
    return Hosts([](const IDocumentHost& host) { return host.Doc() != nullptr || host.PendingStub().has_value(); });
}

IDocumentHostQueryService::HostPtr DocumentHostQueryService::FirstLoaded(
    const std::function<bool(const IDocumentHost&)>& match) const
{
    for (const auto& window : _windows->Windows()) {
        for (const auto& host : *window->DocumentHosts()) {
            // The document is checked before match runs, so a match function may use Doc() without
            // its own null test.
            if (host && host->Doc() && match(*host))
                return host;
        }
    }
    return nullptr;
}

IDocumentHostQueryService::HostPtr DocumentHostQueryService::GetLoadedDocumentByDocumentId(QUuid docId) const
{
    return FirstLoaded([&](const IDocumentHost& host) { return host.DocId() == docId; });
}

IDocumentHostQueryService::HostPtr DocumentHostQueryService::GetLoadedDocumentBySourceFileAccessToken(
    const QString& token) const
{
    return FirstLoaded([&](const IDocumentHost& host) { return host.SourceFileAccessToken() == token; });
}

IDocumentHostQueryService::HostPtr DocumentHostQueryService::GetLoadedDocumentBySourceFilePath(const QString& path) const
{
    return FirstLoaded([&](const IDocumentHost& host) {
        const auto source = host.Doc()->SourceFile();
        // An exact, case-sensitive comparison: the same path in other letter case is not found.
        return source && source->Path() == path;
    });
}

IDocumentHostQueryService::HostPtr DocumentHostQueryService::GetLoadedDocumentByCloudId(const QString& cloudId) const
{
    return FirstLoaded([&](const IDocumentHost& host) { return host.CloudId() == cloudId; });
}

bool DocumentHostQueryService::Contains(const HostPtr& documentHost) const
{
    if (!documentHost)
        return false;
    // Compares addresses, not ids, so another host for the same document does not count.
    return FirstLoaded([&](const IDocumentHost& host) { return &host == documentHost.get(); }) != nullptr;
}

LazySequence<IDocumentHostQueryService::WindowPtr> DocumentHostQueryService::WindowsWith(
    std::function<bool(const IDocumentHost&)> match) const
{
    // Shares ownership of the windows model and owns the test, so the sequence does not depend on
    // this service staying alive.
    return LazySequence<WindowPtr>([windows = _windows, match = std::move(match)] {
        QList<WindowPtr> found;
        for (const auto& window : windows->Windows()) {
            for (const auto& host : *window->DocumentHosts()) {
                if (host && match(*host)) {
                    found.push_back(window);
                    // One matching tab is enough; going on would list a window twice when two of
                    // its tabs match.
                    break;
                }
            }
        }
        return found;
    });
}

LazySequence<IDocumentHostQueryService::WindowPtr> DocumentHostQueryService::GetWindowsWithDocumentId(QUuid docId) const
{
    // The id is captured by value because the sequence may be walked after this call has returned.
    return WindowsWith([docId](const IDocumentHost& host) { return host.DocId() == docId; });
}

LazySequence<IDocumentHostQueryService::WindowPtr> DocumentHostQueryService::GetWindowsWithCloudId(
    const QString& cloudId) const
{
    return WindowsWith([cloudId](const IDocumentHost& host) { return host.IsCloud() && host.CloudId() == cloudId; });
}

LazySequence<IDocumentHostQueryService::WindowPtr> DocumentHostQueryService::GetWindowsWithSourceFileAccessToken(
    const QString& token) const
{
    return WindowsWith([token](const IDocumentHost& host) { return host.SourceFileAccessToken() == token; });
}

} // namespace Kestrova::Services
