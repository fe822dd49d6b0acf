/*
 * Keeps one vector slot for each page, slot i standing for page i + 1, and fills a slot when its
 * page is first asked for. GetPage checks the number, then has CreateCachedPage wrap the kit's
 * page if the slot is still empty. Inserting and removing shift the later slots but leave the
 * numbers stored in the page objects alone, so the caller must renumber those and change the kit's
 * page tree to match.
 */
#include "Kv.Shared.Document.PdfTron/PdfTronDocumentPageCache.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "kit_error.h"

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::ArgumentOutOfRangeException;
using Extensions::TronExtensions;

PdfTronDocument::PageCache::PageCache(PdfTronDocument& pdf)
    : _pdf(pdf)
{
    int count = 0;
    try {
        if (pdf._tronDocument)
            count = pdf._tronDocument->page_count();
    } catch (const kit::Error& error) {
        TronExtensions::Log(error);
    }
    // A missing document or a kit error leaves the count at 0. A negative one is raised to 0,
    // since the cast to size_t would turn it into a huge size.
    _cache.resize(static_cast<std::size_t>(std::max(count, 0)));
}

std::uint32_t PdfTronDocument::PageCache::PageCount() const
{
    std::lock_guard hold(_cacheLock);
    return static_cast<std::uint32_t>(_cache.size());
}

void PdfTronDocument::PageCache::CheckIndex(std::uint32_t index, std::size_t size) const
{
    if (index >= size)
        throw ArgumentOutOfRangeException(QStringLiteral("index"), index,
                                          QStringLiteral("Index was out of range. Must be non-negative and less than "
                                                         "the size of the collection."));
}

std::shared_ptr<PdfTronPage> PdfTronDocument::PageCache::GetPage(std::uint32_t pageNumber)
{
    std::lock_guard hold(_cacheLock);
    // Page 0 wraps to the largest unsigned value here, so the one upper-bound check refuses it
    // too.
    CheckIndex(pageNumber - 1, _cache.size());
    std::shared_ptr<PdfTronPage>& slot = _cache[pageNumber - 1];
    // A null result leaves the slot empty, so the next request tries again. The creation runs with
    // the mutex held and must not call a locking member of this cache.
    if (!slot)
        slot = CreateCachedPage(pageNumber);
    return slot;
}

std::shared_ptr<PdfTronPage> PdfTronDocument::PageCache::CreateCachedPage(std::uint32_t pageNumber)
{
    try {
        if (!_pdf._tronDocument)
            return nullptr;
        kit::Page tronPage = _pdf._tronDocument->page(static_cast<int>(pageNumber) - 1);
        return std::make_shared<PdfTronPage>(_pdf, std::move(tronPage), pageNumber);
    } catch (const kit::Error& error) {
        TronExtensions::Log(error);
        return nullptr;
    }
}

void PdfTronDocument::PageCache::InsertPage(std::uint32_t insertBeforeThisPage, std::shared_ptr<PdfTronPage> page)
{
    std::lock_guard hold(_cacheLock);
    // One past the last page is allowed and appends. Passing size 0 makes CheckIndex throw for
    // whatever index it gets.
    if (insertBeforeThisPage < 1 || insertBeforeThisPage - 1 > _cache.size())
        CheckIndex(insertBeforeThisPage - 1, 0);
    _cache.insert(_cache.begin() + (insertBeforeThisPage - 1), std::move(page));
}

std::shared_ptr<PdfTronPage> PdfTronDocument::PageCache::PeekPage(std::uint32_t pageNumber) const
{
    std::lock_guard hold(_cacheLock);
    if (pageNumber < 1 || pageNumber > _cache.size())
        return nullptr;
    return _cache[pageNumber - 1];
}

void PdfTronDocument::PageCache::RemovePage(std::uint32_t pageNumber)
{
    std::lock_guard hold(_cacheLock);
    CheckIndex(pageNumber - 1, _cache.size());
    _cache.erase(_cache.begin() + (pageNumber - 1));
}

void PdfTronDocument::PageCache::RemovePageRange(std::uint32_t firstPageChanged, std::int32_t count)
{
    std::lock_guard hold(_cacheLock);
    if (count <= 0)
        return;
    CheckIndex(firstPageChanged - 1, _cache.size());
    // Both ends are checked before anything is erased: first 3 with count 2 tests indexes 2 and 3.
    CheckIndex(firstPageChanged - 1 + static_cast<std::uint32_t>(count) - 1, _cache.size());
    const auto first = _cache.begin() + (firstPageChanged - 1);
    _cache.erase(first, first + count);
}

void PdfTronDocument::PageCache::Dispose()
{
    // The pages are swapped out under the lock and disposed after its release, so a page that
    // reaches back into the cache cannot deadlock on the mutex.
    std::vector<std::shared_ptr<PdfTronPage>> pages;
    {
        std::lock_guard hold(_cacheLock);
        pages.swap(_cache);
    }
    for (const auto& page : pages)
        if (page)
            page->Dispose();
}

} // namespace Kestrova::Shared::Document::PdfTron
