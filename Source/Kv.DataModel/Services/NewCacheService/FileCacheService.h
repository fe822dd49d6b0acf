#pragma once

#include "Kv.DataModel/Services/NewCacheService/ICacheService2.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"

#include <memory>

namespace Kestrova::Services {

// The selected document's id in a small JSON file ({"Id": "..."}). No
// document is written as null; null and "" both read as none.
class FileCacheService final : public ICacheService2
{
public:
    static constexpr const char* DocPropertyId = "Id";
    static constexpr const char* SelectedDocumentFileName = "SelectedDocument.json";

    FileCacheService(QString key, std::shared_ptr<Shared::Services::Storage::IDirectory> folder);

    // none for an empty, blank or non-JSON file and a missing or blank "Id";
    // fails for an unreadable file and an "Id" that is not a GUID.
    Shared::Types::Async::SharedTask<std::optional<QUuid>> Load() override;
    Shared::Types::Async::SharedTask<void> Save(std::optional<QUuid> uniqueDocId) override;

    static Shared::Types::Async::AsyncLock<QString>& KeyLock();
    static std::optional<QUuid> Parse(const QByteArray& bytes);
    static QByteArray Serialize(const std::optional<QUuid>& uniqueDocId);

private:
    QString _key;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _folder;
};

} // namespace Kestrova::Services
