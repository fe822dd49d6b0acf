#pragma once

#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Kestrova::Sdk {

// One page object per page number, made on first request. Pages dropped
// from the cache keep their engine page until their last holder goes.
class SdkDocument::PageCache
{
public:
    explicit PageCache(SdkDocument& pdf);
    PageCache(const PageCache&) = delete;
    PageCache& operator=(const PageCache&) = delete;

    std::uint32_t PageCount() const;
    // 1-based; a number outside 1 to PageCount fails with an out-of-range
    // error. A page the engine cannot give is logged and none.
    std::shared_ptr<SdkPage> GetPage(std::uint32_t pageNumber);
    // The page object made so far, or none; makes none.
    std::shared_ptr<SdkPage> PeekPage(std::uint32_t pageNumber) const;
    void InsertPage(std::uint32_t insertBeforeThisPage, std::shared_ptr<SdkPage> page);
    void RemovePage(std::uint32_t pageNumber);
    void RemovePageRange(std::uint32_t firstPageChanged, std::int32_t count);
    void Dispose();

private:
    mutable std::recursive_mutex _cacheLock;
    std::vector<std::shared_ptr<SdkPage>> _cache;
    SdkDocument& _pdf;
};

} // namespace Kestrova::Sdk
