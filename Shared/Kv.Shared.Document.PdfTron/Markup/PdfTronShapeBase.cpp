#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapeBase.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronMeasure.h"

#include "kit_pc_dictionary.h"

namespace Kestrova::Shared::Document::PdfTron {

using Extensions::TronExtensions;

PdfTronShapeBase::PdfTronShapeBase(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                                   std::int32_t index)
    : ShapeOf(std::move(annotation), type, page, index)
{
}

Portable::ShapeEntries PdfTronShapeBase::ReadShape() const
{
    kit::Document& document = WritableDocument();
    const kit::PcDictionary dict(document, TronObject());
    const bool path = Type() == AnnotationType::Path;
    Portable::ShapeEntries read;
    read.strokeThickness = static_cast<float>(TronExtensions::GetStrokeThickness(dict));
    read.strokeColor = TronExtensions::GetStrokeColor(dict);
    read.fillColor = TronExtensions::GetFillColor(dict);
    read.isCloudy = !path && TronExtensions::IsCloudy(dict);
    const kit::Obj effect = TronObject().get("BE");
    const kit::Obj intensity = effect.type() == kit::ObjType::Dict ? effect.get("I") : kit::Obj();
    if (intensity.type() == kit::ObjType::Int || intensity.type() == kit::ObjType::Real)
        read.borderEffectIntensity = intensity.to_real();
    read.measure = PdfTronMeasure::GetMeasure(document, TronObject(), "Measure");
    const std::vector<double> dash = TronExtensions::GetDashedLineStyle(dict);
    read.dashedPattern = QList<double>(dash.begin(), dash.end());
    read.borderStyle = path ? Types::Geometry::Enumerations::BorderStyle::None : TronExtensions::GetCustomBorderStyle(dict);
    return read;
}

void PdfTronShapeBase::ModifyMeasurement(const Data::DataMeasure& measure)
{
    kit::Document& document = WritableDocument();
    SetMeasure(measure);
    PdfTronMeasure::Put(document, TronObject(), "Measure", measure);
    const auto appearance = BuildAppearance();
    ApplyAppearance(appearance.get(), true);
}

} // namespace Kestrova::Shared::Document::PdfTron
