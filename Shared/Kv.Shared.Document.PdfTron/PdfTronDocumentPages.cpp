/*
 * Serves the document's page objects and page thumbnails out of a page cache that can be swapped
 * while the document is in use. Readers fetch their own shared pointer to the cache through
 * Pages() and work on that one to the end, even if ReplacePageCache installs another meanwhile.
 * GetPage and GetPages take the document's read lock and then call their WithoutLock forms, which
 * take no document lock themselves. With no cache the results are null or empty, while a page
 * number out of range throws.
 */
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocumentPageCache.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Document.Portable/PortableValues.h"

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::ObjectDisposedException;

// The copy made under the mutex keeps the cache alive after the mutex is released, so callers hold
// it in a local and test it for null.
std::shared_ptr<PdfTronDocument::PageCache> PdfTronDocument::Pages() const
{
    std::lock_guard hold(_pageCacheMutex);
    return _pageCache;
}

// The mutex goes along with the field because Pages() reads the field under that same mutex.
void PdfTronDocument::ReplacePageCache(std::shared_ptr<PageCache> cache)
{
    Portable::ReplaceAndDispose(_pageCacheMutex, _pageCache, std::move(cache));
}

IDocument::Ptr<IPage> PdfTronDocument::GetPage(std::uint32_t pageNumber)
{
    if (_isDisposed)
        throw ObjectDisposedException(QString(),
                                      QStringLiteral("Cannot perform this operation. Object is already disposed."));
    PdfTronLockScope scope = GetReadLock("GetPage");
    if (!scope)
        return nullptr;
    return GetPageWithoutLock(pageNumber);
}

std::shared_ptr<PdfTronPage> PdfTronDocument::GetPageWithoutLock(std::uint32_t pageNumber)
{
    // Numbers count from 1: with 5 pages, 1 to 5 pass while 0 and 6 throw. The check precedes the
    // cache lookup, so a bad number throws even when there is no cache.
    const std::uint32_t count = PageCount();
    if (pageNumber < 1 || pageNumber > count)
        throw ArgumentOutOfRangeException(
            QStringLiteral("pageNumber"), pageNumber,
            QStringLiteral("Page %1 is not within range [%2, %3]").arg(pageNumber).arg(1).arg(count));
    std::shared_ptr<PageCache> cache = Pages();
    if (!cache)
        return nullptr;
    return cache->GetPage(pageNumber);
}

QList<IDocument::Ptr<IPage>> PdfTronDocument::GetPages()
{
    PdfTronLockScope scope = GetReadLock("GetPages");
    if (!scope)
        return {};
    return GetPagesWithoutLock();
}

QList<IDocument::Ptr<IPage>> PdfTronDocument::GetPagesWithoutLock()
{
    QList<Ptr<IPage>> pages;
    if (IsCorrupt())
        return pages;
    // A locked document has no cache, which keeps its pages hidden.
    std::shared_ptr<PageCache> cache = Pages();
    if (!cache)
        return pages;
    // The count comes from the cache in hand, so the loop matches what it asks. A page the cache
    // cannot give is skipped, so the list may be shorter than the count and an index need not be
    // the page number less one.
    const std::uint32_t count = cache->PageCount();
    pages.reserve(static_cast<qsizetype>(count));
    for (std::uint32_t number = 1; number <= count; ++number)
        if (std::shared_ptr<PdfTronPage> page = cache->GetPage(number))
            pages.append(page);
    return pages;
}

Types::Async::SharedTask<QByteArray> PdfTronDocument::RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                                      std::uint32_t height, std::stop_token token)
{
    // A disposed document yields empty bytes here, where GetPage throws.
    if (!IsInitialized() || IsDisposed())
        co_return QByteArray();
    const std::uint32_t count = PageCount();
    if (pageNumber > count)
        throw ArgumentOutOfRangeException(QStringLiteral("pageNumber"), pageNumber,
                                          QStringLiteral("pageNumber %1 > Pagecount %2").arg(pageNumber).arg(count));
    // Page 0 has no slot in the cache.
    if (pageNumber < 1)
        throw ArgumentOutOfRangeException(
            QStringLiteral("pageNumber"), pageNumber,
            QStringLiteral("Page %1 is not within range [%2, %3]").arg(pageNumber).arg(1).arg(count));
    std::shared_ptr<PageCache> cache = Pages();
    if (!cache)
        co_return QByteArray();
    std::shared_ptr<PdfTronPage> page = cache->GetPage(pageNumber);
    if (!page)
        co_return QByteArray();
    co_return co_await page->RenderThumbnail(width, height, true, false, std::move(token));
}

} // namespace Kestrova::Shared::Document::PdfTron
