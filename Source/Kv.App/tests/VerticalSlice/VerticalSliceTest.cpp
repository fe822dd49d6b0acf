// The whole application in this process, as `./kv run FILE.pdf` starts it:
// the command line's file opens in a tab of the main window over a fresh
// data root, the page renders, and the next start restores the tab.
#include "Kv.App/App.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.DataModel/AppData/AppModel.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::App {
namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Services::AppLaunch::CommandLineActivation;

class VerticalSliceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // A fresh data root: the settings, the tab list and the scratch copies.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            saved.emplace_back(name, qgetenv(name));
            qputenv(name, root.filePath(QString::fromLatin1(name)).toUtf8());
        }
        const std::string pdf = kit_test::text_pdf(3);
        QFile file(DocumentPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf.data(), static_cast<qint64>(pdf.size()));
    }

    void TearDown() override
    {
        Stop();
        for (const auto& [name, value] : saved)
            qputenv(name, value);
    }

    QString DocumentPath() const { return root.filePath(QStringLiteral("Report.pdf")); }

    // One start of the application with this command line.
    void Start(const QStringList& arguments)
    {
        engine = std::make_unique<QQmlEngine>();
        app = std::make_unique<App>(*engine);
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

    QTemporaryDir root;
    std::vector<std::pair<const char*, QByteArray>> saved;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<App> app;
};

TEST_F(VerticalSliceTest, TheCommandLinesFileOpensInATabAndComesBackAtTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 10000));
    EXPECT_EQ(TabNames(), QStringList{QStringLiteral("Report.pdf")});
    EXPECT_EQ(Workspace().ActiveDocumentPageCount(), 3);
    Shot(QStringLiteral("vertical-slice.png"));

    Stop();
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 10000));
    EXPECT_EQ(TabNames(), QStringList{QStringLiteral("Report.pdf")});
}

} // namespace
} // namespace Kestrova::App
