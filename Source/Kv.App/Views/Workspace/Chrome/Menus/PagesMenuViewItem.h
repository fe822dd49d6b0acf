#pragma once

#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PageMenuThumbnailView.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::DocumentManagement {
class DocumentPage;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

// One page of the pages menu: its number, label lines and crop box as its
// record had them when the menu read it, and whether it is the shown page.
// UI thread only.
class PagesMenuViewItem final : public Shared::Foundation::NotifyBase2,
                                public IPageMenuThumbnailViewModel,
                                public IMultiSelectItem
{
public:
    // Throws ArgumentNullException ("page").
    explicit PagesMenuViewItem(const std::shared_ptr<DocumentManagement::DocumentPage>& page);

    // The record's values read again: a page whose details changed shows
    // them, and its image is fetched anew.
    void UpdateFrom(const DocumentManagement::DocumentPage& page);
    void RefreshImage();

    // "Page 3", or the page's own label.
    QString Title() const;
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool value) { SetValue(_isSelected, value, "IsSelected"); }
    double ItemWidth() const { return _itemWidth; }
    void SetItemWidth(double value) { SetValue(_itemWidth, value, "ItemWidth"); }
    double ItemHeight() const { return _itemHeight; }
    void SetItemHeight(double value) { SetValue(_itemHeight, value, "ItemHeight"); }
    // What the cell reports back of its label lines.
    double LabelsHeight() const { return _labelsHeight; }
    void SetLabelsHeight(double value) { SetValue(_labelsHeight, value, "LabelsHeight"); }

    // IPageMenuThumbnailViewModel
    int32_t PageNumber() const override { return _pageNumber; }
    QString PageLabelTitle() const override { return _pageLabel; }
    QString MeasureRatioLabel() const override { return _measureRatioLabel; }
    bool IsMultiSelected() const override { return _isMultiSelected; }
    Shared::Document::PaperSize CropSize() const override { return _cropSize; }
    Shared::Document::PageRotation Rotation() const override { return _rotation; }
    QImage Thumbnail() const override { return _thumbnail; }
    void SetThumbnail(QImage value) override { _thumbnail = std::move(value); }
    void SetDoRefreshImage(std::function<void()> action) override { _doRefreshImage = std::move(action); }
    void SetDoRefreshImageSize(std::function<void()> action) override { _doRefreshImageSize = std::move(action); }

    // IMultiSelectItem
    void SetIsMultiSelected(bool value) override { SetValue(_isMultiSelected, value, "IsMultiSelected"); }

    static const Shared::Foundation::Qml::BindingTable<PagesMenuViewItem>& Bindings();

private:
    int32_t _pageNumber = 1;
    QString _pageLabel;
    QString _measureRatioLabel;
    Shared::Document::PaperSize _cropSize;
    Shared::Document::PageRotation _rotation = Shared::Document::PageRotation::None;
    bool _isSelected = false;
    bool _isMultiSelected = false;
    double _itemWidth = 0;
    double _itemHeight = 0;
    double _labelsHeight = 0;
    QImage _thumbnail;
    std::function<void()> _doRefreshImage;
    std::function<void()> _doRefreshImageSize;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
