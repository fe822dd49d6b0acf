/*
 * Turns the /Annots entries of one engine page into annotation objects for the page's annotation
 * cache. Each index yields exactly one object, a real one or a placeholder, so a finished list has
 * the same positions as /Annots. A bad entry never ends the run; a missing engine page or
 * document, or a stop request, does, and Collect then returns false.
 */
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"
#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Sdk {

using Shared::Diagnostics::Logging::Logger;

bool SdkPageAnnotationCache::Collect(SdkDocument& document, const std::shared_ptr<SdkPage>& page,
                                       const std::stop_token& token, QList<std::shared_ptr<SdkAnnotationBase>>& all)
{
    const PdfPage* engine = page->EnginePage();
    const PdfDoc* doc = document.Doc();
    if (!engine || !doc)
        return false;
    const std::int32_t count = engine->GetNumAnnots();
    all.reserve(count);
    for (std::int32_t j = 0; j < count; ++j) {
        // Tested before each entry, so a cancelled build stops between two annotations. The list
        // may then be partly filled, and only the false result tells the caller so.
        if (token.stop_requested())
            return false;
        std::shared_ptr<PdfAnnot> annot;
        try {
            annot = engine->GetAnnot(j);
        } catch (...) {
            SdkExtensions::Log(std::current_exception());
        }
        std::shared_ptr<SdkAnnotationBase> made;
        // A throw from GetAnnot leaves annot null, so that entry becomes a placeholder here as
        // well.
        if (!annot || !annot->IsValid()) {
            // Reading never removes the entry: it keeps its place.
            made = SdkAnnotationBase::CreatePlaceholder(std::move(annot), page, j);
        } else {
            try {
                made = SdkAnnotationBase::CreateFrom(annot, page, doc, j);
            } catch (...) {
                Logger::AsError(QStringLiteral("Failed to create annotation"))
                    .WithException(std::current_exception(), true)
                    .WithProperty(QStringLiteral("Index"), j)
                    .Write();
                made = SdkAnnotationBase::CreatePlaceholder(std::move(annot), page, j);
            }
        }
        all.append(made);
    }
    return true;
}

void SdkPageAnnotationCache::BackgroundFailed(const std::exception_ptr& failure)
{
    SdkExtensions::Log(failure);
}

} // namespace Kestrova::Sdk
