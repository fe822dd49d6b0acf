#pragma once

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortableShapeBase.h"

namespace Kestrova::Shared::Document::PdfTron {

// The style of a kit shape.
class PdfTronShapeBase : public Portable::ShapeOf<PdfTronMarkupBase>
{
public:
    // A new Measure dictionary, then the appearance drawn anew with the
    // bounds following it.
    void ModifyMeasurement(const Data::DataMeasure& measure);

protected:
    PdfTronShapeBase(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page, std::int32_t index);
    Portable::ShapeEntries ReadShape() const override;
};

} // namespace Kestrova::Shared::Document::PdfTron
