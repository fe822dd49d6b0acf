/*
 * Bundles the services a document viewer works with and hands them out through read-only getters.
 * One macro list names each required service once and is expanded three times: into the fields of
 * the struct, into the getters of the view model and, in the constructor, into the checks for
 * empty entries. A caller fills the struct and passes it to the view model, and from then on the
 * services are read from there. Members outside the list are declared by hand and are not checked.
 */
#pragma once

// First: the page header names Services::Threading from inside this namespace.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ICanvasModelFeatureFlags.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayerManagerFactoryService.h"

#include <functional>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::UI::Pointer {
// Forward declarations are enough here because these services are held by shared_ptr; code that
// calls one has to include its full header.
class ICanvasPointerState;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Canvas::Services::Input {
class IInputTransformerService;
}
namespace Kestrova::Shared::Canvas::Services::ToolInteraction {
class IToolInteractionService;
}
namespace Kestrova::Shared::Canvas::Services::VisualDebugging {
class IVisualDebuggingToolService;
}
namespace Kestrova::Shared::Services::Keyboard {
class IKeyboardManagerDefaultFocusControl;
}
namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// Every service the viewer uses, with the parameter name a missing one is
// reported under. Only the lasso and ink manager factories may be left
// empty; without the latter no page inks on its surface.
#define KV_DOCUMENT_VIEWER_SERVICES(X)                                                                               \
    X(std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService>, VisualDebuggingToolService,           \
      "visualDebuggingToolService")                                                                                  \
    X(std::shared_ptr<IClipboardService>, ClipboardService, "clipboardService")                                     \
    X(std::shared_ptr<Model::UI::State::ICanvasModelUI>, CanvasModelUI, "canvasModelUI")                            \
    X(std::shared_ptr<IViewerCanvasSettings>, CanvasSettings, "canvasSettings")                                     \
    X(std::shared_ptr<Model::UI::Pointer::ICanvasPointerState>, PointerState, "pointerState")                       \
    X(std::shared_ptr<Model::ICanvasModelFeatureFlags>, FeatureFlags, "featureFlags")                               \
    X(std::shared_ptr<ITextInputUIContainer>, TextInputUIContainer, "textInputUIContainer")                         \
    X(std::shared_ptr<Services::ToolInteraction::IToolInteractionService>, ToolInteractionService,                  \
      "toolInteractionService")                                                                                      \
    X(std::shared_ptr<VisualLayerSystem::IVisualLayerManagerFactoryService>, VisualLayerManagerFactoryService,      \
      "visualLayerManagerFactoryService")                                                                            \
    X(std::shared_ptr<Shared::Services::Keyboard::IKeyboardManagerDefaultFocusControl>, KeyboardShortcutManager,    \
      "keyboardShortcutManager")                                                                                     \
    X(std::shared_ptr<IDocumentInputHandlerFactory>, DocumentInputHandlerFactory, "documentInputHandlerFactory")    \
    X(std::shared_ptr<IDialInputDeviceService>, DialInputDeviceService, "dialInputDeviceService")                   \
    X(std::shared_ptr<Services::Input::IInputTransformerService>, InputTransformer, "inputTransformer")             \
    X(std::shared_ptr<IDocumentViewerInkCanvasProvider>, InkCanvasProvider, "inkCanvasProvider")                    \
    X(std::shared_ptr<ICanvasDocumentHostDisplay>, Display, "display")                                              \
    X(std::shared_ptr<Shared::Services::Threading::IThreadDispatcher>, ThreadDispatcher, "threadDispatcher")        \
    X(std::function<std::shared_ptr<ISelectionService>(DocumentViewer&)>, SelectionServiceFactory,                  \
      "selectionServiceFactory")                                                                                     \
    X(std::function<std::shared_ptr<IFallbackDocumentInputHandler>()>, SelectionHandlerFactory,                     \
      "selectionHandlerFactory")

// Filled field by field before the view model takes it. Nothing is verified at this stage, so an
// incomplete set shows up only when the view model's constructor runs.
struct DocumentViewerServices
{
// The type is a macro argument, so a comma outside parentheses, as in a template with two
// arguments, would split it in two; such a type needs an alias first. The ClipboardService entry,
// for example, becomes a shared_ptr field of that name, and its third argument goes unused here.
#define KV_DECLARE_SERVICE(type, name, param) type name;
    KV_DOCUMENT_VIEWER_SERVICES(KV_DECLARE_SERVICE)
#undef KV_DECLARE_SERVICE
    std::function<std::shared_ptr<ILassoSelectionTool>()> LassoSelectionToolFactory;
    PageInkManagerFactory InkManagerFactory;
    // Optional: told when the pointer enters (true) or leaves a page, so the
    // floating tool icon shows only over the document.
    std::function<void(bool)> PointerInVisibleArea;
    // Optional: the developer switch that outlines every tile.
    std::shared_ptr<const ITestScenarioPageBorders> TestScenarioPageBorders;
};

// The bag of services the viewer and its pages need.
class DocumentViewerViewModel
{
public:
    // Fails with an argument-null error naming the first missing service.
    explicit DocumentViewerViewModel(DocumentViewerServices services);

// Returns a reference into _services, so reading a service copies nothing, but the reference lasts
// only as long as the view model. Copy the shared_ptr to keep a service longer.
#define KV_SERVICE_GETTER(type, name, param)                                                                           \
    const type& name() const { return _services.name; }
    KV_DOCUMENT_VIEWER_SERVICES(KV_SERVICE_GETTER)
#undef KV_SERVICE_GETTER
    const std::function<std::shared_ptr<ILassoSelectionTool>()>& LassoSelectionToolFactory() const
    {
        // May be empty, and calling an empty std::function throws std::bad_function_call, so test
        // it before use.
        return _services.LassoSelectionToolFactory;
    }
    // Kept out of the service list because the constructor would then refuse an empty factory.
    const PageInkManagerFactory& InkManagerFactory() const { return _services.InkManagerFactory; }
    const std::function<void(bool)>& PointerInVisibleArea() const { return _services.PointerInVisibleArea; }
    const std::shared_ptr<const ITestScenarioPageBorders>& TestScenarioPageBorders() const
    {
        // Null when no switch was supplied.
        return _services.TestScenarioPageBorders;
    }

    bool IsDisposed() const { return _isDisposed; }
    // Only sets the flag: the services stay held and the getters keep returning them, so users
    // have to ask IsDisposed themselves. Calling it again changes nothing.
    void Dispose() { _isDisposed = true; }

private:
    // The shared_ptr members keep their services alive at least as long as the view model holds
    // them.
    DocumentViewerServices _services;
    bool _isDisposed = false;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
