/*
 * Times the lookup table of file tokens and the upgrade of saved tabs, with real files in
 * temporary folders. FullTable writes the table that the lookup and cleansing benchmarks read, and
 * ThirtyTabsOfVersionOne makes the JSON that both upgrade benchmarks feed in. Benchmarks that only
 * read their input build it once before the loop. Those that work on files build them anew in each
 * iteration, between PauseTiming and ResumeTiming, so the set-up stays out of the result.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStores/ActiveDocumentsUpgradeManager.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/DiskStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageFacade.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FileSystemService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessListWrapper.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace file_store_benchmark {

namespace {

using namespace Kestrova;

// Also sets how many tokens the cleansing benchmark keeps: a tenth, so 100 of 1000.
constexpr int TableSize = 1000;

// A table of TableSize entries over files that exist, written in one go.
std::shared_ptr<Services::FutureAccessList> FullTable(const QTemporaryDir& dir, QStringList& tokens)
{
    // QFile creates a file but not its folder, so the folder has to exist before the loop opens
    // anything in it.
    QDir().mkpath(dir.filePath(QStringLiteral("files")));
    // The cleansing benchmark passes the same list in on each iteration; without the clear it
    // would grow by 1000 repeated tokens a time.
    tokens.clear();
    QStringList entries;
    for (int i = 0; i < TableSize; ++i) {
        const QString path = dir.filePath(QStringLiteral("files/%1.pdf").arg(i));
        QFile file(path);
        (void)file.open(QIODevice::WriteOnly);
        // The number is padded with zeros to eight digits, so entry 42 gets the token {00000042}.
        tokens.append(QStringLiteral("{%1}").arg(i, 8, 10, QLatin1Char('0')));
        // Entry 42 gets Metadata 42.pdf and LastUse 42, because %2 stands in two places and one
        // arg call fills both. The path goes in last, so a percent sign in the temporary folder's
        // name can't be taken for a later placeholder.
        entries.append(QStringLiteral(R"({"Token": "%1", "Metadata": "%2.pdf", "Path": "%3", "LastUse": %2})")
                           .arg(tokens.last())
                           .arg(i)
                           .arg(path));
    }
    const QString tablePath = dir.filePath(QStringLiteral("FutureAccessList.json"));
    QFile table(tablePath);
    (void)table.open(QIODevice::WriteOnly | QIODevice::Truncate);
    table.write((QStringLiteral(R"({"Version": 1, "Entries": [)") + entries.join(QLatin1Char(',')) + QStringLiteral("]}")).toUtf8());
    // Closing flushes the buffered text, so the whole table is on disk before the FutureAccessList
    // is given its path.
    table.close();
    return std::make_shared<Services::FutureAccessList>(tablePath);
}

void TokenTableLookups(benchmark::State& state)
{
    // Declared before the table, so the files are still there when the table is destroyed.
    QTemporaryDir dir;
    QStringList tokens;
    auto table = FullTable(dir, tokens);
    int i = 0;
    for (auto _ : state) {
        const QString& token = tokens[(i++ * 7919) % TableSize];
        benchmark::DoNotOptimize(table->ContainsItem(token));
        benchmark::DoNotOptimize(table->GetPath(token));
    }
    // One item is a pair of calls, ContainsItem and GetPath for the same token.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TokenTableLookups);

// Gives FileSystemService a picker that needs no window or user: each pick finishes at once with
// an empty path or an empty list.
class CancelledPicker final : public Services::IFilePickerFacade
{
public:
    Shared::Types::Async::SharedTask<QString> PickOpenFile(QStringList, QString) override { co_return QString(); }
    Shared::Types::Async::SharedTask<QStringList> PickOpenFiles(QStringList, QString) override { co_return QStringList(); }
    Shared::Types::Async::SharedTask<QString> PickSaveFile(FileTypeChoices, QString, QString) override { co_return QString(); }
    Shared::Types::Async::SharedTask<QString> PickFolder(QString) override { co_return QString(); }
};

void CleanseFutureAccessList(benchmark::State& state)
{
    QTemporaryDir dir;
    QStringList tokens;
    for (auto _ : state) {
        state.PauseTiming();
        // A new service over a newly written table, so each timed call starts from the full 1000
        // entries and not from what the last call left.
        auto service = std::make_shared<Services::FileSystemService>(
            std::make_shared<Services::FutureAccessListWrapper>(FullTable(dir, tokens)), std::make_shared<CancelledPicker>());
        // The first 100 tokens are kept; the other 900 entries are missing from the list passed
        // in.
        const QStringList keep = tokens.mid(0, TableSize / 10);
        state.ResumeTiming();
        auto cleansing = service->CleanseFutureAccessList(keep);
        benchmark::DoNotOptimize(cleansing.IsCompleted());
    }
}
BENCHMARK(CleanseFutureAccessList)->Unit(benchmark::kMillisecond);

// Tab 7 becomes "Document 7.pdf" with the key {00000007} and page number 7.
// UpgradeThirtyTabsOnDisk names its scratch folders by the same pattern, so the two must change
// together.
QString ThirtyTabsOfVersionOne()
{
    QStringList documents;
    for (int i = 0; i < 30; ++i)
        documents.append(QStringLiteral(R"({"DisplayName": "Document %1.pdf", "SourceKey": "{%2}", "PageNumber": %1,)"
                                        R"( "IsCloud": false, "ZoomFactor": 1.25})")
                             .arg(i)
                             .arg(i, 8, 10, QLatin1Char('0')));
    return QLatin1Char('[') + documents.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The conversion of the text alone, with no file touched; the difference from
// UpgradeThirtyTabsOnDisk is the cost of the files and services around it.
void UpgradeThirtyTabsText(benchmark::State& state)
{
    const QString text = ThirtyTabsOfVersionOne();
    for (auto _ : state)
        benchmark::DoNotOptimize(Services::ActiveDocumentsUpgradeManager::Upgrade(text));
}
BENCHMARK(UpgradeThirtyTabsText);

void UpgradeThirtyTabsOnDisk(benchmark::State& state)
{
    const QString text = ThirtyTabsOfVersionOne();
    for (auto _ : state) {
        state.PauseTiming();
        // A new folder per iteration, since an upgrade run twice over the same files would not
        // start from the old layout again.
        QTemporaryDir dir;
        const QString local = dir.filePath(QStringLiteral("local"));
        // One folder for each tab's SourceKey. mkpath also makes the parents, and that is what
        // lets ActiveDocuments.json be created in v2 below.
        for (int i = 0; i < 30; ++i)
            QDir().mkpath(QStringLiteral("%1/v2/Scratch/{%2}").arg(local).arg(i, 8, 10, QLatin1Char('0')));
        QFile file(local + QStringLiteral("/v2/ActiveDocuments.json"));
        (void)file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        file.close();
        // Nothing has written table.json in this new folder, so the list starts without a file
        // behind it.
        auto list = std::make_shared<Services::FutureAccessListWrapper>(
            std::make_shared<Services::FutureAccessList>(dir.filePath(QStringLiteral("table.json"))));
        auto folder = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
            local, Shared::Services::Storage::StorageType::LocalState);
        // The package is rooted one level above the local folder, and the store and the package
        // service share this one object.
        auto package = std::make_shared<Services::PackageFacade>(dir.path());
        auto store = std::make_shared<FileManagement::DiskStoreOperations>(list, folder, package);
        Services::ApplicationFileStoreOperations fileStore(store, std::make_shared<Services::PackageService>(package),
                                                           std::make_shared<Services::NullFileSystemService>());
        state.ResumeTiming();
        // Waits for the upgrade to finish, so its asynchronous steps are inside the measured time
        // too.
        Shared::Types::Async::BlockingWait(fileStore.UpgradeApplicationFiles(nullptr));
    }
}
BENCHMARK(UpgradeThirtyTabsOnDisk)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace file_store_benchmark
