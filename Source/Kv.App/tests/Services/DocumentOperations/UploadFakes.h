/*
 * Provides the test doubles that an upload talks to: cloud state, document data, downloads, the
 * save prompt and the login. Document data and downloads pass their calls on to real
 * implementations while counting them, and the others answer at once from plain fields. Tests
 * steer them through public switches such as Version, RefuseBulk, Silent and Answer, and read the
 * counters afterwards. Switches and counters used from several threads are atomic or guarded by a
 * mutex, while those of the save prompt and the login are plain and need a single thread at a
 * time.
 */
#pragma once

#include "Services/RecordingDialogs.h"
#include "Views/Dashboard/v2/DashboardFakes.h"

#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.Cloud/AppData/UploadReports.h"
#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/DownloadOperations.h"
#include "Kv.Cloud/Services/IDocumentDataService.h"
#include "Kv.Cloud/Services/IDownloadService.h"

#include "KvTesting/Cloud/CloudStateStub.h"

#include <QMap>
#include <QSet>

#include <atomic>
#include <mutex>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Kestrova::Testing::Uploads {

// The cloud state the hubs would fill: statuses are raised as a test adds
// them, and kept with the ids being uploaded as the real state keeps them.
class UploadCloudState final : public CloudStateStub
{
public:
    explicit UploadCloudState(QString userId) : CloudStateStub(std::move(userId)) {}

    const Shared::Types::Framework::Event<const ::Kestrova::AppData::User::DocumentUploadStatus&>&
    DocumentUploadStatusChanged() const override
    {
        return Documents;
    }
    const Shared::Types::Framework::Event<const ::Kestrova::AppData::User::AnnotationUploadStatus&>&
    AnnotationUploadStatusChanged() const override
    {
        return Annotations;
    }
    // Gives back a copy made under the lock, so the caller can go through it while other threads
    // add statuses.
    QList<::Kestrova::AppData::User::DocumentUploadStatus> KeptUploadStatuses(const QString& id) const override
    {
        std::lock_guard lock(_mutex);
        return _uploading.UploadStatuses(id);
    }
    std::optional<::Kestrova::AppData::User::AnnotationUploadStatus> KeptAnnotationUploadStatus(const QString& id) const override
    {
        std::lock_guard lock(_mutex);
        return _uploading.AnnotationStatus(id);
    }
    int32_t AnnotationProcessingVersion() const override { return Version.load(); }
    void AddUploadStatus(const ::Kestrova::AppData::User::DocumentUploadStatus& status) override
    {
        {
            // The lock covers only the storing and is released before the event is raised. A
            // handler may call back into this object, for instance to read the kept statuses, and
            // would block forever on a mutex its own thread still held.
            std::lock_guard lock(_mutex);
            _uploading.Keep(status);
        }
        // Raised after the status is stored, so a listener that looks up the kept statuses finds
        // this one among them.
        Documents.Raise(status);
    }
    void AddAnnotationUploadStatus(const ::Kestrova::AppData::User::AnnotationUploadStatus& status) override
    {
        {
            std::lock_guard lock(_mutex);
            _uploading.Keep(status);
        }
        // The same order as for document statuses: stored first, raised second and outside the
        // lock. Someone who subscribes too late for the event can still find the report as a kept
        // one.
        Annotations.Raise(status);
    }
    bool IsDocumentIdUploading(const QString& id) const override
    {
        std::lock_guard lock(_mutex);
        return _uploading.IsMarked(id);
    }
    void AddUploadingDocumentId(const QString& id) override
    {
        std::lock_guard lock(_mutex);
        // Counts ids and not calls: marking the same id twice leaves the count at 1, and one
        // removal brings it back to 0.
        if (!_uploading.IsMarked(id))
            ++_marked;
        _uploading.Mark(id);
    }
    void RemoveUploadingDocumentId(const QString& id) override
    {
        std::lock_guard lock(_mutex);
        // Removing an id that is not marked leaves the count alone, so it cannot drop below zero.
        if (_uploading.IsMarked(id))
            --_marked;
        _uploading.Unmark(id);
    }
    int UploadingCount() const
    {
        std::lock_guard lock(_mutex);
        return _marked;
    }

    Shared::Types::Framework::Event<const ::Kestrova::AppData::User::DocumentUploadStatus&> Documents;
    Shared::Types::Framework::Event<const ::Kestrova::AppData::User::AnnotationUploadStatus&> Annotations;
    // Set by a test before the upload starts; atomic because the upload may read it on another
    // thread.
    std::atomic<int32_t> Version{0};

private:
    // Guards the reports and the count together, so the two always agree. It is mutable because
    // the const readers lock it too.
    mutable std::mutex _mutex;
    ::Kestrova::AppData::User::UploadReports _uploading;
    int _marked = 0;
};

