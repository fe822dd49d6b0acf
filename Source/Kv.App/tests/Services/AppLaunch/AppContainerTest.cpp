/*
 * Checks the wiring of the application's dependency container: what is registered, which class
 * stands behind an interface and how long a resolved object is shared. After the group-order test,
 * each test builds its own AppContainer, registers the instances that start-up would supply, opens
 * window or modal scopes and compares the resolved pointers. Equal pointers mean a shared object
 * and unequal ones a new object, which pins process, window and modal lifetimes. Several tests
 * resolve once before a needed instance is registered and again after it, to show that the order
 * of start-up matters. Objects being compared are kept alive meanwhile, since a freed address
 * could be reused.
 */
#include "Kv.App/Services/AppLaunch/AppContainer.h"
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupMetricsDiskCache.h"
#include "Kv.App/Extensions/FrameworkElementExtensions.h"
#include "Kv.App/Services/AppLaunch/ApplicationSettings.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MainMenuRegistrations.h"

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/AppServiceLocator.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/IDiagnosticService.h"
#include "Kv.App/Services/IIocInstanceRegistrationService.h"
#include "Kv.App/Services/IToolbarOperationService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManagerConfiguration.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Measurement/CalibrationView.h"
#include "Views/Measurement/CalibrationFakes.h"
#include "Kv.App/Views/Parts/Document/ApplyAnnotationsToPagesViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderSerializationService.h"

#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/CleanUpFiles.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/GetCloudConfig.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/StartupChecks.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/TriggerStartupPopupService.h"
#include "Kv.App/Services/Cloud/CloudRegistrations.h"
#include "Kv.App/Services/ReleaseNotes/ReleaseNotesService.h"
#include "Kv.Shared.Diagnostics/Logging/LoggerClass.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include "Kv.Cloud/Services/DocumentResourceService.h"
#include "Kv.Cloud/Services/OnlineDocumentFactory.h"
#include "Kv.Cloud/Services/ResourceService.h"

#include "KvTesting/Cloud/UnusedDataRepository.h"
#include "KvTesting/Document/FakeGeometryService.h"
#include "KvTesting/Document/UnusedPdfFileService.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"
#include "Services/MarkupLibrary/UnusedMarkupLibraryService.h"
#include "Views/Parts/Document/DocumentEditFakes.h"
#include "Views/Dashboard/v2/BlankDocument/PageTemplateFakes.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <thread>

#include <gtest/gtest.h>

