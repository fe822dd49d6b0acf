/*
 * Adds stroke, fill, border and measure values to MemoryMarkup for the kinds drawn as shapes. Each
 * value has its own field and setter, and none is adjusted to fit another, so a test can also
 * build combinations that don't agree.
 */
#pragma once

#include "KvTesting/Document/MemoryMarkup.h"

#include "Kv.Shared.Document/Markup/IDocumentShape.h"

namespace Kestrova::Testing::Document {

class MemoryShape : public MemoryMarkup, public virtual Shared::Document::Markup::IDocumentShape
{
public:
    using BorderStyleValue = Shared::Types::Geometry::Enumerations::BorderStyle;

    explicit MemoryShape(AnnotationType type) : MemoryMarkup(type) {}

    Shared::Types::Numerics::UFloat StrokeThickness() const override { return _strokeThickness; }
    Shared::Types::Color::ColorComponents StrokeColor() const override { return _strokeColor; }
    Shared::Types::Color::ColorComponents FillColor() const override { return _fillColor; }
    bool IsCloudy() const override { return _isCloudy; }
    double BorderEffectIntensity() const override { return _borderEffectIntensity; }
    // Empty until set, which readers must tell apart from a measure with default values.
    std::optional<Shared::Document::Data::DataMeasure> Measure() const override { return _measure; }
    QList<double> DashedPattern() const override { return _dashedPattern; }
    // The alias BorderStyleValue keeps the enum's name apart from this method, which is called the
    // same.
    BorderStyleValue BorderStyle() const override { return _borderStyle; }

    void SetStrokeThickness(Shared::Types::Numerics::UFloat value) { _strokeThickness = value; }
    void SetStrokeColor(Shared::Types::Color::ColorComponents value) { _strokeColor = value; }
    void SetFillColor(Shared::Types::Color::ColorComponents value) { _fillColor = value; }
    // SetIsCloudy(true) alone leaves BorderEffectIntensity at 0; set both if the code under test
    // reads both.
    void SetIsCloudy(bool value) { _isCloudy = value; }
    void SetBorderEffectIntensity(double value) { _borderEffectIntensity = value; }
    // Pass std::nullopt to take the measure away again.
    void SetMeasure(std::optional<Shared::Document::Data::DataMeasure> value) { _measure = std::move(value); }
    // Does not touch the border style: after SetDashedPattern({3, 2}) on a new shape, BorderStyle
    // still returns None.
    void SetDashedPattern(QList<double> value) { _dashedPattern = std::move(value); }
    void SetBorderStyle(BorderStyleValue value) { _borderStyle = value; }

private:
    Shared::Types::Numerics::UFloat _strokeThickness;
    Shared::Types::Color::ColorComponents _strokeColor;
    Shared::Types::Color::ColorComponents _fillColor;
    bool _isCloudy = false;
    double _borderEffectIntensity = 0;
    std::optional<Shared::Document::Data::DataMeasure> _measure;
    QList<double> _dashedPattern;
    BorderStyleValue _borderStyle = BorderStyleValue::None;
};

} // namespace Kestrova::Testing::Document
