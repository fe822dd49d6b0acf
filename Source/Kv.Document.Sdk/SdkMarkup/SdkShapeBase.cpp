/*
 * Reads the style common to the engine's shapes from the dictionary into one record, and replaces
 * a shape's measurement. ReadShape only reads, while ModifyMeasurement updates the object, then
 * the dictionary, then the drawing.
 */
#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"

#include "Kv.Document.Sdk/SdkElements/SdkMeasure.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "pc_annotation_conventions.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Sdk {

using BorderStyleKind = Shared::Types::Geometry::Enumerations::BorderStyle;

SdkShapeBase::SdkShapeBase(std::shared_ptr<PdfAnnot> annotation, AnnotationType type,
                           const std::shared_ptr<IPage>& page, std::int32_t index)
    : ShapeOf(std::move(annotation), type, page, index)
{
}

Shared::Document::Portable::ShapeEntries SdkShapeBase::ReadShape() const
{
    const PdsDictionary dictionary = Dictionary();
    const SdkDictionary dict(dictionary);
    const pc_border border = pc_read_border(dict);
    // Paths get fixed values for two entries: they are not cloudy and have no border style,
    // whatever the dictionary holds.
    const bool path = Type() == AnnotationType::Path;
    Shared::Document::Portable::ShapeEntries read;
    read.strokeColor = SdkExtensions::GetColor(dictionary);
    read.fillColor = SdkExtensions::GetInteriorColor(dictionary);
    read.isCloudy = !path && pc_read_cloudy(dict);
    read.borderEffectIntensity = SdkExtensions::GetBorderEffectIntensity(dictionary);
    read.measure = SdkMeasure::GetMeasure(dictionary, QStringLiteral("Measure"));
    read.dashedPattern = SdkExtensions::GetDashedLineStyle(dictionary);
    read.borderStyle = path ? BorderStyleKind::None : SdkExtensions::GetCustomBorderStyle(dictionary);
    // A width that is not finite or is negative becomes 0, so -2 and infinity both give 0 while
    // 1.5 stays.
    read.strokeThickness = static_cast<float>(std::isfinite(border.width) ? std::max(0.0, border.width) : 0.0);
    return read;
}

void SdkShapeBase::ModifyMeasurement(const Shared::Document::Data::DataMeasure& measure)
{
    // The object takes the measure before BuildAppearance runs, since the appearance is built from
    // the object. The dictionary entry is written even when no new appearance is applied.
    SetMeasure(measure);
    SdkMeasure::Put(Dictionary(), QStringLiteral("Measure"), measure);
    // An empty appearance would make the shape vanish.
    const auto appearance = BuildAppearance();
    if (appearance && (!appearance->Paths().isEmpty() || !appearance->Images().isEmpty() || !appearance->Text().isEmpty()))
        ApplyAppearance(appearance.get(), true);
}

} // namespace Kestrova::Sdk