namespace Kestrova::Services::AppLaunch {
namespace app_container_test {

namespace {

using namespace Shared::Services::DependencyInjection;
namespace ReleaseNotes = ::Kestrova::Services::ReleaseNotes;
using Shared::Diagnostics::Logging::ILogger;
using Shared::Diagnostics::Logging::ILoggerWindowContext;
using Shared::Diagnostics::Logging::LoggerClass;

// Test mode moves the standard writable folders to test locations, so services that the container
// makes with those paths stay away from the user's real settings and caches.
class AppContainerTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the paths are already redirected when a
    // container is built.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    // The setting is process-wide, so it is put back for suites that run later in the same
    // program.
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
};

TEST_F(AppContainerTest, TheGroupsRunInTheirFixedOrder)
{
    // The whole list is compared, names and order alike, so adding, renaming or moving a
    // registration group means changing this list too.
    const QStringList expected{
        "application lifecycle", "metrics", "wrappers", "facades", "application model", "windowing", "diagnostics",
        "views", "modals", "file services", "cloud services", "tile services", "disk services",
        "user-interface services", "miscellaneous services", "legacy controllers", "singletons",
        "deferred start-up tasks", "build-specific", "document hosts", "document builder", "chrome items", "tools",
        "document-viewer widgets"};
    EXPECT_EQ(AppContainer::GroupNames(), expected);
}

// Each task is its own registration, new for every request; the cloud
// configuration one is one per process.
TEST_F(AppContainerTest, TheDeferredStartupTasksAreRegisteredEachAsItself)
{
    const AppContainer app;
    const auto container = app.Container();
    // Pairs each result with its type's name, because a bare false would not tell which task is
    // missing.
    const auto registered = std::vector<std::pair<const char*, bool>>{
        {"SettingsUpgradeAuthorSettingToFirstAndLastName", container->IsRegistered<SettingsUpgradeAuthorSettingToFirstAndLastName>()},
        {"LoginCloudServices", container->IsRegistered<::Kestrova::Services::LoginCloudServices>()},
        {"ShowDocBuilder", container->IsRegistered<ShowDocBuilder>()},
        {"CleanUpFiles", container->IsRegistered<CleanUpFiles>()},
        {"GetLatestTermsAndConditions", container->IsRegistered<ReleaseNotes::GetLatestTermsAndConditions>()},
        {"RegisterForPushNotifications", container->IsRegistered<RegisterForPushNotifications>()},
        {"ConfigureApplicationMetricsFeatureFlag", container->IsRegistered<ConfigureApplicationMetricsFeatureFlag>()},
        {"ConfigureCampaignFeatureFlags", container->IsRegistered<ConfigureCampaignFeatureFlags>()},
        {"GetLatestWhatsNew", container->IsRegistered<ReleaseNotes::GetLatestWhatsNew>()},
        {"TriggerStartupPopupService", container->IsRegistered<TriggerStartupPopupService>()},
        {"CheckForPreviousCrash", container->IsRegistered<CheckForPreviousCrash>()},
        {"CheckForMandatoryUpdates", container->IsRegistered<CheckForMandatoryUpdates>()},
        {"GetCloudConfig", container->IsRegistered<GetCloudConfig>()}};
    // EXPECT lets the loop go on after a failure, so one run reports all the missing tasks.
    for (const auto& [name, isRegistered] : registered)
        EXPECT_TRUE(isRegistered) << name;
    const auto first = container->Resolve<SettingsUpgradeAuthorSettingToFirstAndLastName>();
    // Without this a container that answered null the first time could still pass the inequality
    // below.
    ASSERT_NE(first, nullptr);
    // The first task is still held here, so a new one cannot land on its address and look like the
    // same object.
    EXPECT_NE(container->Resolve<SettingsUpgradeAuthorSettingToFirstAndLastName>(), first) << "per request";
    // Both temporaries live until the end of the statement, so two separate tasks are bound to
    // have different addresses.
    EXPECT_NE(container->Resolve<CheckForPreviousCrash>(), container->Resolve<CheckForPreviousCrash>()) << "per request";
}

TEST_F(AppContainerTest, TheSuspendingTasksManagerIsOnePerProcess)
{
    const AppContainer app;
    const auto manager = app.Container()->Resolve<IAppSuspendingTasksManager>();
    // Checks the class behind the interface. A null manager fails here as well, since casting null
    // gives null.
    ASSERT_NE(std::dynamic_pointer_cast<AppSuspendingTasksManager>(manager), nullptr);
    // Asks for the interface a second time; a registration made per request would give another
    // pointer.
    EXPECT_EQ(app.Container()->Resolve<IAppSuspendingTasksManager>(), manager);
}

// The builder's saved state goes through this service, so two requests must reach the same object.
TEST_F(AppContainerTest, TheDocumentBuilderKeepsOneStoragePerProcess)
{
    const AppContainer app;
    const auto storage = app.Container()->Resolve<DocumentBuilder::Serialization::IDocBuilderSerializationService>();
    // The cast pins the real serialisation service behind the interface and rejects null in the
    // same step.
    ASSERT_NE(std::dynamic_pointer_cast<DocumentBuilder::Serialization::DocBuilderSerializationService>(storage), nullptr);
    EXPECT_EQ(app.Container()->Resolve<DocumentBuilder::Serialization::IDocBuilderSerializationService>(), storage);
}

TEST_F(AppContainerTest, ThePlatformSingletonsAreMadeWithTheirRunTimeArguments)
{
    const AppContainer app;
    const auto container = app.Container();
    // The cast both confirms the concrete cache class and gives access to Folder, which the test
    // needs.
    const auto cache = std::dynamic_pointer_cast<StartupMetricsDiskCache>(container->Resolve<IStartupMetricsDiskCache>());
    ASSERT_NE(cache, nullptr);
    // Has to stop the test on null, because the next line dereferences the folder.
    ASSERT_NE(cache->Folder(), nullptr);
    // Both sides are worked out in test mode, so this compares the folder the cache was given with
    // the test location, not with a fixed path.
    EXPECT_EQ(cache->Folder()->Path(), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));

