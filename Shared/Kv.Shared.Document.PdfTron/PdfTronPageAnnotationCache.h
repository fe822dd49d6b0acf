#pragma once

#include "Kv.Shared.Document.PdfTron/PdfTronLockScope.h"

#include "Kv.Shared.Document.Portable/PortableAnnotationCache.h"
#include "Kv.Shared.Document/AnnotationQuery.h"

namespace Kestrova::Shared::Document::PdfTron {

class PdfTronAnnotationBase;
class PdfTronDocument;
class PdfTronPage;

// What the annotation cache of a kit page reads through: entries of the
// page's annotation array that are no dictionary, or that fail to wrap,
// keep their place as placeholders.
struct PdfTronAnnotationCacheTraits
{
    using Document = PdfTronDocument;
    using Page = PdfTronPage;
    using Annotation = PdfTronAnnotationBase;
    using LockScope = PdfTronLockScope;

    static bool Collect(PdfTronDocument& document, const std::shared_ptr<PdfTronPage>& page,
                        const std::stop_token& token, QList<std::shared_ptr<PdfTronAnnotationBase>>& all);
    static void Trace(const QString& text);
};

// The annotation objects of one kit page.
class PdfTronPageAnnotationCache final : public Portable::PageAnnotationCacheOf<PdfTronAnnotationCacheTraits>
{
public:
    using PageAnnotationCacheOf::PageAnnotationCacheOf;
};

} // namespace Kestrova::Shared::Document::PdfTron
