// The whole application against the reference cloud service on 127.0.0.1:
// signed in from the title bar, a local three-page PDF inked with the pen
// and saved goes up from the side bar's upload button, its progress in the
// operation panel, and becomes a cloud tab; the service keeps the PDF and
// its ink; exported back from the side bar, the file is sound and inked and
// opens from the panel.
// An upload the service refuses is retried from the panel; an export
// cancelled there leaves the chosen file as it was. A cloud document opened
// from the home screen whose download fails is retried from its panel.
#include "Views/Toolbar/ToolbarRoadFixture.h"
#include "Views/Workspace/SignInRoad.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFilePickerFacade.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Kestrova::App::whole_app_road {
namespace cloud_operations_road_test {

namespace {

using Kestrova::Testing::Cloud::ReferenceCloudService;
using Kestrova::Testing::Cloud::ScriptedSignInAgent;
using Shared::Document::Annotations::AnnotationType;

// The save picker answers the one path the test chose.
class ExportPicker final : public Services::IFilePickerFacade
{
public:
    // The path is fixed when the fixture is built and PickSaveFile reads it at call time. Nothing
    // here waits on a real dialog, since each override finishes at its first co_return.
    explicit ExportPicker(QString path) : Path(std::move(path)) {}
    Shared::Types::Async::SharedTask<QString> PickOpenFile(QStringList, QString) override { co_return QString(); }
    Shared::Types::Async::SharedTask<QStringList> PickOpenFiles(QStringList, QString) override { co_return QStringList(); }
    // The offered file types, name and folder are ignored, so the export goes to Path whatever the
    // application suggests.
    Shared::Types::Async::SharedTask<QString> PickSaveFile(FileTypeChoices, QString, QString) override { co_return Path; }
    Shared::Types::Async::SharedTask<QString> PickFolder(QString) override { co_return QString(); }
    // Public because the tests use it too: to read back the exported file and, in the cancel test,
    // to put a file there beforehand.
    QString Path;
};

// Fixture for the three tests. SetUp brings up the service, then StartOn or StartOnTheHomeScreen
// launches the application, and only after that can SignInFromTheTitleBar be called. The lookup
// helpers search the live window again at each call, so they follow views that come and go.
class CloudOperationsRoad : public ToolbarWholeAppRoad
{
protected:
    // Everything the application reads at launch is put in place here, but the launch itself is
    // left to each test, because the third one must seed a document first.
    void SetUp() override
    {
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        // An ASSERT inside a called function returns from that function only. The wrapper makes
        // this one stop too, and the same holds for each wrapped call below.
        ASSERT_NO_FATAL_FAILURE(ToolbarWholeAppRoad::SetUp());
        ASSERT_TRUE(cloud.Start()) << cloud.Error().toStdString();
        // The account is made from the agent's own email and password, so the scripted sign-in
        // finds a user that matches.
        adaId = cloud.AddUser(agent.Email, agent.Password, QStringLiteral("Ada"), QStringLiteral("Byron"))
                    .value(QStringLiteral("id"))
                    .toString();
        ASSERT_FALSE(adaId.isEmpty());
        // The old value is noted before the next line overwrites it. qgetenv gives an empty array
        // if the variable was not set.
        saved.emplace_back("KESTROVA_CLOUD_DEPLOYMENT", qgetenv("KESTROVA_CLOUD_DEPLOYMENT"));
        // Must come before Launch, so that the application starts with the override in its
        // environment.
        qputenv("KESTROVA_CLOUD_DEPLOYMENT", cloud.WriteDeploymentOverride().toUtf8());
    }

