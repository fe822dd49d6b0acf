#pragma once

#include "Kv.App/Controls/IThumbVM.h"
#include "Kv.App/Controls/ThumbView/PageCommandArgs.h"
#include "Kv.App/Controls/ThumbView/ReorderPayload.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Numerics/Range.h"

#ifndef Q_MOC_RUN
#include <QCoro/QCoroTask>
#endif

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Controls {

// The page manager's page grid: one ImageListItem tile per page in a
// wrapping grid, with a toolbar to select, rotate, duplicate, delete and
// merge, a zoom slider, a per-page options menu and drag reordering. It
// owns no document logic: every page operation goes to a command the host
// binds, with the selected pages as positions in Pages.
//
// SelectedPages is the grid's one selection; the tiles show each item's
// IsSelected. A drag moves its item inside Pages as it goes and raises
// PageOrderChanged at the drop; a cancelled drag puts Pages back.
class ThumbView : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* pagesModel READ PagesModel NOTIFY pagesChanged)
    Q_PROPERTY(bool hasSelection READ HasSelection NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ SelectedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool isEditModeEnabled READ IsEditModeEnabled WRITE SetIsEditModeEnabled NOTIFY flagsChanged)
    Q_PROPERTY(bool isToolbarVisible READ IsToolbarVisible WRITE SetIsToolbarVisible NOTIFY flagsChanged)
    Q_PROPERTY(bool canToggleEditMode READ CanToggleEditMode WRITE SetCanToggleEditMode NOTIFY flagsChanged)
    Q_PROPERTY(bool canMergeDocs READ CanMergeDocs WRITE SetCanMergeDocs NOTIFY flagsChanged)
    Q_PROPERTY(bool canZoomPages READ CanZoomPages WRITE SetCanZoomPages NOTIFY flagsChanged)
    Q_PROPERTY(bool isThumbMenuEnabled READ IsThumbMenuEnabled WRITE SetIsThumbMenuEnabled NOTIFY flagsChanged)
    Q_PROPERTY(bool isRangeSelectChecked READ IsRangeSelectChecked WRITE SetIsRangeSelectChecked NOTIFY flagsChanged)
    Q_PROPERTY(QString toolbarStateName READ ToolbarStateName NOTIFY toolbarStateChanged)

