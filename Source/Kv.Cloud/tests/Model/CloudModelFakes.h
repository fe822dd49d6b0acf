/*
 * Stands in for the cache, the download service and the document around the cloud model, so that
 * tests can drive it without a server. The three fakes take a reference to one ScriptedSteps,
 * which must outlive them; their asynchronous calls pass named steps there, and a test can hold a
 * step or make it fail. The cache feeds pages through streams and merges queued commands back into
 * them, while the other two fakes count what the model starts, holds and stops. Settle runs the
 * continuations that such calls post to the test thread.
 */
#pragma once

#include "Kv.Cloud/Services/IDownloadService.h"

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"

#include "KvTesting/Cloud/UnusedDataRepository.h"

#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

namespace Kestrova::Cloud::Testing {

// Steps of the cloud model that a test can make fail or hold.
class ScriptedSteps
{
public:
    // The step fails on every pass until Heal, which clears all failing steps at once but leaves
    // held ones held.
    void Fail(const QString& step) { _failing.insert(step); }
    void Heal() { _failing.clear(); }
    // The step waits until Release.
    void Hold(const QString& step) { _gates.emplace(step, Shared::Types::Async::TaskCompletionSource<bool>()); }
    void Release(const QString& step)
    {
        auto found = _gates.find(step);
        if (found == _gates.end())
            return;
        auto gate = found->second;
        // The gate leaves the map before it completes, so a flow that resumes inside TrySetResult
        // and reaches the same step again finds no gate and goes on. Releasing a step that is not
        // held does nothing.
        _gates.erase(found);
        gate.TrySetResult(true);
    }

    // The name is taken by value because the coroutine reads it again after a wait, when a
    // caller's string might be gone.
    Shared::Types::Async::SharedTask<void> Pass(QString step)
    {
        // Recorded before the wait and the failure check, so Passed also lists steps that are
        // still held or that threw.
        _passed.append(step);
        if (auto found = _gates.find(step); found != _gates.end()) {
            // The task is fetched before the wait because Release erases the entry, after which
            // the iterator must not be used.
            auto waiting = found->second.Task();
            co_await waiting;
        }
        // Checked after the gate, so a test can hold a step, mark it as failing while a flow waits
        // there, and then release it to get a late failure.
        if (_failing.contains(step))
            throw std::runtime_error(("step failed: " + step).toStdString());
    }
    const QStringList& Passed() const { return _passed; }

private:
    QSet<QString> _failing;
    std::map<QString, Shared::Types::Async::TaskCompletionSource<bool>> _gates;
    QStringList _passed;
};

// A cloud cache of streams that the test pushes into.
class StreamingCache final : public UnusedDataRepository
{
public:
    explicit StreamingCache(ScriptedSteps& steps) : _steps(steps) {}

    template <typename T>
    static CacheStream<T> NewStream(Shared::Types::Reactive::ReplayMode mode = Shared::Types::Reactive::ReplayMode::Last)
    {
        return Shared::Types::Reactive::ReplaySubject<T>::Create(mode);
    }

    // Creates the stream on first use and returns the same one from then on, so a test may push
    // before or after the model asks for it. Calling this directly skips the "annotations" step
    // that GetAnnotations passes.
    CacheStream<CachedAnnotations> Annotations(const QString& pageId)
    {
        auto& stream = _annotations[pageId];
        if (!stream) {
            stream = NewStream<CachedAnnotations>();
            // The cache listens to its own stream to remember the last list of the page, whoever
            // pushed it. AddPendingAnnotationCommands merges into that list; a null list counts as
            // an empty one.
            _latestSubscriptions.push_back(stream->Subscribe([this, pageId](const CachedAnnotations& list) {
                std::lock_guard guard(_latestMutex);
                _latest.insert(pageId, list ? *list : QList<Data::AnnotationDto>());
            }));
        }
        return stream;
    }
    CacheStream<CachedCalibration> Calibration(const QString& pageId)
    {
        auto& stream = _calibrations[pageId];
        if (!stream)
            stream = NewStream<CachedCalibration>();
        return stream;
    }

    Shared::Types::Async::SharedTask<CacheStream<CachedAnnotations>> GetAnnotations(QString, QString pageId) override
    {
        auto passing = _steps.Pass(QStringLiteral("annotations"));
        co_await passing;
        co_return Annotations(pageId);
    }
    Shared::Types::Async::SharedTask<CacheStream<CachedCalibration>> GetCalibration(QString, QString pageId) override
    {
        auto passing = _steps.Pass(QStringLiteral("calibration"));
        co_await passing;
        co_return Calibration(pageId);
    }
    CacheStream<QString> Resources() const override
    {
        // Throws at the call itself and not through a task. ResourceStream returns the same stream
        // without this check, so a test can still reach it while the model's call fails.
        if (FailResources)
            throw std::runtime_error("resources failed");
        return _resources;
    }
    Shared::Types::Async::SharedTask<bool> HasDocument(QString) override
    {
        ++HasDocumentCalls;
        co_return HasRecord;
    }
    Shared::Types::Async::SharedTask<CacheStream<CachedDocument>> GetDocument(QString) override { co_return DocumentStream; }
    Shared::Types::Async::SharedTask<CacheStream<DocumentListEvent>> GetDocuments() override { co_return DocumentList; }
    Shared::Types::Async::SharedTask<CacheStream<CachedBookmarks>> GetBookmarks(QString) override { co_return Bookmarks; }

