/*
 * Shows a document's pages as a grid of tiles and turns presses on them into taps, selection
 * changes or a drag that reorders the pages. _pages holds the order and feeds the list model;
 * _selectedPages holds the selection, and its change handler copies it into each page's own
 * IsSelected cell, from which the tiles are refreshed. Edits such as delete, duplicate and rotate
 * are not done here but handed to commands as page positions. Visible pages are worked out from
 * the grid's measurements after a short delay and reported by event. Grid access waits for the
 * template, layout tracking also for OnLoaded.
 */
#include "Kv.App/Controls/ThumbView/ThumbView.h"

#include "Kv.App/Controls/GridRows.h"
#include "Kv.App/Controls/ImageListItem.h"
#include "Kv.App/Controls/ModelRow.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace Kestrova::Controls {

using Shared::Foundation::Qml::ListModelRole;
using Shared::Foundation::Qml::ObservableListModel;
using Shared::Types::Collections::CollectionChangedEventArgs;
using Shared::Types::Collections::NotifyCollectionChangedAction;
using Shared::Types::Geometry::Enumerations::RotationDirection;

namespace {

// Indexed by the numeric value of ToolbarStates, so the order here must follow that enum. The
// strings are the state names GoToState receives.
const char* const kThumbViewToolbarStateNames[] = {"EditMode",      "BrowseMode",          "Collapsed",
                                                   "SelectionMenu", "RangeSelectFirstTip", "RangeSelectSecondTip"};

// Role names are what the tile's QML binds to, and ThumbViewRoleOf must return the same spellings
// or a page's changes no longer reach its tile. A page without an IsSelected cell reads as not
// selected.
QList<ListModelRole<ThumbView::Item>> ThumbViewRoles()
{
    using Item = ThumbView::Item;
    return {
        // Tells the pages apart: a tile whose page stays keeps its picture.
        {"key", [](const Item& i) { return QVariant::fromValue(reinterpret_cast<quintptr>(i.get())); }},
        {"pageNumber", [](const Item& i) { return QVariant(i->PageNumber()); }},
        {"description", [](const Item& i) { return QVariant(i->Description()); }},
        {"isSelected", [](const Item& i) { return QVariant(i->IsSelected() && i->IsSelected()->Value()); }},
        {"isHero", [](const Item& i) { return QVariant(i->IsHero()); }},
        // A new handler at every read: read only when the row is shown or
        // the item asks for a fresh image.
        {"imageHandler", [](const Item& i) { return QVariant::fromValue(i->CreateThumbnailHandler()); }},
        {"rotationInDegrees", [](const Item& i) { return QVariant(i->RotationInDegrees()); }},
        {"imageSize", [](const Item& i) { return QVariant(QSizeF(i->ImageSize().Width(), i->ImageSize().Height())); }},
    };
}

// Maps a page's property name to the model role it affects. An unknown name gives an empty array,
// which the subscriber in Resubscribe takes as nothing to refresh.
QByteArray ThumbViewRoleOf(const QString& propertyName)
{
    if (propertyName == u"PageNumber")
        return "pageNumber";
    if (propertyName == u"Description")
        return "description";
    if (propertyName == u"IsSelected")
        return "isSelected";
    if (propertyName == u"IsHero")
        return "isHero";
    if (propertyName == u"CreateThumbnailHandler")
        return "imageHandler";
    if (propertyName == u"RotationInDegrees")
        return "rotationInDegrees";
    if (propertyName == u"ImageSize")
        return "imageSize";
    return {};
}

double ThumbViewNumber(QQuickItem* item, const char* name)
{
    return item ? item->property(name).toDouble() : 0.0;
}

template <typename T>
void ThumbViewRun(const ThumbView::CommandPtr<T>& command, const T& argument)
{
    if (command)
        command->Execute(argument);
}

} // namespace

