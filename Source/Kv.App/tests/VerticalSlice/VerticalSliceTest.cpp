// The whole application in this process, as `./kv run FILE.pdf` starts it:
// the command line's file opens in a tab of the main window over a fresh
// data root, the page renders, and the next start restores the tab.
#include "Services/FakeDialogHost.h"

#include "Kv.App/App.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/AppLaunch/SingleInstance.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.DataModel/AppData/AppModel.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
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

    std::shared_ptr<Services::Testing::FakeDialogHost> dialogs = std::make_shared<Services::Testing::FakeDialogHost>();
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

} // namespace
} // namespace Kestrova::App
