#pragma once

#include "Kv.App/Enums.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QPropertyAnimation;

namespace Kestrova::Views::Screens::NewDocumentBuilder {

// The builder's grid of page tiles: every tile of the build's Pages in a
// wrapping grid of equal cells (markup PagesGridView.qml, whose GridView is
// "RHSDocuments"). It selects pages by click, Shift-click and a two-tap
// range the host starts, drags one page, the selection or a collapsed
// group to a new place while the tiles in between make room, publishes the
// pages of the wholly visible rows after 500 ms without a scroll, and
// scrolls a page's row to the top on request. Order, selection, grouping
// and zoom stay in the build's view model. UI thread only.
class PagesGridView : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QVariant build READ BuildValue WRITE SetBuildValue NOTIFY buildChanged)
    Q_PROPERTY(QObject* pages READ PagesModel NOTIFY buildChanged)
    Q_PROPERTY(int zoom READ Zoom NOTIFY zoomChanged)
    Q_PROPERTY(double cellWidth READ CellWidth NOTIFY zoomChanged)
    Q_PROPERTY(double cellHeight READ CellHeight NOTIFY zoomChanged)
    Q_PROPERTY(int selectionRevision READ SelectionRevision NOTIFY selectionRevisionChanged)
    Q_PROPERTY(int currentRangeSelectState READ CurrentRangeSelectStateValue WRITE SetCurrentRangeSelectStateValue
                   NOTIFY currentRangeSelectStateChanged)
    Q_PROPERTY(QString dragCaption READ DragCaption NOTIFY dragCaptionChanged)

public:
    using PagesViewBuild = DocumentBuilder::Views::PagesViewBuild;
    using PagesViewPagePtr = DocumentBuilder::Views::PagesViewPagePtr;

    // The key a drag of tiles carries; drags without it are not taken.
    static inline const QString DraggingItemKey = QStringLiteral("_draggingItem");
    static constexpr std::chrono::milliseconds ScrollQuietTime{500};
    static constexpr int BringIntoViewDuration = 300;

    // The markup's types under "Kestrova.DocumentBuilder": PagesGridView,
    // PagesGridThumbnail and the singleton PagesGridFunctions. Idempotent.
    static void Register();

    explicit PagesGridView(QQuickItem* parent = nullptr);
    ~PagesGridView() override;

    const std::shared_ptr<PagesViewBuild>& Build() const { return _build; }
    void SetBuild(std::shared_ptr<PagesViewBuild> value);
    RangeSelectState CurrentRangeSelectState() const { return _currentRangeSelectState; }
    void SetCurrentRangeSelectState(RangeSelectState value);
    // The pages of the wholly visible rows; empty when every page shows,
    // none until first computed.
    const std::optional<QList<PagesViewPagePtr>>& VisiblePages() const { return _visiblePages; }

    // Scrolls (animated) so that the page's row starts at the top. Nothing
    // happens before the grid is laid out or for a page not shown.
    void BringIntoView(const PagesViewPagePtr& page);

    // A click on a tile: the three-row rule of range mode, Shift and toggle.
    void HandlePageClick(const PagesViewPagePtr& page, bool isShiftDown);
    // The visible pages now, as the throttle delivers it.
    void HandleScrollChanged();

    // The markup's handlers, by the index of the tile in Pages.
    Q_INVOKABLE void SinglePDFPage_PointerReleased(int index, bool isShiftDown);
    // False when the index names no tile: nothing is dragged then.
    Q_INVOKABLE bool OnPageDragStart(int index);
    // x and y relative to the grid; false for a drag without the key.
    Q_INVOKABLE bool OnGridDragOver(const QStringList& keys, double x, double y);
    // True when the pages were moved (the drop is handled).
    Q_INVOKABLE bool OnGridDrop();
    Q_INVOKABLE void OnPageDropCompleted();
    Q_INVOKABLE void OnGridViewScrollBarChanged();

    // What the last drag-over decided, for the host and tests.
    const PagesViewPagePtr& DraggingItem() const { return _draggingItem; }
    const QList<PagesViewPagePtr>& PagesToMove() const { return _pagesToMove; }
    const PagesViewPagePtr& InsertBeforeTarget() const { return _insertBeforeTarget; }

    QVariant BuildValue() const;
    void SetBuildValue(const QVariant& value);
    QObject* PagesModel() const;
    int Zoom() const;
    double CellWidth() const;
    double CellHeight() const;
    int SelectionRevision() const { return _selectionRevision; }
    int CurrentRangeSelectStateValue() const { return static_cast<int>(_currentRangeSelectState); }
    void SetCurrentRangeSelectStateValue(int value);
    QString DragCaption() const { return _dragCaption; }

Q_SIGNALS:
    void buildChanged();
    void zoomChanged();
    void selectionRevisionChanged();
    void currentRangeSelectStateChanged();
    void dragCaptionChanged();
    void visiblePagesChanged();

protected:
    void OnApplyTemplate() override;
    void OnLoaded() override;
    void OnUnloaded() override;

private:
    void OnBuildChanged(const std::shared_ptr<PagesViewBuild>& oldValue);
    void OnPagesCollectionChanged();
    void PushScrollTick();
    void DoRangeSelect(const PagesViewPagePtr& page);
    void ClearDragStates(bool clearDragging);
    int IndexOf(const PagesViewPagePtr& page) const;
    QVariant BridgeOf(const PagesViewPagePtr& page);
    void DropBridgesNotShown();
    // The grid's vertical offset from its content's top.
    double VerticalOffset() const;
    int ColumnCount() const;

    std::shared_ptr<PagesViewBuild> _build;
    RangeSelectState _currentRangeSelectState = RangeSelectState::None;
    std::optional<QList<PagesViewPagePtr>> _visiblePages;
    QPointer<QQuickItem> _grid;
    QPointer<QPropertyAnimation> _scrollAnimation;
    QPointer<QAbstractItemModel> _pagesModel;
    // One bridge per tile the markup has seen, parented to the view.
    QHash<const DocumentBuilder::Views::PagesViewPage*, QPointer<QObject>> _bridges;
    Shared::Types::Framework::EventConnection _pagesChanged;
    Shared::Types::Framework::EventConnection _buildPropertyChanged;

    PagesViewPagePtr _lastSelected;
    PagesViewPagePtr _draggingItem;
    QList<PagesViewPagePtr> _pagesToMove;
    PagesViewPagePtr _insertBeforeTarget;
    // A pointer above or left of the content names no tile: nothing moves.
    bool _targetNamesNoTile = false;
    QString _dragCaption;
    int _selectionRevision = 0;

    // The throttle: a restartable single-shot timer of the current time
    // source; only the tick of the latest generation is handled.
    bool _scrollThrottleActive = true;
    std::uint64_t _scrollGeneration = 0;
    std::shared_ptr<Shared::Types::Async::ITimeSource> _scrollTimeSource;
    std::optional<Shared::Types::Async::ITimeSource::TimerId> _scrollTimer;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