ThumbView::ThumbView(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/ThumbView/ThumbView.qml")), parent)
{
    Register();
    setAcceptedMouseButtons(Qt::LeftButton);
    // Lets childMouseEventFilter see presses meant for the tiles before the tiles get them.
    setFiltersChildMouseEvents(true);
    setFlag(QQuickItem::ItemIsFocusScope);
    // Every change of the selection, by tap, range or menu, passes through this one handler, so
    // code that edits _selectedPages need not touch the IsSelected cells.
    _selectionConnection = _selectedPages.CollectionChanged.Subscribe(
        [this](const CollectionChangedEventArgs<Item>& e) { OnSelectedPagesChanged(e); });
}

ThumbView::~ThumbView()
{
    for (const auto& connection : _layoutConnections)
        disconnect(connection);
}

void ThumbView::Register()
{
    ImageListItem::Register();
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterType<ThumbView>("Kestrova.Controls", 1, 0, "ThumbView");
        qmlRegisterType<GridRows>("Kestrova.Controls", 1, 0, "GridRows");
        qmlRegisterType<ModelRow>("Kestrova.Controls", 1, 0, "ModelRow");
    });
}

// The index is stored even when it can't be shown yet; OnLoaded scrolls to it later. Setting the
// same value again scrolls again, and an index outside the pages is kept without scrolling.
void ThumbView::SetSelectedPageIndex(int value)
{
    _selectedPageIndex = value;
    if (_isLoaded && _pages && value >= 0 && value < _pages->Count())
        ScrollToPage(_pages->At(value));
}

void ThumbView::SetPages(std::shared_ptr<PageCollection> value)
{
    // The order matters: the old collection is let go first, then the selection is cleared while
    // _pages still points to the old pages, because the Reset branch of OnSelectedPagesChanged
    // walks _pages to unmark them.
    _pagesConnection = {};
    // The old pages leave the selection while they are still the pages.
    _selectedPages.Clear();
    _pages = std::move(value);
    _itemSubscriptions.clear();
    _model.reset();
    if (_pages) {
        _model = std::make_unique<ObservableListModel>(*_pages, ThumbViewRoles());
        _pagesConnection = _pages->CollectionChanged.Subscribe([this](const CollectionChangedEventArgs<Item>&) { OnPagesChanged(); });
        Resubscribe();
    }
    Q_EMIT pagesChanged();
}

void ThumbView::OnPagesChanged()
{
    Resubscribe();
}

// Brings the per-page subscriptions in line with _pages after any change. Entries of pages still
// present are carried over, so a move during a drag resubscribes nothing; new pages get an entry,
// and those that left are dropped with the old hash.
void ThumbView::Resubscribe()
{
    QHash<const IThumbVM*, std::shared_ptr<ItemSubscription>> kept;
    for (int i = 0; _pages && i < _pages->Count(); ++i) {
        const Item item = _pages->At(i);
        if (!item)
            continue;
        const IThumbVM* key = item.get();
        if (auto found = _itemSubscriptions.find(key); found != _itemSubscriptions.end()) {
            kept.insert(key, found.value());
            continue;
        }
        auto subscription = std::make_shared<ItemSubscription>();
        // The handlers capture the bare pointer. A shared pointer stored in the page's own event
        // would make the page keep itself alive.
        IThumbVM* raw = item.get();
        subscription->Properties = raw->PropertyChanged.Subscribe([this, raw](const QString& name) {
            const QByteArray role = ThumbViewRoleOf(name);
            if (!role.isEmpty())
                NotifyRow(raw, role);
        });
        if (const auto cell = raw->IsSelected())
            subscription->Selected = cell->PropertyChanged.Subscribe([this, raw](const QString&) { NotifyRow(raw, "isSelected"); });
        kept.insert(key, subscription);
    }
    _itemSubscriptions = std::move(kept);
}

// Tells the view that one role of one page changed. The page's row is looked up at the time of the
// change, since moves shift rows; a page no longer in the list is ignored.
void ThumbView::NotifyRow(IThumbVM* item, const QByteArray& role)
{
    if (!_model)
        return;
    const int row = IndexOf(item);
    if (row < 0)
        return;
    const auto names = _model->roleNames();
    // roleNames maps id to name, so this is a reverse lookup, with -1 for a name the model lacks.
    // Naming the single role in dataChanged spares the others a fresh read, above all
    // imageHandler, which creates a handler each time.
    const int id = names.key(role, -1);
    const QModelIndex index = _model->index(row, 0);
    if (id >= 0)
        Q_EMIT _model->dataChanged(index, index, {id});
}

void ThumbView::SetFlag(bool& flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    Q_EMIT flagsChanged();
}

