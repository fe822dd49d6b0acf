#pragma once

#include "Kv.Cloud/Services/IUserCloudService.h"
#include "Kv.Cloud/Services/IUserDataUploadService.h"
#include "Kv.Cloud/Services/OnlineRegistration.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/BackgroundList.h"
#include "Kv.Shared.Types/Reactive/Sample.h"

#include <chrono>
#include <memory>

namespace Kestrova::Cloud::Services {

// While the cloud is available, samples the user-data markers once a second
// into a batch queue and sends the pending signature commands. Only the
// commands the service accepted become Sent; refused ones stay Pending.
class UserDataUploadService final : public IUserDataUploadService,
                                    public std::enable_shared_from_this<UserDataUploadService>
{
    struct PassKey
    {
    };

public:
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;
    using Marker = Data::PendingUserDataUploadDto;

    static constexpr std::chrono::milliseconds SampleInterval{1000};

    // ArgumentNullException for "dataRepository", "userCloudService",
    // "cloudState" in that order. Starts working at once.
    static std::shared_ptr<UserDataUploadService> Create(std::shared_ptr<IDataRepository> dataRepository,
                                                         std::shared_ptr<IUserCloudService> userCloudService,
                                                         std::shared_ptr<AppData::User::IAppCloudState> cloudState);

    UserDataUploadService(PassKey, std::shared_ptr<IDataRepository> dataRepository,
                          std::shared_ptr<IUserCloudService> userCloudService,
                          std::shared_ptr<AppData::User::IAppCloudState> cloudState);
    ~UserDataUploadService() override;

    // Subscribes while the cloud is available; the subscription goes when it
    // is not, so at most one is ever held.
    Task<void> SetRegistered();
    bool IsRegistered() const;
    // Whether a batch is queued or being worked.
    bool HasBatchRunning() const { return _backgroundList && _backgroundList->IsRunning(); }

    Task<void> DoPendingUploads(QList<Marker> batch);

private:
    // The pending markers sampled into the batch queue until released.
    static Task<OnlineRegistration::Release> WatchPendingUploads(std::weak_ptr<UserDataUploadService> weak);
    void OnPendingUploadsChanged(const QList<Marker>& list);
    Task<void> UploadUserSignature();

    const std::shared_ptr<IDataRepository> _dataRepository;
    const std::shared_ptr<IUserCloudService> _userCloudService;
    const std::shared_ptr<AppData::User::IAppCloudState> _cloudState;

    std::shared_ptr<OnlineRegistration> _online;
    std::unique_ptr<Shared::Canvas::KestrovaCanvas::Helpers::BackgroundList<Marker>> _backgroundList;
};

} // namespace Kestrova::Cloud::Services
