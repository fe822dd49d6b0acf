#include "Kv.Cloud/Services/DataRepository.h"

#include <QSet>

namespace Kestrova::Cloud::Services {

using Data::PendingUserDataUploadDto;
using Data::UploadUserSignatureDto;
using Data::User::UserSignatureDto;
using SignatureList = QList<UserSignatureDto>;
using SignatureQueue = QList<UploadUserSignatureDto>;
using UserDataUploadList = QList<PendingUserDataUploadDto>;

DataRepository::Task<SignatureList> DataRepository::GetUserSignaturesDataNoLock()
{
    auto reading = GetFileData<SignatureList>(UserSignaturesKey);
    co_return (co_await std::move(reading)).value_or(SignatureList());
}

DataRepository::Task<SignatureQueue> DataRepository::GetPendingUserSignatureCommandsNoLock()
{
    auto reading = GetFileData<SignatureQueue>(PendingUserSignaturesKey);
    co_return (co_await std::move(reading)).value_or(SignatureQueue());
}

DataRepository::Task<SignatureList> DataRepository::GetCombinedUserSignatures()
{
    auto readingServer = GetUserSignaturesDataNoLock();
    SignatureList server = co_await std::move(readingServer);
    auto readingQueue = GetPendingUserSignatureCommandsNoLock();
    const SignatureQueue queue = co_await std::move(readingQueue);
    SignatureList added;
    QStringList removedIds;
    QSet<QString> seen;
    // The newest command of each signature decides, whatever its state.
    for (auto it = queue.crbegin(); it != queue.crend(); ++it) {
        const UserSignatureDto& signature = it->Data.UserSignature;
        if (seen.contains(signature.Id))
            continue;
        seen.insert(signature.Id);
        switch (it->Data.UserSignatureAction) {
        case Enumerations::UserSignatureAction::Add:
            added.append(signature);
            break;
        case Enumerations::UserSignatureAction::Remove:
            removedIds.append(signature.Id);
            break;
        }
    }
    for (const auto& signature : added)
        if (std::none_of(server.cbegin(), server.cend(), [&](const UserSignatureDto& s) { return s.Id == signature.Id; }))
            server.append(signature);
    for (const auto& id : removedIds)
        server.removeIf([&](const UserSignatureDto& s) { return s.Id == id; });
    co_return server;
}

DataRepository::Task<void> DataRepository::FireUserSignaturesChanged()
{
    {
        auto held = co_await _asyncLock.Lock();
        auto combining = GetCombinedUserSignatures();
        SignatureList combined = co_await std::move(combining);
        Announce([this, combined = std::move(combined)] { _userSignatures->OnNext(combined); });
    }
    DeliverAnnouncements();
}

DataRepository::Task<CacheStream<SignatureList>> DataRepository::GetUserSignatures()
{
    if (_userSignatures->HasObservers())
        co_return _userSignatures;
    // The combined list: signatures queued while offline are the user's too.
    {
        auto held = co_await _asyncLock.Lock();
        auto combining = GetCombinedUserSignatures();
        SignatureList combined = co_await std::move(combining);
        Announce([this, combined = std::move(combined)] { _userSignatures->OnNext(combined); });
    }
    DeliverAnnouncements();
    co_return _userSignatures;
}

DataRepository::Task<void> DataRepository::SetUserSignatures(SignatureList signatures)
{
    {
        auto held = co_await _asyncLock.Lock();
        auto writing = SetFileData(UserSignaturesKey, signatures);
        const bool written = co_await std::move(writing);
        if (written && _userSignatures->HasObservers()) {
            auto combining = GetCombinedUserSignatures();
            SignatureList combined = co_await std::move(combining);
            Announce([this, combined = std::move(combined)] { _userSignatures->OnNext(combined); });
        }
    }
    DeliverAnnouncements();
}

DataRepository::Task<void> DataRepository::AddUserSignatures(UserSignatureDto signature)
{
    bool written = false;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetUserSignaturesDataNoLock();
        SignatureList list = co_await std::move(reading);
        if (std::none_of(list.cbegin(), list.cend(), [&](const UserSignatureDto& s) { return s.Id == signature.Id; }))
            list.append(signature);
        auto writing = SetFileData(UserSignaturesKey, list);
        written = co_await std::move(writing);
    }
    if (written) {
        auto firing = FireUserSignaturesChanged();
        co_await std::move(firing);
    }
}

