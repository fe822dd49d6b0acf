#pragma once

#include "Kv.Shared.Canvas.Tools/ToolInput.h"
#include "Kv.Shared.Canvas/Gestures/PathCapture.h"

#include <memory>

namespace Kestrova::Shared::Canvas::Tools {

// A tool's stroke capture over the gesture layer's PathCapture.
class PathCaptureStroke final : public IStrokeCapture
{
public:
    // For a pointer that is already down; null when the target refuses it.
    static std::shared_ptr<PathCaptureStroke>
    Start(Gestures::IPointerTarget& target, const Gestures::IPointerElement& reference,
          const Gestures::PointerPoint& pointer, const PointerInput& startInput,
          std::shared_ptr<Canvas::Services::Input::IInputTransformerService> transformer);
    // Over a capture that has started; null for none.
    static std::shared_ptr<PathCaptureStroke> Over(std::shared_ptr<Gestures::PathCapture> capture);
    ~PathCaptureStroke() override;

    void SetUsePrecision(bool value) override { _capture->SetUsePrecision(value); }
    const std::vector<PointerInput>& Points() const override { return _points; }
    void Dispose() override;

private:
    explicit PathCaptureStroke(std::shared_ptr<Gestures::PathCapture> capture);

    std::shared_ptr<Gestures::PathCapture> _capture;
    // The capture empties its list when the path ends; the tool may still read it.
    std::vector<PointerInput> _points;
    Types::Framework::EventConnection _added;
    Types::Framework::EventConnection _ended;
    Types::Framework::EventConnection _canceled;
};

} // namespace Kestrova::Shared::Canvas::Tools
