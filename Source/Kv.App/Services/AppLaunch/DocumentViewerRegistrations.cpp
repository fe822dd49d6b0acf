/*
 * Fills a dependency container with what a document viewer needs and holds the recipes for its two
 * largest pieces. RegisterDocumentViewerServices stores factories; the work happens later, when a
 * viewer model is resolved and MakeViewerViewModel gathers its services into one struct. That step
 * also resolves the selection factory, which MakeSelectionFactory builds once per window. Viewer
 * models are made per request while the services registered here live per window, so viewers in
 * one window share their settings, text box container and input transformer.
 * RegisterDocumentViewerFeatures adds the viewer's add-ons and runs as the last step of the main
 * registration.
 */
#include "Kv.App/Services/AppLaunch/DocumentViewerRegistrations.h"

#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"

// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.App/Services/SelectionServiceFactory.h"
#include "Kv.App/Views/Measurement/MeasurementLabelService.h"

#include "Kv.App/Controls/DocumentViewer/DocumentViewerInkCanvasProvider.h"
#include "Kv.App/Controls/DocumentViewer/Features/FormManager.h"
#include "Kv.App/Controls/DocumentViewer/Features/ToolSwitchingFeature.h"
#include "Kv.App/Controls/DocumentViewer/Features/AudioRecordingUIFeature.h"
#include "Kv.App/Controls/DocumentViewer/Features/BookmarksFeature.h"
#include "Kv.App/Controls/DocumentViewer/Features/CanvasAnalyticsFeature.h"
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentSignatureBox.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.App/Services/Dial/DialInputDeviceService.h"
#include "Kv.App/Services/Tools/PenToolServices.h"
#include "Kv.App/Services/Tools/SelectionToolServices.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/AppSelectionToolSettings.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInput.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/HyperLinkSelectionService.h"
#include "Kv.App/Services/AppLaunch/HyperLinkRegistrations.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/Dial/IRadialControllerSource.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/FormSignatureChooser.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"

#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconViewModel.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"

#include "Kv.App/Services/DocumentViewer/CanvasDocumentHostDisplay.h"
#include "Kv.App/Services/DocumentViewer/CanvasFeatureFlags.h"
#include "Kv.App/Services/DocumentViewer/NoClipboardService.h"
#include "Kv.App/Services/DocumentViewer/TestScenarioPageBorders.h"
#include "Kv.App/Services/Fonts/FontService.h"
#include "Kv.App/TextBoxUIContainer.h"
#include "Kv.App/Services/DocumentViewer/ViewerCanvasSettings.h"
#include "Kv.App/Services/DocumentViewer/ViewerDefaultFocusControl.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerManagerFactoryService.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/TextInput.h"
#include "Kv.Shared.Canvas/Services/Input/IInputCounterService.h"
#include "Kv.Shared.Canvas/Services/Input/InputTransformerService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"
#include "Kv.Shared.Canvas.Tools/LassoSelectionTool.h"
#include "Kv.Shared.Canvas.Tools/Services/ToolServices.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/ToolInteractionService.h"
#include "Kv.Shared.Canvas/Services/VisualDebugging/IdentityVisualDebuggingToolService.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/ICanvasPointerState.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

