// The whole application in this process, as `./kv run FILE.pdf` starts it:
// the command line's file opens in a tab of the main window over a fresh
// data root, the page renders, and the next start restores the tab.
// First: its canvas headers name Document:: from inside their own namespaces.
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include "Services/FakeDialogHost.h"

#include "Kv.App/App.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.App/FatalStartupException.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/AppLaunch/SingleInstance.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Services/WindowManagement/WindowManagementService.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/NewCacheService/FileCacheService.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"
#include "Kv.DataModel/Services/Tools/ToolService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/FirstStart.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/TelemetryCollector.h"
#include "Services/RecordingDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointingDevice>
#include <QProcess>
#include <QStandardPaths>
#include <QTabletEvent>
#include <QTest>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kestrova::App {
namespace vertical_slice_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Services::AppLaunch::CommandLineActivation;

// Below this gray level a pixel is not the page's white: the pen's ink is a
// light colour.
constexpr int NotWhite = 235;

class VerticalSliceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // A fresh data root: the settings, the tab list and the scratch copies.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            saved.emplace_back(name, qgetenv(name));
            qputenv(name, root.filePath(QString::fromLatin1(name)).toUtf8());
        }
        ASSERT_TRUE(::Kestrova::Testing::PassFirstStart());
        Write(DocumentPath(), kit_test::text_pdf(3));
    }

    void TearDown() override
    {
        Stop();
        for (const auto& [name, value] : saved)
            qputenv(name, value);
        QFile::setPermissions(DocumentPath(), QFile::ReadOwner | QFile::WriteOwner);
    }

    QString DocumentPath() const { return root.filePath(QStringLiteral("Report.pdf")); }

    // Where the favourite tools are kept (the roaming data's "v2" folder).
    static QString FavouritesFile()
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .filePath(QStringLiteral("v2/") + QString::fromLatin1(Services::Tools::ToolService::FavouritesFile));
    }

    void Write(const QString& path, const std::string& pdf) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf.data(), static_cast<qint64>(pdf.size()));
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // One start of the application with this command line; dialogs are
    // answered by the test when it asks to.
    void Start(const QStringList& arguments, bool answerDialogs = false)
    {
        engine = std::make_unique<QQmlEngine>();
        app = std::make_unique<App>(*engine);
        if (answerDialogs) {
            using Shared::Services::DependencyInjection::ContainerScope;
            using Shared::Services::DependencyInjection::Lifetime;
            auto host = dialogs;
            app->Container()->Register<Services::IManagedDialogManager, Services::Testing::FakeDialogHost>(
                Lifetime::Scoped(ContainerScope::Window),
                [host](const Shared::Services::DependencyInjection::Resolver&) { return host; });
        }
        WaitFor(app->DoLaunch(CommandLineActivation::Classify(arguments, root.path())));
        ASSERT_TRUE(app->IsLaunched());
        app->MainWindow()->resize(1000, 800);
    }

    // The quit path, then the process's statics as a new process has them.
    void Stop()
    {
        if (!app)
            return;
        WaitFor(app->Shutdown());
        app.reset();
        engine.reset();
        QuickWindow::ProcessEvents();
        Presentation::ResetForTesting();
    }

    Views::Workspace::WorkspaceViewModel& Workspace() const { return *app->Workspace()->ViewModel(); }

    // The viewer of the displayed document (in the main window by default).
    Shared::Canvas::KestrovaCanvas::DocumentViewer* Viewer(QQuickWindow* window = nullptr) const
    {
        Shared::Canvas::KestrovaCanvas::DocumentViewer* found = nullptr;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            if (auto* viewer = qobject_cast<Shared::Canvas::KestrovaCanvas::DocumentViewer*>(item))
                found = viewer;
            for (auto* child : item->childItems())
                find(child);
        };
        find((window ? window : app->MainWindow())->contentItem());
        return found;
    }

    // A point of page 1 (PDF points: from its bottom left, y up) where the
    // window shows it.
    QPointF WindowAt(double x, double y, QQuickWindow* window = nullptr) const
    {
        auto* viewer = Viewer(window);
        const auto local = viewer->TransformPagePointToDocViewPoint(Shared::Types::Geometry::Point2D(x, y), 1);
        return viewer->mapToScene(QPointF(local.X(), local.Y()));
    }

    // A curve across the white lower half of page 1.
    static QPointF Curve(int i) { return QPointF(150 + i * 4, 250 + 25 * std::sin(i / 7.0)); }

    void Tablet(QEvent::Type type, QPointF at, qreal pressure)
    {
        const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
        QTabletEvent event(type, &pen, at, app->MainWindow()->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           button, buttons);
        QCoreApplication::sendEvent(app->MainWindow(), &event);
    }

    // A pressure stroke along the curve, through the window as a tablet sends it.
    void DrawStroke()
    {
        Tablet(QEvent::TabletPress, WindowAt(Curve(0).x(), Curve(0).y()), 0.3);
        for (int i = 1; i <= 60; ++i)
            Tablet(QEvent::TabletMove, WindowAt(Curve(i).x(), Curve(i).y()), 0.3 + 0.01 * i);
        Tablet(QEvent::TabletRelease, WindowAt(Curve(60).x(), Curve(60).y()), 0.0);
    }

    // The user's favourites: the pen and the text tool.
    void WriteFavouritesWithThePen() const
    {
        using Services::Tools::DefaultTools;
        QDir().mkpath(QFileInfo(FavouritesFile()).path());
        QFile file(FavouritesFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Services::Tools::ToolService::SerializeTools({DefaultTools::CreateTextInsert(), DefaultTools::CreatePen1()}));
    }

    // The window starts on Pan: a click on the pen's slot of the toolbar
    // picks it up.
    void PickThePenOnTheBar()
    {
        using Shared::Canvas::Tools::Model::KvPdfToolType;
        QQuickItem* slot = nullptr;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            if (slot || !item->isVisible())
                return;
            if (item->inherits("Kestrova::Controls::Toolbar::ToolbarItem") &&
                item->property("tool").value<KvPdfToolType>() == KvPdfToolType::Pen1) {
                slot = item;
                return;
            }
            for (auto* child : item->childItems())
                find(child);
        };
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                find(app->MainWindow()->contentItem());
                return slot != nullptr;
            },
            10000))
            << "the pen is on the bar";
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier,
                          slot->mapToScene(QPointF(slot->width() / 2, slot->height() / 2)).toPoint());
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [this] {
                const auto tool = app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->CurrentTool();
                return tool && tool->Type() == KvPdfToolType::Pen1;
            },
            5000));
    }

    int Annotations() const
    {
        auto doc = Workspace().ActiveContextDoc();
        return doc && doc->Document() ? doc->Document()->GetPage(1)->GetAnnotationCount() : -1;
    }

    // Pixels around a window point that are not the page's white (ink of any
    // colour, text, or the background beside the page).
    int DarkPixelsNear(QPointF at, int radius = 6, QQuickWindow* window = nullptr) const
    {
        const QImage shot = (window ? window : app->MainWindow())->grabWindow();
        const qreal ratio = shot.devicePixelRatio();
        int dark = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint p(qRound((at.x() + dx) * ratio), qRound((at.y() + dy) * ratio));
                if (shot.rect().contains(p))
                    dark += qGray(shot.pixel(p)) < NotWhite ? 1 : 0;
            }
        return dark;
    }

    // Waits until the displayed document's first page is drawn.
    bool WaitForFirstRender()
    {
        auto display = app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>();
        bool rendered = false;
        auto connection = display->FirstRenderOccurred.Subscribe([&rendered] { rendered = true; });
        return QuickWindow::WaitUntil([&] { return rendered; }, 15000);
    }

    // Dark pixels of the window inside the area (window coordinates).
    int DarkPixels(const QRect& area) const
    {
        const QImage shot = app->MainWindow()->grabWindow();
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 96 ? 1 : 0;
        return dark;
    }

    QStringList TabNames() const
    {
        QStringList names;
        for (const auto& host : *Workspace().Tabs())
            names << host->DisplayName();
        return names;
    }

    void Shot(const QString& name) const
    {
        const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
        QDir().mkpath(folder);
        EXPECT_TRUE(app->MainWindow()->grabWindow().save(QDir(folder).filePath(name)));
    }

    QPointingDevice pen{QStringLiteral("vertical slice pen"), 7201, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen,
                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3};
    std::shared_ptr<Services::Testing::FakeDialogHost> dialogs = std::make_shared<Services::Testing::FakeDialogHost>();
    QTemporaryDir root;
    std::vector<std::pair<const char*, QByteArray>> saved;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<App> app;
};

