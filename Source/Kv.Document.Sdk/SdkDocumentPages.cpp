// The page cache of an engine document and page access.
#include "Kv.Document.Sdk/SdkDocumentPageCache.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

namespace Kestrova::Sdk {

using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::ArgumentOutOfRangeException;
using Shared::Diagnostics::ObjectDisposedException;

// Keeps one slot per engine page and fills it with a page object on first use. The cache starts
// with as many empty slots as the engine reports pages, or none without an engine document. Its
// GetPage fills a slot through SdkDocument::NewPage, PeekPage only looks, and inserting or
// removing shifts the later slots. The document's GetPage and GetPages take the read lock and then
// go to the cache, whose own _cacheLock guards the slots; RenderThumbnail goes to the cache
// without the document lock.
SdkDocument::PageCache::PageCache(SdkDocument& pdf) : _pdf(pdf)
{
    const std::int32_t count = pdf._sdkDoc ? pdf._sdkDoc->GetNumPages() : 0;
    _cache.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

std::uint32_t SdkDocument::PageCache::PageCount() const
{
    std::lock_guard hold(_cacheLock);
    return static_cast<std::uint32_t>(_cache.size());
}

// The slot lock is held while the page is made, so two threads asking for the same page get the
// same object. A failure is logged and returned as null; the slot stays empty and the next call
// tries again.
std::shared_ptr<SdkPage> SdkDocument::PageCache::GetPage(std::uint32_t pageNumber)
{
    std::lock_guard hold(_cacheLock);
    if (pageNumber < 1 || pageNumber > _cache.size())
        throw ArgumentOutOfRangeException(QStringLiteral("pageNumber"), pageNumber, QStringLiteral("No such page."));
    if (auto& slot = _cache[pageNumber - 1])
        return slot;
    std::shared_ptr<SdkPage> page;
    try {
        page = _pdf.NewPage(static_cast<std::int32_t>(pageNumber) - 1);
    } catch (...) {
        SdkExtensions::Log(std::current_exception());
        return nullptr;
    }
    if (page && _cache.size() >= pageNumber)
        _cache[pageNumber - 1] = page;
    return page;
}

// Null can mean an unknown number or a page that was not made yet; nothing is loaded.
std::shared_ptr<SdkPage> SdkDocument::PageCache::PeekPage(std::uint32_t pageNumber) const
{
    std::lock_guard hold(_cacheLock);
    if (pageNumber < 1 || pageNumber > _cache.size())
        return nullptr;
    return _cache[pageNumber - 1];
}

void SdkDocument::PageCache::InsertPage(std::uint32_t insertBeforeThisPage, std::shared_ptr<SdkPage> page)
{
    std::lock_guard hold(_cacheLock);
    // The test for 0 comes first because the subtraction would wrap. One past the end is allowed
    // and appends.
    if (insertBeforeThisPage < 1 || insertBeforeThisPage - 1 > _cache.size())
        throw ArgumentOutOfRangeException(QStringLiteral("insertBeforeThisPage"), insertBeforeThisPage,
                                          QStringLiteral("Beyond the end of the pages."));
    _cache.insert(_cache.begin() + (insertBeforeThisPage - 1), std::move(page));
}

void SdkDocument::PageCache::RemovePage(std::uint32_t pageNumber)
{
    std::lock_guard hold(_cacheLock);
    if (pageNumber < 1 || pageNumber > _cache.size())
        throw ArgumentOutOfRangeException(QStringLiteral("pageNumber"), pageNumber, QStringLiteral("No such page."));
    _cache.erase(_cache.begin() + (pageNumber - 1));
}

void SdkDocument::PageCache::RemovePageRange(std::uint32_t firstPageChanged, std::int32_t count)
{
    std::lock_guard hold(_cacheLock);
    // A negative count is refused before the cast, which would turn it into a huge size.
    if (firstPageChanged < 1 || count < 0 || firstPageChanged - 1 + static_cast<std::size_t>(count) > _cache.size())
        throw ArgumentOutOfRangeException(QStringLiteral("firstPageChanged"), firstPageChanged,
                                          QStringLiteral("The range lies beyond the pages."));
    const auto first = _cache.begin() + (firstPageChanged - 1);
    _cache.erase(first, first + count);
}

// The slots are swapped out under the lock and the pages disposed after its release, so a page's
// Dispose does not run with this lock held.
void SdkDocument::PageCache::Dispose()
{
    std::vector<std::shared_ptr<SdkPage>> pages;
    {
        std::lock_guard hold(_cacheLock);
        pages.swap(_cache);
    }
    for (const auto& page : pages)
        if (page)
            page->Dispose();
}

// Makes a page object but does not store it; that is left to the caller. The index is 0-based,
// while the error text counts from 1. Null means there is no engine document; a page the engine
// does not give throws.
std::shared_ptr<SdkPage> SdkDocument::NewPage(std::int32_t index)
{
    if (!_sdkDoc)
        return nullptr;
    auto engine = _sdkDoc->AcquirePage(index);
    if (!engine)
        throw Shared::Diagnostics::Exception(QStringLiteral("The engine gave no page %1.").arg(index + 1));
    auto page = std::make_shared<SdkPage>(shared_from_this(), std::move(*engine));
    page->Attach();
    return page;
}

std::shared_ptr<Shared::Document::IPage> SdkDocument::GetPage(std::uint32_t pageNumber)
{
    if (_isDisposed)
        throw ObjectDisposedException(QStringLiteral("SdkDocument"),
                                      QStringLiteral("Cannot perform this operation. Object is already disposed."));
    SdkLockScope scope = GetReadLock("GetPage");
    if (!scope)
        return nullptr;
    return GetPageWithoutLock(pageNumber);
}

std::shared_ptr<SdkPage> SdkDocument::GetPageWithoutLock(std::uint32_t pageNumber)
{
    const auto cache = Pages();
    // Without a cache the count is taken as 1: page 1 then gives null, while 0 or 2 throws.
    const std::uint32_t count = cache ? cache->PageCount() : 1;
    if (pageNumber < 1 || pageNumber > count)
        throw ArgumentOutOfRangeException(QStringLiteral("pageNumber"), pageNumber,
                                          QStringLiteral("Page %1 is not within range [%2, %3]")
                                              .arg(pageNumber)
                                              .arg(1)
                                              .arg(PageCount()));
    return cache ? cache->GetPage(pageNumber) : nullptr;
}

QList<std::shared_ptr<Shared::Document::IPage>> SdkDocument::GetPages()
{
    SdkLockScope scope = GetReadLock("GetPages");
    if (!scope)
        return {};
    return GetPagesWithoutLock();
}

QList<std::shared_ptr<Shared::Document::IPage>> SdkDocument::GetPagesWithoutLock()
{
    if (IsCorrupt())
        return {};
    {
        std::lock_guard hold(_infoMutex);
        // A password made of nothing but white space gives no pages; no password or an empty one
        // passes this test.
        if (_password && !_password->isEmpty() && _password->trimmed().isEmpty())
            return {};
    }
    const auto cache = Pages();
    if (!cache)
        return {};
    QList<std::shared_ptr<IPage>> pages;
    const std::uint32_t count = cache->PageCount();
    // A page that cannot be made is left out, so list positions can differ from page numbers: if
    // page 2 of 3 fails, page 3 is at index 1.
    for (std::uint32_t number = 1; number <= count; ++number)
        if (auto page = cache->GetPage(number))
            pages.append(page);
    return pages;
}

Shared::Types::Async::SharedTask<QByteArray> SdkDocument::RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                                          std::uint32_t height, std::stop_token token)
{
    if (!_initialised || _isDisposed)
        co_return QByteArray();
    const auto cache = Pages();
    const std::uint32_t count = cache ? cache->PageCount() : 1;
    // Only the upper bound is tested here; with a cache, 0 is refused by its GetPage.
    if (pageNumber > count)
        throw ArgumentException(QStringLiteral("pageNumber %1 > Pagecount %2").arg(pageNumber).arg(PageCount()),
                                QStringLiteral("pageNumber"));
    if (!cache)
        co_return QByteArray();
    auto page = cache->GetPage(pageNumber);
    if (!page)
        co_return QByteArray();
    // The local page pointer stays in the coroutine frame during the wait, which keeps the object
    // alive until the rendering is done.
    auto rendering = page->RenderThumbnail(width, height, true, false, std::move(token));
    co_return co_await std::move(rendering);
}

} // namespace Kestrova::Sdk
