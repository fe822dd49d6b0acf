/*
 * Drives the files controller through opening, pinning, picking, thumbnails and building, over the
 * fixture's real files and PDF kit. The fakes come first: a store that refuses nearly every call,
 * a tile counter, thumbnail stores that differ in how they render, and a documents controller that
 * records requests and can hold or fail them. The test class builds a controller over these in
 * SetUp and hands it the documents controller in a second step, FinalizeConstruction, which comes
 * before any document is opened. Tests then act, wait for the task, and compare the answer with
 * what the fakes recorded.
 */
#include "AppStrings.h"
#include "Services/FileRoadFixture.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IApplicationFileStoreOperations.h"
#include "Kv.App/Controllers/FilesController.h"
#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Services/Settings/AppCanvasSettings.h"
#include "Kv.App/Services/ThumbnailDumpService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/ViewModels/Dialogs/DocBuilderProgressFormViewModel.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"
#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserImageFile.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "Services/RecordingDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QImage>
#include <QThread>

#include <atomic>

namespace Kestrova::Services::FileRoad {
namespace files_controller_test {

namespace {

using Controllers::ContextResponseType;
using Controllers::FilesController;
using Shared::Canvas::Model::Data::DocLoadingState;
using Shared::Canvas::Model::Data::Storage::UserFile;
using Shared::Canvas::Model::Data::Storage::UserItemBase;
using Shared::Canvas::Model::Data::Storage::UserPdfFile;
using Shared::Types::Async::TaskCompletionSource;
using Response = IDocumentsController::ContextDocResponse;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// These bodies are plain functions and not coroutines, so the logic_error leaves the call itself
// instead of resting in a task that nobody may wait for. FinaliseConstruction alone does nothing.
class UnusedFileStore final : public IApplicationFileStoreOperations
{
public:
    SharedTask<void> Initialise() override { throw std::logic_error("not used"); }
    void FinaliseConstruction(std::shared_ptr<IStartMenuTileOperations>) override {}
    SharedTask<void> UpgradeApplicationFiles(std::shared_ptr<IProgressReporter>) override { throw std::logic_error("not used"); }
    SharedTask<bool> IsFileStoredInTemporaryStore(QString) override { throw std::logic_error("not used"); }
    SharedTask<void> CreateGettingStartedDocuments(bool) override { throw std::logic_error("not used"); }
    SharedTask<std::shared_ptr<const RecentFilesModel>> ReadRecentFiles() override { throw std::logic_error("not used"); }
    SharedTask<void> WriteRecentFiles(RecentFilesModel) override { throw std::logic_error("not used"); }
    SharedTask<void> SetRecentFilesAside() override { throw std::logic_error("not used"); }
    QUrl CreateUriToThumbnailStore(const QString&) const override { throw std::logic_error("not used"); }
    SharedTask<std::optional<::Kestrova::FileManagement::StartMenuTileDetails>>
    GenerateThumbnailsForStartMenuTiles(QString, ::Kestrova::FileManagement::IDiskStoreOperations::RenderAction) override { throw std::logic_error("not used"); }
    SharedTask<void> CleanseThumbnailStore() override { throw std::logic_error("not used"); }
};
#pragma GCC diagnostic pop

class Tiles final : public IStartMenuTileOperations
{
public:
    SharedTask<bool> IsFilePinnedToStartMenu(QString) override { co_return false; }
    SharedTask<void> UnpinFilesFromStartMenu(QStringList) override { co_return; }
    SharedTask<void> RefreshApplicationTile() override
    {
        ++Refreshed;
        co_return;
    }
    // Atomic, so the test can read the count whichever thread the coroutine ran on.
    std::atomic<int> Refreshed = 0;
};

// A store with no cached thumbnails that keeps none: each fake renders its own way.
class UncachedDumps : public IThumbnailDumpService
{
public:
    SharedTask<QByteArray> CachedThumbnailRead(QString, std::uint32_t, std::uint32_t, std::uint32_t,
                                               std::stop_token) override
    {
        co_return QByteArray();
    }
    SharedTask<void> CachedThumbnailWrite(QByteArray, QString, std::uint32_t, std::uint32_t, std::uint32_t,
                                          std::stop_token) override
    {
        co_return;
    }
};

class NoDumps final : public UncachedDumps
{
public:
    SharedTask<QByteArray> CreateThumbnail(std::shared_ptr<IFile>, std::uint32_t, std::uint32_t, std::uint32_t,
                                           std::stop_token) override
    {
        co_return QByteArray();
    }
};

// Nobody signed in.
std::shared_ptr<AppData::User::AppCloudState> SignedOut()
{
    return std::make_shared<AppData::User::AppCloudState>(std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>());
}

using Messages = ::Kestrova::Testing::RecordingDialogs;

// Makes real contexts over the kit; a gate, when set, holds every request
// until it opens.
class Documents final : public IDocumentsController
{
public:
    // Keeps only a reference. The fixture owns this object through its documents member and so
    // outlives that use, though a task still held at the gate must end before the fixture goes.
    explicit Documents(FileRoadFixture& fixture) : _fixture(fixture) {}

