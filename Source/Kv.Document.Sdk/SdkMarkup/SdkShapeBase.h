#pragma once

#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"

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

namespace Kestrova::Sdk {

// Stroke, fill, dashes, cloud border and measure of an engine shape.
class SdkShapeBase : public SdkMarkupBase, public virtual Shared::Document::Markup::IDocumentShape
{
public:
    Shared::Types::Numerics::UFloat StrokeThickness() const override;
    Shared::Types::Color::ColorComponents StrokeColor() const override;
    Shared::Types::Color::ColorComponents FillColor() const override;
    bool IsCloudy() const override;
    double BorderEffectIntensity() const override;
    std::optional<Shared::Document::Data::DataMeasure> Measure() const override;
    QList<double> DashedPattern() const override;
    Shared::Types::Geometry::Enumerations::BorderStyle BorderStyle() const override;
    void CopyData() override;

    // A new Measure dictionary, then the appearance drawn anew with the
    // bounds following it.
    void ModifyMeasurement(const Shared::Document::Data::DataMeasure& measure);
    using SdkAnnotationBase::HitTest;
    // The viewport holds the whole shape.
    virtual bool HitTest(const Shared::Document::Elements::IDocumentViewport& viewport) const;
    // The style part of an edit: what changes goes into data, what it
    // replaces into undo. Thickness changes count above 0.001; a negative
    // one fails with an argument error naming "value".
    static void CreateShapeChangeData(Shared::Document::EditArgs::PdfShapeBaseEditArgs& undo,
                                      const Shared::Document::EditArgs::PdfShapeBaseEditArgs& args,
                                      Shared::Document::Data::DataShapeBase& data);

protected:
    SdkShapeBase(std::shared_ptr<PdfAnnot> annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                 std::int32_t index);
    friend class SdkAnnotationBase;
    // Records an appearance's one text as Contents.
    void TakeSingleText(const DataAppearance& appearance);
    // Applies with bounds update, then the single-text rule.
    void ApplyAndLabel(const DataAppearance& appearance);
    // Rect from the box, the appearance applied without bounds update, the
    // single-text rule.
    void Place(const DataAppearance& appearance, const Shared::Types::Geometry::Polygon2D& box);
    // The record's shape entries, Place, then the object read again.
    void WriteAndPlace(const Shared::Document::Data::DataShapeBase& data, const DataAppearance& appearance,
                       const Shared::Types::Geometry::Polygon2D& box);

private:
    mutable std::mutex _shapeMutex;
    float _strokeThickness = 1;
    Shared::Types::Color::ColorComponents _strokeColor;
    Shared::Types::Color::ColorComponents _fillColor;
    bool _isCloudy = false;
    double _borderEffectIntensity = 0;
    std::optional<Shared::Document::Data::DataMeasure> _measure;
    QList<double> _dashedPattern;
    Shared::Types::Geometry::Enumerations::BorderStyle _borderStyle = Shared::Types::Geometry::Enumerations::BorderStyle::None;
};

} // namespace Kestrova::Sdk
