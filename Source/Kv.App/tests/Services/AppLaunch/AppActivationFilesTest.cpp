/*
 * Checks which window an activated file, a pinned file or the builder goes to, and what is tracked
 * on the way. The real AppActivationService runs against small fakes that share one Road: its maps
 * hold the answers they give, and its Calls list takes down what they are asked to do. Two real
 * AppModelWindow objects write their open requests into the same list. Analytics and campaign are
 * reached through the static Presentation context, so SetUp installs it and TearDown resets it.
 * Tests fill the maps, run a request and compare the complete list, so an additional call or
 * another order fails.
 */
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/AppLaunch/AppActivationService.h"
#include "Kv.App/Services/AppLaunch/IActivationWindows.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace app_activation_files_test {

namespace {

using namespace Kestrova;
using AppData::Window::AppModelWindow;
using AppData::Window::AppModelWindows;
using AppData::Window::IAppModelWindowRegistrar;
using Services::AppLaunch::AppActivationService;
using Shared::Types::Async::SharedTask;

// Everything the activation asks of the windows and the trackers, in order.
struct Road
{
    // One plain line per request, for example "open second a.pdf selected" or "show main".
    // Changing the wording in a fake means changing the expected lists too.
    QStringList Calls;
    // Files the program already remembers, by name: their token.
    QMap<QString, QString> Tokens;
    // Open documents by token.
    QMap<QString, QUuid> Open;
    // The windows showing each open document.
    QMap<QUuid, std::shared_ptr<AppModelWindow>> ShownIn;
    // The keys are bare addresses used for look-up only; the fixture owns the windows and keeps
    // them alive.
    QMap<const AppModelWindow*, QString> Names;

    // A window not entered by SetUp yields an empty name, which shows up as a line like "show "
    // with nothing after it.
    QString NameOf(const AppModelWindow& window) const { return Names.value(&window); }
};

class FileSystem final : public Services::NullFileSystemService
{
public:
    explicit FileSystem(Road& road) : _road(road) {}
    SharedTask<QString> CheckFutureAccess(std::shared_ptr<Shared::Services::Storage::IDirectoryItem> item) override
    {
        // Looks at the file name alone, because the temporary folder differs from run to run. A
        // name not in the map gives an empty string, meaning the file is not remembered.
        co_return _road.Tokens.value(QFileInfo(item->Path()).fileName());
    }

private:
    Road& _road;
};

// A tab reduced to its id and token. Doc() is null in both states, so a restored tab differs from
// a loaded one only by having a pending stub.
class Host final : public Services::IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    // restored: a tab of the last session, its document not loaded yet.
    Host(QUuid id, QString token, bool restored = false) : _id(id), _token(std::move(token)), _restored(restored) {}
    QUuid DocId() const override { return _id; }
    // The same value as DocId, so the tests do not tell the two ids apart.
    QUuid UniqueDocId() const override { return _id; }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return _token; }
    QString DisplayName() const override { return {}; }
    bool IsCloud() const override { return false; }
    std::shared_ptr<ContextDoc> Doc() const override { return nullptr; }
    std::optional<ContextDocStub> PendingStub() const override
    {
        if (!_restored)
            return std::nullopt;
        // The token and the id are passed by position, third and fourth; they are the only parts
        // of the stub that carry information here.
        return ContextDocStub(false, false, _token, _id, QString(), QString(), QString(), QDateTime(), QDateTime());
    }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return nullptr; }
    SharedTask<void> Initialise() override { co_return; }
    SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}
    std::optional<Services::AudioPreviewIconData> GetAudioPreviewAnnotation() const override { return std::nullopt; }
    void SetAudioPreviewAnnotation(std::optional<Services::AudioPreviewIconData>) override {}

private:
    QUuid _id;
    QString _token;
    bool _restored = false;
};

template <typename T>
Services::LazySequence<T> Sequence(QList<T> items)
{
    // The list is captured by value, so the sequence stays valid after the caller's list is gone.
    return Services::LazySequence<T>([items] { return items; });
}

