/*
 * Holds the state shared by the cloud features: the user, whether the online API can be used, the
 * socket status, the error popup text and the uploads in progress. Values are read through getters
 * that return copies, while the two upload events are handed out by reference so that others can
 * subscribe. The object is set up in two steps, the constructor and then FinalizeConstruction.
 */
#pragma once

#include "Kv.Cloud/AppData/UploadReports.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <mutex>

namespace Kestrova::Services {
class IOperatingSystemInfo;
}

namespace Kestrova::AppData::User {

// The cloud state. Its setters run on several threads (the REST client, the
// hub, the UI): every field is read and written under one lock, and the
// change notifications are raised after it is released, on the setter's
// thread.
class AppCloudState final : public IAppCloudState
{
public:
    static inline const QString DisconnectedSocketStatus = QStringLiteral("Disconnected");

    // Throws ArgumentNullException ("operatingSystemInfo").
    explicit AppCloudState(std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> operatingSystemInfo);

    // The settings and the first user arrive here, not in the constructor, so _appSettings is null
    // until this has run.
    void FinalizeConstruction(std::shared_ptr<Settings::AppSettings> appSettings,
                              std::optional<Cloud::Data::AuthenticatedUser> user) override;
    bool IsAvailableOnlineApi() const override;
    bool IsUserAvailable() const override;
    bool IsSessionExpired() const override;
    std::optional<Cloud::Data::AuthenticatedUser> User() const override;
    QString SocketStatus() const override;
    QString ErrorPopupMessage() const override;
    void SetErrorPopupMessage(const QString& message) override;
    // The reference is to a member, so it must not be used after this object is gone.
    const Shared::Types::Framework::Event<const DocumentUploadStatus&>& DocumentUploadStatusChanged() const override
    {
        return _documentUploadStatus;
    }
    const Shared::Types::Framework::Event<const AnnotationUploadStatus&>& AnnotationUploadStatusChanged() const override
    {
        return _annotationUploadStatus;
    }
    // A snapshot: reports that come later do not appear in it, so a waiter also needs
    // DocumentUploadStatusChanged.
    QList<DocumentUploadStatus> KeptUploadStatuses(const QString& documentId) const override;
    std::optional<AnnotationUploadStatus> KeptAnnotationUploadStatus(const QString& documentId) const override;
    int32_t AnnotationProcessingVersion() const override;
    void AddUploadStatus(const DocumentUploadStatus& status) override;
    void AddAnnotationUploadStatus(const AnnotationUploadStatus& status) override;
    void SetUser(std::optional<Cloud::Data::AuthenticatedUser> user) override;
    void SetSocketStatus(const QString& status) override;
    void SetIsSessionExpired(bool value) override;
    bool IsDocumentIdUploading(const QString& id) const override;
    void AddUploadingDocumentId(const QString& id) override;
    void RemoveUploadingDocumentId(const QString& id) override;
    void SetAnnotationProcessingVersion(int32_t version) override;
    QString UserId() const override;

private:
    // The names of the derived flags that changed, IsAvailableOnlineApi first.
    QStringList UpdateIsAvailableOnlineApiLocked();
    // Call it with _mutex released. The mutex is not recursive, so a handler that reads this state
    // on the same thread would block for good.
    void Raise(const QStringList& names);

    std::shared_ptr<Settings::AppSettings> _appSettings;
    std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> _operatingSystemInfo;
    Shared::Types::Framework::Event<const DocumentUploadStatus&> _documentUploadStatus;
    Shared::Types::Framework::Event<const AnnotationUploadStatus&> _annotationUploadStatus;
    bool _isAuthenticationTokenAvailable = false;
    bool _isUserAvailable = false;
    bool _isAvailableOnlineApi = false;
    QString _errorPopupMessage;
    std::optional<Cloud::Data::AuthenticatedUser> _user;
    // UploadReports returns copies, so a list fetched under _mutex can still be used after the
    // lock is released.
    UploadReports _uploads;
    bool _isSessionExpired = false;
    QString _socketStatus = DisconnectedSocketStatus;
    int32_t _annotationProcessingVersion = 0;
    // Mutable because the const getters have to lock it too.
    mutable std::mutex _mutex;
    // Declared last and so destroyed first, while the mutex and the fields above still exist.
    Shared::Types::Framework::EventConnection _connectionChanged;
};

} // namespace Kestrova::AppData::User