// The real document-data service, with each bulk request's commands
// counted by page.
class RecordingDocumentData final : public ::Kestrova::Cloud::Services::IDocumentDataService
{
public:
    explicit RecordingDocumentData(std::shared_ptr<::Kestrova::Cloud::Services::IDocumentDataService> inner)
        : _inner(std::move(inner))
    {
    }

    Shared::Types::Async::SharedTask<QList<::Kestrova::Cloud::Data::UploadAnnotationResponseDto>>
    UploadBulkAnnotations(QString documentId, ::Kestrova::Cloud::Data::Annotation::AnnotationBulkUploadDto bulk,
                          QString correlationId, std::stop_token stop) override
    {
        // Counted first, because bulk is moved away further down. A page with two commands is
        // recorded as that page's key with the value 2.
        QMap<QString, int> counts;
        for (auto page = bulk.Root.cbegin(); page != bulk.Root.cend(); ++page)
            counts.insert(page.key(), static_cast<int>(page.value().size()));
        {
            std::lock_guard lock(_mutex);
            // Recorded ahead of the refusal check, so a refused batch shows up in RecordedBatches
            // as well.
            Batches.append(counts);
        }
        if (RefuseBulk)
            return Refused(bulk);
        return _inner->UploadBulkAnnotations(documentId, std::move(bulk), correlationId, stop);
    }
    // Every command of a bulk request answered as refused.
    std::atomic<bool> RefuseBulk = false;
    // Takes the bulk by value, so the coroutine owns what it loops over even if it outlives the
    // call that started it.
    static Shared::Types::Async::SharedTask<QList<::Kestrova::Cloud::Data::UploadAnnotationResponseDto>>
    Refused(::Kestrova::Cloud::Data::Annotation::AnnotationBulkUploadDto bulk)
    {
        QList<::Kestrova::Cloud::Data::UploadAnnotationResponseDto> answers;
        // Answers each command by its own id and annotation id with a failure. The request as a
        // whole succeeds, so the caller has to look at the single answers to notice the refusal.
        for (const auto& commands : bulk.Root)
            for (const auto& command : commands)
                answers.append({command->Id, command->AnnotId, false, QStringLiteral("Refused")});
        co_return answers;
    }
    // Returns a copy, which does not change when another batch arrives later.
    QList<QMap<QString, int>> RecordedBatches() const
    {
        std::lock_guard lock(_mutex);
        return Batches;
    }

    // From here on the calls go to the inner service unchanged and are not recorded.
    Shared::Types::Async::SharedTask<bool> IsHashUpToDate(QString d, QString p, QString h) override
    {
        return _inner->IsHashUpToDate(d, p, h);
    }
    Shared::Types::Async::SharedTask<::Kestrova::Cloud::Data::AnnotationIndexDto> GetAnnotationIndex(QString d, QString p) override
    {
        return _inner->GetAnnotationIndex(d, p);
    }
    Shared::Types::Async::SharedTask<QList<::Kestrova::Cloud::Data::AnnotationRootDto>>
    GetAnnotations(QString d, QString p, QStringList ids) override
    {
        return _inner->GetAnnotations(d, p, ids);
    }
    Shared::Types::Async::SharedTask<QList<::Kestrova::Cloud::Data::UploadAnnotationResponseDto>>
    SendCommands(QString d, QString p, ::Kestrova::Cloud::Data::AnnotationUploadRootDto root, std::stop_token stop,
                 QString c) override
    {
        return _inner->SendCommands(d, p, std::move(root), stop, c);
    }
    Shared::Types::Async::SharedTask<QList<::Kestrova::Cloud::Data::BookmarkDto>> GetBookmarks(QString d) override
    {
        return _inner->GetBookmarks(d);
    }
    Shared::Types::Async::SharedTask<void> SendBookmarkCommands(QString d, QList<::Kestrova::Cloud::Data::BookmarkCommandDto> commands,
                                                                std::stop_token stop, QString c) override
    {
        return _inner->SendBookmarkCommands(d, std::move(commands), stop, c);
    }
    Shared::Types::Async::SharedTask<std::optional<::Kestrova::Cloud::Data::CalibrationDto>> GetCalibration(QString d,
                                                                                               QString p) override
    {
        return _inner->GetCalibration(d, p);
    }
    Shared::Types::Async::SharedTask<void> SetCalibration(QString d, QString p, ::Kestrova::Cloud::Data::CalibrationDto c,
                                                          QString id) override
    {
        return _inner->SetCalibration(d, p, std::move(c), id);
    }
    Shared::Types::Async::SharedTask<void> DeleteCalibration(QString d, QString p) override
    {
        return _inner->DeleteCalibration(d, p);
    }

private:
    std::shared_ptr<::Kestrova::Cloud::Services::IDocumentDataService> _inner;
    mutable std::mutex _mutex;
    QList<QMap<QString, int>> Batches;
};

