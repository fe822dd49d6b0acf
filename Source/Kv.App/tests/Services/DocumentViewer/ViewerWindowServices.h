#pragma once

#include "Kv.App/Controls/HyperLinks/HyperLinkModals.h"
#include "Kv.App/Services/DialogService.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Services/AppLaunch/DocumentViewerRegistrations.h"
#include "Kv.App/Services/Threading/ThreadDispatcher.h"
#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/Fonts/FontService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Services/LegacyModalService.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/ManagedDialogService.h"
#include "Kv.App/Services/NavigationService.h"
#include "Kv.App/Services/Settings/AppCanvasSettings.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/Tools/PenToolServices.h"
#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"
#include "Services/SoundServiceFakes.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Testing/TestScenarioModifier.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Canvas/Services/Input/InputCounterService.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

// The window services others register that the viewer's registrations
// resolve, each over a real class where one exists.
namespace Kestrova::Services::DocumentViewer::Testing {

using Shared::Services::DependencyInjection::Container;
using Shared::Services::DependencyInjection::ContainerScope;
using Shared::Services::DependencyInjection::Lifetime;
using Shared::Services::DependencyInjection::Resolver;

// Makes no handler: the tests draw with no tool.
class FakeInputHandlerFactory final : public Shared::Canvas::KestrovaCanvas::IDocumentInputHandlerFactory
{
public:
    // The requested tool is noted before null is returned, so a test can check which tools were
    // asked for and in what order. Callers have to cope with getting no handler.
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentInputHandler>
    Create(const std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>& tool) override
    {
        Created.push_back(tool);
        return nullptr;
    }
    std::vector<std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>> Created;
};

// A window without keys: nothing is focused and no key is down.
class NoKeyboardInput final : public Shared::Services::Keyboard::IKeyboardInputProvider
{
public:
    Shared::Services::Keyboard::CoreVirtualKeyStates GetKeyState(Shared::Services::Keyboard::VirtualKey) const override
    {
        return Shared::Services::Keyboard::CoreVirtualKeyStates::None;
    }
    // True with a null element means the question was answered and the answer is that nothing has
    // focus. Callers must test the element as well as the result.
    bool TryGetFocusedElement(QObject*& element) const override
    {
        element = nullptr;
        return true;
    }
};

// No shortcut of the user's own.
class NoCustomShortcuts final : public KeyboardShortcutManagerConfiguration::ICustomService
{
public:
    using Key = Shared::Services::Keyboard::CustomShortcutKey<Keyboard::ShortcutKeyCommand>;
    // A default-built key comes back for whatever shortcut is looked up. Updates are dropped, so
    // CustomKeys stays empty even after UpdateShortcutKey.
    Key Find(const Shared::Services::Keyboard::ShortcutKey&) override { return {}; }
    void UpdateShortcutKey(const Key&) override {}
    void RemoveAll() override {}
    // The co_return makes this a coroutine that finishes without waiting, so a caller awaiting the
    // load goes straight on.
    QCoro::Task<void> Load() override { co_return; }
    std::vector<Key> CustomKeys() const override { return {}; }
};

// The window's display, settings, UI and pointer state and input-handler
// factory as start-up registers them, what the selection service reads
// (canvas settings, registrar, legacy modals, keys and a sound service
// that records its calls), then the viewer's own registrations.
inline void RegisterViewerWindow(Container& container, std::shared_ptr<AppData::Settings::AppSettings> settings)
{
    // Services with this lifetime have one instance per window scope, shared by whatever resolves
    // them inside that window. Two windows therefore keep separate displays, selections and
    // dialogs.
    constexpr Lifetime window = Lifetime::Scoped(ContainerScope::Window);
    // The lambda holds its own shared pointer to the caller's store. The container keeps the store
    // alive, and a test that changes a setting through its own pointer changes what the services
    // read.
    container.Register<AppData::Settings::AppSettings>(Lifetime::Singleton(),
                                                       [settings](const Resolver&) { return settings; });
    container.Register<AppData::UI::DocumentHostDisplay>(window);
    container.Register<AppData::UI::ActiveScreenState>(window);
    // Pointer state is a singleton, unlike the display and screen state above, so windows made
    // from one container share it.
    container.Register<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState,
                       Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(Lifetime::Singleton());
    container.Register<AppData::Testing::CanvasTestingScenarios>(Lifetime::Singleton());
    // One factory serves both types, so code asking for the canvas interface and code asking for
    // the concrete class work with the same kind of model.
    container.RegisterAll<AppData::UI::AppModelUI, Shared::Canvas::Model::UI::State::ICanvasModelUI>(
        window, [](const Resolver& r) {
            // This settings variable comes from the resolver and has nothing to do with the
            // function's parameter, as the lambda captures nothing. It is the same store through
            // the registration above.
            auto settings = r.Resolve<AppData::Settings::AppSettings>();
            // The chrome and toolbar state are made here and not resolved, so each model has its
            // own. A test that needs them has to go through the model.
            return std::make_shared<AppData::UI::AppModelUI>(
                settings, r.Resolve<AppData::UI::DocumentHostDisplay>(), r.Resolve<AppData::UI::ActiveScreenState>(),
                std::make_shared<AppData::Chrome::AppChromeState>(settings),
                r.Resolve<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState>(),
                std::make_shared<Services::Tools::ToolbarState>());
        });
    container.RegisterInstance<Shared::Services::Threading::IThreadDispatcher>(
        std::make_shared<Threading::ThreadDispatcher>());
    // The application object is read now, during registration, and not when the service is first
    // resolved. A QCoreApplication must already exist, because instance() returns null before
    // that.
    container.RegisterInstance<IUIThreadService>(std::make_shared<UIThreadService>(QCoreApplication::instance()));
    container.Register<IFontService, FontService>(Lifetime::PerRequest());
    // The host name ends in the reserved .invalid, which never resolves, so navigation from a test
    // cannot reach a real server.
    container.Register<INavigationService, NavigationService>(
        Lifetime::Singleton(), [](const Resolver&) { return std::make_shared<NavigationService>(QStringLiteral("help.invalid")); });
    // The flyout manager is a null one, so showing a dialog closes no flyouts here. The dialog
    // manager is the real class and runs on the UI thread service registered above.
    container.Register<IManagedDialogService, ManagedDialogService>(window, [](const Resolver& r) {
        return std::make_shared<ManagedDialogService>(std::make_shared<AppLaunch::NullServices::FlyoutManager>(),
                                                      std::make_shared<ManagedDialogManager>(r.Resolve<IUIThreadService>()));
    });
    // Window-scoped, so each window has its own Created list. Resolve the factory from the window
    // under test to read it.
    container.Register<Shared::Canvas::KestrovaCanvas::IDocumentInputHandlerFactory, FakeInputHandlerFactory>(window);
    // What the pages' ink surfaces read.
    container.Register<Shared::Canvas::Tools::Services::IInkToolSettings, Services::Tools::AppInkToolSettings>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // Ink settings and the canvas settings below are separate objects over the one store,
            // so a change made there is open to both.
            return std::make_shared<Services::Tools::AppInkToolSettings>(r.Resolve<AppData::Settings::AppSettings>());
        });
    container.Register<Shared::Canvas::Model::Services::Settings::ICanvasSettings, Settings::AppCanvasSettings>(
        Lifetime::Singleton(), [](const Resolver& r) {
            return std::make_shared<Settings::AppCanvasSettings>(r.Resolve<AppData::Settings::AppSettings>());
        });
    container.Register<Shared::Canvas::Services::Input::IInputCounterService,
                       Shared::Canvas::Services::Input::InputCounterService>(Lifetime::Singleton());
    container.Register<AppData::Window::IAppModelWindowRegistrar, AppData::Window::AppModelWindowRegistrar>(window);
    container.Register<ILegacyModalService, LegacyModalService>(window);
    // What the link menu reads: the selection, the dialogs, the campaign
    // and its prompt's modals.
    container.Register<AppData::UI::SelectionState>(window);
    // This service is layered on the managed dialog service of the same window, so both kinds of
    // dialog end up at one dialog manager.
    container.Register<IDialogService, DialogService>(window, [](const Resolver& r) {
        return std::make_shared<DialogService>(r.Resolve<IUIThreadService>(), r.Resolve<IManagedDialogService>());
    });
    container.Register<ICampaign, AppLaunch::NullServices::Campaign>(Lifetime::Singleton());
    // The link prompt is the only modal these windows show.
    auto modals = std::make_shared<Modal::ModalFactories>();
    // The table is filled before the lambda below takes its copy of the pointer. That copy keeps
    // the table alive after this function returns, and windows of this container share it.
    Controls::HyperLinks::RegisterHyperLinkModals(*modals);
    container.Register<Modal::IModalService, Modal::ModalService>(window, [modals](const Resolver& r) {
        // The modal service gets only a weak pointer to its scope. The scope owns the service, so
        // a strong pointer back would form a cycle and neither would be freed. The scope itself
        // must be held by a shared pointer, or the weak one is empty.
        return std::make_shared<Modal::ModalService>(r.Resolve<AppData::UI::ActiveScreenState>(),
                                                     r.CurrentScope().weak_from_this(), modals);
    });
    container.Register<KeyboardShortcutManager>(window, [](const Resolver&) {
        return KeyboardShortcutManagerFactory(std::make_shared<NoCustomShortcuts>(), std::make_shared<NoKeyboardInput>(),
                                              std::make_shared<KeyboardShortcutManagerConfiguration::DefaultShortcutKeyCommandsFactory>())
            .Create();
    });
    // To check which sounds were asked for, resolve ISoundService from the same window and read
    // the calls it recorded.
    container.Register<ISoundService, ::Kestrova::Sound::Testing::FakeSoundService>(window);
    // The tool icon the pages' ink surfaces hide under a pen.
    container.Register<VisualToolIconService>(window, [](const Resolver& r) {
        return std::make_shared<VisualToolIconService>(r.Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>());
    });
    // The canvas interface wraps the icon service of the same window, so hiding the icon through
    // either one acts on the same state.
    container.Register<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService, Services::Tools::CanvasToolIcon>(
        window, [](const Resolver& r) {
            return std::make_shared<Services::Tools::CanvasToolIcon>(r.Resolve<VisualToolIconService>());
        });
    // The application's own registration function is called in place of a copy of its list, so a
    // service added to the viewer but not registered there shows up in these tests.
    AppLaunch::RegisterDocumentViewerServices(container);
}

} // namespace Kestrova::Services::DocumentViewer::Testing
