#include "Kv.Cloud/Services/DataRepository.h"

namespace Kestrova::Cloud::Services {

using Data::UploadUserSignatureDto;

DataRepository::Task<void> DataRepository::SetUserSignatures(QList<Data::User::UserSignatureDto> signatures)
{
    auto held = co_await _asyncLock.Lock();
    auto writing = SetFileData(UserSignaturesKey, signatures);
    co_await std::move(writing);
}

DataRepository::Task<QList<UploadUserSignatureDto>> DataRepository::GetPendingUserSignatureCommands()
{
    auto reading = GetDataUnderLock<QList<UploadUserSignatureDto>>(PendingUserSignaturesKey);
    const std::optional<QList<UploadUserSignatureDto>> commands = co_await std::move(reading);
    co_return commands.value_or(QList<UploadUserSignatureDto>());
}

DataRepository::Task<void> DataRepository::UpdatePendingSignatureCommands(QList<UploadUserSignatureDto> commands)
{
    auto held = co_await _asyncLock.Lock();
    auto reading = GetFileData<QList<UploadUserSignatureDto>>(PendingUserSignaturesKey);
    std::optional<QList<UploadUserSignatureDto>> stored = co_await std::move(reading);
    if (!stored)
        co_return;
    for (const auto& update : commands)
        for (auto& entry : *stored)
            if (entry.Data.UserSignature.Id == update.Data.UserSignature.Id)
                entry = update;
    auto writing = SetFileData(PendingUserSignaturesKey, *stored);
    co_await std::move(writing);
}

} // namespace Kestrova::Cloud::Services
