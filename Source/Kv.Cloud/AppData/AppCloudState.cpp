/*
 * Holds the state of the cloud session behind one mutex and derives from it whether the online API
 * can be used. Setters change the fields under the lock, note which properties changed, and raise
 * those names once the lock is released, so handlers can read the state back. Availability is
 * worked out again when the connection, the user or the session's expiry changes. The settings
 * arrive later, through FinalizeConstruction; until then the setters skip writing to them.
 */
#include "Kv.Cloud/AppData/AppCloudState.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::AppData::User {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;

namespace {

// Compares the details as well as the id, so a new avatar or company for the same account counts
// as a change. Two missing users are the same.
bool SameUser(const std::optional<Cloud::Data::AuthenticatedUser>& a,
              const std::optional<Cloud::Data::AuthenticatedUser>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    // Both sides agree on having a value by now, so one empty side means both are, and the
    // dereferences below are valid.
    if (!a)
        return true;
    return a->Id() == b->Id() && a->FirstName() == b->FirstName() && a->LastName() == b->LastName() &&
           a->Avatar() == b->Avatar() && a->Email() == b->Email() && a->Industry() == b->Industry() &&
           a->Company() == b->Company();
}

} // namespace

AppCloudState::AppCloudState(std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> operatingSystemInfo)
    : _operatingSystemInfo(std::move(operatingSystemInfo))
{
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    {
        std::lock_guard lock(_mutex);
        // The returned names are dropped, as nobody can have subscribed during construction.
        UpdateIsAvailableOnlineApiLocked();
    }
    _connectionChanged = _operatingSystemInfo->HasInternetConnectionChanged.Subscribe([this](auto*) {
        QStringList changed;
        {
            std::lock_guard lock(_mutex);
            changed = UpdateIsAvailableOnlineApiLocked();
        }
        // Raised outside the inner block, after the lock is gone.
        Raise(changed);
    });
}

void AppCloudState::FinalizeConstruction(std::shared_ptr<Settings::AppSettings> appSettings,
                                         std::optional<Cloud::Data::AuthenticatedUser> user)
{
    Guard::IsNotNull(appSettings, "appSettings");
    bool userChanged = false;
    {
        std::lock_guard lock(_mutex);
        _appSettings = std::move(appSettings);
        // Only SetUser with a user turns this on; a user handed in here leaves it off.
        _isAuthenticationTokenAvailable = false;
        // Read straight into the field. Going through SetAnnotationProcessingVersion would write
        // the same value back to the settings.
        _annotationProcessingVersion = _appSettings->Get(Settings::Keys::AnnotationProcessingVersion);
        // Must come before the move below, which empties the argument and replaces the old user.
        userChanged = !SameUser(_user, user);
        _user = std::move(user);
    }
    if (userChanged)
        Raise({QStringLiteral("User"), QStringLiteral("HasCachedUser")});
}

bool AppCloudState::IsAvailableOnlineApi() const
{
    std::lock_guard lock(_mutex);
    return _isAvailableOnlineApi;
}

bool AppCloudState::IsUserAvailable() const
{
    std::lock_guard lock(_mutex);
    return _isUserAvailable;
}

bool AppCloudState::IsSessionExpired() const
{
    std::lock_guard lock(_mutex);
    return _isSessionExpired;
}

// Returns a copy, so the caller can go on using it after another thread has replaced the user.
std::optional<Cloud::Data::AuthenticatedUser> AppCloudState::User() const
{
    std::lock_guard lock(_mutex);
    return _user;
}

// Empty when there is no user.
QString AppCloudState::UserId() const
{
    std::lock_guard lock(_mutex);
    return _user ? _user->Id() : QString();
}

QString AppCloudState::SocketStatus() const
{
    std::lock_guard lock(_mutex);
    return _socketStatus;
}

QString AppCloudState::ErrorPopupMessage() const
{
    std::lock_guard lock(_mutex);
    return _errorPopupMessage;
}

void AppCloudState::SetErrorPopupMessage(const QString& message)
{
    bool changed = false;
    {
        std::lock_guard lock(_mutex);
        // Cleared first without a word, so the same message shows again.
        _errorPopupMessage.clear();
        // A non-empty message is raised even if it equals the current one: setting the same text
        // twice raises twice. Clearing it raises nothing.
        changed = !message.isEmpty();
        _errorPopupMessage = message;
    }
    if (changed)
        Raise({QStringLiteral("ErrorPopupMessage")});
}

int32_t AppCloudState::AnnotationProcessingVersion() const
{
    std::lock_guard lock(_mutex);
    return _annotationProcessingVersion;
}