// Hiding always collapses the toolbar. Showing moves it to EditMode only from Collapsed, so
// another state stays as it is.
void ThumbView::SetIsToolbarVisible(bool value)
{
    if (_isToolbarVisible == value)
        return;
    _isToolbarVisible = value;
    Q_EMIT flagsChanged();
    if (!value)
        SetToolbarState(ToolbarStates::Collapsed);
    else if (_toolbarState == ToolbarStates::Collapsed)
        SetToolbarState(ToolbarStates::EditMode);
}

void ThumbView::SetIsEditModeEnabled(bool value)
{
    if (_isEditModeEnabled == value)
        return;
    _isEditModeEnabled = value;
    Q_EMIT flagsChanged();
    if (value) {
        SetToolbarState(ToolbarStates::EditMode);
    } else {
        // Browse mode has no selection, so leaving edit mode empties it.
        _selectedPages.Clear();
        SetToolbarState(ToolbarStates::BrowseMode);
    }
}

void ThumbView::SetCurrentTheme(Theme value)
{
    if (_currentTheme == value)
        return;
    _currentTheme = value;
    GoToState(value == Theme::DocBuilder ? QStringLiteral("DocBuilder") : QStringLiteral("PageManager"), false);
}

// There is no check for an equal value: each call goes to the state again and emits the signal.
void ThumbView::SetToolbarState(ToolbarStates value)
{
    _toolbarState = value;
    GoToState(ToolbarStateName(), true);
    Q_EMIT toolbarStateChanged();
}

QString ThumbView::ToolbarStateName() const
{
    return QString::fromLatin1(kThumbViewToolbarStateNames[static_cast<int>(_toolbarState)]);
}

void ThumbView::SetIsRangeSelectChecked(bool value)
{
    if (_isRangeSelectChecked == value)
        return;
    // The flag must be stored before the calls below. ShowSelectionMenu calls this setter with
    // false, and that inner call ends at once only because the flag already is false; otherwise
    // the two would call each other without end.
    _isRangeSelectChecked = value;
    Q_EMIT flagsChanged();
    if (value)
        ShowRangeSelectFirst();
    else
        ShowSelectionMenu();
}

// Also ends a range selection in progress: the remembered first page is forgotten and the check
// mark removed.
void ThumbView::ShowSelectionMenu()
{
    _rangeSelectFirst.reset();
    SetIsRangeSelectChecked(false);
    SetToolbarState(ToolbarStates::SelectionMenu);
}

void ThumbView::ShowRangeSelectFirst()
{
    _rangeSelectFirst.reset();
    SetToolbarState(ToolbarStates::RangeSelectFirstTip);
}

void ThumbView::ShowRangeSelectSecond()
{
    SetToolbarState(ToolbarStates::RangeSelectSecondTip);
}

void ThumbView::ToggleSelectionMenu()
{
    SetToolbarState(_toolbarState == ToolbarStates::SelectionMenu ? ToolbarStates::EditMode : ToolbarStates::SelectionMenu);
}

void ThumbView::EditToggleClicked(bool isChecked)
{
    SetIsEditModeEnabled(isChecked);
}

// Copies a selection change into the pages' IsSelected cells, whose own change events then refresh
// the tiles. Pages without a cell are skipped.
void ThumbView::OnSelectedPagesChanged(const CollectionChangedEventArgs<Item>& e)
{
    switch (e.Action()) {
    case NotifyCollectionChangedAction::Add:
        for (const auto& item : e.NewItems())
            if (item && item->IsSelected())
                item->IsSelected()->UpdateValue(true);
        break;
    case NotifyCollectionChangedAction::Remove:
        for (const auto& item : e.OldItems())
            if (item && item->IsSelected())
                item->IsSelected()->UpdateValue(false);
        break;
    case NotifyCollectionChangedAction::Reset:
        // A Reset is handled without asking the event which items left: every page in _pages is
        // unmarked. This is why SetPages clears the selection before it swaps the collection.
        for (int i = 0; _pages && i < _pages->Count(); ++i)
            if (const auto& item = _pages->At(i); item && item->IsSelected())
                item->IsSelected()->UpdateValue(false);
        break;
    default:
        break;
    }
    Q_EMIT selectionChanged();
}

int ThumbView::IndexOf(const Item& item) const
{
    return IndexOf(item.get());
}

