/*
 * Declares the queries that find document hosts, and the windows showing them, in the app's
 * windows model.
 */
#pragma once

#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"

namespace Kestrova::Services {

// Keeps no state: every query walks the windows' tab collections afresh.
// The collections are the UI thread's, and so are these queries.
class DocumentHostQueryService final : public IDocumentHostQueryService
{
public:
    explicit DocumentHostQueryService(std::shared_ptr<AppData::Window::AppModelWindows> windows);

    LazySequence<HostPtr> GetLoadedDocuments() const override;
    HostPtr GetLoadedDocumentByDocumentId(QUuid docId) const override;
    HostPtr GetLoadedDocumentBySourceFileAccessToken(const QString& token) const override;
    HostPtr GetLoadedDocumentBySourceFilePath(const QString& path) const override;
    HostPtr GetLoadedDocumentByCloudId(const QString& cloudId) const override;
    // True only for a host that has its document; a placeholder gives false even while a window
    // shows it.
    bool Contains(const HostPtr& documentHost) const override;
    LazySequence<WindowPtr> GetWindowsWithDocumentId(QUuid docId) const override;
    LazySequence<WindowPtr> GetWindowsWithCloudId(const QString& cloudId) const override;
    LazySequence<WindowPtr> GetWindowsWithSourceFileAccessToken(const QString& token) const override;
    QList<HostPtr> GetPersistableDocuments() const override;

private:
    QList<HostPtr> Hosts(const std::function<bool(const IDocumentHost&)>& keep) const;
    // Null when no loaded host matches; of several matches, the first in window and tab order is
    // returned.
    HostPtr FirstLoaded(const std::function<bool(const IDocumentHost&)>& match) const;
    // Takes match by value, since the returned sequence keeps it beyond the call.
    LazySequence<WindowPtr> WindowsWith(std::function<bool(const IDocumentHost&)> match) const;

    std::shared_ptr<AppData::Window::AppModelWindows> _windows;
};

} // namespace Kestrova::Services
