/*
 * Saves the open tabs as JSON, reads them back at start, and keeps the list of recently closed
 * tabs in memory. A save turns each host into a stub, serialises the stubs with the folder's
 * version and writes the text under a lock; a load runs the other way and gives an empty list on
 * failure. The folder is fetched at first use and then kept. The closed list grows at its end, and
 * its changes finish by raising the event.
 */
#include "Kv.DataModel/Services/Tabs/TabPersistenceService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Services/Storage/StorageType.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Storage::CollisionOption;
using Shared::Types::Async::SharedTask;

namespace {

// The minimum date-time with offset, which a missing member reads as.
const QDateTime& MinimumDateTime()
{
    // Written to the file as 0001-01-01T00:00:00+00:00.
    static const QDateTime minimum(QDate(1, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 0);
    return minimum;
}

nlohmann::ordered_json Text(const QString& value)
{
    // Null and empty texts stay distinct in the file: null becomes a JSON null, which ReadText
    // turns back into a null text, and empty becomes "".
    if (value.isNull())
        return nullptr;
    return value.toStdString();
}

QString ReadText(const nlohmann::json& value)
{
    if (value.is_null())
        return {};
    if (!value.is_string())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("A text member holds another value."));
    return QString::fromStdString(value.get<std::string>());
}

bool ReadBool(const nlohmann::json& value)
{
    // No conversion is tried: 0 or "true" throws, and the exception ends the whole load, not just
    // this entry.
    if (!value.is_boolean())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("A true/false member holds another value."));
    return value.get<bool>();
}

QUuid ReadUuid(const nlohmann::json& value)
{
    const QString text = ReadText(value);
    if (text.isNull())
        return {};
    const QUuid id = QUuid::fromString(text);
    // QUuid::fromString answers a null id both for malformed text and for the all-zero id.
    // Comparing the text tells them apart, so a null id written by Serialize can be read back.
    if (id.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("An id member holds no id."));
    return id;
}

QDateTime ReadDateTime(const nlohmann::json& value)
{
    const QDateTime parsed = QDateTime::fromString(ReadText(value), Qt::ISODateWithMs);
    // A JSON null arrives here as an empty text and throws too; the minimum date is the fallback
    // for an absent member alone.
    if (!parsed.isValid())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("A date member holds no date."));
    // Replaces a local or UTC time by one with a fixed offset. The instant and the clock reading
    // stay the same, and the offset no longer depends on the machine's time zone.
    return parsed.toOffsetFromUtc(parsed.offsetFromUtc());
}

} // namespace

TabPersistenceService::TabPersistenceService(std::shared_ptr<IFileSystemService> fileSystemService,
                                             std::shared_ptr<IDocumentHostQueryService> documentHostQueryService)
    : _fileSystemService(std::move(fileSystemService))
    , _documentHostQueryService(std::move(documentHostQueryService))
{
    // The fields are checked rather than the parameters, which the moves above have already
    // emptied.
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    Guard::IsNotNull(_documentHostQueryService, "documentHostQueryService");
}

// The folders exist only once the file system service has been initialised,
// which may be after this service was made: taken at the first use.
std::shared_ptr<Shared::Services::Storage::IDirectory> TabPersistenceService::Folder(uint32_t* version)
{
    // Two first calls on different threads would otherwise both fill the folder and version.
    std::lock_guard lock(_folderMutex);
    if (!_folder) {
        const auto folders = _fileSystemService->AppData();
        // Throws before anything is stored, so a call made too early leaves the fields unset and
        // the next call asks again.
        if (!folders || !folders->LocalVFolder())
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The data folders are not ready."));
        _folder = folders->LocalVFolder();
        _version = folders->CurrentVersionVFolder();
    }
    if (version)
        *version = _version;
    return _folder;
}

// A restored tab still loading is written from the entry it was restored
// from, so that quitting during the restore keeps it.
std::optional<TabPersistenceService::ContextDocStub> TabPersistenceService::StubOf(const IDocumentHost& host)
{
    // The open document takes precedence over the stub, so the entry carries its current name,
    // dates and flags.
    if (const auto doc = host.Doc()) {
        return ContextDocStub(doc->IsTemporary(), doc->IsModified(), doc->SourceFileAccessToken(), doc->UniqueDocId(),
                              doc->CloudId(), doc->UserId(), doc->DisplayName(), doc->LastAccessed(),
                              doc->DateDocumentModified());
    }
    return host.PendingStub();
}

