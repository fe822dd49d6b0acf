#pragma once

#include "Kv.Shared.Document/Objects/IPdfTronReferenceContent.h"

#include "kit_document.h"

#include <memory>

namespace Kestrova::Shared::Document::PdfTron {
class PdfTronDocument;
}

namespace Kestrova::Shared::Document::PdfTron {

// A page of a kit document held as the content of an appearance (a
// snapshot's copy of page content), with a document object of its own over
// the same kit document.
class PdfTronReferenceContent final : public Objects::IPdfTronReferenceContent
{
public:
    // pageIndex is 0-based. Takes the kit document over.
    PdfTronReferenceContent(kit::Document tronDocument, int pageIndex);
    // A page of a document held elsewhere too (the document stays alive
    // while this object does).
    PdfTronReferenceContent(std::shared_ptr<PdfTronDocument> document, int pageIndex);
    ~PdfTronReferenceContent() override;

    Objects::DocumentObjectType ObjectType() const override
    {
        return Objects::DocumentObjectType::Appearance;
    }
    std::shared_ptr<IDocument> Document() const override;

    // Null once the document object was disposed.
    kit::Document* TronDocument() const;
    int TemporaryTronPageIndex() const { return _pageIndex; }
    // Whether the page is there to be placed.
    bool IsValid() const;

private:
    std::shared_ptr<PdfTronDocument> _document;
    int _pageIndex;
};

} // namespace Kestrova::Shared::Document::PdfTron
