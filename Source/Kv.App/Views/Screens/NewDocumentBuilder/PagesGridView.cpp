/*
 * Backs the grid's markup: it turns a PagesViewBuild into a list model whose rows carry one bridge
 * per tile, and turns pointer events back into selection and page moves on that build. SetBuild
 * swaps model, bridges and subscriptions together. Changes of the page list and of the scroll
 * position both go through PushScrollTick, which leads to HandleScrollChanged once things are
 * quiet. A drag runs through OnPageDragStart, OnGridDragOver, OnGridDrop and OnPageDropCompleted,
 * which share the dragged tile, the pages to move and the target. The grid item is known only
 * after OnApplyTemplate, so the methods that measure or scroll it check for it.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridView.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/PagesGridBindings.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/PagesGridDragMath.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridThumbnail.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QSet>
#include <QtQml/qqml.h>

#include <algorithm>
#include <mutex>

namespace Kestrova::Views::Screens::NewDocumentBuilder {

namespace {

namespace Math = Helpers::PagesGridDragMath;
using DocumentBuilder::Views::PagesViewPage;
using Shared::Diagnostics::Logging::Logger;
using Shared::Foundation::Qml::ViewModelBridge;

double GridProperty(const QQuickItem* grid, const char* name)
{
    // Without a grid each property reads as 0, so callers can do their arithmetic before the
    // template is applied.
    return grid ? grid->property(name).toDouble() : 0.0;
}

} // namespace

void PagesGridView::Register()
{
    static std::once_flag once;
    // Both the startup function at the end and every constructor call come here; the flag keeps
    // the types from being registered twice.
    std::call_once(once, [] {
        constexpr const char* uri = "Kestrova.DocumentBuilder";
        qmlRegisterType<PagesGridView>(uri, 1, 0, "PagesGridView");
        qmlRegisterType<PagesGridThumbnail>(uri, 1, 0, "PagesGridThumbnail");
        qmlRegisterSingletonType<Helpers::PagesGridBindings>(
            uri, 1, 0, "PagesGridFunctions",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new Helpers::PagesGridBindings(); });
    });
}

PagesGridView::PagesGridView(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/NewDocumentBuilder/PagesGridView.qml")),
                       parent)
{
    Register();
}

PagesGridView::~PagesGridView()
{
    // Raising the generation outdates a tick already queued to the UI thread, which cancelling the
    // timer can no longer reach.
    ++_scrollGeneration;
    if (_scrollTimer && _scrollTimeSource)
        _scrollTimeSource->Cancel(*_scrollTimer);
    // Both handlers capture a raw this, so the subscriptions must not outlive the view.
    _pagesChanged = {};
    _buildPropertyChanged = {};
}

void PagesGridView::SetBuild(std::shared_ptr<PagesViewBuild> value)
{
    if (_build == value)
        return;
    // The local keeps the previous build alive until OnBuildChanged returns, so its page list
    // still exists while the model and bridges made for it are let go.
    auto old = std::move(_build);
    _build = std::move(value);
    OnBuildChanged(old);
}

void PagesGridView::OnBuildChanged(const std::shared_ptr<PagesViewBuild>& oldValue)
{
    Q_UNUSED(oldValue);
    _pagesChanged = {};
    _buildPropertyChanged = {};
    // The markup lets go of the old rows before their bridges go.
    QPointer<QAbstractItemModel> oldModel = _pagesModel;
    // The old bridges are set aside, not deleted yet: the markup may still be bound to them until
    // buildChanged below makes it read the new model.
    auto oldBridges = std::exchange(_bridges, {});
    _pagesModel = nullptr;
    // A Shift-click must not start its range from a page of the previous build.
    _lastSelected.reset();
    if (_build) {
        using Tiles = PagesViewBuild::Tiles;
        // Rows get their bridge through BridgeOf when the role is read, so a tile costs a bridge
        // only once something asks for it.
        _pagesModel = new Shared::Foundation::Qml::ObservableListModel(
            _build->Pages(),
            QList<Shared::Foundation::Qml::ListModelRole<PagesViewPagePtr>>{
                {QByteArrayLiteral("page"), [this](const PagesViewPagePtr& page) { return BridgeOf(page); }}},
            this);
        const Tiles& tiles = _build->Pages();
        _pagesChanged = tiles.CollectionChanged.Subscribe([this](const auto&) { OnPagesCollectionChanged(); });
        _buildPropertyChanged = _build->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == u"Zoom") {
                Q_EMIT zoomChanged();
            } else if (name == u"SelectedPageCount") {
                // The revision is a plain counter, not the number of selected pages; its change is
                // what tells bindings to look at the selection again.
                ++_selectionRevision;
                Q_EMIT selectionRevisionChanged();
            }
        });
    }
    Q_EMIT buildChanged();
    // Cell width and height share this signal, and a new build can bring another zoom with it.
    Q_EMIT zoomChanged();
    if (oldModel)
        oldModel->deleteLater();
    for (const auto& bridge : oldBridges)
        if (bridge)
            bridge->deleteLater();
    PushScrollTick();
}

void PagesGridView::OnPagesCollectionChanged()
{
    DropBridgesNotShown();
    PushScrollTick();
}

QVariant PagesGridView::BridgeOf(const PagesViewPagePtr& page)
{
    if (!page)
        return {};
    // The reference points into the hash, so the bridge made below is stored there directly. An
    // entry whose bridge was destroyed elsewhere reads as null and is filled again.
    auto& bridge = _bridges[page.get()];
    if (!bridge)
        bridge = new ViewModelBridge(page, this);
    return QVariant::fromValue<QObject*>(bridge.data());
}

void PagesGridView::DropBridgesNotShown()
{
    // While there are no more bridges than tiles the sweep is skipped. With 10 tiles and 8 bridges
    // nothing is dropped, even if some of the 8 belong to tiles now collapsed away; those are
    // reused if the tile comes back.
    if (!_build || _bridges.size() <= _build->Pages().Count())
        return;
    QSet<const PagesViewPage*> shown;
    shown.reserve(_build->Pages().Count());
    for (int i = 0; i < _build->Pages().Count(); ++i)
        shown.insert(_build->Pages().At(i).get());
    for (auto it = _bridges.begin(); it != _bridges.end();) {
        if (shown.contains(it.key())) {
            ++it;
            continue;
        }
        if (it.value())
            it.value()->deleteLater();
        // erase already returns the next entry, so only the branch that keeps a bridge advances
        // the iterator.
        it = _bridges.erase(it);
    }
}

void PagesGridView::SetCurrentRangeSelectState(RangeSelectState value)
{
    if (_currentRangeSelectState == value)
        return;
    _currentRangeSelectState = value;
    Q_EMIT currentRangeSelectStateChanged();
}

void PagesGridView::SetCurrentRangeSelectStateValue(int value)
{
    // The markup hands over a plain int, which is brought into the range None to Last before the
    // cast, so the cast cannot yield a state outside it.
    const int clamped = std::clamp(value, static_cast<int>(RangeSelectState::None), static_cast<int>(RangeSelectState::Last));
    SetCurrentRangeSelectState(static_cast<RangeSelectState>(clamped));
}

QVariant PagesGridView::BuildValue() const { return _build ? QVariant::fromValue(_build) : QVariant(); }

void PagesGridView::SetBuildValue(const QVariant& value)
{
    // The markup may pass the build itself or a bridge around it; whatever holds no build after
    // unwrapping clears the view.
    const QVariant unwrapped = ViewModelBridge::Unwrap(value);
    if (unwrapped.metaType() == QMetaType::fromType<std::shared_ptr<PagesViewBuild>>())
        SetBuild(unwrapped.value<std::shared_ptr<PagesViewBuild>>());
    else
        SetBuild(nullptr);
}

QObject* PagesGridView::PagesModel() const { return _pagesModel.data(); }

int PagesGridView::Zoom() const { return _build ? _build->Zoom() : PagesViewBuild::MinZoomLevel; }
double PagesGridView::CellWidth() const { return Math::CellAt(Zoom()).Width; }
double PagesGridView::CellHeight() const { return Math::CellAt(Zoom()).Height; }

int PagesGridView::IndexOf(const PagesViewPagePtr& page) const
{
    return _build && page ? _build->Pages().IndexOf(page) : -1;
}

double PagesGridView::VerticalOffset() const
{
    // A Flickable's content need not begin at 0. With originY at -200 and contentY at -50 the view
    // is 150 below the top of the content.
    return GridProperty(_grid, "contentY") - GridProperty(_grid, "originY");
}

int PagesGridView::ColumnCount() const { return Math::Columns(_grid ? _grid->width() : 0, CellWidth()); }

void PagesGridView::OnApplyTemplate()
{
    _grid = GetTemplateChild<QQuickItem>(QStringLiteral("RHSDocuments"));
    if (!_grid)
        return;
    // The grid is held as a plain QQuickItem, which has no contentYChanged of its own, so the
    // signal is looked up by name at run time.
    connect(_grid, SIGNAL(contentYChanged()), this, SLOT(OnGridViewScrollBarChanged()));
    // The animation drives contentY itself, so its steps also raise contentYChanged and keep
    // restarting the quiet time until the scroll has ended.
    _scrollAnimation = new QPropertyAnimation(_grid, "contentY", this);
    _scrollAnimation->setDuration(BringIntoViewDuration);
    _scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // The first layout that finds the grid asks for the visible pages.
    PushScrollTick();
}

// The throttle also starts out active, so ticks pushed before the first load count. Loading only
// lifts the stop set by OnUnloaded; the next scroll or page change pushes the tick.
void PagesGridView::OnLoaded() { _scrollThrottleActive = true; }

void PagesGridView::OnUnloaded()
{
    // A view out of the window publishes nothing more until it is back.
    _scrollThrottleActive = false;
    ++_scrollGeneration;
    if (_scrollTimer && _scrollTimeSource)
        _scrollTimeSource->Cancel(*_scrollTimer);
    _scrollTimer.reset();
}

void PagesGridView::OnGridViewScrollBarChanged() { PushScrollTick(); }

void PagesGridView::PushScrollTick()
{
    if (!_scrollThrottleActive)
        return;
    // Each push replaces the timer before it: scrolls at 0, 200 and 400 ms give a single tick at
    // about 900 ms.
    if (_scrollTimer && _scrollTimeSource)
        _scrollTimeSource->Cancel(*_scrollTimer);
    const std::uint64_t generation = ++_scrollGeneration;
    // The source is remembered because a timer id is only meaningful to the source that issued it,
    // and the current one may differ by the time of the cancel.
    _scrollTimeSource = Shared::Types::Async::TimeSource::Current();
    QPointer<PagesGridView> self = this;
    _scrollTimer = _scrollTimeSource->Schedule(ScrollQuietTime, [self, generation] {
        // The timer fires off the UI thread: the tick is handled there, and
        // only there is the view checked.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation] {
                // A tick queued before a later push, an unload or the view's end is dropped here.
                if (!self || self->_scrollGeneration != generation)
                    return;
                self->_scrollTimer.reset();
                self->HandleScrollChanged();
            },
            Qt::QueuedConnection);
    });
}

void PagesGridView::HandleScrollChanged()
{
    if (!_grid || !_build)
        return;
    const auto range =
        Math::WhollyVisibleRows(VerticalOffset(), _grid->height(), Math::CellAt(Zoom()), ColumnCount());
    const auto& pages = _build->Pages();
    QList<PagesViewPagePtr> visible;
    // The range counts tiles with Last exclusive, and is cut to the list at both ends, since the
    // last row may be only partly filled.
    for (int i = std::max(range.First, 0); i < range.Last && i < pages.Count(); ++i)
        visible.push_back(pages.At(i));
    // An empty list stands for "every page", so a view that shows the whole build publishes that
    // instead of the full list.
    if (visible.size() == pages.Count())
        visible.clear();
    _visiblePages = std::move(visible);
    Q_EMIT visiblePagesChanged();
}

void PagesGridView::BringIntoView(const PagesViewPagePtr& page)
{
    if (!_grid || !_scrollAnimation)
        return;
    const int index = IndexOf(page);
    if (index < 0)
        return;
    const double origin = GridProperty(_grid, "originY");
    // The integer division gives the row: tile 7 in 3 columns is in row 2, so at a cell height of
    // 100 it starts at 200.
    const double offset = (index / ColumnCount()) * CellHeight();
    // The furthest the grid can scroll. With 1000 of content and a height of 600 that is 400, so a
    // row at 700 ends up below the top; content shorter than the grid gives 0.
    const double last = std::max(0.0, GridProperty(_grid, "contentHeight") - _grid->height());
    _scrollAnimation->stop();
    // Starting from the current position lets a request made during a running scroll carry on from
    // where it is.
    _scrollAnimation->setStartValue(GridProperty(_grid, "contentY"));
    _scrollAnimation->setEndValue(origin + std::min(offset, last));
    _scrollAnimation->start();
}

void PagesGridView::SinglePDFPage_PointerReleased(int index, bool isShiftDown)
{
    if (!_build || index < 0 || index >= _build->Pages().Count())
        return;
    HandlePageClick(_build->Pages().At(index), isShiftDown);
}

void PagesGridView::HandlePageClick(const PagesViewPagePtr& page, bool isShiftDown)
{
    if (!page)
        return;
    const RangeSelectState state = _currentRangeSelectState;
    // Without an earlier page there is nothing to span, as after a change of build. The click then
    // falls through to the toggle, the state stays Last, and the next click closes the range.
    if (state == RangeSelectState::Last && _lastSelected) {
        DoRangeSelect(page);
        SetCurrentRangeSelectState(RangeSelectState::None);
    } else if (isShiftDown && _lastSelected) {
        DoRangeSelect(page);
    } else {
        page->SetSelected(!page->IsSelected());
        if (state == RangeSelectState::First)
            SetCurrentRangeSelectState(RangeSelectState::Last);
    }
    // Set last, because DoRangeSelect still needs the previous page as its start.
    _lastSelected = page;
}

void PagesGridView::DoRangeSelect(const PagesViewPagePtr& page)
{
    const auto& pages = _build->Pages();
    const int a = IndexOf(_lastSelected);
    const int b = IndexOf(page);
    // Works in either direction and copies the state of the first page clicked. If that was tile
    // 5, now deselected, a click on tile 2 deselects tiles 2 to 5.
    for (int i = std::min(a, b); i <= std::max(a, b); ++i)
        if (i >= 0 && i < pages.Count())
            pages.At(i)->SetSelected(_lastSelected->IsSelected());
}

bool PagesGridView::OnPageDragStart(int index)
{
    if (!_build || index < 0 || index >= _build->Pages().Count())
        return false;
    _draggingItem = _build->Pages().At(index);
    if (const auto& state = _draggingItem->DragState())
        state->SetIsDragging(true);
    // Fixed once for the whole drag; the caption's count and the drop both use this list.
    _pagesToMove = Math::GetPagesToMove(_draggingItem, *_build);
    return true;
}

bool PagesGridView::OnGridDragOver(const QStringList& keys, double x, double y)
{
    if (!keys.contains(DraggingItemKey) || !_build)
        return false;
    const auto count = static_cast<int>(_pagesToMove.size());
    const QString caption = Shared::Services::Localization::Localizer::LocalizeByKeyOrDefaultRaw(
        count > 1 ? QStringLiteral("MovePages") : QStringLiteral("MovePage"), count);
    // This runs for each drag-over, so the signal is raised only when the text differs.
    if (caption != _dragCaption) {
        _dragCaption = caption;
        Q_EMIT dragCaptionChanged();
    }
    if (!_grid)
        return true;

    const auto cell = Math::CellAt(Zoom());
    const int columns = ColumnCount();
    const auto& pages = _build->Pages();
    const int target = Math::DropTarget(QPointF(x, y), VerticalOffset(), cell, columns, pages.Count());
    _targetNamesNoTile = target < 0;
    // Null stands both for a drop past the last tile and for no tile at all; _targetNamesNoTile
    // tells the two apart when OnGridDrop runs.
    _insertBeforeTarget = target >= 0 && target < pages.Count() ? pages.At(target) : nullptr;

    // The offsets of the previous drag-over go first, so tiles no longer between source and target
    // slide back. The dragging marks stay.
    ClearDragStates(false);
    const int dragged = IndexOf(_draggingItem);
    if (dragged < 0)
        return true;
    for (const auto& [index, offset] : Math::Pushes(target, dragged, columns, cell, pages.Count()))
        if (const auto& state = pages.At(index)->DragState()) {
            state->SetOffsetX(offset.X);
            state->SetOffsetY(offset.Y);
        }
    return true;
}

bool PagesGridView::OnGridDrop()
{
    if (!_build || !_draggingItem || _targetNamesNoTile)
        return false;
    const int dragged = IndexOf(_draggingItem);
    // Only a drop before a tile can be recognised as leaving the pages where they are; a drop at
    // the end goes on to MovePages.
    if (_insertBeforeTarget && Math::LeavesInPlace(dragged, IndexOf(_insertBeforeTarget)))
        return false;
    try {
        _build->MovePages(_pagesToMove, _insertBeforeTarget);
    } catch (...) {
        // The move is all or nothing: a refused one leaves the build as it was.
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to move the dropped pages"));
        return false;
    }
    return true;
}

void PagesGridView::OnPageDropCompleted()
{
    // Now the dragging marks go as well. The dragged item, pages and target are kept, so the host
    // can still read them.
    ClearDragStates(true);
    if (!_dragCaption.isEmpty()) {
        _dragCaption.clear();
        Q_EMIT dragCaptionChanged();
    }
}

void PagesGridView::ClearDragStates(bool clearDragging)
{
    if (!_build)
        return;
    // Goes through AllPages and not just the shown tiles, so a tile hidden by a collapsed group
    // does not keep an old offset.
    for (const auto& page : _build->AllPages())
        if (const auto& state = page->DragState())
            state->Clear(clearDragging);
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder

namespace {

// Hosts import Kestrova.DocumentBuilder before any grid exists.
void RegisterPagesGridTypesAtStartup() { Kestrova::Views::Screens::NewDocumentBuilder::PagesGridView::Register(); }

} // namespace

// Qt calls this while the QCoreApplication is being constructed.
Q_COREAPP_STARTUP_FUNCTION(RegisterPagesGridTypesAtStartup)
