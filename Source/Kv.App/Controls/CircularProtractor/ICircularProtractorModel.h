#pragma once

#include "Kv.Shared.Canvas/Services/Input/IInputTransformer.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QString>

#include <memory>

namespace Kestrova::Controls {

// What the protractor needs of the workspace's protractor state: where it
// sits and may move, its turn and precision, the switch, and the canvas's
// input transformer. Changes are announced by name ("Bounds",
// "ConstrainedBounds", "IsProtractorPrecise", "ProtractorAngle").
class ICircularProtractorModel
{
public:
    virtual ~ICircularProtractorModel() = default;

    virtual Shared::Types::Geometry::Rectangle2D Bounds() const = 0;
    virtual void SetBounds(const Shared::Types::Geometry::Rectangle2D& value) = 0;
    virtual Shared::Types::Geometry::Rectangle2D ConstrainedBounds() const = 0;
    // Constrains Bounds again.
    virtual void SetConstrainedBounds(const Shared::Types::Geometry::Rectangle2D& value) = 0;
    // The rectangle moved, size kept, so that its minimum corner lies within
    // ConstrainedBounds.
    virtual Shared::Types::Geometry::Rectangle2D
    DoConstrainBounds(const Shared::Types::Geometry::Rectangle2D& value) const = 0;
    virtual bool IsProtractorPrecise() const = 0;
    virtual void SetIsProtractorPrecise(bool value) = 0;
    virtual Shared::Types::Numerics::Angle ProtractorAngle() const = 0;
    virtual void SetProtractorAngle(Shared::Types::Numerics::Angle value) = 0;
    // False switches the protractor off.
    virtual void SetIsProtractorActive(bool value) = 0;
    virtual std::shared_ptr<Shared::Canvas::Services::Input::IInputTransformer> InputTransformer() const = 0;

    Shared::Types::Framework::Event<const QString&> PropertyChanged;
};

} // namespace Kestrova::Controls
