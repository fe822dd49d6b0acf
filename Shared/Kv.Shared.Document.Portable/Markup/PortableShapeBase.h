#pragma once

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/EditArgs/PdfShapeBaseEditArgs.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"
#include "Kv.Shared.Types/Guarded.h"

#include <cmath>
#include <optional>
#include <utility>

namespace Kestrova::Shared::Document::Portable {

// What a back-end reads of a shape's style.
struct ShapeEntries
{
    float strokeThickness = 1;
    Types::Color::ColorComponents strokeColor;
    Types::Color::ColorComponents fillColor;
    bool isCloudy = false;
    double borderEffectIntensity = 0;
    std::optional<Data::DataMeasure> measure;
    QList<double> dashedPattern;
    Types::Geometry::Enumerations::BorderStyle borderStyle = Types::Geometry::Enumerations::BorderStyle::None;
};

// Stroke, fill, dashes, cloud border and measure of a shape over a
// back-end's markup base, which reads them (ReadShape) and answers
// WriteRecord(record).
template <class MarkupBase>
class ShapeOf : public MarkupBase, public virtual Markup::IDocumentShape
{
public:
    using BorderStyleKind = Types::Geometry::Enumerations::BorderStyle;

    Types::Numerics::UFloat StrokeThickness() const override
    {
        return Types::Numerics::UFloat(_shape.Get(&ShapeEntries::strokeThickness));
    }
    Types::Color::ColorComponents StrokeColor() const override { return _shape.Get(&ShapeEntries::strokeColor); }
    Types::Color::ColorComponents FillColor() const override { return _shape.Get(&ShapeEntries::fillColor); }
    bool IsCloudy() const override { return _shape.Get(&ShapeEntries::isCloudy); }
    double BorderEffectIntensity() const override { return _shape.Get(&ShapeEntries::borderEffectIntensity); }
    std::optional<Data::DataMeasure> Measure() const override { return _shape.Get(&ShapeEntries::measure); }
    QList<double> DashedPattern() const override { return _shape.Get(&ShapeEntries::dashedPattern); }
    BorderStyleKind BorderStyle() const override { return _shape.Get(&ShapeEntries::borderStyle); }

    void CopyData() override
    {
        MarkupBase::CopyData();
        ShapeEntries entries = ReadShape();
        if (!std::isfinite(entries.borderEffectIntensity))
            entries.borderEffectIntensity = 0;
        _shape.Set(std::move(entries));
    }

    using MarkupBase::HitTest;
    // The viewport holds the whole shape.
    virtual bool HitTest(const Elements::IDocumentViewport& viewport) const
    {
        return viewport.Bounds().Contains(this->Bounds());
    }

    // The style part of an edit: what changes goes into data, what it
    // replaces into undo. Thickness changes count above 0.001; a negative
    // one fails with an argument error naming "value".
    static void CreateShapeChangeData(EditArgs::PdfShapeBaseEditArgs& undo, const EditArgs::PdfShapeBaseEditArgs& args,
                                      Data::DataShapeBase& data)
    {
        if (args.Color && *args.Color != data.StrokeColor()) {
            undo.Color = data.StrokeColor();
            data.SetStrokeColor(*args.Color);
        }
        if (args.Thickness && std::abs(*args.Thickness - static_cast<float>(data.StrokeThickness())) > 0.001) {
            if (*args.Thickness < 0)
                throw Diagnostics::ArgumentException(QStringLiteral("The thickness must not be negative."),
                                                     QStringLiteral("value"));
            undo.Thickness = static_cast<float>(data.StrokeThickness());
            data.SetStrokeThickness(Types::Numerics::UFloat(static_cast<float>(*args.Thickness)));
        }
        if (args.Fill && *args.Fill != data.FillColor()) {
            undo.Fill = data.FillColor();
            data.SetFillColor(*args.Fill);
        }
        if (args.DashedPattern) {
            undo.DashedPattern = data.DashedPattern();
            data.SetDashedPattern(*args.DashedPattern);
        }
        // Undefined leaves the border as it is (writing it would store "Undefined").
        if (args.BorderStyle != BorderStyleKind::Undefined)
            data.SetBorderStyle(args.BorderStyle);
    }

protected:
    template <class... Args>
    explicit ShapeOf(Args&&... args) : MarkupBase(std::forward<Args>(args)...)
    {
    }
    virtual ShapeEntries ReadShape() const = 0;
    void SetMeasure(const Data::DataMeasure& measure)
    {
        _shape.Update([&](ShapeEntries& shape) { shape.measure = measure; });
    }

    // Records an appearance's one text as Contents.
    void TakeSingleText(const Data::DataAppearance& appearance)
    {
        if (appearance.Text().size() == 1 && appearance.Text().front())
            this->UpdateContents(appearance.Text().front()->Text());
    }
    // Applies with bounds update, then the single-text rule.
    void ApplyAndLabel(const Data::DataAppearance& appearance)
    {
        this->ApplyAppearance(&appearance, true);
        TakeSingleText(appearance);
    }
    // Rect from the box, the appearance applied without bounds update, the
    // single-text rule.
    void Place(const Data::DataAppearance& appearance, const Types::Geometry::Polygon2D& box)
    {
        this->UpdateBounds(box.Bounds());
        this->ApplyAppearance(&appearance, false);
        TakeSingleText(appearance);
    }
    // The record's shape entries, Place, then the object read again.
    void WriteAndPlace(const Data::DataShapeBase& data, const Data::DataAppearance& appearance,
                       const Types::Geometry::Polygon2D& box)
    {
        this->WriteRecord(data);
        Place(appearance, box);
        this->RefreshAnnotationWrapper();
    }

private:
    Types::Guarded<ShapeEntries> _shape;
};

} // namespace Kestrova::Shared::Document::Portable