public:
    enum class Theme : int { DocBuilder = 0, PageManager = 1 };
    enum class ToolbarStates : int {
        EditMode = 0,
        BrowseMode = 1,
        Collapsed = 2,
        SelectionMenu = 3,
        RangeSelectFirstTip = 4,
        RangeSelectSecondTip = 5,
    };

    using Item = std::shared_ptr<IThumbVM>;
    using PageCollection = Shared::Types::Collections::ObservableCollectionX<Item>;
    using Payload = ReorderPayload<Item>;
    // Positions are indexes into Pages (delete's are 1-based).
    using PositionList = PageCommandArgs::PageList;
    // The per-page menu takes the same commands, so these two are its types.
    using RotatePagesArgs = PageCommandArgs::RotateArgs;
    using InsertPagesArgs = PageCommandArgs::InsertArgs;
    struct DuplicatePagesArgs
    {
        PositionList Positions;
        std::int32_t InsertPosition = 1;
    };
    template <typename T = void>
    using CommandPtr = std::shared_ptr<Shared::Foundation::DelegateCommand<T>>;

    // What the visible-page arithmetic reads of the grid.
    struct GridMetrics
    {
        int ItemCount = 0;
        double PanelWidth = 0;
        double ItemWidth = 0;
        double ItemHeight = 0;
        double VerticalOffset = 0;
        double ViewportHeight = 0;
    };

    static constexpr int HintInterval = 175;
    static inline const QString PART_PagesListView = QStringLiteral("_PagesListView");

    explicit ThumbView(QQuickItem* parent = nullptr);
    ~ThumbView() override;
    static void Register();

    int SelectedPageIndex() const { return _selectedPageIndex; }
    void SetSelectedPageIndex(int value);
    const std::shared_ptr<PageCollection>& Pages() const { return _pages; }
    void SetPages(std::shared_ptr<PageCollection> value);

    CommandPtr<std::uint32_t> CommandThumbTapped;
    CommandPtr<RotatePagesArgs> CommandRotatePages;
    CommandPtr<> CommandMergeDocument;
    CommandPtr<DuplicatePagesArgs> CommandDuplicatePages;
    CommandPtr<PositionList> CommandDeletePages;
    CommandPtr<PositionList> CommandFlattenAnnotations;
    CommandPtr<PositionList> CommandClearAnnotations;
    CommandPtr<InsertPagesArgs> CommandInsertPages;
    CommandPtr<std::uint32_t> CommandInsertPagesV2;
    CommandPtr<std::uint32_t> SendToDocBuilderCommand;

    bool IsToolbarVisible() const { return _isToolbarVisible; }
    void SetIsToolbarVisible(bool value);
    bool IsEditModeEnabled() const { return _isEditModeEnabled; }
    void SetIsEditModeEnabled(bool value);
    bool CanToggleEditMode() const { return _canToggleEditMode; }
    void SetCanToggleEditMode(bool value) { SetFlag(_canToggleEditMode, value); }
    bool CanMergeDocs() const { return _canMergeDocs; }
    void SetCanMergeDocs(bool value) { SetFlag(_canMergeDocs, value); }
    bool CanZoomPages() const { return _canZoomPages; }
    void SetCanZoomPages(bool value) { SetFlag(_canZoomPages, value); }
    bool IsThumbMenuEnabled() const { return _isThumbMenuEnabled; }
    void SetIsThumbMenuEnabled(bool value) { SetFlag(_isThumbMenuEnabled, value); }
    // Makes or finds the page menu in a tile's options popup and fills it for
    // the page at index: the menu is the page manager's views', so they give
    // it. Without one the popup stays empty.
    using PageOptionsPreparer =
        std::function<void(ThumbView& grid, int index, QObject* popup, QQuickItem* content)>;
    void SetPageOptionsPreparer(PageOptionsPreparer preparer) { _pageOptionsPreparer = std::move(preparer); }
    Theme CurrentTheme() const { return _currentTheme; }
    void SetCurrentTheme(Theme value);

    QAbstractItemModel* PagesModel() const { return _model.get(); }
    PageCollection& SelectedPages() { return _selectedPages; }
    const PageCollection& SelectedPages() const { return _selectedPages; }
    bool HasSelection() const { return _selectedPages.Count() > 0; }
    int SelectedCount() const { return _selectedPages.Count(); }
    ToolbarStates ToolbarState() const { return _toolbarState; }
    void SetToolbarState(ToolbarStates value);
    QString ToolbarStateName() const;

    // The checked state of "_SelectRangeToggle".
    bool IsRangeSelectChecked() const { return _isRangeSelectChecked; }
    void SetIsRangeSelectChecked(bool value);

    Shared::Types::Framework::Event<ThumbView*, const QList<Item>&> VisiblePagesChanged;
    Shared::Types::Framework::Event<ThumbView*, const Payload&> PageOrderChanged;

    void ScrollToPage(const Item& page);
    void SetHeroPages(const QList<Item>& pages);
    Q_INVOKABLE void ShowSelectionMenu();
    Q_INVOKABLE void ShowRangeSelectFirst();
    Q_INVOKABLE void ShowRangeSelectSecond();

    // The indexes of the items whose row shows at least fraction of its
    // height, or none without a usable grid (no items, no columns).
    static std::optional<QList<int>> ComputeVisiblePageIndices(const GridMetrics& grid, double fraction);
    static std::optional<QList<int>> ComputeVisiblePageIndices(QQuickItem* list, double fraction);

    // The markup's acts.
    Q_INVOKABLE void ToggleSelectionMenu();
    Q_INVOKABLE void SelectAll();
    Q_INVOKABLE void SelectNone();
    Q_INVOKABLE void SelectInvert();
    Q_INVOKABLE void DeleteSelectedPages();
    Q_INVOKABLE void DuplicateSelectedPages();
    Q_INVOKABLE void RotateSelectedPagesClockwise();
    Q_INVOKABLE void RotateSelectedPagesCounterClockwise();
    Q_INVOKABLE void MergeDocument();
    Q_INVOKABLE void EditToggleClicked(bool isChecked);
    Q_INVOKABLE void ZoomTo(double sliderValue);
    Q_INVOKABLE void TileTapped(int index);
    // Fills the tile's options popup with the page's menu.
    Q_INVOKABLE void PreparePageOptions(int index, QObject* popup, QQuickItem* content);
    // A layout pass of the grid: starts one coalesced visible-page update.
    void OnLayoutUpdated();

    // The drag in progress, if any, and its cancellation.
    bool IsDragging() const { return _dragItem != nullptr; }
    void CancelDrag();