// Registrations counted; a refresh of the documents list runs the real
// download against the service, as the polling would.
class RefreshingDownloads final : public ::Kestrova::Cloud::Services::IDownloadService
{
public:
    explicit RefreshingDownloads(std::shared_ptr<::Kestrova::Cloud::Services::DownloadOperations> operations)
        : _operations(std::move(operations))
    {
    }
    Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Cloud::Services::DownloadRegistration>>
    Register(::Kestrova::Cloud::Services::CloudResource) override
    {
        ++Registrations;
        // The registration's callback holds a bare this, so a registration must not outlive this
        // object. Tests compare Releases with Registrations to find one that was never given back.
        co_return std::make_shared<::Kestrova::Cloud::Services::DownloadRegistration>([this] { ++Releases; });
    }
    Shared::Types::Async::SharedTask<void> Refresh(::Kestrova::Cloud::Services::CloudResource resource) override
    {
        // Counted before the Silent check, so refreshes that do nothing are included.
        ++Refreshes;
        if (Silent)
            return Nothing();
        return Counted(_operations, _operations->Refresh(resource), InFlight);
    }
    // Refreshes started and not yet ended; each keeps the downloads it runs on.
    std::shared_ptr<std::atomic<int>> InFlight = std::make_shared<std::atomic<int>>(0);
    // A static coroutine that takes everything by value. Its frame keeps the operations and the
    // counter alive until the refresh ends, even if the RefreshingDownloads object is gone by
    // then.
    static Shared::Types::Async::SharedTask<void>
    Counted(std::shared_ptr<::Kestrova::Cloud::Services::DownloadOperations> keep,
            Shared::Types::Async::SharedTask<void> refresh, std::shared_ptr<std::atomic<int>> inFlight)
    {
        ++*inFlight;
        try {
            co_await refresh;
        } catch (...) {
            // The count must go down on this path too, or a failed refresh would look as if it
            // were still running. The exception is passed on, so the caller sees the failure as
            // usual.
            --*inFlight;
            throw;
        }
        --*inFlight;
        (void)keep;
    }
    // No refresh reaches the service: the list never shows a new document.
    std::atomic<bool> Silent = false;
    static Shared::Types::Async::SharedTask<void> Nothing() { co_return; }

    std::atomic<int> Registrations = 0;
    std::atomic<int> Releases = 0;
    std::atomic<int> Refreshes = 0;

private:
    std::shared_ptr<::Kestrova::Cloud::Services::DownloadOperations> _operations;
};

// The save prompt, answered as told.
class PromptedSaves final : public ::Kestrova::Services::IDocumentSaveService
{
public:
    using HostPtr = std::shared_ptr<::Kestrova::Services::IDocumentHost>;
    const Shared::Types::Framework::Event<>& SaveAsCompleted() const override { return _saveAsCompleted; }
    Shared::Types::Async::SharedTask<bool> SaveDocumentsWithPrompt(QList<HostPtr>, CustomSaveAction) override
    {
        co_return Answer;
    }
    Shared::Types::Async::SharedTask<bool> SaveDocumentWithPrompt(HostPtr, QString title, QString, QString,
                                                                  QString) override
    {
        // The only one of the save calls that is counted and whose title is kept; the others just
        // give the answer.
        ++Prompts;
        Title = title;
        co_return Answer;
    }
    Shared::Types::Async::SharedTask<bool> SaveDocumentWithDiscardPrompt(HostPtr, QString, QString, QString, QString,
                                                                         QString) override
    {
        co_return Answer;
    }
    Shared::Types::Async::SharedTask<bool> SaveDocument(HostPtr) override { co_return Answer; }
    Shared::Types::Async::SharedTask<bool> SaveDocumentAs(HostPtr, SaveAsOptions) override { co_return Answer; }

    // Shared by all the save calls. True by default, so an upload of an open document goes on
    // unless a test says otherwise.
    bool Answer = true;
    int Prompts = 0;
    QString Title;

private:
    Shared::Types::Framework::Event<> _saveAsCompleted;
};

// Signs nobody in: each call completes at once and changes no account. Login is the only one
// counted, so a test can tell that it was asked for.
class NoLogin final : public ::Kestrova::Services::ILoginService
{
public:
    Shared::Types::Async::SharedTask<void> Login() override
    {
        ++Logins;
        co_return;
    }
    Shared::Types::Async::SharedTask<void> CreateAccount() override { co_return; }
    Shared::Types::Async::SharedTask<void> Logout() override { co_return; }
    Shared::Types::Async::SharedTask<void> TryAutoLogin() override { co_return; }
    int Logins = 0;
};

} // namespace Kestrova::Testing::Uploads

#pragma GCC diagnostic pop