    void StartOn(const QString& path)
    {
        ASSERT_NO_FATAL_FAILURE(Launch({path}));
        // Both conditions are needed: the workspace reports a ready document, and the viewer the
        // tests draw on exists.
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady() && Viewer() != nullptr; }, 20000));
        ASSERT_TRUE(WaitForFirstRender());
        ASSERT_NO_FATAL_FAILURE(AwaitStartUp());
    }
    // Without a file, on the home screen, which lists the cloud's documents only.
    void StartOnTheHomeScreen()
    {
        ASSERT_NO_FATAL_FAILURE(Launch({}));
        auto settings = app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>();
        // Stores the package's own readme version as the latest one in the settings, so the two
        // are equal from here on.
        settings->Set(AppData::Settings::Keys::LatestReadmeVersion,
                      app->MainWindowScope()->Resolve<Services::IPackageService>()->LatestReadmeVersion());
        // Clearing the recent files is waited for, so that a tile found later by name does not
        // come from an earlier local file.
        WaitFor(app->MainWindowScope()->Resolve<Services::IRecentFilesService>()->Clear());
        auto workspace = app->MainWindowScope()->Resolve<Services::IWorkspaceService>();
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return workspace->IsDashboardActive() && Home() != nullptr; }, 15000));
        ASSERT_NO_FATAL_FAILURE(AwaitStartUp());
    }
    // The order matters: the engine is made first because App is given a reference to it, and the
    // scripted sign-in and the picker go into the container before DoLaunch, so that code running
    // during the launch already resolves them.
    void Launch(const QStringList& arguments)
    {
        engine = std::make_unique<QQmlEngine>();
        app = std::make_unique<App>(*engine);
        sign_in_road::UseScriptedSignIn(*app, secrets, agent);
        app->Container()->RegisterInstance<Services::IFilePickerFacade>(picker);
        // The arguments are classified against the test's root folder, and an empty list starts
        // without a file.
        WaitFor(app->DoLaunch(CommandLineActivation::Classify(arguments, root.path())));
        ASSERT_TRUE(app->IsLaunched());
        // A fixed size, since the pen stroke is given in window positions and needs the page under
        // them.
        app->MainWindow()->resize(1300, 900);
    }
    // The start's own silent sign-in has had its turn.
    void AwaitStartUp()
    {
        // Waited for before a test signs in, so that the start's silent attempt and the click on
        // the button do not overlap.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [this] { return app->Container()->Resolve<AppData::IAppModelApp>()->IsStartupDeferredTasksComplete(); }, 20000));
    }
    void SignInFromTheTitleBar()
    {
        // The button is searched for inside the account widget of the title bar, not in the whole
        // window. The lambda runs at each poll, so a widget that appears late is still found.
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Shown(TitleBar(), QStringLiteral("AccountWidget")); },
                                               QStringLiteral("SignInButton")));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return SignedIn(); }, 30000))
            << "the browser came back with " << agent.CallbackStatus();
    }

    bool SignedIn() const
    {
        // Read from the user state of the main window's scope, not from what the title bar shows.
        return app->MainWindowScope()->Resolve<AppData::User::AppUserState>()->KestrovaAccount().IsLoggedIn();
    }
    QQuickItem* TitleBar() const { return Shown(Content(), QStringLiteral("TitleBarView")); }
    // The title bar's upload button asks whom to share with first; the side bar's only uploads.
    QQuickItem* SideBar() const { return Shown(Content(), QStringLiteral("LeftSideBar")); }
    // Null when no panel is shown, which the last test relies on to see that a finished open has
    // left the tab.
    QQuickItem* Panel() const { return Shown(Content(), QStringLiteral("ActiveDocumentOperationManagerView")); }
    QQuickItem* Home() const { return Shown(Content(), QStringLiteral("DashboardView")); }
    // Walks the home screen depth first, skips invisible branches and returns the first tile whose
    // shown file name equals the given name. It returns null when there is no such tile or no home
    // screen.
    QQuickItem* TileNamed(const QString& name) const
    {
        QQuickItem* found = nullptr;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            // The check on found ends the remaining branches quickly once a tile has matched.
            if (!item || !item->isVisible() || found)
                return;
            if (item->objectName() == u"DashboardGridTile" && Text(item, QStringLiteral("FileName")) == name)
                found = item;
            for (auto* child : item->childItems())
                walk(child);
        };
        walk(Home());
        return found;
    }
    // The panel's button of a finished operation, once it offers the action
    // of that text key (shown localised: "Open Export" reads "Open").
    QQuickItem* FurtherAction(const QString& key) const
    {
        // One button serves several actions, so its label decides which is on offer: asking for
        // "Retry" while it reads "Open" gives null. A disabled button gives null as well, which
        // lets callers poll until it can be clicked.
        auto* button = Shown(Panel(), QStringLiteral("FurtherActionButton"));
        return button && button->isEnabled() &&
                       button->property("content").toString() == Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(key)
                   ? button
                   : nullptr;
    }
    QList<std::shared_ptr<Services::IDocumentHost>> Tabs() const
    {
        return app->MainWindowScope()->Resolve<Services::IDocumentHostService>()->GetLoadedDocuments();
    }
    // Can be null while the active tab has no document, so waits that may meet that state test it
    // before use.
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> Doc() const { return Workspace().ActiveContextDoc(); }

    // Waits until the named item under what under() gives shows and takes clicks, and clicks it.
    void ClickWhenShown(const std::function<QQuickItem*()>& under, const QString& name)
    {
        // The predicate stores the item it found, so the click goes to the item of the last
        // successful poll. The parent is passed as a function for the same reason: it may not
        // exist yet, or may be replaced while waiting.
        QQuickItem* found = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (found = Shown(under(), name)) && found->isEnabled(); }, 30000))
            << name.toStdString();
        ASSERT_NO_FATAL_FAILURE(Click(found));
    }
    QString Text(QQuickItem* under, const QString& name) const
    {
        // A missing item reads as an empty string, so a comparison inside a wait is simply false
        // until the item appears.
        auto* item = Shown(under, name);
        return item ? item->property("text").toString() : QString();
    }

    QJsonArray StoredDocuments()
    {
        // Asks the service for its state through its test route. A reply without a documents array
        // gives an empty array, so a caller waiting for a document just polls again.
        return QJsonDocument::fromJson(cloud.Send("GET", QStringLiteral("/__test__/state")).Body)
            .object()
            .value(QStringLiteral("documents"))
            .toArray();
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives no bytes, which lets the tests poll for a file that
        // is not written yet.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ReferenceCloudService cloud;
    ScriptedSignInAgent agent;
    // The id the service gave the user, needed as the owner of a document seeded before sign-in.
    QString adaId;
    std::shared_ptr<sign_in_road::RoadKeyring> secrets = std::make_shared<sign_in_road::RoadKeyring>();
    // The default member initialiser uses root, which the base class has already constructed by
    // then.
    std::shared_ptr<ExportPicker> picker = std::make_shared<ExportPicker>(root.filePath(QStringLiteral("Exported.pdf")));
};

