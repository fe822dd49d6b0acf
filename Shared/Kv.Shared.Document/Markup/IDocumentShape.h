#pragma once

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QList>

#include <optional>

namespace Kestrova::Shared::Document::Markup {

class IDocumentShape : public virtual IDocumentMarkup
{
public:
    virtual Types::Numerics::UFloat StrokeThickness() const = 0;
    virtual Types::Color::ColorComponents StrokeColor() const = 0;
    virtual Types::Color::ColorComponents FillColor() const = 0;
    // The border is drawn as a cloud.
    virtual bool IsCloudy() const = 0;
    virtual double BorderEffectIntensity() const = 0;
    // Present when the shape is a measurement.
    virtual std::optional<Data::DataMeasure> Measure() const = 0;
    // Empty for a solid border.
    virtual QList<double> DashedPattern() const = 0;
    virtual Types::Geometry::Enumerations::BorderStyle BorderStyle() const = 0;
};

} // namespace Kestrova::Shared::Document::Markup