// Answers from the Road by token and by document id. Look-ups by path or cloud id and the list of
// loaded documents come back empty, so the service cannot find an open file that way.
class Hosts final : public Services::IDocumentHostQueryService
{
public:
    explicit Hosts(Road& road) : _road(road) {}
    Services::LazySequence<HostPtr> GetLoadedDocuments() const override { return Sequence<HostPtr>({}); }
    HostPtr GetLoadedDocumentByDocumentId(QUuid) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFileAccessToken(const QString& token) const override
    {
        // Tests contains first, because value() on a missing key would give a null id and with it
        // a host for a document that is not open. Each call makes a new host, so only ids and
        // tokens can be compared, not pointers.
        return _road.Open.contains(token) ? std::make_shared<Host>(_road.Open.value(token), token) : nullptr;
    }
    HostPtr GetLoadedDocumentBySourceFilePath(const QString&) const override { return nullptr; }
    HostPtr GetLoadedDocumentByCloudId(const QString&) const override { return nullptr; }
    bool Contains(const HostPtr&) const override { return false; }
    Services::LazySequence<WindowPtr> GetWindowsWithDocumentId(QUuid docId) const override
    {
        // At most one window per document, as the map holds one entry for each id.
        return _road.ShownIn.contains(docId) ? Sequence<WindowPtr>({_road.ShownIn.value(docId)}) : Sequence<WindowPtr>({});
    }
    Services::LazySequence<WindowPtr> GetWindowsWithCloudId(const QString&) const override { return Sequence<WindowPtr>({}); }
    Services::LazySequence<WindowPtr> GetWindowsWithSourceFileAccessToken(const QString& token) const override
    {
        // An unknown token becomes a null id, which no test enters in ShownIn, so the sequence is
        // empty.
        return GetWindowsWithDocumentId(_road.Open.value(token));
    }
    QList<HostPtr> GetPersistableDocuments() const override { return {}; }

private:
    Road& _road;
};

// Writes down what is asked of a window and changes nothing in it, so neither the tabs nor the
// last used window move because of these calls.
class Windows final : public Services::AppLaunch::IActivationWindows
{
public:
    explicit Windows(Road& road) : _road(road) {}
    std::shared_ptr<Services::AppLaunch::IAppActivationWindowedService>
    ActivationServiceOf(const AppModelWindow&) const override
    {
        return nullptr;
    }
    SharedTask<void> Show(const AppModelWindow& window) override
    {
        _road.Calls << QStringLiteral("show %1").arg(_road.NameOf(window));
        co_return;
    }
    // Leaves no line; the "tab" entries come from DisplayById alone.
    void Display(const AppModelWindow&, std::shared_ptr<Services::IDocumentHost>) override {}
    void DisplayById(const AppModelWindow& window, QUuid docId) override
    {
        // The id is written without braces, the same form Tab uses; the two must match exactly.
        _road.Calls << QStringLiteral("tab %1 %2").arg(_road.NameOf(window), docId.toString(QUuid::WithoutBraces));
    }
    SharedTask<void> ShowDocBuilder(const AppModelWindow& window) override
    {
        _road.Calls << QStringLiteral("builder %1").arg(_road.NameOf(window));
        co_return;
    }

private:
    Road& _road;
};

class RecordingCampaign final : public Services::NullCampaign
{
public:
    explicit RecordingCampaign(Road& road) : _road(road) {}
    void TrackCreateDocumentEvent(Enumerations::CampaignLocation location) override
    {
        // Events from other places are dropped, so a missing line speaks for this one location
        // only.
        if (location == Enumerations::CampaignLocation::ImageOutsideApp)
            _road.Calls << QStringLiteral("campaign outside");
    }

private:
    Road& _road;
};

class RecordingAnalytics final : public Services::IAnalytics
{
public:
    explicit RecordingAnalytics(Road& road) : _road(road) {}
    SharedTask<void> Suspend() override { co_return; }
    void TrackToolMenuState() override {}
    void TrackToolMenuStateChange(bool) override {}
    void TrackEvent(Enumerations::AnalyticsCategory, const QString&, const std::optional<QString>&) override {}
    void TrackDocumentOpen(Enumerations::FileOpenMethod method) override
    {
        // Other ways of opening are not recorded. The pinned file tests therefore expect no line
        // from here, whichever method is reported.
        if (method == Enumerations::FileOpenMethod::Desktop)
            _road.Calls << QStringLiteral("opened from desktop");
    }

private:
    Road& _road;
};

class Context final : public Services::IAppContext
{
public:
    // Both recorders keep a reference to the Road, so this context must be gone from Presentation
    // before the fixture is destroyed.
    explicit Context(Road& road) : _analytics(std::make_shared<RecordingAnalytics>(road)), _campaign(std::make_shared<RecordingCampaign>(road)) {}
    SharedTask<void> InitializeControllers(std::shared_ptr<Services::IProgressReporter>) override { co_return; }
    // Null, so a request in these tests has to get by without the files service.
    std::shared_ptr<Services::IFiles> Files() const override { return nullptr; }
    std::shared_ptr<Services::IAnalytics> Analytics() const override { return _analytics; }
    std::shared_ptr<Services::ICampaign> Campaign() const override { return _campaign; }
    const Shared::Types::Framework::Event<>& ResetRequested() const override { return _reset; }
    SharedTask<void> Suspend() override { co_return; }
    SharedTask<void> Reset() override { co_return; }

private:
    std::shared_ptr<Services::IAnalytics> _analytics;
    std::shared_ptr<Services::ICampaign> _campaign;
    Shared::Types::Framework::Event<> _reset;
};

