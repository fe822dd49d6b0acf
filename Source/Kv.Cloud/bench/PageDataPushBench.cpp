// 10,000 annotation records over 20 pages pushed by the reference service to
// one client listening through the notification hub, at a steady pace. Each
// new content is stamped with its push time; the time until it is on the
// page's stream is measured (goal: median under 20 ms, 90th percentile under
// 50 ms on loopback). The records' batches must never overlap, and the
// page's file is written only for content that changed.
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/CacheKeyFactory.h"
#include "Kv.Cloud/Services/DataRepository.h"
#include "Kv.Cloud/Services/DocumentDataService.h"
#include "Kv.Cloud/Services/DocumentService.h"
#include "Kv.Cloud/Services/DownloadOperations.h"
#include "Kv.Cloud/Services/PollOperations.h"
#include "Kv.Cloud/Services/Private/SocketHandler.h"
#include "Kv.Cloud/Services/SocketOperations.h"
#include "Kv.Cloud/Services/UserCloudService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/Cloud/ReferenceCloudService.h"
#include "KvTesting/Cloud/UnusedDataRepository.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/SharedTaskWait.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace page_data_push_bench {

namespace {

using namespace Kestrova;
using Cloud::CachedAnnotations;
using Cloud::Data::AnnotationDto;
using Shared::Types::Async::SharedTask;

// Runs the receiving side of the cloud against a reference server in the same process. Pushed
// records come in through the hub, SocketOperations processes them against a WatchedRepository,
// and the real repository's streams call one PageFollower per page, which turns each new stamp
// into a Sample. FileReplacements meanwhile counts the cache files renamed into place. Order
// matters: the hub connects, the pages' resources are started, the followers subscribe and the
// folder is watched before the push is asked for. The counts and percentiles are judged only once
// the cache has gone quiet.
constexpr int Records = 10000;
constexpr int Pages = 20;
constexpr int AnnotationsPerPage = 10;
constexpr double MedianGoalMs = 20;
constexpr double NinetiethGoalMs = 50;

// The system clock, because the result is compared with stamps carried inside the records, and the
// zero of a steady clock has no agreed meaning. Microseconds survive as a fraction: 1,500,250 of
// them give 1500.25.
double NowMs()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return double(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) / 1000.0;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Answers the plain questions with fixed values and ignores the setters. The getters that would
// need a real object throw instead, so code that starts to depend on one fails at once rather than
// running on a made-up value.
class BenchApp final : public AppData::IAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    const std::shared_ptr<AppData::Configuration::IAppConfiguration>& Configuration() const override { Unused(); }
    const std::shared_ptr<AppData::Settings::AppSettings>& Settings() const override { Unused(); }
    const std::shared_ptr<AppData::IAppModelFeatureFlags>& FeatureFlags() const override { Unused(); }
    bool IsStartupComplete() const override { return true; }
    bool IsStartupDeferredTasksComplete() const override { return true; }
    int32_t NumberOfAvailableReleaseNotes() const override { return 0; }
    QString TermsAndConditionsUrl() const override { return {}; }
    ::Kestrova::Enumerations::MarketingScreen MarketingScreen() const override { Unused(); }
    bool IsXamlLayoutCycleExceptionFired() const override { return false; }
    bool IsSelectingDefaultApplication() const override { return false; }
    ::Kestrova::Enumerations::DistributionChannelType DistributionChannel() const override
    {
        return ::Kestrova::Enumerations::DistributionChannelType::Web;
    }
    QString MsixCampaignId() const override { return {}; }
    bool IsInkToShapeEnabled() const override { return false; }
    bool IsStoreAndShareAvailable() const override { return true; }
    bool IsWindowsStoreAvailable() const override { return false; }
    void SetStartupCompleted() override {}
    void SetStartupDeferredTasksCompleted() override {}
    void SetDistributionChannel(::Kestrova::Enumerations::DistributionChannelType channel) override {}
    void SetNumberOfAvailableReleaseNotes(int32_t count) override {}
    void SetTermsAndConditionsUrl(const QString& url) override {}
    void SetMarketingScreen(::Kestrova::Enumerations::MarketingScreen screen) override {}
    void SetMsixCampaignId(const QString& id) override {}
    void SetIsSelectingDefaultApplication(bool value) override {}
    void SetIsInkToShapeEnabled(bool value) override {}
    void SetXamlLayoutCycleExceptionFired() override {}

private:
    // Being noreturn lets getters that return references have a body with no return statement.
    [[noreturn]] static void Unused() { throw std::logic_error("not used by the bench"); }
};
#pragma GCC diagnostic pop

