#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineMarkup.h"

#include "Kv.Shared.Document/EditArgs/PdfShapeBaseEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

namespace Kestrova::Cloud::Model::Annotations {

class OnlineShape : public OnlineMarkup, public virtual Shared::Document::Markup::IDocumentShape
{
public:
    using OnlineMarkup::OnlineMarkup;

    // A negative thickness fails the guard naming "value".
    Shared::Types::Numerics::UFloat StrokeThickness() const override;
    void SetStrokeThickness(Shared::Types::Numerics::UFloat value) { _annotation.StrokeThickness = value; }
    // Transparent when the record has none.
    Shared::Types::Color::ColorComponents StrokeColor() const override;
    void SetStrokeColor(Shared::Types::Color::ColorComponents value) { _annotation.StrokeColor = value; }
    Shared::Types::Color::ColorComponents FillColor() const override;
    void SetFillColor(Shared::Types::Color::ColorComponents value) { _annotation.FillColor = value; }
    QList<double> DashedPattern() const override { return _annotation.LineStyle; }
    void SetDashedPattern(const QList<double>& value) { _annotation.LineStyle = QList<double>(value.begin(), value.end()); }
    bool IsCloudy() const override { return _annotation.Type == Enumerations::CloudAnnotationType::Cloud; }
    // 17/15 of a cloud's thickness, 0 for every other kind.
    double BorderEffectIntensity() const override;
    Shared::Types::Geometry::Enumerations::BorderStyle BorderStyle() const override;
    // Cloud stays Cloud, anything else is written None.
    void SetBorderStyle(Shared::Types::Geometry::Enumerations::BorderStyle value);
    // Measurement kinds only: the page's calibration, else 1 mm to 1 mm.
    std::optional<Shared::Document::Data::DataMeasure> Measure() const override;

    static bool IsMeasurementType(Enumerations::CloudAnnotationType type);

protected:
    void Initialize() override;
    // The edits every shape shares; undo receives the values replaced.
    void EditShapeArgs(const Shared::Document::EditArgs::PdfShapeBaseEditArgs& args,
                       Shared::Document::EditArgs::PdfShapeBaseEditArgs& undo);

private:
    // Held for the object's life, ended with it.
    Shared::Types::Framework::EventConnection _measureChanged;
};

} // namespace Kestrova::Cloud::Model::Annotations