// A fixed value instead of a random one, so that the expected lines can be written before a test
// runs.
const QUuid OpenId = QUuid::fromString(QStringLiteral("6f1d2c3b-4a59-4876-9a5b-4c3d2e1f0a9b"));

// Two windows, "main" and "second"; the second was used last.
class AppActivationFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives both windows a name for the transcript and a handler that stands in for their
        // workspace.
        for (const auto& [window, name] : {std::pair{main, QStringLiteral("main")}, std::pair{second, QStringLiteral("second")}}) {
            road.Names.insert(window.get(), name);
            window->Registrar()->RegisterOpenFile(
                [this, name](std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserFile> file, bool select)
                    -> SharedTask<IAppModelWindowRegistrar::OpenFileResult> {
                    // The word "selected" is added only when the file is to be shown: "open second
                    // c.pdf selected" against "open second a.pdf".
                    road.Calls << QStringLiteral("open %1 %2%3").arg(name, file->Name(), select ? QStringLiteral(" selected") : QString());
                    // Reports success without a document, so the service goes on as after a good
                    // open although nothing was loaded.
                    co_return IAppModelWindowRegistrar::OpenFileResult::CreateSuccess(nullptr);
                });
        }
        // Makes the target differ from the first window in the list, so taking the first instead
        // of the last used window would fail.
        windows->OnWindowActivated(second);
        Presentation::SetContext(std::make_shared<Context>(road));
    }
    void TearDown() override
    {
        // Taken out first, since the context refers to the Road and would otherwise stay installed
        // for later tests.
        Presentation::ResetForTesting();
        main->Dispose();
        second->Dispose();
    }

    // Each call makes new fakes over the same Road and windows. State set before or after the call
    // is seen alike, as the fakes read the maps when asked.
    AppActivationService Service()
    {
        return AppActivationService(std::make_shared<FileSystem>(road), std::make_shared<Hosts>(road), windows,
                                    std::make_shared<Windows>(road));
    }
    // Files on disk, but for those named "gone...", which are not there.
    QStringList Paths(const QStringList& names) const
    {
        QStringList paths;
        for (const auto& name : names) {
            paths << folder.filePath(name);
            // Creates an empty file; the temporary QFile closes it at once. The content is never
            // needed, only that the file exists.
            if (!name.startsWith(QLatin1String("gone")))
                QFile(paths.back()).open(QIODevice::WriteOnly);
        }
        return paths;
    }

    QTemporaryDir folder;

    Road road;
    // Declared above the two windows because members are initialised in order and Create needs the
    // list.
    std::shared_ptr<AppModelWindows> windows = std::make_shared<AppModelWindows>();
    std::shared_ptr<AppModelWindow> main = AppModelWindow::Create(windows);
    std::shared_ptr<AppModelWindow> second = AppModelWindow::Create(windows);
};

// Definitions in one source file are initialised from top to bottom, so OpenId has to stay above
// this line.
const QString Tab = QStringLiteral("tab main ") + OpenId.toString(QUuid::WithoutBraces);

