/*
 * Fakes for upload tests that keep everything in memory: a connection the test can flip, two
 * services that record what they are sent, and a tab host with a lookup for it. The test sets the
 * public members first, the code under test then calls the interface methods, and the test reads
 * back copies of the recordings. Those recordings sit behind mutexes so that they can be read
 * while calls are still coming in. The public settings and the host map have no lock, so they
 * should be in place before the code under test runs.
 */
#pragma once

#include "Kv.Cloud/Services/IDocumentDataService.h"
#include "Kv.Cloud/Services/IUserCloudService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

#include "KvTesting/Cloud/CloudStateStub.h"

#include <QStringList>

#include <atomic>

#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Kestrova::Cloud::Services::Testing {

// A signed-in user whose connection the test switches; a switch raises
// "IsAvailableOnlineApi".
class SwitchableCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    // The user id is fixed, so a test that needs stored data for this user has to file it under
    // the same id.
    SwitchableCloudState() : CloudStateStub(QStringLiteral("user-a")) {}
    bool IsAvailableOnlineApi() const override { return _online.load(); }
    // The new value is stored before the event is raised, so a handler that reads
    // IsAvailableOnlineApi sees the state it is being told about. The event is raised even when
    // the value has not changed.
    void SetOnline(bool online)
    {
        _online = online;
        PropertyChanged.Raise(QStringLiteral("IsAvailableOnlineApi"));
    }

private:
    // Atomic because the code under test may read it on another thread while the test switches it.
    // The connection starts out online.
    std::atomic<bool> _online{true};
};

// One page's request as the fake service saw it.
struct SentCommands
{
    QString DocumentId;
    QString PageId;
    // The type is written as its integer value. A command for annotation "x" with type value 2 and
    // current revision 5 becomes "x/2/5".
    QStringList Commands; // "<annot>/<type>/<revision>"
    QStringList Resources;
    QString CorrelationId;
};

// Answers each command with success unless Answer says otherwise; records
// every request under a lock.
class FakeDocumentDataService final : public IDocumentDataService
{
public:
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;
    // Returns the error for a command, or empty for success; may throw to fail the request.
    std::function<QString(const Data::BaseAnnotationCommandDto&)> Answer;
    // Runs inside SendCommands, before the answer.
    std::function<Task<void>()> DuringSend;

    // Returns a copy made under the lock, so the caller can walk through it while further requests
    // are being recorded.
    std::vector<SentCommands> Sent() const
    {
        std::lock_guard guard(_mutex);
        return _sent;
    }
    QStringList Calibrations() const
    {
        std::lock_guard guard(_mutex);
        return _calibrations;
    }
    int BookmarkRequests() const
    {
        std::lock_guard guard(_mutex);
        return _bookmarkRequests;
    }

    // A request is recorded first, then DuringSend is awaited, and the answers are made last. A
    // test can therefore find the request in Sent while its hook is still holding the reply back.
    // The parameters are taken by value so that they live in the coroutine and are still valid
    // after the await.
    Task<QList<Data::UploadAnnotationResponseDto>> SendCommands(QString documentId, QString pageId,
                                                                Data::AnnotationUploadRootDto root, std::stop_token,
                                                                QString correlationId) override
    {
        SentCommands request{documentId, pageId, {}, {}, correlationId};
        for (const auto& c : root.Commands)
            request.Commands.append(c->AnnotId + QLatin1Char('/') + QString::number(int(c->Type)) + QLatin1Char('/') +
                                    QString::number(c->CurrentRevision));
        for (const auto& r : root.Resources)
            request.Resources.append(r.Id);
        {
            // The braces end the lock before the await below. Held across a suspension, the mutex
            // could be unlocked on a different thread, and a hook that called Sent would block on
            // it.
            std::lock_guard guard(_mutex);
            _sent.push_back(request);
        }
        // Calling an empty std::function throws, so an unset hook is skipped, just as an unset
        // Answer is taken as success further down.
        if (DuringSend) {
            auto during = DuringSend();
            co_await std::move(during);
        }
        QList<Data::UploadAnnotationResponseDto> results;
        for (const auto& c : root.Commands) {
            // An empty text means success. If Answer gives "conflict" for one command, that
            // command's response carries false and "conflict" while the others keep their own
            // results. If Answer throws, the whole request fails and no results are returned, yet
            // the request stays in Sent.
            const QString error = Answer ? Answer(*c) : QString();
            results.append({c->Id, c->AnnotId, error.isEmpty(), error});
        }
        co_return results;
    }
    Task<void> SendBookmarkCommands(QString, QList<Data::BookmarkCommandDto>, std::stop_token, QString) override
    {
        // The lock can cover the whole body here because nothing is awaited while it is held. The
        // commands themselves are not kept, just the number of requests.
        std::lock_guard guard(_mutex);
        ++_bookmarkRequests;
        co_return;
    }
    Task<void> SetCalibration(QString documentId, QString pageId, Data::CalibrationDto, QString) override
    {
        std::lock_guard guard(_mutex);
        _calibrations.append(documentId + QLatin1Char('/') + pageId);
        co_return;
    }