TEST_F(VerticalSliceTest, ThePenDrawsOnTheCommandLinesFileUndoRedoSaveAndTheNextStartShowsTheInk)
{
    ASSERT_NO_FATAL_FAILURE(WriteFavouritesWithThePen());
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 10000));
    EXPECT_EQ(TabNames(), QStringList{QStringLiteral("Report.pdf")});
    EXPECT_EQ(Workspace().ActiveDocumentPageCount(), 3);
    ASSERT_TRUE(WaitForFirstRender());
    // Page 1's tiles: white where the stroke goes, dark where the text is.
    const QPointF middle = WindowAt(Curve(30).x(), Curve(30).y());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return DarkPixelsNear(middle) == 0; }, 10000)) << "the page shows";
    // Over a light background the page is white while it still fades in.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return DarkPixelsNear(WindowAt(120, 712), 12) > 20; }, 10000)) << "with its text";
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().ActiveDocumentActivePageNumber() == 1; }, 5000))
        << "the page box follows the viewer";

    ASSERT_NO_FATAL_FAILURE(PickThePenOnTheBar());
    DrawStroke();
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Annotations() == 1 && Workspace().CanUndo(); }, 10000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return DarkPixelsNear(middle) > 0; }, 10000)) << "the ink shows";
    // The tiles fade the merged stroke in: the picture is taken after it.
    QuickWindow::WaitUntil([] { return false; }, 800);
    Shot(QStringLiteral("vertical-slice.png"));

    QTest::keyClick(app->MainWindow(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Annotations() == 0; }, 10000)) << "Ctrl+Z removes the stroke";
    QTest::keyClick(app->MainWindow(), Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Annotations() == 1; }, 10000)) << "Ctrl+Y restores it";

    const QByteArray before = Bytes(DocumentPath());
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 10000)) << "Ctrl+S writes the file";
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check \"" + DocumentPath().toStdString() + "\"", &output), 0) << output;
        EXPECT_EQ(kit_test::run_qpdf("--qdf --object-streams=disable \"" + DocumentPath().toStdString() + "\" \"" +
                                     root.filePath(QStringLiteral("qdf.pdf")).toStdString() + "\""),
                  0);
        EXPECT_EQ(Bytes(root.filePath(QStringLiteral("qdf.pdf"))).count("/Subtype /Ink"), 1);
    }
    // Another reader draws the ink where the page was white.
    const QString drawn = root.filePath(QStringLiteral("page1.png"));
    const std::string draw = "mutool draw -q -r 72 -o \"" + drawn.toStdString() + "\" \"" + DocumentPath().toStdString() +
                             "\" 1 2>/dev/null";
    if (std::system(draw.c_str()) == 0) {
        const QImage page(drawn);
        int dark = 0;
        for (int i = 10; i <= 50; i += 10)
            for (int dy = -4; dy <= 4; ++dy)
                dark += qGray(page.pixel(qRound(Curve(i).x()), 792 - qRound(Curve(i).y()) + dy)) < NotWhite ? 1 : 0;
        EXPECT_GE(dark, 5);
    }

    Stop();
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 10000));
    EXPECT_EQ(TabNames(), QStringList{QStringLiteral("Report.pdf")});
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Annotations() == 1; }, 10000)) << "the stroke is in the file";
    ASSERT_TRUE(WaitForFirstRender());
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return DarkPixelsNear(WindowAt(Curve(30).x(), Curve(30).y())) > 0; }, 10000))
        << "the next start shows the ink";
}