    // The settings store itself, not a stand-in: its reset reaches every reader.
    const auto settings = container->Resolve<IAppSettings>();
    ASSERT_NE(std::dynamic_pointer_cast<ApplicationSettings>(settings), nullptr);
    // The store can be asked for by interface or by class. Two separate registrations would give
    // two stores, and a change made through one would not show in the other.
    EXPECT_EQ(std::dynamic_pointer_cast<ApplicationSettings>(settings), container->Resolve<ApplicationSettings>());
    // A later factory call returns the one store, whatever its arguments.
    const auto again = container->ResolveFactory<IAppSettings, std::shared_ptr<QVariantMap>,
                                                 std::shared_ptr<QVariantMap>>()(nullptr, nullptr);
    // The factory is called with two null maps, yet it must give back the store made earlier and
    // not build one from them.
    EXPECT_EQ(again, settings);
}

// For each service two things must hold: asking one window twice gives the same object, and asking
// two windows gives different ones. The checks are kept as a table so that a new window service
// needs one resolver and one row.
TEST_F(AppContainerTest, WindowServicesAreOnePerWindow)
{
    const AppContainer app;
    // Start-up registers the UI thread's service and the device before any window exists.
    app.Container()->RegisterInstance<IUIThreadService>(std::make_shared<UIThreadService>(nullptr));
    // Stands in for the device information, with fixed answers, so the result does not depend on
    // the machine running the test.
    app.Container()->RegisterInstance<IOperatingSystemInfo>(std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>());
    // Both scopes stay open through all the checks, so the objects of the two windows exist side
    // by side.
    const auto first = app.Container()->OpenScope(ContainerScope::Window);
    const auto second = app.Container()->OpenScope(ContainerScope::Window);
    // The two functions hide the service type, which differs from row to row, so that unlike
    // services fit in one array.
    struct Check
    {
        const char* Name;
        std::function<bool(Scope&, Scope&)> SameWithin;
        std::function<bool(Scope&, Scope&)> SameAcross;
    };
    // Turns a resolver into a check that asks the first scope twice and ignores the second. The
    // lambda is generic because each resolver returns a pointer of another type.
    const auto within = [](auto resolve) {
        return [resolve](Scope& a, Scope&) { return resolve(a) == resolve(a); };
    };
    // Asks once in each scope. A service that came back null in both would count as the same here
    // and so fail the EXPECT_FALSE below, which is why no row needs a null check.
    const auto across = [](auto resolve) {
        return [resolve](Scope& a, Scope& b) { return resolve(a) == resolve(b); };
    };
    const auto appContext = [](Scope& s) { return s.Resolve<IAppContext>(); };
    const auto toolbar = [](Scope& s) { return s.Resolve<IToolbarOperationService>(); };
    const auto diagnostics = [](Scope& s) { return s.Resolve<IDiagnosticService>(); };
    const auto registration = [](Scope& s) { return s.Resolve<IIocInstanceRegistrationService>(); };
    // The collection is registered under a key, so it has to be asked for with that key as well as
    // its type.
    const auto hosts = [](Scope& s) {
        return s.Resolve<Shared::Types::Collections::ObservableCollection<std::shared_ptr<IDocumentHost>>>(
            ServiceKeys::DocumentHosts);
    };
    const auto logger = [](Scope& s) { return s.Resolve<ILogger>(); };
    // The sub-menu factories are themselves per window: what is compared is the factory, not a
    // view model made by it.
    const auto search = [](Scope& s) { return s.Resolve<Views::Parts::MainMenu::DocumentSearchViewModelFactory>(); };
    const auto markups = [](Scope& s) { return s.Resolve<Views::Parts::MainMenu::MarkupHistoryViewModelFactory>(); };
    const Check checks[] = {
        {"application context", within(appContext), across(appContext)},
        {"toolbar operations", within(toolbar), across(toolbar)},
        {"diagnostics", within(diagnostics), across(diagnostics)},
        {"instance registration", within(registration), across(registration)},
        {"document hosts", within(hosts), across(hosts)},
        {"logger", within(logger), across(logger)},
        {"search sub-menu", within(search), across(search)},
        {"markup history sub-menu", within(markups), across(markups)},
    };
    for (const auto& check : checks) {
        // Adds the row's name to any failure reported inside the loop, since the two expectations
        // look alike for each service.
        SCOPED_TRACE(check.Name);
        EXPECT_TRUE(check.SameWithin(*first, *second));
        EXPECT_FALSE(check.SameAcross(*first, *second));
    }
}

// A class registered under several interfaces must give one object, not one per interface.
// Otherwise state written through one interface would be missing when read through another.
TEST_F(AppContainerTest, OneObjectAnswersForEachOfItsInterfaces)
{
    const AppContainer app;
    app.Container()->RegisterInstance<IUIThreadService>(std::make_shared<UIThreadService>(nullptr));
    app.Container()->RegisterInstance<IOperatingSystemInfo>(std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>());
    // The settings store, whichever of its faces is asked for.
    const auto store = app.Container()->Resolve<ApplicationSettings>();
    ASSERT_NE(store, nullptr);
    // Both sides are brought to the same base type before they are compared, because a base part
    // of an object may lie at another address than the object itself.
    EXPECT_EQ(std::static_pointer_cast<AppData::Settings::AppSettings>(store),
              app.Container()->Resolve<AppData::Settings::AppSettings>());
    // Casts at run time to the canvas interface. Should the store not implement it, the cast gives
    // null and the comparison with a resolved object fails.
    EXPECT_EQ(std::dynamic_pointer_cast<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(store),
              app.Container()->Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>());
    // A window's user-interface state is its canvas state, and another window has its own.
    using Shared::Canvas::Model::UI::State::ICanvasModelUI;
    const auto first = app.Container()->OpenScope(ContainerScope::Window);
    const auto second = app.Container()->OpenScope(ContainerScope::Window);
    const auto state = first->Resolve<AppData::UI::AppModelUI>();
    // Needed for the next check to mean anything: a null state would cast to null and could match
    // a null answer.
    ASSERT_NE(state, nullptr);
    // Writing user-interface state and reading canvas state within one window must touch the same
    // object.
    EXPECT_EQ(std::dynamic_pointer_cast<ICanvasModelUI>(state), first->Resolve<ICanvasModelUI>());
    // The first window's state is still held by the variable above, so the second window's object
    // cannot share its address.
    EXPECT_NE(second->Resolve<ICanvasModelUI>(), first->Resolve<ICanvasModelUI>());
}

TEST_F(AppContainerTest, TheDefaultShortcutTablesAreRegisteredUnderTheirKey)
{
    const AppContainer app;
    using Config = KeyboardShortcutManagerConfiguration;
    // The same interface is registered twice, with this key for the defaults and without a key for
    // the customising factory. Dropping the key here would ask for the other one.
    const auto defaults = app.Container()->Resolve<Config::ICommandsFactory>(ServiceKeys::DefaultKeyboardShorctuts);
    // Tells the two registrations apart by class, which a null check could not do.
    EXPECT_NE(std::dynamic_pointer_cast<Config::DefaultShortcutKeyCommandsFactory>(defaults), nullptr);
    EXPECT_EQ(app.Container()->Resolve<Config::ICommandsFactory>(ServiceKeys::DefaultKeyboardShorctuts), defaults);
    // Asks whether the registration exists and does not resolve it, so the customising factory is
    // not made here.
    EXPECT_TRUE(app.Container()->IsRegistered<Config::ICommandsFactory>()) << "the customising one, without a key";
}

// Resolves through factories that take run-time arguments, and shows that the modal scope decides
// when a new object is made: the first call in a modal creates it and later calls in that modal
// return it.
TEST_F(AppContainerTest, TheApplyToPagesAndCalibrationDialogsAreMadeInTheModalScope)
{
    const AppContainer app;
    // Registered on the application container before the window is opened, as start-up does, so
    // the scopes below it can find it.
    app.Container()->RegisterInstance<IUIThreadService>(std::make_shared<UIThreadService>(nullptr));
    const auto window = app.Container()->OpenScope(ContainerScope::Window);
    using Views::Parts::Document::ApplyAnnotationsToPagesViewModel;
    using Views::Parts::Document::DuplicateToPagesArgs;
    // An in-memory document context with a single page rectangle, enough for the arguments to be
    // valid without a real document.
    const auto context = std::make_shared<Views::Parts::Document::Testing::MemoryContext>(
        QList<Shared::Types::Geometry::Rectangle2D>{{0, 0, 600, 800}});
    const DuplicateToPagesArgs args(context, {context->AddRectangle(1, {10, 10, 50, 50})});
    // Passes the same arguments on each call, so a different view model can be due to the scope
    // alone.
    const auto make = [&args](Scope& modal) {
        return modal.ResolveFactory<ApplyAnnotationsToPagesViewModel, DuplicateToPagesArgs>()(args);
    };
    // The modal scope is opened from the window's scope and not from the application container, so
    // services of that window are within its reach.
    const auto first = window->OpenScope(ContainerScope::Modal);
    const auto viewModel = make(*first);
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(make(*first), viewModel) << "every level of one modal shares it";
    // Opened while the first modal and its view model are still alive, so the two are compared as
    // living objects.
    const auto next = window->OpenScope(ContainerScope::Modal);
    EXPECT_NE(make(*next), viewModel) << "the next modal makes its own";

    // The calibration form's view: one per modal (the form itself needs the
    // window's workspace item; the whole-application road makes it).
    using Views::Measurement::CalibrationView;
    using Views::Measurement::CalibrationViewModel;
    // The rig is built on the bench, so the bench is declared first and destroyed last.
    Kestrova::Testing::Tools::ToolBench bench;
    Kestrova::Testing::Calibration::CalibrationRig rig(bench);
    // The view model is passed by value and moved on, so the factory receives the caller's share
    // of it.
    const auto view = [](Scope& modal, std::shared_ptr<CalibrationViewModel> f) {
        return modal.ResolveFactory<CalibrationView, std::shared_ptr<CalibrationViewModel>>()(std::move(f));
    };
    const auto shown = view(*first, rig.Make());
    ASSERT_NE(shown, nullptr);
    // A view model is asked of the rig again for this call, but the view that comes back is the
    // one made by the first call in this modal.
    EXPECT_EQ(view(*first, rig.Make()), shown);
    // The same request in the other modal gives another view, while the first is still held by
    // shown.
    EXPECT_NE(view(*next, rig.Make()), shown);
}

TEST_F(AppContainerTest, TheWindowsLoggerAnswersAsEveryInterfaceAndTheProcessHasItsOwn)
{
    const AppContainer app;
    const auto window = app.Container()->OpenScope(ContainerScope::Window);
    const auto logger = window->Resolve<LoggerClass>();
    // The logger has more than one base, so the interface pointers may differ in address from the
    // class pointer. Casting to the interface first makes the raw pointers comparable.
    EXPECT_EQ(window->Resolve<ILogger>().get(), static_cast<ILogger*>(logger.get()));
    EXPECT_EQ(window->Resolve<ILoggerWindowContext>().get(), static_cast<ILoggerWindowContext*>(logger.get()));
    // Code outside any window logs through its own object, so its entries are not tied to a
    // window.
    EXPECT_NE(app.Container()->Resolve<LoggerClass>(), logger);
    // Localisation is resolved from the application container, so it must not depend on a window
    // scope.
    EXPECT_NE(app.Container()->Resolve<Shared::Services::Localization::ILocalizationService>(), nullptr);
}

// The window model tells its scope's logger the window's id.
TEST_F(AppContainerTest, AWindowsLogEntriesCarryItsWindowId)
{
    const AppContainer app;
    const auto window = app.Container()->OpenScope(ContainerScope::Window);
    // Has to come before the entry is written, because it is the window record that gives the
    // logger its id. It is also kept, to compare the id at the end.
    const auto record = window->Resolve<AppData::Window::AppModelWindow>();
    const auto sink = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    // Attach is a static call, so the sink is not tied to this container; it is attached just
    // before the one entry of interest.
    Shared::Diagnostics::Logging::Logger::Attach(sink);
    window->Resolve<ILogger>()->AsInformation(QStringLiteral("from the window")).Write();
    // Detached before the assertions, since a failed ASSERT leaves the test at once and would
    // otherwise leave the sink attached for the tests that follow.
    Shared::Diagnostics::Logging::Logger::Detach(sink);
    // Guards the index below, and also shows that the entry is delivered exactly once.
    ASSERT_EQ(sink->Entries.size(), 1u);
    // The property is text, so the numeric id is turned into a string before it is compared.
    EXPECT_EQ(sink->Entries[0].Properties->Value(QStringLiteral("WindowId")), QString::number(record->Id()));
}

// One object for seven of the services start-up registers, so a single instance can be registered
// under each interface in turn. Photo capture gives a null file and the other answers below are
// empty, false or zero, because the test looks at which object is returned and not at what it
// says.
struct StartUpServices : IPackageService, Kestrova::Testing::Document::UnusedPdfFileService, Kestrova::Services::AppLaunch::NullServices::ThumbnailDumpService, ICameraService,
                         Kestrova::Testing::UnusedMarkupLibraryService, Kestrova::Testing::FixedOperatingSystemInfo, TestingOverrides
{
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> CapturePhoto() override { co_return nullptr; }
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> CapturePhoto(std::uint32_t, std::uint32_t) override { co_return nullptr; }
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> CapturePhoto(double) override { co_return nullptr; }

    bool HasTouch() const override { return false; }
    QString ProcessorArchitecture() const override { return {}; }
    QString AppId() const override { return {}; }
    QVersionNumber AppVersion() const override { return {}; }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return {}; }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 0; }
};

