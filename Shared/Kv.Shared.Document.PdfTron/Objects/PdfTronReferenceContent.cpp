/*
 * Pairs a document with a 0-based page index and tells whether that page can still be used.
 * Ownership of the document is shared, but the kit document inside it can go earlier through
 * disposal, so IsValid looks at the current state on each call.
 */
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronReferenceContent.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "kit_error.h"

namespace Kestrova::Shared::Document::PdfTron {

PdfTronReferenceContent::PdfTronReferenceContent(kit::Document tronDocument, int pageIndex)
    : _document(std::make_shared<PdfTronDocument>(std::move(tronDocument)))
    , _pageIndex(pageIndex)
{
}

PdfTronReferenceContent::PdfTronReferenceContent(std::shared_ptr<PdfTronDocument> document, int pageIndex)
    : _document(std::move(document))
    , _pageIndex(pageIndex)
{
}

PdfTronReferenceContent::~PdfTronReferenceContent() = default;

std::shared_ptr<IDocument> PdfTronReferenceContent::Document() const
{
    return _document;
}

kit::Document* PdfTronReferenceContent::TronDocument() const
{
    return _document->TronDocument();
}

bool PdfTronReferenceContent::IsValid() const
{
    kit::Document* document = TronDocument();
    try {
        // The order matters: null and closed are ruled out before the pages are counted. With 3
        // pages the indexes 0 to 2 pass. A kit error counts as not valid.
        return document && !document->is_closed() && _pageIndex >= 0 && _pageIndex < document->page_count();
    } catch (const kit::Error&) {
        return false;
    }
}

} // namespace Kestrova::Shared::Document::PdfTron