TEST_F(VerticalSliceTest, TheZoomDrawersControlsHideTheAnnotationsAndFollowTheDocumentsViewSettings)
{
    ASSERT_NO_FATAL_FAILURE(WriteFavouritesWithThePen());
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 10000));
    ASSERT_TRUE(WaitForFirstRender());
    const QPointF middle = WindowAt(Curve(30).x(), Curve(30).y());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return DarkPixelsNear(middle) == 0; }, 10000));
    ASSERT_NO_FATAL_FAILURE(PickThePenOnTheBar());
    DrawStroke();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1 && DarkPixelsNear(middle) > 0; }, 10000));

    auto* toggle = app->Workspace()->Root()->property("annotationsToggle").value<QQuickItem*>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->property("annotationsVisible").toBool());
    ASSERT_TRUE(QMetaObject::invokeMethod(toggle, "toggleAnnotationVisibility"));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return DarkPixelsNear(middle) == 0; }, 10000)) << "the ink is hidden";
    EXPECT_EQ(Annotations(), 1) << "hiding keeps the annotation";

    ASSERT_TRUE(QMetaObject::invokeMethod(toggle, "toggleAnnotationVisibility"));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return DarkPixelsNear(middle) > 0; }, 10000)) << "and shown again";
    EXPECT_TRUE(toggle->property("annotationsVisible").toBool());

    // The other way: the document's own setting moves the toggle.
    auto document = std::dynamic_pointer_cast<Views::Parts::Document::DocumentViewModel>(Workspace().DocumentVM());
    ASSERT_NE(document, nullptr);
    document->SetIncludeAnnotations(false);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !toggle->property("annotationsVisible").toBool(); }, 5000));

    // The drawer's page settings and background follow the document both ways.
    using Shared::Document::Enumerations::DocLayoutMode;
    using Shared::Document::Enumerations::PageOverlayMode;
    auto* settings = app->Workspace()->Root()->property("pageSettings").value<QQuickItem*>();
    auto* background = app->Workspace()->Root()->property("pageBackground").value<QQuickItem*>();
    ASSERT_TRUE(settings && background);
    document->SetDocLayoutMode(DocLayoutMode::DoubleContinuous);
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return settings->property("documentLayout").toInt() == static_cast<int>(DocLayoutMode::DoubleContinuous); },
        5000));
    settings->setProperty("invertMode", true);
    EXPECT_TRUE(document->IsNightMode());
    const auto lines = PageOverlayMode::GridLightBlueOneCentimeter;
    background->setProperty("selectedPageBackground", static_cast<int>(lines));
    EXPECT_EQ(document->SelectedOverlayMode(), lines);
}

