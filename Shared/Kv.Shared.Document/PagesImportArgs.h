/*
 * Describes a page import by its insertion point, page count, source page numbers and source
 * document, with a new id for each construction. The count comes from the caller and is not
 * computed from the list.
 */
#pragma once

#include <QList>
#include <QUuid>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {

// A forward declaration is enough, since a shared_ptr can be stored and copied while its type is
// incomplete.
class IDocument;

// Copy pages of another open document in before StartPage.
class PagesImportArgs
{
public:
    PagesImportArgs(std::uint32_t startPage, std::uint32_t newPageCount, QList<std::uint32_t> pagesToImport,
                    std::shared_ptr<IDocument> source)
        : _id(QUuid::createUuid())
        , _startPage(startPage)
        , _newPageCount(newPageCount)
        , _pagesToImport(std::move(pagesToImport))
        , _source(std::move(source))
    {
    }

    const QUuid& Id() const { return _id; }
    std::uint32_t StartPage() const { return _startPage; }
    std::uint32_t NewPageCount() const { return _newPageCount; }
    // Page numbers in the source.
    const QList<std::uint32_t>& PagesToImport() const { return _pagesToImport; }
    const std::shared_ptr<IDocument>& Source() const { return _source; }

private:
    QUuid _id;
    std::uint32_t _startPage;
    std::uint32_t _newPageCount;
    QList<std::uint32_t> _pagesToImport;
    // Shared ownership keeps the source document object alive as long as these arguments exist.
    std::shared_ptr<IDocument> _source;
};

} // namespace Kestrova::Shared::Document