// Compares by address and searches from the front. A null item or absent pages give -1, so callers
// can pass either without a check.
int ThumbView::IndexOf(const IThumbVM* item) const
{
    for (int i = 0; item && _pages && i < _pages->Count(); ++i)
        if (_pages->At(i).get() == item)
            return i;
    return -1;
}

void ThumbView::SelectAll()
{
    SetIsRangeSelectChecked(false);
    if (!_pages)
        return;
    QList<Item> missing;
    for (int i = 0; i < _pages->Count(); ++i)
        missing.append(_pages->At(i));
    // Pages already selected are left alone, so none is entered twice.
    _selectedPages.AddRangeIfUnique(missing);
}

void ThumbView::SelectNone()
{
    SetIsRangeSelectChecked(false);
    _selectedPages.Clear();
}

// With pages 1 to 5 and 2 and 4 selected, the result is 1, 3 and 5. An empty selection becomes all
// pages and a full one becomes empty, both handled up front.
void ThumbView::SelectInvert()
{
    SetIsRangeSelectChecked(false);
    if (!_pages)
        return;
    if (_selectedPages.Count() == 0) {
        SelectAll();
        return;
    }
    if (_selectedPages.Count() == _pages->Count()) {
        _selectedPages.Clear();
        return;
    }
    // The unselected pages must be gathered before Clear, as the test asks the very selection that
    // Clear empties.
    QList<Item> unselected;
    for (int i = 0; i < _pages->Count(); ++i)
        if (_selectedPages.IndexOf(_pages->At(i)) < 0)
            unselected.append(_pages->At(i));
    _selectedPages.Clear();
    _selectedPages.AddRange(unselected);
}

// What a tap does depends on the mode: in browse mode the page number goes to the command, in
// range mode the tap marks an end of the range, and otherwise it toggles the page. An index
// outside the pages does nothing.
void ThumbView::TileTapped(int index)
{
    if (!_pages || index < 0 || index >= _pages->Count())
        return;
    const Item item = _pages->At(index);
    if (!item)
        return;
    if (!_isEditModeEnabled) {
        ThumbViewRun(CommandThumbTapped, item->PageNumber());
    } else if (_isRangeSelectChecked) {
        RangeSelect(item);
    } else if (_selectedPages.IndexOf(item) >= 0) {
        _selectedPages.Remove(item);
    } else {
        _selectedPages.Add(item);
    }
}

// The first tap toggles the page and remembers it; the second completes the range. The state the
// first page has after its toggle decides what happens to the whole range.
void ThumbView::RangeSelect(const Item& tapped)
{
    if (!_rangeSelectFirst) {
        _rangeSelectFirst = tapped;
        if (tapped->IsSelected() && tapped->IsSelected()->Value())
            _selectedPages.Remove(tapped);
        else if (_selectedPages.IndexOf(tapped) < 0)
            _selectedPages.Add(tapped);
        ShowRangeSelectSecond();
        return;
    }
    SelectRange(_rangeSelectFirst, tapped);
}

// Applies the first page's state to all pages between the two, ends included and in either order.
// If page 5 was unselected, tapping 5 and then 2 selects 2 to 5; if it was selected, the first tap
// cleared it, and 2 to 5 are cleared. Nothing changes when either page has left the list.
void ThumbView::SelectRange(const Item& first, const Item& last)
{
    Shared::Diagnostics::Guard::IsNotNull(first, "first");
    Shared::Diagnostics::Guard::IsNotNull(last, "last");
    const int i = IndexOf(first);
    const int j = IndexOf(last);
    if (i < 0 || j < 0)
        return;
    // Read before the selection is touched and before the calls at the end: they reset
    // _rangeSelectFirst, which first may refer to.
    const bool select = first->IsSelected() && first->IsSelected()->Value();
    QList<Item> range;
    for (int k = std::min(i, j); k <= std::max(i, j); ++k)
        range.append(_pages->At(k));
    if (select) {
        _selectedPages.AddRangeIfUnique(range);
    } else {
        for (const auto& item : range)
            _selectedPages.Remove(item);
    }
    SetIsRangeSelectChecked(false);
    ShowSelectionMenu();
}