namespace Kestrova::Services::AppLaunch {

using namespace Shared::Services::DependencyInjection;
namespace Canvas = Shared::Canvas::KestrovaCanvas;
namespace Viewer = Services::DocumentViewer;

namespace {

// Ties an instance to the window's container scope: two viewers in one window resolve the same
// object, while two windows get one each. Parts that meet through a common object, such as the
// text box container, depend on this.
constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);

using Shared::Canvas::Model::ICanvasModelFeatureFlags;
using Shared::Canvas::Model::UI::Pointer::ICanvasPointerState;
using Shared::Canvas::Model::UI::State::ICanvasModelUI;
using Shared::Canvas::Services::Input::IInputTransformerService;
using Shared::Canvas::Services::Input::InputTransformerService;
using Shared::Canvas::Services::ToolInteraction::IToolInteractionService;
using Shared::Canvas::Services::ToolInteraction::ToolInteractionService;
using Shared::Canvas::Services::VisualDebugging::IdentityVisualDebuggingToolService;
using Shared::Canvas::Services::VisualDebugging::IVisualDebuggingToolService;
using Shared::Services::Keyboard::IKeyboardManagerDefaultFocusControl;
using Shared::Services::Threading::IThreadDispatcher;
using Canvas::VisualLayerSystem::IVisualLayerManagerFactoryService;
using Canvas::VisualLayerSystem::VisualLayerManagerFactoryService;

// Runs anew for each viewer model requested. It first resolves the plain services into the struct,
// then builds the factories and callbacks from them, so the order matters: a later entry that
// reads a field of s needs that field already set.
std::shared_ptr<Canvas::DocumentViewerViewModel> MakeViewerViewModel(const Resolver& r)
{
    Canvas::DocumentViewerServices s;
    s.VisualDebuggingToolService = r.Resolve<IVisualDebuggingToolService>();
    s.ClipboardService = r.Resolve<Canvas::IClipboardService>();
    // Read again below by the ink manager factory, its snapping service and the selection handler
    // factory. Setting it later would hand them a null model.
    s.CanvasModelUI = r.Resolve<ICanvasModelUI>();
    s.CanvasSettings = r.Resolve<Canvas::IViewerCanvasSettings>();
    s.PointerState = r.Resolve<ICanvasPointerState>();
    s.FeatureFlags = r.Resolve<ICanvasModelFeatureFlags>();
    s.TextInputUIContainer = r.Resolve<Canvas::ITextInputUIContainer>();
    s.ToolInteractionService = r.Resolve<IToolInteractionService>();
    s.VisualLayerManagerFactoryService = r.Resolve<IVisualLayerManagerFactoryService>();
    s.KeyboardShortcutManager = r.Resolve<IKeyboardManagerDefaultFocusControl>();
    // Must be set before the lasso factory, whose capture copies this pointer at the moment the
    // lambda is created.
    s.DocumentInputHandlerFactory = r.Resolve<Canvas::IDocumentInputHandlerFactory>();
    s.DialInputDeviceService = r.Resolve<Canvas::IDialInputDeviceService>();
    // The ink managers receive this same transformer, so the viewer and its inking map input
    // through one object.
    s.InputTransformer = r.Resolve<IInputTransformerService>();
    s.InkCanvasProvider = r.Resolve<Canvas::IDocumentViewerInkCanvasProvider>();
    s.Display = r.Resolve<Canvas::ICanvasDocumentHostDisplay>();
    s.ThreadDispatcher = r.Resolve<IThreadDispatcher>();
    // Made directly instead of resolved, so each viewer model has its own borders object over the
    // resolved test scenarios.
    s.TestScenarioPageBorders = std::make_shared<Viewer::TestScenarioPageBorders>(
        r.Resolve<AppData::Testing::CanvasTestingScenarios>());
    // Each page inks on its own surface: the platform pen's strokes.
    s.InkManagerFactory = Tools::PageInkManagerFactory(
        {s.CanvasModelUI, s.CanvasSettings, r.Resolve<Shared::Canvas::Tools::Services::IInkToolSettings>(),
         std::make_shared<Shared::Canvas::Services::Snapping::SnappingService>(
             s.CanvasModelUI, r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>()),
         s.InputTransformer, s.ThreadDispatcher, s.VisualLayerManagerFactoryService,
         r.Resolve<Shared::Canvas::Services::Input::IInputCounterService>(),
         r.Resolve<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService>()});
    // The floating tool icon shows only while the pointer is over a page.
    s.PointerInVisibleArea = [icon = r.Resolve<Kestrova::Services::VisualToolIconService>()](bool inside) {
        // The callback holds its own pointer to the icon service, so it needs neither the resolver
        // nor the struct once this function has returned.
        icon->SetInVisibleArea(inside);
    };
    // A Control or middle-button press, or the pen's barrel, draws the
    // window's lasso.
    s.LassoSelectionToolFactory = [handlers = s.DocumentInputHandlerFactory]()
        -> std::shared_ptr<Canvas::ILassoSelectionTool> {
        using Shared::Canvas::Tools::Model::KvPdfTool;
        // The input handler factory works from a tool record, so one is made up here with the
        // lasso type. This gives a lasso whichever tool the user has selected, and a fresh record
        // on each call.
        auto record = KvPdfTool::Create(
            Shared::Canvas::Tools::Model::KvPdfToolType::LassoSelect, Shared::Types::Numerics::ProportionF(1.0f),
            Shared::Types::Numerics::UFloat(1.0f), Shared::Types::Color::ColorComponents(0xFF000000u), {},
            KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None,
            Shared::Types::Color::ColorComponents(0u), Shared::Types::Numerics::ProportionF(1.0f));
        // The factory returns a general handler, and only a ToolInputHandler exposes the tool it
        // drives. With another kind of handler, or none, the cast gives null and the next step
        // passes that on.
        const auto handler =
            std::dynamic_pointer_cast<Shared::Canvas::Tools::ViewerInput::ToolInputHandler>(handlers->Create(record));
        // A second cast confirms that the handler's tool really is a lasso. A null handler is
        // tested first because Tool() could not be called on it.
        auto lasso = handler ? std::dynamic_pointer_cast<Shared::Canvas::Tools::LassoSelectionTool>(handler->Tool())
                             : nullptr;
        // Whoever calls this factory has to accept null, which means that no lasso could be made.
        // Otherwise the new handler takes over the lasso pointer, and the ToolInputHandler it came
        // from can be released when the lambda ends.
        return lasso ? Shared::Canvas::Tools::LassoSelectionHandler::Create(std::move(lasso)) : nullptr;
    };
    // One factory serves the whole window, but the lambda below asks it for a separate selection
    // service for each viewer passed in. Capturing the pointer by value keeps the factory alive as
    // long as the viewer model may call it.
    auto selection = r.Resolve<Viewer::IViewerSelectionFactory>();
    s.SelectionServiceFactory = [selection](Canvas::DocumentViewer& viewer) {
        return selection->CreateSelectionService(viewer);
    };
    // Taps without a tool select, follow links and open form fields.
    auto selectionSettings = std::make_shared<Controls::AppSelectionToolSettings>(r.Resolve<AppData::Settings::AppSettings>());
    auto navigation = r.Resolve<INavigationService>();
    auto dialogs = r.Resolve<IManagedDialogService>();
    // The services are matched to their slots by position, so a new one has to go where the
    // factory's parameter type expects it. The geometry service is created here for this viewer
    // model; the others come from the resolver or from s.
    s.SelectionHandlerFactory = Tools::DocumentSelectionHandlerFactory(
        {navigation, r.Resolve<Controls::ILinkPromptService>(), dialogs, selectionSettings, s.CanvasModelUI,
         std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>(),
         r.Resolve<Controls::HyperLinkSelectionService>(), r.Resolve<Kestrova::Services::ICampaign>()});
    // Moving empties s, so nothing may read it after this line. The callbacks above are
    // unaffected, because they captured copies of the pointers and not the struct itself.
    return std::make_shared<Canvas::DocumentViewerViewModel>(std::move(s));
}

// Each viewer's selection service over the window's: text boxes and
// callouts edited in place, sound notes played by the window's sound
// service; a selected line on a measured page shows its length.
std::shared_ptr<AppSelectionServiceFactory> MakeSelectionFactory(const Resolver& r)
{
    // These three are resolved up front because the editor lambdas below run later, when text is
    // edited. They capture the pointers by value and leave out r, which is only a reference lent
    // for this call.
    auto model = r.Resolve<ICanvasModelUI>();
    auto textBoxes = r.Resolve<Canvas::ITextInputUIContainer>();
    auto viewerSettings = r.Resolve<Canvas::IViewerCanvasSettings>();
    // Only used when no editor is set; the editors below always are.
    auto unavailable = std::make_shared<UnavailableTextEditing>();
    SelectionServiceServices s;
    s.CanvasModelUI = model;
    // Selections read the application settings through their own adapter. The text editors below
    // get viewerSettings instead, the object that the viewer models also use.
    s.CanvasSettings = std::make_shared<AppSelectionCanvasSettings>(r.Resolve<AppData::Settings::AppSettings>());
    s.AppWindowRegistrar = r.Resolve<AppData::Window::IAppModelWindowRegistrar>();
    s.LegacyModalService = r.Resolve<ILegacyModalService>();
    s.KeyboardShortcutManager = r.Resolve<KeyboardShortcutManager>();
    s.ThreadDispatcher = r.Resolve<IThreadDispatcher>();
    // The same object also fills TextInputFactory further down, so its class has to implement both
    // factory interfaces.
    s.FreeTextInputFactory = unavailable;
    // The lambda builds a new FreeTextInput each time it is called, but every one works in the
    // window's text box container. With two boxes edited in turn, there can be two inputs and
    // still one container.
    s.FreeTextEditor = std::make_shared<Controls::FreeTextInputFactory>(model, [textBoxes, model, viewerSettings] {
        return std::make_shared<Controls::FreeTextInput>(textBoxes, model, viewerSettings);
    });
    s.TextInputFactory = unavailable;
    // Callouts follow the same pattern with a different input class, the canvas's own TextInput,
    // so a change to text box editing in FreeTextInput does not by itself reach callouts.
    s.CalloutEditor = std::make_shared<Controls::TextInputFactory>(model, [textBoxes, model, viewerSettings] {
        return std::make_shared<Canvas::Helpers::TextInput>(textBoxes, model, viewerSettings);
    });
    // Created once with the selection factory and so shared by the window's selections. The ink
    // managers have separate snapping services, one for each viewer model, built from the same two
    // kinds of service.
    s.SnappingService = std::make_shared<Shared::Canvas::Services::Snapping::SnappingService>(
        model, r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>());
    // Selections expect a note player, so the sound service is wrapped in an adapter. The audio
    // recording feature resolves ISoundService directly.
    s.SoundService = std::make_shared<SoundServiceNotePlayer>(r.Resolve<ISoundService>());
    s.TextInputUIContainer = textBoxes;
    // Resolved through the interface registered below, so the label service can be exchanged there
    // without touching this function.
    s.MeasurementLabelService = r.Resolve<Shared::Canvas::Services::Selection::IMeasurementLabelService>();
    return std::make_shared<AppSelectionServiceFactory>(std::move(s));
}

} // namespace

