/*
 * Hosts the QML documents menu and turns its clicks, drags, resizes and flyout events into calls
 * on the view model. Each document has a row entry in _rows, keyed by the item's address, which
 * the list model, the collection handler and attachThumbnail share. Sizes flow from the grid
 * measures into the items and on to their cells, while measured thumbnail sizes flow back. Menu
 * width and column count are read from the settings at construction and written back when they
 * change.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuView.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModelHelper.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PageMenuThumbnailView.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesThumbnailResizableGridViewHelper.h"

#include "Kv.DataModel.Win10/Controls/ImageAsync.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cmath>

namespace Kestrova::Views::Workspace::Chrome::Menus {

using Shared::Diagnostics::Logging::Logger;
using Shared::Foundation::Qml::ViewModelBridge;
namespace Grid = PagesThumbnailResizableGridViewHelper;

DocumentsMenuView::DocumentsMenuView(std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                     std::shared_ptr<DocumentsMenuViewModel> viewModel)
{
    using Shared::Diagnostics::Guard;
    // Registered before the component is created, since QML resolves type names while it loads the
    // markup.
    Controls::RegisterControlTypes();
    Themes::KvTheme::Register();
    // 1. The markup, with the rows once there is a view model to show.
    auto* viewBridge = new ViewModelBridge(Shared::Foundation::Qml::BoundViewModel::From(*this), this);
    // A null view model is tolerated until the markup has been made, so a markup error is reported
    // ahead of the null argument.
    auto* bridge = viewModel ? new ViewModelBridge(viewModel, this) : nullptr;
    QObject* rows = nullptr;
    if (viewModel) {
        using Role = Shared::Foundation::Qml::ListModelRole<std::shared_ptr<DocumentsMenuViewItem>>;
        // Both roles go through the same cache as PrepareRow, so the model hands out the bridges
        // already made for an item.
        rows = new Shared::Foundation::Qml::ObservableListModel(
            viewModel->ViewItems(),
            QList<Role>{{"item", [this](const std::shared_ptr<DocumentsMenuViewItem>& item) {
                             return QVariant::fromValue(RowBridge(item));
                         }},
                        {"cell", [this](const std::shared_ptr<DocumentsMenuViewItem>& item) {
                             return QVariant::fromValue(CellBridge(item));
                         }}},
            this);
    }
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(bridge), ViewUrl());
    // Passed as initial properties so that the markup's bindings find them at their first
    // evaluation.
    QObject* created = component.isReady()
                           ? component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)},
                                                                    {QStringLiteral("view"), QVariant::fromValue<QObject*>(viewBridge)},
                                                                    {QStringLiteral("host"), QVariant::fromValue<QObject*>(this)}})
                           : nullptr;
    // A root object that is not a QQuickItem leaves this null; it is then deleted below, as
    // nothing else owns it.
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    // Keeps the QML engine's garbage collector from deleting the item; the destructor retires it
    // instead.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    // 2.-3.
    Guard::IsNotNull(viewModel, "viewModel");
    _viewModel = std::move(viewModel);
    Guard::IsNotNull(appSettings, "appSettings");
    _appSettings = std::move(appSettings);
    // The rows once their view model is kept.
    _item->setProperty("rows", QVariant::fromValue(rows));
    // 4.
    _viewModel->DoShowViewItem = [this](const std::shared_ptr<DocumentsMenuViewItem>& item) { DoShowViewItem(item); };
    _viewModel->DoCloseMoreMenu = [this] { Hide(QStringLiteral("moreMenuFlyout")); };
    _itemsConnection = _viewModel->ViewItems().CollectionChanged.Subscribe([this](const auto& change) {
        for (const auto& added : change.NewItems())
            PrepareRow(added);
        for (const auto& gone : change.OldItems()) {
            // An item that is still in the collection, as after a move, keeps its row and its
            // thumbnails.
            if (_viewModel->ViewItems().Contains(gone))
                continue;
            // Taken out of _rows before its bridges are scheduled for deletion, so an item that
            // returns gets new ones. They are deleted later because a delegate may still be bound
            // to them during this change.
            if (auto row = _rows.take(gone.get())) {
                if (row->Bridge)
                    row->Bridge->deleteLater();
                if (row->CellBridge)
                    row->CellBridge->deleteLater();
            }
        }
    });
    // Covers the items that were there before the subscription. PrepareRow reuses what exists, so
    // a second call for an item does no harm.
    for (const auto& item : _viewModel->ViewItems())
        PrepareRow(item);
    // 5.-7.
    SetCurrentMenuWidth(_appSettings->Get(AppData::Settings::Keys::DocumentsMenuWidth));
    SetColumnsCount(_appSettings->Get(AppData::Settings::Keys::DocumentsMenuColumnsCount));
    // Needs the width set above. A saved width of 280 is minimal in the grid, where the limit is
    // 320, but not in the list, where it is 160; a width equal to the limit counts as minimal.
    SetIsMinimal(MinimalMenuWidth() >= _currentMenuWidth);
    // The window is null when the item leaves a scene, so this one signal serves as both loaded
    // and unloaded.
    connect(_item, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
        if (window)
            onLoaded();
        else
            onUnloaded();
    });
}

DocumentsMenuView::~DocumentsMenuView()
{
    // The handlers capture this view, so they go before the item and the rows are taken down.
    _viewModelConnection = {};
    _itemsConnection = {};
    if (_viewModel) {
        // The view model is shared and may outlive the view; an emptied function can no longer
        // call into it.
        _viewModel->DoShowViewItem = {};
        _viewModel->DoCloseMoreMenu = {};
    }
    Shared::Services::Controls::RetireItem(_item);
    _rows.clear();
}

QUrl DocumentsMenuView::ViewUrl()
{
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/Chrome/Menus/DocumentsMenuView.qml"));
}

double DocumentsMenuView::MinimumMenuWidth() const { return _viewModel && _viewModel->IsListViewShown() ? 200 : 160; }

double DocumentsMenuView::DefaultMenuWidth() const { return std::max(DefaultWidth, MinimumMenuWidth()); }

// In the list the limit lies below the minimum width of 200, so a menu that respects its minimum
// is not minimal there. In the grid, widths from 160 to 320 are.
double DocumentsMenuView::MinimalMenuWidth() const { return _viewModel && _viewModel->IsListViewShown() ? 160 : 320; }

Shared::Types::Geometry::Dimensions DocumentsMenuView::Dimensions() const
{
    using Shared::Types::Numerics::UDouble;
    return {UDouble(MinimumMenuWidth()), UDouble(MinimumMenuWidth())};
}

void DocumentsMenuView::SetCurrentMenuWidth(double value)
{
    // Also spares the settings write and the column sync when the width stays the same.
    if (value == _currentMenuWidth)
        return;
    _currentMenuWidth = value;
    RaisePropertyChanged(u"CurrentMenuWidth");
    // These three are worked out from the width in Bindings and have no setter that would raise
    // them.
    for (const char16_t* name : {u"IsAddPageButtonVisible", u"IsSecondBuilderButtonVisible", u"IsWideOnlyButtonVisible"})
        RaisePropertyChanged(QStringView(name));
    OnCurrentMenuWidth();
}

void DocumentsMenuView::OnCurrentMenuWidth()
{
    // Stays set until OnResizeCompleted. Meanwhile onSliderValueChanged ignores the slider, so
    // column changes caused by the resize do not come back as user input.
    _isResizing = true;
    if (_appSettings)
        _appSettings->Set(AppData::Settings::Keys::DocumentsMenuWidth, _currentMenuWidth);
    Grid::SyncGridViewColumns(*this, true);
}

void DocumentsMenuView::SetColumnsCount(int32_t value)
{
    if (value == _columnsCount)
        return;
    // Stored before the event, because bindings read the property again as soon as it is raised.
    _columnsCount = value;
    RaisePropertyChanged(u"ColumnsCount");
    if (_appSettings)
        _appSettings->Set(AppData::Settings::Keys::DocumentsMenuColumnsCount, _columnsCount);
}

void DocumentsMenuView::OnResizeCompleted()
{
    // Cleared before the final stretch, so slider changes count again from here on.
    _isResizing = false;
    Stretch();
}

void DocumentsMenuView::TryUpdateMenuWidthUI()
{
    // The callback is optional; without one the request has no effect.
    if (_doUpdateMenuWidthUI)
        _doUpdateMenuWidthUI();
}

void DocumentsMenuView::Stretch() { Grid::StretchItemsToFitAllSpace(*this); }

void DocumentsMenuView::SyncItemsSize()
{
    if (!_viewModel)
        return;
    for (const auto& item : _viewModel->ViewItems())
        UpdateViewItemSize(*item);
}

void DocumentsMenuView::UpdateViewItemSize(DocumentsMenuViewItem& item) const
{
    item.SetItemWidth(_gridItemWidth);
    // A landscape thumbnail may use the full cell height. A portrait or square one gives up the
    // height of its title lines.
    if (item.ThumbnailWidth() > item.ThumbnailHeight()) {
        item.SetItemHeight(_gridItemHeight);
        return;
    }
    // Read back after SetItemWidth above, as both the line count and the font size depend on it.
    // With 2 lines at size 12, a grid height of 200 leaves 176.
    const double width = item.ItemWidth();
    item.SetItemHeight(_gridItemHeight - DocumentsMenuViewItem::GetMaxLines(width) * DocumentsMenuViewItem::GetGridItemFontSize(width));
}

void DocumentsMenuView::DoShowViewItem(const std::shared_ptr<DocumentsMenuViewItem>& item)
{
    if (!item || !_viewModel)
        return;
    // An item with a zero side has not been sized yet; it gets its size before the grid scrolls to
    // it.
    if (item->ItemWidth() == 0 || item->ItemHeight() == 0)
        UpdateViewItemSize(*item);
    const int index = _viewModel->ViewItems().IndexOf(item);
    if (auto* grid = Named(QStringLiteral("gridViewItems")); grid && index >= 0)
        QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
}

void DocumentsMenuView::onLoaded()
{
    Stretch();
    // Listens only while the menu is in a window; loading again replaces the earlier connection.
    _viewModelConnection = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsListViewShown") {
            RaisePropertyChanged(u"MinimumMenuWidth");
            // Only the switch to the list raises the minimum, from 160 to 200, so a menu 180 wide
            // is now too narrow. The switch back lowers it and asks for no update.
            if (_viewModel->IsListViewShown())
                TryUpdateMenuWidthUI();
        }
    });
}

// Until the next load, a change between list and grid raises nothing from this view.
void DocumentsMenuView::onUnloaded() { _viewModelConnection = {}; }

void DocumentsMenuView::onItemClicked(int index, int modifiers)
{
    // The index comes from QML and may be out of date after a removal.
    if (index < 0 || index >= _viewModel->ViewItems().Count())
        return;
    const auto item = _viewModel->ViewItems()[index];
    // Shift wins when both keys are held. In multi-select mode a plain click acts like a Ctrl
    // click, so it does not replace the selection.
    if (modifiers & Qt::ShiftModifier)
        IMultiSelectViewModelHelper::StartShiftRangeSelect(*_viewModel, *item);
    else if ((modifiers & Qt::ControlModifier) || _viewModel->IsMultiSelectingMode())
        IMultiSelectViewModelHelper::HandleMultiSelection(*_viewModel, *item);
    else
        _viewModel->SetSelectedViewItem(item);
}

// Kept for onDragItemsCompleted: moveDraggedRow shifts the rows during the drag, after which the
// starting index can no longer be read from the collection.
void DocumentsMenuView::onDragItemsStarting(int index) { _reorderFromIndex = index; }

bool DocumentsMenuView::moveDraggedRow(int fromIndex, int toIndex)
{
    auto& rows = _viewModel->ViewItems();
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= rows.Count() || toIndex >= rows.Count())
        return false;
    // Only the collection changes here; the reorder itself is reported when the drag completes.
    // Dropping a row on its own place succeeds without raising a change.
    if (fromIndex != toIndex)
        rows.Move(fromIndex, toIndex);
    return true;
}

void DocumentsMenuView::onDragItemsCompleted(int index, bool isMove)
{
    if (!isMove)
        return;
    // A negative index at either end means there is no row to reorder, so the drop is logged and
    // ignored.
    if (_reorderFromIndex < 0 || index < 0) {
        Logger::AsWarning(QStringLiteral("A dragged document is no longer in the menu")).Write();
        return;
    }
    // However many moves happened on the way, the view model gets one reorder: a drag from row 1
    // that ends at row 4 calls DoReorderItems(1, 4).
    _viewModel->DoReorderItems(_reorderFromIndex, index);
}

void DocumentsMenuView::onSliderValueChanged(double oldValue, double newValue)
{
    // A change from 0 or one made during a resize is ignored. The finite check has to come before
    // the cast below, because converting NaN or infinity to an integer is undefined.
    if (oldValue == 0 || _isResizing || !std::isfinite(newValue))
        return;
    // The fraction is dropped, so 3.9 gives 3 columns. The count is set before Stretch lays the
    // items out.
    SetColumnsCount(static_cast<int32_t>(std::trunc(newValue)));
    Stretch();
}

void DocumentsMenuView::onNewTabClicked()
{
    // The flyout closes even when the command cannot run.
    Hide(QStringLiteral("NewDocumentMenuFlyout"));
    if (_viewModel->AddDocumentCommand().CanExecute(QVariant()))
        _viewModel->AddDocumentCommand().Execute(QVariant());
}

void DocumentsMenuView::onNewWindowClicked()
{
    Hide(QStringLiteral("NewDocumentMenuFlyout"));
    if (_viewModel->NewWindowCommand().CanExecute(QVariant()))
        _viewModel->NewWindowCommand().Execute(QVariant());
}

bool DocumentsMenuView::onContextMenuOpening(QObject* flyout)
{
    // Recorded even when the opening is refused below. The return value tells the markup whether
    // to open the menu.
    _viewModel->ActiveFlyoutBase = flyout;
    // No context menu while several are being chosen.
    if (_viewModel->IsMultiSelectingMode())
        return false;
    _viewModel->SetIsContextMenuOpen(true);
    return true;
}

void DocumentsMenuView::onMoreButtonFlyoutOpening(QObject* flyout)
{
    // Unlike the context menu, this flyout also opens while several documents are being chosen.
    _viewModel->ActiveFlyoutBase = flyout;
    _viewModel->SetIsContextMenuOpen(true);
}

void DocumentsMenuView::onContextMenuClosing() { _viewModel->SetIsContextMenuOpen(false); }

void DocumentsMenuView::PrepareRow(const std::shared_ptr<DocumentsMenuViewItem>& item)
{
    // Called for their effect: the bridges stay in _rows for the list model to find.
    RowBridge(item);
    CellBridge(item);
}

QObject* DocumentsMenuView::RowBridge(const std::shared_ptr<DocumentsMenuViewItem>& item)
{
    if (!item)
        return nullptr;
    auto& row = _rows[item.get()];
    // Either bridge may be asked for first, so RowBridge and CellBridge each create the shared
    // entry when it is missing.
    if (!row)
        row = std::make_shared<Row>();
    if (!row->Bridge)
        row->Bridge = new ViewModelBridge(item, this);
    return row->Bridge;
}

QObject* DocumentsMenuView::CellBridge(const std::shared_ptr<DocumentsMenuViewItem>& item)
{
    if (!item)
        return nullptr;
    auto& row = _rows[item.get()];
    if (!row)
        row = std::make_shared<Row>();
    if (!row->Cell) {
        auto cell = std::make_shared<PageMenuThumbnailView>();
        cell->SetThumbnailMultiplier(DocumentsMenuViewItem::ThumbnailMultiplier);
        cell->SetViewModel(item);
        // Weak, because these handlers are stored in the events of the item and the cell. Strong
        // captures would let an item's own event hold the item, and it would never be freed.
        std::weak_ptr<DocumentsMenuViewItem> weakItem = item;
        std::weak_ptr<PageMenuThumbnailView> weakCell = cell;
        auto follow = [weakItem, weakCell] {
            auto shown = weakItem.lock();
            auto target = weakCell.lock();
            if (!shown || !target)
                return;
            target->SetItemWidth(shown->ItemWidth());
            target->SetItemHeight(shown->ItemHeight());
            target->SetThumbnailOffsetX(DocumentsMenuViewItem::GetThumbnailOffsetX(shown->IsCloud()));
            target->SetThumbCache(shown->GetThumbCache());
        };
        row->Connections.push_back(item->PropertyChanged.Subscribe([follow](const QString& name) {
            // The names follow reads from the item. The thumbnail sizes written back below are not
            // among them, so the exchange between item and cell does not circle.
            if (name == u"ItemWidth" || name == u"ItemHeight" || name == u"IsCloud" || name == u"ThumbCache")
                follow();
        }));
        // The cell's laid-out thumbnail size goes back into the item.
        row->Connections.push_back(cell->PropertyChanged.Subscribe([weakItem, weakCell](const QString& name) {
            auto shown = weakItem.lock();
            auto source = weakCell.lock();
            if (!shown || !source)
                return;
            if (name == u"ThumbnailWidth")
                shown->SetThumbnailWidth(source->ThumbnailWidth());
            else if (name == u"ThumbnailHeight")
                shown->SetThumbnailHeight(source->ThumbnailHeight());
        }));
        row->Cell = cell;
        // Run once by hand, since the item's present values raise no event. Both connections exist
        // by now, so a thumbnail size that this changes already reaches the item.
        follow();
    }
    if (!row->CellBridge)
        row->CellBridge = new ViewModelBridge(row->Cell, this);
    return row->CellBridge;
}

void DocumentsMenuView::attachThumbnail(QQuickItem* part, int index, bool isList)
{
    if (!part || !_viewModel || index < 0 || index >= _viewModel->ViewItems().Count())
        return;
    const auto item = _viewModel->ViewItems()[index];
    // A child of the markup's part, so it is deleted together with the delegate.
    auto* image = new Controls::ImageAsync(part);
    // The visual parent is separate from the QObject parent; without it the image would not be
    // drawn.
    image->setParentItem(part);
    image->setObjectName(isList ? QStringLiteral("thumbImage") : QStringLiteral("gridThumbImage"));
    auto fill = [part, image] { image->setSize(part->size()); };
    connect(part, &QQuickItem::widthChanged, image, fill);
    connect(part, &QQuickItem::heightChanged, image, fill);
    // The signals report only later changes, so the current size is applied here.
    fill();
    std::weak_ptr<DocumentsMenuViewItem> weakItem = item;
    // The image is the context object, so the connection ends with it. The list and the grid keep
    // their pictures in separate properties of the item.
    connect(image, &Controls::ImageAsync::bitmapImageSourceChanged, image, [image, weakItem, isList] {
        if (auto shown = weakItem.lock()) {
            if (isList)
                shown->SetListThumbnail(image->BitmapImageSource());
            else
                shown->SetThumbnail(image->BitmapImageSource());
        }
    });
    // The cache arrives once the document is open: fetch again then.
    QPointer<Controls::ImageAsync> refreshed = image;
    // Makes sure the row entry and its cell exist, as the lookups below use them unchecked.
    CellBridge(item);
    // This connection belongs to the row and can outlast the image, when a delegate is destroyed
    // while its document stays. The QPointer then turns the handler into a no-op.
    _rows[item.get()]->Connections.push_back(item->PropertyChanged.Subscribe([refreshed](const QString& name) {
        // Queued, so the fetch runs after this change's other handlers, among them the one that
        // hands the new cache to the cell.
        if (name == u"ThumbCache" && refreshed)
            QMetaObject::invokeMethod(refreshed, "Refresh", Qt::QueuedConnection);
    }));
    if (isList) {
        image->SetImageHandler(item->CreatePageThumbnailHandler());
        return;
    }
    const auto& cell = _rows[item.get()]->Cell;
    QPointer<Controls::ImageAsync> guarded = image;
    // The cell lives with the row and not with the delegate, so it must not hold a plain pointer
    // to the image.
    cell->SetImageRefresh([guarded] {
        if (guarded)
            guarded->Refresh();
    });
    // Set last, once the signals and the refresh callback are in place, so that the first picture
    // is not missed.
    image->SetImageHandler(cell->CreatePageThumbnailHandler());
}

QObject* DocumentsMenuView::Named(const QString& name) const
{
    if (!_item)
        return nullptr;
    // findChild searches descendants only, so the root's own name is compared first.
    if (_item->objectName() == name)
        return _item;
    return _item->findChild<QObject*>(name);
}

void DocumentsMenuView::Hide(const QString& name) const
{
    // A name that is not in the markup is passed over silently, so renaming a flyout there has to
    // be matched in the callers here.
    if (auto* flyout = Named(name))
        QMetaObject::invokeMethod(flyout, "close");
}

const Shared::Foundation::Qml::BindingTable<DocumentsMenuView>& DocumentsMenuView::Bindings()
{
    using M = DocumentsMenuView;
    // No entry has a setter: QML reads these values and sends its changes through the on...
    // handlers. The last three are computed from the menu width, and SetCurrentMenuWidth raises
    // their names.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .Property("CurrentMenuWidth", &M::CurrentMenuWidth)
            .Property("IsMinimal", &M::IsMinimal)
            .Property("MaxColumns", &M::MaxColumns)
            .Property("MinColumns", &M::MinColumns)
            .Property("ColumnsCount", &M::ColumnsCount)
            .Property("GridItemWidth", &M::GridItemWidth)
            .Property("GridItemHeight", &M::GridItemHeight)
            .Property("MinimumMenuWidth", &M::MinimumMenuWidth)
            .Property("IsAddPageButtonVisible", [](const M& m) { return GetAddPageButtonVisibility(m.CurrentMenuWidth()); })
            .Property("IsSecondBuilderButtonVisible",
                      [](const M& m) { return VisibileIfMinimumWidth(m.CurrentMenuWidth(), m.MinimumMenuWidth()); })
            .Property("IsWideOnlyButtonVisible",
                      [](const M& m) { return CollapsedIfMinimumWidth(m.CurrentMenuWidth(), m.MinimumMenuWidth(), 28); });
    return table;
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
