/*
 * Backs one tile of the pages grid: its turn, its selection, its shown page size and the image
 * fetched for it. The tile holds its group weakly, so each path that needs the group locks it
 * first and has an answer for a group that is gone. The page size is worked out on the first read,
 * and from then on a change of rotation refreshes it. An image request runs from the handler
 * through PageImageStream to the thumbnail cache of the group, which hands back bytes.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewPage.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewDocument.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Foundation/ReadOnlyBuffer.h"


#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace Kestrova::DocumentBuilder::Views {

using Shared::Types::Async::SharedTask;

namespace {

// Multiplies a shown side and drops the fraction: 100.3 becomes 200.6, then 200. NaN, infinity and
// sides that come to less than 1 give 0, which PageImageStream takes as nothing to fetch. The test
// comes before the cast because casting NaN to an integer is undefined.
std::uint32_t ThumbSide(double shown)
{
    const double side = shown * static_cast<double>(PagesViewPage::ThumbnailMultiplier);
    if (!std::isfinite(side) || side < 1)
        return 0;
    // Far past any screen: the cache would only refuse it.
    return static_cast<std::uint32_t>(std::trunc(std::min(side, 65535.0)));
}

// Drops the fraction of a crop side, so 612.9 becomes 612. Zero, negative and non-finite sides
// give 0, and the upper limit keeps the cast within int.
int PageExtent(double extent)
{
    if (!std::isfinite(extent) || extent <= 0)
        return 0;
    return static_cast<int>(std::trunc(std::min(extent, static_cast<double>(std::numeric_limits<int>::max()))));
}

} // namespace

PagesViewPage::PagesViewPage(DocBuilderPagePtr model, const std::shared_ptr<PagesViewDocument>& document)
    : _expandCollapseGroupCommand([this] { DoExpandCollapse(); })
{
    // Both guards must pass before the model is read for its rotation below. The rotation goes
    // straight into the field, so nothing is announced and no page is loaded.
    Shared::Diagnostics::Guard::IsNotNull(model, "model");
    Shared::Diagnostics::Guard::IsNotNull(document, "document");
    _model = std::move(model);
    _document = document;
    _rotation = _model->GetPageRotation();
}

void PagesViewPage::SetModel(DocBuilderPagePtr value)
{
    Shared::Diagnostics::Guard::IsNotNull(value, "value");
    // Only the entry is exchanged. The tile's rotation and any size already read stay as they were
    // until SetRotation is called.
    _model = std::move(value);
}

void PagesViewPage::SetDocument(const std::shared_ptr<PagesViewDocument>& value)
{
    // An expired group compares equal to null, so clearing a group that is already gone announces
    // nothing.
    if (_document.lock() == value)
        return;
    _document = value;
    RaisePropertyChanged("Document");
}

void PagesViewPage::SetRotation(PageRotation value)
{
    // SynchronisePageSize works from _rotation and not from the callback's argument, so the new
    // value has to be stored by the time the callback runs.
    SetValue(_rotation, value, [this](PageRotation) { SynchronisePageSize(); }, "Rotation");
}

void PagesViewPage::SetThumbnail(QImage value)
{
    _thumbnail = std::move(value);
    RaisePropertyChanged("Thumbnail");
}

void PagesViewPage::SetIsSelected(bool value)
{
    if (_isSelected == value)
        return;
    // Only the first tile decides whether the group is selected, so other tiles skip the group.
    // The group computes its state on each call, hence the reading before and after the change: in
    // an expanded group both are false and nothing is announced for it.
    const auto document = _isBeginningOfGroup ? Document() : nullptr;
    const bool groupWasSelected = document && document->IsSelected();
    SetValue(_isSelected, value, "IsSelected");
    if (document && document->IsSelected() != groupWasSelected)
        document->RaisePropertyChanged("IsSelected");
}

void PagesViewPage::SetSelected(bool value)
{
    const auto document = Document();
    if (document && document->IsGroupCollapsed() && !document->Pages().isEmpty() &&
        document->Pages().first().get() == this) {
        // Works on a copy of the list, so a listener that changes the group's pages cannot upset
        // the loop. Going backwards sets the head last: when the group's own IsSelected is
        // announced, the other tiles already have the new value.
        const auto pages = document->Pages();
        for (auto it = pages.crbegin(); it != pages.crend(); ++it)
            (*it)->SetIsSelected(value);
        return;
    }
    SetIsSelected(value);
}

void PagesViewPage::DoExpandCollapse()
{
    if (const auto document = Document())
        document->SetIsGroupCollapsed(!document->IsGroupCollapsed());
}

// The cache is given no rotation, so the size has to fit the unturned page. A tile shown at 100 by
// 150 with Clockwise90 asks for 300 by 200.
std::pair<std::uint32_t, std::uint32_t> PagesViewPage::ThumbRequestSize(Dimensions size, PageRotation rotation)
{
    const std::uint32_t width = ThumbSide(size.Width());
    const std::uint32_t height = ThumbSide(size.Height());
    if (rotation == PageRotation::Clockwise90 || rotation == PageRotation::Clockwise270)
        return {height, width};
    return {width, height};
}

SharedTask<std::shared_ptr<QIODevice>> PagesViewPage::PageImageStream(Dimensions size, std::stop_token token)
{
    // Keeps the tile alive while the coroutine waits for the cache.
    const auto self = shared_from_this();
    const auto document = Document();
    const auto [width, height] = ThumbRequestSize(size, _rotation);
    // A run without a cache folder (none was made for it) has no thumbnails.
    if (!document || !document->GetThumbCache() || !document->Model()->CacheDirectory() || width == 0 || height == 0)
        co_return nullptr;
    const auto cache = document->GetThumbCache();
    auto getting = cache->GetThumb(PageNumber(), width, height, std::move(token));
    QByteArray bytes = co_await std::move(getting);
    if (bytes.isEmpty())
        co_return nullptr;
    co_return Shared::Foundation::ReadOnlyBuffer(std::move(bytes));
}

CreateImageHandler PagesViewPage::CreatePageThumbnailHandler()
{
    // The closure does not keep the tile alive, but a running request does, through its local
    // pointer. Once the tile is gone the handler yields null.
    return [weak = weak_from_this()](Dimensions size, std::stop_token token) -> SharedTask<std::shared_ptr<QIODevice>> {
        if (const auto page = weak.lock()) {
            auto streaming = page->PageImageStream(size, std::move(token));
            co_return co_await std::move(streaming);
        }
        co_return nullptr;
    };
}

// The crop box is taken as already turned by the page's own rotation, so only the difference to
// the shown rotation counts. With an own rotation of 0, a shown one of 90 and a crop of 612 by
// 792, the result is 792 by 612; with 90 and 270 the difference is 180 and the sides stay. The
// casts need the enum's values to be degrees.
std::optional<std::pair<int, int>> PagesViewPage::ShownPageSize() const
{
    const auto& page = _model->Page();
    if (!page)
        return std::nullopt;
    const int shown = static_cast<int>(_rotation);
    const int own = static_cast<int>(page->Rotation());
    const int difference = std::abs(shown - own);
    const auto crop = page->CropBounds();
    const int width = crop.IsValid() ? PageExtent(crop.MaxX() - crop.MinX()) : 0;
    const int height = crop.IsValid() ? PageExtent(crop.MaxY() - crop.MinY()) : 0;
    if (difference == 0 || difference == 180)
        return std::pair{width, height};
    if (difference == 90 || difference == 270)
        return std::pair{height, width};
    // A difference that is no quarter turn keeps the size known so far.
    return std::pair{_pageWidth, _pageHeight};
}

void PagesViewPage::EnsurePageSize() const
{
    if (_isPageSized)
        return;
    // Set even when there is no page: the size then stays 0 by 0 and the getters do not ask again,
    // though a later change of rotation does.
    _isPageSized = true;
    if (const auto size = ShownPageSize()) {
        _pageWidth = size->first;
        _pageHeight = size->second;
    }
}

void PagesViewPage::SynchronisePageSize()
{
    // Unread, the size is worked out with the new turn when first asked for.
    if (!_isPageSized)
        return;
    const auto size = ShownPageSize();
    if (!size)
        return;
    SetValue(_pageWidth, size->first, "PageWidth");
    SetValue(_pageHeight, size->second, "PageHeight");
}

const Shared::Foundation::Qml::BindingTable<PagesViewPage>& PagesViewPage::Bindings()
{
    using VM = PagesViewPage;
    // Built once and shared by all tiles. Writing IsSelected from QML goes to SetIsSelected and so
    // changes this tile alone; selecting a whole collapsed group takes SetSelected.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Rotation", [](const VM& vm) { return static_cast<int>(vm.Rotation()); })
            .Property("IsBeginningOfGroup", &VM::IsBeginningOfGroup)
            .Property("IsEndOfGroup", &VM::IsEndOfGroup)
            .Property("Thumbnail", [](const VM& vm) { return QVariant::fromValue(vm.Thumbnail()); })
            .Property("PageWidth", &VM::PageWidth)
            .Property("PageHeight", &VM::PageHeight)
            .Property("IsSelected", &VM::IsSelected, &VM::SetIsSelected)
            .Property("ThumbnailWidth", &VM::ThumbnailWidth, &VM::SetThumbnailWidth)
            .Property("ThumbnailHeight", &VM::ThumbnailHeight, &VM::SetThumbnailHeight)
            .Property("PageNumber", &VM::PageNumber)
            .Property("CreatePageThumbnailHandler",
                      [](VM& vm) { return QVariant::fromValue(vm.CreatePageThumbnailHandler()); })
            .ViewModel("Document", &VM::Document)
            .ViewModel("DragState", &VM::DragState)
            .Command("ExpandCollapseGroupCommand", &VM::ExpandCollapseGroupCommand);
    return table;
}

} // namespace Kestrova::DocumentBuilder::Views
