// A page with 2,000 queued annotation commands: one more command (the queue
// file is rewritten whole; goal under 10 ms) and the page's stream served
// from memory (goal under 0.1 ms).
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

namespace annotation_queue_bench {

namespace {

using Kestrova::Cloud::Data::AnnotationChangeCommandDto;
using Kestrova::Cloud::Data::AnnotationDto;
using Kestrova::Cloud::Data::UploadAnnotationDto;
using Kestrova::Cloud::Enumerations::AnnotationCommandType;
using Kestrova::Cloud::Services::CacheKeyFactory;
using Kestrova::Cloud::Services::DataRepository;
using Kestrova::Testing::WaitFor;

class QueueCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    QueueCloudState() : CloudStateStub(QStringLiteral("user-a")) {}
};

const QString kDocument = QStringLiteral("doc");
const QString kPage = QStringLiteral("page");

UploadAnnotationDto Stroke(int number)
{
    AnnotationDto annotation;
    annotation.AnnotationId = QStringLiteral("%1").arg(number, 32, 16, QLatin1Char('0'));
    annotation.Revision = 2;
    annotation.Type = Kestrova::Cloud::Enumerations::CloudAnnotationType::Ink;
    for (int i = 0; i < 20; ++i)
        annotation.Vertices.append({double(number % 500) + i, 100.0 + i * 2});
    return UploadAnnotationDto(std::make_shared<AnnotationChangeCommandDto>(annotation, AnnotationCommandType::UpdateAnnot));
}

struct QueuedPage
{
    QueuedPage()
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
        for (int i = 0; i < 2000; ++i)
            queue.append(Stroke(i));
        WaitFor(Repository->AddPendingAnnotationCommands(kDocument, kPage, queue, {}));
        Stream = WaitFor(Repository->GetAnnotations(kDocument, kPage));
    }
    qint64 QueueBytes() const
    {
        return QFileInfo(Folder.filePath(QStringLiteral("Cache/user-a/") +
                                         CacheKeyFactory::CreatePendingCommandsKey(kDocument, kPage)))
            .size();
    }

    QTemporaryDir Folder;
    std::shared_ptr<DataRepository> Repository;
    Kestrova::Cloud::CacheStream<Kestrova::Cloud::CachedAnnotations> Stream;
};

void AddOneMorePendingCommand(benchmark::State& state)
{
    QueuedPage page;
    int number = 2000;
    for (auto _ : state)
        WaitFor(page.Repository->AddPendingAnnotationCommands(kDocument, kPage, {Stroke(number++)}, {}));
    state.counters["queue_file_bytes"] = benchmark::Counter(double(page.QueueBytes()));
    state.counters["queued"] = benchmark::Counter(double(number));
}
BENCHMARK(AddOneMorePendingCommand)->Unit(benchmark::kMillisecond);

void GetAnnotationsFromMemory(benchmark::State& state)
{
    QueuedPage page;
    for (auto _ : state)
        benchmark::DoNotOptimize(WaitFor(page.Repository->GetAnnotations(kDocument, kPage)));
    if (page.Stream->KeptValues().back()->size() != 2000)
        state.SkipWithError("the combined list lost commands");
}
BENCHMARK(GetAnnotationsFromMemory)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace annotation_queue_bench
