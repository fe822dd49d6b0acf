#pragma once

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QList>

#include <optional>

namespace Kestrova::Shared::Document::Markup {
class IDocumentShape;
}

namespace Kestrova::Shared::Document::Data {

// The record of a shape: stroke, fill, dashes, cloud border, measure. The
// dash list and the measure are the record's own values, so changing the
// live shape never changes a snapshot (an undo record stays as taken).
class DataShapeBase : public DataMarkupBase
{
public:
    // A new empty list on every call.
    static QList<double> DefaultDashedPattern() { return {}; }

    Types::Numerics::UFloat StrokeThickness() const { return _strokeThickness; }
    void SetStrokeThickness(Types::Numerics::UFloat value) { _strokeThickness = value; }
    Types::Color::ColorComponents StrokeColor() const { return _strokeColor; }
    void SetStrokeColor(Types::Color::ColorComponents value) { _strokeColor = value; }
    // Transparent means no fill.
    Types::Color::ColorComponents FillColor() const { return _fillColor; }
    void SetFillColor(Types::Color::ColorComponents value) { _fillColor = value; }
    bool IsCloudy() const { return _isCloudy; }
    void SetIsCloudy(bool value) { _isCloudy = value; }
    double BorderEffectIntensity() const { return _borderEffectIntensity; }
    void SetBorderEffectIntensity(double value) { _borderEffectIntensity = value; }
    // Empty for solid.
    const QList<double>& DashedPattern() const { return _dashedPattern; }
    void SetDashedPattern(QList<double> value) { _dashedPattern = std::move(value); }
    Types::Geometry::Enumerations::BorderStyle BorderStyle() const { return _borderStyle; }
    void SetBorderStyle(Types::Geometry::Enumerations::BorderStyle value) { _borderStyle = value; }
    // Present when the shape is a measurement.
    const std::optional<DataMeasure>& Measure() const { return _measure; }
    void SetMeasure(std::optional<DataMeasure> value) { _measure = std::move(value); }

protected:
    DataShapeBase() = default;
    // After a measuring factory drew the appearance: Bounds are its bounds,
    // Contents its one label's text, or null for none or several.
    void TakeLabelFromAppearance();
    DataShapeBase(const std::shared_ptr<Markup::IDocumentShape>& shape, bool populateElements);
    DataShapeBase(const DataShapeBase&) = default;

private:
    Types::Numerics::UFloat _strokeThickness;
    Types::Color::ColorComponents _strokeColor;
    Types::Color::ColorComponents _fillColor;
    bool _isCloudy = false;
    double _borderEffectIntensity = 0;
    QList<double> _dashedPattern;
    Types::Geometry::Enumerations::BorderStyle _borderStyle = Types::Geometry::Enumerations::BorderStyle::None;
    std::optional<DataMeasure> _measure;
};

} // namespace Kestrova::Shared::Document::Data
