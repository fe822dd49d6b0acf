#pragma once

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"

#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Circle2D.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Elements {
class IDocumentAppearance;
}

namespace Kestrova::Shared::Document::Annotations {

// A live annotation. Kinds the application does not model implement only
// this interface; every modelled kind implements the interface of its Type.
class IDocumentAnnotation : public virtual Elements::IDocumentElement
{
public:
    virtual AnnotationType Type() const = 0;
    // Empty when the annotation has none.
    virtual QString Id() const = 0;
    virtual std::optional<QDateTime> DateCreated() const = 0;
    virtual std::optional<QDateTime> DateModified() const = 0;
    // Null when the annotation has no normal appearance.
    virtual std::shared_ptr<Elements::IDocumentAppearance> Appearance() const = 0;
    virtual QString Contents() const = 0;
    // Rotation of the appearance matrix; zero without an appearance.
    virtual Types::Numerics::Angle Rotation() const = 0;

    // Raised after the annotation's values changed.
    Types::Framework::Event<const std::shared_ptr<IDocumentAnnotation>&> Modified;

    virtual bool HitTest(Types::Geometry::Point2D pagePoint) const = 0;
    virtual bool HitTest(const Types::Geometry::Line2D& pageLine) const = 0;
    virtual bool HitTest(const Types::Geometry::Rectangle2D& pageRegion) const = 0;
    virtual bool HitTest(const Types::Geometry::Circle2D& circle) const = 0;
    // Sets the modification date, in the file and in DateModified, to now.
    virtual void TouchDateModified() = 0;
};

} // namespace Kestrova::Shared::Document::Annotations