// Hands out one fixed user and one fixed token, with no sign-in and no renewal.
class PushAuthentication final : public Cloud::Services::IAuthenticationService
{
public:
    std::optional<Cloud::Data::AuthenticatedUser> User() const override
    {
        return Cloud::Data::AuthenticatedUser(UserId, {}, {}, {}, {}, {}, {});
    }
    SharedTask<Cloud::Services::AuthenticationResult> AuthenticateAsync(bool) override
    {
        co_return Cloud::Services::AuthenticationResult{};
    }
    SharedTask<QString> GetAccessToken() override { co_return Token; }
    SharedTask<bool> TryAutoLogin() override { co_return true; }
    SharedTask<void> Clear() override { co_return; }

    // Both fields are read without a lock, so they are filled in before the object is given to the
    // web service and the hub.
    QString UserId;
    QString Token;
};

class OnlineDevice final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    bool HasInternetConnection() const override { return true; }
};

class OnlineState final : public Kestrova::Testing::CloudStateStub
{
public:
    using CloudStateStub::CloudStateStub;
    bool IsAvailableOnlineApi() const override { return true; }
};

class ProductionEnvironment final : public Cloud::Services::ICloudEnvironmentSetting
{
public:
    QString CloudEnvironment() const override { return Cloud::Services::ApiVersionService::ProductionEnvironment; }
};

// The cache as the processing of pushed records sees it: each call passed on,
// the most calls in flight at once kept (one while batches never overlap).
class WatchedRepository final : public Cloud::Testing::UnusedDataRepository
{
public:
    // The overrides below cover the calls to be watched; the rest is left to UnusedDataRepository.
    explicit WatchedRepository(std::shared_ptr<Cloud::IDataRepository> real) : _real(std::move(real)) {}

    SharedTask<std::optional<AnnotationDto>> GetAnnotationFromServerOnly(QString d, QString p, QString id) override
    {
        // A local of the coroutine, so it lives until the awaited read has finished. In a plain
        // forwarding function it would end as soon as the task was returned, and overlapping calls
        // would go unseen.
        const Watch watch(*this);
        const auto read = _real->GetAnnotationFromServerOnly(std::move(d), std::move(p), std::move(id));
        co_return co_await read;
    }
    SharedTask<void> AddAnnotations(QString d, QString p, QList<AnnotationDto> data) override
    {
        const Watch watch(*this);
        const auto added = _real->AddAnnotations(std::move(d), std::move(p), std::move(data));
        co_await added;
    }
    SharedTask<void> RemoveAnnotations(QString d, QString p, QList<QString> data) override
    {
        const Watch watch(*this);
        const auto removed = _real->RemoveAnnotations(std::move(d), std::move(p), std::move(data));
        co_await removed;
    }
    SharedTask<void> UpdatePendingAnnotationCommands(QString d, QString p, Cloud::AnnotationCommandMap commands,
                                                     QList<Cloud::Data::ResourceUploadDto> resources,
                                                     Cloud::Enumerations::CommandState state) override
    {
        const Watch watch(*this);
        const auto updated =
            _real->UpdatePendingAnnotationCommands(std::move(d), std::move(p), std::move(commands), std::move(resources), state);
        co_await updated;
    }
    SharedTask<QList<Cloud::Data::UploadAnnotationDto>> GetPendingAnnotationCommands(QString d, QString p) override
    {
        const Watch watch(*this);
        const auto read = _real->GetPendingAnnotationCommands(std::move(d), std::move(p));
        co_return co_await read;
    }

    // No call in flight and none for the given time: the queue has run dry.
    bool IdleFor(double milliseconds) const { return _inFlight == 0 && NowMs() - _lastCallMs > milliseconds; }

