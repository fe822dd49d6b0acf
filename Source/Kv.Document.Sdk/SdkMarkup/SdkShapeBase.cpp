#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"

#include "Kv.Document.Sdk/SdkElements/SdkMeasure.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/EditArgs/PdfShapeBaseEditArgs.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"

#include "pc_annotation_conventions.h"

#include <cmath>

namespace Kestrova::Sdk {

using BorderStyleKind = Shared::Types::Geometry::Enumerations::BorderStyle;

SdkShapeBase::SdkShapeBase(std::shared_ptr<PdfAnnot> annotation, AnnotationType type,
                           const std::shared_ptr<IPage>& page, std::int32_t index)
    : SdkMarkupBase(std::move(annotation), type, page, index)
{
}

void SdkShapeBase::CopyData()
{
    SdkMarkupBase::CopyData();
    const PdsDictionary dictionary = Dictionary();
    const SdkDictionary dict(dictionary);
    const pc_border border = pc_read_border(dict);
    const auto stroke = SdkExtensions::GetColor(dictionary);
    const auto fill = SdkExtensions::GetInteriorColor(dictionary);
    const bool path = Type() == AnnotationType::Path;
    const bool cloudy = !path && pc_read_cloudy(dict);
    const double intensity = SdkExtensions::GetBorderEffectIntensity(dictionary);
    std::optional<Shared::Document::Data::DataMeasure> measure = SdkMeasure::GetMeasure(dictionary, QStringLiteral("Measure"));
    const QList<double> dash = SdkExtensions::GetDashedLineStyle(dictionary);
    const BorderStyleKind style = path ? BorderStyleKind::None : SdkExtensions::GetCustomBorderStyle(dictionary);
    std::lock_guard hold(_shapeMutex);
    _strokeThickness = static_cast<float>(std::isfinite(border.width) ? std::max(0.0, border.width) : 0.0);
    _strokeColor = stroke;
    _fillColor = fill;
    _isCloudy = cloudy;
    _borderEffectIntensity = std::isfinite(intensity) ? intensity : 0.0;
    _measure = std::move(measure);
    _dashedPattern = dash;
    _borderStyle = style;
}

Shared::Types::Numerics::UFloat SdkShapeBase::StrokeThickness() const
{
    std::lock_guard hold(_shapeMutex);
    return Shared::Types::Numerics::UFloat(_strokeThickness);
}

Shared::Types::Color::ColorComponents SdkShapeBase::StrokeColor() const
{
    std::lock_guard hold(_shapeMutex);
    return _strokeColor;
}

Shared::Types::Color::ColorComponents SdkShapeBase::FillColor() const
{
    std::lock_guard hold(_shapeMutex);
    return _fillColor;
}

bool SdkShapeBase::IsCloudy() const
{
    std::lock_guard hold(_shapeMutex);
    return _isCloudy;
}

double SdkShapeBase::BorderEffectIntensity() const
{
    std::lock_guard hold(_shapeMutex);
    return _borderEffectIntensity;
}

std::optional<Shared::Document::Data::DataMeasure> SdkShapeBase::Measure() const
{
    std::lock_guard hold(_shapeMutex);
    return _measure;
}

QList<double> SdkShapeBase::DashedPattern() const
{
    std::lock_guard hold(_shapeMutex);
    return _dashedPattern;
}

BorderStyleKind SdkShapeBase::BorderStyle() const
{
    std::lock_guard hold(_shapeMutex);
    return _borderStyle;
}

void SdkShapeBase::ModifyMeasurement(const Shared::Document::Data::DataMeasure& measure)
{
    {
        std::lock_guard hold(_shapeMutex);
        _measure = measure;
    }
    SdkMeasure::Put(Dictionary(), QStringLiteral("Measure"), measure);
    // A kind that draws nothing of its own keeps the appearance it has:
    // an empty one would make the shape vanish.
    const auto appearance = BuildAppearance();
    if (appearance && (!appearance->Paths().isEmpty() || !appearance->Images().isEmpty() || !appearance->Text().isEmpty()))
        ApplyAppearance(appearance.get(), true);
}

bool SdkShapeBase::HitTest(const Shared::Document::Elements::IDocumentViewport& viewport) const
{
    return viewport.Bounds().Contains(Bounds());
}

void SdkShapeBase::CreateShapeChangeData(Shared::Document::EditArgs::PdfShapeBaseEditArgs& undo,
                                         const Shared::Document::EditArgs::PdfShapeBaseEditArgs& args,
                                         Shared::Document::Data::DataShapeBase& data)
{
    if (args.Color && *args.Color != data.StrokeColor()) {
        undo.Color = data.StrokeColor();
        data.SetStrokeColor(*args.Color);
    }
    if (args.Thickness && std::abs(*args.Thickness - static_cast<float>(data.StrokeThickness())) > 0.001) {
        if (*args.Thickness < 0)
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("The thickness must not be negative."),
                                                         QStringLiteral("value"));
        undo.Thickness = static_cast<float>(data.StrokeThickness());
        data.SetStrokeThickness(Shared::Types::Numerics::UFloat(static_cast<float>(*args.Thickness)));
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

void SdkShapeBase::TakeSingleText(const DataAppearance& appearance)
{
    if (appearance.Text().size() == 1 && appearance.Text().front())
        UpdateContents(appearance.Text().front()->Text());
}

void SdkShapeBase::ApplyAndLabel(const DataAppearance& appearance)
{
    ApplyAppearance(&appearance, true);
    TakeSingleText(appearance);
}

void SdkShapeBase::Place(const DataAppearance& appearance, const Shared::Types::Geometry::Polygon2D& box)
{
    UpdateBounds(box.Bounds());
    ApplyAppearance(&appearance, false);
    TakeSingleText(appearance);
}

void SdkShapeBase::WriteAndPlace(const Shared::Document::Data::DataShapeBase& data, const DataAppearance& appearance,
                                 const Shared::Types::Geometry::Polygon2D& box)
{
    SdkExtensions::Write(Dictionary(), data);
    Place(appearance, box);
    RefreshAnnotationWrapper();
}

} // namespace Kestrova::Sdk