TEST_F(VerticalSliceTest, AFirstStartSavesTheDefaultFavouriteTools)
{
    using Services::Tools::ToolService;
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const auto& state = app->Container()->Resolve<AppData::IToolsState>()->FavouriteTools();
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto saved = ToolService::DeserializeTools(Bytes(FavouritesFile()), false).Tools.size();
            return saved > 0 && saved == static_cast<size_t>(state.Count());
        },
        15000))
        << "once start-up is complete the default favourites are saved";
}

TEST_F(VerticalSliceTest, TheFavouriteToolsAreTheUsersFileAndTheWindowStartsOnPan)
{
    using Services::Tools::DefaultTools;
    using Services::Tools::ToolService;
    const auto pen = DefaultTools::CreatePen1();
    const std::vector own{DefaultTools::CreateTextInsert(), pen};
    QDir().mkpath(QFileInfo(FavouritesFile()).path());
    QFile file(FavouritesFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ToolService::SerializeTools(own));
    file.close();

    ASSERT_NO_FATAL_FAILURE(Start({}));
    const auto& tools = app->Container()->Resolve<AppData::IToolsState>()->FavouriteTools();
    ASSERT_EQ(tools.Count(), 2);
    EXPECT_EQ(tools.At(1)->Id(), pen->Id());
    const auto current = app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->CurrentTool();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Type(), Shared::Canvas::Tools::Model::KvPdfToolType::Pan) << "the bar's first fixed tool";
}

TEST_F(VerticalSliceTest, ALayoutCycleReportTellsTheWindowTheChromeAndTheShownPage)
{
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 10000));
    QStringList names;
    QMap<QString, QString> values;
    for (const auto& [name, value] : app->LayoutContext()) {
        names << name;
        values.insert(name, value);
    }
    EXPECT_EQ(names, (QStringList{"windowSize", "leftSideBarState", "leftSideMenuState", "leftSideMenuType",
                                  "titleBarStateType", "chromeItemRevealStrategy", "isDashboardActive", "documentScale",
                                  "documentOffset", "documentLayoutMode", "pageNumber", "pageSize", "rotation"}));
    EXPECT_EQ(values.value("windowSize"), QStringLiteral("1000x800"));
    EXPECT_EQ(values.value("isDashboardActive"), QStringLiteral("False"));
    EXPECT_EQ(values.value("pageNumber"), QStringLiteral("1"));
    EXPECT_EQ(values.value("rotation"), QStringLiteral("None"));
    EXPECT_TRUE(values.value("pageSize").contains(u'x'));
}

