#pragma once

#include "Kv.App/Views/Workspace/Chrome/Menus/ILeftSideMenuResizeable.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IPagesThumbnailResizableGridView.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

class DocumentsMenuViewItem;
class DocumentsMenuViewModel;
class PageMenuThumbnailView;

// The documents side menu: the window's open documents as a grid of first
// pages whose columns follow the menu's width, or as a list; clicks with
// Shift or Control select several. Its markup is DocumentsMenuView.qml; the
// width and column count are kept in the settings. UI thread only.
class DocumentsMenuView final : public QObject,
                                public Shared::Foundation::NotifyBase2,
                                public ILeftSideMenuResizeable,
                                public IPagesThumbnailResizableGridView
{
    Q_OBJECT

public:
    static constexpr double DefaultWidth = 160.0;
    static constexpr double MinWidthForThreeButton = 180.0;

    static bool GetSliderVisibility(bool isListViewShown, int32_t maxColumns) { return !isListViewShown && maxColumns > 1; }
    static bool GetAddPageButtonVisibility(double currentWidth) { return currentWidth >= MinWidthForThreeButton; }
    static bool VisibileIfMinimumWidth(double currentWidth, double minimumWidth) { return minimumWidth >= currentWidth; }
    static bool CollapsedIfMinimumWidth(double currentWidth, double minimumWidth, double margin)
    {
        return !(minimumWidth + margin >= currentWidth);
    }

    // Throws ArgumentNullException ("viewModel", then "appSettings"), or
    // InvalidOperationException when the markup cannot be made.
    DocumentsMenuView(std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                      std::shared_ptr<DocumentsMenuViewModel> viewModel);
    ~DocumentsMenuView() override;

    static QUrl ViewUrl();

    const std::shared_ptr<DocumentsMenuViewModel>& ViewModel() const { return _viewModel; }
    QQuickItem* Item() const { return _item.data(); }
    bool IsResizing() const { return _isResizing; }

    // ILeftSideMenu
    double MinimumMenuWidth() const override;
    double DefaultMenuWidth() const override;
    double CurrentMenuWidth() const override { return _currentMenuWidth; }
    void SetCurrentMenuWidth(double value) override;
    bool IsResizable() const override { return true; }
    // ILeftSideMenuResizeable
    void OnResizeCompleted() override;
    void OnMovingDragBarDoubleTapped() override { SetCurrentMenuWidth(DefaultWidth); }
    void RegisterUpdateMenuWidthUIAction(std::function<void()> action) override { _doUpdateMenuWidthUI = std::move(action); }
    void TryUpdateMenuWidthUI() override;

    // IPagesThumbnailResizableGridView
    double GridItemWidth() const override { return _gridItemWidth; }
    void SetGridItemWidth(double value) override { SetValue(_gridItemWidth, value, "GridItemWidth"); }
    double GridItemHeight() const override { return _gridItemHeight; }
    void SetGridItemHeight(double value) override { SetValue(_gridItemHeight, value, "GridItemHeight"); }
    double MinGridItemWidth() const override { return 100; }
    double MinOffset() const override { return 40; }
    int32_t ColumnsCount() const override { return _columnsCount; }
    void SetColumnsCount(int32_t value) override;
    int32_t MinColumns() const override { return 1; }
    int32_t MaxColumns() const override { return _maxColumns; }
    void SetMaxColumns(int32_t value) override { SetValue(_maxColumns, value, "MaxColumns"); }
    double ThumbnailCornerRadius() const override { return 8; }
    double ThumbnailWidthOffset() const override { return 20; }
    Shared::Types::Geometry::Dimensions Dimensions() const override;
    bool IsMinimal() const override { return _isMinimal; }
    void SetIsMinimal(bool value) override { SetValue(_isMinimal, value, "IsMinimal"); }
    double MinimalMenuWidth() const override;
    void SyncItemsSize() override;

    void UpdateViewItemSize(DocumentsMenuViewItem& item) const;
    void DoShowViewItem(const std::shared_ptr<DocumentsMenuViewItem>& item);

    // The markup's events.
    Q_INVOKABLE void onLoaded();
    Q_INVOKABLE void onUnloaded();
    Q_INVOKABLE void onItemClicked(int index, int modifiers);
    Q_INVOKABLE void onDragItemsStarting(int index);
    // What the grid and the list do on a drop before they report it: the
    // dragged row moves to where it was dropped. False for an index outside
    // the rows.
    Q_INVOKABLE bool moveDraggedRow(int fromIndex, int toIndex);
    // The drag moved the row from where it started to index.
    Q_INVOKABLE void onDragItemsCompleted(int index, bool isMove);
    Q_INVOKABLE void onSliderValueChanged(double oldValue, double newValue);
    Q_INVOKABLE void onNewTabClicked();
    Q_INVOKABLE void onNewWindowClicked();
    // False when the menu is to close at once.
    Q_INVOKABLE bool onContextMenuOpening(QObject* flyout);
    Q_INVOKABLE void onMoreButtonFlyoutOpening(QObject* flyout);
    Q_INVOKABLE void onContextMenuClosing();
    // The image control of a row's thumbnail, made in the row's part.
    Q_INVOKABLE void attachThumbnail(QQuickItem* part, int index, bool isList);

    static const Shared::Foundation::Qml::BindingTable<DocumentsMenuView>& Bindings();

private:
    void OnCurrentMenuWidth();
    void Stretch();
    // A row's bridges are made as its document joins the menu, not in the
    // frame where a widening grid first shows it.
    void PrepareRow(const std::shared_ptr<DocumentsMenuViewItem>& item);
    QObject* RowBridge(const std::shared_ptr<DocumentsMenuViewItem>& item);
    QObject* CellBridge(const std::shared_ptr<DocumentsMenuViewItem>& item);
    QObject* Named(const QString& name) const;
    void Hide(const QString& name) const;

    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<DocumentsMenuViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    int32_t _reorderFromIndex = -1;
    bool _isResizing = false;
    std::function<void()> _doUpdateMenuWidthUI;
    double _currentMenuWidth = DefaultWidth;
    bool _isMinimal = false;
    int32_t _maxColumns = 1;
    int32_t _columnsCount = 1;
    double _gridItemWidth = 0;
    double _gridItemHeight = 0;

    struct Row
    {
        QPointer<QObject> Bridge;
        std::shared_ptr<PageMenuThumbnailView> Cell;
        QPointer<QObject> CellBridge;
        std::vector<Shared::Types::Framework::EventConnection> Connections;
    };
    QHash<const DocumentsMenuViewItem*, std::shared_ptr<Row>> _rows;
    Shared::Types::Framework::EventConnection _itemsConnection;
    Shared::Types::Framework::EventConnection _viewModelConnection;
    Shared::Types::Framework::EventConnection _ownConnection;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
