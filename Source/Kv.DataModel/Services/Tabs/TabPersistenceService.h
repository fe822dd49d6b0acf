#pragma once

#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"

#include <QByteArray>

#include <memory>
#include <mutex>

namespace Kestrova::Services {

class IFileSystemService;

// Writes are serialised by one asynchronous lock, so overlapping saves from
// several windows write one after the other and the last wins; the file is
// replaced whole (a complete temporary file renamed over it). Reading does
// not wait for a write. The recently closed list is the UI thread's. Made
// with std::make_shared, a save in flight keeps the service alive.
class TabPersistenceService final : public ITabPersistenceService,
                                    public std::enable_shared_from_this<TabPersistenceService>
{
public:
    static constexpr auto FileName = "ActiveDocuments.json";

    TabPersistenceService(std::shared_ptr<IFileSystemService> fileSystemService,
                          std::shared_ptr<IDocumentHostQueryService> documentHostQueryService);

    Shared::Types::Async::SharedTask<void> SaveLoadedDocuments() override;
    Shared::Types::Async::SharedTask<void> SaveStubs(QList<ContextDocStub> stubs) override;
    Shared::Types::Async::SharedTask<QList<ContextDocStub>> LoadStubs() override;
    Shared::Types::Async::SharedTask<void> NotifyInitialiseComplete() override;

    QList<ClosedDocumentHostData> RecentlyClosedDocumentHosts() const override { return _closed; }
    std::optional<ClosedDocumentHostData> LatestClosedDocumentHost() const override;
    void AddClosedDocumentHost(const ClosedDocumentHostData& data) override;
    void AddClosedDocumentHosts(const QList<ClosedDocumentHostData>& data) override;
    void RemoveLastClosedDocumentHost() override;
    void RemoveClosedDocumentHost(const ClosedDocumentHostData& documentHostData) override;
    void RemoveClosedDocumentHost(const QString& cloudId) override;

    // The file's text for these entries: indented, members in file order.
    static QByteArray Serialize(const QList<ContextDocStub>& stubs, uint32_t version);
    // Throws on malformed text; names are matched without regard to case.
    static QList<ContextDocStub> Deserialize(const QByteArray& json);
    // How date-times are written: ISO 8601 with the offset, fractions only
    // when there are any.
    static QString FormatDateTime(const QDateTime& value);

private:
    std::shared_ptr<Shared::Services::Storage::IDirectory> Folder(uint32_t* version);
    static std::optional<ContextDocStub> StubOf(const IDocumentHost& host);
    void RaiseChanged();

    std::shared_ptr<IFileSystemService> _fileSystemService;
    std::shared_ptr<IDocumentHostQueryService> _documentHostQueryService;
    std::mutex _folderMutex;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _folder;
    uint32_t _version = 0;
    Shared::Types::Async::AsyncLock<> _saveLock;
    QList<ClosedDocumentHostData> _closed;
};

} // namespace Kestrova::Services
