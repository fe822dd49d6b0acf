// 200 edits, one at a time: from a queued command to its arrival at the
// document data service. The one-second sampling runs on virtual time and is
// reported as its own share; the measured time is the service's share from
// the sample to the request (goal: median under 50 ms).
#include "KvTesting/Cloud/CloudStateStub.h"
#include "Kv.Cloud/Services/AnnotationUploadManager.h"
#include "Kv.Cloud/Services/CloudUploadService.h"
#include "Kv.Cloud/Services/DataRepository.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/SharedTaskWait.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace upload_latency_bench {

namespace {

using namespace Kestrova::Cloud;
using Kestrova::Testing::WaitFor;
using Clock = std::chrono::steady_clock;
template <typename T>
using Task = Kestrova::Shared::Types::Async::SharedTask<T>;

class LatencyCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    LatencyCloudState() : CloudStateStub(QStringLiteral("user-a")) {}
};

// Takes every command at once and notes when the last request came.
class ArrivalService final : public Services::IDocumentDataService
{
public:
    // The benchmark watches this counter to learn that a request has come, so it must change after
    // the arrival time is in place.
    std::atomic<int> Requests{0};
    // Raw ticks since the epoch of the steady clock; the benchmark builds a time point from them
    // again.
    std::atomic<Clock::rep> LastArrival{0};

    Task<QList<Data::UploadAnnotationResponseDto>> SendCommands(QString, QString, Data::AnnotationUploadRootDto root,
                                                                std::stop_token, QString) override
    {
        // Stored before the counter goes up. Both are sequentially consistent atomics, so whoever
        // sees the new count also reads this time; the other way round, the time of the previous
        // request could be read.
        LastArrival = Clock::now().time_since_epoch().count();
        ++Requests;
        QList<Data::UploadAnnotationResponseDto> results;
        // One result per command in the order received, carrying that command's own ids, so the
        // uploader can match the answers to what it sent.
        for (const auto& c : root.Commands)
            results.append({c->Id, c->AnnotId, true, {}});
        co_return results;
    }
    // Bookmark and calibration requests finish at once and leave the counter alone, so they cannot
    // end the wait for a stroke.
    Task<void> SendBookmarkCommands(QString, QList<Data::BookmarkCommandDto>, std::stop_token, QString) override { co_return; }
    Task<void> SetCalibration(QString, QString, Data::CalibrationDto, QString) override { co_return; }
    // These bodies hold no co_return and so are plain functions: the exception leaves at the call
    // itself and is not stored in a task. A call that this benchmark does not expect therefore
    // shows up at its source.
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
    Task<std::optional<Data::CalibrationDto>> GetCalibration(QString, QString) override { throw std::logic_error("unused"); }
    Task<void> DeleteCalibration(QString, QString) override { throw std::logic_error("unused"); }
};

// No document is open: statuses go nowhere.
class NoHosts final : public Kestrova::Services::IDocumentHostQueryService
{
    // An empty sequence of the wanted element type, made from a function that returns an empty
    // list.
    template <typename T>
    static Kestrova::Services::LazySequence<T> None()
    {
        return Kestrova::Services::LazySequence<T>([] { return QList<T>(); });
    }

public:
    HostPtr GetLoadedDocumentByCloudId(const QString&) const override { return nullptr; }
    Kestrova::Services::LazySequence<HostPtr> GetLoadedDocuments() const override { return None<HostPtr>(); }
    HostPtr GetLoadedDocumentByDocumentId(QUuid) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFileAccessToken(const QString&) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFilePath(const QString&) const override { return nullptr; }
    bool Contains(const HostPtr&) const override { return false; }
    Kestrova::Services::LazySequence<WindowPtr> GetWindowsWithDocumentId(QUuid) const override { return None<WindowPtr>(); }
    Kestrova::Services::LazySequence<WindowPtr> GetWindowsWithCloudId(const QString&) const override
    {
        return None<WindowPtr>();
    }
    Kestrova::Services::LazySequence<WindowPtr> GetWindowsWithSourceFileAccessToken(const QString&) const override
    {
        return None<WindowPtr>();
    }
    QList<HostPtr> GetPersistableDocuments() const override { return {}; }
};

// Builds an add command for an ink annotation. The number decides both the id and the position, so
// successive strokes differ.
Data::UploadAnnotationDto Stroke(int number)
{
    Data::AnnotationDto annotation;
    // Pads the number to 32 hexadecimal digits: 255 becomes thirty zeros followed by ff. Distinct
    // numbers give distinct ids, so no command can be taken for a change to an earlier stroke.
    annotation.AnnotationId = QStringLiteral("%1").arg(number, 32, 16, QLatin1Char('0'));
    annotation.Revision = 1;
    annotation.Type = Enumerations::CloudAnnotationType::Ink;
    // Twenty points on a slanted line: number 3 runs from (3, 100) to (22, 138). The remainder
    // keeps the start below 500 however high the number gets.
    for (int i = 0; i < 20; ++i)
        annotation.Vertices.append({double(number % 500) + i, 100.0 + i * 2});
    return Data::UploadAnnotationDto(
        std::make_shared<Data::AnnotationChangeCommandDto>(annotation, Enumerations::AnnotationCommandType::AddAnnot));
}

