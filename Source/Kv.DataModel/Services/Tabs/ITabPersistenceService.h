#pragma once

#include "Kv.DataModel/Services/Tabs/ClosedDocumentHostData.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDocStub.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>

#include <optional>

namespace Kestrova::Services {

// The open tabs on disk ("ActiveDocuments.json" in the current-version local
// folder), which the next start reopens, and the recently closed tabs, kept
// in memory only. Failures to read or write are logged, never thrown.
class ITabPersistenceService
{
public:
    using ContextDocStub = Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;

    virtual ~ITabPersistenceService() = default;

    // Writes the tabs of all windows.
    virtual Shared::Types::Async::SharedTask<void> SaveLoadedDocuments() = 0;
    // Writes the given entries as the file.
    virtual Shared::Types::Async::SharedTask<void> SaveStubs(QList<ContextDocStub> stubs) = 0;
    // The file's entries; none for a missing, empty or unreadable file.
    virtual Shared::Types::Async::SharedTask<QList<ContextDocStub>> LoadStubs() = 0;
    // The start-up restore is done: writes the tabs at once.
    virtual Shared::Types::Async::SharedTask<void> NotifyInitialiseComplete() = 0;

    // Oldest first.
    virtual QList<ClosedDocumentHostData> RecentlyClosedDocumentHosts() const = 0;
    virtual std::optional<ClosedDocumentHostData> LatestClosedDocumentHost() const = 0;
    virtual void AddClosedDocumentHost(const ClosedDocumentHostData& data) = 0;
    virtual void AddClosedDocumentHosts(const QList<ClosedDocumentHostData>& data) = 0;
    virtual void RemoveLastClosedDocumentHost() = 0;
    // A local entry removes every entry sharing its unique id or its access
    // token; a cloud entry every entry with its cloud id.
    virtual void RemoveClosedDocumentHost(const ClosedDocumentHostData& documentHostData) = 0;
    virtual void RemoveClosedDocumentHost(const QString& cloudId) = 0;

    // Raised after every change of the recently closed list.
    Shared::Types::Framework::Event<ITabPersistenceService*> RecentlyClosedDocumentHostsChanged;
};

} // namespace Kestrova::Services