// The locator needs a set of services that exist only after start-up has registered them. The test
// asks too early, registers them, then asks the same window again.
TEST_F(AppContainerTest, TheServiceLocatorResolvesOnceStartUpHasRegisteredItsServices)
{
    const AppContainer app;
    const auto& container = app.Container();
    // Opened before the registrations on purpose: a window that already exists must see what is
    // registered later on the application container.
    const auto window = container->OpenScope(ContainerScope::Window);
    // The early request must fail with the container's own exception and leave the scope usable,
    // since the same scope succeeds below.
    EXPECT_THROW(window->Resolve<AppServiceLocator>(), ContainerException);

    const auto services = std::make_shared<StartUpServices>();
    // Declared as a pointer to the interface, so that RegisterInstance, called without a type
    // argument, registers it under the interface and not under the fake's class.
    const std::shared_ptr<AppServiceLocator::IGeometryService> geometry =
        std::make_shared<Kestrova::Testing::Document::FakeGeometryService>();
    container->RegisterInstance(geometry);
    // The interface has to be spelled out for these, because the pointer's own type is
    // StartUpServices and that is not what the locator asks for.
    container->RegisterInstance<IPackageService>(services);
    container->RegisterInstance<IPdfFileService>(services);
    container->RegisterInstance<IThumbnailDumpService>(services);
    container->RegisterInstance<ICameraService>(services);
    container->RegisterInstance<IMarkupLibraryService>(services);
    container->RegisterInstance<IOperatingSystemInfo>(services);
    container->RegisterInstance<TestingOverrides>(services);

    const auto locator = window->Resolve<AppServiceLocator>();
    EXPECT_EQ(locator, window->Resolve<AppServiceLocator>());
    // Shows that the locator hands on the registered instance itself and not a copy or another
    // service.
    EXPECT_EQ(locator->GeometryService(), geometry);
    // StartUpServices has many bases, so its address is first adjusted to the IPdfFileService part
    // before the raw pointers are compared.
    EXPECT_EQ(locator->PdfFileService().get(), static_cast<IPdfFileService*>(services.get()));
    // A further window gets its own locator, although both are filled from the same registered
    // services.
    EXPECT_NE(container->OpenScope(ContainerScope::Window)->Resolve<AppServiceLocator>(), locator);
}