TEST_F(CloudOperationsRoad, AnInkedLocalPdfGoesUpWithProgressBecomesACloudTabAndComesBackInked)
{
    // Checked first, so that a machine without qpdf stops here and not after the whole upload and
    // export.
    ASSERT_TRUE(kit_test::have_qpdf());
    const QString path = root.filePath(QStringLiteral("Field notes.pdf"));
    ASSERT_NO_FATAL_FAILURE(Write(path, kit_test::text_pdf(3)));
    ASSERT_NO_FATAL_FAILURE(StartOn(path));

    ASSERT_NO_FATAL_FAILURE(SignInFromTheTitleBar());

    // A highlighter stroke of the pen on page 1, saved with Ctrl+S.
    ASSERT_FALSE(Slots(KvPdfToolType::HighlightPen).isEmpty());
    ASSERT_NO_FATAL_FAILURE(Click(Slots(KvPdfToolType::HighlightPen).first()));
    // The stroke must wait for the tool to change, or the pen events would go to the tool that was
    // current before.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return CurrentTool()->Type() == KvPdfToolType::HighlightPen; }, 10000));
    Tablet(QEvent::TabletPress, WindowAt(150, 250), 0.4);
    // Forty moves draw a shallow wave from x 155 to x 350, within 10 of y 250, while the pressure
    // rises from 0.41 to 0.8. The last move ends at the x of the release. Dividing by 6.0 keeps
    // the fraction; an integer division would turn the wave into steps.
    for (int i = 1; i <= 40; ++i)
        Tablet(QEvent::TabletMove, WindowAt(150 + 5 * i, 250 + 10 * std::sin(i / 6.0)), 0.4 + 0.01 * i);
    Tablet(QEvent::TabletRelease, WindowAt(350, 250), 0.0);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Count(AnnotationType::Path) == 1; }, 10000)) << "the ink";
    // The change must be seen before Ctrl+S is sent. Otherwise the wait for an unmodified document
    // below could succeed at once, before anything was saved.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Doc()->IsModified(); }, 10000));
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !Doc()->IsModified(); }, 30000)) << "saved";

    // The send is held at the service a while, so the panel shows it going.
    cloud.AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                    {QStringLiteral("path"), QStringLiteral("/api/v1/documents")},
                    {QStringLiteral("delayMs"), 6000},
                    {QStringLiteral("times"), 1}});
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return SideBar(); }, QStringLiteral("UploadButton")));
    // Searched for in the whole content, because this choice appears after the side bar's button
    // is clicked and need not lie inside the side bar.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Content(); }, QStringLiteral("UploadOnlyButton")));
    // The request count must still be zero: a delayed request is counted only once its delay is
    // over, so zero together with the shown step means the upload is caught while under way.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            return Shown(Panel(), QStringLiteral("OperationProgress")) &&
                   Text(Panel(), QStringLiteral("OperationStep")) == u"Uploading" &&
                   cloud.CountRequests(QStringLiteral("POST"), QStringLiteral("/api/v1/documents")) == 0;
        },
        30000))
        << "the panel shows the upload: " << Text(Panel(), QStringLiteral("OperationStep")).toStdString();
    EXPECT_EQ(Text(Panel(), QStringLiteral("OperationTitle")), QStringLiteral("Field notes.pdf"));
    Shot(QStringLiteral("upload-progress.png"));

    // A cloud tab now, over the working copy the service unpacked.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Doc() && Doc()->IsOnline() && !Doc()->CloudId().isEmpty(); }, 60000))
        << "the tab became the cloud document";
    // Kept now, because the export later makes another document the active one.
    const QString cloudId = Doc()->CloudId();
    QJsonObject stored;
    // The predicate fills stored as it polls, and accepts only a state with exactly one document,
    // so a second copy would fail the test.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto documents = StoredDocuments();
            stored = documents.size() == 1 ? documents.first().toObject() : QJsonObject();
            return !stored.isEmpty();
        },
        30000));
    EXPECT_EQ(stored.value(QStringLiteral("id")).toString(), cloudId);
    EXPECT_EQ(stored.value(QStringLiteral("upload")).toObject().value(QStringLiteral("contentEncoding")).toString(),
              QStringLiteral("gzip"));
    // The service reports the path of the PDF it keeps, and the test reads that file straight from
    // disk.
    const QByteArray held = Bytes(stored.value(QStringLiteral("pdf")).toString());
    // Must hold before the comparison below, since two unreadable files would both read as empty
    // and compare equal.
    ASSERT_TRUE(held.startsWith("%PDF-"));
    EXPECT_EQ(held, Bytes(Doc()->SourceFile()->File()->Path())) << "the service holds the working copy";
    const auto pages = stored.value(QStringLiteral("pages")).toArray();
    // An ASSERT, because the next lines index pages 0 to 2. The stroke was drawn on page 1, which
    // is index 0.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].toObject().value(QStringLiteral("annotations")).toArray().size(), 1) << "the ink went up";
    EXPECT_TRUE(pages[1].toObject().value(QStringLiteral("annotations")).toArray().isEmpty());
    EXPECT_TRUE(pages[2].toObject().value(QStringLiteral("annotations")).toArray().isEmpty());
    // Waited for, since the tab now shows another document and its annotations may take time to
    // load.
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Count(AnnotationType::Path) == 1; }, 30000))
        << "the cloud tab shows the ink: " << Count(AnnotationType::Path);

    // Exported back from the side bar to the file the picker names.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Content(); }, QStringLiteral("ExportButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(picker->Path).startsWith("%PDF-"); }, 60000)) << "exported";
    std::string output;
    // qpdf returns 0 only when it finds neither errors nor warnings, so a file it merely warns
    // about fails too.
    EXPECT_EQ(kit_test::run_qpdf("--check \"" + picker->Path.toStdString() + "\"", &output), 0) << output;
    // The QDF form without object streams writes the objects as plain text, and the final dash
    // sends it to standard output, so the ink annotation can be found by a text search.
    ASSERT_EQ(kit_test::run_qpdf("--qdf --object-streams=disable \"" + picker->Path.toStdString() + "\" -", &output), 0);
    EXPECT_NE(output.find("/Subtype /Ink"), std::string::npos) << "the exported file holds the ink";

    // The finished export opens the file in a tab of its own.
    QQuickItem* open = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (open = FurtherAction(QStringLiteral("Open Export"))) != nullptr; }, 30000))
        << "the panel offers to open the export";
    ASSERT_NO_FATAL_FAILURE(Click(open));
    // Three things tell the export from the cloud tab: it is not online, it has a source file, and
    // that file is the picker's. Comparing as QFileInfo matches the file itself, not the spelling
    // of its path.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto doc = Doc();
            return doc && !doc->IsOnline() && doc->SourceFile() && doc->SourceFile()->File() &&
                   QFileInfo(doc->SourceFile()->File()->Path()) == QFileInfo(picker->Path);
        },
        30000))
        << "the export is the shown tab";
    // The cloud tab and the export. The upload turned the local tab into the cloud one and added
    // none.
    EXPECT_EQ(Tabs().size(), 2);
}

