/*
 * Ties a viewport to its page and index, holding the page weakly so that it is not kept alive.
 */
#include "KvTesting/Document/MemoryViewport.h"

#include "KvTesting/Document/MemoryPage.h"

namespace Kestrova::Testing::Document {

std::shared_ptr<Shared::Document::IPage> MemoryViewport::Page() const
{
    return _page.lock();
}

void MemoryViewport::Place(const std::shared_ptr<MemoryPage>& page, std::int32_t index)
{
    _page = page;
    _index = index;
}

} // namespace Kestrova::Testing::Document
