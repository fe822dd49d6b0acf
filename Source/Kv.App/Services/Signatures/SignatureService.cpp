/*
 * Keeps the signature bank in memory, loads it once through the cache service and writes it back
 * whole after an add or an effective removal. The constructor starts Initialize; SaveBank waits
 * for that load and then takes _saveLock, so stored entries are merged in before a write replaces
 * the file. _mutex guards the list, the default, the group id, the phone's drawing and the pending
 * stop, and is released before an event is raised or a task awaited. A drawing from a phone
 * reaches OnReceivedSignature through the hub callback and is announced without being added to the
 * bank.
 */
#include "Kv.App/Services/Signatures/SignatureService.h"

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/SignatureSocketOperations.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/Cloud/Extensions/UserSignatureExtensions.h"
#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"
#include "Kv.DataModel/Services/NewCacheService/ICacheService.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QUuid>

namespace Kestrova::Services::Signatures {

using Cloud::Data::User::UserSignatureDto;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

// Goes through the shared ::Kestrova::Signature record, because the cloud conversion works on that
// type; the leading :: keeps it apart from the bank's own Signature struct.
UserSignatureDto ToRecord(const Signature& signature)
{
    ::Kestrova::Signature record(signature.Id, signature.Name, signature.Path, signature.CreatedDate);
    record.SetCompany(signature.Company);
    UserSignatureDto dto = UserSignatureExtensions::ToCloudDto(record);
    // Set once more after the conversion, so the stored date is the signature's own whatever
    // ToCloudDto filled in.
    dto.CreatedDate = signature.CreatedDate;
    return dto;
}

} // namespace

SignatureService::SignatureService(std::shared_ptr<ICacheService> cacheService,
                                   std::shared_ptr<IFileSystemService> fileSystemService,
                                   std::shared_ptr<Cloud::Services::IApiVersionService> apiVersionService,
                                   std::shared_ptr<Cloud::Services::ISignatureSocketOperations> socketOperations)
    : _cacheService(std::move(cacheService)), _apiVersionService(std::move(apiVersionService)),
      _socketOperations(std::move(socketOperations))
{
    // Three guards test members, as those parameters were moved from; fileSystemService is needed
    // only here and is still the parameter.
    Guard::IsNotNull(_cacheService, "cacheService");
    Guard::IsNotNull(fileSystemService, "fileSystemService");
    Guard::IsNotNull(_apiVersionService, "apiVersionService");
    Guard::IsNotNull(_socketOperations, "socketOperations");
    const auto folders = fileSystemService->AppData();
    // A missing folder is not refused here: Initialize reports it through the initialization task.
    _folder = folders ? folders->LocalVFolder() : nullptr;
    _initializationTask = Initialize();
}

SignatureService::SignaturePtr SignatureService::FromRecord(const ::Kestrova::Signature& record)
{
    auto signature = std::make_shared<Signature>();
    signature->Id = record.Id();
    signature->Name = record.Name();
    signature->Company = record.Company();
    signature->Path = record.Path();
    signature->CreatedDate = record.CreatedDate();
    return signature;
}

// The running load and the hub callback hold their own copy of this flag and test it before they
// touch the service again.
SignatureService::~SignatureService()
{
    *_alive = false;
}

// Keeps the order of the list. Entries must not be null, which Add ensures for those it appends.
QByteArray SignatureService::Write(const QList<SignaturePtr>& signatures)
{
    Cloud::Data::User::RootUserSignaturesDto root;
    for (const SignaturePtr& signature : signatures)
        root.Signatures.append(ToRecord(*signature));
    return Cloud::Serialization::Serialize(root, Cloud::Serialization::JsonStyle::Cache);
}

// Damage has two levels: a file that is too large, is no JSON or has a list of the wrong kind
// throws, while a bad entry costs only itself. With three entries of which the second has no id,
// two are returned in order and damaged is true.
QList<SignatureService::SignaturePtr> SignatureService::Read(const QByteArray& bytes, bool* damaged)
{
    if (damaged)
        *damaged = false;
    // The limit is 67,108,864 bytes; a file of exactly that size is still read.
    if (bytes.size() > MaximumFileSize)
        throw Shared::Diagnostics::FormatException(QStringLiteral("The signature bank is too large."));
    const nlohmann::json json = Cloud::Serialization::Parse(bytes);
    const Cloud::Serialization::RecordReader root(json, "signatures");
    const nlohmann::json* list = root.Find("signatures");
    // A file without the list counts as an empty bank, not as a damaged one.
    if (!list)
        return {};
    if (!list->is_array())
        throw Shared::Diagnostics::FormatException(QStringLiteral("The signature list is no array."));
    QList<SignaturePtr> signatures;
    for (const nlohmann::json& entry : *list) {
        try {
            auto signature = FromRecord(*UserSignatureExtensions::ToSignature(
                Cloud::Serialization::RecordReader::Value<UserSignatureDto>(entry, "signature")));
            // Thrown into the catch just below, so an entry without id is dropped like any other
            // unreadable one; SetDefault and Remove find signatures by id alone.
            if (signature->Id.isEmpty())
                throw Shared::Diagnostics::FormatException(QStringLiteral("A signature has no id."));
            signatures.append(std::move(signature));
        } catch (const std::exception&) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Failed to read a signature."));
            if (damaged)
                *damaged = true;
        }
    }
    return signatures;
}