// A window's record takes the UI thread's service from its own scope first and from the
// application otherwise. With none registered the answer is null, not an exception.
TEST_F(AppContainerTest, AWindowsRecordKnowsTheUIThreadServiceOfItsScope)
{
    const AppContainer app;
    // Opened and resolved before any UI thread service is registered, which gives the null case.
    const auto bare = app.Container()->OpenScope(ContainerScope::Window);
    const auto unserved = bare->Resolve<AppData::Window::AppModelWindow>();
    EXPECT_EQ(FrameworkElementExtensions::UIThreadServiceOf(*unserved), nullptr);

    // Declared before the services that are given its address, so it is destroyed after the local
    // pointers to them.
    QObject context;
    const auto main = std::make_shared<UIThreadService>(&context);
    app.Container()->RegisterInstance<IUIThreadService>(main);
    const auto second = std::make_shared<UIThreadService>(&context);
    const auto secondScope = app.Container()->OpenScope(ContainerScope::Window);
    // Registered on the window's scope, so it hides the application-wide service for this window
    // alone; the main record below still gets the other one.
    secondScope->RegisterInstance<IUIThreadService>(second);
    // The scope is not kept here, just the record, which must still be able to name its service
    // afterwards.
    const auto mainRecord = app.Container()->OpenScope(ContainerScope::Window)->Resolve<AppData::Window::AppModelWindow>();
    const auto secondRecord = secondScope->Resolve<AppData::Window::AppModelWindow>();
    EXPECT_EQ(FrameworkElementExtensions::UIThreadServiceOf(*mainRecord), main);
    // Two services on the same context still count as different objects, so this fails if the
    // window's own registration is passed over.
    EXPECT_EQ(FrameworkElementExtensions::UIThreadServiceOf(*secondRecord), second);
}

