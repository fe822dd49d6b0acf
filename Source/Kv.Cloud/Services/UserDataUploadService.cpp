#include "Kv.Cloud/Services/UserDataUploadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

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
    Shared::Types::Async::FireAndForget(service->SetRegistered(),
                                        QStringLiteral("Unable to watch the pending user data"));
    service->_cloudStateChanged = service->_cloudState->PropertyChanged.Subscribe([weak](const QString& name) {
        if (name != QStringLiteral("IsAvailableOnlineApi"))
            return;
        if (const auto self = weak.lock())
            Shared::Types::Async::FireAndForget(self->SetRegistered(),
                                                QStringLiteral("Unable to watch the pending user data"));
    });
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
    _cloudStateChanged = {};
    _subscription.Dispose();
    if (_backgroundList)
        _backgroundList->Close();
}

bool UserDataUploadService::IsRegistered() const
{
    std::lock_guard guard(_mutex);
    return _registered;
}

UserDataUploadService::Task<void> UserDataUploadService::SetRegistered()
{
    const auto self = shared_from_this();
    for (;;) {
        const bool available = _cloudState->IsAvailableOnlineApi();
        Shared::Types::Reactive::Subscription released;
        std::shared_ptr<Shared::Types::Reactive::Sampler<QList<Marker>>> sampler;
        {
            std::lock_guard guard(_mutex);
            if (!available) {
                if (!_registered)
                    co_return;
                _registered = false;
                released = std::move(_subscription);
                sampler = std::move(_sampler);
            } else if (_registered || _registering) {
                co_return;
            } else {
                _registering = true;
            }
        }
        if (!available) {
            released.Dispose();
            co_return;
        }
        CacheStream<QList<Marker>> stream;
        std::exception_ptr failure;
        try {
            auto reading = _dataRepository->GetPendingUserDataUploads();
            stream = co_await std::move(reading);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure || !stream) {
            // Left unregistered: the next change of the cloud's state tries again.
            std::lock_guard guard(_mutex);
            _registering = false;
            if (failure)
                std::rethrow_exception(failure);
            co_return;
        }
        std::weak_ptr<UserDataUploadService> weak = self;
        auto newSampler = Shared::Types::Reactive::Sample(stream, SampleInterval);
        auto newSubscription = newSampler->Output()->Subscribe([weak](const QList<Marker>& list) {
            if (const auto owner = weak.lock())
                owner->OnPendingUploadsChanged(list);
        });
        {
            std::lock_guard guard(_mutex);
            _sampler = std::move(newSampler);
            _subscription = std::move(newSubscription);
            _registered = true;
            _registering = false;
        }
        if (_cloudState->IsAvailableOnlineApi())
            co_return;
    }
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
