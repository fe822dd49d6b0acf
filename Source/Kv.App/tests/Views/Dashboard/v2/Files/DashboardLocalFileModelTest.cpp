/*
 * Checks the dashboard's entry for a PDF on the local disk, mostly against real files written into
 * a temporary folder. The fixture's helpers write a file, register it under a new token and build
 * a model around it. The fakes for files, hosts and the app are held by both the fixture and the
 * model, so a test can change them afterwards and see the model follow. Loads are asynchronous:
 * tests block on the returned task or poll with a time limit.
 */
#include "AppStrings.h"
#include "Views/Dashboard/v2/DashboardFakes.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dashboard_local_file_model_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Shared::Canvas::Model::Data::Storage::UserPdfFile;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;
using Views::Dashboard::v2::DocumentOperations::DashboardStatusViewModel;
using Views::Dashboard::v2::Files::DashboardLocalFileModel;
using Views::Dashboard::v2::Files::IDashboardFileModel;
using Views::Dashboard::v2::Tags::TagType;

class DashboardLocalFileModelTest : public ::testing::Test
{
protected:
    DashboardLocalFileModelTest()
    {
        Kestrova::Testing::UseAppStrings();
        locator->Pdf = std::make_shared<Services::PdfTron::PdfFileService>();
        Services::ServiceLocator::Initialise(locator);
    }
    // The locator is reached through static functions and would otherwise outlast this fixture;
    // resetting it keeps one test's services from reaching the next.
    ~DashboardLocalFileModelTest() override { Services::ServiceLocator::ResetForTesting(); }

    QString Write(const QString& name, const std::string& bytes)
    {
        const QString path = folder.filePath(name);
        // The name may hold subfolders, as in "Papers/Plan.pdf". They are made first, since
        // writing a file does not create its folder; mkpath also succeeds when the folder is there
        // already.
        QDir().mkpath(QFileInfo(path).path());
        kit_test::write_file(path.toStdString(), bytes);
        return path;
    }

    // The same wrapper goes into the fake file system and into the stored item, both under one
    // token. With initialise false the model comes back before its load, for a test that looks at
    // the state in between.
    std::shared_ptr<DashboardLocalFileModel> Make(const QString& path, bool initialise = true)
    {
        const QString token = QStringLiteral("{token-%1}").arg(++tokens);
        auto file = std::make_shared<FileWrapper>(path, StorageType::External);
        files->Files.insert(token, file);
        auto model = std::make_shared<DashboardLocalFileModel>(files, hosts, ui, app, UserPdfFile::Create(file, token));
        if (initialise)
            WaitFor(model->Initialize());
        return model;
    }

    QTemporaryDir folder;
    int tokens = 0;
    std::shared_ptr<Services::DashboardLocator> locator = std::make_shared<Services::DashboardLocator>();
    std::shared_ptr<Services::DashboardFileSystem> files = std::make_shared<Services::DashboardFileSystem>();
    std::shared_ptr<Services::DashboardHosts> hosts = std::make_shared<Services::DashboardHosts>();
    // Loads hand their results to this thread, as to a window's.
    QObject context;
    // Takes the address of context, which therefore has to be declared above it: members are
    // initialised in order of declaration and destroyed in reverse.
    std::shared_ptr<Services::UIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    std::shared_ptr<AppData::FakeAppModelApp> app = std::make_shared<AppData::FakeAppModelApp>();
};