    CacheStream<QString> ResourceStream() const { return _resources; }

    // Queued commands land at once in the page's stream, as the cache's
    // combined view does; each call is kept for the test.
    struct QueuedCommands
    {
        QString PageId;
        QList<Data::UploadAnnotationDto> Commands;
        QList<Data::ResourceUploadDto> Resources;
    };
    Shared::Types::Async::SharedTask<void> AddPendingAnnotationCommands(QString, QString pageId, QList<Data::UploadAnnotationDto> commands,
                                                                        QList<Data::ResourceUploadDto> resources) override
    {
        // The step comes before any change, so a failing step leaves neither a recorded call nor a
        // new list on the stream.
        auto passing = _steps.Pass(QStringLiteral("commands"));
        co_await passing;
        Queued.push_back({pageId, commands, resources});
        auto stream = Annotations(pageId);
        QList<Data::AnnotationDto> list;
        {
            // The list is copied under the lock, which is given up before OnNext. The subscription
            // made in Annotations takes the same mutex, so publishing while holding it would
            // deadlock when the delivery runs on this thread.
            std::lock_guard guard(_latestMutex);
            list = _latest.value(pageId);
        }
        for (const auto& envelope : commands) {
            const auto& command = envelope.Data;
            // The position is searched anew for each command because earlier ones may have moved
            // the entries. An unknown id gives list.size(): with [a, b], deleting a leaves [b], an
            // update of b then finds index 0, and a new c gives index 1 and is appended.
            const auto index = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.AnnotationId == command->AnnotId; }) - list.begin();
            if (command->Type == Enumerations::AnnotationCommandType::DeleteAnnot) {
                // Deleting an id that the list does not hold changes nothing, but the call is
                // still recorded in Queued.
                if (index < list.size())
                    list.removeAt(index);
                continue;
            }
            const auto change = std::dynamic_pointer_cast<Data::AnnotationChangeCommandDto>(command);
            if (!change || !change->Annotation)
                continue;
            // The id decides here and not the command type, so adding an id that is already
            // present replaces its record in place and makes no duplicate.
            if (index < list.size())
                list[index] = *change->Annotation;
            else
                list.append(*change->Annotation);
        }
        // Published once per call, after all its commands are merged, so subscribers do not see
        // half-applied lists. A call without commands publishes the unchanged list again.
        stream->OnNext(std::make_shared<const QList<Data::AnnotationDto>>(list));
    }
    Shared::Types::Async::SharedTask<void> SetPendingCalibrationCommand(QString, QString pageId, Data::UploadCalibrationDto command) override
    {
        // Unlike annotation commands, a calibration is only recorded. The page's calibration
        // stream stays as it is until the test pushes to it.
        Calibrations.push_back({pageId, command.Data});
        co_return;
    }
    // Every command of the calls, in order.
    QList<Data::AnnotationCommand> AllCommands() const
    {
        // Flattening loses the borders between calls, and a call with no commands leaves no trace
        // here. Use Queued when the number of calls matters.
        QList<Data::AnnotationCommand> all;
        for (const auto& call : Queued)
            for (const auto& envelope : call.Commands)
                all.append(envelope.Data);
        return all;
    }

    std::vector<QueuedCommands> Queued;
    std::vector<std::pair<QString, Data::CalibrationDto>> Calibrations;

    bool FailResources = false;
    bool HasRecord = true;
    int HasDocumentCalls = 0;
    CacheStream<CachedDocument> DocumentStream = NewStream<CachedDocument>();
    CacheStream<DocumentListEvent> DocumentList = NewStream<DocumentListEvent>();
    CacheStream<CachedBookmarks> Bookmarks = NewStream<CachedBookmarks>();

private:
    ScriptedSteps& _steps;
    QHash<QString, CacheStream<CachedAnnotations>> _annotations;
    std::mutex _latestMutex;
    QHash<QString, QList<Data::AnnotationDto>> _latest;
    std::vector<Shared::Types::Reactive::Subscription> _latestSubscriptions;
    QHash<QString, CacheStream<CachedCalibration>> _calibrations;
    // Created without replay, unlike the other streams, which use the default of NewStream.
    CacheStream<QString> _resources = NewStream<QString>(Shared::Types::Reactive::ReplayMode::None);
};

