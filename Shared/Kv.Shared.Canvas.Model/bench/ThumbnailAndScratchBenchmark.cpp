/*
 * Sets two storage paths against a plain equivalent. Thumbnails are read through one lasting
 * ThumbCache, through a new ThumbCache each round, and with a bare QFile; the scratch copy of a
 * large file is set against the cp command. Every benchmark makes its own temporary folder and
 * input file before its loop, so that setup stays out of the timing. The asynchronous calls are
 * run to their end with BlockingWait inside the timed part.
 */
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace thumbnail_and_scratch_benchmark {

namespace {

namespace Storage = Kestrova::Shared::Services::Storage;
using Kestrova::Shared::Canvas::Model::Data::Scratch::DocumentScratch;
using Kestrova::Shared::Canvas::Model::Services::Thumbnail::ThumbCache;
using Kestrova::Shared::Types::Async::BlockingWait;
using Kestrova::Shared::Types::Async::SharedTask;

constexpr qint64 ThumbnailBytes = 24 * 1024;
constexpr qint64 LargeFileBytes = 200ll * 1024 * 1024;

// Writes size bytes of the letter k in pieces of 1 MB, the last one cut to fit. 24 KB takes one
// write of 24576 bytes and 200 MB takes 200 full ones, so the large file never sits in memory as a
// whole.
void Fill(const QString& path, qint64 size)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray chunk(1024 * 1024, 'k');
    for (qint64 written = 0; written < size; written += chunk.size())
        file.write(chunk.constData(), std::min<qint64>(chunk.size(), size - written));
}

// Takes the cache by value, so the coroutine holds its own reference to it. The result goes
// through a reference, so the caller's array must live until the wait is over.
SharedTask<void> Read(std::shared_ptr<ThumbCache> cache, QByteArray& into)
{
    auto getting = cache->GetThumb(1, 160, 136);
    into = co_await std::move(getting);
}

// A thumbnail served from its cache file, against reading that file with QFile.
void CachedThumbnail(benchmark::State& state)
{
    QTemporaryDir root;
    // The name must match page 1 at 160 by 136, which Read asks for. With another name the cache
    // would find no file and turn to the render function, which gives an empty array.
    Fill(root.filePath("1.160x136.jpg"), ThumbnailBytes);
    auto folder = std::make_shared<Storage::DirectoryWrapper>(root.path(), Storage::StorageType::LocalState);
    auto cache = std::make_shared<ThumbCache>(
        [](std::uint32_t, std::uint32_t, std::uint32_t, std::stop_token) -> SharedTask<QByteArray> { co_return QByteArray(); },
        folder);
    // One cache serves all rounds, so after the first read the bytes can come from memory: 24 KB
    // fits easily in the 32 MB budget.
    for (auto _ : state) {
        QByteArray thumb;
        BlockingWait(Read(cache, thumb));
        benchmark::DoNotOptimize(thumb);
    }
}
BENCHMARK(CachedThumbnail);

// The same read when the thumbnail is not in memory: a cache of its own each
// time (about a quarter of a microsecond of the figure), so the file is read.
void CachedThumbnailFromItsFile(benchmark::State& state)
{
    QTemporaryDir root;
    Fill(root.filePath("1.160x136.jpg"), ThumbnailBytes);
    auto folder = std::make_shared<Storage::DirectoryWrapper>(root.path(), Storage::StorageType::LocalState);
    ThumbCache::RenderFunc render = [](std::uint32_t, std::uint32_t, std::uint32_t,
                                       std::stop_token) -> SharedTask<QByteArray> { co_return QByteArray(); };
    for (auto _ : state) {
        // Only the cache is new in each round; the folder object is shared, and the render
        // function is copied because the constructor takes it by value.
        auto cache = std::make_shared<ThumbCache>(render, folder);
        QByteArray thumb;
        BlockingWait(Read(cache, thumb));
        benchmark::DoNotOptimize(thumb);
    }
}
BENCHMARK(CachedThumbnailFromItsFile);

// The lower bound for the two above: path, open and read, with no lock, coroutine or lookup.
void PlainFileRead(benchmark::State& state)
{
    QTemporaryDir root;
    Fill(root.filePath("1.160x136.jpg"), ThumbnailBytes);
    for (auto _ : state) {
        QFile file(root.filePath("1.160x136.jpg"));
        file.open(QIODevice::ReadOnly);
        QByteArray thumb = file.readAll();
        benchmark::DoNotOptimize(thumb);
    }
}
BENCHMARK(PlainFileRead);

// The first scratch copy of a 200 MB file, against cp of the same file.
void ScratchCopy(benchmark::State& state)
{
    QTemporaryDir root;
    Fill(root.filePath("large.pdf"), LargeFileBytes);
    auto source = std::make_shared<Storage::FileWrapper>(root.filePath("large.pdf"), Storage::StorageType::External);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The counter rises before use, so the rounds get doc-1, doc-2 and doc-3. An empty folder
        // each time makes every round a first copy.
        const QString key = QStringLiteral("doc-%1").arg(++round);
        QDir(root.path()).mkpath(key);
        auto scratch = std::make_shared<DocumentScratch>(
            std::make_shared<Storage::DirectoryWrapper>(root.filePath(key), Storage::StorageType::LocalState), nullptr);
        state.ResumeTiming();
        BlockingWait(scratch->Initialize(source, {}));
        // Disposing the scratch is kept out of the figure, which covers Initialize alone.
        state.PauseTiming();
        scratch->Dispose();
        state.ResumeTiming();
    }
}
// A fixed count of three stops the library from choosing its own number of rounds, each of which
// copies 200 MB.
BENCHMARK(ScratchCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

void CpCopy(benchmark::State& state)
{
    QTemporaryDir root;
    Fill(root.filePath("large.pdf"), LargeFileBytes);
    for (auto _ : state) {
        // Waits for the process to finish, so the figure includes starting cp.
        QProcess::execute(QStringLiteral("cp"), {root.filePath("large.pdf"), root.filePath("copy.pdf")});
        state.PauseTiming();
        // Removed untimed, so that the next cp creates its target anew and does not overwrite an
        // old one.
        QFile::remove(root.filePath("copy.pdf"));
        state.ResumeTiming();
    }
}
BENCHMARK(CpCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace thumbnail_and_scratch_benchmark
