// Every service of the document viewer resolves from a window, one per
// window, and the viewer's bag of them is whole.
// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.App/Services/SelectionService.h"

#include "Services/DocumentViewer/ViewerWindowServices.h"

#include "Kv.App/Services/DocumentViewer/IViewerSelectionFactory.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayerManagerFactoryService.h"
#include "Kv.Shared.Canvas/Services/Input/IInputTransformerService.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"
#include "Kv.Shared.Canvas/Services/VisualDebugging/IVisualDebuggingToolService.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardManagerDefaultFocusControl.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Services::AppLaunch {
namespace document_viewer_registrations_test {

namespace {

using namespace Shared::Services::DependencyInjection;
namespace Canvas = Shared::Canvas::KestrovaCanvas;
using DocumentViewer::Testing::RegisterViewerWindow;

// Pairs a label for failure messages with a resolve call whose result is type-erased, so one loop
// can check services that share no base class. Of builds the entries and ViewerServices keeps the
// list; a service added there is covered by the one-per-window test without further code.
struct Service
{
    const char* Name;
    std::function<std::shared_ptr<void>(Scope&)> Resolve;
};

// The service type survives only inside the lambda. Two calls through the same entry convert from
// the same static type, so equal void pointers mean the same instance.
template <typename T>
Service Of(const char* name)
{
    return {name, [](Scope& scope) { return std::static_pointer_cast<void>(scope.Resolve<T>()); }};
}

const std::vector<Service>& ViewerServices()
{
    // Built on first use and then shared. The entries hold no scope or instance, so nothing is
    // carried from one test to the next.
    static const std::vector<Service> services = {
        Of<Shared::Canvas::Services::VisualDebugging::IVisualDebuggingToolService>("visual debugging"),
        Of<Canvas::IClipboardService>("clipboard"),
        Of<Canvas::IViewerCanvasSettings>("canvas settings"),
        Of<Shared::Canvas::Model::ICanvasModelFeatureFlags>("feature flags"),
        Of<Canvas::ITextInputUIContainer>("text input container"),
        Of<Shared::Canvas::Services::ToolInteraction::IToolInteractionService>("tool interaction"),
        Of<Canvas::VisualLayerSystem::IVisualLayerManagerFactoryService>("visual layer managers"),
        Of<Shared::Services::Keyboard::IKeyboardManagerDefaultFocusControl>("keyboard focus control"),
        Of<Canvas::IDialInputDeviceService>("dial"),
        Of<Shared::Canvas::Services::Input::IInputTransformerService>("input transformer"),
        Of<Canvas::IDocumentViewerInkCanvasProvider>("ink canvas provider"),
        Of<Canvas::ICanvasDocumentHostDisplay>("host display"),
        Of<DocumentViewer::IViewerSelectionFactory>("selection"),
    };
    return services;
}

class DocumentViewerRegistrationsTest : public ::testing::Test
{
protected:
    // The members are initialised before this body runs, so the container and the settings already
    // exist when they are handed to the registrations.
    DocumentViewerRegistrationsTest()
    {
        Shared::Diagnostics::UIThreadRegistry::Register();
        RegisterViewerWindow(*container, settings);
    }

    // Must stay declared before settings, whose initialiser asks it for the two file paths.
    // Members are destroyed in reverse, so the fixture lets go of the container and the settings
    // before the directory is removed.
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        dir.filePath(QStringLiteral("local.json")), dir.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<Container> container = Container::Create();
};

TEST_F(DocumentViewerRegistrationsTest, EveryServiceIsOnePerWindow)
{
    // Two window scopes of one container stand for two open windows.
    const auto first = container->OpenScope(ContainerScope::Window);
    const auto second = container->OpenScope(ContainerScope::Window);
    for (const auto& service : ViewerServices()) {
        const auto instance = service.Resolve(*first);
        // Stops the test here, because two null results would satisfy the equality check below.
        ASSERT_NE(instance, nullptr) << service.Name;
        EXPECT_EQ(service.Resolve(*first), instance) << service.Name;
        // The first window's instance is still held, so a different address here is a different
        // object and not reused memory.
        EXPECT_NE(service.Resolve(*second), instance) << service.Name;
    }
}

TEST_F(DocumentViewerRegistrationsTest, TheViewersServicesAreTheWindows)
{
    const auto window = container->OpenScope(ContainerScope::Window);
    // The bag refuses a missing service, so making it shows them all there.
    const auto viewer = window->Resolve<Canvas::DocumentViewerViewModel>();
    ASSERT_NE(viewer, nullptr);
    // Unlike the services, the view model is made anew at each resolve, even within one window.
    EXPECT_NE(window->Resolve<Canvas::DocumentViewerViewModel>(), viewer);
    EXPECT_EQ(viewer->Display(), window->Resolve<Canvas::ICanvasDocumentHostDisplay>());
    // The model is cast to the interface the viewer exposes, so both sides are compared as the
    // same pointer type.
    EXPECT_EQ(viewer->CanvasModelUI().get(),
              static_cast<Shared::Canvas::Model::UI::State::ICanvasModelUI*>(
                  window->Resolve<AppData::UI::AppModelUI>().get()));
    EXPECT_EQ(viewer->ThreadDispatcher(), window->Resolve<Shared::Services::Threading::IThreadDispatcher>());
    EXPECT_EQ(viewer->PointerState(), window->Resolve<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState>());
    EXPECT_EQ(viewer->DocumentInputHandlerFactory(), window->Resolve<Canvas::IDocumentInputHandlerFactory>());
    // The lasso is the tool factory's row: the fixture's factory makes none.
    ASSERT_TRUE(viewer->LassoSelectionToolFactory());
    // The first parentheses fetch the factory and the second run it; a null tool is the expected
    // result.
    EXPECT_EQ(viewer->LassoSelectionToolFactory()(), nullptr);

    // Each viewer gets the application's selection service of its own.
    Canvas::DocumentViewer item;
    // The item has its view model before the selection factory is called with it.
    item.SetViewModel(viewer);
    const auto selection = viewer->SelectionServiceFactory()(item);
    // The cast fails for null and for any other implementation, so it checks presence and concrete
    // type together.
    ASSERT_NE(std::dynamic_pointer_cast<SelectionService>(selection), nullptr);
    EXPECT_FALSE(selection->HasSelection());
    // The same item is passed again while the first service is still held, so the factory has to
    // make one per call and not one per item.
    const auto other = viewer->SelectionServiceFactory()(item);
    EXPECT_NE(other, selection);
    // Both services are disposed while the item they were made for still exists.
    other->Dispose();
    selection->Dispose();
    const auto handler = viewer->SelectionHandlerFactory()();
    ASSERT_NE(handler, nullptr);
    // A null argument is answered with false, for a press as for a tap.
    EXPECT_FALSE(handler->ProcessPointerPressed(nullptr));
    EXPECT_FALSE(handler->ProcessTap(nullptr));
}

} // namespace

} // namespace document_viewer_registrations_test
} // namespace Kestrova::Services::AppLaunch
