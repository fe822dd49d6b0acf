/*
 * Layers the shared markup behaviour over SdkAnnotationBase, which is also a friend so that its
 * Make can reach the protected constructor.
 */
#pragma once

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"

#include "Kv.Shared.Document.Portable/Annotations/PortableMarkupBase.h"

namespace Kestrova::Sdk {

// A markup annotation of an engine page.
class SdkMarkupBase : public Shared::Document::Portable::MarkupOf<SdkAnnotationBase>
{
protected:
    SdkMarkupBase(std::shared_ptr<PdfAnnot> annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                  std::int32_t index);
    friend class SdkAnnotationBase;
};

} // namespace Kestrova::Sdk