TEST_F(DashboardLocalFileModelTest, TheAuthorIsTheFirstNameAndAnInitial)
{
    // The initial is that of the second word, not the last: "Ada King Lovelace" gives "Ada K". A
    // run of spaces counts as one gap, while a trailing space with no word after it stays.
    const struct
    {
        const char* Name;
        std::string Pdf;
        QString Author;
    } cases[] = {
        {"two words", kit_test::simple_pdf(1, "/Author (Ada Lovelace)"), QStringLiteral("Ada L")},
        {"three words", kit_test::simple_pdf(1, "/Author (Ada King Lovelace)"), QStringLiteral("Ada K")},
        {"one word", kit_test::simple_pdf(1, "/Author (Ada)"), QStringLiteral("Ada")},
        {"two spaces", kit_test::simple_pdf(1, "/Author (Ada  Lovelace)"), QStringLiteral("Ada L")},
        {"trailing space", kit_test::simple_pdf(1, "/Author (Ada )"), QStringLiteral("Ada ")},
        {"none", kit_test::simple_pdf(1), QStringLiteral("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto model = Make(Write(QString::fromLatin1(c.Name) + QStringLiteral(".pdf"), c.Pdf));
        EXPECT_EQ(model->Author(), c.Author);
        EXPECT_FALSE(model->IsEncrypted());
    }
    EXPECT_EQ(DashboardLocalFileModel::AuthorOf(QStringLiteral("  ")), "  ") << "no word to take a letter from";
}

TEST_F(DashboardLocalFileModelTest, AFileThatIsNoPdfStillGetsAnEntry)
{
    auto model = Make(Write(QStringLiteral("broken.pdf"), "this is not a PDF at all"));
    EXPECT_TRUE(model->Author().isEmpty());
    EXPECT_FALSE(model->IsEncrypted());
    EXPECT_EQ(model->Name(), "broken.pdf");
    // The size is the length of the text written above, 24 bytes, so it is known even though no
    // PDF can be read from it.
    EXPECT_EQ(model->FileSize(), 24);
}

TEST_F(DashboardLocalFileModelTest, APasswordProtectedPdfShowsEncrypted)
{
    if (!kit_test::have_qpdf())
        GTEST_SKIP() << "qpdf is not installed";
    const QString plain = Write(QStringLiteral("plain.pdf"), kit_test::simple_pdf(1, "/Author (Ada Lovelace)"));
    const QString locked = folder.filePath(QStringLiteral("locked.pdf"));
    // The arguments are the user password, the owner password and the key length in bits. An
    // assertion, because without locked.pdf the checks below would have nothing to look at.
    ASSERT_EQ(kit_test::run_qpdf("--encrypt secret owner 256 -- '" + plain.toStdString() + "' '" +
                                 locked.toStdString() + "'"),
              0);
    auto model = Make(locked);
    EXPECT_TRUE(model->IsEncrypted());
    EXPECT_FALSE(IDashboardFileModel::ShowDefaultIcon(QImage(), model->IsEncrypted()));
}

TEST_F(DashboardLocalFileModelTest, TheFolderTextKeepsTheLast32Characters)
{
    // A short folder is shown whole; a longer one loses its start and gets "..." in front. The cut
    // then moves on to the first separator if that lies near the start of the kept 32 characters:
    // index 5 qualifies, index 10 does not.
    const struct
    {
        QString Folder;
        QString Shown;
    } cases[] = {
        {QString(), QString()},
        // 31 characters: whole.
        {QStringLiteral("/home/ada/papers/2026/march/a31"), QStringLiteral("/home/ada/papers/2026/march/a31")},
        // 40 characters, no separator early in the last 32: "..." and those 32.
        {QStringLiteral("/aaaaaaa") + QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbb/ccccc"),
         QStringLiteral("...bbbbbbbbbbbbbbbbbbbbbbbbbb/ccccc")},
        // The first separator of the last 32 at index 5: the text starts there.
        {QStringLiteral("/aaaaaaa") + QStringLiteral("xxxxx/yyyyyyyyyyyyyyyyyyyyyyyyyy"),
         QStringLiteral(".../yyyyyyyyyyyyyyyyyyyyyyyyyy")},
        // At index 0 it already starts there.
        {QStringLiteral("/aaaaaaa") + QStringLiteral("/yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"),
         QStringLiteral(".../yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy")},
        // At index 10 it is too late to cut.
        {QStringLiteral("/aaaaaaa") + QStringLiteral("xxxxxxxxxx/yyyyyyyyyyyyyyyyyyyyy"),
         QStringLiteral("...xxxxxxxxxx/yyyyyyyyyyyyyyyyyyyyy")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DashboardLocalFileModel::DisplayPathOf(c.Folder), c.Shown) << c.Folder.toStdString();

    // The subfolders alone take 30 characters, so with the temporary folder's path before them the
    // whole exceeds 32 and the shown text begins with "...".
    auto model = Make(Write(QStringLiteral("deep/er/than/this/folder/name/Report.pdf"), kit_test::simple_pdf(1)));
    EXPECT_EQ(model->DirectoryFullPath(), QFileInfo(folder.filePath(QStringLiteral("deep/er/than/this/folder/name/Report.pdf"))).path());
    EXPECT_TRUE(model->DirectoryDisplayPath().startsWith(QStringLiteral("...")));
    EXPECT_EQ(model->FileLocationFolder(), "../name");
}

// Regression: the list's Location column was empty. A row reads the folder
// once, as soon as it shows, which may be before the file has been read.
TEST_F(DashboardLocalFileModelTest, TheFolderIsKnownBeforeTheFileIsRead)
{
    auto model = Make(Write(QStringLiteral("Papers/Plan.pdf"), kit_test::simple_pdf(1)), false);
    EXPECT_EQ(model->FileLocationFolder(), "../Papers");
    QStringList raised;
    // Subscribed after the first read and before the load, so the list holds just what comes with
    // Initialize.
    auto listening = model->PropertyChanged.Subscribe([&raised](const QString& name) { raised << name; });
    WaitFor(model->Initialize());
    EXPECT_EQ(model->FileLocationFolder(), "../Papers");
    EXPECT_FALSE(raised.contains(QStringLiteral("FileLocationFolder"))) << "the same folder is not told again";
}

TEST_F(DashboardLocalFileModelTest, AFileTheAppKeepsInItsOwnDataShowsNoLocation)
{
    // The packaged samples are copied into the app's own data.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString before = qEnvironmentVariable("XDG_DATA_HOME");
    // On Linux QStandardPaths derives the app's local data folder from this variable, so it has to
    // be set before the location is asked for.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString sample = appData + QStringLiteral("/v2/Temp/Sample.pdf");
    QDir().mkpath(QFileInfo(sample).path());
    kit_test::write_file(sample.toStdString(), kit_test::simple_pdf(1));
    auto kept = Make(sample);
    // A user's own folder of that name still shows.
    auto users = Make(Write(QStringLiteral("Temp/Report.pdf"), kit_test::simple_pdf(1)));
    // Expectations rather than assertions: a failed one lets the test run on to the restore below.
    EXPECT_EQ(kept->FileLocationFolder(), "");
    EXPECT_EQ(users->FileLocationFolder(), "../Temp");
    // An unset variable reads as an empty string, so that case is restored by unsetting it instead
    // of setting it to nothing.
    if (before.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", before.toUtf8());
}

TEST_F(DashboardLocalFileModelTest, AnOpenTabsUnsavedDatesCount)
{
    const QString path = Write(QStringLiteral("Open.pdf"), kit_test::simple_pdf(1));
    Services::ContextDocs contexts;
    auto doc = contexts.Make(QStringLiteral("Open"));
    // Far from the moment Write made the file, so the tab's date and the file's own can be told
    // apart.
    const QDateTime edited(QDate(2031, 6, 1), QTime(8, 15), Qt::UTC);
    doc->SetDateDocumentModified(edited);
    // The host is found by the file's path and must be there before Make, which already runs the
    // load.
    hosts->ByPath.insert(path, std::make_shared<Services::DashboardHost>(doc));
    auto model = Make(path);
    EXPECT_EQ(model->LastModified(), edited);
    EXPECT_EQ(model->LastModifiedByMe(), edited);

    hosts->ByPath.clear();
    WaitFor(model->Refresh());
    EXPECT_NE(model->LastModified(), edited) << "closed again: the file's own date";
    EXPECT_EQ(model->LastModifiedByMe(), model->LastModified());
}

TEST_F(DashboardLocalFileModelTest, RemovingTakesTheFileOffTheRecentListOnly)
{
    const QString path = Write(QStringLiteral("Keep.pdf"), kit_test::simple_pdf(1));
    auto model = Make(path);
    auto recent = std::make_shared<Services::DashboardRecentFiles>();
    recent->Tokens = {model->Id(), QStringLiteral("{other}")};
    QStringList busy;
    // Reads the property inside the notification, so the list proves that the value is already
    // changed when the change is raised: "on" first, then "off".
    auto connection = model->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == QLatin1String("IsDeleteInProgress"))
            busy << (model->IsDeleteInProgress() ? QStringLiteral("on") : QStringLiteral("off"));
    });
    WaitFor(model->DeleteFile(recent));
    EXPECT_EQ(recent->Removed, QStringList{model->Id()});
    EXPECT_EQ(recent->Tokens, QStringList{QStringLiteral("{other}")});
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(busy, (QStringList{QStringLiteral("on"), QStringLiteral("off")}));
}

TEST_F(DashboardLocalFileModelTest, ALocalEntrysFixedFacts)
{
    auto model = Make(Write(QStringLiteral("Fixed.pdf"), kit_test::simple_pdf(1)));
    EXPECT_FALSE(model->IsOnline());
    EXPECT_TRUE(model->IsOwnedByMe());
    EXPECT_TRUE(model->IsDeleteAllowed());
    EXPECT_TRUE(model->IsAvailableOffline());
    EXPECT_FALSE(model->IsSharable());
    EXPECT_FALSE(model->HasTag());
    // Null, not an empty collection: a caller has to allow for that with a local entry.
    EXPECT_EQ(model->UserProfiles(), nullptr);
    EXPECT_EQ(model->DeleteDescription(), "Remove from recent files");
    for (const auto type : {TagType::All, TagType::Device, TagType::Custom})
        EXPECT_TRUE(model->IsTagType(type));
    for (const auto type : {TagType::Cloud, TagType::SharedByMe, TagType::SharedWithMe, static_cast<TagType>(9)})
        EXPECT_FALSE(model->IsTagType(type));
    EXPECT_TRUE(model->IsUploadFileAvailable());
    // Upload depends on the app's setting and follows a later change of it; the new value need not
    // be there at once, hence the wait.
    app->SetStoreAndShare(false);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !model->IsUploadFileAvailable(); }, 15000));
}

