/*
 * Connects the pens and the page ink surfaces to the application's settings and tool icon. Two
 * small adapters translate between the canvas interfaces and the application's services: one reads
 * settings and forwards a change event, the other maps icon states and pointer devices. Two
 * factory functions then check their services and return creators, one for platform-ink pens and
 * one for the ink managers of pages, whose shared ink state is set up once for each factory made.
 */
#include "Kv.App/Services/Tools/PenToolServices.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManagerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/CanvasPageInkState.h"
#include "Kv.Shared.Canvas/Services/Input/InputCounterService.h"
#include "Kv.Shared.Canvas.Tools/MicrosoftInkTool.h"
#include "Kv.Shared.Canvas.Tools/PenTool.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Tools {

using Shared::Diagnostics::Guard;

AppInkToolSettings::AppInkToolSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appSettings(std::move(appSettings))
{
    // The parameter has already been moved from, so the check has to look at the member.
    Guard::IsNotNull(_appSettings, "appSettings");
    // The settings page writes through the observable, which follows every
    // write of its key: it alone is listened to.
    const char* const property = AppData::Settings::Keys::EnablePressureSensitiveInk.Property;
    // Exactly one source is subscribed to, so a single write does not raise the event through
    // both. The handlers capture this, so the object must stay at the same address while they are
    // connected.
    if (const auto observable = _appSettings->ObservableBool(property))
        _connections.push_back(observable->Changed.Subscribe(
            [this](AppData::Settings::AppSettings* const&, const auto&) { EnablePressureSensitiveInkChanged.Raise(); }));
    else
        _connections.push_back(_appSettings->PropertyChanged.Subscribe([this, property](const QString& name) {
            // PropertyChanged reports settings by name, so changes to other ones are filtered out
            // here.
            if (name == QLatin1String(property))
                EnablePressureSensitiveInkChanged.Raise();
        }));
}

// Like the getters below, this reads the store on each call and caches nothing, so a changed
// setting counts from the next read.
bool AppInkToolSettings::EraserErasesAllAnnotations() const
{
    return _appSettings->Get(AppData::Settings::Keys::EraserErasesAllAnnotations);
}

bool AppInkToolSettings::GlobalPartialErase() const { return _appSettings->Get(AppData::Settings::Keys::GlobalPartialErase); }

bool AppInkToolSettings::IsGroupInkStrokesEnable() const
{
    return _appSettings->Get(AppData::Settings::Keys::IsGroupInkStrokesEnable);
}

int AppInkToolSettings::GroupInkStrokesTime() const
{
    return _appSettings->Get(AppData::Settings::Keys::GroupInkStrokesTime);
}

bool AppInkToolSettings::IsInkSmoothing() const { return _appSettings->Get(AppData::Settings::Keys::IsInkSmoothing); }

void AppInkToolSettings::IncrementInkToLineUseCount()
{
    _appSettings->IncrementUseCountByName(QStringLiteral("ToolPenInkToLine"));
}

CanvasToolIcon::CanvasToolIcon(std::shared_ptr<VisualToolIconService> toolIconService)
    : _toolIconService(std::move(toolIconService))
{
    Guard::IsNotNull(_toolIconService, "toolIconService");
}

namespace {

// Translates the canvas state to the application's enum of the same name. Hidden has no namesake
// here and becomes Exited, as does a value outside the enum; without a default label, compilers
// can warn when a new state is left unhandled.
VisualToolIconState ToIconState(Shared::Canvas::Tools::Services::VisualToolIconState state)
{
    using Canvas = Shared::Canvas::Tools::Services::VisualToolIconState;
    switch (state) {
    case Canvas::WaitingForInput:
        return VisualToolIconState::WaitingForInput;
    case Canvas::Annotating:
        return VisualToolIconState::Annotating;
    case Canvas::Hidden:
        break;
    }
    return VisualToolIconState::Exited;
}

// Touch is also the fallback, so a pointer type that is neither Pen nor Mouse is reported as
// Touch.
PointerDeviceType ToDevice(Shared::Canvas::Model::UI::Pointer::PointerType device)
{
    using Pointer = Shared::Canvas::Model::UI::Pointer::PointerType;
    switch (device) {
    case Pointer::Pen:
        return PointerDeviceType::Pen;
    case Pointer::Mouse:
        return PointerDeviceType::Mouse;
    case Pointer::Touch:
        break;
    }
    return PointerDeviceType::Touch;
}

} // namespace

void CanvasToolIcon::SetState(Shared::Canvas::Tools::Services::VisualToolIconState state)
{
    _toolIconService->Set(ToIconState(state));
}