TEST_F(VerticalSliceTest, EveryActivationAppliesItsSaveAsOption)
{
    ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("ForceSaveAs=true")}));
    const auto settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
    EXPECT_TRUE(settings->Get(AppData::Settings::Keys::IsForceSaveAs));
    // A later activation launches nothing again, but its options count.
    WaitFor(app->DoLaunch(CommandLineActivation::Classify({QStringLiteral("ForceSaveAs=false")}, root.path())));
    EXPECT_FALSE(settings->Get(AppData::Settings::Keys::IsForceSaveAs));
}

TEST_F(VerticalSliceTest, TheNextStartShowsTheTabThatWasShownLast)
{
    const QString other = root.filePath(QStringLiteral("Invoice.pdf"));
    Write(other, kit_test::text_pdf(1));
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath(), other}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return TabNames().size() == 2 && Workspace().IsDocumentReady(); }, 10000));
    // Not the first tab, which a start shows when it remembers nothing.
    Workspace().CommandSelectDocumentHost.Execute(1);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().DocumentHostName() == u"Invoice.pdf"; }, 10000));
    const QString selected = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                                 .filePath(QStringLiteral("v2/SelectedDocument.json"));
    const QUuid shown = Workspace().ActiveContextDoc()->UniqueDocId();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Services::FileCacheService::Parse(Bytes(selected)) == shown; }, 10000))
        << "the shown tab is remembered";
    Stop();

    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return TabNames().size() == 2 && Workspace().IsDocumentReady(); }, 10000));
    EXPECT_EQ(Workspace().DocumentHostName(), QStringLiteral("Invoice.pdf"));
}

// Every day's log file in order: a run near midnight writes two.
QString VerticalSliceLogText()
{
    const QDir logs(QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                        .filePath(QStringLiteral("v2/Logs")));
    QString text;
    for (const QFileInfo& file : logs.entryInfoList({QStringLiteral("Log*.dat")}, QDir::Files, QDir::Name)) {
        QFile in(file.filePath());
        if (in.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(in.readAll());
    }
    return text;
}

TEST_F(VerticalSliceTest, AQuitRightAfterARecentFilesChangeStillWritesIt)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    WaitFor(app->Container()->Resolve<Services::IRecentFilesService>()->AddOrMove(QStringLiteral("just-opened")));
    Stop();
    const QString recent = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                               .filePath(QStringLiteral("v2/RecentFiles.json"));
    EXPECT_TRUE(Bytes(recent).contains("\"just-opened\"")) << Bytes(recent).toStdString();
}

TEST_F(VerticalSliceTest, TheSecondStartKeepsTheReadMeTheUserMarkedUp)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Stop();
    const QString readme = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                               .filePath(QStringLiteral("v2/Temp/Welcome to Kestrova PDF - Read me.pdf"));
    ASSERT_FALSE(Bytes(readme).isEmpty()) << "the first start copies the read-me";
    QByteArray marked = Bytes(readme) + "\n% the user's markup\n";
    {
        QFile file(readme);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(marked);
    }
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Stop();
    EXPECT_EQ(Bytes(readme), marked);
}

TEST_F(VerticalSliceTest, EachStartBeginsTheLogFileWithItsBanner)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    WaitFor(app->Shutdown());
    EXPECT_EQ(app->Container()->Resolve<AppData::Settings::AppSettings>()->Get(AppData::Settings::Keys::AppShutdownSuccess),
              std::optional<bool>(true))
        << "the quit is clean";
    Stop();
    const QString text = VerticalSliceLogText();
    EXPECT_TRUE(text.contains(QStringLiteral("Starting KVPDF v"))) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Version previously run: '1.0.0.0'.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Logging: 'Basic'")));
    EXPECT_TRUE(text.contains(QString(72, QLatin1Char('-'))));

    ASSERT_NO_FATAL_FAILURE(Start({}));
    Stop();
    EXPECT_EQ(VerticalSliceLogText().count(QStringLiteral("Starting KVPDF v")), 2);
    EXPECT_EQ(VerticalSliceLogText().count(QStringLiteral("Version previously run: '1.0.0.0'.")), 1)
        << "the second start knows the version the first ran";
}

