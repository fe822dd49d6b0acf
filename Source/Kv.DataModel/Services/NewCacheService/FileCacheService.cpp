/*
 * Keeps one optional document id in a JSON file named by the key. Load and Save first take the
 * lock of that key from one process-wide table, so instances sharing a key name take turns. Load
 * copies the file into memory and hands the bytes to Parse; Save writes what Serialize returns. A
 * failure after the lock is taken is logged and then rethrown to the caller.
 */
#include "Kv.DataModel/Services/NewCacheService/FileCacheService.h"

#include "Kv.DataModel/Services/NewCacheService/CacheKeys.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"

#include <nlohmann/json.hpp>

namespace Kestrova::Services {

using namespace Shared::Services::Storage;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

FileCacheService::FileCacheService(QString key, std::shared_ptr<IDirectory> folder)
    : _key(std::move(key)), _folder(std::move(folder))
{
    CacheKeys::Check(_key, "key must not be null or whitespace");
    Shared::Diagnostics::Guard::IsNotNull(_folder, "folder");
}

Shared::Types::Async::AsyncLock<QString>& FileCacheService::KeyLock()
{
    // A function-local static is built once, on first use, and shared by all instances; a lock per
    // object would not keep two objects with the same key apart.
    static Shared::Types::Async::AsyncLock<QString> keyLock;
    return keyLock;
}

std::optional<QUuid> FileCacheService::Parse(const QByteArray& bytes)
{
    if (bytes.trimmed().isEmpty())
        return std::nullopt;
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value and
    // reads as no id.
    const auto document = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return std::nullopt;
    const auto id = document.find(DocPropertyId);
    if (id == document.end() || id->is_null())
        return std::nullopt;
    // A missing or null id means none, but one of another kind fails: {"Id": 5} throws.
    if (!id->is_string())
        throw Shared::Diagnostics::FormatException(QStringLiteral("The selected document id is not a text."));
    const QString text = QString::fromStdString(id->get<std::string>()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(text);
    if (uuid.isNull())
        throw Shared::Diagnostics::FormatException(QStringLiteral("The selected document id is not a GUID."));
    return uuid;
}

QByteArray FileCacheService::Serialize(const std::optional<QUuid>& uniqueDocId)
{
    nlohmann::json document = nlohmann::json::object();
    // A null QUuid is stored as null as well, because Parse throws on the all-zero text it would
    // otherwise become.
    if (uniqueDocId && !uniqueDocId->isNull())
        document[DocPropertyId] = uniqueDocId->toString(QUuid::WithoutBraces).toStdString();
    else
        document[DocPropertyId] = nullptr;
    return QByteArray::fromStdString(document.dump(2));
}

SharedTask<std::optional<QUuid>> FileCacheService::Load()
{
    auto held = co_await KeyLock().Lock(_key);
    try {
        // The first load of a key creates an empty file, which Parse reads as none.
        auto creating = _folder->CreateFile(_key, CollisionOption::OpenIfExists);
        auto file = co_await std::move(creating);
        auto buffer = ByteStream::FromBytes();
        auto copying = file->CopyTo(buffer);
        co_await std::move(copying);
        // Rewinds so that ReadAll starts at the first copied byte.
        buffer->Seek(0);
        co_return Parse(buffer->ReadAll());
    } catch (...) {
        Logger::Write(std::current_exception(), false, QStringLiteral("Load"));
        throw;
    }
}

SharedTask<void> FileCacheService::Save(std::optional<QUuid> uniqueDocId)
{
    auto held = co_await KeyLock().Lock(_key);
    try {
        auto creating = _folder->CreateFile(_key, CollisionOption::ReplaceExisting);
        auto file = co_await std::move(creating);
        auto copying = file->CopyFrom(ByteStream::FromBytes(Serialize(uniqueDocId)));
        co_await std::move(copying);
    } catch (...) {
        Logger::Write(std::current_exception(), false, QStringLiteral("Save"));
        throw;
    }
}

} // namespace Kestrova::Services