// Covers two rules at once: the template service is one per process even when a window asks for it
// first, and changes reported on the cloud cache's thread reach its list only when the UI thread
// processes its events.
TEST_F(AppContainerTest, ThePageTemplateServiceIsOnePerProcessAndHearsTheCloudCacheOnTheUIThread)
{
    namespace PageTemplates = Kestrova::Testing::PageTemplates;
    using Services::CustomTemplate::IDocumentTemplateService;
    using Views::Dashboard::v2::BlankDocument::IDocumentTemplateOperations;
    // Declared first so that the folder outlives the container and the services that write to it;
    // it is removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const AppContainer app;
    const auto& container = app.Container();
    // Points the file system at the temporary folder, which is why the colours file can be looked
    // for there later.
    container->RegisterInstance<IFileSystemService>(std::make_shared<PageTemplates::TemplateFileSystem>(dir.path()));
    container->RegisterInstance<IPdfFileService>(std::make_shared<PageTemplates::TemplatePdfService>());
    container->RegisterInstance<Cloud::Services::IDocumentService>(std::make_shared<PageTemplates::TemplateCloud>());
    container->RegisterInstance<IOperatingSystemInfo>(std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>());
    // Start-up registers the cloud cache once it has opened it.
    EXPECT_THROW(container->Resolve<IDocumentTemplateService>(), ContainerException);
    // Kept in a variable as well as registered, because the test later uses it to send a change as
    // the cache would.
    const auto repository = std::make_shared<PageTemplates::TemplateRepository>(dir.path());
    container->RegisterInstance<Cloud::IDataRepository>(repository);

    // First asked for off the UI thread.
    std::shared_ptr<IDocumentTemplateService> service;
    // The join ends the thread before the pointer is read, so there is no race on service. Being
    // created on a thread that is gone must not stop the service from hearing changes on the UI
    // thread.
    std::thread([&] { service = container->OpenScope(ContainerScope::Window)->Resolve<IDocumentTemplateService>(); }).join();
    ASSERT_NE(service, nullptr);
    // Asks the application container for what a window's scope created, so the service cannot
    // belong to that window.
    EXPECT_EQ(container->Resolve<IDocumentTemplateService>(), service);
    EXPECT_EQ(container->OpenScope(ContainerScope::Window)->Resolve<IDocumentTemplateOperations>(),
              container->Resolve<IDocumentTemplateOperations>());
    // The colours file is looked for next, so the initialisation that may still be running has to
    // finish first.
    Kestrova::Testing::WaitFor(service->WaitForInitialization());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("CustomOverlayColors.json"))))
        << "the colours are kept in the application's own folder";

    Cloud::Events::DocumentTemplatesDataEventArgs listed(true);
    auto record = std::make_shared<Cloud::Data::Document::DocumentTemplateDto>();
    record->Id = QStringLiteral("t1");
    // The list is optional, so it has to be given a value before a record can be appended to it.
    listed.List.emplace();
    listed.List->append(record);
    // After the join the push is over, so the list is either changed already, which would be
    // wrong, or the change is waiting for this thread.
    std::thread([&] { repository->Push(listed); }).join();
    EXPECT_TRUE(service->DocumentTemplates().isEmpty()) << "not changed on the cache's thread";
    // Delivers the waiting change on this thread, which plays the UI thread. Before this call the
    // list is empty, after it there is one template.
    QCoreApplication::processEvents();
    // Stops the test if nothing arrived, because constFirst on an empty list is not allowed.
    ASSERT_EQ(service->DocumentTemplates().size(), 1);
    EXPECT_EQ(service->DocumentTemplates().constFirst()->Id, QStringLiteral("t1"));
}