// Positions are 1-based and in the order the pages were selected: tapping the third page and then
// the first gives 3, 1. They are worked out before the command runs, since it may change the list.
void ThumbView::DeleteSelectedPages()
{
    PositionList positions;
    for (int k = 0; k < _selectedPages.Count(); ++k)
        if (const int index = IndexOf(_selectedPages.At(k)); index >= 0)
            positions.append(index + 1);
    ThumbViewRun(CommandDeletePages, positions);
    _selectedPages.Clear();
}

void ThumbView::DuplicateSelectedPages()
{
    // Unlike for a delete, positions here are 0-based, and the set puts them in ascending order
    // whatever order they were tapped in.
    std::set<std::int32_t> sorted;
    for (int k = 0; k < _selectedPages.Count(); ++k)
        if (const int index = IndexOf(_selectedPages.At(k)); index >= 0)
            sorted.insert(index);
    DuplicatePagesArgs args;
    args.Positions = PositionList(sorted.begin(), sorted.end());
    // The copies go right behind the last selected page: indices 1 and 4 give 5. An empty
    // selection gives 1.
    args.InsertPosition = sorted.empty() ? 1 : *sorted.rbegin() + 1;
    ThumbViewRun(CommandDuplicatePages, args);
    _selectedPages.Clear();
}

// Sends 0-based positions in selection order. The selection stays, so the same pages can be turned
// again.
void ThumbView::RotateSelectedPagesClockwise()
{
    PositionList positions;
    for (int k = 0; k < _selectedPages.Count(); ++k)
        if (const int index = IndexOf(_selectedPages.At(k)); index >= 0)
            positions.append(index);
    ThumbViewRun(CommandRotatePages, RotatePagesArgs{positions, RotationDirection::Clockwise});
}

void ThumbView::RotateSelectedPagesCounterClockwise()
{
    PositionList positions;
    for (int k = 0; k < _selectedPages.Count(); ++k)
        if (const int index = IndexOf(_selectedPages.At(k)); index >= 0)
            positions.append(index);
    ThumbViewRun(CommandRotatePages, RotatePagesArgs{positions, RotationDirection::CounterClockwise});
}

void ThumbView::MergeDocument()
{
    if (CommandMergeDocument)
        CommandMergeDocument->Execute();
}

void ThumbView::SetHeroPages(const QList<Item>& pages)
{
    // The old marks go first, so a page in both the old and the new list ends up marked.
    // _heroPages never takes in a null, which is why this loop needs no check.
    for (const auto& hero : _heroPages)
        hero->SetIsHero(false);
    _heroPages.clear();
    for (const auto& page : pages) {
        if (!page)
            continue;
        page->SetIsHero(true);
        _heroPages.append(page);
    }
}

// The slider value is a percentage of a tile 160 wide; the height adds a fixed 15. So 100 gives
// 160x175 and 50 gives 80x95.
void ThumbView::ZoomTo(double sliderValue)
{
    if (!_grid)
        return;
    const double itemWidth = sliderValue / 100.0 * 160.0;
    _grid->setProperty("cellWidth", itemWidth);
    _grid->setProperty("cellHeight", itemWidth + 15.0);
}

// Finds the page's row by arithmetic, so its tile need not exist yet. In a grid 500 wide with
// 160x175 cells there are 3 columns; index 7 lies in row 2 (counted from 0), at offset 350 plus
// the top margin. Without a whole column, or for a page not in the list, nothing scrolls.
void ThumbView::ScrollToPage(const Item& page)
{
    if (!_grid)
        return;
    const double itemWidth = ThumbViewNumber(_grid, "cellWidth");
    const int columns = itemWidth > 0 ? static_cast<int>(std::floor(_grid->width() / itemWidth)) : 0;
    const int index = IndexOf(page);
    if (columns == 0 || index < 0)
        return;
    const int row = index / columns;
    const double offset = row * ThumbViewNumber(_grid, "cellHeight") + ThumbViewNumber(_grid, "topMargin");
    QMetaObject::invokeMethod(TemplateRoot(), "scrollToOffset", Q_ARG(QVariant, offset));
}

