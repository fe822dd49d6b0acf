#pragma once

#include "Kv.Shared.Canvas/Gestures/IPointerTarget.h"
#include "Kv.Shared.Canvas/Services/Input/IInputTransformerService.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Canvas::Gestures {

// Records the path of one pointer over a target, from press to release,
// positions taken relative to a reference element. A lost capture or a
// cancel drops the path and raises Canceled, so its user can end the stroke
// it began. UI thread only; the elements must outlive the capture.
class PathCapture : public std::enable_shared_from_this<PathCapture>
{
public:
    using PointerInput = Model::UI::Pointer::PointerInput;
    using Sender = const std::shared_ptr<PathCapture>&;

    // Waits for a press on target.
    static std::shared_ptr<PathCapture> Create(IPointerTarget& target, const IPointerElement& reference,
                                               QVariant state = {});
    // For a pointer that is already down: null when the target refuses the
    // capture or the pointer's device kind is unknown.
    static std::shared_ptr<PathCapture> Start(IPointerTarget& target, const IPointerElement& reference,
                                              const PointerPoint& pointer, const PointerInput& startInput,
                                              std::shared_ptr<Services::Input::IInputTransformerService> transformer,
                                              QVariant state = {});
    ~PathCapture();
    PathCapture(const PathCapture&) = delete;
    PathCapture& operator=(const PathCapture&) = delete;

    // Stops listening and drops the handlers; a path in progress is reset.
    void Dispose();

    IPointerTarget& Target() const { return _target; }
    const IPointerElement& Reference() const { return _reference; }
    const QVariant& State() const { return _state; }
    // Every folded sample of a move, not only the latest.
    bool UsePrecision() const { return _usePrecision; }
    void SetUsePrecision(bool value) { _usePrecision = value; }
    bool IsMouseEnabled() const { return _isMouseEnabled; }
    void SetIsMouseEnabled(bool value) { _isMouseEnabled = value; }
    bool IsPenEnabled() const { return _isPenEnabled; }
    void SetIsPenEnabled(bool value) { _isPenEnabled = value; }
    bool IsTouchEnabled() const { return _isTouchEnabled; }
    void SetIsTouchEnabled(bool value) { _isTouchEnabled = value; }
    const std::vector<PointerInput>& Points() const { return _points; }
    bool IsActive() const { return _currentPointer.has_value(); }

    Types::Framework::Event<Sender, const PointerInput&> Started;
    Types::Framework::Event<Sender, const std::vector<PointerInput>&> PointsAdded;
    Types::Framework::Event<Sender, const PointerInput&> Ended;
    // The path was dropped without an end (capture lost, pointer canceled).
    Types::Framework::Event<Sender> Canceled;

private:
    PathCapture(IPointerTarget& target, const IPointerElement& reference, QVariant state);
    void Subscribe(Types::Framework::EventConnection& connection, Types::Framework::Event<PointerEventArgs&>& event,
                   void (PathCapture::*handler)(PointerEventArgs&));
    bool IsValidPointer(const PointerPoint& pointer) const;
    bool IsDeviceEnabled(PointerType type) const;
    PointerInput ToInput(const PointerPoint& point) const;
    PointerInput Transformed(const PointerInput& input) const;
    bool TryStart(const PointerPoint& pointer, const PointerInput& startInput);
    void OnPointerPressed(PointerEventArgs& args);
    void OnPointerMoved(PointerEventArgs& args);
    void OnPointerReleased(PointerEventArgs& args);
    void OnPointerLost(PointerEventArgs& args);
    void OnPointerCanceled(PointerEventArgs& args);
    void DropPath(PointerEventArgs& args);
    void Reset();

    IPointerTarget& _target;
    const IPointerElement& _reference;
    QVariant _state;
    std::shared_ptr<Services::Input::IInputTransformerService> _transformer;
    std::vector<PointerInput> _points;
    std::optional<PointerPoint> _currentPointer;
    bool _usePrecision = false;
    bool _isMouseEnabled = true;
    bool _isPenEnabled = true;
    bool _isTouchEnabled = true;
    Types::Framework::EventConnection _pressed;
    Types::Framework::EventConnection _moved;
    Types::Framework::EventConnection _released;
    Types::Framework::EventConnection _lost;
    Types::Framework::EventConnection _canceled;
};

} // namespace Kestrova::Shared::Canvas::Gestures