// Two clocks are at work. Virtual time decides when the upload service samples and moves just when
// told to, while the real steady clock measures how long the work then takes.
void QueuedCommandToItsArrival(benchmark::State& state)
{
    Kestrova::Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"),
                                                                QStringLiteral("KestrovaSans"));
    const auto time = std::make_shared<Kestrova::Shared::Types::Async::VirtualTimeSource>();
    // Installed before the repository and the service are built, so that they find virtual time
    // from the start. The former source is kept so it can be put back at the end.
    const auto previous = Kestrova::Shared::Types::Async::TimeSource::SetCurrent(time);
    {
        // Declared first in this block and so removed last, after the repository and the settings
        // that have their files in it.
        QTemporaryDir folder;
        QDir(folder.path()).mkpath(QStringLiteral("Cache"));
        const auto cloud = std::make_shared<LatencyCloudState>();
        const auto repository = std::make_shared<Services::DataRepository>(
            std::make_shared<Kestrova::Shared::Services::Storage::DirectoryWrapper>(
                folder.filePath(QStringLiteral("Cache")), Kestrova::Shared::Services::Storage::StorageType::LocalState),
            cloud,
            std::make_shared<Kestrova::AppData::Settings::AppSettings>(folder.filePath(QStringLiteral("l.json")),
                                                                       folder.filePath(QStringLiteral("r.json"))));
        const auto arrivals = std::make_shared<ArrivalService>();
        const auto service = Services::CloudUploadService::Create(repository, arrivals, std::make_shared<NoHosts>(), cloud,
                                                                  std::make_shared<Services::AnnotationUploadManager>());
        // Registration needs the event loop to turn, and this thread has to turn it. No stroke is
        // queued before it is complete.
        while (!service->IsRegistered())
            QCoreApplication::processEvents();
        // Numbers the strokes and, after the loop, serves as the count for the mean queueing time.
        int number = 0;
        double queueing = 0;
        std::vector<double> shares;
        for (auto _ : state) {
            const auto queued = Clock::now();
            // Waits until the repository has finished taking the command. The time this needs goes
            // into the queueing figure and not into the measured share.
            WaitFor(repository->AddPendingAnnotationCommands(QStringLiteral("doc"), QStringLiteral("page"),
                                                            {Stroke(number++)}, {}));
            // Read before time moves on. A request sent from within Advance itself then still
            // shows as a change; read afterwards, the loop below could wait for a request that has
            // already come.
            const int before = arrivals->Requests.load();
            // Taken right before Advance, so the work that the sample sets off inside that call
            // belongs to the measured share.
            const auto sampled = Clock::now();
            queueing += std::chrono::duration<double>(sampled - queued).count();
            // One full interval passes without a real wait, which is how the one-second sampling
            // stays out of the measurement.
            time->Advance(Services::CloudUploadService::SampleInterval);
            // Each pass spends at most about a millisecond on events before it looks at the
            // counter again.
            while (arrivals->Requests.load() == before)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            // Uses the time noted by the receiving side, so the delay until this loop notices the
            // request is not measured.
            const auto arrived = Clock::time_point(Clock::duration(arrivals->LastArrival.load()));
            const double share = std::chrono::duration<double>(arrived - sampled).count();
            shares.push_back(share);
            // Google Benchmark expects seconds here, whatever unit it prints: an arrival 4 ms
            // after the sample is passed as 0.004.
            state.SetIterationTime(share);
            // The batch is still busy with the answers after the request has arrived. Waiting for
            // it lets the next stroke meet an idle service, so its time holds nothing of this one.
            while (service->HasBatchRunning())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        // Not measured: this is the length of the virtual interval, reported beside the real
        // shares.
        state.counters["sampling_ms"] = benchmark::Counter(
            double(std::chrono::duration_cast<std::chrono::milliseconds>(Services::CloudUploadService::SampleInterval).count()));
        // The sum is in seconds, so 0.3 s over 200 strokes gives a mean of 1.5 ms. The test for
        // zero avoids a division by zero when no iteration ran.
        state.counters["queueing_ms"] = benchmark::Counter(number ? queueing * 1000.0 / number : 0.0);
        // Sorting in place is fine here because the order of the strokes is no longer needed. With
        // 200 shares the median is the value at index 100.
        std::sort(shares.begin(), shares.end());
        state.counters["service_median_ms"] = benchmark::Counter(shares.empty() ? 0.0 : shares[shares.size() / 2] * 1000.0);
    }
    // Put back after the block above has destroyed the service and the repository, so they live on
    // virtual time to their end.
    Kestrova::Shared::Types::Async::TimeSource::SetCurrent(previous);
}
// Each iteration is one stroke. Manual time makes the report use the shares set in the loop, so
// queueing and the wait for the batch do not enter it.
BENCHMARK(QueuedCommandToItsArrival)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace upload_latency_bench
