#pragma once

#include "Kv.Shared.Document.PdfTron/PdfTronLockScope.h"

#include "Kv.Shared.Document.Portable/PortableAnnotationCache.h"
#include "Kv.Shared.Document/AnnotationQuery.h"

namespace Kestrova::Shared::Document::PdfTron {

class PdfTronAnnotationBase;
class PdfTronDocument;
class PdfTronPage;

// The annotation objects of one kit page: entries of its annotation array
// that are no dictionary, or that fail to wrap, keep their place as
// placeholders.
class PdfTronPageAnnotationCache final
    : public Portable::PageAnnotationCacheOf<PdfTronPageAnnotationCache, PdfTronDocument, PdfTronPage,
                                             PdfTronAnnotationBase>
{
public:
    using PageAnnotationCacheOf::PageAnnotationCacheOf;

    static bool Collect(PdfTronDocument& document, const std::shared_ptr<PdfTronPage>& page,
                        const std::stop_token& token, QList<std::shared_ptr<PdfTronAnnotationBase>>& all);
    static void Trace(const QString& text);
};

} // namespace Kestrova::Shared::Document::PdfTron