Q_SIGNALS:
    void pagesChanged();
    void selectionChanged();
    void flagsChanged();
    void toolbarStateChanged();

private Q_SLOTS:
    void OnLayoutSignal() { OnLayoutUpdated(); }

protected:
    void OnApplyTemplate() override;
    void OnLoaded() override;
    void OnUnloaded() override;
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetFlag(bool& flag, bool value);
    void OnSelectedPagesChanged(const Shared::Types::Collections::CollectionChangedEventArgs<Item>& e);
    void OnPagesChanged();
    void Resubscribe();
    void NotifyRow(IThumbVM* item, const QByteArray& role);
    QCoro::Task<void> UpdateVisiblePagesAsync();
    void RangeSelect(const Item& tapped);
    void SelectRange(const Item& first, const Item& last);
    int IndexOf(const Item& item) const;
    int IndexOf(const IThumbVM* item) const;
    int IndexAtScene(QPointF scenePosition) const;
    void DragTo(QPointF scenePosition);
    void FinishDrag();
    void RestoreOrder(const QList<Item>& order);
    void ConnectLayout();

    std::shared_ptr<PageCollection> _pages;
    PageOptionsPreparer _pageOptionsPreparer;
    PageCollection _selectedPages;
    std::unique_ptr<QAbstractItemModel> _model;
    Shared::Types::Framework::EventConnection _pagesConnection;
    Shared::Types::Framework::EventConnection _selectionConnection;
    struct ItemSubscription
    {
        Shared::Types::Framework::EventConnection Properties;
        Shared::Types::Framework::EventConnection Selected;
    };
    QHash<const IThumbVM*, std::shared_ptr<ItemSubscription>> _itemSubscriptions;
    QPointer<QQuickItem> _grid;
    std::vector<QMetaObject::Connection> _layoutConnections;

    int _selectedPageIndex = 0;
    bool _isToolbarVisible = true;
    bool _isEditModeEnabled = true;
    bool _canToggleEditMode = true;
    bool _canMergeDocs = true;
    bool _canZoomPages = true;
    bool _isThumbMenuEnabled = false;
    bool _isRangeSelectChecked = false;
    Theme _currentTheme = Theme::DocBuilder;
    ToolbarStates _toolbarState = ToolbarStates::EditMode;

    Item _rangeSelectFirst;
    QList<Item> _heroPages;
    Shared::Types::Numerics::Range<int> _lastVisibleRange{0, 0};
    bool _isUpdatingVisiblePages = false;
    bool _isLoaded = false;

    // The press on a tile and the drag it may become.
    int _pressIndex = -1;
    QPointF _pressScenePosition;
    Item _dragItem;
    QList<Item> _orderBeforeDrag;
};

} // namespace Kestrova::Controls
