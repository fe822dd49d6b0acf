#pragma once

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Kestrova::Shared::Document::PdfTron {

// One page object per page number, made on first request and handed out
// until its page goes. Every member runs under the cache's own mutex, which
// is never held while waiting for a document scope; callers hold a scope.
class PdfTronDocument::PageCache
{
public:
    // Sized to the kit's page count; no page object is made yet.
    explicit PageCache(PdfTronDocument& pdf);
    PageCache(const PageCache&) = delete;
    PageCache& operator=(const PageCache&) = delete;

    std::uint32_t PageCount() const;
    // 1-based. A number outside 1 to PageCount fails with an out-of-range
    // error; a page the kit cannot give is logged and none, not cached.
    std::shared_ptr<PdfTronPage> GetPage(std::uint32_t pageNumber);
    void InsertPage(std::uint32_t insertBeforeThisPage, std::shared_ptr<PdfTronPage> page);
    // The page object made so far for a number, or none; makes none.
    std::shared_ptr<PdfTronPage> PeekPage(std::uint32_t pageNumber) const;
    // Dropped pages are disposed when their last holder lets them go.
    void RemovePage(std::uint32_t pageNumber);
    void RemovePageRange(std::uint32_t firstPageChanged, std::int32_t count);
    // Disposes every page made so far, in order, and empties the cache.
    void Dispose();

private:
    std::shared_ptr<PdfTronPage> CreateCachedPage(std::uint32_t pageNumber);
    void CheckIndex(std::uint32_t index, std::size_t size) const;

    mutable std::mutex _cacheLock;
    std::vector<std::shared_ptr<PdfTronPage>> _cache;
    PdfTronDocument& _pdf;
};

} // namespace Kestrova::Shared::Document::PdfTron