struct Case
{
    // Also becomes the test's name, so it must be unique within the table and use only characters
    // GoogleTest accepts in names.
    const char* Name;
    QStringList Files;
    // Of the files, the one already open in the main window.
    QString AlreadyOpen;
    // The full transcript in order, tracking lines first.
    QStringList Expected;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ActivatedFilesTest : public AppActivationFilesTest, public ::testing::WithParamInterface<Case>
{
};

TEST_P(ActivatedFilesTest, OpenInTheRightWindow)
{
    const Case& c = GetParam();
    // Links the file to the main window in three steps, name to "token", "token" to OpenId, and
    // OpenId to the window, the way the fakes are asked for it. An empty name skips this and
    // leaves every file unopened.
    if (!c.AlreadyOpen.isEmpty()) {
        road.Tokens.insert(c.AlreadyOpen, QStringLiteral("token"));
        road.Open.insert(QStringLiteral("token"), OpenId);
        road.ShownIn.insert(OpenId, main);
    }
    auto service = Service();
    Testing::WaitFor(service.OpenFilesFromActivation(Paths(c.Files)));
    EXPECT_EQ(road.Calls, c.Expected);
}

// Only the last file is shown. With a.pdf and b.pdf given and b.pdf already open, a.pdf opens
// unselected in the second window, then the main window shows its tab. With a.pdf open instead, it
// gets no line at all and b.pdf opens selected. One .docx in the list is enough for the campaign
// line, which comes once and before the desktop line.
INSTANTIATE_TEST_SUITE_P(
    Activations, ActivatedFilesTest,
    ::testing::Values(
        Case{"ThreeFilesOpenInTheLastUsedWindowAndOnlyTheLastIsShown",
             {"a.pdf", "b.docx", "c.pdf"},
             {},
             {"campaign outside", "opened from desktop", "open second a.pdf", "open second b.docx",
              "open second c.pdf selected"}},
        Case{"PdfFilesAloneAreNoDocumentsFromOutside", {"a.pdf"}, {}, {"opened from desktop", "open second a.pdf selected"}},
        Case{"AFileAlreadyOpenBringsItsWindowAndTabForward",
             {"a.pdf"},
             "a.pdf",
             {"opened from desktop", Tab, "show main"}},
        Case{"OpenFilesBeforeTheLastAreNotOpenedAgain",
             {"a.pdf", "b.pdf"},
             "b.pdf",
             {"opened from desktop", "open second a.pdf", Tab, "show main"}},
        Case{"AFileThatIsNotThereIsNotOpened",
             {"gone.pdf", "a.pdf"},
             {},
             {"opened from desktop", "open second a.pdf selected"}},
        Case{"AnOpenFileBeforeANewOneKeptTheNewOneFromBeingShown",
             {"a.pdf", "b.pdf"},
             "a.pdf",
             {"opened from desktop", "open second b.pdf selected"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

// A pinned file is sent to a window as an open request even when that window already shows it, and
// the window is brought forward afterwards. The activated files above get a "tab" line in that
// case.
TEST_F(AppActivationFilesTest, APinnedFileOpensInTheWindowShowingItAndBringsItForward)
{
    // The file carries this token itself, so CheckFutureAccess need not know its name. The path
    // does not have to exist either.
    road.Open.insert(QStringLiteral("pinned"), OpenId);
    road.ShownIn.insert(OpenId, main);
    auto file = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
        std::make_shared<Shared::Services::Storage::FileWrapper>(QStringLiteral("/home/user/p.pdf"),
                                                                 Shared::Services::Storage::StorageType::External),
        QStringLiteral("pinned"));
    auto service = Service();
    Testing::WaitFor(service.OpenFileFromActivation(file));
    EXPECT_EQ(road.Calls, (QStringList{"open main p.pdf selected", "show main"}));

    // A pinned file no window shows goes to the window used last.
    road.Calls.clear();
    // Only the window entry goes; the document stays known under its token. This is a document
    // that is open but shown nowhere, so the last used window takes it.
    road.ShownIn.clear();
    Testing::WaitFor(service.OpenFileFromActivation(file));
    EXPECT_EQ(road.Calls, (QStringList{"open second p.pdf selected", "show second"}));
}

TEST_F(AppActivationFilesTest, AFileWhoseTabTheLastSessionLeftIsNotOpenedAgain)
{
    // The tab is back in the main window; its document loads later.
    road.Tokens.insert(QStringLiteral("a.pdf"), QStringLiteral("restored"));
    // No entry is made in Open, so the look-up by token finds no loaded document; the id has to
    // come from the restored tab in the window.
    road.ShownIn.insert(OpenId, main);
    // Added to the window's own list, with the token the file system returns for a.pdf. That
    // shared token is the only link between the file and the tab.
    main->DocumentHosts()->Add(std::make_shared<Host>(OpenId, QStringLiteral("restored"), true));
    auto service = Service();
    Testing::WaitFor(service.OpenFilesFromActivation(Paths({"a.pdf"})));
    EXPECT_EQ(road.Calls, (QStringList{"opened from desktop", Tab, "show main"}));
}

// The file is created without a token while the main window shows a document that has none either.
// Two missing tokens must not count as a match, so the file goes to the second window.
TEST_F(AppActivationFilesTest, AFileWithoutAKeyWasTakenForADocumentWithoutAToken)
{
    // The main window shows a document remembered under no token.
    road.Open.insert(QString(), OpenId);
    // Without this entry the last used window would be chosen in any case, and the test would
    // prove nothing.
    road.ShownIn.insert(OpenId, main);
    auto file = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(std::make_shared<Shared::Services::Storage::FileWrapper>(
        QStringLiteral("/home/user/p.pdf"), Shared::Services::Storage::StorageType::External));
    auto service = Service();
    Testing::WaitFor(service.OpenFileFromActivation(file));
    EXPECT_EQ(road.Calls, (QStringList{"open second p.pdf selected", "show second"}));
}

TEST_F(AppActivationFilesTest, TheBuilderIsShownInTheWindowUsedLast)
{
    auto service = Service();
    Testing::WaitFor(service.LaunchDocBuilder());
    // One line only: the builder request goes to the last used window without a separate "show"
    // from the service.
    EXPECT_EQ(road.Calls, QStringList{"builder second"});
}

} // namespace

} // namespace app_activation_files_test
