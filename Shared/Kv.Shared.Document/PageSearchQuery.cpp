/*
 * Runs a page list through the query's conditions in a single pass. An unset condition lets a page
 * through and the first failed one drops it. Null entries are skipped, so a query with nothing set
 * returns every non-null page.
 */
#include "Kv.Shared.Document/PageSearchQuery.h"

#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::Shared::Document {

QList<PageSearchQuery::PagePtr> PageSearchQuery::Run(const QList<PagePtr>& source) const
{
    QList<PagePtr> result;
    for (const auto& page : source) {
        if (!page)
            continue;
        if (_paperSize) {
            const auto size = page->PaperSize().Dimensions();
            if (size.Width() != _paperSize->Dimensions().Width() || size.Height() != _paperSize->Dimensions().Height())
                continue;
        }
        if (_rotation && page->Rotation() != *_rotation)
            continue;
        if (_anyAnnotations && !page->HasAnnotations())
            continue;
        if (_noAnnotations && page->HasAnnotations())
            continue;
        // Comes last, so the predicate is only given non-null pages that met the conditions above.
        if (_predicate && !_predicate(page))
            continue;
        result.append(page);
    }
    return result;
}

} // namespace Kestrova::Shared::Document