    // These methods contain no co_await or co_return, so they are plain functions, and the
    // exception leaves the call itself instead of travelling in the returned task. A test that
    // strays into one fails at the point of the call.
    Task<bool> IsHashUpToDate(QString, QString, QString) override { throw std::logic_error("unused"); }
    Task<Data::AnnotationIndexDto> GetAnnotationIndex(QString, QString) override { throw std::logic_error("unused"); }
    Task<QList<Data::AnnotationRootDto>> GetAnnotations(QString, QString, QStringList) override
    {
        throw std::logic_error("unused");
    }
    Task<QList<Data::UploadAnnotationResponseDto>> UploadBulkAnnotations(QString, Data::Annotation::AnnotationBulkUploadDto,
                                                                         QString, std::stop_token) override
    {
        throw std::logic_error("unused");
    }
    Task<QList<Data::BookmarkDto>> GetBookmarks(QString) override { throw std::logic_error("unused"); }
    Task<std::optional<Data::CalibrationDto>> GetCalibration(QString, QString) override
    {
        throw std::logic_error("unused");
    }
    Task<void> DeleteCalibration(QString, QString) override { throw std::logic_error("unused"); }

private:
    // Mutable so that the const readers above can lock it.
    mutable std::mutex _mutex;
    std::vector<SentCommands> _sent;
    QStringList _calibrations;
    int _bookmarkRequests = 0;
};

// A loaded cloud tab that records the upload statuses it is given.
class StatusRecordingHost final : public ::Kestrova::Services::IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    explicit StatusRecordingHost(QString cloudId) : _cloudId(std::move(cloudId)) {}

    QUuid DocId() const override { return _id; }
    // Both ids are the same value, created once for each host, so two hosts for one cloud id can
    // still be told apart.
    QUuid UniqueDocId() const override { return _id; }
    QString CloudId() const override { return _cloudId; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override { return _cloudId; }
    bool IsCloud() const override { return true; }
    std::shared_ptr<ContextDoc> Doc() const override { return nullptr; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return nullptr; }
    // The co_return makes this a coroutine that completes without doing any work, so awaiting it
    // does not hold the caller up.
    Shared::Types::Async::SharedTask<void> Initialise() override { co_return; }
    Shared::Types::Async::SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}
    void SetUploadStatus(Enumerations::UploadStatus status) override
    {
        std::lock_guard guard(_mutex);
        // Repeated statuses are kept as well, so a test can check the full sequence and not just
        // the changes.
        _statuses.push_back(status);
    }

    std::vector<Enumerations::UploadStatus> Statuses() const
    {
        std::lock_guard guard(_mutex);
        return _statuses;
    }
    std::optional<Enumerations::UploadStatus> LastStatus() const
    {
        std::lock_guard guard(_mutex);
        // Gives nullopt until the first status arrives. Wrapping the value in std::optional gives
        // both branches of the conditional a common type.
        return _statuses.empty() ? std::nullopt : std::optional(_statuses.back());
    }

