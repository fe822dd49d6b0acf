// Opening a 500-page cloud document over its PDF, opened by the kit, against
// the kit opening that PDF alone (goal: within 1.2 times), and flinging
// through it: each page shown
// and hidden at once on this thread, the longest such frame reported (goal:
// under 8 ms; the listeners' setup runs off this thread).
#include "Kv.Cloud/Model/OnlineDocument.h"
#include "Kv.Cloud/Model/OnlinePage.h"
#include "Kv.Cloud/Services/IDownloadService.h"

#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/Cloud/UnusedDataRepository.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "KvTesting/Cloud/EmptyDownloadService.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>

namespace cloud_document_open_bench {

namespace {

using namespace Kestrova;
using Shared::Types::Geometry::Rectangle2D;

constexpr int kPages = 500;

// The streams a cloud document and its pages subscribe to, all empty.
class QuietCache final : public Cloud::Testing::UnusedDataRepository
{
public:
    template <typename T>
    static Cloud::CacheStream<T> Stream()
    {
        return Shared::Types::Reactive::ReplaySubject<T>::Create(Shared::Types::Reactive::ReplayMode::Last);
    }
    Shared::Types::Async::SharedTask<Cloud::CacheStream<Cloud::CachedAnnotations>> GetAnnotations(QString, QString) override
    {
        co_return Stream<Cloud::CachedAnnotations>();
    }
    Shared::Types::Async::SharedTask<Cloud::CacheStream<Cloud::CachedCalibration>> GetCalibration(QString, QString) override
    {
        co_return Stream<Cloud::CachedCalibration>();
    }
    Cloud::CacheStream<QString> Resources() const override { return _resources; }
    Shared::Types::Async::SharedTask<Cloud::CacheStream<Cloud::CachedDocument>> GetDocument(QString) override
    {
        co_return Stream<Cloud::CachedDocument>();
    }
    Shared::Types::Async::SharedTask<Cloud::CacheStream<Cloud::DocumentListEvent>> GetDocuments() override
    {
        co_return Stream<Cloud::DocumentListEvent>();
    }
    Shared::Types::Async::SharedTask<Cloud::CacheStream<Cloud::CachedBookmarks>> GetBookmarks(QString) override
    {
        co_return Stream<Cloud::CachedBookmarks>();
    }

private:
    Cloud::CacheStream<QString> _resources = Stream<QString>();
};

Cloud::Data::DocumentDto Record()
{
    Cloud::Data::DocumentDto dto;
    dto.Id = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    Cloud::Data::DocumentUserDto user;
    user.Id = QStringLiteral("user-1");
    user.Role = Cloud::Enumerations::UserRole::Owner;
    dto.Users.append(user);
    for (int number = 1; number <= kPages; ++number) {
        Cloud::Data::DocumentPageDto page;
        page.Id = QStringLiteral("p%1").arg(number);
        page.PageNumber = number;
        dto.Pages.insert(page.Id, page);
    }
    return dto;
}

struct Bench
{
    QTemporaryDir Folder;
    Cloud::Model::OnlineServices Services;

    Bench()
    {
        auto state = std::make_shared<Testing::CloudStateStub>();
        state->SetUserId(QStringLiteral("user-1"));
        Services = {std::make_shared<QuietCache>(), std::make_shared<Cloud::Testing::EmptyDownloadService>(), state,
                    std::make_shared<AppData::Settings::AppSettings>(Folder.filePath(QStringLiteral("l.json")),
                                                                     Folder.filePath(QStringLiteral("r.json"))),
                    [](const Cloud::Data::CalibrationDto&, Shared::Types::Numerics::LengthUnit) {
                        return Shared::Document::Data::DataMeasure();
                    }};
    }

    // The record as the cache hands it over, read before the opening: each
    // opening copies it, as the factory does, and parses no page of it.
    const Cloud::Data::DocumentDto Cached = Record();

    std::shared_ptr<Cloud::Model::OnlineDocument> Open(std::shared_ptr<Shared::Document::IDocument> pdf) const
    {
        std::shared_ptr<Cloud::Model::OnlineDocument> opened;
        auto flow = [](Cloud::Model::OnlineServices services, std::shared_ptr<Shared::Document::IDocument> local,
                       Cloud::Data::DocumentDto record,
                       std::shared_ptr<Cloud::Model::OnlineDocument>& out) -> Shared::Types::Async::SharedTask<void> {
            auto making = Cloud::Model::OnlineDocument::MakeAndInitialize(std::move(services), std::move(local), std::move(record));
            out = co_await making;
        };
        Shared::Types::Async::BlockingWait(flow(Services, std::move(pdf), Cached, opened));
        return opened;
    }
};

// The PDF's bytes are made once; each opening parses them again.
std::shared_ptr<Shared::Document::IDocument> LocalPdf()
{
    static const QByteArray bytes = QByteArray::fromStdString(kit_test::text_pdf(kPages));
    static const auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    return kit->Open(bytes);
}

void BM_OpenLocalPdf(benchmark::State& state)
{
    for (auto _ : state) {
        auto pdf = LocalPdf();
        benchmark::DoNotOptimize(pdf->PageCount());
        pdf->Dispose();
    }
}
BENCHMARK(BM_OpenLocalPdf)->Unit(benchmark::kMillisecond);

void BM_OpenCloudDocument(benchmark::State& state)
{
    const Bench bench;
    for (auto _ : state) {
        auto document = bench.Open(LocalPdf());
        benchmark::DoNotOptimize(document->PageCount());
        document->Dispose();
    }
    state.counters["pages"] = kPages;
}
BENCHMARK(BM_OpenCloudDocument)->Unit(benchmark::kMillisecond);

// The record alone, as the cache builds it when it reads the document:
// work done before an opening, which BM_OpenCloudDocument leaves out.
void BM_BuildCloudRecord(benchmark::State& state)
{
    for (auto _ : state) {
        auto record = Record();
        benchmark::DoNotOptimize(record.Pages.size());
    }
}
BENCHMARK(BM_BuildCloudRecord)->Unit(benchmark::kMillisecond);

void BM_FlingThroughCloudDocument(benchmark::State& state)
{
    const Bench bench;
    auto document = bench.Open(LocalPdf());
    double longest = 0;
    for (auto _ : state) {
        for (const auto& page : document->Pages()) {
            const auto start = std::chrono::steady_clock::now();
            auto shown = page->StartListening();
            auto hidden = page->StopListening();
            const std::chrono::duration<double, std::milli> frame = std::chrono::steady_clock::now() - start;
            longest = std::max(longest, frame.count());
        }
        QCoreApplication::processEvents();
    }
    state.counters["longest_frame_ms"] = longest;
    document->Dispose();
}
BENCHMARK(BM_FlingThroughCloudDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace cloud_document_open_bench