    // Only ever rises, and covers the whole life of the repository, including calls made before
    // the push.
    std::atomic<int> MostInFlight = 0;

private:
    // Counts a call in when made and out when destroyed, so a call that ends in an exception is
    // counted out as well.
    struct Watch
    {
        explicit Watch(WatchedRepository& owner) : Owner(owner)
        {
            // The increment itself returns the number now in flight. Reading the counter in a
            // second step could miss a peak, or see another call's.
            const int now = ++Owner._inFlight;
            int most = Owner.MostInFlight;
            // Raises the maximum without a lock. A failed exchange loads the present value into
            // most and the test runs again: with now at 2, if another thread has just stored 3,
            // the loop ends and leaves the 3.
            while (now > most && !Owner.MostInFlight.compare_exchange_weak(most, now)) {
            }
        }
        ~Watch()
        {
            // The time is stored before the count drops. IdleFor reads the count first, so when it
            // sees zero it also sees this call's time; the other way round it could pair zero with
            // an old time and report idle too early.
            Owner._lastCallMs = NowMs();
            --Owner._inFlight;
        }
        WatchedRepository& Owner;
    };

    std::shared_ptr<Cloud::IDataRepository> _real;
    std::atomic<int> _inFlight = 0;
    // Zero until a first call ends, so IdleFor holds at once on a repository nobody has called and
    // a wait on it cannot hang.
    std::atomic<double> _lastCallMs = 0;
};

// Replacements of the page files in a folder, by file name.
class FileReplacements
{
public:
    // IN_MOVED_TO reports files renamed into the folder, which is how a save through a temporary
    // file shows; a write straight into a file is not counted. Non-blocking mode makes read fail
    // when nothing is queued, and that ends the loop in Drain.
    explicit FileReplacements(const QString& folder)
        : _fd(inotify_init1(IN_NONBLOCK)), _watch(inotify_add_watch(_fd, folder.toLocal8Bit().constData(), IN_MOVED_TO))
    {
    }
    ~FileReplacements() { close(_fd); }
    // Adding a watch gives -1 when the folder does not exist, so the folder must be there before
    // this object is made.
    bool IsWatching() const { return _fd >= 0 && _watch >= 0; }
    // Reads what the kernel holds so far; call often, its queue is bounded.
    void Drain()
    {
        // Aligned for inotify_event, since the bytes are read in place as that type. The size lets
        // one read fetch many events.
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t length; (length = read(_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event without a name has length 0. Names are padded with null bytes, and the
                // conversion stops at the first of them.
                if (event->len > 0)
                    ++_counts[QString::fromLocal8Bit(event->name)];
                // Events vary in size: the next one begins after the fixed header plus this
                // event's padded name.
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
    }
    // A name with no replacement adds 0, and files outside the given set are left out of the
    // total.
    int Of(const QSet<QString>& names) const
    {
        int total = 0;
        for (const QString& name : names)
            total += _counts.value(name);
        return total;
    }

private:
    // Must stay declared before _watch, whose initializer already uses this descriptor.
    int _fd;
    int _watch;
    QHash<QString, int> _counts;
};

struct Sample
{
    // On the clock of NowMs, and kept beside the latency so that the push rate can be worked out
    // from the first and the last stamp.
    double PushedMs;
    double LatencyMs;
};

// One page's stream: the time each new stamped content took to show.
class PageFollower
{
public:
    PageFollower(Cloud::CacheStream<CachedAnnotations> stream, std::mutex& mutex, std::vector<Sample>& samples)
        : _stream(std::move(stream)), _mutex(mutex), _samples(samples)
    {
        // Subscribed in the body, when the other members are ready, because the stream may replay
        // its last list straight away. The callback holds this, so a follower must stay at one
        // address.
        _subscription = _stream->Subscribe([this](const CachedAnnotations& list) { Seen(list); });
    }
    int Notifications() const { return _notifications; }

private:
    void Seen(const CachedAnnotations& list)
    {
        // Read before the lock is taken, so waiting for another page's follower does not count as
        // latency.
        const double now = NowMs();
        // Counts each call, including those with no list or with nothing new in it.
        ++_notifications;
        if (!list)
            return;
        std::lock_guard lock(_mutex);
        for (const auto& annotation : *list) {
            bool stamped = false;
            // Content that is not a number carries no stamp. That is how annotations the push has
            // not reached yet are passed over.
            const double pushed = annotation.Content.toDouble(&stamped);
            // A stream hands over the page's whole list, so most entries can be old news: with ten
            // annotations of which one changed, only that one gives a sample.
            if (!stamped || _last.value(annotation.AnnotationId) == annotation.Content)
                continue;
            _last.insert(annotation.AnnotationId, annotation.Content);
            _samples.push_back({pushed, now - pushed});
        }
    }

    Cloud::CacheStream<CachedAnnotations> _stream;
    // Shared by all followers because they append to one vector of samples.
    std::mutex& _mutex;
    std::vector<Sample>& _samples;
    QHash<QString, QString> _last;
    // Atomic because the benchmark adds these up without taking the lock.
    std::atomic<int> _notifications = 0;
    // Declared last and so destroyed first, which ends the subscription before the members its
    // callback uses are gone.
    Shared::Types::Reactive::Subscription _subscription;
};

// Picks the nearest rank and does not interpolate: 2,500 values at 0.9 give 2249.6, cut to index
// 2249. The copy keeps the caller's order, and an empty list gives 0.
double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5));
    return values[index];
}