// Runs once, from the constructor. It must not call SaveBank, which waits for this very task.
SharedTask<void> SignatureService::Initialize()
{
    // Thrown inside the coroutine, so it fails the initialization task and not the constructor.
    if (!_folder)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The local data folder is not there yet."));
    // Nobody owns this load: the service may go while it waits.
    const std::shared_ptr<bool> alive = _alive;
    // Local copies, so that nothing is read from the service after a wait until the alive flag was
    // tested.
    const std::shared_ptr<IDirectory> folder = _folder;
    const std::shared_ptr<ICacheService> cache = _cacheService;
    QByteArray bytes;
    bool readable = true;
    try {
        auto loading = cache->Load(QString::fromLatin1(SignaturesFile), folder);
        bytes = co_await std::move(loading);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to load signatures from local storage."));
        readable = false;
    }
    if (!*alive)
        co_return;
    QList<SignaturePtr> loaded;
    bool damaged = false;
    // A file that is empty or holds only white space is an empty bank and is not given to the
    // parser, which would reject it.
    if (readable && !bytes.trimmed().isEmpty()) {
        try {
            loaded = Read(bytes, &damaged);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Failed to deserialize Signatures."));
            // An exception from Read means that no entry counts; the raw bytes are still at hand
            // and are kept aside below.
            loaded.clear();
            damaged = true;
        }
    }
    if (damaged) {
        // The next write replaces the file: what could not be read stays here.
        try {
            auto keeping = cache->Save(QString::fromLatin1(UnreadableSignaturesFile), bytes, folder);
            co_await std::move(keeping);
            Logger::AsWarning(QStringLiteral("The unreadable signature bank was kept aside"))
                .WithProperty(QStringLiteral("File"), QString::fromLatin1(UnreadableSignaturesFile))
                .Write();
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Failed to keep the unreadable signatures."));
        }
        if (!*alive)
            co_return;
    }
    {
        // With A and B stored and C added during the load, the bank becomes A, B, C. Replacing the
        // list without the append would lose C.
        const std::lock_guard lock(_mutex);
        // Signatures added while loading come after the stored ones.
        loaded.append(_signatures);
        _signatures = std::move(loaded);
    }
    // Raised with the mutex released: a handler that calls Signatures takes the same mutex, which
    // is not recursive.
    SignaturesChanged.Raise();
}

SignatureService::SignaturePtr SignatureService::DefaultSignature() const
{
    const std::lock_guard lock(_mutex);
    return _default;
}

QList<SignatureService::SignaturePtr> SignatureService::Signatures() const
{
    const std::lock_guard lock(_mutex);
    return _signatures;
}

// Picks the first signature with that id. Choosing the current default again raises nothing, and
// the choice is not written to the file.
void SignatureService::SetDefault(const QString& id)
{
    {
        const std::lock_guard lock(_mutex);
        SignaturePtr found;
        for (const SignaturePtr& signature : _signatures) {
            if (signature->Id == id) {
                found = signature;
                break;
            }
        }
        if (!found || found == _default)
            return;
        _default = std::move(found);
    }
    DefaultSignatureChanged.Raise();
}

// The signature is in the list and announced before it is stored, so listeners need not wait for
// the disk; a failed save fails the task but leaves the signature in memory.
SharedTask<void> SignatureService::Add(SignaturePtr signature)
{
    if (!signature)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("signature"));
    if (signature->Id.isEmpty() || !signature->Path || !signature->Path->Data())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("A signature needs an id and ink."),
                                                     QStringLiteral("signature"));
    {
        const std::lock_guard lock(_mutex);
        _signatures.append(signature);
    }
    SignatureAdded.Raise(signature, true);
    auto saving = SaveBank();
    co_await std::move(saving);
}