SharedTask<void> TabPersistenceService::SaveLoadedDocuments()
{
    // Keeps the service alive while the coroutine is suspended. Going through the weak pointer
    // gives null instead of throwing when no shared pointer owns the service.
    const auto self = weak_from_this().lock();
    QList<ContextDocStub> stubs;
    try {
        for (const auto& host : _documentHostQueryService->GetPersistableDocuments()) {
            // A host with neither a document nor a stub is left out.
            if (auto stub = StubOf(*host))
                stubs.push_back(std::move(*stub));
        }
    } catch (...) {
        // SaveStubs has its own handler, so this one covers the gathering of the hosts. Returning
        // here leaves the file as it was, instead of replacing it with a partial list.
        Logger::AsCritical(QStringLiteral("Unable to save active documents"))
            .WithException(std::current_exception())
            .Write();
        co_return;
    }
    co_await SaveStubs(std::move(stubs));
}

SharedTask<void> TabPersistenceService::NotifyInitialiseComplete()
{
    return SaveLoadedDocuments();
}

SharedTask<void> TabPersistenceService::SaveStubs(QList<ContextDocStub> stubs)
{
    const auto self = weak_from_this().lock();
    // Held until the coroutine ends, so two saves cannot interleave their writes to the same file.
    auto held = co_await _saveLock.Lock();
    try {
        uint32_t version = 0;
        const auto folder = Folder(&version);
        const QString text = QString::fromUtf8(Serialize(stubs, version));
        auto creating = folder->CreateFile(QString::fromLatin1(FileName), CollisionOption::OpenIfExists);
        const auto file = co_await std::move(creating);
        if (file) {
            auto writing = file->WriteText(text);
            co_await std::move(writing);
        }
    } catch (...) {
        Logger::AsCritical(QStringLiteral("Unable to save active documents"))
            .WithException(std::current_exception())
            .Write();
    }
}

SharedTask<QList<TabPersistenceService::ContextDocStub>> TabPersistenceService::LoadStubs()
{
    const auto self = weak_from_this().lock();
    // Declared outside the try block so that the handler can log what was read; it is still empty
    // when the failure came before the reading.
    QString text;
    try {
        const auto folder = Folder(nullptr);
        auto getting = folder->GetFile(QString::fromLatin1(FileName));
        const auto file = co_await std::move(getting);
        // A file that does not exist yet is an ordinary case and is not logged.
        if (!file)
            co_return QList<ContextDocStub>();
        auto reading = file->ReadText();
        text = co_await std::move(reading);
        if (text.isEmpty())
            co_return QList<ContextDocStub>();
        co_return Deserialize(text.toUtf8());
    } catch (...) {
        Logger::AsCritical(QStringLiteral("Failed to parse ActiveDocuments.json."))
            .WithProperty(QStringLiteral("json"), text)
            .WithException(std::current_exception())
            .Write();
    }
    co_return QList<ContextDocStub>();
}

