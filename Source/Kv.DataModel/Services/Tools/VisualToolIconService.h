#pragma once

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <vector>

namespace Kestrova::Services {

enum class VisualToolIconState {
    Initial = 0,
    WaitingForInput = 1,
    Annotating = 2,
    Exited = 3,
};

// The device of the pointer over the document.
enum class PointerDeviceType {
    Touch = 0,
    Pen = 1,
    Mouse = 2,
};

class VisualToolIconEventArgs
{
public:
    explicit VisualToolIconEventArgs(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool)
        : _tool(std::move(tool))
    {
    }
    const std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>& Tool() const { return _tool; }

private:
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> _tool;
};

// What the icon's view listens to.
class IVisualToolIconService
{
public:
    virtual ~IVisualToolIconService() = default;
    virtual void SynchroniseToolIcon() = 0;
    Shared::Types::Framework::Event<const IVisualToolIconService&, const VisualToolIconEventArgs&> ToolPropertyChanged;
    Shared::Types::Framework::Event<const IVisualToolIconService&, bool> VisibilityChanged;
    Shared::Types::Framework::Event<const IVisualToolIconService&, bool> EnableToolIconChanged;
};

// What the tools and the viewer report.
class ICanvasVisualToolIconService
{
public:
    virtual ~ICanvasVisualToolIconService() = default;
    virtual void Set(VisualToolIconState state) = 0;
    virtual void SetInVisibleArea(bool isInVisibleArea) = 0;
};

// Shows the current tool's icon by the pointer only while the canvas waits
// for input inside the visible area, the icon is enabled and the tool is not
// one of the drawing kinds that show their own cursor; a pen always hides it.
// Used on the UI thread.
class VisualToolIconService final : public IVisualToolIconService, public ICanvasVisualToolIconService
{
public:
    using ICanvasModelUI = Shared::Canvas::Model::UI::State::ICanvasModelUI;
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;

    // Throws ArgumentNullException ("canvasModelUI").
    explicit VisualToolIconService(std::shared_ptr<ICanvasModelUI> canvasModelUI);

    void SynchroniseToolIcon() override;
    void Set(VisualToolIconState state) override;
    void Set(VisualToolIconState state, PointerDeviceType pointerDeviceType);
    void SetInVisibleArea(bool isInVisibleArea) override;

    bool IsVisible() const { return _visible; }

private:
    void SynchroniseCurrentTool(std::shared_ptr<KvPdfTool> tool);
    void EnableToolIcon(bool isEnabled);
    void UpdateVisibility();

    std::shared_ptr<ICanvasModelUI> _canvasModelUI;
    bool _enable = false;
    bool _visible = false;
    bool _inVisibleArea = false;
    VisualToolIconState _state = VisualToolIconState::Initial;
    PointerDeviceType _pointerDeviceType = PointerDeviceType::Touch;
    std::shared_ptr<KvPdfTool> _tool;
    const std::vector<Shared::Canvas::Tools::Model::KvPdfToolType> _excludedToolTypes;
    Shared::Types::Framework::EventConnection _canvasConnection;
    // One per tool that was ever current: a tool that stops being current
    // still reports its changes.
    std::vector<std::pair<const KvPdfTool*, Shared::Types::Framework::EventConnection>> _toolConnections;
};

} // namespace Kestrova::Services
