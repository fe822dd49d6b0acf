// The cloud cache against the plain work it stands on: an unchanged
// 2,000-entry document list against reading and serialising it once, and a
// 100 MB PDF against reading the file.
#include "KvTesting/Cloud/CloudStateStub.h"
#include "Kv.Cloud/Services/DataRepository.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/SharedTaskWait.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace data_repository_bench {

namespace {

using Kestrova::Cloud::Data::DocumentMetaDataDto;
using Kestrova::Cloud::Services::DataRepository;

// Sets two repository operations beside the bare file work they are compared with. Each benchmark
// makes its own BenchCache, a real DataRepository over a temporary folder, and fills it before the
// timed loop, so no cached state passes from one to another. The two plain benchmarks read the
// very files the repository wrote, found through BenchCache::File by key. This ties them to the
// cache's layout of one folder for the user and one file for each key.
class BenchCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    // The same id is written into the path that File builds, so change both or neither.
    BenchCloudState() : CloudStateStub(QStringLiteral("user-a")) {}
};

struct BenchCache
{
    BenchCache()
    {
        QDir(Folder.path()).mkpath(QStringLiteral("Cache"));
        Repository = std::make_shared<DataRepository>(
            std::make_shared<Kestrova::Shared::Services::Storage::DirectoryWrapper>(
                Folder.filePath(QStringLiteral("Cache")), Kestrova::Shared::Services::Storage::StorageType::LocalState),
            std::make_shared<BenchCloudState>(),
            std::make_shared<Kestrova::AppData::Settings::AppSettings>(Folder.filePath(QStringLiteral("l.json")),
                                                                       Folder.filePath(QStringLiteral("r.json"))));
    }
    // The path of a key's file: Documents becomes Cache/user-a/Documents under the temporary
    // folder.
    QString File(const QString& key) const { return Folder.filePath(QStringLiteral("Cache/user-a/") + key); }

    // Declared before the repository, so it is destroyed after it and the files outlive their
    // user.
    QTemporaryDir Folder;
    std::shared_ptr<DataRepository> Repository;
};

// Builds equal entries on each call, with ids from 0 to 1,999 in hexadecimal padded to 32 digits
// and sizes from 1,000 to 2,999.
QList<DocumentMetaDataDto> DocumentList()
{
    QList<DocumentMetaDataDto> list;
    for (int i = 0; i < 2000; ++i) {
        DocumentMetaDataDto entry;
        entry.Id = QStringLiteral("%1").arg(i, 32, 16, QLatin1Char('0'));
        entry.Title = QStringLiteral("Document number %1").arg(i);
        entry.OwnerId = QStringLiteral("owner");
        entry.FileSize = 1000 + i;
        entry.Tags = {QStringLiteral("tag")};
        list.append(entry);
    }
    return list;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void SetDocumentsUnchanged(benchmark::State& state)
{
    BenchCache cache;
    // Subscribed to before the first SetDocuments, whose announcement is then already counted in
    // pushed. Growth after that can only come from the repeated, unchanged sets.
    auto events = Kestrova::Testing::WaitFor(cache.Repository->GetDocuments());
    const auto list = DocumentList();
    Kestrova::Testing::WaitFor(cache.Repository->SetDocuments(list));
    const std::size_t pushed = events->KeptValues().size();
    for (auto _ : state)
        Kestrova::Testing::WaitFor(cache.Repository->SetDocuments(list));
    if (events->KeptValues().size() != pushed)
        state.SkipWithError("an unchanged list was announced");
}
BENCHMARK(SetDocumentsUnchanged)->Unit(benchmark::kMillisecond);

void ReadAndSerialiseDocumentsOnce(benchmark::State& state)
{
    BenchCache cache;
    const auto list = DocumentList();
    Kestrova::Testing::WaitFor(cache.Repository->SetDocuments(list));
    const QString path = cache.File(QStringLiteral("Documents"));
    for (auto _ : state) {
        const QByteArray stored = ReadFile(path);
        // Written in the cache's JSON style, the one meant for stored text, so the comparison
        // below is with like text.
        const QByteArray text =
            Kestrova::Cloud::Serialization::Serialize(list, Kestrova::Cloud::Serialization::JsonStyle::Cache);
        // Equal arrays are compared to the last byte, so the cost of a full comparison is part of
        // the yardstick.
        benchmark::DoNotOptimize(stored == text);
    }
}
BENCHMARK(ReadAndSerialiseDocumentsOnce)->Unit(benchmark::kMillisecond);

QByteArray HundredMegabytes()
{
    // Left unfilled because the loop writes each of the 104,857,600 bytes.
    QByteArray bytes(100 * 1024 * 1024, Qt::Uninitialized);
    // The pattern repeats every 256 bytes: index 9 gives 279, stored as 23.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31);
    return bytes;
}

void GetPdf100MB(benchmark::State& state)
{
    BenchCache cache;
    Kestrova::Testing::WaitFor(cache.Repository->SetPdf(
        QStringLiteral("d"), Kestrova::Shared::Services::Storage::ByteStream::FromBytes(HundredMegabytes())));
    for (auto _ : state)
        benchmark::DoNotOptimize(Kestrova::Testing::WaitFor(cache.Repository->GetPdf(QStringLiteral("d"))));
    // The iteration count is 64-bit and comes first, so the product is too: 100 iterations make
    // 10,485,760,000 bytes, more than 32 bits hold.
    state.SetBytesProcessed(state.iterations() * 100 * 1024 * 1024);
}
BENCHMARK(GetPdf100MB)->Unit(benchmark::kMillisecond);

void PlainRead100MB(benchmark::State& state)
{
    BenchCache cache;
    Kestrova::Testing::WaitFor(cache.Repository->SetPdf(
        QStringLiteral("d"), Kestrova::Shared::Services::Storage::ByteStream::FromBytes(HundredMegabytes())));
    // Stored under d by SetPdf and read here from the file d-pdf, without the repository.
    const QString path = cache.File(QStringLiteral("d-pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFile(path));
    state.SetBytesProcessed(state.iterations() * 100 * 1024 * 1024);
}
BENCHMARK(PlainRead100MB)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace data_repository_bench
