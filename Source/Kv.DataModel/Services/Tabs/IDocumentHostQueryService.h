#pragma once

#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Tabs/LazySequence.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <memory>

namespace Kestrova::Services {

// Questions about the open documents of all windows together, answered by
// walking the windows' tab collections at the moment of the call. Texts are
// compared ordinally and exactly.
class IDocumentHostQueryService
{
public:
    using HostPtr = std::shared_ptr<IDocumentHost>;
    using WindowPtr = std::shared_ptr<AppData::Window::AppModelWindow>;

    virtual ~IDocumentHostQueryService() = default;

    // The loaded hosts of every window (windows in list order, tabs in tab
    // order), each host once, at its first place.
    virtual LazySequence<HostPtr> GetLoadedDocuments() const = 0;
    // The first loaded host that matches; null for none.
    virtual HostPtr GetLoadedDocumentByDocumentId(QUuid docId) const = 0;
    virtual HostPtr GetLoadedDocumentBySourceFileAccessToken(const QString& token) const = 0;
    virtual HostPtr GetLoadedDocumentBySourceFilePath(const QString& path) const = 0;
    virtual HostPtr GetLoadedDocumentByCloudId(const QString& cloudId) const = 0;
    // Whether the host object is among the loaded hosts of any window.
    virtual bool Contains(const HostPtr& documentHost) const = 0;
    // The windows holding any host, loaded or not, that matches; each once.
    virtual LazySequence<WindowPtr> GetWindowsWithDocumentId(QUuid docId) const = 0;
    virtual LazySequence<WindowPtr> GetWindowsWithCloudId(const QString& cloudId) const = 0;
    virtual LazySequence<WindowPtr> GetWindowsWithSourceFileAccessToken(const QString& token) const = 0;
    // What the tab file keeps, in the order of GetLoadedDocuments: the loaded
    // hosts and, in their places, restored hosts still loading.
    virtual QList<HostPtr> GetPersistableDocuments() const = 0;
};

} // namespace Kestrova::Services
