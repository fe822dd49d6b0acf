#pragma once

#include "Kv.DataModel.Win10/Controls/ImageAsync.h"

#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail {
class ThumbCache;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

// One thumbnail cell's item: a page of the pages menu or a document of the
// documents menu. Raises "CropSize" when the page's crop box changes.
class IPageMenuThumbnailViewModel : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    virtual int32_t PageNumber() const = 0;
    // Each non-empty label takes a line of the cell.
    virtual QString PageLabelTitle() const = 0;
    virtual QString MeasureRatioLabel() const = 0;
    virtual bool IsMultiSelected() const = 0;
    virtual Shared::Document::PaperSize CropSize() const = 0;
    virtual Shared::Document::PageRotation Rotation() const = 0;
    // The last decoded image, so a recycled cell shows it at once.
    virtual QImage Thumbnail() const = 0;
    virtual void SetThumbnail(QImage value) = 0;
    // Set by the cell that shows the item.
    virtual void SetDoRefreshImage(std::function<void()> action) = 0;
    virtual void SetDoRefreshImageSize(std::function<void()> action) = 0;
};

// The sizes of one page thumbnail cell: the image fits the cell's width
// and the page's aspect, leaves room for its label lines and is cut to the
// cell's height. Its host sets the cell's sizes; the cell fetches the image
// from the document's thumbnail cache at its own size.
class PageMenuThumbnailView final : public Shared::Foundation::ViewModelBase2
{
public:
    using ThumbCache = ::Kestrova::Shared::Canvas::Model::Services::Thumbnail::ThumbCache;

    static constexpr double LabelHeight = 12;
    static constexpr double CheckboxSizeToGridItemRatio = 2.0 / 17.0;
    static constexpr double MinCheckboxSize = 15;
    static constexpr double MaxCheckboxSize = 25;
    static constexpr double MediumThumbnailSize = 80;
    static constexpr double LargeThumbnailSize = 150;
    // The largest side a thumbnail is rendered at, in pixels.
    static constexpr std::uint32_t MaxThumbnailPixels = 4096;

    struct Layout
    {
        double ItemWidth = 0;
        double ItemHeight = 0;
        double ItemPadding = 0;
        double ThumbnailOffsetX = 0;
        double ThumbnailOffsetY = 0;
        double CropWidth = 0;
        double CropHeight = 0;
        Shared::Document::PageRotation Rotation = Shared::Document::PageRotation::None;
        bool HasPageLabel = false;
        bool HasMeasureLabel = false;
    };
    struct ImageSize
    {
        double Width = 0;
        double Height = 0;
        double LabelsHeight = 0;
    };

    // None when the size is to stay as it is: no cell width yet, or a crop
    // box that is not a positive finite size.
    static std::optional<ImageSize> ComputeImageSize(const Layout& layout);
    // The check mark's size: 2/17 of the cell's longer side by the crop box,
    // within 15 and 25.
    static double ComputeCheckboxSize(double itemWidth, double itemHeight, double cropWidth, double cropHeight);
    static double ComputeCornerRadius(double thumbnailWidth, double thumbnailHeight);
    // The pixel size a fetch asks the cache for; none for an empty, negative
    // or not-a-number size. Each side is at most MaxThumbnailPixels.
    static std::optional<QSize> RequestPixels(double scale, double width, double height);

    ~PageMenuThumbnailView() override;

    const std::shared_ptr<IPageMenuThumbnailViewModel>& ViewModel() const { return _viewModel; }
    void SetViewModel(std::shared_ptr<IPageMenuThumbnailViewModel> value);
    double ItemWidth() const { return _itemWidth; }
    // Does not recompute the image size.
    void SetItemWidth(double value) { SetValue(_itemWidth, value, "ItemWidth"); }
    double ItemHeight() const { return _itemHeight; }
    void SetItemHeight(double value);
    double ItemPadding() const { return _itemPadding; }
    // Does not recompute the image size.
    void SetItemPadding(double value) { SetValue(_itemPadding, value, "ItemPadding"); }
    double ThumbnailOffsetX() const { return _offsetX; }
    void SetThumbnailOffsetX(double value);
    double ThumbnailOffsetY() const { return _offsetY; }
    void SetThumbnailOffsetY(double value);
    bool IsMultiSelectingMode() const { return _isMultiSelectingMode; }
    void SetIsMultiSelectingMode(bool value) { SetValue(_isMultiSelectingMode, value, "IsMultiSelectingMode"); }
    const std::shared_ptr<ThumbCache>& GetThumbCache() const { return _thumbCache; }
    void SetThumbCache(std::shared_ptr<ThumbCache> value) { _thumbCache = std::move(value); }
    // The window's rasterization scale (device pixels per unit).
    double ThumbnailMultiplier() const { return _multiplier; }
    void SetThumbnailMultiplier(double value) { _multiplier = value; }

    double ThumbnailWidth() const { return _thumbnailWidth; }
    double ThumbnailHeight() const { return _thumbnailHeight; }
    double CheckboxSize() const { return _checkboxSize; }
    double LabelsHeight() const { return _labelsHeight; }
    double MaxThumbnailWidth() const { return _itemWidth - _offsetX; }
    double MaxThumbnailHeight() const { return _itemHeight - _offsetY - _itemPadding; }
    double CornerRadius() const { return ComputeCornerRadius(_thumbnailWidth, _thumbnailHeight); }
    bool IsMultiSelected() const { return _viewModel && _viewModel->IsMultiSelected(); }

    // The image control's handler: the cache's JPEG at the control's size.
    Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>> PageImageStream(Shared::Types::Geometry::Dimensions size,
                                                                                 std::stop_token token);
    CreateImageHandler CreatePageThumbnailHandler();
    // The image control's forced fetch; set by whoever hosts the control.
    void SetImageRefresh(std::function<void()> refresh) { _imageRefresh = std::move(refresh); }

    void SyncThumbnailImageSize();
    void SyncCheckboxSize();

    static const Shared::Foundation::Qml::BindingTable<PageMenuThumbnailView>& Bindings();

private:
    void SyncChildrenSize();
    void RefreshImage();

    std::shared_ptr<IPageMenuThumbnailViewModel> _viewModel;
    std::shared_ptr<ThumbCache> _thumbCache;
    std::function<void()> _imageRefresh;
    double _itemWidth = 0;
    double _itemHeight = 0;
    double _itemPadding = 0;
    double _offsetX = 0;
    double _offsetY = 0;
    bool _isMultiSelectingMode = false;
    double _multiplier = 1;
    double _thumbnailWidth = 0;
    double _thumbnailHeight = 0;
    double _checkboxSize = 0;
    double _labelsHeight = 0;
    Shared::Types::Framework::EventConnection _viewModelConnection;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
