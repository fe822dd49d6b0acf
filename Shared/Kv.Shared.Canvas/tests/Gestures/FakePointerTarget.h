/*
 * Lets gesture tests play the part of the input system. A test calls Press, Move, Release or
 * LoseCapture, which raises the matching event and returns the Handled flag its subscribers left
 * behind. Calls the gesture makes in return, such as capturing a pointer, are recorded in public
 * members that tests read, or set beforehand to change the answer.
 */
#pragma once

#include "Kv.Shared.Canvas/Gestures/IPointerTarget.h"

#include <set>
#include <vector>

namespace Kestrova::Shared::Canvas::Gestures::Testing {

// A target driven by made-up samples; the reference is offset by (10, 20)
// from the scene, so positions show which element they were taken in.
class FakePointerTarget final : public IPointerTarget
{
public:
    // Leaves points unchanged, unlike OffsetReference, so a gesture that maps through the wrong
    // element gives positions off by (10, 20).
    Types::Geometry::Point2D MapFromScene(Types::Geometry::Point2D scenePoint) const override { return scenePoint; }
    bool CapturePointer(uint32_t pointerId) override
    {
        if (RefuseCapture)
            return false;
        Captured.insert(pointerId);
        return true;
    }
    void ReleasePointerCapture(uint32_t pointerId) override
    {
        Captured.erase(pointerId);
        ++Releases;
    }
    void SetManipulationEnabled(bool enabled) override { ManipulationEnabled = enabled; }
    bool IsBarrelButtonPressed() const override { return BarrelButtonPressed; }

    static PointerPoint Point(double x, double y, PointerType type = PointerType::Touch, uint32_t id = 1)
    {
        return PointerPoint{id, type, Types::Geometry::Point2D(x, y), Types::Numerics::ProportionF(0.5f)};
    }
    bool Press(PointerPoint p) { return Raise(PointerPressed, p); }
    bool Move(PointerPoint p, std::vector<PointerPoint> newestFirst = {})
    {
        // A test that passes folded samples also passes the newest of them as p; with the default
        // empty list the event carries p alone.
        PointerEventArgs args{p, std::move(newestFirst), Qt::ShiftModifier, false};
        PointerMoved.Raise(args);
        return args.Handled;
    }
    bool Release(PointerPoint p) { return Raise(PointerReleased, p); }
    bool LoseCapture(PointerPoint p)
    {
        // Removes the capture directly and before the event, so Releases keeps counting nothing
        // but calls to ReleasePointerCapture.
        Captured.erase(p.PointerId);
        return Raise(PointerCaptureLost, p);
    }

    bool RefuseCapture = false;
    bool BarrelButtonPressed = false;
    // Starts as true so that a gesture switching it off leaves a visible change.
    bool ManipulationEnabled = true;
    std::set<uint32_t> Captured;
    int Releases = 0;

private:
    static bool Raise(Types::Framework::Event<PointerEventArgs&>& event, PointerPoint p)
    {
        // Handlers receive this local by reference, which is why Handled can be read once Raise
        // returns.
        PointerEventArgs args{p, {}, Qt::ShiftModifier, false};
        event.Raise(args);
        return args.Handled;
    }
};

class OffsetReference final : public IPointerElement
{
public:
    Types::Geometry::Point2D MapFromScene(Types::Geometry::Point2D p) const override
    {
        return Types::Geometry::Point2D(p.X() - 10, p.Y() - 20);
    }
};

} // namespace Kestrova::Shared::Canvas::Gestures::Testing
