#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapeBase.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronMeasure.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/EditArgs/PdfShapeBaseEditArgs.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"

#include "kit_pc_dictionary.h"

#include <cmath>

namespace Kestrova::Shared::Document::PdfTron {

using Extensions::TronExtensions;

PdfTronShapeBase::PdfTronShapeBase(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                                   std::int32_t index)
    : PdfTronMarkupBase(std::move(annotation), type, page, index)
{
}

void PdfTronShapeBase::CopyData()
{
    PdfTronMarkupBase::CopyData();
    kit::Document& document = WritableDocument();
    const kit::PcDictionary dict(document, _tronObject);
    const double thickness = TronExtensions::GetStrokeThickness(dict);
    const auto stroke = TronExtensions::GetStrokeColor(dict);
    const auto fill = TronExtensions::GetFillColor(dict);
    const bool path = Type() == AnnotationType::Path;
    const bool cloudy = !path && TronExtensions::IsCloudy(dict);
    const kit::Obj effect = _tronObject.get("BE");
    const kit::Obj intensity = effect.type() == kit::ObjType::Dict ? effect.get("I") : kit::Obj();
    const double borderIntensity = intensity.type() == kit::ObjType::Int || intensity.type() == kit::ObjType::Real
                                       ? intensity.to_real()
                                       : 0.0;
    std::optional<Data::DataMeasure> measure = PdfTronMeasure::GetMeasure(document, _tronObject, "Measure");
    const std::vector<double> dash = TronExtensions::GetDashedLineStyle(dict);
    const auto style = path ? Types::Geometry::Enumerations::BorderStyle::None : TronExtensions::GetCustomBorderStyle(dict);
    std::lock_guard lock(_shapeMutex);
    _strokeThickness = static_cast<float>(thickness);
    _strokeColor = stroke;
    _fillColor = fill;
    _isCloudy = cloudy;
    _borderEffectIntensity = std::isfinite(borderIntensity) ? borderIntensity : 0.0;
    _measure = std::move(measure);
    _dashedPattern = QList<double>(dash.begin(), dash.end());
    _borderStyle = style;
}

Types::Numerics::UFloat PdfTronShapeBase::StrokeThickness() const
{
    std::lock_guard lock(_shapeMutex);
    return Types::Numerics::UFloat(_strokeThickness);
}

Types::Color::ColorComponents PdfTronShapeBase::StrokeColor() const
{
    std::lock_guard lock(_shapeMutex);
    return _strokeColor;
}

Types::Color::ColorComponents PdfTronShapeBase::FillColor() const
{
    std::lock_guard lock(_shapeMutex);
    return _fillColor;
}

bool PdfTronShapeBase::IsCloudy() const
{
    std::lock_guard lock(_shapeMutex);
    return _isCloudy;
}

double PdfTronShapeBase::BorderEffectIntensity() const
{
    std::lock_guard lock(_shapeMutex);
    return _borderEffectIntensity;
}

std::optional<Data::DataMeasure> PdfTronShapeBase::Measure() const
{
    std::lock_guard lock(_shapeMutex);
    return _measure;
}

QList<double> PdfTronShapeBase::DashedPattern() const
{
    std::lock_guard lock(_shapeMutex);
    return _dashedPattern;
}

Types::Geometry::Enumerations::BorderStyle PdfTronShapeBase::BorderStyle() const
{
    std::lock_guard lock(_shapeMutex);
    return _borderStyle;
}

void PdfTronShapeBase::ModifyMeasurement(const Data::DataMeasure& measure)
{
    kit::Document& document = WritableDocument();
    {
        std::lock_guard lock(_shapeMutex);
        _measure = measure;
    }
    PdfTronMeasure::Put(document, _tronObject, "Measure", measure);
    const auto appearance = BuildAppearance();
    ApplyAppearance(appearance.get(), true);
}

bool PdfTronShapeBase::HitTest(const Elements::IDocumentViewport& viewport) const
{
    return viewport.Bounds().Contains(Bounds());
}

void PdfTronShapeBase::CreateShapeChangeData(EditArgs::PdfShapeBaseEditArgs& undo,
                                             const EditArgs::PdfShapeBaseEditArgs& args, Data::DataShapeBase& data)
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
    // Undefined leaves the border as it is.
    if (args.BorderStyle != Types::Geometry::Enumerations::BorderStyle::Undefined)
        data.SetBorderStyle(args.BorderStyle);
}

void PdfTronShapeBase::TakeSingleText(const Data::DataAppearance& appearance)
{
    if (appearance.Text().size() == 1 && appearance.Text().front())
        UpdateContents(appearance.Text().front()->Text());
}

void PdfTronShapeBase::ApplyAndLabel(const Data::DataAppearance& appearance)
{
    ApplyAppearance(&appearance, true);
    TakeSingleText(appearance);
}

void PdfTronShapeBase::Place(const Data::DataAppearance& appearance, const Types::Geometry::Polygon2D& box)
{
    UpdateBounds(box.Bounds());
    ApplyAppearance(&appearance, false);
    TakeSingleText(appearance);
}

void PdfTronShapeBase::WriteAndPlace(const Data::DataShapeBase& data, const Data::DataAppearance& appearance,
                                     const Types::Geometry::Polygon2D& box)
{
    TronExtensions::Write(WritableDocument(), _tronObject, data);
    Place(appearance, box);
    RefreshAnnotationWrapper();
}

} // namespace Kestrova::Shared::Document::PdfTron
