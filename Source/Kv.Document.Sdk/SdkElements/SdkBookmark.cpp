/*
 * Turns engine bookmarks that jump to a page into application bookmarks and writes title and
 * target changes back to the engine. TryCreate is the filter: it returns null for an item it
 * cannot represent, and otherwise fills in parent, index, target and view. The getters then serve
 * these cached values under _mutex without asking the engine again. Update writes to the engine
 * first and refreshes the cache afterwards.
 */
#include "Kv.Document.Sdk/SdkElements/SdkBookmark.h"

#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kestrova.PDF.SDK.UWP/PdfAction.h"
#include "Kestrova.PDF.SDK.UWP/PdfViewDestination.h"
#include "Kestrova.PDF.SDK.UWP/PdsArray.h"

#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/IPage.h"

#include <algorithm>

namespace Kestrova::Sdk {

using PageFitMode = Shared::Document::Enumerations::PageFitMode;

namespace {

// Bounds are narrowed to float before they are compared, since std::clamp is undefined when low
// exceeds high; in that case low is returned. With bounds 0 and 612, 700 gives 612 and -5 gives 0;
// with bounds 10 and 5, any value gives 10.
double Clamp(double value, double minimum, double maximum)
{
    const float low = static_cast<float>(minimum);
    const float high = static_cast<float>(maximum);
    return low <= high ? std::clamp(static_cast<float>(value), low, high) : low;
}

} // namespace

SdkBookmark::SdkBookmark(PdfBookmark sdkBookmark) : _sdkBookmark(std::move(sdkBookmark))
{
    _title = _sdkBookmark.GetTitle();
}

// Several engine types share one mode, so the difference between fitting a page, a rectangle or a
// bounding box is lost here. An empty result makes TryCreate drop the bookmark.
std::optional<PageFitMode> SdkBookmark::ToFitMode(PdfDestFitType type)
{
    switch (type) {
    case kPdfZoomXYZ: return PageFitMode::Zoom;
    case kPdfZoomFitPage:
    case kPdfZoomFitRect:
    case kPdfZoomFitBbox: return PageFitMode::FitPage;
    case kPdfZoomFitHorz:
    case kPdfZoomFitBHorz: return PageFitMode::FitWidth;
    case kPdfZoomFitVert:
    case kPdfZoomFitBVert: return PageFitMode::FitHeight;
    default: return std::nullopt;
    }
}

std::shared_ptr<SdkBookmark> SdkBookmark::TryCreate(const PdfBookmark& sdkBookmark, std::int32_t index,
                                                    const std::shared_ptr<IDocumentBookmark>& parent,
                                                    SdkDocument& document)
{
    const PdfDoc* doc = document.Doc();
    if (!doc)
        return nullptr;
    const std::optional<PdfAction> action = sdkBookmark.GetAction();
    if (!action || action->GetSubtype() != kActionGoTo)
        return nullptr;
    const std::optional<PdfViewDestination> destination = action->GetViewDestination();
    if (!destination)
        return nullptr;
    const std::int32_t pageIndex = destination->GetPageNum(*doc);
    // Checked before the cast to unsigned below, where a negative index would turn into a huge
    // page number.
    if (pageIndex < 0 || pageIndex >= doc->GetNumPages())
        return nullptr;
    // A fit type the application does not know leaves this item out, not
    // the listing.
    const std::optional<PageFitMode> fit = ToFitMode(destination->GetFitType());
    if (!fit)
        return nullptr;
    // Engine page numbers start at 0 and the document's at 1, so engine page 0 is fetched as page
    // 1.
    auto page = document.GetPageWithoutLock(static_cast<std::uint32_t>(pageIndex + 1));
    if (!page)
        return nullptr;
    auto made = std::make_shared<SdkBookmark>(sdkBookmark);
    // The fields are set without _mutex because no other thread can see the new object yet.
    made->_parent = parent;
    made->_index = index;
    made->_fitMode = *fit;
    // Only Zoom uses a scale and an offset; for the other modes both keep their initial values.
    // The box's left and bottom are clamped to the crop box, so the offset cannot point outside
    // the page.
    if (*fit == PageFitMode::Zoom) {
        const PdfRect box = destination->GetBBox();
        const auto crop = page->CropBounds();
        made->_scale = destination->GetZoom();
        made->_offset = Shared::Types::Geometry::Point2D(Clamp(box.left, crop.MinX(), crop.MaxX()),
                                                         Clamp(box.bottom, crop.MinY(), crop.MaxY()));
    }
    made->_targetPage = std::move(page);
    return made;
}

std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> SdkBookmark::Parent() const
{
    std::lock_guard hold(_mutex);
    // The parent is held weakly, so this is null once the parent has been released, as well as for
    // an item created without one.
    return _parent.lock();
}

std::int32_t SdkBookmark::Index() const
{
    std::lock_guard hold(_mutex);
    return _index;
}

std::shared_ptr<Shared::Document::IPage> SdkBookmark::TargetPage() const
{
    std::lock_guard hold(_mutex);
    return _targetPage;
}

PageFitMode SdkBookmark::FitMode() const
{
    std::lock_guard hold(_mutex);
    return _fitMode;
}

double SdkBookmark::Scale() const
{
    std::lock_guard hold(_mutex);
    return _scale;
}

Shared::Types::Geometry::Point2D SdkBookmark::Offset() const
{
    std::lock_guard hold(_mutex);
    return _offset;
}

QString SdkBookmark::Title() const
{
    std::lock_guard hold(_mutex);
    return _title;
}

void SdkBookmark::Update(const Shared::Document::Data::DataBookmark& data)
{
    _sdkBookmark.SetTitle(data.Title());
    const auto page = std::dynamic_pointer_cast<SdkPage>(data.TargetPage());
    // A target that is not an SdkPage, or that has no engine page, leaves the destination and the
    // cached target unchanged; the title is updated either way.
    const PdfPage* engine = page ? page->EnginePage() : nullptr;
    if (engine) {
        const auto action = _sdkBookmark.GetAction();
        const auto destination = action ? action->GetViewDestination() : std::nullopt;
        const auto array = destination ? destination->GetObject() : std::nullopt;
        const auto pageDict = engine->GetObject();
        // Element 0 of a PDF destination array names the page. Replacing only that keeps the fit
        // type and its coordinates, which matches the cached fit mode, scale and offset staying as
        // they are.
        if (array && pageDict)
            array->Put(0, &*pageDict);
    }
    std::lock_guard hold(_mutex);
    _title = data.Title();
    if (engine)
        _targetPage = page;
}

} // namespace Kestrova::Sdk
