#include "Kv.Cloud/Services/UserDataUploadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <QDateTime>

#include <exception>
#include <utility>
#include <vector>

namespace Kestrova::Cloud::Services {

using Enumerations::CommandState;
using Shared::Diagnostics::Logging::Logger;

namespace {

template <typename T>
std::shared_ptr<T> RequiredForUserData(std::shared_ptr<T> service, const char* name)
{
    if (!service)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    return service;
}

} // namespace

std::shared_ptr<UserDataUploadService>
UserDataUploadService::Create(std::shared_ptr<IDataRepository> dataRepository,
                              std::shared_ptr<IUserCloudService> userCloudService,
                              std::shared_ptr<AppData::User::IAppCloudState> cloudState)
{
    auto service = std::make_shared<UserDataUploadService>(PassKey{}, std::move(dataRepository),
                                                           std::move(userCloudService), std::move(cloudState));
    std::weak_ptr<UserDataUploadService> weak = service;
    service->_backgroundList = std::make_unique<Shared::Canvas::KestrovaCanvas::Helpers::BackgroundList<Marker>>(
        [weak](std::vector<Marker> items) {
            const auto self = weak.lock();
            if (!self)
                return;
            try {
                Shared::Types::Async::BlockingWait(self->DoPendingUploads(QList<Marker>(items.begin(), items.end())));
            } catch (...) {
                Logger::Write(std::current_exception(), true, QStringLiteral("Failed to upload user data"));
            }
        });
    service->_online = OnlineRegistration::Create(
        service->_cloudState, [weak] { return WatchPendingUploads(weak); },
        QStringLiteral("Unable to watch the pending user data"));
    return service;
}

UserDataUploadService::UserDataUploadService(PassKey, std::shared_ptr<IDataRepository> dataRepository,
                                             std::shared_ptr<IUserCloudService> userCloudService,
                                             std::shared_ptr<AppData::User::IAppCloudState> cloudState)
    : _dataRepository(RequiredForUserData(std::move(dataRepository), "dataRepository"))
    , _userCloudService(RequiredForUserData(std::move(userCloudService), "userCloudService"))
    , _cloudState(RequiredForUserData(std::move(cloudState), "cloudState"))
{
}

UserDataUploadService::~UserDataUploadService()
{
    if (_online)
        _online->Close();
    if (_backgroundList)
        _backgroundList->Close();
}

bool UserDataUploadService::IsRegistered() const
{
    return _online && _online->IsRegistered();
}

UserDataUploadService::Task<void> UserDataUploadService::SetRegistered()
{
    return _online->Update();
}

UserDataUploadService::Task<OnlineRegistration::Release>
UserDataUploadService::WatchPendingUploads(std::weak_ptr<UserDataUploadService> weak)
{
    const auto self = weak.lock();
    if (!self)
        co_return nullptr;
    auto reading = self->_dataRepository->GetPendingUserDataUploads();
    CacheStream<QList<Marker>> stream = co_await std::move(reading);
    if (!stream)
        co_return nullptr;
    auto sampler = Shared::Types::Reactive::Sample(stream, SampleInterval);
    auto subscription = std::make_shared<Shared::Types::Reactive::Subscription>(
        sampler->Output()->Subscribe([weak](const QList<Marker>& list) {
            if (const auto owner = weak.lock())
                owner->OnPendingUploadsChanged(list);
        }));
    co_return [sampler, subscription] { subscription->Dispose(); };
}

void UserDataUploadService::OnPendingUploadsChanged(const QList<Marker>& list)
{
    _backgroundList->AddItems(std::vector<Marker>(list.cbegin(), list.cend()));
}

UserDataUploadService::Task<void> UserDataUploadService::DoPendingUploads(QList<Marker> batch)
{
    const auto self = shared_from_this();
    if (!_cloudState->IsAvailableOnlineApi())
        co_return;
    // A failure ends the batch; the commands stay queued for a later one.
    for (const Marker& marker : batch) {
        if (marker.Type != Enumerations::DataType::Signature)
            continue;
        auto uploading = UploadUserSignature();
        co_await std::move(uploading);
    }
}

UserDataUploadService::Task<void> UserDataUploadService::UploadUserSignature()
{
    auto reading = _dataRepository->GetPendingUserSignatureCommands();
    const QList<Data::UploadUserSignatureDto> stored = co_await std::move(reading);
    QList<Data::UploadUserSignatureDto> pending;
    for (const auto& command : stored)
        if (command.State == CommandState::Pending)
            pending.append(command);
    auto sending = _userCloudService->SendUserSignaturesCommands(pending);
    const QStringList accepted = co_await std::move(sending);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<Data::UploadUserSignatureDto> sent;
    for (auto& command : pending) {
        const QString& id = command.Data.UserSignature.Id;
        if (!accepted.contains(id)) {
            // Stays Pending and goes again with a later batch.
            Logger::AsError(QStringLiteral("Signature upload refused"))
                .WithProperty(QStringLiteral("signatureId"), id)
                .WithProperty(QStringLiteral("action"), static_cast<int>(command.Data.UserSignatureAction))
                .Write();
            continue;
        }
        command.State = CommandState::Sent;
        command.TimeSent = now;
        sent.append(command);
    }
    auto storing = _dataRepository->UpdatePendingSignatureCommands(std::move(sent));
    co_await std::move(storing);
}

} // namespace Kestrova::Cloud::Services