// Contrasts two lifetimes: the document resource service is shared by the process, while the
// per-page service is made anew by each factory call.
TEST_F(AppContainerTest, TheViewsShareOneDocumentResourceServiceAndEachCloudPageGetsItsOwnImages)
{
    const AppContainer app;
    const auto& container = app.Container();
    // Both services are resolved after the repository and the device information are in place, so
    // registration comes first.
    container->RegisterInstance<Cloud::IDataRepository>(std::make_shared<Cloud::Testing::UnusedDataRepository>());
    container->RegisterInstance<IOperatingSystemInfo>(std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>());

    const auto resources = container->Resolve<Cloud::Services::IDocumentResourceService>();
    EXPECT_NE(std::dynamic_pointer_cast<Cloud::Services::DocumentResourceService>(resources), nullptr);
    // A window must not get its own copy; it has to reach the object already resolved from the
    // application container.
    EXPECT_EQ(container->OpenScope(ContainerScope::Window)->Resolve<Cloud::Services::IDocumentResourceService>(),
              resources);

    // The two strings are run-time arguments that the container cannot supply, so it hands out a
    // function that takes them, here a document and a page.
    const auto makePage = container->ResolveFactory<Cloud::Services::IResourceService, QString, QString>();
    const auto first = makePage(QStringLiteral("doc"), QStringLiteral("page-1"));
    const auto second = makePage(QStringLiteral("doc"), QStringLiteral("page-2"));
    EXPECT_NE(std::dynamic_pointer_cast<Cloud::Services::ResourceService>(first), nullptr);
    // Both results are held, so their addresses can be compared. A shared registration would
    // return the first page's service for the second page as well.
    EXPECT_NE(first, second);
}


