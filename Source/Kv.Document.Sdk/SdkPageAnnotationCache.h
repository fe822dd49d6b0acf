#pragma once

#include "Kv.Document.Sdk/SdkLockScope.h"

#include "Kv.Shared.Document.Portable/PortableAnnotationCache.h"

namespace Kestrova::Sdk {

class SdkAnnotationBase;
class SdkDocument;
class SdkPage;

// What the annotation cache of an engine page reads through: entries the
// engine cannot give, or that are invalid, keep their place as placeholders.
struct SdkAnnotationCacheTraits
{
    using Document = SdkDocument;
    using Page = SdkPage;
    using Annotation = SdkAnnotationBase;
    using LockScope = SdkLockScope;
    // The by-type lists keep /Annots order.
    static constexpr bool KeepsTypeOrder = true;

    static bool Collect(SdkDocument& document, const std::shared_ptr<SdkPage>& page, const std::stop_token& token,
                        QList<std::shared_ptr<SdkAnnotationBase>>& all);
    // The next reader builds again and sees the failure itself.
    static void BackgroundFailed(const std::exception_ptr& failure);
};

// The annotation objects of one engine page.
class SdkPageAnnotationCache final : public Shared::Document::Portable::PageAnnotationCacheOf<SdkAnnotationCacheTraits>
{
public:
    using PageAnnotationCacheOf::PageAnnotationCacheOf;
};

} // namespace Kestrova::Sdk
