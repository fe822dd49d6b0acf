/*
 * Stores the style of a vector element and answers the interface's getters from it, so a concrete
 * class adds its kind, its content, its typed copies and its bounds. The class passes itself as T,
 * which lets CloneTyped return the concrete type while Clone hands the same object out as the
 * interface. Setters replace values without notifying anyone, and the miter limit is the one value
 * they check.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Elements/IVectorElement2D.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Shared::Document::Geometry::Elements {

// The style every vector element shares; T is the concrete element.
template <typename T>
class VectorElementBase2D : public IVectorElement2D
{
public:
    static constexpr double DefaultMiterLimit = 10.0;

    Types::Numerics::UDouble MiterLimit() const override { return _miterLimit; }
    // Below 1 fails naming "MiterLimit".
    void SetMiterLimit(Types::Numerics::UDouble value)
    {
        // The negated comparison also rejects NaN, which a plain test for below 1 would let
        // through. Exactly 1 is accepted, and on failure the old limit stays in place.
        if (!(static_cast<double>(value) >= 1.0))
            throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("MiterLimit"), static_cast<double>(value),
                                                           QStringLiteral("Must be at least 1."));
        _miterLimit = value;
    }
    Types::Numerics::UFloat StrokeThickness() const override { return _strokeThickness; }
    void SetStrokeThickness(Types::Numerics::UFloat value) { _strokeThickness = value; }
    // Returns a reference into this element, so it must not outlive the element, and a later
    // SetDashedPattern changes what it shows.
    const std::optional<QList<double>>& DashedPattern() const override { return _dashedPattern; }
    // An empty optional returns the element to a solid stroke; a list is stored as given, without
    // a check of its lengths.
    void SetDashedPattern(std::optional<QList<double>> value) { _dashedPattern = std::move(value); }
    Types::Color::ColorComponents Stroke() const override { return _stroke; }
    void SetStroke(Types::Color::ColorComponents value) { _stroke = value; }
    Types::Color::ColorComponents Fill() const override { return _fill; }
    void SetFill(Types::Color::ColorComponents value) { _fill = value; }
    Types::Geometry::Enumerations::BlendMode2D BlendMode() const override { return _blendMode; }
    void SetBlendMode(Types::Geometry::Enumerations::BlendMode2D value) { _blendMode = value; }
    Types::Geometry::Matrix2D Transform() const override { return _transform; }
    void SetTransform(const Types::Geometry::Matrix2D& value) { _transform = value; }
    Types::Geometry::Enumerations::CapStyle StartCap() const override { return _startCap; }
    void SetStartCap(Types::Geometry::Enumerations::CapStyle value) { _startCap = value; }
    Types::Geometry::Enumerations::CapStyle EndCap() const override { return _endCap; }
    void SetEndCap(Types::Geometry::Enumerations::CapStyle value) { _endCap = value; }
    Types::Geometry::Enumerations::LineJoin LineJoin() const override { return _lineJoin; }
    void SetLineJoin(Types::Geometry::Enumerations::LineJoin value) { _lineJoin = value; }

    // Smart pointers cannot serve as covariant return types, so the typed copy needs a name of its
    // own beside Clone.
    virtual std::shared_ptr<T> CloneTyped() const = 0;
    virtual std::shared_ptr<T> CloneTyped(const Types::Geometry::Matrix2D& matrix) const = 0;
    std::shared_ptr<IVectorElement2D> Clone() const override { return CloneTyped(); }
    std::shared_ptr<IVectorElement2D> Clone(const Types::Geometry::Matrix2D& matrix) const override
    {
        return CloneTyped(matrix);
    }

protected:
    // Protected, so that outside code cannot copy a style through the base and lose the concrete
    // part.
    VectorElementBase2D() = default;
    VectorElementBase2D(const VectorElementBase2D&) = default;
    VectorElementBase2D& operator=(const VectorElementBase2D&) = default;

private:
    // Set directly, without the setter's check, so the default must itself be at least 1.
    Types::Numerics::UDouble _miterLimit{DefaultMiterLimit};
    Types::Numerics::UFloat _strokeThickness;
    std::optional<QList<double>> _dashedPattern;
    Types::Color::ColorComponents _stroke;
    Types::Color::ColorComponents _fill;
    Types::Geometry::Enumerations::BlendMode2D _blendMode = Types::Geometry::Enumerations::BlendMode2D::Normal;
    Types::Geometry::Matrix2D _transform;
    Types::Geometry::Enumerations::CapStyle _startCap = Types::Geometry::Enumerations::CapStyle::Flat;
    Types::Geometry::Enumerations::CapStyle _endCap = Types::Geometry::Enumerations::CapStyle::Flat;
    Types::Geometry::Enumerations::LineJoin _lineJoin = Types::Geometry::Enumerations::LineJoin::Miter;
};

} // namespace Kestrova::Shared::Document::Geometry::Elements