// Finds the rows of which at least roughly the given fraction shows and returns the indices of
// their tiles. Take 10 items, a panel 500 wide, cells 160x175, offset 100, viewport 350 and
// fraction 0.5: that is 3 columns and 4 rows. Row 1 ends at 175, not past 100 + 87.5, so the first
// row is 2; row 3 starts at 350, before 450 - 87.5, so the last is 3. The result is indices 3 to
// 8. Unusable measurements or no such row give nullopt.
std::optional<QList<int>> ThumbView::ComputeVisiblePageIndices(const GridMetrics& grid, double fraction)
{
    if (grid.ItemCount <= 0 || grid.ItemWidth <= 0 || grid.ItemHeight <= 0)
        return std::nullopt;
    const int count = grid.ItemCount;
    const int columns = static_cast<int>(std::floor(grid.PanelWidth / grid.ItemWidth));
    // A panel narrower than one tile shows no whole column.
    if (columns <= 0)
        return std::nullopt;
    // Rounds up, so a last row that is only partly filled counts too.
    const int rows = (count + columns - 1) / columns;
    const double height = grid.ItemHeight;
    const double offset = grid.VerticalOffset;
    const double viewport = grid.ViewportHeight;
    const double half = fraction * height;
    int first = -1;
    int last = -1;
    for (int r = 1; r <= rows; ++r) {
        if ((r - 1) * height >= offset + viewport)
            break;
        if (first < 0 && r * height > offset + half)
            first = r;
        if ((r - 1) * height < offset + viewport - half)
            last = r;
    }
    if (first < 0 || last < 0 || last < first)
        return std::nullopt;
    QList<int> indices;
    // Row numbers count from 1, indices from 0. The bound count - 1 stops a partly filled last row
    // from yielding indices past the end.
    for (int index = columns * (first - 1); index <= std::min(columns * last - 1, count - 1); ++index)
        indices.append(index);
    return indices;
}

std::optional<QList<int>> ThumbView::ComputeVisiblePageIndices(QQuickItem* list, double fraction)
{
    if (!list)
        return std::nullopt;
    GridMetrics grid;
    grid.ItemCount = list->property("itemCount").toInt();
    grid.PanelWidth = list->width();
    grid.ItemWidth = ThumbViewNumber(list, "cellWidth");
    grid.ItemHeight = ThumbViewNumber(list, "cellHeight");
    // A Flickable's content need not start at 0; taking off originY gives the distance scrolled
    // from the first row.
    grid.VerticalOffset = ThumbViewNumber(list, "contentY") - ThumbViewNumber(list, "originY");
    grid.ViewportHeight = list->height();
    return ComputeVisiblePageIndices(grid, fraction);
}

// Runs for each layout change, often many in a row. While an update is waiting, further calls
// return, and that update reads the measurements after its delay, so one pass covers the whole
// burst.
void ThumbView::OnLayoutUpdated()
{
    if (!_isLoaded || _isUpdatingVisiblePages)
        return;
    Shared::Types::Async::FireAndForget(UpdateVisiblePagesAsync(), QStringLiteral("OnLayoutUpdated"));
}

QCoro::Task<void> ThumbView::UpdateVisiblePagesAsync()
{
    _isUpdatingVisiblePages = true;
    // The view may be destroyed during the delay. The QPointer turns null then, and the coroutine
    // must leave without touching any member, the flag included.
    const QPointer<ThumbView> self(this);
    const auto delay = Shared::Types::Async::Delay(std::chrono::milliseconds(HintInterval));
    co_await delay;
    if (!self)
        co_return;
    QList<Item> visible;
    Shared::Types::Numerics::Range<int> range(0, 0);
    const auto indices = ComputeVisiblePageIndices(_grid.data(), 0.5);
    if (indices && !indices->isEmpty() && _pages) {
        for (const int index : *indices)
            if (index < _pages->Count())
                visible.append(_pages->At(index));
        if (!visible.isEmpty())
            range = Shared::Types::Numerics::Range<int>(static_cast<int>(visible.first()->PageNumber()),
                                                        static_cast<int>(visible.last()->PageNumber()));
    }
    // The first and last page numbers stand for the whole list: scrolling that leaves the same
    // pages in view raises nothing. With no page visible the range is 0 to 0 and the list is
    // empty.
    if (!(range == _lastVisibleRange)) {
        _lastVisibleRange = range;
        VisiblePagesChanged.Raise(this, visible);
    }
    _isUpdatingVisiblePages = false;
}

