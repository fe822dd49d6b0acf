/*
 * Gives tests a cloud state driven by one string: a non-empty id counts as signed in with the
 * online API available, an empty one as signed out. SetUserId and SetUser end in the same locked
 * field, and User, IsUserAvailable and IsAvailableOnlineApi read it back through UserId, so they
 * follow the last write. The other setters drop their argument, and the getters beside them keep
 * their fixed answers whatever was set. The two upload events can be subscribed to, but nothing in
 * this class raises them.
 */
#pragma once

#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include <mutex>

namespace Kestrova::Testing {

// A cloud state for tests that only need who is signed in: the id is set by
// the test, the user record is made from it, the rest answers nothing.
class CloudStateStub : public AppData::User::IAppCloudState
{
public:
    explicit CloudStateStub(QString userId = {}) : _userId(std::move(userId)) {}

    QString UserId() const override
    {
        // The copy is made while the lock is held, so a caller never shares a string that another
        // thread is reassigning.
        std::lock_guard guard(_mutex);
        return _userId;
    }
    // Without a raise: the test tells the change when it wants.
    void SetUserId(const QString& userId)
    {
        std::lock_guard guard(_mutex);
        _userId = userId;
    }

    void FinalizeConstruction(std::shared_ptr<AppData::Settings::AppSettings>,
                              std::optional<::Kestrova::Cloud::Data::AuthenticatedUser>) override
    {
    }
    bool IsAvailableOnlineApi() const override { return !UserId().isEmpty(); }
    bool IsUserAvailable() const override { return !UserId().isEmpty(); }
    bool IsSessionExpired() const override { return false; }
    std::optional<::Kestrova::Cloud::Data::AuthenticatedUser> User() const override
    {
        // Read once, so the empty check and the record use the same id even if another thread sets
        // a new one in between.
        const QString id = UserId();
        if (id.isEmpty())
            return std::nullopt;
        return ::Kestrova::Cloud::Data::AuthenticatedUser(id, QString(), QString(), QString(), QString(), QString(), QString());
    }
    QString SocketStatus() const override { return {}; }
    QString ErrorPopupMessage() const override { return {}; }
    void SetErrorPopupMessage(const QString&) override {}
    const Shared::Types::Framework::Event<const AppData::User::DocumentUploadStatus&>&
    DocumentUploadStatusChanged() const override
    {
        return _documentUploads;
    }
    const Shared::Types::Framework::Event<const AppData::User::AnnotationUploadStatus&>&
    AnnotationUploadStatusChanged() const override
    {
        return _annotationUploads;
    }
    QList<AppData::User::DocumentUploadStatus> KeptUploadStatuses(const QString&) const override { return {}; }
    std::optional<AppData::User::AnnotationUploadStatus> KeptAnnotationUploadStatus(const QString&) const override
    {
        return std::nullopt;
    }
    int32_t AnnotationProcessingVersion() const override { return 0; }
    void AddUploadStatus(const AppData::User::DocumentUploadStatus&) override {}
    void AddAnnotationUploadStatus(const AppData::User::AnnotationUploadStatus&) override {}
    // No user becomes the empty id, which reads as signed out. Of a given user only the id is
    // kept, so User() later returns a record whose other strings are empty.
    void SetUser(std::optional<::Kestrova::Cloud::Data::AuthenticatedUser> user) override { SetUserId(user ? user->Id() : QString()); }
    void SetSocketStatus(const QString&) override {}
    void SetIsSessionExpired(bool) override {}
    bool IsDocumentIdUploading(const QString&) const override { return false; }
    void AddUploadingDocumentId(const QString&) override {}
    void RemoveUploadingDocumentId(const QString&) override {}
    void SetAnnotationProcessingVersion(int32_t) override {}

private:
    // Not recursive: a member that holds it must not call UserId or SetUserId.
    mutable std::mutex _mutex;
    QString _userId;
    Shared::Types::Framework::Event<const AppData::User::DocumentUploadStatus&> _documentUploads;
    Shared::Types::Framework::Event<const AppData::User::AnnotationUploadStatus&> _annotationUploads;
};

} // namespace Kestrova::Testing