// Tests the condition before the deadline, so a condition already met succeeds even with no time
// left, and meanwhile is then not called. False means that the time ran out.
bool RunUntil(const std::function<bool()>& done, int milliseconds, const std::function<void()>& meanwhile = {})
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Delivers this thread's Qt events for up to 5 ms and returns early when none are waiting.
        // The loop therefore spins, which keeps meanwhile running often.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (meanwhile)
            meanwhile();
    }
    return true;
}

// An ink stroke as a collaborator's command carries it; the service stamps a copy per record.
QJsonObject StrokeCommand()
{
    AnnotationDto annotation;
    annotation.AnnotationId = QStringLiteral("template");
    annotation.Revision = 2;
    annotation.Type = Cloud::Enumerations::CloudAnnotationType::Ink;
    for (int i = 0; i < 40; ++i)
        annotation.Vertices.append({100.0 + i, 200.0 + i * 1.5});
    const Cloud::Data::AnnotationChangeCommandDto command(annotation, Cloud::Enumerations::AnnotationCommandType::UpdateAnnot);
    const auto json = Cloud::Serialization::ToJson(command, Cloud::Serialization::JsonStyle::Wire);
    // The serializer produces another library's JSON type, so the command goes through text to
    // become the QJsonObject that a request body here is built from.
    return QJsonDocument::fromJson(QByteArray::fromStdString(json.dump())).object();
}

