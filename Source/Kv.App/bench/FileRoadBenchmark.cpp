// The user's files in and out: a plain save of a 100-page and a 1,000-page
// document after one new annotation, beside `cp` of the same file; opening
// 1, 50 and 500 MB files to a ready context, with the scratch copy alone
// beside `cp` of the same file (goal: at most 1.2 times `cp`). Every `cp`
// runs in the same process run, right after the measured work.
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileContent.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace file_road_benchmark {

namespace {

using namespace Kestrova;
using Kestrova::Testing::WaitFor;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

// Works on its own copy, so the caller's samples keep their order. With an even count it takes the
// upper of the two middle values: of 10 samples the sixth smallest, of 5 the third. No samples
// give 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Goes through nanoseconds to keep the fraction, which a copy of a small file needs: 1,250,000 ns
// is 1.25 ms.
double MillisecondsOf(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The system's own copy of the file, process start included.
double CopyMilliseconds(const QString& from, const QString& to)
{
    // The target is removed first so that cp creates a new file each time, as the copies it is
    // compared with do. The removal afterwards falls outside the time taken.
    QFile::remove(to);
    QElapsedTimer timer;
    timer.start();
    const int exit = QProcess::execute(QStringLiteral("cp"), {from, to});
    const double ms = MillisecondsOf(timer);
    QFile::remove(to);
    // A cp that fails or cannot start counts as 0, which is why the callers divide only by a
    // median above 0.
    return exit == 0 ? ms : 0;
}

// A one-page PDF of about megabytes MB: the bulk is one stream that no page
// draws, written in pieces so that the file never sits in memory whole.
void WriteLargePdf(const QString& path, qint64 megabytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Byte offset of each object in number order: entry 0 belongs to object 1. The cross-reference
    // table is built from it, so every object must be recorded just before it is written.
    std::vector<qint64> offsets;
    auto object = [&](const std::string& body) {
        // Recorded before the text is composed, so the size of the list is already the new
        // object's number. The calls below must keep their order, since the bodies refer to each
        // other as 2 0 R and 3 0 R.
        offsets.push_back(file.pos());
        const std::string text = std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
        file.write(text.data(), static_cast<qint64>(text.size()));
    };
    file.write("%PDF-1.7\n");
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
    const qint64 length = megabytes * 1024 * 1024;
    // The stream is object 4 and does not go through the lambda, which would need its whole body
    // as one string. Its length is known in advance, so it can stand in the dictionary ahead of
    // the data: 50 MB is 52428800.
    offsets.push_back(file.pos());
    const std::string head = "4 0 obj\n<< /Length " + std::to_string(length) + " >>\nstream\n";
    file.write(head.data(), static_cast<qint64>(head.size()));
    const QByteArray chunk(1024 * 1024, 'k');
    for (qint64 written = 0; written < length; written += chunk.size())
        file.write(chunk.constData(), std::min<qint64>(chunk.size(), length - written));
    file.write("\nendstream\nendobj\n");
    // Taken after the newline that follows endobj, so it points exactly at the word xref, as
    // startxref must.
    const qint64 xref = file.pos();
    // The count includes the free entry 0 that opens every table, so four objects make 5 entries.
    std::string table = "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qint64 offset : offsets) {
        std::string number = std::to_string(offset);
        // PDF wants each entry to be exactly 20 bytes, with the offset padded to ten digits.
        // Object 1 follows the 9-byte header and becomes "0000000009 00000 n " and a newline. The
        // padding holds for offsets of up to ten digits; a 500 MB file needs nine.
        table += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    table += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
             std::to_string(xref) + "\n%%EOF\n";
    file.write(table.data(), static_cast<qint64>(table.size()));
}

// A context over the user's file as the documents controller makes it,
// before its scratch folder is set up.
std::shared_ptr<ContextDoc> MakeContext(const QString& path, const std::shared_ptr<Services::PdfTron::PdfFileService>& kit,
                                        Services::AuthorSettings& author)
{
    // The scratch factory holds its own share of kit, but the editor factory keeps only a
    // reference to author. The caller's author must therefore outlive the context, and both
    // benchmarks declare it first.
    auto source = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
        std::make_shared<FileWrapper>(path, StorageType::External), QStringLiteral("token-user"));
    return std::make_shared<ContextDoc>(
        Services::ContextDocs::Stub(QStringLiteral("User")), std::move(source),
        std::make_shared<Services::NoOnlineDocuments>(),
        [kit](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
            return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, kit);
        },
        [&author](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
            return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved, author);
        });
}

// The run number gives each context a folder of its own, so one never finds the scratch files of
// another. The folders lie inside dir and go with it at the latest.
std::shared_ptr<DirectoryWrapper> ScratchFolder(const QTemporaryDir& dir, int run)
{
    const QString path = dir.filePath(QStringLiteral("scratch-%1").arg(run));
    QDir().mkpath(path);
    return std::make_shared<DirectoryWrapper>(path, StorageType::LocalState);
}

