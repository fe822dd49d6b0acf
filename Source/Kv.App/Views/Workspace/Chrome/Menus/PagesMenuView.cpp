/*
 * Hosts the QML pages grid and connects it to the pages view model. Each item gets a row in _rows,
 * keyed by its address, that holds its bridges, its thumbnail cell and their subscriptions; rows
 * are built when the list model or attachThumbnail first needs them. Sizes flow from the grid to
 * the items, from there to the cells, and the cells' label height flows back. Menu width and
 * column count are loaded from the settings and saved on change. A width change starts a resize
 * that lasts until OnResizeCompleted, and slider moves are ignored during it.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuView.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Views/Parts/ContextMenus/PageOptions.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModelHelper.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PageMenuThumbnailView.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesThumbnailResizableGridViewHelper.h"

#include "Kv.DataModel.Win10/Controls/ImageAsync.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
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

using Shared::Foundation::Qml::ViewModelBridge;
namespace PagesGrid = PagesThumbnailResizableGridViewHelper;

// The control types and the theme are registered before the component is created, because the QML
// engine has to know them by then.
PagesMenuView::PagesMenuView(std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                             std::shared_ptr<PagesMenuViewModel> viewModel)
{
    using Shared::Diagnostics::Guard;
    Guard::IsNotNull(viewModel, "viewModel");
    Guard::IsNotNull(appSettings, "appSettings");
    _viewModel = std::move(viewModel);
    _appSettings = std::move(appSettings);
    Controls::RegisterControlTypes();
    Themes::KvTheme::Register();
    auto* viewBridge = new ViewModelBridge(Shared::Foundation::Qml::BoundViewModel::From(*this), this);
    auto* bridge = new ViewModelBridge(_viewModel, this);
    using Role = Shared::Foundation::Qml::ListModelRole<std::shared_ptr<PagesMenuViewItem>>;
    // The roles build an item's bridges when the model asks for them, so a cell comes into being
    // on first use.
    auto* rows = new Shared::Foundation::Qml::ObservableListModel(
        _viewModel->ViewItems(),
        QList<Role>{{"item", [this](const std::shared_ptr<PagesMenuViewItem>& item) { return QVariant::fromValue(RowBridge(item)); }},
                    {"cell", [this](const std::shared_ptr<PagesMenuViewItem>& item) { return QVariant::fromValue(CellBridge(item)); }}},
        this);
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(bridge), ViewUrl());
    // Initial properties are in place before the QML bindings are first evaluated, so these do not
    // start from null objects.
    QObject* created = component.isReady()
                           ? component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)},
                                                                    {QStringLiteral("view"), QVariant::fromValue<QObject*>(viewBridge)},
                                                                    {QStringLiteral("host"), QVariant::fromValue<QObject*>(this)},
                                                                    {QStringLiteral("rows"), QVariant::fromValue<QObject*>(rows)}})
                           : nullptr;
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    // Keeps the QML engine's garbage collector from deleting the item, which the destructor hands
    // to RetireItem.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    _viewModel->DoShowViewItem = [this](const std::shared_ptr<PagesMenuViewItem>& item) { DoShowViewItem(item); };
    _itemsConnection = _viewModel->ViewItems().CollectionChanged.Subscribe([this](const auto& change) {
        for (const auto& gone : change.OldItems()) {
            // A moved item can be listed as old while it is still in the collection; it keeps its
            // row.
            if (_viewModel->ViewItems().Contains(gone))
                continue;
            // As rows are keyed by address, one left behind could be found by a later item
            // allocated at the same place. The bridges go by deleteLater because QML may still be
            // using them while the change is handled.
            if (auto row = _rows.take(gone.get())) {
                if (row->Bridge)
                    row->Bridge->deleteLater();
                if (row->CellBridge)
                    row->CellBridge->deleteLater();
            }
        }
        for (const auto& added : change.NewItems())
            if (added)
                PagesGrid::SyncGridViewColumns(*this, false);
    });
    // The cells fetch from the shown document's cache, and mark while
    // several are being chosen.
    _viewModelConnection = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        if (name != u"ThumbCache" && name != u"IsMultiSelectingMode")
            return;
        for (const auto& row : std::as_const(_rows)) {
            if (!row->Cell)
                continue;
            row->Cell->SetIsMultiSelectingMode(_viewModel->IsMultiSelectingMode());
            if (name == u"ThumbCache") {
                // The new cache goes in before the refresh, or the fetch would ask the previous
                // one.
                row->Cell->SetThumbCache(_viewModel->GetThumbCache());
                if (auto* vm = row->Cell->ViewModel().get())
                    dynamic_cast<PagesMenuViewItem&>(*vm).RefreshImage();
            }
        }
    });
    // Stored values are checked before use: a NaN, infinite or negative width becomes 0, and a
    // column count of 0 becomes 1. They go straight into the fields, so loading does not write the
    // settings again.
    const double stored = _appSettings->Get(AppData::Settings::Keys::PagesMenuWidth);
    _currentMenuWidth = std::isfinite(stored) && stored > 0 ? stored : 0;
    const int32_t columns = _appSettings->Get(AppData::Settings::Keys::PagesMenuColumnsCount);
    _columnsCount = columns >= 1 ? columns : 1;
    PagesGrid::SyncGridViewColumns(*this, false);
    // The signal also comes, with null, when the item leaves its window; a new layout is needed
    // just on arrival.
    connect(_item, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
        if (window)
            Stretch();
    });
}

// The callbacks capture this and the view model is shared, so they are removed first. The item is
// retired before the rows are cleared, while the cells behind its bridges still exist.
PagesMenuView::~PagesMenuView()
{
    _viewModelConnection = {};
    _itemsConnection = {};
    _viewModel->DoShowViewItem = {};
    Shared::Services::Controls::RetireItem(_item);
    _rows.clear();
}

QUrl PagesMenuView::ViewUrl()
{
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/Chrome/Menus/PagesMenuView.qml"));
}

Shared::Types::Geometry::Dimensions PagesMenuView::Dimensions() const
{
    using Shared::Types::Numerics::UDouble;
    return {UDouble(612.0), UDouble(792.0)};
}

// Turns _isResizing on before the columns are synced, so that a slider move caused by the resize
// is not taken for the user's choice of columns. OnResizeCompleted turns it off.
void PagesMenuView::SetCurrentMenuWidth(double value)
{
    if (value == _currentMenuWidth || !std::isfinite(value))
        return;
    _currentMenuWidth = value;
    RaisePropertyChanged(u"CurrentMenuWidth");
    _isResizing = true;
    _appSettings->Set(AppData::Settings::Keys::PagesMenuWidth, _currentMenuWidth);
    PagesGrid::SyncGridViewColumns(*this, true);
}

void PagesMenuView::SetColumnsCount(int32_t value)
{
    if (value == _columnsCount)
        return;
    _columnsCount = value;
    RaisePropertyChanged(u"ColumnsCount");
    _appSettings->Set(AppData::Settings::Keys::PagesMenuColumnsCount, _columnsCount);
}

void PagesMenuView::OnResizeCompleted()
{
    _isResizing = false;
    Stretch();
}

void PagesMenuView::TryUpdateMenuWidthUI()
{
    if (_doUpdateMenuWidthUI)
        _doUpdateMenuWidthUI();
}

void PagesMenuView::Stretch() { PagesGrid::StretchItemsToFitAllSpace(*this); }

// The change travels through the item's PropertyChanged to its cell, if one was built. Width goes
// first because the cell recomputes its image size on a height change, not on a width change.
void PagesMenuView::SyncItemsSize()
{
    for (const auto& item : _viewModel->ViewItems()) {
        item->SetItemWidth(_gridItemWidth);
        item->SetItemHeight(_gridItemHeight);
    }
}

void PagesMenuView::DoShowViewItem(const std::shared_ptr<PagesMenuViewItem>& item)
{
    const int index = _viewModel->ViewItems().IndexOf(item);
    // An item that is not in the list is skipped. Mode 0 is GridView.Beginning, which puts the
    // item at the start of the view.
    if (auto* grid = Named(QStringLiteral("pagesGridView")); grid && index >= 0)
        QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
}

// Shift is tested first, so Ctrl+Shift selects a range. The copied pointer keeps the item alive
// even if the action changes the list.
void PagesMenuView::onItemClicked(int index, int modifiers)
{
    if (index < 0 || index >= _viewModel->ViewItems().Count())
        return;
    const auto item = _viewModel->ViewItems()[index];
    if (modifiers & Qt::ShiftModifier)
        IMultiSelectViewModelHelper::StartShiftRangeSelect(*_viewModel, *item);
    else if ((modifiers & Qt::ControlModifier) || _viewModel->IsMultiSelectingMode())
        IMultiSelectViewModelHelper::HandleMultiSelection(*_viewModel, *item);
    else
        _viewModel->NavigateToPage(item);
}

// A move away from 0 is ignored, as is a move during a resize. Fractions are cut, so 3.9 gives 3
// columns; the finite test comes first because NaN has no integer value.
void PagesMenuView::onSliderValueChanged(double oldValue, double newValue)
{
    if (oldValue == 0 || _isResizing || !std::isfinite(newValue))
        return;
    SetColumnsCount(static_cast<int32_t>(std::trunc(newValue)));
    Stretch();
}

// Returns false, with nothing changed, for a bad index or while several pages are being chosen.
// The menu is created on the first call for a content item and found again afterwards, so its
// signals are connected once, while the page number and size are set on each call.
bool PagesMenuView::preparePageOptions(int index, QObject* popup, QQuickItem* content)
{
    if (!content || index < 0 || index >= _viewModel->ViewItems().Count() || _viewModel->IsMultiSelectingMode())
        return false;
    using Parts::ContextMenus::PageOptions;
    auto* menu = content->findChild<PageOptions*>(QString(), Qt::FindDirectChildrenOnly);
    if (!menu) {
        // The QObject parent owns the menu and lets findChild find it next time; the parent item
        // is what puts it on screen.
        menu = new PageOptions(content);
        menu->setParentItem(content);
        const QPointer<QObject> flyout(popup);
        connect(menu, &PageOptions::closeRequested, content, [flyout] {
            if (flyout)
                QMetaObject::invokeMethod(flyout, "close");
        });
        // The popup takes the menu's size, so no empty frame shows below a
        // short menu and a long one is not cut off; the insert form resizes it.
        const QPointer<PageOptions> shown(menu);
        const auto fit = [flyout, shown] {
            if (!flyout || !shown || shown->implicitHeight() <= 0)
                return;
            flyout->setProperty("width", shown->implicitWidth());
            flyout->setProperty("height", shown->implicitHeight());
        };
        connect(menu, &QQuickItem::implicitWidthChanged, content, fit);
        connect(menu, &QQuickItem::implicitHeightChanged, content, fit);
    }
    const auto& item = _viewModel->ViewItems()[index];
    menu->SetPageNumber(static_cast<std::uint32_t>(item->PageNumber()));
    menu->SetCurrentPaperSize(item->CropSize());
    menu->SetCommandRotatePages(_viewModel->CommandRotatePages);
    // The page is about to go: its menu closes before the question.
    const QPointer<QObject> deleting(popup);
    // The handler holds its own reference to the command, and its QPointer turns null if the popup
    // is destroyed first.
    const auto remove = _viewModel->CommandDelete;
    menu->SetCommandDelete(std::make_shared<Shared::Foundation::DelegateCommand<PageOptions::PageList>>(
        [deleting, remove](const PageOptions::PageList& pages) {
            if (deleting)
                QMetaObject::invokeMethod(deleting, "close");
            remove->Execute(pages);
        }));
    menu->SetCommandCopyPages(_viewModel->CommandCopyPages);
    // The template dialog takes the window: the menu closes first.
    if (auto save = _viewModel->CommandSaveAsTemplate) {
        const QPointer<QObject> flyout(popup);
        menu->SetCommandSaveAsTemplate(std::make_shared<Shared::Foundation::DelegateCommand<PageOptions::PageList>>(
            [flyout, save](const PageOptions::PageList& pages) {
                if (flyout)
                    QMetaObject::invokeMethod(flyout, "close");
                save->Execute(pages);
            }));
    }
    // Paste shows only while the clipboard holds pages for this document.
    menu->SetCommandPastePages(_viewModel->CanPastePages() ? _viewModel->CommandPastePages : nullptr);
    // The insert item shows while its command is set; a click runs the
    // dialog's command, which closes the menu first.
    if (auto insert = _viewModel->CommandInsertPagesV2) {
        menu->SetCommandInsertPages(std::make_shared<Shared::Foundation::DelegateCommand<PageOptions::InsertArgs>>(
            [](const PageOptions::InsertArgs&) {}));
        const QPointer<QObject> flyout(popup);
        menu->SetCommandInsertPagesV2(std::make_shared<Shared::Foundation::DelegateCommand<std::uint32_t>>(
            [flyout, insert](const std::uint32_t& page) {
                if (flyout)
                    QMetaObject::invokeMethod(flyout, "close");
                insert->Execute(page);
            }));
    }
    return true;
}

// Indexing adds an empty entry for an unknown item, which is filled here. The Row lives on the
// heap, so the reference survives other rows being added; it ends when the row leaves _rows.
PagesMenuView::Row& PagesMenuView::RowOf(const std::shared_ptr<PagesMenuViewItem>& item)
{
    auto& row = _rows[item.get()];
    if (!row)
        row = std::make_shared<Row>();
    return *row;
}

QObject* PagesMenuView::RowBridge(const std::shared_ptr<PagesMenuViewItem>& item)
{
    if (!item)
        return nullptr;
    auto& row = RowOf(item);
    if (!row.Bridge)
        row.Bridge = new ViewModelBridge(item, this);
    return row.Bridge;
}

// The order matters: cache, sizes, padding, offset and both subscriptions come before
// SetViewModel, which computes the image size from them at once. For an item with one label the
// cell's LabelsHeight then goes from 0 to 12, and the subscription carries the 12 into the item.
QObject* PagesMenuView::CellBridge(const std::shared_ptr<PagesMenuViewItem>& item)
{
    if (!item)
        return nullptr;
    auto& row = RowOf(item);
    if (!row.Cell) {
        auto cell = std::make_shared<PageMenuThumbnailView>();
        cell->SetThumbCache(_viewModel->GetThumbCache());
        cell->SetIsMultiSelectingMode(_viewModel->IsMultiSelectingMode());
        // The cell holds the item as its view model, so a strong cell pointer in the item's
        // handler would keep the two alive in a cycle.
        std::weak_ptr<PagesMenuViewItem> weakItem = item;
        std::weak_ptr<PageMenuThumbnailView> weakCell = cell;
        auto follow = [weakItem, weakCell] {
            auto shown = weakItem.lock();
            auto target = weakCell.lock();
            if (!shown || !target)
                return;
            target->SetItemWidth(shown->ItemWidth());
            target->SetItemHeight(shown->ItemHeight());
        };
        row.Connections.push_back(item->PropertyChanged.Subscribe([follow](const QString& name) {
            if (name == u"ItemWidth" || name == u"ItemHeight")
                follow();
        }));
        // The cell's label lines go back into the item.
        row.Connections.push_back(cell->PropertyChanged.Subscribe([weakItem, weakCell](const QString& name) {
            auto shown = weakItem.lock();
            auto source = weakCell.lock();
            if (shown && source && name == u"LabelsHeight")
                shown->SetLabelsHeight(source->LabelsHeight());
        }));
        follow();
        cell->SetItemPadding(CellPadding);
        cell->SetThumbnailOffsetY(CellOffsetY);
        cell->SetViewModel(item);
        row.Cell = std::move(cell);
    }
    if (!row.CellBridge)
        row.CellBridge = new ViewModelBridge(row.Cell, this);
    return row.CellBridge;
}

// Looks up without adding: an unknown item gives null, where RowOf would create a row. A known row
// may still have no cell.
std::shared_ptr<PageMenuThumbnailView> PagesMenuView::CellOf(const PagesMenuViewItem& item) const
{
    const auto row = _rows.value(&item);
    return row ? row->Cell : nullptr;
}

void PagesMenuView::attachThumbnail(QQuickItem* part, int index)
{
    if (!part || index < 0 || index >= _viewModel->ViewItems().Count())
        return;
    const auto item = _viewModel->ViewItems()[index];
    // Called for its effect: the row and its cell must exist before _rows is indexed below.
    CellBridge(item);
    const auto cell = _rows[item.get()]->Cell;
    // Sharp on a scaled screen: the cache renders at device pixels.
    if (auto* window = part->window())
        cell->SetThumbnailMultiplier(window->effectiveDevicePixelRatio());
    auto* image = new Controls::ImageAsync(part);
    image->setParentItem(part);
    image->setObjectName(QStringLiteral("pageThumbImage"));
    // The image is the context object of both connections, so Qt drops them when it is destroyed.
    auto fill = [part, image] { image->setSize(part->size()); };
    connect(part, &QQuickItem::widthChanged, image, fill);
    connect(part, &QQuickItem::heightChanged, image, fill);
    fill();
    std::weak_ptr<PagesMenuViewItem> weakItem = item;
    // The item keeps the decoded image, and SetViewModel of the cell looks at it to decide whether
    // to fetch. The connection is made before the handler is set, so that the first image is
    // caught too.
    connect(image, &Controls::ImageAsync::bitmapImageSourceChanged, image, [image, weakItem] {
        if (auto shown = weakItem.lock())
            shown->SetThumbnail(image->BitmapImageSource());
    });
    QPointer<Controls::ImageAsync> guarded = image;
    // Queued, so the refresh runs from the event loop once the caller is done; SetViewModel, for
    // one, asks for the image first and syncs its size after. A cell has one hook, so the image
    // attached last gets the refreshes.
    cell->SetImageRefresh([guarded] {
        if (guarded)
            QMetaObject::invokeMethod(guarded, "Refresh", Qt::QueuedConnection);
    });
    image->SetImageHandler(cell->CreatePageThumbnailHandler());
}

QObject* PagesMenuView::Named(const QString& name) const
{
    if (!_item)
        return nullptr;
    // findChild searches below the root item, so the root itself is tested first.
    if (_item->objectName() == name)
        return _item;
    return _item->findChild<QObject*>(name);
}

// The entries are getters without setters; the view's state changes through methods such as
// onSliderValueChanged and SetCurrentMenuWidth instead.
const Shared::Foundation::Qml::BindingTable<PagesMenuView>& PagesMenuView::Bindings()
{
    using M = PagesMenuView;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("CurrentMenuWidth", &M::CurrentMenuWidth)
                                  .Property("IsMinimal", &M::IsMinimal)
                                  .Property("MaxColumns", &M::MaxColumns)
                                  .Property("MinColumns", &M::MinColumns)
                                  .Property("ColumnsCount", &M::ColumnsCount)
                                  .Property("GridItemWidth", &M::GridItemWidth)
                                  .Property("GridItemHeight", &M::GridItemHeight);
    return table;
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