// Registrations and refreshes, with how many of each kind are held now.
class RecordingDownloads final : public Services::IDownloadService
{
public:
    explicit RecordingDownloads(ScriptedSteps& steps) : _steps(steps) {}

    // Annotation and calibration registrations have their own step names, so a test can fail or
    // hold one kind while the other goes through.
    static QString StepOf(const Services::CloudResource& resource)
    {
        switch (resource.Type) {
        case Enumerations::CloudResourceType::Annotation: return QStringLiteral("annotation-registration");
        case Enumerations::CloudResourceType::Calibration: return QStringLiteral("calibration-registration");
        default: return QStringLiteral("registration");
        }
    }

    Shared::Types::Async::SharedTask<std::shared_ptr<Services::DownloadRegistration>>
    Register(Services::CloudResource resource) override
    {
        // A failing step throws before anything is counted, so Registered and the held counts
        // cover successful registrations only.
        auto passing = _steps.Pass(StepOf(resource));
        co_await passing;
        {
            std::lock_guard lock(_mutex);
            Registered.append(resource);
            ++_held[resource.Type];
        }
        const auto type = resource.Type;
        // The callback lowers the count for this kind again. It captures this, so the fake must
        // still exist when a registration runs it.
        co_return std::make_shared<Services::DownloadRegistration>([this, type] {
            std::lock_guard lock(_mutex);
            --_held[type];
        });
    }
    Shared::Types::Async::SharedTask<void> Refresh(Services::CloudResource resource) override
    {
        {
            std::lock_guard lock(_mutex);
            // Recorded before OnRefresh and the failure, so a refresh that throws still shows in
            // Refreshed.
            Refreshed.append(resource);
        }
        // Called outside the lock, so the test's callback may itself use Held or RegisteredCount,
        // which lock the same mutex.
        if (OnRefresh)
            OnRefresh(resource);
        if (FailRefresh)
            throw std::runtime_error("refresh failed");
        co_return;
    }

    int Held(Enumerations::CloudResourceType type) const
    {
        std::lock_guard lock(_mutex);
        return _held.value(type);
    }
    int HeldInAll() const
    {
        std::lock_guard lock(_mutex);
        int all = 0;
        for (auto count : _held)
            all += count;
        return all;
    }
    // Counts registrations ever made. It does not fall when one is given up; Held does. After one
    // registration is released and made again, this gives 2 and Held gives 1.
    int RegisteredCount(Enumerations::CloudResourceType type) const
    {
        std::lock_guard lock(_mutex);
        return static_cast<int>(std::count_if(Registered.begin(), Registered.end(),
                                              [type](const auto& resource) { return resource.Type == type; }));
    }

    QList<Services::CloudResource> Registered;
    QList<Services::CloudResource> Refreshed;
    std::function<void(const Services::CloudResource&)> OnRefresh;
    bool FailRefresh = false;

private:
    ScriptedSteps& _steps;
    mutable std::mutex _mutex;
    QHash<Enumerations::CloudResourceType, int> _held;
};

// The document side a page listener talks to: its listening count.
class ListeningDocument final : public Shared::Document::Cloud::IOnlineDocument
{
public:
    explicit ListeningDocument(ScriptedSteps& steps) : _steps(steps) {}

    QUuid CloudId() const override { return {}; }
    QString Id() const override { return QStringLiteral("doc-1"); }
    std::int32_t ErrorCount() const override { return 0; }
    bool HasAccess() const override { return true; }
    bool IsMigrating() const override { return false; }
    bool CanAdd() const override { return true; }
    bool CanDelete(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>&) const override { return true; }
    bool CanEdit(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>&) const override { return true; }
    bool CanShare() const override { return true; }
    QString GetAuthorFromUserId(const QString& userId) const override { return userId; }
    Shared::Types::Async::SharedTask<> StartPageListening() override
    {
        // A start counts only once its step has passed, so a held or failed start leaves Starts
        // unchanged. Stops goes up at once, with no step to hold it.
        auto passing = _steps.Pass(QStringLiteral("document"));
        co_await passing;
        ++Starts;
    }
    Shared::Types::Async::SharedTask<> StopPageListening() override
    {
        ++Stops;
        co_return;
    }

    int Starts = 0;
    int Stops = 0;

private:
    ScriptedSteps& _steps;
};

// Flows posted back to the test thread run.
inline void Settle()
{
    // One round may not be enough, since a resumed flow can post its next continuation. The loop
    // does not wait for time to pass or for other threads; work that has not been posted by the
    // last round stays undone.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

} // namespace Kestrova::Cloud::Testing
