#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/TextGraphicBase.h"

#include "Kv.Shared.Types/Geometry/Line2D.h"

#include <memory>

namespace Kestrova::Shared::Types::Geometry {
class PathFigure2D;
}

namespace Kestrova::Shared::Document::Geometry::Graphics {

// A wave under each fragment, of a whole or half number of periods (with
// AutoFit), starting and ending on the perpendiculars through the base
// line's ends.
class TextSquiggles final : public TextGraphicBase
{
public:
    static constexpr double MinLength = 0.1;
    static constexpr double DefaultAmplitude = 0.5;
    static constexpr double DefaultPeriod = 3.5;
    static constexpr float DefaultThickness = 1.0F;
    static constexpr double DefaultRoundness = 0.5;
    static constexpr bool DefaultAutoFit = true;

    Types::Numerics::UFloat Thickness() const { return _thickness; }
    void SetThickness(Types::Numerics::UFloat value) { _thickness = value; }
    Types::Color::ColorComponents Color() const { return _color; }
    void SetColor(Types::Color::ColorComponents value) { _color = value; }
    // The drag that selected the text; it decides each wave's direction.
    const Types::Geometry::Line2D& SelectionLine() const { return _selectionLine; }
    void SetSelectionLine(const Types::Geometry::Line2D& value) { _selectionLine = value; }
    double Amplitude() const { return _amplitude; }
    void SetAmplitude(double value) { _amplitude = value; }
    double Period() const { return _period; }
    void SetPeriod(double value) { _period = value; }
    double Roundness() const { return _roundness; }
    void SetRoundness(double value) { _roundness = value; }
    bool AutoFit() const { return _autoFit; }
    void SetAutoFit(bool value) { _autoFit = value; }
    // Kept, but the waves are drawn unflipped.
    bool Flip() const { return _flip; }
    void SetFlip(bool value) { _flip = value; }

    // One path of all waves, with Matrix as its transform.
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;
    Types::Geometry::Rectangle2D ComputeBounds(const QList<Types::Geometry::TextQuad2D>& regions) const override;

    // The wave along a line; null for a line shorter than MinLength.
    static std::shared_ptr<Types::Geometry::PathFigure2D> Draw(const Types::Geometry::Line2D& line, double amplitude,
                                                               double requestedPeriod, double roundness, bool autoFit,
                                                               bool flip);
    static double CalculateNumberOfPeriods(double requestedPeriod, double length, bool autoFit);
    // The stations of the wave as fractions of the line, half a half period
    // beyond each end; intervalLengthAsPercent is the half period.
    static QList<double> CalculateIntervals(double numPeriods, double& intervalLengthAsPercent);

private:
    Types::Numerics::UFloat _thickness{DefaultThickness};
    Types::Color::ColorComponents _color;
    Types::Geometry::Line2D _selectionLine;
    double _amplitude = DefaultAmplitude;
    double _period = DefaultPeriod;
    double _roundness = DefaultRoundness;
    bool _autoFit = DefaultAutoFit;
    bool _flip = false;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
