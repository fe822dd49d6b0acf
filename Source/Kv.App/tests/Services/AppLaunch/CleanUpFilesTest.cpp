/*
 * Runs the CleanUpFiles startup task against a temporary folder, a fixed clock and callbacks that
 * supply access tokens. The fixture fills the callbacks with defaults, a test changes what it
 * needs, and Run then builds the task from the current fields and waits for it. Most tests use a
 * file system that only records the tokens to keep. One uses the real service and access list to
 * check files opened while the task is still gathering tokens. The results are read from the
 * recorded tokens, the counters and what is left on disk.
 */
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/CleanUpFiles.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/FileSystemService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessListWrapper.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/time.h>

namespace Kestrova::Services {
namespace clean_up_files_test {

namespace {

using Kestrova::Testing::WaitFor;
template <typename T>
using SharedTask = Shared::Types::Async::SharedTask<T>;

// Records which tokens the task wants to keep, and can fail on request.
class RecordingFileSystem final : public NullFileSystemService
{
public:
    SharedTask<QStringList> CleanseFutureAccessList(QStringList tokensToKeep) override
    {
        // Stored before the possible failure, so the tokens are known even when the call fails. As
        // this is a coroutine, the exception reaches the caller through the task.
        Kept = tokensToKeep;
        if (Fails)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("the list cannot be read"));
        co_return QStringList();
    }
    QStringList Kept;
    bool Fails = false;
};

// No picker is shown here.
class NoPicker final : public IFilePickerFacade
{
public:
    SharedTask<QString> PickOpenFile(QStringList, QString) override { co_return QString(); }
    SharedTask<QStringList> PickOpenFiles(QStringList, QString) override { co_return QStringList(); }
    SharedTask<QString> PickSaveFile(FileTypeChoices, QString, QString) override { co_return QString(); }
    SharedTask<QString> PickFolder(QString) override { co_return QString(); }
};

// Creates an empty file at the path and wraps it as external storage, so that the service is given
// a file that really exists.
std::shared_ptr<Shared::Services::Storage::FileWrapper> External(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External);
}

// The user opens a file, and reopens an old one, while the recent files are
// read: neither is in any list the task gathered.
SharedTask<QStringList> OpenWhileGathering(std::shared_ptr<FileSystemService> service, QString newFile,
                                           QString reopenedToken, std::shared_ptr<QString> newToken,
                                           QStringList recentTokens)
{
    // This runs inside the callback for recent tokens, so the new file enters the access list
    // after the task has started. The shared string carries its token back to the test.
    auto adding = service->AddFutureAccess(External(newFile));
    *newToken = co_await std::move(adding);
    // Reopening adds no new entry. Only this use of the old token distinguishes it from a token
    // nobody needs.
    auto reopening = service->GetFile(reopenedToken);
    const auto file = co_await std::move(reopening);
    EXPECT_NE(file, nullptr);
    // Returns just the tokens passed in, leaving out both files handled above.
    co_return recentTokens;
}

// The task's clock is fixed here, so ages do not depend on the day the test runs. Two months
// earlier is 2026-04-01 12:00 UTC.
const QDateTime Now(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);

class CleanUpFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_root.isValid());
        QDir(_root.path()).mkpath(QStringLiteral("Scratch"));
        // Every source below gives a token of its own, so the kept list shows which source each
        // token came from. The loaded document also has an identifier, which matters for scratch
        // folders.
        Sources.ScratchFolder = _root.filePath(QStringLiteral("Scratch"));
        Sources.LoadedDocuments = []() -> SharedTask<QList<CleanUpFiles::LoadedDocument>> {
            co_return QList<CleanUpFiles::LoadedDocument>{{QStringLiteral("doc-1"), QStringLiteral("open-token")}};
        };
        Sources.RecentFileAccessTokens = []() -> SharedTask<QStringList> { co_return QStringList{"recent-token"}; };
        Sources.PinnedFileAccessTokens = []() -> SharedTask<QStringList> { co_return QStringList{"pinned-token"}; };
        Sources.KnownDirectoryAccessTokens = []() -> SharedTask<QStringList> { co_return QStringList{"folder-token"}; };
        Sources.CleanseThumbnailStore = [this]() -> SharedTask<void> {
            // Counted before the possible failure, so the number stands for calls, not successes.
            ++Thumbnails;
            if (ThumbnailsFail)
                throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("thumbnails"));
            co_return;
        };
        Sources.RemoveUnusedDocBuilderFolders = [this]() -> SharedTask<void> {
            ++DocBuilder;
            co_return;
        };
        Sources.UtcNow = [] { return Now; };
    }

    // A scratch folder whose files were last modified at the given times,
    // itself last changed at the folder time.
    QString Folder(const QString& name, const QList<QDateTime>& modified, const QDateTime& folderTime) const
    {
        const QString path = QDir(Sources.ScratchFolder).filePath(name);
        QDir().mkpath(path);
        int i = 0;
        for (const auto& time : modified) {
            // Files are named f0, f1 and so on, in the order of the given times.
            QFile file(QDir(path).filePath(QStringLiteral("f%1").arg(i++)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
            // The byte has to be written out before the time is set. A buffered write at closing
            // would move the modification time to the present.
            file.flush();
            EXPECT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        }
        // The folder's time is set last, because creating files in a folder changes its
        // modification time. QFile cannot open a folder, so utimes is used, with access time
        // first, modification time second, and whole seconds in both.
        const timeval times[2] = {{folderTime.toSecsSinceEpoch(), 0}, {folderTime.toSecsSinceEpoch(), 0}};
        EXPECT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
        return path;
    }

    // The task is built anew from the current fields, so a test must change FileSystem or Sources
    // before this call.
    void Run() { WaitFor(CleanUpFiles(FileSystem, Sources).Run()); }
    QString RootPath(const QString& name) const { return _root.filePath(name); }

    std::shared_ptr<RecordingFileSystem> FileSystem = std::make_shared<RecordingFileSystem>();
    CleanUpFiles::Sources Sources;
    int Thumbnails = 0;
    int DocBuilder = 0;
    bool ThumbnailsFail = false;

private:
    QTemporaryDir _root;
};

TEST_F(CleanUpFilesTest, KeepsTheTokensOfOpenRecentPinnedAndKnownItems)
{
    Run();
    // List comparison respects order, so this also pins the sequence: open, recent, pinned, then
    // known folders.
    EXPECT_EQ(FileSystem->Kept, QStringList({"open-token", "recent-token", "pinned-token", "folder-token"}));
    EXPECT_EQ(Thumbnails, 1);
    EXPECT_EQ(DocBuilder, 1);
}

TEST_F(CleanUpFilesTest, ScratchFoldersInUseOrRecentlyTouchedStay)
{
    const QDateTime yearsAgo = Now.addYears(-3);
    struct Case
    {
        QString name;
        QList<QDateTime> modified;
        QDateTime folderTime;
        bool kept;
    };
    // A folder named after an open document, its token or a recent token stays at any age. A
    // pinned token gives no such protection, and DOC-1 shows that case matters, which needs a
    // case-sensitive file system. For other names one recent time is enough: an-hour-old stays for
    // its newest file, just-made for the folder's own time. The old row has all its times before
    // 2026-04-01 12:00, the latest by one second, and goes.
    const Case cases[] = {
        {QStringLiteral("doc-1"), {yearsAgo}, yearsAgo, true},
        {QStringLiteral("recent-token"), {yearsAgo}, yearsAgo, true},
        {QStringLiteral("open-token"), {yearsAgo}, yearsAgo, true},
        {QStringLiteral("DOC-1"), {yearsAgo}, yearsAgo, false},
        {QStringLiteral("empty"), {}, yearsAgo, false},
        {QStringLiteral("old"), {yearsAgo, Now.addMonths(-2).addSecs(-1)}, Now.addMonths(-2).addSecs(-1), false},
        {QStringLiteral("an-hour-old"), {yearsAgo, Now.addSecs(-3600)}, yearsAgo, true},
        {QStringLiteral("pinned-token"), {yearsAgo}, yearsAgo, false},
        // Made a moment ago by a document being opened, before its first file.
        {QStringLiteral("just-made"), {}, Now.addSecs(-1), true},
    };
    for (const auto& c : cases)
        Folder(c.name, c.modified, c.folderTime);
    // A three-year-old file lying directly in the scratch folder. It must survive, because only
    // folders are cleared.
    QFile loose(QDir(Sources.ScratchFolder).filePath(QStringLiteral("loose.json")));
    ASSERT_TRUE(loose.open(QIODevice::WriteOnly));
    loose.close();
    ASSERT_TRUE(loose.open(QIODevice::ReadWrite));
    ASSERT_TRUE(loose.setFileTime(yearsAgo, QFileDevice::FileModificationTime));
    loose.close();

    Run();

    // The folder name is added to the message, as all rows share this check.
    for (const auto& c : cases)
        EXPECT_EQ(QDir(QDir(Sources.ScratchFolder).filePath(c.name)).exists(), c.kept) << c.name.toStdString();
    EXPECT_TRUE(loose.exists());
}

// A failure while trimming tokens is contained. Thumbnails, scratch folders and document builder
// folders are still handled afterwards.
TEST_F(CleanUpFilesTest, AFailingTokenTrimLetsTheRestRun)
{
    FileSystem->Fails = true;
    const QString old = Folder(QStringLiteral("old"), {Now.addYears(-1)}, Now.addYears(-1));

    Run();

    EXPECT_EQ(Thumbnails, 1);
    EXPECT_FALSE(QDir(old).exists());
    EXPECT_EQ(DocBuilder, 1);
}

// A failure in the thumbnail step skips the steps after it, so the old folder stays and the
// document builder step is not reached. Run must still end without an exception, which would
// otherwise fail the test at the call.
TEST_F(CleanUpFilesTest, AnyOtherFailureEndsTheRunQuietly)
{
    ThumbnailsFail = true;
    const QString old = Folder(QStringLiteral("old"), {Now.addYears(-1)}, Now.addYears(-1));

    Run();

    EXPECT_TRUE(QDir(old).exists());
    EXPECT_EQ(DocBuilder, 0);
}

TEST_F(CleanUpFilesTest, AFileOpenedWhileTheTokensAreGatheredIsNotForgotten)
{
    // The list is kept in a file under the temporary root. The test holds on to it, so it can look
    // up tokens after the run.
    auto list = std::make_shared<FutureAccessListWrapper>(
        std::make_shared<FutureAccessList>(RootPath(QStringLiteral("FutureAccessList.json"))));
    auto service = std::make_shared<FileSystemService>(list, std::make_shared<NoPicker>());
    // The unused and reopened files start out alike: both are in the access list and no source
    // names either. Only the reopening during the run explains why one stays and the other goes.
    const QString unused = WaitFor(service->AddFutureAccess(External(RootPath(QStringLiteral("unused.pdf")))));
    const QString reopened = WaitFor(service->AddFutureAccess(External(RootPath(QStringLiteral("reopened.pdf")))));
    const QString recent = WaitFor(service->AddFutureAccess(External(RootPath(QStringLiteral("recent.pdf")))));
    auto opened = std::make_shared<QString>();
    const QString newFile = RootPath(QStringLiteral("opened.pdf"));
    // The lambda is not a coroutine itself. It passes its captures by value to one, whose frame
    // keeps copies of its parameters, so the work does not depend on the lambda staying alive.
    Sources.RecentFileAccessTokens = [service, newFile, reopened, opened, recent] {
        return OpenWhileGathering(service, newFile, reopened, opened, {recent});
    };

    WaitFor(CleanUpFiles(service, Sources).Run());

    // An empty token would mean that the callback did not open its file, and the checks below
    // would say nothing.
    ASSERT_FALSE(opened->isEmpty());
    EXPECT_TRUE(list->ContainsItem(*opened));
    EXPECT_TRUE(list->ContainsItem(reopened));
    EXPECT_TRUE(list->ContainsItem(recent));
    // The counterpart to the three above: it shows that the trim really removed something.
    EXPECT_FALSE(list->ContainsItem(unused));
}

TEST_F(CleanUpFilesTest, RefusesAMissingDependency)
{
    // Sources is still complete at this point, so only the null file system can cause this
    // refusal. The next check then clears a single callback.
    EXPECT_THROW(CleanUpFiles(nullptr, Sources), Shared::Diagnostics::ArgumentNullException);
    Sources.PinnedFileAccessTokens = nullptr;
    EXPECT_THROW(CleanUpFiles(FileSystem, Sources), Shared::Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace clean_up_files_test
} // namespace Kestrova::Services