QString TabPersistenceService::FormatDateTime(const QDateTime& value)
{
    // An invalid date is written as the minimum one, since ReadDateTime would throw on an empty
    // text and lose the whole list.
    const QDateTime at = value.isValid() ? value.toOffsetFromUtc(value.offsetFromUtc()) : MinimumDateTime();
    QString text = at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Padding comes before trimming so that the digits keep their places: 120 ms becomes .12, 5 ms
    // becomes .005, and 0 ms adds nothing.
    if (const int ms = at.time().msec(); ms != 0) {
        QString fraction = QString::number(ms).rightJustified(3, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        text += QLatin1Char('.') + fraction;
    }
    const int offset = at.offsetFromUtc();
    // The sign is added separately, so the division works on the absolute value: an offset of
    // -19800 seconds is 330 minutes and gives -05:30.
    const int minutes = std::abs(offset) / 60;
    text += QStringLiteral("%1%2:%3")
                .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return text;
}

QByteArray TabPersistenceService::Serialize(const QList<ContextDocStub>& stubs, uint32_t version)
{
    // The ordered kind of JSON keeps members in the order they are assigned below; the plain kind
    // would sort them by name.
    nlohmann::ordered_json documents = nlohmann::ordered_json::array();
    for (const auto& stub : stubs) {
        nlohmann::ordered_json entry;
        entry["IsTemporary"] = stub.IsTemporary;
        entry["IsModified"] = stub.IsModified;
        entry["SourceFileAccessToken"] = Text(stub.SourceFileAccessToken);
        entry["UniqueDocId"] = stub.UniqueDocId.toString(QUuid::WithoutBraces).toStdString();
        entry["CloudDocId"] = Text(stub.CloudDocId);
        // Derived from the cloud id at each write, so it cannot disagree with CloudDocId in the
        // same entry.
        entry["IsOnline"] = !stub.CloudDocId.isEmpty();
        entry["UserId"] = Text(stub.UserId);
        entry["DisplayName"] = Text(stub.DisplayName);
        entry["LastAccessed"] = FormatDateTime(stub.LastAccessed).toStdString();
        entry["LastModified"] = FormatDateTime(stub.LastModified).toStdString();
        documents.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["Version"] = version;
    root["Documents"] = std::move(documents);
    return QByteArray::fromStdString(root.dump(2));
}

QList<TabPersistenceService::ContextDocStub> TabPersistenceService::Deserialize(const QByteArray& json)
{
    const auto root = nlohmann::json::parse(json.toStdString());
    if (!root.is_object())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The tab file holds no object."));
    // Finds a member whatever its letter case, so "documents" serves as well as "Documents". Null
    // means the member is absent; a member holding a JSON null still gives a pointer. The pointer
    // leads into the parsed object and is valid only as long as that lives.
    const auto member = [](const nlohmann::json& object, const char* name) -> const nlohmann::json* {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (QString::fromStdString(it.key()).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return &it.value();
        }
        return nullptr;
    };

    QList<ContextDocStub> stubs;
    const auto* documents = member(root, "Documents");
    // No list at all counts as no tabs, whereas a list of another kind is an error.
    if (!documents || documents->is_null())
        return stubs;
    if (!documents->is_array())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The tab list is no array."));
    for (const auto& entry : *documents) {
        // One bad entry fails the whole file: the exception reaches LoadStubs, which logs it and
        // returns no tabs.
        if (!entry.is_object())
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("A tab entry is no object."));
        // The fallback serves absent members only. A JSON null goes to the reader, which yields a
        // null text or id but throws for a flag or a date.
        const auto read = [&](const char* name, auto reader, auto fallback) {
            const auto* value = member(entry, name);
            return value ? reader(*value) : fallback;
        };
        // "IsOnline" is not read: the constructor derives it from the cloud id.
        stubs.push_back(ContextDocStub(read("IsTemporary", ReadBool, false), read("IsModified", ReadBool, false),
                                       read("SourceFileAccessToken", ReadText, QString()),
                                       read("UniqueDocId", ReadUuid, QUuid()), read("CloudDocId", ReadText, QString()),
                                       read("UserId", ReadText, QString()), read("DisplayName", ReadText, QString()),
                                       read("LastAccessed", ReadDateTime, MinimumDateTime()),
                                       read("LastModified", ReadDateTime, MinimumDateTime())));
    }
    return stubs;
}

std::optional<ClosedDocumentHostData> TabPersistenceService::LatestClosedDocumentHost() const
{
    // Calling back() on an empty list is undefined, so the check must come first.
    if (_closed.isEmpty())
        return std::nullopt;
    return _closed.back();
}

void TabPersistenceService::AddClosedDocumentHost(const ClosedDocumentHostData& data)
{
    _closed.push_back(data);
    RaiseChanged();
}

void TabPersistenceService::AddClosedDocumentHosts(const QList<ClosedDocumentHostData>& data)
{
    // The last element given becomes the latest closed tab. The event is raised once for the whole
    // batch, not once per entry.
    _closed.append(data);
    RaiseChanged();
}

void TabPersistenceService::RemoveLastClosedDocumentHost()
{
    // Taking from an empty list would be undefined; the event is raised even then.
    if (!_closed.isEmpty())
        _closed.pop_back();
    RaiseChanged();
}

void TabPersistenceService::RemoveClosedDocumentHost(const ClosedDocumentHostData& documentHostData)
{
    if (documentHostData.IsCloud()) {
        // For a cloud document the cloud id alone decides; unique id and token are not compared.
        _closed.removeIf([&](const ClosedDocumentHostData& entry) { return entry.CloudId() == documentHostData.CloudId(); });
    } else {
        // No token names no file: a document without one (new, or cloud)
        // would otherwise take every other tokenless entry with it.
        const QString& token = documentHostData.SourceFileAccessToken();
        // Either match is enough, so one call may remove several entries: one with the same unique
        // id and another with the same token.
        _closed.removeIf([&](const ClosedDocumentHostData& entry) {
            return entry.UniqueDocId() == documentHostData.UniqueDocId() ||
                   (!token.isEmpty() && entry.SourceFileAccessToken() == token);
        });
    }
    RaiseChanged();
}

void TabPersistenceService::RemoveClosedDocumentHost(const QString& cloudId)
{
    // Removes duplicates too, since adding does not check whether the cloud id is already listed.
    _closed.removeIf([&](const ClosedDocumentHostData& entry) { return entry.CloudId() == cloudId; });
    RaiseChanged();
}

void TabPersistenceService::RaiseChanged()
{
    // The callers change the list first, so a handler that asks for it here sees the new content.
    RecentlyClosedDocumentHostsChanged.Raise(this);
}

} // namespace Kestrova::Services
