#pragma once

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"

#include "Kv.Shared.Document/Markup/IDocumentShape.h"

namespace Kestrova::Shared::Document::Data {
class DataShapeBase;
}
namespace Kestrova::Shared::Document::EditArgs {
class PdfShapeBaseEditArgs;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentViewport;
}

namespace Kestrova::Shared::Document::PdfTron {

// Stroke, fill, dashes, cloud border and measure of a kit shape.
class PdfTronShapeBase : public PdfTronMarkupBase, public virtual Markup::IDocumentShape
{
public:
    Types::Numerics::UFloat StrokeThickness() const override;
    Types::Color::ColorComponents StrokeColor() const override;
    Types::Color::ColorComponents FillColor() const override;
    bool IsCloudy() const override;
    double BorderEffectIntensity() const override;
    std::optional<Data::DataMeasure> Measure() const override;
    QList<double> DashedPattern() const override;
    Types::Geometry::Enumerations::BorderStyle BorderStyle() const override;

    void CopyData() override;
    // A new Measure dictionary, then the appearance drawn anew with the
    // bounds following it.
    void ModifyMeasurement(const Data::DataMeasure& measure);

    using PdfTronAnnotationBase::HitTest;
    // The viewport holds the whole shape.
    virtual bool HitTest(const Elements::IDocumentViewport& viewport) const;

    // The style part of an edit: what changes goes into data, what it
    // replaces into undo. Thickness changes count above 0.001; a negative
    // one fails with an argument error naming "value".
    static void CreateShapeChangeData(EditArgs::PdfShapeBaseEditArgs& undo, const EditArgs::PdfShapeBaseEditArgs& args,
                                      Data::DataShapeBase& data);

protected:
    PdfTronShapeBase(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page, std::int32_t index);
    // Records an appearance's one text as Contents.
    void TakeSingleText(const Data::DataAppearance& appearance);
    // Applies with bounds update, then the single-text rule.
    void ApplyAndLabel(const Data::DataAppearance& appearance);
    // Rect from the box, the appearance applied without bounds update, the
    // single-text rule.
    void Place(const Data::DataAppearance& appearance, const Types::Geometry::Polygon2D& box);
    // The record's shape entries, Place, then the object read again.
    void WriteAndPlace(const Data::DataShapeBase& data, const Data::DataAppearance& appearance,
                       const Types::Geometry::Polygon2D& box);

private:
    mutable std::mutex _shapeMutex;
    float _strokeThickness = 1;
    Types::Color::ColorComponents _strokeColor;
    Types::Color::ColorComponents _fillColor;
    bool _isCloudy = false;
    double _borderEffectIntensity = 0;
    std::optional<Data::DataMeasure> _measure;
    QList<double> _dashedPattern;
    Types::Geometry::Enumerations::BorderStyle _borderStyle = Types::Geometry::Enumerations::BorderStyle::None;
};

} // namespace Kestrova::Shared::Document::PdfTron
