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
#include <vector>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

class PageMenuThumbnailView;
class PagesMenuViewItem;
class PagesMenuViewModel;

// The pages side menu: the shown document's pages as a grid of thumbnails
// whose columns follow the menu's width; a click goes to the page, Shift
// and Control choose several, a right click opens the page's menu. Its
// markup is PagesMenuView.qml; the width and column count are kept in the
// settings. UI thread only.
class PagesMenuView final : public QObject,
                            public Shared::Foundation::NotifyBase2,
                            public ILeftSideMenuResizeable,
                            public IPagesThumbnailResizableGridView
{
    Q_OBJECT

public:
    static constexpr double DefaultWidth = 200.0;
    // Room a grid cell keeps under its thumbnail for the page's title.
    static constexpr double TitleHeight = 18.0;
    // What a cell keeps above its image and below its label lines.
    static constexpr double CellOffsetY = 4.0;
    static constexpr double CellPadding = 4.0;

    // Throws ArgumentNullException ("viewModel", then "appSettings"), or
    // InvalidOperationException when the markup cannot be made.
    PagesMenuView(std::shared_ptr<AppData::Settings::AppSettings> appSettings, std::shared_ptr<PagesMenuViewModel> viewModel);
    ~PagesMenuView() override;

    static QUrl ViewUrl();

    const std::shared_ptr<PagesMenuViewModel>& ViewModel() const { return _viewModel; }
    QQuickItem* Item() const { return _item.data(); }
    bool IsResizing() const { return _isResizing; }

    // ILeftSideMenu
    double MinimumMenuWidth() const override { return 140; }
    double DefaultMenuWidth() const override { return DefaultWidth; }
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
    double MinGridItemWidth() const override { return 80; }
    double MinOffset() const override { return 30; }
    int32_t ColumnsCount() const override { return _columnsCount; }
    void SetColumnsCount(int32_t value) override;
    int32_t MinColumns() const override { return 1; }
    int32_t MaxColumns() const override { return _maxColumns; }
    void SetMaxColumns(int32_t value) override { SetValue(_maxColumns, value, "MaxColumns"); }
    double ThumbnailCornerRadius() const override { return 4; }
    double ThumbnailWidthOffset() const override { return 24; }
    // A letter page upright.
    Shared::Types::Geometry::Dimensions Dimensions() const override;
    bool IsMinimal() const override { return _isMinimal; }
    void SetIsMinimal(bool value) override { SetValue(_isMinimal, value, "IsMinimal"); }
    double MinimalMenuWidth() const override { return 160; }
    void SyncItemsSize() override;

    void DoShowViewItem(const std::shared_ptr<PagesMenuViewItem>& item);
    // The cell of an item, made on first use; none for an item not shown.
    std::shared_ptr<PageMenuThumbnailView> CellOf(const PagesMenuViewItem& item) const;

    // The markup's events.
    Q_INVOKABLE void onItemClicked(int index, int modifiers);
    Q_INVOKABLE void onSliderValueChanged(double oldValue, double newValue);
    // Fills the page's menu in the popup's content; false when none is to
    // open (several are being chosen, or the page is gone).
    Q_INVOKABLE bool preparePageOptions(int index, QObject* popup, QQuickItem* content);
    // The image control of a row's thumbnail, made in the row's part.
    Q_INVOKABLE void attachThumbnail(QQuickItem* part, int index);

    static const Shared::Foundation::Qml::BindingTable<PagesMenuView>& Bindings();

private:
    struct Row
    {
        QPointer<QObject> Bridge;
        std::shared_ptr<PageMenuThumbnailView> Cell;
        QPointer<QObject> CellBridge;
        std::vector<Shared::Types::Framework::EventConnection> Connections;
    };

    void Stretch();
    QObject* RowBridge(const std::shared_ptr<PagesMenuViewItem>& item);
    QObject* CellBridge(const std::shared_ptr<PagesMenuViewItem>& item);
    Row& RowOf(const std::shared_ptr<PagesMenuViewItem>& item);
    QObject* Named(const QString& name) const;

    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<PagesMenuViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    bool _isResizing = false;
    std::function<void()> _doUpdateMenuWidthUI;
    double _currentMenuWidth = DefaultWidth;
    bool _isMinimal = false;
    int32_t _maxColumns = 1;
    int32_t _columnsCount = 1;
    double _gridItemWidth = 0;
    double _gridItemHeight = 0;

    QHash<const PagesMenuViewItem*, std::shared_ptr<Row>> _rows;
    Shared::Types::Framework::EventConnection _itemsConnection;
    Shared::Types::Framework::EventConnection _viewModelConnection;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
