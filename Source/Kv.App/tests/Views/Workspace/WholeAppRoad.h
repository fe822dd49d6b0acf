// The whole application in this process over a small PDF the fixture
// writes, in a real offscreen window, with a data root of its own: the
// fixture of the tests that meet the app as a user does.
#pragma once

// First: its canvas headers name Document:: from inside their own namespaces.
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.App/App.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/AppLaunch/SingleInstance.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Services/WindowManagement/WindowManagementService.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/IToolbarState.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "KvTesting/FirstStart.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include "Kv.App/Services/Modal/IModalService.h"
#include "KvTesting/ImageArtifacts.h"

namespace Kestrova::App::whole_app_road {

using ::Kestrova::Testing::QuickWindow;
using ::Kestrova::Testing::WaitFor;
using Services::AppLaunch::CommandLineActivation;

class WholeAppRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            saved.emplace_back(name, qgetenv(name));
            qputenv(name, root.filePath(QString::fromLatin1(name)).toUtf8());
        }
        if (!StartsAsANewUser()) {
            ASSERT_TRUE(::Kestrova::Testing::PassFirstStart());
        }
        Write(DocumentPath(), kit_test::text_pdf(2));
    }

    // A new user meets the welcome step first; the others start from a
    // profile whose first start is behind it.
    virtual bool StartsAsANewUser() const { return false; }
    // What a test registers in the application's container before it launches.
    virtual void BeforeLaunch() {}

    void TearDown() override
    {
        Stop();
        for (const auto& [name, value] : saved)
            qputenv(name, value);
    }

    QString DocumentPath() const { return root.filePath(QStringLiteral("Report.pdf")); }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static void Write(const QString& path, const std::string& pdf)
    {
        Write(path, QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size())));
    }

    void Start(const QStringList& arguments)
    {
        engine = std::make_unique<QQmlEngine>();
        app = std::make_unique<App>(*engine);
        BeforeLaunch();
        WaitFor(app->DoLaunch(CommandLineActivation::Classify(arguments, root.path())));
        ASSERT_TRUE(app->IsLaunched());
        rendered = false;
        firstRender = app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>()->FirstRenderOccurred.Subscribe(
            [this] { rendered = true; });
        app->MainWindow()->resize(1000, 800);
        // A start with a file makes its toolbar, title bar and left side bar
        // after the first page: the tests meet them drawn, as a user does.
        // A window that cannot make them goes on without.
        QuickWindow::WaitUntil([this] { return HasTheChrome(); }, 10000);
        QuickWindow::Settle(*app->MainWindow());
    }

    // Whether the workspace has made its toolbar, title bar and left side bar.
    bool HasTheChrome() const
    {
        QQuickItem* workspace = app->Workspace() ? app->Workspace()->Root() : nullptr;
        const auto loaded = [workspace](const char* name) {
            const QQuickItem* loader = FindItem(workspace, QString::fromLatin1(name));
            return loader && loader->property("item").value<QObject*>() != nullptr;
        };
        const QQuickItem* side = FindItem(workspace, QStringLiteral("leftSideBarContainer"));
        return loaded("toolbarHostContainer") && loaded("titleBarContainer") && side && !side->childItems().isEmpty();
    }

    void StartWithTheDocument()
    {
        ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 10000));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Viewer() != nullptr; }, 10000));
    }

    void Stop()
    {
        if (!app)
            return;
        firstRender.Disconnect();
        WaitFor(app->Shutdown());
        app.reset();
        engine.reset();
        QuickWindow::ProcessEvents();
        Presentation::ResetForTesting();
    }

    Views::Workspace::WorkspaceViewModel& Workspace() const { return *app->Workspace()->ViewModel(); }
    QQuickItem* Content(QQuickWindow* window = nullptr) const
    {
        return (window ? window : app->MainWindow())->contentItem();
    }

    // The first item of that name under root that shows (itself and every
    // item above it visible).
    static QQuickItem* Shown(QQuickItem* under, const QString& name)
    {
        if (!under || !under->isVisible())
            return nullptr;
        if (under->objectName() == name)
            return under;
        for (auto* child : under->childItems()) {
            if (auto* found = Shown(child, name))
                return found;
        }
        return nullptr;
    }
    // The first item of that name under root, shown or not.
    static QQuickItem* FindItem(QQuickItem* under, const QString& name)
    {
        if (!under)
            return nullptr;
        if (under->objectName() == name)
            return under;
        for (auto* child : under->childItems()) {
            if (auto* found = FindItem(child, name))
                return found;
        }
        return nullptr;
    }
    static int CountShown(QQuickItem* under, const QString& name)
    {
        if (!under || !under->isVisible())
            return 0;
        int count = under->objectName() == name ? 1 : 0;
        for (auto* child : under->childItems())
            count += CountShown(child, name);
        return count;
    }
    static bool IsWithin(QQuickItem* item, const QString& ancestor)
    {
        for (auto* at = item; at; at = at->parentItem()) {
            if (at->objectName() == ancestor)
                return true;
        }
        return false;
    }

    // Waits until the displayed document's first page is drawn (at once
    // when it was drawn since Start).
    bool WaitForFirstRender()
    {
        // A start of the test's own is watched from here on.
        if (!firstRender.IsConnected()) {
            rendered = false;
            firstRender = app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>()->FirstRenderOccurred.Subscribe(
                [this] { rendered = true; });
        }
        return QuickWindow::WaitUntil([this] { return rendered; }, 15000);
    }

    // Whether the window shows page 1's text where the fixture's page has
    // its heading and first lines (PDF points 72..420 by 560..740): dark
    // glyphs on the white page, not a panel or a blank page over them.
    bool PageOneTextShows() const
    {
        auto* viewer = Viewer();
        if (!viewer || !viewer->isVisible() || viewer->PageCount() == 0 || !viewer->GetPage(1))
            return false;
        const QImage shot = app->MainWindow()->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QRect pixels = QRectF(WindowAt(72, 740), WindowAt(420, 560)).normalized().toAlignedRect().intersected(shot.rect());
        int dark = 0;
        int white = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const int grey = qGray(shot.pixel(x, y));
                dark += grey < 96 ? 1 : 0;
                white += grey > 245 ? 1 : 0;
            }
        }
        const int area = std::max(1, pixels.width() * pixels.height());
        return dark > area / 100 && white > area / 2;
    }
    // Waits, with no scroll or other input, for page 1's text to show.
    bool WaitForPageOneText(int timeout = 20000) const
    {
        return QuickWindow::WaitUntil([this] { return PageOneTextShows(); }, timeout);
    }

    Shared::Canvas::KestrovaCanvas::DocumentViewer* Viewer() const
    {
        Shared::Canvas::KestrovaCanvas::DocumentViewer* found = nullptr;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            if (auto* viewer = qobject_cast<Shared::Canvas::KestrovaCanvas::DocumentViewer*>(item))
                found = viewer;
            for (auto* child : item->childItems())
                find(child);
        };
        find(Content());
        return found;
    }

    // A point of page 1 (PDF points, y up) where the window shows it.
    QPointF WindowAt(double x, double y) const
    {
        auto* viewer = Viewer();
        const auto local = viewer->TransformPagePointToDocViewPoint(Shared::Types::Geometry::Point2D(x, y), 1);
        return viewer->mapToScene(QPointF(local.X(), local.Y()));
    }

    void Click(QQuickItem* item) const
    {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // Types the text into the window's focused item, key by key.
    void Type(const QString& text) const
    {
        for (const QChar c : text)
            QTest::keyClick(app->MainWindow(), c.toLatin1());
    }

    bool PrintEnabled() const { return Workspace().CommandPrint.CanExecute(QVariant()); }

    void Shot(const QString& name) const
    {
        EXPECT_TRUE(Kestrova::Testing::KeepImage(app->MainWindow()->grabWindow(), QString::fromLatin1(KV_TEST_ARTIFACTS), name));
    }

    QTemporaryDir root;
    std::vector<std::pair<const char*, QByteArray>> saved;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<App> app;
    // Whether the window drew its first page since the last Start.
    bool rendered = false;
    Shared::Types::Framework::EventConnection firstRender;
};

} // namespace Kestrova::App::whole_app_road