DataRepository::Task<void> DataRepository::RemoveUserSignature(QString signatureId)
{
    bool written = false;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetUserSignaturesDataNoLock();
        SignatureList list = co_await std::move(reading);
        list.removeIf([&](const UserSignatureDto& s) { return s.Id == signatureId; });
        auto writing = SetFileData(UserSignaturesKey, list);
        written = co_await std::move(writing);
    }
    if (written) {
        auto firing = FireUserSignaturesChanged();
        co_await std::move(firing);
    }
}

DataRepository::Task<void> DataRepository::AddPendingUserSignatureCommand(UploadUserSignatureDto entry)
{
    const QString signatureId = entry.Data.UserSignature.Id;
    bool changed = false;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetPendingUserSignatureCommandsNoLock();
        SignatureQueue queue = co_await std::move(reading);
        // Only the newest command of each signature is kept.
        queue.removeIf([&](const UploadUserSignatureDto& e) { return e.Data.UserSignature.Id == signatureId; });
        queue.append(entry);
        auto writing = SetFileData(PendingUserSignaturesKey, queue);
        changed = co_await std::move(writing);
    }
    if (!changed)
        co_return;
    if (entry.Data.UserSignatureAction == Enumerations::UserSignatureAction::Remove) {
        auto removing = RemoveUserSignature(signatureId);
        co_await std::move(removing);
    }
    auto marking = AddPendingUserDataUpload(PendingUserDataUploadDto{QString(), Enumerations::DataType::Signature});
    co_await std::move(marking);
    auto firing = FireUserSignaturesChanged();
    co_await std::move(firing);
}

DataRepository::Task<SignatureQueue> DataRepository::GetPendingUserSignatureCommands()
{
    auto held = co_await _asyncLock.Lock();
    auto reading = GetPendingUserSignatureCommandsNoLock();
    co_return co_await std::move(reading);
}

DataRepository::Task<void> DataRepository::UpdatePendingSignatureCommands(SignatureQueue commands)
{
    auto held = co_await _asyncLock.Lock();
    auto reading = GetFileData<SignatureQueue>(PendingUserSignaturesKey);
    std::optional<SignatureQueue> stored = co_await std::move(reading);
    if (!stored)
        co_return;
    for (const auto& update : commands) {
        const QString id = update.Data.UserSignature.Id;
        const auto found = std::find_if(stored->begin(), stored->end(), [&](const UploadUserSignatureDto& e) {
            return e.Data.UserSignature.Id == id;
        });
        if (found == stored->end())
            continue;
        stored->erase(found);
        // An acknowledged command has done its work.
        if (update.State != Enumerations::CommandState::Acknowledged)
            stored->append(update);
    }
    auto writing = SetFileData(PendingUserSignaturesKey, *stored);
    co_await std::move(writing);
}

DataRepository::Task<void> DataRepository::AddPendingUserDataUpload(PendingUserDataUploadDto marker)
{
    UserDataUploadList list;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetFileData<UserDataUploadList>(PendingUserDataUploadsKey);
        list = (co_await std::move(reading)).value_or(UserDataUploadList());
        if (!list.contains(marker)) {
            list.append(marker);
            auto writing = SetFileData(PendingUserDataUploadsKey, list);
            co_await std::move(writing);
        }
        Announce([this, list] { _pendingUserDataUploads->OnNext(list); });
    }
    DeliverAnnouncements();
}

DataRepository::Task<CacheStream<UserDataUploadList>> DataRepository::GetPendingUserDataUploads()
{
    if (_pendingUserDataUploads->HasObservers())
        co_return _pendingUserDataUploads;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetFileData<UserDataUploadList>(PendingUserDataUploadsKey);
        auto list = (co_await std::move(reading)).value_or(UserDataUploadList());
        Announce([this, list] { _pendingUserDataUploads->OnNext(list); });
    }
    DeliverAnnouncements();
    co_return _pendingUserDataUploads;
}

DataRepository::Task<void> DataRepository::ClearPendingUserDataUploads(UserDataUploadList markers)
{
    auto held = co_await _asyncLock.Lock();
    auto reading = GetFileData<UserDataUploadList>(PendingUserDataUploadsKey);
    UserDataUploadList list = (co_await std::move(reading)).value_or(UserDataUploadList());
    for (const auto& marker : markers)
        list.removeAll(marker);
    auto writing = SetFileData(PendingUserDataUploadsKey, list);
    co_await std::move(writing);
}

} // namespace Kestrova::Cloud::Services
