// A page with queued annotation commands: one more command on a queue of 20
// and of 2,000 (goal: under 10 ms at 2,000 and within 1.5 times the add at
// 20, since an add costs the same however long the queue), and the page's
// stream served from memory (goal under 0.1 ms).
#include "KvTesting/Cloud/CloudStateStub.h"
#include "Kv.Cloud/Services/DataRepository.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/SharedTaskWait.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace annotation_queue_bench {

namespace {

using Kestrova::Cloud::Data::AnnotationChangeCommandDto;
using Kestrova::Cloud::Data::AnnotationDto;
using Kestrova::Cloud::Data::UploadAnnotationDto;
using Kestrova::Cloud::Enumerations::AnnotationCommandType;
using Kestrova::Cloud::Services::CacheKeyFactory;
using Kestrova::Cloud::Services::DataRepository;
using Kestrova::Testing::WaitFor;

// Measures appends to a page's queue of pending annotation commands on a real DataRepository over
// a temporary folder, and then repeated reads of that page's stream. QueuedPage does the setup: it
// queues the strokes in one call and keeps the page's stream open while the adds run. The add
// benchmark times itself by hand, so making a fresh page costs no measured time. Its medians live
// in a static map that outlasts a run, which is how the run at 2,000 finds the figure to divide
// by, so the run at 20 has to come first.
class QueueCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    // The id doubles as the folder name that QueueBytes looks in, Cache/user-a, so the two must
    // change together.
    QueueCloudState() : CloudStateStub(QStringLiteral("user-a")) {}
};

const QString kDocument = QStringLiteral("doc");
const QString kPage = QStringLiteral("page");

UploadAnnotationDto Stroke(int number)
{
    AnnotationDto annotation;
    // Hexadecimal padded to 32 digits: 255 becomes thirty zeros and ff. Different numbers give
    // different ids, so no two queued strokes are for the same annotation.
    annotation.AnnotationId = QStringLiteral("%1").arg(number, 32, 16, QLatin1Char('0'));
    annotation.Revision = 2;
    annotation.Type = Kestrova::Cloud::Enumerations::CloudAnnotationType::Ink;
    // Twenty points, x starting at number % 500: stroke 501 runs from x 1 to 20, and y from 100 to
    // 138.
    for (int i = 0; i < 20; ++i)
        annotation.Vertices.append({double(number % 500) + i, 100.0 + i * 2});
    return UploadAnnotationDto(std::make_shared<AnnotationChangeCommandDto>(annotation, AnnotationCommandType::UpdateAnnot));
}

struct QueuedPage
{
    explicit QueuedPage(int queued = 2000)
    {
        Kestrova::Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"),
                                                                    QStringLiteral("KestrovaSans"));
        QDir(Folder.path()).mkpath(QStringLiteral("Cache"));
        Repository = std::make_shared<DataRepository>(
            std::make_shared<Kestrova::Shared::Services::Storage::DirectoryWrapper>(
                Folder.filePath(QStringLiteral("Cache")), Kestrova::Shared::Services::Storage::StorageType::LocalState),
            std::make_shared<QueueCloudState>(),
            std::make_shared<Kestrova::AppData::Settings::AppSettings>(Folder.filePath(QStringLiteral("l.json")),
                                                                       Folder.filePath(QStringLiteral("r.json"))));
        QList<UploadAnnotationDto> queue;
        for (int i = 0; i < queued; ++i)
            queue.append(Stroke(i));
        WaitFor(Repository->AddPendingAnnotationCommands(kDocument, kPage, queue, {}));
        // Taken once the queue is filled and held as a member, so the later adds happen with the
        // page's stream in use and its kept values can be checked.
        Stream = WaitFor(Repository->GetAnnotations(kDocument, kPage));
    }
    // Adds up the files whose names begin with the page's pending-commands key, so a file with a
    // suffix after the key counts too. A folder with no such file gives 0.
    qint64 QueueBytes() const
    {
        const QString name = CacheKeyFactory::CreatePendingCommandsKey(kDocument, kPage);
        qint64 bytes = 0;
        for (const auto& entry : QDir(Folder.filePath(QStringLiteral("Cache/user-a"))).entryInfoList(QDir::Files))
            if (entry.fileName().startsWith(name))
                bytes += entry.size();
        return bytes;
    }

    // Declared first and so destroyed last: the stream and the repository are gone before the
    // folder's files are deleted.
    QTemporaryDir Folder;
    std::shared_ptr<DataRepository> Repository;
    Kestrova::Cloud::CacheStream<Kestrova::Cloud::CachedAnnotations> Stream;
};

// Takes a copy because sorting reorders it. An even count gives the mean of the middle two, so 1,
// 2, 3, 10 gives 2.5, and an empty list gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median of the last run of each queue length, for the ratio.
std::map<int64_t, double>& Medians()
{
    static std::map<int64_t, double> medians;
    return medians;
}

// The queue is made again every few adds, so it stays near its length.
constexpr int kAddsPerPage = 20;

void AddOneMorePendingCommand(benchmark::State& state)
{
    const int queued = int(state.range(0));
    std::unique_ptr<QueuedPage> page;
    std::vector<double> times;
    qint64 queueBytes = 0;
    int number = queued;
    for (auto _ : state) {
        // With 200 iterations and 20 adds a page, ten pages are made. A queue that starts at 20
        // therefore ends at 40, and one that starts at 2,000 ends at 2,020.
        if (!page || number - queued >= kAddsPerPage) {
            // The old page's files must be measured before the assignment below destroys it along
            // with its folder.
            if (page)
                queueBytes = page->QueueBytes();
            page = std::make_unique<QueuedPage>(queued);
            number = queued;
        }
        const auto start = std::chrono::steady_clock::now();
        // Numbers go on from the queue's length, so each added stroke has an id the queue does not
        // hold yet. The wait is inside the timed span.
        WaitFor(page->Repository->AddPendingAnnotationCommands(kDocument, kPage, {Stroke(number++)}, {}));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        times.push_back(took.count() * 1000);
    }
    const double median = Median(times);
    Medians()[queued] = median;
    state.counters["median_ms"] = median;
    // The size comes from the last page replaced, after its full 20 adds. If none was replaced,
    // the page still open is measured.
    state.counters["queue_file_bytes"] = benchmark::Counter(double(queueBytes ? queueBytes : page->QueueBytes()));
    // Looked up with find, which adds no entry: when the run at 20 was filtered out, no ratio is
    // reported.
    const auto shortest = Medians().find(20);
    if (queued != 20 && shortest != Medians().end() && shortest->second > 0) {
        const double ratio = median / shortest->second;
        state.counters["ratio_to_20"] = ratio;
        std::fprintf(stderr, "add at 20: median %.3f ms; add at %d: median %.3f ms; ratio %.2f\n", shortest->second,
                     queued, median, ratio);
    }
}
// The order of the two arguments matters for the ratio, and the times given to SetIterationTime
// count only with UseManualTime.
BENCHMARK(AddOneMorePendingCommand)->Arg(20)->Arg(2000)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void GetAnnotationsFromMemory(benchmark::State& state)
{
    QueuedPage page;
    for (auto _ : state)
        benchmark::DoNotOptimize(WaitFor(page.Repository->GetAnnotations(kDocument, kPage)));
    // The 2,000 queued strokes have distinct ids, so the last list on the stream must hold 2,000
    // annotations.
    if (page.Stream->KeptValues().back()->size() != 2000)
        state.SkipWithError("the combined list lost commands");
}
BENCHMARK(GetAnnotationsFromMemory)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace annotation_queue_bench
