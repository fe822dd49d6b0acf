#pragma once

#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include <Qt>

#include <cstdint>
#include <vector>

namespace Kestrova::Shared::Canvas::Gestures {

using Model::UI::Pointer::PointerType;

// One sample of a pointer, in scene coordinates.
struct PointerPoint
{
    uint32_t PointerId = 0;
    PointerType DeviceType = PointerType::Mouse;
    Types::Geometry::Point2D Position;
    Types::Numerics::ProportionF Pressure = Types::Numerics::ProportionF(0.5f);
};

// A pointer event of one element. Handlers mark it handled to keep it from
// the elements below.
struct PointerEventArgs
{
    PointerPoint Current;
    // The samples that the platform folded into this move, newest first as
    // platforms report them, the current one included. Empty: only Current.
    std::vector<PointerPoint> Intermediate;
    Qt::KeyboardModifiers KeyModifiers;
    bool Handled = false;
};

// An element whose coordinates positions are reported in.
class IPointerElement
{
public:
    virtual ~IPointerElement() = default;
    virtual Types::Geometry::Point2D MapFromScene(Types::Geometry::Point2D scenePoint) const = 0;
};

// The pointer events of one element, and its capture. The gestures work
// only against this, so that tests drive them with made-up samples. A
// capture is exclusive until released; losing it raises PointerCaptureLost.
class IPointerTarget : public virtual IPointerElement
{
public:
    // False when the element cannot take the pointer.
    virtual bool CapturePointer(uint32_t pointerId) = 0;
    virtual void ReleasePointerCapture(uint32_t pointerId) = 0;
    // Off while a gesture follows the pointer, so that the element is not
    // panned or zoomed by the platform.
    virtual void SetManipulationEnabled(bool enabled) = 0;
    // Whether the pen of the event being delivered holds its barrel button.
    virtual bool IsBarrelButtonPressed() const { return false; }

    Types::Framework::Event<PointerEventArgs&> PointerPressed;
    Types::Framework::Event<PointerEventArgs&> PointerMoved;
    Types::Framework::Event<PointerEventArgs&> PointerReleased;
    Types::Framework::Event<PointerEventArgs&> PointerCaptureLost;
    Types::Framework::Event<PointerEventArgs&> PointerCanceled;

protected:
    IPointerTarget() = default;
};

} // namespace Kestrova::Shared::Canvas::Gestures
