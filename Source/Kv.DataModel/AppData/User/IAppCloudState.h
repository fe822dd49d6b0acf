#pragma once

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Data/UserRecords.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::AppData::User {

// Progress of one document's upload.
struct DocumentUploadStatus
{
    Enumerations::DocumentUploadStatusType Type = Enumerations::DocumentUploadStatusType::Upload;
    QString FailureReason;
    QString DocumentId;
};

// Progress of one document's annotation upload, by page id.
struct AnnotationUploadStatus
{
    QString DocumentId;
    QHash<QString, Cloud::Data::AnnotationUploadStatusDto> Status;
    bool Done = false;
};

// The observable state of the cloud connection: who is signed in, whether
// the cloud can be used now, the session and hub state and the uploads.
// Setters may run on any thread; notifications come on the setter's thread.
class IAppCloudState : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    ~IAppCloudState() override = default;

    // Throws ArgumentNullException ("appSettings").
    virtual void FinalizeConstruction(std::shared_ptr<Settings::AppSettings> appSettings,
                                      std::optional<Cloud::Data::AuthenticatedUser> user) = 0;
    virtual bool IsAvailableOnlineApi() const = 0;
    virtual bool IsUserAvailable() const = 0;
    virtual bool IsSessionExpired() const = 0;
    virtual std::optional<Cloud::Data::AuthenticatedUser> User() const = 0;
    // A signed-in user is held, also while offline; raised whenever a user
    // is set, under its own name.
    virtual bool HasCachedUser() const { return User().has_value(); }
    virtual QString SocketStatus() const = 0;
    virtual QString ErrorPopupMessage() const = 0;
    // Notifies even when the text is the one shown already.
    virtual void SetErrorPopupMessage(const QString& message) = 0;
    // Plain broadcasts on the publisher's thread: no replay of earlier values.
    virtual const Shared::Types::Framework::Event<const DocumentUploadStatus&>& DocumentUploadStatusChanged() const = 0;
    virtual const Shared::Types::Framework::Event<const AnnotationUploadStatus&>&
    AnnotationUploadStatusChanged() const = 0;
    // What was reported of a document while it is marked as uploading, kept
    // until the mark goes: a wait that subscribes after its report came reads
    // it here. The latest status of each type; the latest annotation status,
    // though none that is not done replaces one that is.
    virtual QList<DocumentUploadStatus> KeptUploadStatuses(const QString& documentId) const = 0;
    virtual std::optional<AnnotationUploadStatus> KeptAnnotationUploadStatus(const QString& documentId) const = 0;
    virtual int32_t AnnotationProcessingVersion() const = 0;
    virtual void AddUploadStatus(const DocumentUploadStatus& status) = 0;
    virtual void AddAnnotationUploadStatus(const AnnotationUploadStatus& status) = 0;
    virtual void SetUser(std::optional<Cloud::Data::AuthenticatedUser> user) = 0;
    virtual void SetSocketStatus(const QString& status) = 0;
    virtual void SetIsSessionExpired(bool value) = 0;
    virtual bool IsDocumentIdUploading(const QString& id) const = 0;
    virtual void AddUploadingDocumentId(const QString& id) = 0;
    virtual void RemoveUploadingDocumentId(const QString& id) = 0;
    virtual void SetAnnotationProcessingVersion(int32_t version) = 0;

    // The signed-in user's id; empty while nobody is signed in.
    virtual QString UserId() const = 0;
};

} // namespace Kestrova::AppData::User
