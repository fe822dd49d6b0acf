/*
 * Fills the record once from a live bookmark, after checking it for null, because the reads
 * dereference it. Values changed on the bookmark later are not picked up, though the record keeps
 * it alive.
 */
#include "Kv.Shared.Document/Data/DataBookmark.h"

#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Shared::Document::Data {

DataBookmark::DataBookmark(const std::shared_ptr<Objects::IDocumentBookmark>& bookmark)
{
    Diagnostics::Guard::IsNotNull(bookmark, "bookmark");
    _index = bookmark->Index();
    _targetPage = bookmark->TargetPage();
    _fitMode = bookmark->FitMode();
    _scale = bookmark->Scale();
    _offset = bookmark->Offset();
    _title = bookmark->Title();
    _associatedBookmark = bookmark;
}

} // namespace Kestrova::Shared::Document::Data
