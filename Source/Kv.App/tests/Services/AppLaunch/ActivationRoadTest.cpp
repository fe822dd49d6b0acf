// Later activations of the running application: its windows, the file
// they name and the view they ask for, met as the user's second start does.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/AppLaunch/IAppActivationService.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

namespace Kestrova::App::activation_road_test {

namespace {

using ::Kestrova::Testing::QuickWindow;
using ::Kestrova::Testing::WaitFor;
using Services::AppLaunch::CommandLineActivation;
using whole_app_road::WholeAppRoad;

class ActivationRoadTest : public WholeAppRoad
{
protected:
    void Activate(const QStringList& arguments)
    {
        WaitFor(app->DoLaunch(CommandLineActivation::Classify(arguments, root.path())));
    }

    // A second window, opened from the first as the user does.
    std::shared_ptr<Shared::Services::DependencyInjection::Scope> OpenSecondWindow()
    {
        auto windows = std::dynamic_pointer_cast<Services::WindowManagement::WindowManagementService>(
            app->Container()->Resolve<Services::WindowManagement::IWindowManagementService>());
        auto newWindows = app->MainWindowScope()->Resolve<Services::WindowManagement::INewWindowService>();
        if (!windows || !WaitFor(newWindows->TryCreateNewWindow()))
            return nullptr;
        const auto mainFacade = app->MainWindowScope()->Resolve<Services::WindowManagement::IApplicationWindowFacade>();
        for (const auto& facade : windows->Windows()) {
            if (facade != mainFacade)
                return windows->ScopeOf(facade.get());
        }
        return nullptr;
    }

    static QStringList NamesOf(const Views::Workspace::WorkspaceViewModel& workspace)
    {
        QStringList names;
        for (const auto& host : *workspace.Tabs())
            names << host->DisplayName();
        return names;
    }
};

TEST_F(ActivationRoadTest, ALaterActivationAskingForTheBuilderShowsIt)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_FALSE(Workspace().IsDocBuilderActive());
    Activate({QStringLiteral("ShowView=DocBuilder")});
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocBuilderActive(); }, 10000));
}

TEST_F(ActivationRoadTest, ALaterActivationBringsEveryWindowBackIntoUse)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto second = OpenSecondWindow();
    ASSERT_TRUE(second);
    auto secondWorkspace = second->Resolve<Views::Workspace::WorkspaceViewModel>();
    for (const auto& window : app->Container()->Resolve<AppData::Window::AppModelWindows>()->Windows())
        WaitFor(window->Registrar()->DeactivateMain());
    ASSERT_FALSE(Workspace().IsActive());
    ASSERT_FALSE(secondWorkspace->IsActive());

    Activate({});
    EXPECT_TRUE(Workspace().IsActive());
    EXPECT_TRUE(secondWorkspace->IsActive());
}

TEST_F(ActivationRoadTest, AFileOpenInAnotherWindowBringsThatWindowsTabForwardWithoutANewTab)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    const QString invoice = root.filePath(QStringLiteral("Invoice.pdf"));
    const QString notes = root.filePath(QStringLiteral("Notes.pdf"));
    Write(invoice, kit_test::text_pdf(1));
    Write(notes, kit_test::text_pdf(1));
    auto second = OpenSecondWindow();
    ASSERT_TRUE(second);
    auto secondWorkspace = second->Resolve<Views::Workspace::WorkspaceViewModel>();
    for (const QString& path : {invoice, notes}) {
        auto file = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
            std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External));
        WaitFor(secondWorkspace->OpenFile(file, true));
    }
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return NamesOf(*secondWorkspace).size() == 2; }, 10000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return secondWorkspace->DocumentHostName() == QStringLiteral("Notes.pdf"); }, 10000));
    // The main window was the one used last.
    const auto windows = app->Container()->Resolve<AppData::Window::AppModelWindows>();
    windows->OnWindowActivated(windows->Windows().front());

    Activate({invoice});
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return secondWorkspace->DocumentHostName() == QStringLiteral("Invoice.pdf"); }, 10000))
        << "the window holding the file shows its tab";
    EXPECT_EQ(NamesOf(Workspace()), QStringList{QStringLiteral("Report.pdf")}) << "no second copy in the window used last";
    EXPECT_EQ(NamesOf(*secondWorkspace), (QStringList{QStringLiteral("Invoice.pdf"), QStringLiteral("Notes.pdf")}));
}

// What the activation asked for, one line per request.
class RecordingActivations final : public Services::AppLaunch::IAppActivationService
{
public:
    using Task = Shared::Types::Async::SharedTask<void>;
    Task OpenFilesFromActivation(QStringList) override { co_return; }
    Task OpenFileFromActivation(std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserFile>) override { co_return; }
    Task OpenCloudFileFromActivation(QString cloudId) override
    {
        Asked << QStringLiteral("cloud ") + cloudId;
        co_return;
    }
    Task AcceptInviteFromActivation(QString) override { co_return; }
    Task ConsumeLinkFromActivation(QString) override { co_return; }
    Task LaunchLogin() override
    {
        Asked << QStringLiteral("login");
        co_return;
    }
    Task LaunchDocBuilder() override { co_return; }
    QStringList Asked;
};

TEST_F(ActivationRoadTest, AFailedLaunchStillActsOnItsActivationsRequests)
{
    engine = std::make_unique<QQmlEngine>();
    app = std::make_unique<App>(*engine);
    using Shared::Services::DependencyInjection::Lifetime;
    using Shared::Services::DependencyInjection::Resolver;
    const auto activations = std::make_shared<RecordingActivations>();
    app->Container()->Register<Services::AppLaunch::IAppActivationService, RecordingActivations>(
        Lifetime::Singleton(), [activations](const Resolver&) { return activations; });
    // No window can be registered: the launch fails.
    app->Container()->Register<Services::WindowManagement::IWindowManagementService,
                               Services::WindowManagement::WindowManagementService>(
        Lifetime::Singleton(), [](const Resolver&) -> std::shared_ptr<Services::WindowManagement::WindowManagementService> {
            throw std::runtime_error("no window management");
        });

    const QString document = QStringLiteral("9a8b7c6d-5e4f-4a3b-9c2d-1e0f9a8b7c6d");
    WaitFor(app->DoLaunch(CommandLineActivation::Classify(
        {QStringLiteral("ShowView=login"), QStringLiteral("OpenDocument=") + document}, root.path())));
    EXPECT_FALSE(app->IsLaunched());
    EXPECT_EQ(activations->Asked, (QStringList{QStringLiteral("login"), QStringLiteral("cloud ") + document}));
}

} // namespace

} // namespace Kestrova::App::activation_road_test