TEST_F(VerticalSliceTest, ARunThatNeverQuitIsReportedAtTheNextStart)
{
    const auto deferredTasksDone = [this] {
        return app->Container()->Resolve<AppData::IAppModelApp>()->IsStartupDeferredTasksComplete();
    };
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(QuickWindow::WaitUntil(deferredTasksDone, 15000));
    // Gone without the quit path, as a killed process is once its settings
    // writer has run.
    app->Container()->Resolve<AppData::Settings::AppSettings>()->Flush();
    app.reset();
    engine.reset();
    QuickWindow::ProcessEvents();
    Presentation::ResetForTesting();
    EXPECT_FALSE(VerticalSliceLogText().contains(QStringLiteral("Application crash detected")));

    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(QuickWindow::WaitUntil(deferredTasksDone, 15000));
    Stop();
    EXPECT_EQ(VerticalSliceLogText().count(QStringLiteral("Application crash detected")), 1);

    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(QuickWindow::WaitUntil(deferredTasksDone, 15000));
    Stop();
    EXPECT_EQ(VerticalSliceLogText().count(QStringLiteral("Application crash detected")), 1)
        << "a clean quit is not reported";
}

// A put-away application may be frozen or ended without another word: the
// log file is written out and the remote sink posts what it holds then, not
// at its next period.
TEST_F(VerticalSliceTest, PuttingTheAppAwayWritesOutTheLogFileAndPostsTheRemoteSinksErrors)
{
    Testing::TelemetryCollector collector;
    ASSERT_NO_FATAL_FAILURE(Start({}));
    app->Container()->Resolve<AppData::Settings::AppSettings>()->Set(AppData::Settings::Keys::RemoteLogAddress,
                                                                      collector.Address());
    app->Container()->Resolve<Services::Telemetry::TelemetryGate>()->SetConsent(true);
    const auto posted = [&collector](const QString& message) {
        const auto requests = collector.Requests();
        return std::any_of(requests.begin(), requests.end(),
                           [&](const auto& request) { return request.Body.contains(message.toUtf8()); });
    };
    for (const Qt::ApplicationState state : {Qt::ApplicationSuspended, Qt::ApplicationHidden}) {
        const QString message = QStringLiteral("Failed before the state %1").arg(static_cast<int>(state));
        Shared::Diagnostics::Logging::Logger::AsError(message).Write();
        WaitFor(app->OnApplicationStateChanged(state));
        // Nothing waited for: both were done before the suspend ended.
        EXPECT_TRUE(posted(message)) << message.toStdString();
        const QString log = VerticalSliceLogText();
        EXPECT_TRUE(log.contains(message)) << message.toStdString();
        EXPECT_EQ(log.count(QStringLiteral("App Suspended")), static_cast<int>(state == Qt::ApplicationHidden) + 1);
        WaitFor(app->OnApplicationStateChanged(Qt::ApplicationActive));
    }
    Stop();
}

TEST_F(VerticalSliceTest, ASecondProcessForwardsItsFileIntoASecondTab)
{
    const QString instance = QStringLiteral("kv-vertical-slice-%1").arg(QCoreApplication::applicationPid());
    Services::AppLaunch::SingleInstance primary(instance);
    ASSERT_EQ(primary.Start(CommandLineActivation::Classify({DocumentPath()}, root.path())),
              Services::AppLaunch::SingleInstance::Role::Primary);
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}));
    QObject::connect(&primary, &Services::AppLaunch::SingleInstance::ActivationReceived, app.get(),
                     [this](const CommandLineActivation& forwarded) {
                         Shared::Types::Async::FireAndForget(app->DoLaunch(forwarded));
                     });

    const QString other = root.filePath(QStringLiteral("Invoice.pdf"));
    Write(other, kit_test::text_pdf(1));
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KESTROVA_INSTANCE_NAME"), instance);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    second.start(QString::fromLatin1(KV_APP_PATH), {other});
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return TabNames().size() == 2; }, 10000));
    EXPECT_EQ(TabNames(), (QStringList{QStringLiteral("Report.pdf"), QStringLiteral("Invoice.pdf")}));
    EXPECT_EQ(Workspace().DocumentHostName(), QStringLiteral("Invoice.pdf")) << "the forwarded file is shown";
}

TEST_F(VerticalSliceTest, SavingOverAReadOnlyFileAsksAgainAndLeavesTheFileAsItWas)
{
    const QByteArray before = Bytes(DocumentPath());
    QFile::setPermissions(DocumentPath(), QFile::ReadOwner);
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}, true));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 10000));
    auto doc = Workspace().ActiveContextDoc();
    ASSERT_NE(doc, nullptr);
    doc->DataEditor().RotatePages(Shared::Document::PagesRotateArgs(
        {1}, Shared::Document::PageRotation::Clockwise90,
        Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise));
    WaitFor(doc->WaitForScratchWrites());

    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !dialogs->Shown.empty(); }, 10000));
    // The retry prompt offers save as; cancelled, the file stays as it was.
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    dialogs->Answer(Services::ManagedDialogResult::OptionButton2, false);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Bytes(DocumentPath()), before);
}