void PushedPageDataReachesThePageStreams(benchmark::State& state)
{
    Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"), QStringLiteral("KestrovaSans"));
    Kestrova::Testing::Cloud::ReferenceCloudService server;
    // A skip before the loop lets the function return without having run it, as the later setup
    // checks do too.
    if (!server.Start()) {
        state.SkipWithError(server.Error().toStdString().c_str());
        return;
    }
    // Posts to the server's test endpoints and returns the reply as an object. A reply that is not
    // JSON gives an empty object, so a value looked up in it reads as an empty string.
    const auto control = [&](const QString& path, const QJsonObject& body) {
        return QJsonDocument::fromJson(server.Send("POST", path, QJsonDocument(body).toJson(QJsonDocument::Compact)).Body).object();
    };
    const QString userId = server.AddUser(QStringLiteral("bench@example.test"), QStringLiteral("pw")).value(QStringLiteral("id")).toString();
    QJsonArray pages;
    QJsonArray pageIds;
    for (int p = 0; p < Pages; ++p) {
        const QString pageId = QStringLiteral("page%1").arg(p);
        QJsonArray annotations;
        // Ids such as page3-a7 at revision 1, below the 2 in StrokeCommand. They are given no
        // content here, so they bring no stamp.
        for (int a = 0; a < AnnotationsPerPage; ++a)
            annotations.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("%1-a%2").arg(pageId).arg(a)},
                                           {QStringLiteral("revision"), 1},
                                           {QStringLiteral("type"), 0}});
        pages.append(QJsonObject{{QStringLiteral("id"), pageId}, {QStringLiteral("annotations"), annotations}});
        pageIds.append(pageId);
    }
    const QString documentId =
        control(QStringLiteral("/__test__/documents"), {{QStringLiteral("ownerId"), userId}, {QStringLiteral("pages"), pages}})
            .value(QStringLiteral("id"))
            .toString();

    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("Cache"));
    auto auth = std::make_shared<PushAuthentication>();
    auth->UserId = userId;
    auth->Token = control(QStringLiteral("/__test__/tokens"), {{QStringLiteral("userId"), userId}}).value(QStringLiteral("accessToken")).toString();
    auto cloudState = std::make_shared<OnlineState>(userId);
    auto settings = std::make_shared<AppData::Settings::AppSettings>(folder.filePath(QStringLiteral("l.json")),
                                                                     folder.filePath(QStringLiteral("r.json")));
    // Given directly to the download side and to the followers, so their calls stay out of
    // WatchedRepository's count.
    auto repository = std::make_shared<Cloud::Services::DataRepository>(
        std::make_shared<Shared::Services::Storage::DirectoryWrapper>(folder.filePath(QStringLiteral("Cache")),
                                                                      Shared::Services::Storage::StorageType::LocalState),
        cloudState, settings);
    auto api = std::make_shared<Cloud::Services::ApiVersionService>(std::make_shared<ProductionEnvironment>(),
                                                                    Cloud::Services::CloudDeployment::Parse(server.DeploymentJson()));
    auto web = std::make_shared<Cloud::Services::WebService>(std::make_shared<OnlineDevice>(), auth, std::make_shared<BenchApp>(), cloudState);
    auto data = std::make_shared<Cloud::Services::DocumentDataService>(web, api, cloudState, settings);
    auto downloads = std::make_shared<Cloud::Services::DownloadOperations>(
        cloudState, std::make_shared<Cloud::Services::DocumentService>(web, api), data,
        std::make_shared<Cloud::Services::UserCloudService>(api, web, repository), repository, web, settings);
    // Goes to SocketOperations alone, so the most calls at once speaks only of the processing of
    // pushed records.
    auto watched = std::make_shared<WatchedRepository>(repository);
    auto hub = std::make_shared<Cloud::Services::Private::SocketHandler>(api, auth);
    // Its own count: the queue may call the page lock after this function's locals are gone.
    auto pageGroups = std::make_shared<std::atomic<int>>(0);
    auto sockets = Cloud::Services::SocketOperations::Create(
        watched, std::make_shared<Cloud::Services::PollOperations>(cloudState, downloads), cloudState, downloads, hub,
        Cloud::Services::SocketOperations::DefaultRetryTime, [pageGroups, downloads](const QString& d, const QString& p) {
            // Counts the request, then passes it on to the real page lock, so the locking itself
            // is unchanged.
            ++*pageGroups;
            return downloads->LockPage(d, p);
        });
    // Events have to be delivered while the hub connects, so this waits in RunUntil rather than
    // blocking the thread.
    if (!RunUntil([&] { return sockets->State() == Cloud::Services::ConnectionState::Connected; }, 20000)) {
        state.SkipWithError("the notification hub did not connect");
        return;
    }
    QSet<QString> pageFiles;
    for (const auto value : pageIds) {
        Kestrova::Testing::WaitFor(sockets->StartResource(Cloud::Services::CloudResource::CreateAnnotationResource(documentId, value.toString())));
        // The files are named by cache key. Keeping just these names leaves out whatever else is
        // replaced in the same folder.
        pageFiles.insert(Cloud::Services::CacheKeyFactory::CreateAnnotationKey(documentId, value.toString()));
    }

    // The mutex and the samples are declared before the followers that refer to them, so on an
    // early return they outlive them.
    std::mutex mutex;
    std::vector<Sample> samples;
    std::vector<std::unique_ptr<PageFollower>> followers;
    for (const auto value : pageIds)
        followers.push_back(std::make_unique<PageFollower>(
            Kestrova::Testing::WaitFor(repository->GetAnnotations(documentId, value.toString())), mutex, samples));
    const auto sampled = [&] {
        std::lock_guard lock(mutex);
        return samples.size();
    };
    // One record in four is expected to bring new content, 2,500 of 10,000. The wait below and the
    // final check on file writes both rest on this share, so it must match what the server sends.
    const size_t changes = Records / 4;
    // Made after the streams are open, and a watch reports only what happens later, so earlier
    // saves are not counted. The folder carries the user's id.
    FileReplacements replacements(folder.filePath(QStringLiteral("Cache/") + userId));
    if (!replacements.IsWatching()) {
        state.SkipWithError("the cache folder cannot be watched");
        return;
    }
    // What the streams delivered before the push, taken off again below.
    const int notificationsBefore = [&] {
        int total = 0;
        for (const auto& follower : followers)
            total += follower->Notifications();
        return total;
    }();
    *pageGroups = 0;

    bool arrived = false;
    for (auto _ : state) {
        // The two arguments set the pace. One record every 4 ms is 250 a second, so 10,000 take
        // about 40 seconds, well within the 120 allowed; ten every millisecond asks for up to
        // 10,000 a second.
        control(QStringLiteral("/__test__/hub/page-data"),
                {{QStringLiteral("documentId"), documentId},
                 {QStringLiteral("pages"), pageIds},
                 {QStringLiteral("annotationsPerPage"), AnnotationsPerPage},
                 {QStringLiteral("records"), Records},
                 {QStringLiteral("perTick"), int(state.range(0))},
                 {QStringLiteral("intervalMs"), int(state.range(1))},
                 {QStringLiteral("command"), StrokeCommand()}});
        // The iteration's own time is mostly the server's pace. The latencies come from the
        // samples, not from the benchmark's clock.
        arrived = RunUntil([&] { return sampled() >= changes; }, 120000, [&] { replacements.Drain(); });
    }
    // Saved records and repeats still in flight after the last new content.
    RunUntil([&] { return watched->IdleFor(500); }, 120000, [&] { replacements.Drain(); });
    // RunUntil returns without another call to meanwhile once its condition holds, so the last
    // renames may still be waiting.
    replacements.Drain();

    // Starting from the negative count makes the sum a difference: 20 before and 2,520 in all
    // gives 2,500.
    int notifications = -notificationsBefore;
    for (const auto& follower : followers)
        notifications += follower->Notifications();
    std::vector<double> latencies;
    double firstPush = 0;
    double lastPush = 0;
    {
        // The followers are still subscribed, so a late notification could otherwise append while
        // the samples are read.
        std::lock_guard lock(mutex);
        for (const auto& sample : samples) {
            latencies.push_back(sample.LatencyMs);
            // Zero stands for no sample yet, so the first one is taken as it is.
            firstPush = firstPush == 0 ? sample.PushedMs : std::min(firstPush, sample.PushedMs);
            lastPush = std::max(lastPush, sample.PushedMs);
        }
    }
    // All records over the time between the first and the last stamp: 10,000 in 40,000 ms is 250 a
    // second. With fewer than two different stamps the rate is 0, which avoids a division by zero.
    const double pushRate = lastPush > firstPush ? double(Records) * 1000.0 / (lastPush - firstPush) : 0;
    const double median = Percentile(latencies, 0.5);
    const double ninetieth = Percentile(latencies, 0.9);
    state.counters["records"] = Records;
    state.counters["pushed_per_s"] = pushRate;
    state.counters["new_contents"] = double(latencies.size());
    state.counters["median_ms"] = median;
    state.counters["p90_ms"] = ninetieth;
    // The end iterator of an empty list must not be read, hence the test.
    state.counters["max_ms"] = latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
    state.counters["page_groups"] = pageGroups->load();
    state.counters["most_cache_calls_at_once"] = watched->MostInFlight.load();
    state.counters["page_file_writes"] = replacements.Of(pageFiles);
    state.counters["stream_notifications"] = notifications;

    std::fprintf(stderr,
                 "%d records at %.0f a second, %zu new contents: push to stream median %.1f ms, 90th percentile %.1f ms, worst %.1f ms; "
                 "%d page groups, at most %d cache calls at once, %d page file writes, %d stream notifications\n",
                 Records, pushRate, latencies.size(), median, ninetieth, state.counters["max_ms"].value, pageGroups->load(),
                 watched->MostInFlight.load(), replacements.Of(pageFiles), notifications);
    // Ends the subscriptions while the repository and the samples still exist. The sockets go
    // next, and the hub they used is closed after them.
    followers.clear();
    sockets.reset();
    // Waits for the connection to close before the server and the other locals are destroyed.
    Kestrova::Testing::WaitFor(hub->Close());
    // Only the first failed check is reported. Lost content comes first because it would upset the
    // later figures as well. The file count must match exactly: fewer than 2,500 means a change
    // was not saved by itself, more means an unchanged page was written. The time goals apply only
    // when the third argument is not 0.
    if (!arrived)
        state.SkipWithError("not every pushed content reached its page's stream");
    else if (watched->MostInFlight > 1)
        state.SkipWithError("two batches of records were processed at once");
    else if (replacements.Of(pageFiles) != int(changes))
        state.SkipWithError("the page files were written other than once per changed content");
    else if (state.range(2) && (median >= MedianGoalMs || ninetieth >= NinetiethGoalMs))
        state.SkipWithError("the push took longer than its goal to reach the page's stream");
}
// A steady stream a client keeps up with, held to the goal; and the service
// pushing as fast as it can, to show the client's own pace.
BENCHMARK(PushedPageDataReachesThePageStreams)
    ->ArgNames({"per_tick", "tick_ms", "goal"})
    ->Args({1, 4, 1})
    ->Args({10, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

} // namespace page_data_push_bench
