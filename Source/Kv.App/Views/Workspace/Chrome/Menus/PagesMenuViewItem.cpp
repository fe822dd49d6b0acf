/*
 * Copies a page's state into the values a menu cell shows and tells listeners about them.
 * Construction and later updates both go through UpdateFrom, which compares the new crop size and
 * rotation with the stored ones and drops the stored image only when one of them differs.
 * RefreshImage then passes the request on to two callbacks set from outside.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewItem.h"

#include "Kv.DataModel/Concepts/DocumentManagement/DocumentPage.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Workspace::Chrome::Menus {

PagesMenuViewItem::PagesMenuViewItem(const std::shared_ptr<DocumentManagement::DocumentPage>& page)
{
    Shared::Diagnostics::Guard::IsNotNull(page, "page");
    UpdateFrom(*page);
}

void PagesMenuViewItem::UpdateFrom(const DocumentManagement::DocumentPage& page)
{
    const auto state = page.State();
    // Compared before the fields below are overwritten, because afterwards the old size and
    // rotation are lost.
    const bool sized = state.CropSize != _cropSize || state.Rotation != _rotation;
    SetValue(_pageNumber, state.PageNumber, "PageNumber");
    SetValue(_pageLabel, state.PageLabel ? state.PageLabel->LabelTitle : QString(), "PageLabelTitle");
    SetValue(_measureRatioLabel, state.MeasureRatioLabel, "MeasureRatioLabel");
    _rotation = state.Rotation;
    SetValue(_cropSize, state.CropSize, "CropSize");
    if (sized) {
        // The rotation alone raises nothing the cell listens to.
        RaisePropertyChanged(u"CropSize");
        _thumbnail = {};
        RefreshImage();
    }
    // The title is derived from the number and the label, so it is raised on every update, even
    // when neither changed.
    RaisePropertyChanged(u"Title");
}

void PagesMenuViewItem::RefreshImage()
{
    // The size callback runs before the image callback. Either may be unset, as both are while the
    // constructor runs.
    if (_doRefreshImageSize)
        _doRefreshImageSize();
    if (_doRefreshImage)
        _doRefreshImage();
}

QString PagesMenuViewItem::Title() const
{
    if (!_pageLabel.isEmpty())
        return _pageLabel;
    return QStringLiteral("Page %1").arg(_pageNumber);
}

const Shared::Foundation::Qml::BindingTable<PagesMenuViewItem>& PagesMenuViewItem::Bindings()
{
    using M = PagesMenuViewItem;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("PageNumber", &M::PageNumber)
                                  .Property("Title", &M::Title)
                                  .Property("PageLabelTitle", &M::PageLabelTitle)
                                  .Property("MeasureRatioLabel", &M::MeasureRatioLabel)
                                  .Property("IsSelected", &M::IsSelected)
                                  .Property("IsMultiSelected", &M::IsMultiSelected)
                                  .Property("ItemWidth", &M::ItemWidth)
                                  .Property("ItemHeight", &M::ItemHeight)
                                  .Property("LabelsHeight", &M::LabelsHeight);
    return table;
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