    SharedTask<void> Initialize() override { co_return; }
    SharedTask<void> Suspend() override { co_return; }
    SharedTask<void> Reset() override { co_return; }
    SharedTask<ContextDocResponse> CreateContextDoc(std::shared_ptr<UserPdfFile> file, ContextDocStub stub) override
    {
        // The request is counted and its stub kept before the gate, so a test can see who has come
        // in while all of them are still held.
        ++Created;
        Stubs.append(stub);
        if (Gate) {
            auto waiting = Gate->Task();
            co_await std::move(waiting);
        }
        auto context = _fixture.MakeContext(std::move(file), stub);
        // The scratch directory is prepared before the context is handed out, so a successful
        // answer carries a context that already has its place on disk.
        auto preparing = context->InitializeScratchDirectoryAsync(_fixture.ScratchRoot());
        co_await std::move(preparing);
        co_return Response::CreateSuccess(std::move(context));
    }
    SharedTask<ContextDocResponse> CreateNewPdfAndContextDoc(QString title, std::uint32_t pageCount,
                                                             std::shared_ptr<IFile>) override
    {
        // Recorded as title and page count joined by a colon, such as "Notes:1", and before the
        // failure below, so a conversion that throws still leaves its trace.
        Converted.append(title + ":" + QString::number(pageCount));
        if (ConversionFailure)
            std::rethrow_exception(ConversionFailure);
        // Only a status is given, so even a successful conversion here comes without a document.
        co_return Response::Create(ConversionStatus);
    }
    SharedTask<ContextDocResponse> CreateTemporaryDoc(std::shared_ptr<IFile>, QString) override { throw std::logic_error("not used"); }
    SharedTask<Controllers::ContextResponse> UnlockDocument(std::shared_ptr<ContextDoc>, QString) override { throw std::logic_error("not used"); }
    // The null id and the empty KillContextDoc let a controller close documents without effect.
    QUuid GetLicenseToKill(QUuid) override { return {}; }
    SharedTask<void> KillContextDoc(QUuid, QUuid) override { co_return; }
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<IFile>>> CloneDocScratchToTempFile(std::shared_ptr<ContextDoc>,
                                                                                                 QString) override
    {
        throw std::logic_error("not used");
    }

    std::atomic<int> Created = 0;
    QList<ContextDocStub> Stubs;
    QStringList Converted;
    // Conversions fail unless a test says otherwise; a set ConversionFailure goes before this
    // status.
    ContextResponseType ConversionStatus = ContextResponseType::Failed;
    std::exception_ptr ConversionFailure;
    // Null means that requests pass straight through. Once opened, the gate lets later requests
    // through as well, since its task is already complete.
    std::shared_ptr<TaskCompletionSource<void>> Gate;

private:
    FileRoadFixture& _fixture;
};

class FilesControllerTest : public FileRoadFixture
{
public:
    // The member initialisers have already made the fakes when this runs. What remains is the
    // base's setup and then the controller, which needs both.
    void SetUp() override
    {
        FileRoadFixture::SetUp();
        controller = MakeController();
        controller->FinalizeConstruction(documents);
    }

    // Each call gives a separate controller over the same recent files, tiles, hosts, files, dumps
    // and messages, so a second one can be used like the next start of the application. The caller
    // must still call FinalizeConstruction if the test goes on to documents.
    std::shared_ptr<FilesController> MakeController(
        std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings =
            std::make_shared<AuthorSettings>())
    {
        return std::make_shared<FilesController>(std::make_shared<UnusedFileStore>(), recent, tiles, hosts,
                                                       files, dumps, messages, std::move(canvasSettings),
                                                       SignedOut(), kit,
                                                       std::make_shared<InlineUIThreadService>());
    }

    // A user's file as the activation road hands it over.
    std::shared_ptr<UserFile> UserFileAt(const QString& path, const QString& key = {})
    {
        // An empty key means that the file has no access token yet; a test that needs a known
        // token passes it here.
        return UserItemBase::Create(std::make_shared<FileWrapper>(path, StorageType::External), key);
    }

