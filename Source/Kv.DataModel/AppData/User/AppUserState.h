#pragma once

#include "Kv.DataModel/AppData/User/AppUserKestrovaAccountSystemState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>

namespace Kestrova::AppData::User {

// The user part of the state model.
class AppUserState
{
public:
    // The second construction phase, once at start-up; throws
    // ArgumentNullException ("appCloudState").
    void FinaliseConstruction(std::shared_ptr<IAppCloudState> appCloudState, QString anonymousUserId);

    // Handed to every new document host.
    const std::shared_ptr<IAppCloudState>& Cloud() const { return _cloud; }
    const QString& AnonymousUserId() const { return _anonymousUserId; }
    AppUserKestrovaAccountSystemState& KestrovaAccount() { return _account; }
    // The signed-in account's upload limits; without an account's answer
    // nothing is limited. Read and written from any thread.
    std::int32_t FileUploadCount() const { return _fileUploadCount.load(); }
    void SetFileUploadCount(std::int32_t value) { _fileUploadCount.store(value); }
    std::int32_t MaximumFileUploadCount() const { return _maximumFileUploadCount.load(); }
    void SetMaximumFileUploadCount(std::int32_t value) { _maximumFileUploadCount.store(value); }
    // In bytes.
    std::int32_t MaximumUploadFileSize() const { return _maximumUploadFileSize.load(); }
    void SetMaximumUploadFileSize(std::int32_t value) { _maximumUploadFileSize.store(value); }
    const AppUserKestrovaAccountSystemState& KestrovaAccount() const { return _account; }

private:
    std::shared_ptr<IAppCloudState> _cloud;
    QString _anonymousUserId;
    AppUserKestrovaAccountSystemState _account;
    std::atomic<std::int32_t> _fileUploadCount{0};
    std::atomic<std::int32_t> _maximumFileUploadCount{std::numeric_limits<std::int32_t>::max()};
    std::atomic<std::int32_t> _maximumUploadFileSize{std::numeric_limits<std::int32_t>::max()};
};

} // namespace Kestrova::AppData::User