// Drops every entry with that id. Listeners hear of the lost default first, then of the removal,
// and both before the file is written; an unknown id writes nothing.
SharedTask<void> SignatureService::Remove(QString id)
{
    bool removed = false;
    bool defaultRemoved = false;
    {
        const std::lock_guard lock(_mutex);
        removed = _signatures.removeIf([&id](const SignaturePtr& s) { return s->Id == id; }) > 0;
        if (_default && _default->Id == id) {
            _default.reset();
            defaultRemoved = true;
        }
    }
    if (defaultRemoved)
        DefaultSignatureChanged.Raise();
    if (!removed)
        co_return;
    SignatureRemoved.Raise(id);
    auto saving = SaveBank();
    co_await std::move(saving);
}

SharedTask<void> SignatureService::SaveBank()
{
    // A write must not run before the stored bank was read, or it would
    // replace the file with what this run added.
    try {
        // A failed load is ignored here: it must not keep later signatures from being stored.
        auto loading = InitializationTask();
        co_await std::move(loading);
    } catch (...) {
    }
    // Held until the coroutine ends, so writes do not overlap.
    auto held = co_await _saveLock.Lock();
    // The list is read only once the lock is held. If A and B are added in quick succession, the
    // second write contains both, and an older list cannot land on top of a newer one.
    const QByteArray bytes = Write(Signatures());
    auto saving = _cacheService->Save(QString::fromLatin1(SignaturesFile), bytes, _folder);
    co_await std::move(saving);
}

QString SignatureService::GroupId()
{
    const std::lock_guard lock(_mutex);
    if (_groupId.isEmpty())
        _groupId = QUuid::createUuid().toString(QUuid::Id128);
    return _groupId;
}

// Uses the same GroupId as StartListenForWebSignature, which is how the phone and this run meet.
// The log line carries neither the address nor the id.
QString SignatureService::GetWebSignatureUrl()
{
    const QString web = _apiVersionService->GetWebUrl();
    if (web.isEmpty())
        return {};
    const QString url = web + QStringLiteral("/signature?groupId=") + GroupId();
    Logger::AsInformation(QStringLiteral("The phone signing address was made")).Write();
    return url;
}

SignatureService::WebSignaturePtr SignatureService::WebSignature() const
{
    const std::lock_guard lock(_mutex);
    return _webSignature;
}

void SignatureService::OnReceivedSignature(const Cloud::Data::SignatureAnnotationDto& signature)
{
    SignaturePtr received;
    try {
        UserSignatureDto dto;
        // The drawing comes without a bank id, so it gets a fresh one and is wrapped as a record
        // with a single annotation; the conversion is then the one Read uses.
        dto.Id = ::Kestrova::Signature::NewId();
        dto.Annotations = {signature};
        received = FromRecord(*UserSignatureExtensions::ToSignature(dto));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("A signature from the phone was no drawing."));
        return;
    }
    {
        const std::lock_guard lock(_mutex);
        // Stored before the event, so a handler that asks for WebSignature gets this drawing and
        // not the one before.
        _webSignature = std::make_shared<const Cloud::Data::SignatureAnnotationDto>(signature);
    }
    WebSignatureReceived.Raise(received);
}

SharedTask<void> SignatureService::StartListenForWebSignature()
{
    // A stop still leaving the group would undo this start: it goes first.
    SharedTask<void> stopping;
    {
        const std::lock_guard lock(_mutex);
        // Copied under the mutex and awaited outside it; the lock must not be held across a wait.
        stopping = _stopping;
    }
    if (stopping.IsValid()) {
        try {
            // How the stop ended does not matter, only that it is over; its failure was handed to
            // FireAndForget when it began.
            co_await std::move(stopping);
        } catch (...) {
        }
    }
    const QString group = GroupId();
    // The hub may answer after the bank is gone: the callback checks.
    const std::shared_ptr<bool> alive = _alive;
    auto joining = _socketOperations->Start(group, [this, alive](std::optional<Cloud::Data::SignatureAnnotationDto> drawn) {
        // "ok" from the phone carries no drawing: nothing to take yet.
        if (*alive && drawn)
            OnReceivedSignature(*drawn);
    });
    co_await std::move(joining);
}

void SignatureService::StopListenForWebSignature()
{
    auto stopping = _socketOperations->Stop();
    {
        const std::lock_guard lock(_mutex);
        // The task is shared: one copy stays for the next start to wait on, the other goes to
        // FireAndForget, so this call returns at once.
        _stopping = stopping;
    }
    Shared::Types::Async::FireAndForget(std::move(stopping),
                                        QStringLiteral("Failed to stop listening for signatures from another device"));
}

} // namespace Kestrova::Services::Signatures