// Passes the device along with the state; the overload above leaves it out, so the icon service
// gets no device from that call.
void CanvasToolIcon::SetState(Shared::Canvas::Tools::Services::VisualToolIconState state,
                              Shared::Canvas::Model::UI::Pointer::PointerType device)
{
    _toolIconService->Set(ToIconState(state), ToDevice(device));
}

Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory::PenCreator PlatformInkPenCreator(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IInkToolSettings> inkToolSettings,
    std::shared_ptr<Shared::Canvas::Services::Input::IInputTransformerService> inputTransformer,
    std::shared_ptr<Shared::Canvas::Tools::Services::IToolAnalytics> toolAnalytics,
    Shared::Canvas::Tools::ToolPathBase::EraserFactory eraserFactory)
{
    using Shared::Diagnostics::ArgumentNullException;
    // The checks run when the creator is requested, not when a pen is first made, so a missing
    // service shows up during setup.
    if (!toolIconService)
        throw ArgumentNullException(QStringLiteral("toolIconService"));
    if (!inkToolSettings)
        throw ArgumentNullException(QStringLiteral("inkToolSettings"));
    if (!inputTransformer)
        throw ArgumentNullException(QStringLiteral("inputTransformer"));
    if (!toolAnalytics)
        throw ArgumentNullException(QStringLiteral("toolAnalytics"));
    if (!eraserFactory)
        throw ArgumentNullException(QStringLiteral("eraserFactory"));
    using Shared::Canvas::Tools::Model::KvPdfTool;
    return [=](std::shared_ptr<KvPdfTool> record, bool isHighlightMode) -> std::shared_ptr<Shared::Canvas::Tools::ToolBase> {
        // Given to the ink tool so that it can make a PenTool itself, with the same services and
        // eraser factory. It takes its record as a parameter and captures none, which is why the
        // outer record can be moved into the ink tool below.
        auto touchPen = [=](std::shared_ptr<KvPdfTool> penRecord, bool highlight) {
            return std::make_shared<Shared::Canvas::Tools::PenTool>(toolIconService, inkToolSettings, inputTransformer,
                                                                   toolAnalytics, std::move(penRecord), highlight,
                                                                   eraserFactory);
        };
        return std::make_shared<Shared::Canvas::Tools::MicrosoftInkTool>(toolIconService, inkToolSettings,
                                                                         inputTransformer, toolAnalytics,
                                                                         std::move(record), isHighlightMode, touchPen,
                                                                         eraserFactory);
    };
}

// Takes the services by value, because it fills in a missing counter and later moves members out
// without affecting the caller.
Shared::Canvas::KestrovaCanvas::PageInkManagerFactory PageInkManagerFactory(PageInkServices services)
{
    using Shared::Diagnostics::ArgumentNullException;
    namespace Canvas = Shared::Canvas::KestrovaCanvas;
    if (!services.CanvasModelUI)
        throw ArgumentNullException(QStringLiteral("canvasModelUI"));
    if (!services.CanvasSettings)
        throw ArgumentNullException(QStringLiteral("canvasSettings"));
    // Created before the state below, so the pages that share the state also share this one
    // counter.
    if (!services.InputCounter)
        services.InputCounter = std::make_shared<Shared::Canvas::Services::Input::InputCounterService>();
    // Stays an empty function when there is no icon. Otherwise it captures just the icon, not the
    // whole services struct.
    std::function<void()> hideToolIcon;
    if (services.ToolIcon)
        hideToolIcon = [icon = services.ToolIcon] {
            icon->SetState(Shared::Canvas::Tools::Services::VisualToolIconState::Hidden);
        };
    // The store's settings also keep the smart-ink use count.
    std::function<void()> countInkToLine;
    // Counting works only when the group settings are the store-backed class; with null or another
    // implementation the cast gives null and the callback stays empty. The cast must come before
    // GroupSettings is moved away below.
    if (auto store = std::dynamic_pointer_cast<AppInkToolSettings>(services.GroupSettings))
        countInkToLine = [store] { store->IncrementInkToLineUseCount(); };
    // Made once, outside the per-page factory, so the managers that factory makes work on the same
    // ink state.
    auto state = std::make_shared<Canvas::Helpers::CanvasPageInkState>(
        services.CanvasModelUI, services.CanvasSettings, services.InputCounter, std::move(countInkToLine),
        std::move(hideToolIcon));
    return Canvas::DocumentViewerPageInkManagerPage::CreateFactory(
        {std::move(state), std::move(services.GroupSettings), std::move(services.Transformer),
         std::move(services.SnappingService), std::move(services.ThreadDispatcher), std::move(services.Layers)});
}

} // namespace Kestrova::Services::Tools