// Registers factories without running them, so their order here does not have to follow their
// dependencies. Services resolved in them but registered elsewhere, such as AppSettings,
// IThreadDispatcher and ICanvasModelUI, must be in the container by the time a viewer model is
// resolved.
void RegisterDocumentViewerServices(Container& container)
{
    // Adapts the application's DocumentHostDisplay to the interface the canvas knows. The viewer
    // model and the form manager both resolve it and, within a window, receive the same adapter.
    container.Register<Canvas::ICanvasDocumentHostDisplay, Viewer::CanvasDocumentHostDisplay>(
        Window, [](const Resolver& r) {
            return std::make_shared<Viewer::CanvasDocumentHostDisplay>(r.Resolve<AppData::UI::DocumentHostDisplay>());
        });
    // Both the viewer model and the text editors of the selection factory use this object, so a
    // window's viewers and editors see the same settings.
    container.Register<Canvas::IViewerCanvasSettings, Viewer::ViewerCanvasSettings>(Window, [](const Resolver& r) {
        return std::make_shared<Viewer::ViewerCanvasSettings>(r.Resolve<AppData::Settings::AppSettings>());
    });
    container.Register<Canvas::IClipboardService, Viewer::NoClipboardService>(Window);
    // The measurement labels of the window's selections.
    container.Register<Shared::Canvas::Services::Selection::IMeasurementLabelService,
                       ::Kestrova::Views::Measurement::MeasurementLabelService>(Window, [](const Resolver& r) {
        return std::make_shared<::Kestrova::Views::Measurement::MeasurementLabelService>(
            r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>());
    });
    // The whole set of selection services is assembled once per window, on first use, and then
    // reused. Anything created inside MakeSelectionFactory is therefore shared by that window's
    // viewers.
    container.Register<Viewer::IViewerSelectionFactory, AppSelectionServiceFactory>(Window, &MakeSelectionFactory);
    RegisterHyperLinkServices(container);
    // Has to be one per window: the viewer model is given this container and the selection
    // factory's editors put their inputs to work in it. Separate instances would leave an editor
    // using a container its viewer does not hold.
    container.Register<Canvas::ITextInputUIContainer, ::Kestrova::TextBoxUIContainer>(Window, [](const Resolver& r) {
        return std::make_shared<::Kestrova::TextBoxUIContainer>(r.Resolve<IFontService>());
    });
    container.Register<Canvas::IDocumentViewerInkCanvasProvider, Controls::DocumentViewerInkCanvasProvider>(Window);
    container.Register<IKeyboardManagerDefaultFocusControl, Viewer::ViewerDefaultFocusControl>(Window);
    container.Register<ICanvasModelFeatureFlags, Viewer::CanvasFeatureFlags>(Window);
    container.Register<IVisualLayerManagerFactoryService, VisualLayerManagerFactoryService>(Window);
    container.Register<IToolInteractionService, ToolInteractionService>(Window);
    container.Register<IInputTransformerService, InputTransformerService>(Window);
    // Resolved by the viewer model and by the debugging overlay below. The window lifetime is what
    // makes them talk to the same service.
    container.Register<IVisualDebuggingToolService, IdentityVisualDebuggingToolService>(Window);
    container.Register<Canvas::IDialInputDeviceService, DialInputDeviceService>(Window, [](const Resolver& r) {
        // No dial reaches this desktop yet: the source reports none.
        return std::make_shared<DialInputDeviceService>(r.Resolve<IUIThreadService>(),
                                                        std::make_shared<Dial::NoRadialControllerSource>());
    });
    // The one registration here that is not per window. Opening two documents in a window gives
    // two viewer models, each with its own ink factory and callbacks, over the same window
    // services.
    container.Register<Canvas::DocumentViewerViewModel>(Lifetime::PerRequest(), &MakeViewerViewModel);
    // The overlays the document view lays over its viewer, one each per window.
    using WindowFacade = Kestrova::Services::WindowManagement::IApplicationWindowFacade;
    namespace Layers = Controls::DocViewer::Layers;
    // The overlay reads the icon service that the viewer model's pointer callback updates. The two
    // work together only if VisualToolIconService resolves to one instance within the window.
    container.Register<Layers::VisualToolIconViewModel>(Window, [](const Resolver& r) {
        return std::make_shared<Layers::VisualToolIconViewModel>(
            r.Resolve<IUIThreadService>(), r.Resolve<WindowFacade>(), r.Resolve<Kestrova::Services::VisualToolIconService>());
    });
    // Takes the same debugging service as the viewers of this window, so the overlay and the
    // canvas share its state.
    container.Register<Layers::VisualDebuggingToolViewModel>(Window, [](const Resolver& r) {
        return std::make_shared<Layers::VisualDebuggingToolViewModel>(r.Resolve<IVisualDebuggingToolService>(),
                                                                      r.Resolve<WindowFacade>(), r.Resolve<IUIThreadService>());
    });
    container.Register<Layers::NoteAnnotationToolTipViewModel>(Window, [](const Resolver& r) {
        return std::make_shared<Layers::NoteAnnotationToolTipViewModel>(r.Resolve<WindowFacade>(),
                                                                        r.Resolve<IUIThreadService>());
    });
    // Already included here, so a caller of this function should not register the features a
    // second time on the same container.
    RegisterDocumentViewerFeatures(container);
}