// The context fails as a broken file store does: fatally.
class FatalContext final : public Services::IAppContext
{
public:
    Shared::Types::Async::SharedTask<void> InitializeControllers(std::shared_ptr<Services::IProgressReporter>) override
    {
        FatalStartupException failure(QStringLiteral("The tab list is damaged"));
        failure.SetCustomUserFacingMessage(QStringLiteral("Your open documents could not be restored."));
        throw failure;
    }
    std::shared_ptr<Services::IFiles> Files() const override { return nullptr; }
    std::shared_ptr<Services::IAnalytics> Analytics() const override { return nullptr; }
    std::shared_ptr<Services::ICampaign> Campaign() const override { return nullptr; }
    const Shared::Types::Framework::Event<>& ResetRequested() const override { return _reset; }
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    Shared::Types::Async::SharedTask<void> Reset() override { co_return; }

private:
    Shared::Types::Framework::Event<> _reset;
};

class RestartingDialogs final : public ::Kestrova::Testing::RecordingDialogs
{
public:
    SharedTask<void> ShowDialogWithSelectableContent(QString title, QString content, QString closeLabel, Command,
                                                     QString primaryLabel, Command primaryCommand,
                                                     QString secondaryLabel, Command) override
    {
        Shown << title << content << closeLabel << primaryLabel << secondaryLabel;
        primaryCommand->Execute(QVariant());
        co_return;
    }
};

TEST_F(VerticalSliceTest, AFatalContextFailureOffersARestartWithFileLogging)
{
    using Shared::Services::DependencyInjection::ContainerScope;
    using Shared::Services::DependencyInjection::Lifetime;
    engine = std::make_unique<QQmlEngine>();
    app = std::make_unique<App>(*engine);
    auto messages = std::make_shared<RestartingDialogs>();
    const auto window = Lifetime::Scoped(ContainerScope::Window);
    app->Container()->Register<Services::IAppContext, FatalContext>(window);
    app->Container()->Register<Services::IDialogService, RestartingDialogs>(
        window, [messages](const Shared::Services::DependencyInjection::Resolver&) { return messages; });
    QStringList restarts;
    int exits = 0;
    app->SetExitHandlers([&exits] { ++exits; }, [&restarts](const QString& arguments) {
        restarts << arguments;
        return true;
    });
    WaitFor(app->DoLaunch(CommandLineActivation::Classify({QStringLiteral("Restarts=2"), QStringLiteral("EnableFileLogging=True")},
                                                          root.path())));
    EXPECT_EQ(restarts, QStringList{QStringLiteral("Restarts=3 EnableFileLogging=True")});
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(messages->Shown, (QStringList{QStringLiteral("Something went wrong"),
                                            QStringLiteral("Your open documents could not be restored."),
                                            QStringLiteral("Close Kestrova PDF"), QStringLiteral("Restart Kestrova PDF"),
                                            QString()}));
}

TEST_F(VerticalSliceTest, AFileThatIsNoPdfLeavesNoTabAndSaysSo)
{
    const QString notPdf = root.filePath(QStringLiteral("Notes.pdf"));
    Write(notPdf, "these are notes, not a PDF");
    ASSERT_NO_FATAL_FAILURE(Start({notPdf}, true));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !dialogs->Shown.empty(); }, 10000));
    EXPECT_EQ(dialogs->Shown.front()->Title, QStringLiteral("Kestrova can't open your file"));
    EXPECT_TRUE(TabNames().isEmpty());
    EXPECT_FALSE(Workspace().IsDocumentReady());
    dialogs->Answer(Services::ManagedDialogResult::OptionButton1, false);
}