private:
    const QUuid _id = QUuid::createUuid();
    const QString _cloudId;
    mutable std::mutex _mutex;
    std::vector<Enumerations::UploadStatus> _statuses;
};

// Finds the loaded hosts the test adds, by cloud id.
class FakeHostQuery final : public ::Kestrova::Services::IDocumentHostQueryService
{
public:
    // The key is the host's cloud id, so adding a second host with the same id replaces the first.
    // The map shares ownership and keeps each added host alive.
    void Add(const std::shared_ptr<StatusRecordingHost>& host) { _hosts[host->CloudId()] = host; }

    HostPtr GetLoadedDocumentByCloudId(const QString& cloudId) const override
    {
        // Uses find because operator[] would insert a null entry for an unknown id and cannot be
        // called on a const map.
        const auto found = _hosts.find(cloudId);
        return found == _hosts.end() ? nullptr : found->second;
    }
    ::Kestrova::Services::LazySequence<HostPtr> GetLoadedDocuments() const override { return None<HostPtr>(); }
    // Lookups by anything but cloud id answer with nothing instead of throwing, so code that tries
    // several ways to find a tab can carry on.
    HostPtr GetLoadedDocumentByDocumentId(QUuid) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFileAccessToken(const QString&) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFilePath(const QString&) const override { return nullptr; }
    bool Contains(const HostPtr&) const override { return false; }
    ::Kestrova::Services::LazySequence<WindowPtr> GetWindowsWithDocumentId(QUuid) const override
    {
        return None<WindowPtr>();
    }
    ::Kestrova::Services::LazySequence<WindowPtr> GetWindowsWithCloudId(const QString&) const override
    {
        return None<WindowPtr>();
    }
    ::Kestrova::Services::LazySequence<WindowPtr> GetWindowsWithSourceFileAccessToken(const QString&) const override
    {
        return None<WindowPtr>();
    }
    QList<HostPtr> GetPersistableDocuments() const override { return {}; }

private:
    template <typename T>
    static ::Kestrova::Services::LazySequence<T> None()
    {
        // The sequence is built from a callable that yields its items, and here that callable
        // returns an empty list.
        return ::Kestrova::Services::LazySequence<T>([] { return QList<T>(); });
    }

    std::map<QString, std::shared_ptr<StatusRecordingHost>> _hosts;
};

// Accepts every signature command but those the test refuses; records each call.
class FakeUserCloudService final : public IUserCloudService
{
public:
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

    // Ids to leave out of the accepted list. It is read without the lock, so set it before the
    // service is in use.
    QStringList Refused;

    std::vector<QStringList> Calls() const
    {
        std::lock_guard guard(_mutex);
        return _calls;
    }

    // All ids are recorded in the order given, refused ones too, and just the accepted ones are
    // returned. With "s1" refused, a call with s1 and s2 records {s1, s2} and returns {s2}. A call
    // with no commands is recorded as an empty list, which lets a test tell it from no call at
    // all.
    Task<QStringList> SendUserSignaturesCommands(QList<Data::UploadUserSignatureDto> commands) override
    {
        QStringList ids;
        QStringList accepted;
        for (const auto& c : commands) {
            ids.append(c.Data.UserSignature.Id);
            if (!Refused.contains(c.Data.UserSignature.Id))
                accepted.append(c.Data.UserSignature.Id);
        }
        {
            std::lock_guard guard(_mutex);
            _calls.push_back(ids);
        }
        co_return accepted;
    }
    Task<bool> CreateSignature(Data::User::CreateUserSignatureDto) override { throw std::logic_error("unused"); }
    Task<QList<Data::User::UserSignatureDto>> GetSignatures() override { throw std::logic_error("unused"); }
    Task<Data::User::UserSignatureDto> GetSignature(QString) override { throw std::logic_error("unused"); }
    Task<bool> MarkSignatureAsFavorite(QString) override { throw std::logic_error("unused"); }
    Task<bool> DeleteSignature(QString) override { throw std::logic_error("unused"); }

private:
    mutable std::mutex _mutex;
    std::vector<QStringList> _calls;
};

} // namespace Kestrova::Cloud::Services::Testing
