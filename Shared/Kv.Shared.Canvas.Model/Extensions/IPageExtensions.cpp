/*
 * Finds a page's viewports and their measurements, and creates a viewport where a point has none.
 * A new one is added to the document on the thread pool, so the pending list, guarded by
 * pendingLock, remembers it until that addition ends. Later calls for the page find the record
 * there.
 */
#include "Kv.Shared.Canvas.Model/Extensions/IPageExtensions.h"

#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::Extensions {
namespace {

using Shared::Document::Data::DataViewport;

struct PendingViewport
{
    // Weak, so an entry does not keep its page alive.
    std::weak_ptr<Shared::Document::IPage> Page;
    std::shared_ptr<DataViewport> Record;
};

std::mutex pendingLock;
std::vector<PendingViewport> pending;

// Both pointers are taken by value because the coroutine runs on after its caller has returned.
Types::Async::SharedTask<void> AddViewport(std::shared_ptr<Shared::Document::IPage> page,
                                           std::shared_ptr<DataViewport> record)
{
    co_await Types::Async::ResumeOnThreadPool();
    struct Done
    {
        DataViewport* record;
        // Runs on a normal exit and on an exception alike, so a failed addition does not block the
        // page from a later attempt. Entries whose page is gone are swept out too.
        ~Done()
        {
            std::lock_guard lock(pendingLock);
            std::erase_if(pending, [this](const PendingViewport& p) { return p.Record.get() == record || p.Page.expired(); });
        }
    } done{record.get()};
    if (const auto document = page->Document())
        document->AddElements({record});
}

} // namespace

std::shared_ptr<Shared::Document::Elements::IDocumentViewport>
IPageExtensions::GetViewport(Shared::Document::IPage& page)
{
    const auto viewports = page.SearchViewports();
    return viewports.isEmpty() ? nullptr : viewports.first();
}

std::shared_ptr<Shared::Document::Elements::IDocumentViewport>
IPageExtensions::GetViewport(Shared::Document::IPage& page, Types::Geometry::Point2D point)
{
    // Where viewports overlap, the first in search order wins.
    for (const auto& viewport : page.SearchViewports()) {
        if (viewport && viewport->Bounds().Contains(point, 0))
            return viewport;
    }
    return nullptr;
}

std::optional<Shared::Document::Data::DataMeasure> IPageExtensions::GetDataMeasure(Shared::Document::IPage& page)
{
    const auto viewport = GetViewport(page);
    // No value can mean either no viewport or a viewport without a measurement.
    return viewport ? viewport->Measurement() : std::nullopt;
}

std::optional<Shared::Document::Data::DataMeasure> IPageExtensions::GetDataMeasure(Shared::Document::IPage& page,
                                                                                  Types::Geometry::Point2D point)
{
    const auto viewport = GetViewport(page, point);
    return viewport ? viewport->Measurement() : std::nullopt;
}

std::shared_ptr<DataViewport> IPageExtensions::CreateOrGetViewport(const std::shared_ptr<Shared::Document::IPage>& page,
                                                                  Types::Geometry::Point2D point, bool isMetric)
{
    if (const auto viewport = GetViewport(*page, point))
        return DataViewport::CreateFrom(*viewport);
    std::shared_ptr<DataViewport> record;
    {
        // Lookup and insertion share one hold of the lock, so no other call can add an entry for
        // this page between them.
        std::lock_guard lock(pendingLock);
        // Matches on the page alone: a pending record is returned whatever point or units this
        // call asks for.
        const auto found = std::find_if(pending.begin(), pending.end(),
                                        [&](const PendingViewport& p) { return p.Page.lock() == page; });
        if (found != pending.end())
            return found->Record;
        record = DataViewport::CreateFrom(page, isMetric);
        pending.push_back({page, record});
    }
    // Started after the lock is released, because the coroutine's clean-up takes the same
    // non-recursive mutex.
    Types::Async::FireAndForget(AddViewport(page, record), QStringLiteral("Unable to add the page's viewport"));
    return record;
}

} // namespace Kestrova::Shared::Canvas::Model::Extensions