TEST_F(VerticalSliceTest, ClosingTheWindowOffersToSaveAndSavesASoundFile)
{
    const QByteArray before = Bytes(DocumentPath());
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}, true));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 10000));
    auto doc = Workspace().ActiveContextDoc();
    doc->DataEditor().RotatePages(Shared::Document::PagesRotateArgs(
        {2}, Shared::Document::PageRotation::Clockwise90,
        Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise));
    WaitFor(doc->WaitForScratchWrites());

    app->MainWindow()->close();
    // First the unsaved documents ("Save all"), then whether to keep the tabs.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return dialogs->Shown.size() == 1; }, 10000));
    dialogs->Answer(Services::ManagedDialogResult::OptionButton1, false);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return dialogs->Shown.size() == 2; }, 10000));
    dialogs->Answer(Services::ManagedDialogResult::OptionButton1, false);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !app->MainWindow() || !app->MainWindow()->isVisible(); }, 10000));

    EXPECT_NE(Bytes(DocumentPath()), before);
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check \"" + DocumentPath().toStdString() + "\"", &output), 0) << output;
    }
}

// A tab moved to a new window leaves this one and shows there, drawn by
// that window's own workspace; Ctrl+N's empty window shows a workspace too.
TEST_F(VerticalSliceTest, ATabMovedToANewWindowShowsInThatWindowsOwnWorkspace)
{
    const QString second = root.filePath(QStringLiteral("Invoice.pdf"));
    Write(second, kit_test::text_pdf(2));
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath(), second}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return TabNames().size() == 2 && Workspace().IsDocumentReady(); }, 15000));
    std::shared_ptr<Services::IDocumentHost> report;
    for (const auto& host : *Workspace().Tabs()) {
        if (host->DisplayName() == QStringLiteral("Report.pdf"))
            report = host;
    }
    ASSERT_TRUE(report);

    auto windows = std::dynamic_pointer_cast<Services::WindowManagement::WindowManagementService>(
        app->Container()->Resolve<Services::WindowManagement::IWindowManagementService>());
    ASSERT_TRUE(windows);
    auto newWindows = app->MainWindowScope()->Resolve<Services::WindowManagement::INewWindowService>();
    EXPECT_TRUE(WaitFor(newWindows->TryCreateDocumentHostInNewWindow(report)));
    ASSERT_EQ(windows->WindowCount(), 2);
    EXPECT_EQ(TabNames(), QStringList{QStringLiteral("Invoice.pdf")});

    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> moved;
    for (const auto& facade : windows->Windows()) {
        if (facade.get() != app->MainWindowScope()->Resolve<Services::WindowManagement::IApplicationWindowFacade>().get())
            moved = facade;
    }
    ASSERT_TRUE(moved);
    auto* window = dynamic_cast<Services::WindowManagement::ApplicationWindowFacade&>(*moved).Window();
    ASSERT_TRUE(window);
    auto scope = windows->ScopeOf(moved.get());
    ASSERT_TRUE(scope);
    auto workspace = scope->Resolve<Views::Workspace::WorkspaceViewModel>();
    ASSERT_NE(workspace.get(), &Workspace());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return workspace->IsDocumentReady(); }, 15000));
    EXPECT_EQ(workspace->DocumentHostName(), QStringLiteral("Report.pdf"));
    EXPECT_EQ(workspace->ActiveDocumentPageCount(), 3);
    // Page 1 is drawn there: white where the text is not, dark where it is.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Viewer(window) != nullptr; }, 10000));
    const auto onPage = [&] {
        const QPointF at = WindowAt(Curve(30).x(), Curve(30).y(), window);
        return QRectF(0, 0, window->width(), window->height()).contains(at) && DarkPixelsNear(at, 6, window) == 0;
    };
    EXPECT_TRUE(QuickWindow::WaitUntil(onPage, 10000)) << "the page shows";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return DarkPixelsNear(WindowAt(120, 712, window), 12, window) > 20; }, 10000))
        << "with its text";
    const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    EXPECT_TRUE(window->grabWindow().save(QDir(folder).filePath(QStringLiteral("NewWindow-moved-tab.png"))));

    // An empty new window has its workspace as well.
    EXPECT_TRUE(WaitFor(newWindows->TryCreateNewWindow()));
    ASSERT_EQ(windows->WindowCount(), 3);
    for (const auto& facade : windows->Windows()) {
        auto windowScope = windows->ScopeOf(facade.get());
        ASSERT_TRUE(windowScope);
        EXPECT_TRUE(windowScope->Resolve<Views::Workspace::WorkspaceViewModel>()->IsActive());
    }
    for (const auto& facade : windows->Windows()) {
        if (facade != app->MainWindowScope()->Resolve<Services::WindowManagement::IApplicationWindowFacade>())
            WaitFor(facade->Close());
    }
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return windows->WindowCount() == 1; }, 10000));
}

} // namespace

} // namespace vertical_slice_test
} // namespace Kestrova::App