void PlainSave(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("User.pdf"));
    const std::string bytes = kit_test::simple_pdf(pages);
    {
        // The inner scope closes the file, and so flushes it, before the context opens the same
        // path.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    Services::AuthorSettings author;
    auto doc = MakeContext(path, kit, author);
    // The scratch folder has to be set up before the document can be made ready. Both happen ahead
    // of the loop, so opening is not part of the save time.
    WaitFor(doc->InitializeScratchDirectoryAsync(ScratchFolder(dir, 0)));
    WaitFor(doc->EnsurePdfDocIsReady());

    std::vector<double> saves, copies;
    int added = 0;
    for (auto _ : state) {
        const auto page = doc->Document()->GetPage(1);
        // Moves each new rectangle 20 units to the right, so the first spans 20 to 60 and the
        // second 40 to 80. After 20 it would start again at the left.
        const double offset = (added++ % 20) * 20.0;
        auto record = Shared::Document::Data::DataRectangle::CreateNew(
            page, Shared::Types::Geometry::Rectangle2D(20 + offset, 20, 60 + offset, 60),
            Shared::Types::Numerics::UFloat(1.0f), Shared::Types::Color::ColorComponents(0xFF0000FFu),
            Shared::Types::Color::ColorComponents(0u), {}, Shared::Types::Geometry::Enumerations::BorderStyle::None);
        doc->DataEditor().AddElements({record});
        // Adding an element starts scratch writes; waiting for them here keeps their cost out of
        // the save measured next.
        WaitFor(doc->WaitForScratchWrites());

        QElapsedTimer timer;
        timer.start();
        WaitFor(doc->SaveToSourceAndRefresh());
        const double ms = MillisecondsOf(timer);
        saves.push_back(ms);
        // With manual time the library knows only what is reported here, in seconds, so adding the
        // annotation and running cp do not count.
        state.SetIterationTime(ms / 1000.0);
        // Copies the file just saved, so cp handles the same bytes, including the annotations
        // added so far.
        copies.push_back(CopyMilliseconds(path, dir.filePath(QStringLiteral("cp.pdf"))));
    }
    const double save = Median(saves);
    const double copy = Median(copies);
    state.counters["save_p50_ms"] = benchmark::Counter(save);
    state.counters["cp_p50_ms"] = benchmark::Counter(copy);
    state.counters["save_over_cp"] = benchmark::Counter(copy > 0 ? save / copy : 0);
    state.counters["file_mb"] = benchmark::Counter(static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0));
    // Ends the context while the temporary folder with its source and scratch files still exists.
    doc->Dispose();
}
BENCHMARK(PlainSave)->Arg(100)->Arg(1000)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Writes the large file once, then in each iteration times four things over it: the full open, the
// scratch copy alone, the bare file copy and cp. Only the open is reported as the iteration's
// time; the others appear as medians in the counters.
void OpenToReadyContext(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Large.pdf"));
    WriteLargePdf(path, state.range(0));
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    Services::AuthorSettings author;

    std::vector<double> opens, scratchCopies, fileCopies, copies;
    int run = 0;
    for (auto _ : state) {
        // Two folders are used per iteration: 1 and 2 in the first, 3 and 4 in the second.
        auto scratch = ScratchFolder(dir, ++run);
        auto doc = MakeContext(path, kit, author);
        QElapsedTimer timer;
        timer.start();
        WaitFor(doc->InitializeScratchDirectoryAsync(scratch));
        WaitFor(doc->EnsurePdfDocIsReady());
        const double ms = MillisecondsOf(timer);
        // The written file has exactly one page, so any other count means that the time belongs to
        // a failed open. The check comes after the timer is read.
        if (doc->PageCount().Value() != 1)
            state.SkipWithError("the file did not open");
        doc->Dispose();
        opens.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        // Removed at once, after the context is disposed, so that copies of up to 500 MB do not
        // pile up on the disk.
        QDir(scratch->Path()).removeRecursively();

        // The scratch copy alone, as a context's scratch folder makes it.
        auto alone = ScratchFolder(dir, ++run);
        auto copying = std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(alone, kit);
        timer.restart();
        WaitFor(copying->Initialize(std::make_shared<FileWrapper>(path, StorageType::External), {}));
        scratchCopies.push_back(MillisecondsOf(timer));
        QDir(alone->Path()).removeRecursively();

        // The file copy under it, without the storage pool and the folder work.
        const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
        timer.restart();
        Shared::Services::Storage::FileContent::Copy(path, plain, {});
        fileCopies.push_back(MillisecondsOf(timer));
        QFile::remove(plain);
        copies.push_back(CopyMilliseconds(path, dir.filePath(QStringLiteral("cp.pdf"))));
    }
    const double scratchCopy = Median(scratchCopies);
    const double copy = Median(copies);
    state.counters["open_p50_ms"] = benchmark::Counter(Median(opens));
    state.counters["scratch_copy_p50_ms"] = benchmark::Counter(scratchCopy);
    state.counters["file_copy_p50_ms"] = benchmark::Counter(Median(fileCopies));
    state.counters["cp_p50_ms"] = benchmark::Counter(copy);
    // The figure for the goal: 120 ms against 100 ms for cp is 1.2, just within it. A cp without a
    // valid time gives 0 instead of a division by zero.
    state.counters["scratch_over_cp"] = benchmark::Counter(copy > 0 ? scratchCopy / copy : 0);
}
BENCHMARK(OpenToReadyContext)->Arg(1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpenToReadyContext)->Arg(50)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpenToReadyContext)->Arg(500)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// The contexts' work waits on Qt's thread pools and events.
} // namespace file_road_benchmark

// Has its own main because the application object must exist before any benchmark waits on Qt, and
// the geometry service is installed before the first context is made.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