// Does nothing until a preparer is set. The popup is passed on as it is, even when null, while
// content is required.
void ThumbView::PreparePageOptions(int index, QObject* popup, QQuickItem* content)
{
    if (!_pages || index < 0 || index >= _pages->Count() || !content || !_pageOptionsPreparer)
        return;
    _pageOptionsPreparer(*this, index, popup, content);
}

void ThumbView::OnApplyTemplate()
{
    // May be null when the template has no such part; the methods that use the grid check for
    // that.
    _grid = GetTemplateChild<QQuickItem>(PART_PagesListView);
    GoToState(_currentTheme == Theme::DocBuilder ? QStringLiteral("DocBuilder") : QStringLiteral("PageManager"), false);
    GoToState(ToolbarStateName(), false);
    if (_isLoaded)
        ConnectLayout();
}

// Called from both OnApplyTemplate and OnLoaded, in whichever order they come. Dropping the
// earlier connections first keeps each signal connected once and lets go of a replaced grid.
void ThumbView::ConnectLayout()
{
    for (const auto& connection : _layoutConnections)
        disconnect(connection);
    _layoutConnections.clear();
    if (!_grid)
        return;
    // Every change that moves or resizes the grid's rows is a layout pass.
    for (const char* signal : {SIGNAL(contentYChanged()), SIGNAL(widthChanged()), SIGNAL(heightChanged()),
                               SIGNAL(itemCountChanged()), SIGNAL(cellWidthChanged()), SIGNAL(cellHeightChanged())})
        _layoutConnections.push_back(connect(_grid, signal, this, SLOT(OnLayoutSignal())));
}

void ThumbView::OnLoaded()
{
    // Must be set before OnLayoutUpdated, which returns at once while the view is not loaded.
    _isLoaded = true;
    ConnectLayout();
    OnLayoutUpdated();
    if (_pages && _selectedPageIndex >= 0 && _selectedPageIndex < _pages->Count())
        ScrollToPage(_pages->At(_selectedPageIndex));
}

void ThumbView::OnUnloaded()
{
    _isLoaded = false;
    for (const auto& connection : _layoutConnections)
        disconnect(connection);
    _layoutConnections.clear();
}

// Gives the index of the tile under a scene position, or -1 outside the grid, in the strip right
// of the last whole column, or past the last page. In a grid 500 wide with 160 wide cells, x = 490
// falls in column 3 of columns 0 to 2 and so hits nothing.
int ThumbView::IndexAtScene(QPointF scenePosition) const
{
    if (!_grid)
        return -1;
    const QPointF local = _grid->mapFromScene(scenePosition);
    if (!_grid->contains(local))
        return -1;
    // From the grid's arithmetic, so a tile not made yet is found too.
    const double itemWidth = ThumbViewNumber(_grid, "cellWidth");
    const double itemHeight = ThumbViewNumber(_grid, "cellHeight");
    if (itemWidth <= 0 || itemHeight <= 0)
        return -1;
    const int columns = static_cast<int>(std::floor(_grid->width() / itemWidth));
    const double x = local.x() + ThumbViewNumber(_grid, "contentX") - ThumbViewNumber(_grid, "originX");
    const double y = local.y() + ThumbViewNumber(_grid, "contentY") - ThumbViewNumber(_grid, "originY");
    const int column = static_cast<int>(std::floor(x / itemWidth));
    const int row = static_cast<int>(std::floor(y / itemHeight));
    if (columns <= 0 || column < 0 || column >= columns || row < 0)
        return -1;
    const int index = row * columns + column;
    return index < _grid->property("itemCount").toInt() ? index : -1;
}

// Takes left presses on tiles away from the grid's children. Returning true keeps the press from
// them, and the mouse grab brings the moves and the release to this view; returning false leaves
// the press to the item it was meant for.
bool ThumbView::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return TemplatedControl::childMouseEventFilter(item, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    // A press on the toolbar or the options button stays theirs.
    if (!_grid || (item && item != _grid && !_grid->isAncestorOf(item)))
        return false;
    if (item && item->objectName() == u"OptionsButton")
        return false;
    const int index = IndexAtScene(mouse->scenePosition());
    if (index < 0)
        return false;
    // Taps and drags of tiles are the grid's own.
    _pressIndex = index;
    _pressScenePosition = mouse->scenePosition();
    grabMouse();
    forceActiveFocus();
    return true;
}

