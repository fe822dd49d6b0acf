#pragma once

#include "Kv.Shared.Canvas.Tools/ToolBase.h"
#include "Kv.Shared.Canvas/Services/Input/IInputTransformerService.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::Tools {

// The base of tools that follow one continuous pointer path: a stroke is
// Start, Apply per batch, End on release, or Reset when abandoned. A pen's
// eraser end becomes an eraser for that stroke.
class ToolPathBase : public ToolBase
{
public:
    using EraserFactory = std::function<std::shared_ptr<IEraser>()>;

    // Every service and the eraser factory are required.
    ToolPathBase(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
                 std::shared_ptr<Services::IEraserSettings> eraserSettings,
                 std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
                 EraserFactory eraserFactory);
    ~ToolPathBase() override;

    bool IsPrecise() const { return _isPrecise; }
    void SetIsPrecise(bool value) { _isPrecise = value; }
    bool EnableEraser() const { return _enableEraser; }
    void SetEnableEraser(bool value) { _enableEraser = value; }
    bool IsCapturing() const { return _pathCapture != nullptr; }
    // The page under the press of the running stroke.
    const std::shared_ptr<IToolPage>& Page() const { return _page; }

    bool ProcessPointerPressed(IToolInput& input) override;
    bool ProcessTap(IToolInput& input) override;
    bool ProcessDoubleTap(IToolInput& input) override;
    void Cancel() override;

protected:
    // A tool may hand a press to another handler.
    virtual ToolBase* DetermineHandler(IToolInput&) { return nullptr; }
    virtual void Start(const PointerInput& first) = 0;
    virtual void Apply(const std::vector<PointerInput>& inputs) = 0;
    virtual void End(const PointerInput& last) = 0;
    virtual void Reset() = 0;

    const std::shared_ptr<Services::IEraserSettings>& EraserSettings() const { return _eraserSettings; }

private:
    void OnPointsAdded(const std::vector<PointerInput>* points);
    void OnPathEnded(const PointerInput& last);
    void OnPathCanceled();
    void DropCapture();
    bool SwallowsTap(const IToolInput& input) const;

    std::shared_ptr<Services::IEraserSettings> _eraserSettings;
    std::shared_ptr<Canvas::Services::Input::IInputTransformerService> _inputTransformer;
    EraserFactory _eraserFactory;
    std::shared_ptr<IStrokeCapture> _pathCapture;
    std::shared_ptr<IToolPage> _page;
    std::shared_ptr<IEraser> _activeEraser;
    bool _isPrecise = true;
    bool _enableEraser = true;
};

} // namespace Kestrova::Shared::Canvas::Tools
