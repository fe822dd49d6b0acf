/*
 * Works out whether the current tool's icon is visible and raises events for the view. Canvas
 * property changes, pointer states and visible-area reports each update a stored input, after
 * which UpdateVisibility combines them all. Visibility is decided in that one place and announced
 * only when it flips.
 */
#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <algorithm>

namespace Kestrova::Services {

using Shared::Canvas::Tools::Model::KvPdfToolType;

VisualToolIconService::VisualToolIconService(std::shared_ptr<ICanvasModelUI> canvasModelUI)
    : _canvasModelUI(std::move(canvasModelUI))
    , _excludedToolTypes{KvPdfToolType::Pan, KvPdfToolType::Pen1, KvPdfToolType::Pen2, KvPdfToolType::HighlightPen,
                         KvPdfToolType::Signature}
{
    if (!_canvasModelUI)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("canvasModelUI"));
    _canvasConnection = _canvasModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("IsShowToolIcon"))
            EnableToolIcon(_canvasModelUI->IsShowToolIcon());
        else if (name == QLatin1String("CurrentTool"))
            SynchroniseCurrentTool(_canvasModelUI->CurrentTool());
    });
    // Picks up the tool that was current before the subscription. The enabled flag is not read
    // here, so the icon stays hidden until SynchroniseToolIcon runs or IsShowToolIcon changes.
    SynchroniseCurrentTool(_canvasModelUI->CurrentTool());
}

// Repeats the enabled flag and the tool for a view that subscribed after construction and so
// missed the first events.
void VisualToolIconService::SynchroniseToolIcon()
{
    EnableToolIcon(_canvasModelUI->IsShowToolIcon());
    if (_tool && ToolPropertyChanged.HasSubscribers())
        ToolPropertyChanged.Raise(*this, VisualToolIconEventArgs(_tool));
}

void VisualToolIconService::Set(VisualToolIconState state)
{
    // The last reported device is remembered: after a pen, a request for WaitingForInput stores
    // Exited until another device is reported.
    _state = _pointerDeviceType == PointerDeviceType::Pen ? VisualToolIconState::Exited : state;
    UpdateVisibility();
}

void VisualToolIconService::Set(VisualToolIconState state, PointerDeviceType pointerDeviceType)
{
    // Stored first, because the one-argument Set reads it.
    _pointerDeviceType = pointerDeviceType;
    Set(state);
}

void VisualToolIconService::SetInVisibleArea(bool isInVisibleArea)
{
    _inVisibleArea = isInVisibleArea;
    UpdateVisibility();
}

void VisualToolIconService::SynchroniseCurrentTool(std::shared_ptr<KvPdfTool> tool)
{
    _tool = std::move(tool);
    ToolPropertyChanged.Raise(*this, VisualToolIconEventArgs(_tool));
    if (_tool) {
        const KvPdfTool* key = _tool.get();
        // Drops this tool's earlier connection. Otherwise switching from A to B and back to A
        // would raise the event twice for one change of A.
        std::erase_if(_toolConnections, [key](const auto& entry) { return entry.first == key; });
        _toolConnections.emplace_back(key, _tool->PropertyChanged.Subscribe([this](const QString&) {
            ToolPropertyChanged.Raise(*this, VisualToolIconEventArgs(_tool));
        }));
    }
    UpdateVisibility();
}

void VisualToolIconService::EnableToolIcon(bool isEnabled)
{
    _enable = isEnabled;
    EnableToolIconChanged.Raise(*this, isEnabled);
    UpdateVisibility();
}

void VisualToolIconService::UpdateVisibility()
{
    bool visible = _state == VisualToolIconState::WaitingForInput && _inVisibleArea;
    // Without a tool nothing is excluded, so only the other inputs count. With Pen1 the icon stays
    // hidden even while waiting inside the visible area.
    const bool excluded = _tool && !_excludedToolTypes.empty()
                          && std::find(_excludedToolTypes.begin(), _excludedToolTypes.end(), _tool->Type())
                                 != _excludedToolTypes.end();
    if (excluded || !_enable)
        visible = false;
    if (visible != _visible) {
        // Stored before the event, so a handler that calls IsVisible sees the new value.
        _visible = visible;
        VisibilityChanged.Raise(*this, visible);
    }
}

} // namespace Kestrova::Services