    // Writes whatever bytes it is given under whatever name, so tests also use it for broken PDFs
    // and for files of other kinds. The size is passed along because a PDF may hold zero bytes, at
    // which a plain C string would end.
    QString PutPdf(const QString& name, const std::string& bytes = kit_test::simple_pdf(3))
    {
        const QString path = WorkPath("user/" + name);
        Put(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        return path;
    }

    // Messages in the words a user reads, whatever texts an earlier test of
    // the process left behind.
    Kestrova::Testing::ScopedAppStrings strings;
    // The real service, rendering through the fixture's kit and caching on its files. Tests that
    // need to steer rendering build their own controller with another store.
    std::shared_ptr<ThumbnailDumpService> dumps = std::make_shared<ThumbnailDumpService>(files, kit);
    std::shared_ptr<Tiles> tiles = std::make_shared<Tiles>();
    std::shared_ptr<Messages> messages = std::make_shared<Messages>();
    // The fixture is still being constructed here. That is allowed because the constructor stores
    // the reference and calls nothing on it.
    std::shared_ptr<Documents> documents = std::make_shared<Documents>(*this);
    std::shared_ptr<FilesController> controller;
};

TEST_F(FilesControllerTest, APdfWithoutTokenOpensReadyAndIsRemembered)
{
    const QString path = PutPdf("Report.pdf");
    auto file = UserFileAt(path);
    // The file has no key here, so this open has to obtain the token itself; the checks below
    // follow that one token into the file's record, the recent files and the stub.
    const auto response = WaitFor(controller->Open(file, false));
    ASSERT_EQ(response.Status(), ContextResponseType::Successful);
    ASSERT_TRUE(response.Result());
    EXPECT_EQ(response.Result()->LoadingState().Value(), DocLoadingState::Ready);
    EXPECT_EQ(response.Result()->PageCount().Value(), 3u);
    // The record now carries the token it was remembered under.
    EXPECT_EQ(file->Key(), "token:" + path);
    EXPECT_EQ(recent->Tokens, QStringList{"token:" + path});
    EXPECT_EQ(tiles->Refreshed.load(), 1);
    ASSERT_EQ(documents->Stubs.size(), 1);
    EXPECT_EQ(documents->Stubs.front().SourceFileAccessToken, "token:" + path);
    EXPECT_FALSE(documents->Stubs.front().IsTemporary);
    EXPECT_TRUE(messages->Shown.isEmpty());
}

TEST_F(FilesControllerTest, ACloudDocumentsCopyStaysOutOfTheRecentFiles)
{
    const QString path = PutPdf("Shared.pdf");
    // The overload with a cloud id. The id travels on in the stub, and the tile is refreshed
    // although no token is remembered.
    const auto response = WaitFor(controller->Open(UserFileAt(path), QStringLiteral("cloud-1"), false));
    EXPECT_EQ(response.Status(), ContextResponseType::Successful);
    EXPECT_TRUE(recent->Tokens.isEmpty());
    EXPECT_EQ(tiles->Refreshed.load(), 1);
    EXPECT_EQ(documents->Stubs.front().CloudDocId, "cloud-1");
}

TEST_F(FilesControllerTest, AGoneTokenIsNotFoundAndLeavesTheRecentFiles)
{
    const QString path = PutPdf("Moved.pdf");
    // The token is granted while the file still exists and the file is removed afterwards, which
    // leaves a token that leads nowhere.
    const QString token = WaitFor(files->AddFutureAccess(std::make_shared<FileWrapper>(path, StorageType::External)));
    recent->Tokens = {token};
    QFile::remove(path);
    const auto response = WaitFor(controller->Open(UserItemBase::Create(
        std::make_shared<FileWrapper>(path, StorageType::External), token), false));
    EXPECT_EQ(response.Status(), ContextResponseType::NotFound);
    EXPECT_TRUE(recent->Tokens.isEmpty());
    EXPECT_TRUE(messages->Shown.isEmpty());
    // The answer comes before any context is asked for. There is no message either, so telling the
    // user is left to whoever reads the status.
    EXPECT_EQ(documents->Created.load(), 0);
}

TEST_F(FilesControllerTest, AFileOpenInATabIsTheTabsDocument)
{
    auto tab = Open(QStringLiteral("Open"), false);
    const auto response = WaitFor(controller->Open(UserFileAt(UserPath(QStringLiteral("Open"))), false));
    EXPECT_EQ(response.Status(), ContextResponseType::Successful);
    // Compared as pointers: the open hands back the very document of the tab, not a second one
    // over the same file.
    EXPECT_EQ(response.Result(), tab->Doc());
    EXPECT_EQ(documents->Created.load(), 0);
}

TEST_F(FilesControllerTest, OtherFilesBecomeNewDocumentsAndOnlyTheirFailureIsShown)
{
    // One way of opening and the status its conversion ends with, together with the number of
    // messages the user should then see.
    struct Case
    {
        const char* name;
        bool asNewDocument;
        ContextResponseType conversion;
        int messages;
    };
    // A failed conversion shows a message and a cancelled or successful one does not. The last row
    // fails too but stays silent, because there the caller asked for a new document from a PDF.
    const std::vector<Case> cases = {
        {"Scan.png", false, ContextResponseType::Failed, 1},
        {"Notes.docx", false, ContextResponseType::Canceled, 0},
        {"Notes.docx", false, ContextResponseType::Successful, 0},
        {"Copy.pdf", true, ContextResponseType::Failed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders serve all rows, so what the row before left must go, or the exact
        // comparisons below would count it again.
        messages->Shown.clear();
        documents->Converted.clear();
        documents->ConversionStatus = c.conversion;
        // The same meaningless bytes go into each file, so the way taken can depend only on the
        // name and the flag, not on the content.
        const QString path = PutPdf(QString::fromLatin1(c.name), "bytes");
        const auto response = WaitFor(controller->Open(UserFileAt(path), c.asNewDocument));
        EXPECT_EQ(response.Status(), c.conversion);
        // The title is the file name without its ending, so "Scan.png" gives "Scan:1". Comparing
        // the whole list also proves that there was exactly one conversion.
        EXPECT_EQ(documents->Converted, QStringList{QFileInfo(path).completeBaseName() + ":1"});
        EXPECT_EQ(messages->Shown.size(), c.messages);
        EXPECT_TRUE(recent->Tokens.isEmpty());
    }
}

TEST_F(FilesControllerTest, AFileThatIsNoReadablePdfFailsWithTheMessage)
{
    // It has the name and the header of a PDF but no objects, so the failure appears only when the
    // content is read.
    const QString path = PutPdf("Broken.pdf", "%PDF-1.7 and nothing else");
    const auto response = WaitFor(controller->Open(UserFileAt(path), false));
    EXPECT_EQ(response.Status(), ContextResponseType::Failed);
    EXPECT_EQ(response.Result(), nullptr);
    EXPECT_EQ(messages->Shown, QStringList{"Kestrova can't open your file / \u201cBroken.pdf\u201d: The file is "
                                           "damaged, is not a PDF, or can't be read."});
    // Nothing of the document is left for a later start to find.
    EXPECT_TRUE(QDir(WorkPath("scratch")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// Regression: a folder and a path with nothing there were called damaged.
TEST_F(FilesControllerTest, TheOpenFailureSaysWhyInPlainWords)
{
    // A reason for failing and the sentence it must produce after the file's name.
    struct Case
    {
        Services::OpenFailure why;
        const char* said;
    };
    const Case cases[] = {
        {Services::OpenFailure::Unreadable, "The file is damaged, is not a PDF, or can't be read."},
        {Services::OpenFailure::Folder, "This is a folder, not a file. Open a PDF that is in it."},
        {Services::OpenFailure::NotFound, "There is no file at this place. It may have been moved, renamed or deleted."},
        {Services::OpenFailure::LockedToCertificate, "The file is locked to a certificate that this app cannot use."},
    };
    for (const auto& c : cases) {
        // Without this the wait below would end at once on the message of the row before.
        messages->Shown.clear();
        controller->ShowOpenFailure(QStringLiteral("Report.pdf"), c.why);
        // ShowOpenFailure gives no task to wait for, so the test polls for up to 5 seconds. The
        // ASSERT ends the test if no message comes, instead of comparing an empty list.
        ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return !messages->Shown.isEmpty(); }, 5000)) << c.said;
        EXPECT_EQ(messages->Shown,
                  QStringList{QStringLiteral("Kestrova can't open your file / \u201cReport.pdf\u201d: ") +
                              QString::fromUtf8(c.said)});
    }
}

TEST_F(FilesControllerTest, AFileLockedToACertificateSaysSoInsteadOfDamaged)
{
    // This file is a real PDF that cannot be opened for another reason than damage, so the two
    // failures must be told apart by their cause.
    const QString path = PutPdf("Locked.pdf", kit_test::certificate_locked_pdf());
    const auto response = WaitFor(controller->Open(UserFileAt(path), false));
    EXPECT_EQ(response.Status(), ContextResponseType::Failed);
    EXPECT_EQ(response.Result(), nullptr);
    EXPECT_EQ(messages->Shown, QStringList{"Kestrova can't open your file / \u201cLocked.pdf\u201d: The file is "
                                           "locked to a certificate that this app cannot use."});
    // A refused certificate must leave as little behind as a damaged file does: no scratch
    // directory stays.
    EXPECT_TRUE(QDir(WorkPath("scratch")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(FilesControllerTest, TwoOpensOfOneFileRunInTurn)
{
    const QString path = PutPdf("Report.pdf");
    // Set before the first open, because the gate is read when a request reaches the documents
    // controller.
    documents->Gate = std::make_shared<TaskCompletionSource<void>>();
    // The two opens get separate file records for one path, so what makes them take turns must be
    // tied to the file and not to the object.
    auto first = controller->Open(UserFileAt(path), false);
    auto second = controller->Open(UserFileAt(path), false);
    // The first holds the file's lock inside the documents controller.
    for (int i = 0; i < 200 && documents->Created.load() == 0; ++i)
        QThread::msleep(5);
    // Once the first request is in, the second gets another 50 milliseconds in which it could
    // wrongly get past the lock. Without this pause the count of 1 would prove little.
    QThread::msleep(50);
    EXPECT_EQ(documents->Created.load(), 1);
    // One call is enough for both: the first continues, and the second later finds the gate
    // already open.
    documents->Gate->TrySetResult();
    EXPECT_EQ(WaitFor(std::move(first)).Status(), ContextResponseType::Successful);
    EXPECT_EQ(WaitFor(std::move(second)).Status(), ContextResponseType::Successful);
    // Waiting does not merge the requests. No tab holds the document in between, so the second
    // open makes a context of its own.
    EXPECT_EQ(documents->Created.load(), 2);
}

TEST_F(FilesControllerTest, NullArgumentsFailAtOnce)
{
    // The call is not waited for: the exception has to leave Open itself, before there is a task.
    EXPECT_THROW(controller->Open(nullptr, false), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(controller->FinalizeConstruction(nullptr), Shared::Diagnostics::ArgumentNullException);
    // An unknown token, in contrast, is an ordinary outcome and comes back as a status.
    const auto gone = WaitFor(controller->Get(QStringLiteral("token:nowhere")));
    EXPECT_EQ(gone.Status(), ContextResponseType::NotFound);
}

TEST_F(FilesControllerTest, PinnedFoldersAreKeptUntilRemovedOrGone)
{
    WaitFor(controller->Initialize());
    // All three folders must exist while they are being picked; "Gone" is removed only after it
    // has been saved.
    for (const char* name : {"Docs", "docs", "Gone"})
        QDir().mkpath(WorkPath(QStringLiteral("user/") + name));
    // Letter case counts: "Docs" and "docs" are two folders.
    files->FolderPicks = {WorkPath("user/Docs"), WorkPath("user/docs"), WorkPath("user/Gone"), WorkPath("user/Docs")};
    std::vector<ContextResponseType> answers;
    std::shared_ptr<IFiles::UserDirectory> first;
    // The four picks are Docs, docs, Gone and Docs again. The first three are new, and the fourth
    // must return the object made by the first, not an equal copy.
    for (int i = 0; i < 4; ++i) {
        const auto response = WaitFor(controller->AddDirectory());
        answers.push_back(response.Status());
        if (i == 0)
            first = response.Result();
        if (i == 3) {
            EXPECT_EQ(response.Result(), first);
        }
    }
    EXPECT_EQ(answers, (std::vector<ContextResponseType>{ContextResponseType::Successful, ContextResponseType::Successful,
                                                          ContextResponseType::Successful,
                                                          ContextResponseType::AlreadyExists}));
    // The four picks are used up, so the fifth request counts as cancelled by the user.
    EXPECT_EQ(WaitFor(controller->AddDirectory()).Status(), ContextResponseType::Canceled);
    // The first removal succeeds and clears the folder's key; the second finds nothing left to
    // remove. A caller may therefore repeat the call, but must not use the key afterwards.
    EXPECT_EQ(WaitFor(controller->RemoveDirectory(first)).Status(), ContextResponseType::Successful);
    EXPECT_EQ(WaitFor(controller->RemoveDirectory(first)).Status(), ContextResponseType::NotFound);
    EXPECT_TRUE(first->Key().isEmpty());
    // The write comes a second after the last change.
    for (int i = 0; i < 300 && !Content(WorkPath("app/Directories.json")).contains("Gone"); ++i)
        QThread::msleep(10);
    // Removed only after the loop has waited, for up to 3 seconds, until the saved list names it.
    // The next controller therefore reads an entry whose folder no longer exists.
    QDir(WorkPath("user/Gone")).removeRecursively();

    // A new controller over the same disk plays the next start. It knows the folders only from the
    // saved file.
    auto next = MakeController();
    next->FinalizeConstruction(documents);
    WaitFor(next->Initialize());
    const auto pinned = WaitFor(next->GetDirectories()).Result()->ToList();
    // Three folders were pinned; Docs was removed by hand and Gone is no longer on disk, which
    // leaves docs. The ASSERT protects the front() calls below from an empty list.
    ASSERT_EQ(pinned.size(), 1);
    EXPECT_EQ(pinned.front()->Name(), "docs");
    EXPECT_EQ(pinned.front()->Path(), WorkPath("user/docs"));
}

TEST_F(FilesControllerTest, ThumbnailsComeFromTheCacheOnceRendered)
{
    const QString path = PutPdf("Report.pdf");
    // Both requests carry this token, so they mean the same file although each builds its own
    // record.
    const QString token = WaitFor(files->AddFutureAccess(std::make_shared<FileWrapper>(path, StorageType::External)));
    const auto first = WaitFor(controller->GetThumbnail(UserFileAt(path, token), 1, 60, 80, {}));
    ASSERT_EQ(first.Status(), ContextResponseType::Successful);
    EXPECT_FALSE(QImage::fromData(first.Result()).isNull());
    // Changed on disk, the cached one still answers.
    Put(path, "no longer a PDF");
    const auto second = WaitFor(controller->GetThumbnail(UserFileAt(path, token), 1, 60, 80, {}));
    // The file can no longer be rendered, so equal bytes can only have come from the cache.
    EXPECT_EQ(second.Result(), first.Result());
    // Null is answered as not found here, whereas Open throws for it.
    EXPECT_EQ(WaitFor(controller->GetThumbnail(nullptr, 1, 60, 80, {})).Status(), ContextResponseType::NotFound);
}

// Renders only once let through, counting how many render at once.
class GatedDumps final : public UncachedDumps
{
public:
    SharedTask<QByteArray> CreateThumbnail(std::shared_ptr<IFile>, std::uint32_t, std::uint32_t, std::uint32_t,
                                           std::stop_token) override
    {
        // Started keeps growing and tells how many renders were ever let in, while Running falls
        // again as each one ends. Both rise before the gate, so held renders are already counted.
        ++Started;
        ++Running;
        auto waiting = Gate.Task();
        co_await std::move(waiting);
        --Running;
        co_return QByteArray("thumb");
    }
    std::atomic<int> Started = 0;
    std::atomic<int> Running = 0;
    // One gate for all renders: opening it ends those that wait and lets later ones run straight
    // through.
    TaskCompletionSource<void> Gate;
};

TEST_F(FilesControllerTest, AFourthPdfThumbnailWaitsForOneOfThreeToEnd)
{
    auto gated = std::make_shared<GatedDumps>();
    auto thumbnails = std::make_shared<FilesController>(std::make_shared<UnusedFileStore>(), recent, tiles, hosts, files,
                                                        gated, messages, std::make_shared<AuthorSettings>(),
                                                        SignedOut(), kit,
                                                        std::make_shared<InlineUIThreadService>());
    // The tasks are kept so that all four requests are under way together; waiting for each in
    // turn would block on the first, with the gate still closed.
    std::vector<SharedTask<Controllers::ContextResponseOf<QByteArray>>> asked;
    for (int i = 0; i < 4; ++i)
        asked.push_back(
            thumbnails->GetThumbnail(UserFileAt(PutPdf(QStringLiteral("File%1.pdf").arg(i))), 1, 60, 80, {}));
    // Waits up to one second for three renders to begin, then gives the fourth 50 milliseconds in
    // which it could wrongly join them.
    for (int i = 0; i < 200 && gated->Started.load() < 3; ++i)
        QThread::msleep(5);
    QThread::msleep(50);
    EXPECT_EQ(gated->Started.load(), 3);
    gated->Gate.TrySetResult();
    // Each request gets its picture, the fourth included: a full house delays a request but does
    // not refuse it.
    for (auto& task : asked)
        EXPECT_EQ(WaitFor(std::move(task)).Result(), QByteArray("thumb"));
    EXPECT_EQ(gated->Started.load(), 4);
}

// Fails every render with the exception it is given.
class FailingDumps final : public UncachedDumps
{
public:
    SharedTask<QByteArray> CreateThumbnail(std::shared_ptr<IFile>, std::uint32_t, std::uint32_t, std::uint32_t,
                                           std::stop_token) override
    {
        std::rethrow_exception(Failure);
        // Never reached, yet needed: co_return is what makes this function a coroutine, so that
        // the exception ends up in the task instead of leaving the call.
        co_return QByteArray();
    }
    // Must be set before the first render, since rethrowing a null exception pointer is undefined.
    std::exception_ptr Failure;
};

TEST_F(FilesControllerTest, AThumbnailThatFailedToRenderFaultedTheTaskInsteadOfAnswering)
{
    using Shared::Diagnostics::Logging::Logger;
    auto sink = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    // The logger is shared by the whole process, so the sink has to be detached at the end. The
    // checks in between are EXPECTs for that reason too: a failed ASSERT would return early and
    // leave it attached.
    Logger::Attach(sink);
    struct Case
    {
        std::exception_ptr failure;
        ContextResponseType expected;
        bool logged;
    };
    // Cancelled, refused and not found are ordinary answers with a status of their own and no
    // unhandled entry in the log. Any other exception, here a runtime_error, becomes Failed and is
    // logged.
    const Case cases[] = {
        {std::make_exception_ptr(Shared::Types::Async::OperationCanceledException()), ContextResponseType::Canceled,
         false},
        {std::make_exception_ptr(Shared::Diagnostics::UnauthorizedAccessException(QStringLiteral("refused"))),
         ContextResponseType::Unauthorized, false},
        {std::make_exception_ptr(Shared::Diagnostics::FileNotFoundException(QStringLiteral("gone"))),
         ContextResponseType::NotFound, false},
        {std::make_exception_ptr(std::runtime_error("broken")), ContextResponseType::Failed, true},
    };
    const QString path = PutPdf(QStringLiteral("Failing.pdf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.expected));
        // Each row gets its own store and controller, because the failure is fixed in the store
        // before the request.
        auto dumps = std::make_shared<FailingDumps>();
        dumps->Failure = c.failure;
        auto failing = std::make_shared<FilesController>(std::make_shared<UnusedFileStore>(), recent, tiles, hosts,
                                                         files, dumps, messages, std::make_shared<AuthorSettings>(),
                                                         SignedOut(), kit, std::make_shared<InlineUIThreadService>());
        // The sink keeps the entries of earlier rows, so the search starts at the count taken
        // before this request.
        const std::size_t before = sink->Entries.size();
        const auto response = WaitFor(failing->GetThumbnail(UserFileAt(path), 1, 60, 80, {}));
        EXPECT_EQ(response.Status(), c.expected);
        bool logged = false;
        // Only an unhandled exception filed under "GetThumbnail" counts, so other log entries
        // written meanwhile do not disturb the result.
        for (std::size_t i = before; i < sink->Entries.size(); ++i)
            logged = logged || (sink->Entries[i].Exception && !sink->Entries[i].IsHandled &&
                                sink->Entries[i].OtherInfo == QStringLiteral("GetThumbnail"));
        EXPECT_EQ(logged, c.logged);
    }
    // A request cancelled while it waits is an answer too.
    std::stop_source stopped;
    // Stopped before the request is made, so it must be answered without a render. This uses the
    // fixture's ordinary controller, whose store would not fail by itself.
    stopped.request_stop();
    EXPECT_EQ(WaitFor(controller->GetThumbnail(UserFileAt(path), 1, 60, 80, stopped.get_token())).Status(),
              ContextResponseType::Canceled);
    Logger::Detach(sink);
}

TEST_F(FilesControllerTest, AnOpenDocumentsThumbnailComesFromItsOwnCache)
{
    const auto shown = Open(QStringLiteral("Shown"), false);
    // The file on disk no longer renders; the open document's copy does.
    Put(UserPath(QStringLiteral("Shown")), "no longer a PDF");
    // The request carries the access token of the open document, which ties the file record to the
    // tab.
    const auto response = WaitFor(controller->GetThumbnail(
        UserFileAt(UserPath(QStringLiteral("Shown")), shown->SourceFileAccessToken()), 1, 60, 80, {}));
    ASSERT_EQ(response.Status(), ContextResponseType::Successful);
    EXPECT_FALSE(QImage::fromData(response.Result()).isNull());
}

TEST_F(FilesControllerTest, APictureIsItsOwnThumbnailDecodedSmall)
{
    QImage picture(3000, 2000, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString path = WorkPath("user/Photo.png");
    ASSERT_TRUE(picture.save(path));
    const auto response = WaitFor(controller->GetThumbnail(UserFileAt(path), 1, 60, 80, {}));
    ASSERT_EQ(response.Status(), ContextResponseType::Successful);
    // The picture keeps its shape inside 60 by 80. The width allows a scale of 60/3000 = 0.02 and
    // the height 80/2000 = 0.04; the smaller one wins and gives 60 by 40.
    EXPECT_EQ(QImage::fromData(response.Result()).size(), QSize(60, 40));
}

using ::Kestrova::Enumerations::AcceptedFiles;

TEST_F(FilesControllerTest, TheOpenPickerOffersTheAcceptedKindsAndAnEmptyPickMakesNoTab)
{
    // The image types are set before the controller is built, so the expected lists hold whether
    // it reads them at construction or at each pick.
    files->ImageTypes = {QStringLiteral(".jpg"), QStringLiteral(".png")};
    auto picking = MakeController();
    picking->FinalizeConstruction(documents);
    struct Case
    {
        AcceptedFiles accepted;
        QStringList offered;
    };
    // The order of the endings is compared as well. The last row is a value outside the
    // enumeration, which must fall back to documents and images instead of offering nothing.
    const Case cases[] = {
        {AcceptedFiles::DocumentFileType, {".pdf"}},
        {AcceptedFiles::ImageFileTypes, {".jpg", ".png"}},
        {AcceptedFiles::Office365FileTypes, {".doc", ".docx", ".xlsx", ".pptx"}},
        {AcceptedFiles::DocumentAndImageFileTypes, {".pdf", ".jpg", ".png"}},
        {static_cast<AcceptedFiles>(42), {".pdf", ".jpg", ".png"}},
    };
    int announced = 0;
    for (const auto& c : cases) {
        // No picks are queued, so the browser returns nothing, as when the user closes it. The
        // types it was offered are recorded all the same.
        const auto opened = WaitFor(picking->OpenFilesViaFileBrowser([&](const auto&) { ++announced; }, false, c.accepted));
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_FALSE(files->OfferedTypes.isEmpty());
        EXPECT_EQ(files->OfferedTypes.last(), c.offered) << static_cast<int>(c.accepted);
    }
    // Neither the callback nor a placeholder tab comes before a file has really been picked, so a
    // closed picker leaves no trace.
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(hosts->Placeholders.isEmpty());
}

// A sound picked for a note is copied into the application's temporary
// folder, so the note keeps it though the user's file moves or goes.
TEST_F(FilesControllerTest, APickedSoundIsCopiedIntoTheTemporaryFolder)
{
    // Hides the member of the same name and is not given a documents controller: picking a sound
    // does not need one.
    auto controller = MakeController();
    const QString picked = WorkPath("user/Birdsong.wav");
    {
        QFile file(picked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF....WAVE");
    }
    files->SinglePicks.push_back(picked);
    const auto copy = WaitFor(controller->PickSoundFile());
    ASSERT_TRUE(copy);
    EXPECT_EQ(files->OfferedTypes.last(), (QStringList{".mp3", ".mp4", ".wav", ".wma"}));
    // absolutePath leaves out the file name, so this compares only the folders. The name of the
    // copy is left open.
    EXPECT_EQ(QFileInfo(copy->Path()).absolutePath(), QFileInfo(WorkPath("app/Birdsong.wav")).absolutePath());
    EXPECT_NE(copy->Path(), picked);
    QFile copied(copy->Path());
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("RIFF....WAVE"));
    QFile::remove(picked);
    EXPECT_TRUE(QFile::exists(copy->Path())) << "the copy outlives the picked file";

    // The only queued pick is used up, so this call sees a cancelled one and answers null, which
    // callers must check for.
    EXPECT_EQ(WaitFor(controller->PickSoundFile()), nullptr) << "a cancelled pick copies nothing";
}

TEST_F(FilesControllerTest, PickedFilesOpenInTurnIntoTabsThatSayHowTheyEnded)
{
    // Uses the real canvas settings over the fixture's settings, because the use counts checked at
    // the end are written through them.
    controller = MakeController(std::make_shared<Settings::AppCanvasSettings>(settings));
    controller->FinalizeConstruction(documents);
    const auto already = Open(QStringLiteral("Already"), false);
    const QString fresh = PutPdf("Fresh.pdf");
    const QString word = WorkPath("user/Notes.docx");
    Put(word, "a letter");
    // One pick with three fates: a file that already has a tab, a PDF not yet open, and a document
    // that needs conversion, which fails by default.
    files->MultiPicks.push_back({UserPath(QStringLiteral("Already")), fresh, word});

    QList<std::shared_ptr<IDocumentHost>> announced;
    const auto opened = WaitFor(controller->OpenFilesViaFileBrowser(
        [&](const std::shared_ptr<IDocumentHost>& host) { announced.append(host); }, false,
        AcceptedFiles::DocumentAndImageFileTypes));

    ASSERT_EQ(opened.size(), 3);
    // The ASSERT also guards the two indexed reads that follow.
    ASSERT_EQ(hosts->Placeholders.size(), 2) << "the open file keeps its tab";
    const auto freshHost = hosts->Placeholders[0];
    const auto wordHost = hosts->Placeholders[1];
    // The answer lists all three in the order picked, with the existing tab in its place, while
    // the callback hears only of the two new tabs.
    EXPECT_EQ(opened, (QList<std::shared_ptr<IDocumentHost>>{already, freshHost, wordHost}));
    EXPECT_EQ(announced, (QList<std::shared_ptr<IDocumentHost>>{freshHost, wordHost}));

    EXPECT_EQ(already->ContextResponseStatus(), ContextResponseType::Successful);
    EXPECT_EQ(freshHost->DisplayName(), QStringLiteral("Fresh.pdf"));
    // The order matters to whoever shows the tab: the status is set before the document, and
    // loading ends last. Converting is switched off even though it was never on, so the end is the
    // same for both kinds of file.
    EXPECT_EQ(freshHost->Log, (QStringList{"loading on", "status 2", "document", "converting off", "loading off"}));
    ASSERT_TRUE(freshHost->Doc());
    EXPECT_EQ(freshHost->Doc()->SourcePath().Value(), fresh);
    // Only the PDF opened afresh is remembered; the failed conversion adds no token.
    EXPECT_EQ(recent->Tokens, QStringList{QStringLiteral("token:") + fresh});

    // The conversion failed: the tab says so and stops converting.
    EXPECT_EQ(wordHost->Log, (QStringList{"converting on", "format 2", "status 1", "converting off", "loading off"}));
    EXPECT_FALSE(wordHost->Doc());
    EXPECT_EQ(hosts->Removed, QList<QUuid>{wordHost->DocId()}) << "only the failed open's tab goes";
    EXPECT_EQ(documents->Converted, QStringList{QStringLiteral("Notes:1")});
    EXPECT_EQ(messages->Shown.size(), 1);
    // One conversion raises two counts, the one for its kind and the general one, and it is
    // counted although it failed. Excel stays at 0 because no sheet was picked.
    EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("ConvertFromOfficeWord")), 1);
    EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("ConvertFromOffice")), 1);
    EXPECT_EQ(settings->GetUseCountByName(QStringLiteral("ConvertFromOfficeExcel")), 0);
}

TEST_F(FilesControllerTest, AnOpenThatThrowsLeavesItsTabFailedAndRemovesIt)
{
    const QString sheet = WorkPath("user/Budget.xlsx");
    Put(sheet, "numbers");
    // The sheet comes first, so a PDF is still waiting when the conversion throws.
    files->MultiPicks.push_back({sheet, PutPdf("Later.pdf")});
    documents->ConversionFailure = std::make_exception_ptr(std::runtime_error("converter gone"));

    // The empty callback is allowed: no one has to be told about new tabs. The exception reaches
    // the caller, unlike a Failed status, which only marks the tab.
    EXPECT_THROW(WaitFor(controller->OpenFilesViaFileBrowser({}, false, AcceptedFiles::DocumentAndImageFileTypes)),
                 std::runtime_error);
    ASSERT_EQ(hosts->Placeholders.size(), 1) << "the files after the failure are not opened";
    EXPECT_EQ(hosts->Removed, QList<QUuid>{hosts->Placeholders[0]->DocId()});
    // The tab ends as it does after an ordinary failure, with a status set and both converting and
    // loading switched off, so an exception does not leave it busy.
    EXPECT_EQ(hosts->Placeholders[0]->Log,
              (QStringList{"converting on", "format 3", "status 1", "converting off", "loading off"}));
}

// The builder's progress form over the real controller and the PDF kit:
// the pages chosen, in their order and turns, become a new file carrying the
// author's name, and the form ends on its last page.
TEST_F(FilesControllerTest, TheBuildFormWritesTheChosenPagesWithTheAuthorsNameAndEndsOnItsLastPage)
{
    const std::string three = kit_test::simple_pdf(3);
    auto source = kit->Open(QByteArray(three.data(), static_cast<qsizetype>(three.size())));
    ASSERT_TRUE(source);
    Shared::Document::BuildDocumentsData data;
    // Page 3 comes first with a quarter turn and page 1 second without one. Order, choice and turn
    // each differ from the source, so a build that ignored any of them would be noticed.
    data.Runs().append(Shared::Document::BuildRun(
        source, {Shared::Document::BuildPageData(3, Shared::Document::PageRotation::Clockwise90),
                 Shared::Document::BuildPageData(1, Shared::Document::PageRotation::None)}));
    const QString path = WorkPath("user/Built.pdf");
    auto target = std::make_shared<FileWrapper>(path, StorageType::External);
    // Declared before the service that receives its address, so it is destroyed after the local
    // references to that service and the form.
    QObject context;
    auto ui = std::make_shared<UIThreadService>(&context);
    auto form = std::make_shared<ViewModels::Dialogs::DocBuilderProgressFormViewModel>(controller, ui, QStringLiteral("Built"),
                                                                                       target, data);
    WaitFor(form->OnBuild());
    EXPECT_NO_THROW(WaitFor(form->Task()));
    // The form's progress may arrive after the task has ended, so the test polls for it instead of
    // reading it at once.
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return form->PercentComplete() == 100.0; }, 10000));
    // Counts pages of the new file: two were written, so the form ends on 2 although the last one
    // was page 1 of the source.
    EXPECT_EQ(form->PageIndicatorPageNumber(), 2);

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString facts = QString::fromUtf8(info.readAllStandardOutput());
    // The line end in the pattern matters: without it, a count of 20 would match as well.
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << facts.toStdString();
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Author:\\s+Ada\\n")))) << facts.toStdString();
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Title:\\s+Built\\n")))) << facts.toStdString();

    // The turned third page comes first.
    QProcess pages;
    // With a page range, pdfinfo lists each page's rotation, which the plain call above does not
    // give page by page.
    pages.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), path});
    ASSERT_TRUE(pages.waitForFinished(20000));
    const QString turns = QString::fromUtf8(pages.readAllStandardOutput());
    EXPECT_TRUE(turns.contains(QRegularExpression(QStringLiteral("Page\\s+1 rot:\\s+90\\n")))) << turns.toStdString();
    EXPECT_TRUE(turns.contains(QRegularExpression(QStringLiteral("Page\\s+2 rot:\\s+0\\n")))) << turns.toStdString();
}

} // namespace

} // namespace files_controller_test
} // namespace Kestrova::Services::FileRoad
