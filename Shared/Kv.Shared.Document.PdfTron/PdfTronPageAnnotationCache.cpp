/*
 * Turns the annotation array of a page into a list of annotation objects, one per entry, so a
 * position in the list equals the position in the array. Collect appends the entries in order to
 * the caller's list and reports whether the list is complete. True with an empty list means the
 * page has no array; false means the page is disposed or a stop was requested.
 */
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "kit_error.h"

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::Logging::Logger;

namespace {

std::string SubtypeOf(const kit::Obj& entry)
{
    // Called while another exception is being handled, so a missing or odd Subtype must not throw
    // a second one and cost the entry its placeholder.
    try {
        return entry.get("Subtype").to_name();
    } catch (const kit::Error&) {
        return {};
    }
}

} // namespace

bool PdfTronPageAnnotationCache::Collect(PdfTronDocument&, const std::shared_ptr<PdfTronPage>& page,
                                           const std::stop_token& token,
                                           QList<std::shared_ptr<PdfTronAnnotationBase>>& all)
{
    const std::optional<kit::Page> tronPage = page->TronPage();
    if (!tronPage)
        return false;
    const kit::Obj annots = tronPage->object().get("Annots");
    if (annots.type() != kit::ObjType::Array)
        return true;
    const int count = annots.size();
    Logger::AsVerbose(QStringLiteral("construct cache building")).WithProperty(QStringLiteral("count"), count).Write();
    all.reserve(count);
    for (int i = 0; i < count; ++i) {
        // On a stop the list holds just the entries made so far, and false tells the caller not to
        // use it as the whole page.
        if (token.stop_requested())
            return false;
        const kit::Obj entry = annots.at(i);
        std::shared_ptr<PdfTronAnnotationBase> made;
        if (entry.type() != kit::ObjType::Dict) {
            made = PdfTronAnnotationBase::CreatePlaceholder(entry, page, i);
        } else {
            try {
                made = PdfTronAnnotationBase::CreateFrom(entry, page, i);
            } catch (...) {
                Logger::AsError(QStringLiteral("Failed to create annotation"))
                    .WithException(std::current_exception(), true)
                    .WithProperty(QStringLiteral("AnnotationType"), QString::fromStdString(SubtypeOf(entry)))
                    .Write();
                made = PdfTronAnnotationBase::CreatePlaceholder(entry, page, i);
            }
        }
        all.append(made);
    }
    return true;
}

void PdfTronPageAnnotationCache::Trace(const QString& text)
{
    Logger::AsVerbose(text).Write();
}

} // namespace Kestrova::Shared::Document::PdfTron