// Works in a fixed order: log, change the state under the lock, raise, then store the details in
// the settings. Without a user the token flag stays as it was, but availability is still false
// because it requires a user.
void AppCloudState::SetUser(std::optional<Cloud::Data::AuthenticatedUser> user)
{
    if (user) {
        Logger::SetContext(QStringLiteral("CloudUserId"), user->Id());
        Logger::AsInformation(QStringLiteral("Cloud user set (CloudUserId:'%1')").arg(user->Id())).Write();
    } else {
        Logger::SetContext(QStringLiteral("CloudUserId"), QVariant());
        Logger::AsInformation(QStringLiteral("Cloud user cleared")).Write();
    }
    QStringList changed;
    std::shared_ptr<Settings::AppSettings> settings;
    {
        std::lock_guard lock(_mutex);
        if (user)
            _isAuthenticationTokenAvailable = true;
        if (!SameUser(_user, user))
            changed << QStringLiteral("User");
        // Copied, not moved, because the details are read again for the settings below.
        _user = user;
        // Recomputed with every user set, so raised every time.
        changed << QStringLiteral("HasCachedUser");
        changed << UpdateIsAvailableOnlineApiLocked();
        // The shared pointer is copied under the lock, so the settings can be written after it is
        // released and stay alive meanwhile.
        settings = _appSettings;
    }
    Raise(changed);
    // Clearing the user leaves the last stored details in the settings.
    if (user && settings) {
        settings->Set(Settings::Keys::UserEmail, user->Email());
        settings->Set(Settings::Keys::UserFirstName, user->FirstName());
        settings->Set(Settings::Keys::UserLastName, user->LastName());
        settings->Set(Settings::Keys::UserCompany, user->Company());
        settings->Set(Settings::Keys::UserIndustry, user->Industry());
    }
}

void AppCloudState::SetSocketStatus(const QString& status)
{
    bool changed = false;
    {
        std::lock_guard lock(_mutex);
        changed = _socketStatus != status;
        _socketStatus = status;
    }
    if (changed)
        Raise({QStringLiteral("SocketStatus")});
}

// One call can raise two names: expiry during a working session gives IsSessionExpired and then
// IsAvailableOnlineApi.
void AppCloudState::SetIsSessionExpired(bool value)
{
    QStringList changed;
    {
        std::lock_guard lock(_mutex);
        if (_isSessionExpired != value)
            changed << QStringLiteral("IsSessionExpired");
        _isSessionExpired = value;
        changed << UpdateIsAvailableOnlineApiLocked();
    }
    Raise(changed);
}

bool AppCloudState::IsDocumentIdUploading(const QString& id) const
{
    std::lock_guard lock(_mutex);
    return _uploads.IsMarked(id);
}

void AppCloudState::AddUploadingDocumentId(const QString& id)
{
    std::lock_guard lock(_mutex);
    _uploads.Mark(id);
}

void AppCloudState::RemoveUploadingDocumentId(const QString& id)
{
    std::lock_guard lock(_mutex);
    _uploads.Unmark(id);
}

// Kept before the raise: a wait that subscribes meanwhile reads it.
void AppCloudState::AddUploadStatus(const DocumentUploadStatus& status)
{
    {
        std::lock_guard lock(_mutex);
        _uploads.Keep(status);
    }
    // Raised without the lock, so a handler can call KeptUploadStatuses and already find this
    // status there.
    _documentUploadStatus.Raise(status);
}

// Same order as for document uploads: kept under the lock first, raised after it.
void AppCloudState::AddAnnotationUploadStatus(const AnnotationUploadStatus& status)
{
    {
        std::lock_guard lock(_mutex);
        _uploads.Keep(status);
    }
    _annotationUploadStatus.Raise(status);
}

QList<DocumentUploadStatus> AppCloudState::KeptUploadStatuses(const QString& documentId) const
{
    std::lock_guard lock(_mutex);
    return _uploads.UploadStatuses(documentId);
}

std::optional<AnnotationUploadStatus> AppCloudState::KeptAnnotationUploadStatus(const QString& documentId) const
{
    std::lock_guard lock(_mutex);
    return _uploads.AnnotationStatus(documentId);
}

// Only a different version is raised, but the setting is written on every call once settings
// exist.
void AppCloudState::SetAnnotationProcessingVersion(int32_t version)
{
    bool changed = false;
    std::shared_ptr<Settings::AppSettings> settings;
    {
        std::lock_guard lock(_mutex);
        changed = _annotationProcessingVersion != version;
        _annotationProcessingVersion = version;
        settings = _appSettings;
    }
    if (changed)
        Raise({QStringLiteral("AnnotationProcessingVersion")});
    if (settings)
        settings->Set(Settings::Keys::AnnotationProcessingVersion, version);
}

// Takes no lock itself, so the caller must hold _mutex, and must raise the returned names after
// releasing it. With a connection, a token and an unexpired session, a first user turns both flags
// on and returns both names; losing the connection later returns only IsAvailableOnlineApi.
QStringList AppCloudState::UpdateIsAvailableOnlineApiLocked()
{
    QStringList changed;
    const bool userAvailable = _user.has_value();
    const bool online = userAvailable && _operatingSystemInfo->HasInternetConnection() &&
                        _isAuthenticationTokenAvailable && !_isSessionExpired;
    if (online != _isAvailableOnlineApi) {
        _isAvailableOnlineApi = online;
        changed << QStringLiteral("IsAvailableOnlineApi");
    }
    // Follows the user alone, so it stays true while offline or after the session has expired.
    if (userAvailable != _isUserAvailable) {
        _isUserAvailable = userAvailable;
        changed << QStringLiteral("IsUserAvailable");
    }
    return changed;
}

// Call it with _mutex released: handlers run inside this loop, and the getters they may use take
// that lock. An empty list raises nothing.
void AppCloudState::Raise(const QStringList& names)
{
    for (const QString& name : names)
        PropertyChanged.Raise(name);
}

} // namespace Kestrova::AppData::User