// Puts five implementations under the one interface IDocumentViewerFeature. Whoever attaches them
// has to resolve the full set, since asking for a single instance cannot yield all five. A new
// add-on needs just another registration here with the same interface and lifetime.
void RegisterDocumentViewerFeatures(Shared::Services::DependencyInjection::Container& container)
{
    namespace Features = Controls::DocumentViewerFeatures;
    using Canvas::IDocumentViewerFeature;
    // Hides the constant of the same name at the top and has the same value. A change to one
    // lifetime does not carry over to the other.
    const auto Window = Lifetime::Scoped(Shared::Services::DependencyInjection::ContainerScope::Window);
    // The viewer's add-ons, one each per window; the document view attaches them.
    container.Register<IDocumentViewerFeature, Features::FormManager>(Window, [](const Resolver& r) {
        // A signature field's "SIGN" box opens the signature bank in the
        // window's forms and shows the one picked; nothing is written.
        auto chooser = std::make_shared<Views::Parts::Dialogs::FormSignatureChooser>(
            r.Resolve<ILegacyModalService>(),
            Views::Parts::Dialogs::FormSignatureChooser::FormsOf(r.Resolve<Signatures::ISignatureService>(),
                                                                 r.Resolve<IDialogService>()));
        // The form manager calls this for each signature field it needs a box for. All the boxes
        // share the one chooser made above, which the lambda keeps alive for as long as the form
        // manager holds the factory.
        Features::FormManager::SignatureBoxFactory signatures =
            [chooser](QQmlEngine& engine, std::shared_ptr<Shared::Document::Annotations::IDocumentWidgetSignature> data) {
                // The box gets a callback and not the chooser itself, so it knows nothing of the
                // dialogs. The inner capture copies the pointer again, letting a box outlive the
                // factory that made it.
                return Controls::DocumentSignatureBox::Create(engine, std::move(data),
                                                              [chooser] { return chooser->Choose(); });
            };
        return std::make_shared<Features::FormManager>(std::move(signatures), r.Resolve<IThreadDispatcher>(),
                                                       r.Resolve<Canvas::ICanvasDocumentHostDisplay>());
    });
    // Uses the same handler factory interface as the viewer model, together with the tools state.
    container.Register<IDocumentViewerFeature, Features::BookmarksFeature>(Window, [](const Resolver& r) {
        return std::make_shared<Features::BookmarksFeature>(r.Resolve<AppData::IToolsState>(),
                                                            r.Resolve<Canvas::IDocumentInputHandlerFactory>());
    });
    container.Register<IDocumentViewerFeature, Features::AudioRecordingUIFeature>(Window, [](const Resolver& r) {
        return std::make_shared<Features::AudioRecordingUIFeature>(r.Resolve<AppData::UI::AppModelUI>(),
                                                                   r.Resolve<ISoundService>());
    });
    // Needs both the canvas model and the application's tools state, the two places between which
    // a tool change has to be carried, plus the dispatcher for work on its thread.
    container.Register<IDocumentViewerFeature, Features::ToolSwitchingFeature>(Window, [](const Resolver& r) {
        return std::make_shared<Features::ToolSwitchingFeature>(
            r.Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>(), r.Resolve<AppData::IToolsState>(),
            r.Resolve<IThreadDispatcher>());
    });
    // Reports through ICampaign, the interface that the selection handlers are also given, and
    // reads the canvas model and settings for its facts.
    container.Register<IDocumentViewerFeature, Features::CanvasAnalyticsFeature>(Window, [](const Resolver& r) {
        return std::make_shared<Features::CanvasAnalyticsFeature>(
            r.Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>(), r.Resolve<Kestrova::Services::ICampaign>(),
            r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>());
    });
}

} // namespace Kestrova::Services::AppLaunch