TEST_F(AppContainerTest, TheCloudDocumentFactoryIsMadeOnlyOnceTheCloudCacheIsThere)
{
    const AppContainer app;
    const auto& container = app.Container();
    // Registered before the failing request, so the cloud cache is the one thing still to be added
    // between the failure and the success.
    container->RegisterInstance<IOperatingSystemInfo>(std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>());
    // The same window is used before and after the cache arrives, so a window opened early does
    // not have to be reopened.
    const auto window = container->OpenScope(ContainerScope::Window);
    // Without the cache the request must throw and not return a null factory, and the failure must
    // not be remembered for the next try.
    EXPECT_THROW(window->Resolve<IOnlineDocumentFactory>(), ContainerException);

    container->RegisterInstance<Cloud::IDataRepository>(std::make_shared<Cloud::Testing::UnusedDataRepository>());
    const auto factory = window->Resolve<IOnlineDocumentFactory>();
    // Checks that the real factory is behind the interface, and fails on null too.
    EXPECT_NE(std::dynamic_pointer_cast<Cloud::Services::OnlineDocumentFactory>(factory), nullptr);
    // Once made, the factory stays the same for later requests from this window.
    EXPECT_EQ(window->Resolve<IOnlineDocumentFactory>(), factory);
}

} // namespace

} // namespace app_container_test
} // namespace Kestrova::Services::AppLaunch
