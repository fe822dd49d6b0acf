#pragma once

#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortableShapeBase.h"

namespace Kestrova::Sdk {

// The style of an engine shape.
class SdkShapeBase : public Shared::Document::Portable::ShapeOf<SdkMarkupBase>
{
public:
    // A new Measure dictionary, then the appearance drawn anew with the
    // bounds following it; a kind that draws nothing of its own keeps the
    // appearance it has.
    void ModifyMeasurement(const Shared::Document::Data::DataMeasure& measure);

protected:
    SdkShapeBase(std::shared_ptr<PdfAnnot> annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                 std::int32_t index);
    friend class SdkAnnotationBase;
    Shared::Document::Portable::ShapeEntries ReadShape() const override;
};

} // namespace Kestrova::Sdk