TEST_F(DashboardLocalFileModelTest, ThumbnailsLoadOncePerSizeAndComeFromTheCacheAfterwards)
{
    // An unfinished task that holds the fake's renders back, so the reads below happen while the
    // loads are still under way.
    auto release = std::make_shared<Shared::Types::Async::TaskCompletionSource<bool>>();
    locator->Thumbnails->Release = release;
    auto model = Make(Write(QStringLiteral("Thumb.pdf"), kit_test::simple_pdf(1)));
    // Reading is what starts a load. Both sizes are read 100 times while nothing has finished, yet
    // that starts one load for the grid and one for the list, which is why the count below is 2.
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_TRUE(model->GridThumbnail().isNull());
        EXPECT_TRUE(model->ListThumbnail().isNull());
    }
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return locator->Thumbnails->Renders == 2; }, 15000));
    release->TrySetResult(true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !model->GridThumbnail().isNull() && !model->ListThumbnail().isNull(); }, 15000));
    EXPECT_EQ(locator->Thumbnails->Renders, 2) << "one load per size, however often it was read";
    EXPECT_EQ(model->GridThumbnailWidth(), 80);
    EXPECT_EQ(model->GridThumbnailHeight(), 53) << "the picture's own height, its aspect kept";

    // A new entry for the same file finds the cache.
    locator->Thumbnails->Release.reset();
    // The hold is gone, so a needless render would show as a count of 3 rather than hang. Even a
    // cached picture arrives later: the first read still returns a null image.
    auto again = std::make_shared<DashboardLocalFileModel>(files, hosts, ui, app, model->StorageItem());
    EXPECT_TRUE(again->GridThumbnail().isNull());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !again->GridThumbnail().isNull(); }, 15000));
    EXPECT_EQ(locator->Thumbnails->Renders, 2);
}