// Starts a drag once the pointer has moved far enough, then moves the page along with the pointer.
// Below that distance the press can still end as a tap. Dragging needs edit mode without range
// selection.
void ThumbView::mouseMoveEvent(QMouseEvent* event)
{
    if (_pressIndex < 0)
        return;
    if (!_dragItem) {
        const bool canDrag = _isEditModeEnabled && !_isRangeSelectChecked && _pages && _pressIndex < _pages->Count();
        if (!canDrag || (event->scenePosition() - _pressScenePosition).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
            return;
        // The full order is noted before the first move; CancelDrag and FinishDrag restore from
        // it.
        _orderBeforeDrag.clear();
        for (int i = 0; i < _pages->Count(); ++i)
            _orderBeforeDrag.append(_pages->At(i));
        _dragItem = _pages->At(_pressIndex);
    }
    DragTo(event->scenePosition());
}

// Moves the dragged page in _pages at once, so the grid shows the new order while the drag goes
// on. Outside the tiles the page keeps its last place. The current index is looked up each time,
// because earlier moves changed it.
void ThumbView::DragTo(QPointF scenePosition)
{
    const int target = IndexAtScene(scenePosition);
    const int current = IndexOf(_dragItem);
    if (target < 0 || current < 0 || target == current)
        return;
    _pages->Move(current, target);
}

void ThumbView::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared here, before a tap or drop runs code that may change the pages; the local copy still
    // tells which tile was pressed.
    const int pressed = std::exchange(_pressIndex, -1);
    if (_dragItem) {
        DragTo(event->scenePosition());
        FinishDrag();
    } else if (pressed >= 0 && IndexAtScene(event->scenePosition()) == pressed) {
        TileTapped(pressed);
    }
    // Comes last because it leads to mouseUngrabEvent, which cancels a drag still in progress. By
    // now FinishDrag has cleared _dragItem, so the new order stays.
    ungrabMouse();
}

// Losing the mouse in the middle of a drag, to a popup for instance, counts as a cancel and puts
// the old order back.
void ThumbView::mouseUngrabEvent()
{
    _pressIndex = -1;
    if (_dragItem)
        CancelDrag();
}

void ThumbView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && _dragItem) {
        CancelDrag();
        event->accept();
        return;
    }
    TemplatedControl::keyPressEvent(event);
}

// With _pressIndex at -1, further moves and the release of the same press do nothing, so Escape
// ends the gesture although the button is still down.
void ThumbView::CancelDrag()
{
    _pressIndex = -1;
    _dragItem.reset();
    RestoreOrder(std::exchange(_orderBeforeDrag, {}));
}

// Compares the order before the drag with the present one and reports both. If pages were added or
// removed meanwhile, the drag is undone as far as possible and no event is raised.
void ThumbView::FinishDrag()
{
    const Item dragged = std::exchange(_dragItem, nullptr);
    QList<Item> before = std::exchange(_orderBeforeDrag, {});
    QList<Item> now;
    for (int i = 0; _pages && i < _pages->Count(); ++i)
        now.append(_pages->At(i));
    // An item that left Pages during the drag: the drag cannot be resolved.
    if (IndexOf(dragged) < 0 || now.size() != before.size() || before.isEmpty()) {
        RestoreOrder(before);
        return;
    }
    // Equal counts don't prove equal pages: one may have left while another came in. So each
    // earlier page is looked up as well.
    for (const auto& item : before) {
        if (IndexOf(item) < 0) {
            RestoreOrder(before);
            return;
        }
    }
    const Payload payload(std::move(before), std::move(now));
    // Raised even when the page was dropped where it began; the payload then holds the same order
    // twice.
    PageOrderChanged.Raise(this, payload);
}

// Puts the pages back in the given order, front to back, with one move for each page out of place.
// From B, C, A back to A, B, C takes a single move, A from 2 to 0.
void ThumbView::RestoreOrder(const QList<Item>& order)
{
    if (!_pages)
        return;
    int position = 0;
    for (const auto& item : order) {
        const int index = IndexOf(item);
        // A page that has left takes up no position, so the next one closes the gap. Pages that
        // aren't in the given order end up behind those that are.
        if (index < 0)
            continue;
        if (index != position)
            _pages->Move(index, position);
        ++position;
    }
}

} // namespace Kestrova::Controls