TEST_F(CloudOperationsRoad, ARefusedUploadIsRetriedFromThePanelAndAnExportCancelledThereLeavesTheChosenFile)
{
    const QString path = root.filePath(QStringLiteral("Site plan.pdf"));
    ASSERT_NO_FATAL_FAILURE(Write(path, kit_test::text_pdf(1)));
    ASSERT_NO_FATAL_FAILURE(StartOn(path));
    ASSERT_NO_FATAL_FAILURE(SignInFromTheTitleBar());

    // Refused once: a create that failed is not sent again by the REST client.
    cloud.AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                    {QStringLiteral("path"), QStringLiteral("/api/v1/documents")},
                    {QStringLiteral("status"), 500},
                    {QStringLiteral("times"), 1}});
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return SideBar(); }, QStringLiteral("UploadButton")));
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Content(); }, QStringLiteral("UploadOnlyButton")));
    QQuickItem* retry = nullptr;
    // The failure mark and an enabled Retry are both required, and retry is set by the poll that
    // succeeds.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return Shown(Panel(), QStringLiteral("FailedMark")) && (retry = FurtherAction(QStringLiteral("Retry"))); },
        60000))
        << "the panel shows the failure with its retry";
    Shot(QStringLiteral("upload-retry.png"));
    EXPECT_FALSE(Doc()->IsOnline()) << "the tab stays local";
    // The refused request left nothing at the service, so the single document counted after the
    // retry comes from the retry alone.
    EXPECT_TRUE(StoredDocuments().isEmpty());

    // The fault was set for one request and is used up, so this second attempt gets through.
    ASSERT_NO_FATAL_FAILURE(Click(retry));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Doc() && Doc()->IsOnline() && !Doc()->CloudId().isEmpty(); }, 60000))
        << "the retry made the tab the cloud document";
    const QString cloudId = Doc()->CloudId();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return StoredDocuments().size() == 1; }, 30000));
    EXPECT_EQ(StoredDocuments().first().toObject().value(QStringLiteral("id")).toString(), cloudId);

    // The user's own file at the chosen place; the export is held at the
    // annotation count, where the panel's Cancel stops it.
    const QByteArray own = QByteArrayLiteral("the user's own file, not to be lost");
    // Written before the export starts, so there is something to lose. Its text does not begin
    // like a PDF, so a replaced file would show in the comparison below.
    ASSERT_NO_FATAL_FAILURE(Write(picker->Path, own));
    // The path contains the document's id, so it can be built only after the upload has succeeded.
    const QString statistics = QStringLiteral("/api/v1/documents/%1/annotation-statistics").arg(cloudId);
    cloud.AddFault({{QStringLiteral("method"), QStringLiteral("GET")},
                    {QStringLiteral("path"), statistics},
                    {QStringLiteral("delayMs"), 6000},
                    {QStringLiteral("times"), 1}});
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Content(); }, QStringLiteral("ExportButton")));
    QQuickItem* cancel = nullptr;
    // The six-second hold leaves time to catch the step and click Cancel before the service
    // answers.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            return Text(Panel(), QStringLiteral("OperationStep")) == u"Downloading" &&
                   (cancel = Shown(Panel(), QStringLiteral("CancelButton"))) && cancel->isEnabled();
        },
        30000))
        << "the panel shows the export downloading: " << Text(Panel(), QStringLiteral("OperationStep")).toStdString();
    ASSERT_NO_FATAL_FAILURE(Click(cancel));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Panel(), QStringLiteral("AbortedMark")) != nullptr; }, 10000));
    // The held count answers; the cancelled export goes no further.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return cloud.CountRequests(QStringLiteral("GET"), statistics) == 1; }, 30000));
    // Compared only after the held request has been answered, when an export that ignored the
    // cancel would be free to go on.
    EXPECT_EQ(Bytes(picker->Path), own);
    // No partial file may stay beside the chosen one, which lies in this same folder. Hidden files
    // are listed too, so a part file with a leading dot would be noticed.
    EXPECT_EQ(QDir(root.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(CloudOperationsRoad, ACloudDocumentOpenedFromTheHomeScreenWhoseDownloadFailsIsRetriedFromItsTab)
{
    // Kept before the sign-in, whose listing the home screen shows: the
    // service tells nobody of a document seeded later.
    const auto seeded = cloud.Send("POST", QStringLiteral("/__test__/documents"),
                                   QJsonDocument(QJsonObject{{QStringLiteral("ownerId"), adaId},
                                                             {QStringLiteral("title"), QStringLiteral("Survey")},
                                                             {QStringLiteral("pages"), QJsonArray{QStringLiteral("p1"), QStringLiteral("p2")}},
                                                             {QStringLiteral("pdfBase64"),
                                                              QString::fromLatin1(QByteArray::fromStdString(kit_test::text_pdf(2)).toBase64())}})
                                       .toJson(QJsonDocument::Compact));
    ASSERT_EQ(seeded.Status, 200) << seeded.Body.toStdString();
    // Used to aim the fault at this one document and, at the end, to check that the tab holds the
    // same one.
    const QString id = QJsonDocument::fromJson(seeded.Body).object().value(QStringLiteral("id")).toString();
    // No file is passed, so the application starts without a document and the one opened later can
    // only come from the cloud.
    ASSERT_NO_FATAL_FAILURE(StartOnTheHomeScreen());
    ASSERT_NO_FATAL_FAILURE(SignInFromTheTitleBar());

    // Its address refused at the first ask and at each of the three resends.
    cloud.AddFault({{QStringLiteral("method"), QStringLiteral("GET")},
                    {QStringLiteral("path"), QStringLiteral("/api/v1/documents/%1/uri").arg(id)},
                    {QStringLiteral("status"), 500},
                    {QStringLiteral("times"), 4}});
    QQuickItem* tile = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // Grabbing the window renders a frame at each poll, which brings the layout up to date
            // before the tiles are searched.
            app->MainWindow()->grabWindow();
            return (tile = TileNamed(QStringLiteral("Survey"))) != nullptr;
        },
        30000))
        << "the cloud's document is listed";
    // The first tap selects, the second opens.
    ASSERT_NO_FATAL_FAILURE(Click(tile));
    ASSERT_NO_FATAL_FAILURE(Click(tile));
    QQuickItem* retry = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return Shown(Panel(), QStringLiteral("FailedMark")) && (retry = FurtherAction(QStringLiteral("Retry"))); },
        60000))
        << "the tab's panel shows the failed download with its retry";
    Shot(QStringLiteral("open-cloud-retry.png"));
    // The failed open keeps its tab, with the panel in it but no document behind it.
    EXPECT_FALSE(Doc()) << "no document in the tab yet";

    // The first ask and its three resends used up all four faults, so the ask made by this click
    // is the first to be answered properly.
    ASSERT_NO_FATAL_FAILURE(Click(retry));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Doc() && Doc()->IsOnline() && Doc()->CloudId() == id; }, 60000))
        << "the retry brought the document into its tab";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().IsDocumentReady() && Viewer() != nullptr; }, 20000));
    // The seeded PDF was made with two pages, so this shows that its content arrived and not only
    // its id.
    EXPECT_EQ(Doc()->Document()->PageCount(), 2u);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Panel() == nullptr; }, 20000)) << "the finished open leaves the tab";
}

} // namespace

} // namespace cloud_operations_road_test
} // namespace Kestrova::App::whole_app_road