TEST_F(DashboardLocalFileModelTest, UploadShowsItsOperationAndEndsBusyEvenWhenItFails)
{
    auto model = Make(Write(QStringLiteral("Up.pdf"), kit_test::simple_pdf(1)));
    auto strip = std::make_shared<DashboardStatusViewModel>(ui);
    QString uploadedName;
    // The callback is a coroutine using local variables by reference; waiting in the same
    // statement keeps them alive until it has ended. The busy flag is already set when it runs.
    WaitFor(model->UploadFile(
        [&](std::shared_ptr<Shared::Services::Storage::IFile> file, QString token, QString name,
            DashboardLocalFileModel::ManagerPtr operation, bool openAfter, std::stop_token) -> Shared::Types::Async::SharedTask<QString> {
            uploadedName = name;
            EXPECT_EQ(token, model->Id());
            EXPECT_TRUE(openAfter);
            EXPECT_TRUE(file);
            EXPECT_EQ(operation->Type(), Services::DocumentOperationType::Uploading);
            EXPECT_TRUE(model->IsUploadInProgress());
            co_return QStringLiteral("cloud-1");
        },
        strip));
    EXPECT_EQ(uploadedName, "Up.pdf");
    EXPECT_EQ(strip->UploadOperationsList()->Count(), 1);
    EXPECT_FALSE(model->IsUploadInProgress());

    EXPECT_THROW(WaitFor(model->UploadFile(
                     [](auto, auto, auto, auto, auto, auto) -> Shared::Types::Async::SharedTask<QString> {
                         // With no co_return or co_await this lambda is an ordinary function, so
                         // it throws at the call, before any task exists. UploadFile still has to
                         // clear its busy flag and pass the error on.
                         throw std::runtime_error("refused");
                     },
                     strip)),
                 std::runtime_error);
    EXPECT_FALSE(model->IsUploadInProgress());
}

TEST_F(DashboardLocalFileModelTest, AMissingArgumentIsNamed)
{
    auto item = UserPdfFile::Create(std::make_shared<FileWrapper>(folder.filePath(QStringLiteral("x.pdf")), StorageType::External),
                                    QStringLiteral("{t}"));
    // Caught by hand instead of with EXPECT_THROW, because the parameter name carried by the
    // exception is checked too.
    try {
        DashboardLocalFileModel(files, nullptr, ui, app, item);
        ADD_FAILURE() << "made";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "documentHostQueryService");
    }
}

} // namespace dashboard_local_file_model_test
