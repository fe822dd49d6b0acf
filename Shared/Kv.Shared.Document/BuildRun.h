/*
 * Pairs a source document with the pages to take from it, where the order of the list is the order
 * of the output and a page may be listed more than once.
 */
#pragma once

#include "Kv.Shared.Document/BuildPageData.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {

class IDocument;

// Pages of one source document, appended in list order.
class BuildRun
{
public:
    // Starts with no pages; they are added through the mutable Pages().
    explicit BuildRun(std::shared_ptr<IDocument> pdfDocument) : _pdfDocument(std::move(pdfDocument)) {}
    BuildRun(std::shared_ptr<IDocument> pdfDocument, QList<BuildPageData> pages)
        : _pdfDocument(std::move(pdfDocument)), _pages(std::move(pages))
    {
    }

    const std::shared_ptr<IDocument>& PdfDocument() const { return _pdfDocument; }
    QList<BuildPageData>& Pages() { return _pages; }
    const QList<BuildPageData>& Pages() const { return _pages; }
    std::int32_t PageCount() const { return static_cast<std::int32_t>(_pages.size()); }

private:
    // Shared ownership keeps the source document alive as long as the run.
    std::shared_ptr<IDocument> _pdfDocument;
    QList<BuildPageData> _pages;
};

} // namespace Kestrova::Shared::Document
