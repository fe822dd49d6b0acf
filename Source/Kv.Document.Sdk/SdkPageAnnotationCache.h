#pragma once

#include "Kv.Document.Sdk/SdkLockScope.h"

#include "Kv.Shared.Document.Portable/PortableAnnotationCache.h"

namespace Kestrova::Sdk {

class SdkAnnotationBase;
class SdkDocument;
class SdkPage;

// The annotation objects of one engine page: entries the engine cannot
// give, or that are invalid, keep their place as placeholders.
class SdkPageAnnotationCache final
    : public Shared::Document::Portable::PageAnnotationCacheOf<SdkPageAnnotationCache, SdkDocument, SdkPage,
                                                               SdkAnnotationBase>
{
public:
    // The by-type lists keep /Annots order.
    static constexpr bool KeepsTypeOrder = true;
    using PageAnnotationCacheOf::PageAnnotationCacheOf;

    static bool Collect(SdkDocument& document, const std::shared_ptr<SdkPage>& page, const std::stop_token& token,
                        QList<std::shared_ptr<SdkAnnotationBase>>& all);
    // The next reader builds again and sees the failure itself.
    static void BackgroundFailed(const std::exception_ptr& failure);
};

} // namespace Kestrova::Sdk
