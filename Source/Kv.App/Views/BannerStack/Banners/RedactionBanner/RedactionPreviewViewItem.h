#pragma once

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Views::BannerStack::Banners {

// One redaction preview of the document, in document order from 0.
struct RedactionPreviewViewItem
{
    std::uint32_t PageNumber = 0;
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> Annotation;
    std::int32_t Index = 0;
};

} // namespace Kestrova::Views::BannerStack::Banners
