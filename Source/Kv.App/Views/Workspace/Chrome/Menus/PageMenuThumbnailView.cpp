/*
 * Sizes one thumbnail cell and fetches its page image. The static functions do plain arithmetic;
 * the Sync methods feed them the host's cell sizes and the view model's crop box and raise what
 * changed. Images take another path: the handler from CreatePageThumbnailHandler turns the
 * control's size into pixels and awaits the thumbnail cache. The refresh callbacks and that
 * handler test a weak reference to _alive before touching the cell. The width and padding setters
 * recompute nothing, so a host sets them before the height, an offset or the view model.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/PageMenuThumbnailView.h"

#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Foundation/ReadOnlyBuffer.h"


#include <algorithm>
#include <cmath>

namespace Kestrova::Views::Workspace::Chrome::Menus {

using Shared::Document::PageRotation;
using Shared::Types::Async::SharedTask;

namespace {

bool IsQuarterTurned(PageRotation rotation)
{
    return rotation == PageRotation::Clockwise90 || rotation == PageRotation::Clockwise270;
}

bool IsPositive(double value)
{
    return std::isfinite(value) && value > 0;
}

double NotNegative(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0;
}

SharedTask<std::shared_ptr<QIODevice>> NoStream()
{
    co_return nullptr;
}

} // namespace

// Fits the image to the width first, then shrinks it if it is too tall, keeping the aspect both
// times. For a 612 by 792 crop, an item width of 120, one label and no offsets or padding, the
// width is 120 - 12 = 108 and the height about 139.8. With an item height of 130 the limit is 130
// - 2 * 12 = 106, which gives about 81.9 by 106.
std::optional<PageMenuThumbnailView::ImageSize> PageMenuThumbnailView::ComputeImageSize(const Layout& layout)
{
    if (layout.ItemWidth == 0)
        return std::nullopt;
    // The sizes below divide by the crop box's sides.
    const double w = layout.CropWidth;
    const double h = layout.CropHeight;
    if (!IsPositive(w) || !IsPositive(h))
        return std::nullopt;
    double labels = layout.HasPageLabel ? LabelHeight : 0;
    if (layout.HasMeasureLabel)
        labels += LabelHeight;
    const bool quarter = IsQuarterTurned(layout.Rotation);
    double width = layout.ItemWidth - layout.ThumbnailOffsetX - labels;
    double height = width * h / w;
    // A turned page shows h across and w down, so width / height must come out as h / w. With 108
    // available, a 612 by 792 crop keeps the width and gets a height of about 83.5; a 792 by 612
    // crop keeps that same height and narrows to about 64.5.
    if (quarter) {
        if (h > w)
            height = width * w / h;
        else
            width = height * h / w;
    }
    const double maxHeight = layout.ItemHeight - layout.ThumbnailOffsetY - layout.ItemPadding - 2 * labels;
    // In a very low cell the limit is negative; both sides then turn negative and NotNegative
    // makes them 0.
    if (height > maxHeight) {
        height = maxHeight;
        width = quarter ? height * h / w : height * w / h;
    }
    return ImageSize{NotNegative(width), NotNegative(height), labels};
}

double PageMenuThumbnailView::ComputeCheckboxSize(double itemWidth, double itemHeight, double cropWidth,
                                                  double cropHeight)
{
    const double side = cropWidth > cropHeight ? itemWidth : itemHeight;
    const double size = side * CheckboxSizeToGridItemRatio;
    // The negated comparison sends NaN to the minimum too. A landscape crop in a cell 170 wide
    // gives 170 * 2 / 17 = 20, inside the limits.
    if (!(size >= MinCheckboxSize))
        return MinCheckboxSize;
    return std::min(size, MaxCheckboxSize);
}

double PageMenuThumbnailView::ComputeCornerRadius(double thumbnailWidth, double thumbnailHeight)
{
    // std::max returns its first argument when the second is NaN, so without this test the width
    // alone would choose the radius.
    if (std::isnan(thumbnailHeight))
        return 0;
    const double side = std::max(thumbnailWidth, thumbnailHeight);
    if (side > 250)
        return 12;
    if (side > LargeThumbnailSize)
        return 8;
    return 4;
}

// At a scale of 1.5, a 108 by 139.8 image asks for 162 by 209 pixels. The cap comes before the
// cast because converting a double beyond int's range is undefined.
std::optional<QSize> PageMenuThumbnailView::RequestPixels(double scale, double width, double height)
{
    const double pixelWidth = scale * width;
    const double pixelHeight = scale * height;
    // Truncated as the cache's sizes are; a side below one pixel is nothing to render.
    if (!(pixelWidth >= 1) || !(pixelHeight >= 1))
        return std::nullopt;
    const double max = static_cast<double>(MaxThumbnailPixels);
    return QSize(static_cast<int>(std::min(pixelWidth, max)), static_cast<int>(std::min(pixelHeight, max)));
}

// The view model is shared and may outlive the cell, so the callbacks that capture this are taken
// back from it.
PageMenuThumbnailView::~PageMenuThumbnailView()
{
    _viewModelConnection.Disconnect();
    if (_viewModel) {
        _viewModel->SetDoRefreshImage({});
        _viewModel->SetDoRefreshImageSize({});
    }
}

void PageMenuThumbnailView::SetViewModel(std::shared_ptr<IPageMenuThumbnailViewModel> value)
{
    if (value == _viewModel)
        return;
    _viewModelConnection.Disconnect();
    _viewModel = std::move(value);
    if (_viewModel) {
        std::weak_ptr<bool> alive = _alive;
        _viewModel->SetDoRefreshImage([this, alive] {
            if (alive.lock())
                RefreshImage();
        });
        _viewModel->SetDoRefreshImageSize([this, alive] {
            if (alive.lock())
                SyncThumbnailImageSize();
        });
        // A recycled cell takes the new page's shape, whatever it showed before.
        SyncChildrenSize();
        _viewModelConnection = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == QLatin1String("CropSize"))
                SyncChildrenSize();
            else if (name == QLatin1String("IsMultiSelected"))
                RaisePropertyChanged(u"IsMultiSelected");
        });
    }
    RaisePropertyChanged(u"ViewModel");
    RaisePropertyChanged(u"IsMultiSelected");
    // An item that already has its decoded image needs no new fetch.
    if (_thumbCache && (!_viewModel || _viewModel->Thumbnail().isNull())) {
        RefreshImage();
        SyncThumbnailImageSize();
    }
}

void PageMenuThumbnailView::SetItemHeight(double value)
{
    // The recompute reads the width and padding as they are at this moment.
    SetValue(_itemHeight, value, [this](double) { SyncChildrenSize(); }, "ItemHeight");
}

void PageMenuThumbnailView::SetThumbnailOffsetX(double value)
{
    SetValue(_offsetX, value, [this](double) { SyncChildrenSize(); }, "ThumbnailOffsetX");
}

void PageMenuThumbnailView::SetThumbnailOffsetY(double value)
{
    SetValue(_offsetY, value, [this](double) { SyncChildrenSize(); }, "ThumbnailOffsetY");
}

void PageMenuThumbnailView::SyncChildrenSize()
{
    if (!_viewModel)
        return;
    SyncThumbnailImageSize();
    SyncCheckboxSize();
}

void PageMenuThumbnailView::SyncThumbnailImageSize()
{
    if (!_viewModel)
        return;
    const auto crop = _viewModel->CropSize().Dimensions();
    Layout layout;
    layout.ItemWidth = _itemWidth;
    layout.ItemHeight = _itemHeight;
    layout.ItemPadding = _itemPadding;
    layout.ThumbnailOffsetX = _offsetX;
    layout.ThumbnailOffsetY = _offsetY;
    layout.CropWidth = crop.Width();
    layout.CropHeight = crop.Height();
    layout.Rotation = _viewModel->Rotation();
    layout.HasPageLabel = !_viewModel->PageLabelTitle().isEmpty();
    layout.HasMeasureLabel = !_viewModel->MeasureRatioLabel().isEmpty();
    const auto size = ComputeImageSize(layout);
    if (!size)
        return;
    // The radius has no field of its own, so it is compared before and after to know whether to
    // raise it. A longer side growing from 140 to 160 moves it from 4 to 8.
    const double oldRadius = CornerRadius();
    SetValue(_thumbnailWidth, size->Width, "ThumbnailWidth");
    SetValue(_thumbnailHeight, size->Height, "ThumbnailHeight");
    SetValue(_labelsHeight, size->LabelsHeight, "LabelsHeight");
    if (oldRadius != CornerRadius())
        RaisePropertyChanged(u"CornerRadius");
}

void PageMenuThumbnailView::SyncCheckboxSize()
{
    if (!_viewModel)
        return;
    const auto crop = _viewModel->CropSize().Dimensions();
    SetValue(_checkboxSize, ComputeCheckboxSize(_itemWidth, _itemHeight, crop.Width(), crop.Height()),
             "CheckboxSize");
}

void PageMenuThumbnailView::RefreshImage()
{
    if (_imageRefresh)
        _imageRefresh();
}

SharedTask<std::shared_ptr<QIODevice>> PageMenuThumbnailView::PageImageStream(Shared::Types::Geometry::Dimensions size,
                                                                              std::stop_token token)
{
    // Local copies keep the cache and the view model alive across the await, whatever the cell is
    // given meanwhile.
    auto cache = _thumbCache;
    const auto viewModel = _viewModel;
    if (!cache || !viewModel)
        co_return nullptr;
    const auto pixels = RequestPixels(_multiplier, size.Width(), size.Height());
    // A negative page number would wrap to a huge one in the unsigned cast below.
    if (!pixels || viewModel->PageNumber() < 0)
        co_return nullptr;
    auto fetching = cache->GetThumb(static_cast<std::uint32_t>(viewModel->PageNumber()),
                                    static_cast<std::uint32_t>(pixels->width()),
                                    static_cast<std::uint32_t>(pixels->height()), std::move(token));
    QByteArray bytes = co_await std::move(fetching);
    if (bytes.isEmpty())
        co_return nullptr;
    co_return Shared::Foundation::ReadOnlyBuffer(std::move(bytes));
}

// The image control may call the handler after the cell is gone, so the token is tested first.
CreateImageHandler PageMenuThumbnailView::CreatePageThumbnailHandler()
{
    std::weak_ptr<bool> alive = _alive;
    return [this, alive](Shared::Types::Geometry::Dimensions size,
                         std::stop_token token) -> SharedTask<std::shared_ptr<QIODevice>> {
        if (!alive.lock())
            return NoStream();
        return PageImageStream(size, std::move(token));
    };
}

// Built on the first call and shared by all cells. The names match the strings raised by the
// setters and Sync methods, so a rename has to change both.
const Shared::Foundation::Qml::BindingTable<PageMenuThumbnailView>& PageMenuThumbnailView::Bindings()
{
    using M = PageMenuThumbnailView;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("ItemWidth", &M::ItemWidth, &M::SetItemWidth)
                                  .Property("ItemHeight", &M::ItemHeight, &M::SetItemHeight)
                                  .Property("ItemPadding", &M::ItemPadding, &M::SetItemPadding)
                                  .Property("ThumbnailOffsetX", &M::ThumbnailOffsetX, &M::SetThumbnailOffsetX)
                                  .Property("ThumbnailOffsetY", &M::ThumbnailOffsetY, &M::SetThumbnailOffsetY)
                                  .Property("IsMultiSelectingMode", &M::IsMultiSelectingMode,
                                            &M::SetIsMultiSelectingMode)
                                  .Property("IsMultiSelected", &M::IsMultiSelected)
                                  .Property("ThumbnailWidth", &M::ThumbnailWidth)
                                  .Property("ThumbnailHeight", &M::ThumbnailHeight)
                                  .Property("CheckboxSize", &M::CheckboxSize)
                                  .Property("LabelsHeight", &M::LabelsHeight)
                                  .Property("CornerRadius", &M::CornerRadius);
    return table;
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
