/*
 * Shows a document one screen at a time in a horizontal QML list, where a screen is a stack layout
 * holding a fixed number of pages. Apply groups the pages into screens and hands their views to
 * the list, but nothing is selected until the list gets a window and OnLoaded runs. From then on
 * the list's current index leads: its signal passes through the relay to OnSelectionChanged, which
 * follows the new screen's viewport and places the screens outwards from it. Viewport changes of
 * the shown screen are copied into this layout and raised again under a guard that keeps them from
 * being sent back down. Placement runs share one stop source, so a newer run or Dispose ends an
 * older one.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerSingleLayout.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageDummy.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IToolInputViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTouchEvent>
#include <QSequentialAnimationGroup>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {

using Diagnostics::ArgumentException;
using Diagnostics::ArgumentNullException;
using Diagnostics::InvalidOperationException;
using Diagnostics::Logging::Logger;
using Types::Async::Delay;
using Types::Async::FireAndForget;
using Types::Async::OperationCanceledException;
using Types::Async::SharedTask;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using namespace std::chrono_literals;

namespace {

// A horizontal list snapping one screen at a time; the screens beside the
// current one stay built (the cache holds one screen on each side).
constexpr char FlipViewQml[] = R"(
import QtQuick
import QtQml.Models
ListView {
    property bool useTouchAnimationsForAllNavigation: true
    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: 0
    preferredHighlightEnd: width
    highlightMoveDuration: useTouchAnimationsForAllNavigation ? 250 : 0
    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: Math.max(0, width)
    clip: true
    opacity: 0
    model: ObjectModel {}
}
)";

} // namespace

// The flip view is QML; its index signal reaches the layout through this.
// It also holds the flip view still while two fingers are down, so that a
// pinch zooms the screen instead of dragging the list.
class DocumentViewerSingleLayout::FlipViewRelay final : public QObject
{
    Q_OBJECT

public:
    // Cleared by Dispose, so an index signal that still arrives finds nothing to call.
    std::function<void()> IndexChanged;
    // Guarded pointers: both turn null when their object is destroyed, so a null check is enough
    // before use.
    QPointer<QQuickItem> View;
    QPointer<QWindow> Watched;

    // Moves the event filter from the old window to the new one; null only stops the watching. The
    // list is made interactive again because the touch end that would have released it may belong
    // to the window just left.
    void Watch(QWindow* window)
    {
        if (Watched == window)
            return;
        if (Watched)
            Watched->removeEventFilter(this);
        Watched = window;
        if (Watched)
            Watched->installEventFilter(this);
        if (View)
            View->setProperty("interactive", true);
    }

    // Only observes: the result is false for each event, so touches go on to the items they are
    // meant for.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate: {
            const auto& points = static_cast<QTouchEvent*>(event)->points();
            // A touch event also lists points that were just lifted, so those are left out of the
            // count. With three points of which one is released, two are down and the list is
            // held. When one of two fingers lifts, the count is 1, but the list stays held until
            // the whole touch ends or is cancelled.
            const auto down = std::count_if(points.begin(), points.end(), [](const QEventPoint& point) {
                return point.state() != QEventPoint::Released;
            });
            if (down >= 2 && View)
                View->setProperty("interactive", false);
            break;
        }
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            if (View)
                View->setProperty("interactive", true);
            break;
        default:
            break;
        }
        return false;
    }

public Q_SLOTS:
    void OnCurrentIndexChanged()
    {
        if (IndexChanged)
            IndexChanged();
    }
};

// Scope guard marking changes that come from a child screen, so that SetScale and
// OnViewModeChanged do not act on them as if they came from outside. It puts back the earlier
// value rather than false, so an inner guard ending does not clear the mark of an outer one.
class DocumentViewerSingleLayout::InternalChange
{
public:
    explicit InternalChange(DocumentViewerSingleLayout& layout) : _layout(layout), _previous(layout._internalChange)
    {
        _layout._internalChange = true;
    }
    ~InternalChange() { _layout._internalChange = _previous; }
    InternalChange(const InternalChange&) = delete;
    InternalChange& operator=(const InternalChange&) = delete;

private:
    DocumentViewerSingleLayout& _layout;
    bool _previous;
};

DocumentViewerSingleLayout::DocumentViewerSingleLayout(
    std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService> vdtService,
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
    std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> canvasPointerState,
    std::shared_ptr<IViewerCanvasSettings> canvasSettings, std::uint32_t pagesPerScreen, double spacing,
    std::uint32_t skipCount)
    : _vdtService(std::move(vdtService))
    , _tiService(std::move(tiService))
    , _canvasPointerState(std::move(canvasPointerState))
    , _canvasSettings(std::move(canvasSettings))
    , _pagesPerScreen(pagesPerScreen)
    , _spacing(spacing)
    , _skipCount(skipCount)
{
    // The members are tested, not the parameters, since the parameters have been moved from by
    // now.
    if (!_vdtService)
        throw ArgumentNullException(QStringLiteral("vdtService"));
    if (!_tiService)
        throw ArgumentNullException(QStringLiteral("tiService"));
    if (!_canvasPointerState)
        throw ArgumentNullException(QStringLiteral("canvasPointerState"));
    if (!_canvasSettings)
        throw ArgumentNullException(QStringLiteral("canvasSettings"));
    if (pagesPerScreen == 0)
        throw ArgumentException(QStringLiteral("Must be greater than zero."), QStringLiteral("pagesPerScreen"));
    if (skipCount >= pagesPerScreen)
        throw ArgumentException(QStringLiteral("skipCount must be less than the number of pages per screen."),
                                QStringLiteral("skipCount"));
    QQmlComponent component(::Kestrova::Shared::Services::Controls::TemplateEngine::For(nullptr));
    component.setData(FlipViewQml, QUrl(QStringLiteral("qrc:/Kestrova/Shared/Canvas/DocumentViewerSingleLayout.qml")));
    _flipView.reset(qobject_cast<QQuickItem*>(component.create()));
    // Covers both failures: create() gives null when the QML does not compile, and the cast gives
    // null when the root is not an item. The code below uses the flip view without further checks.
    if (!_flipView)
        throw InvalidOperationException(QStringLiteral("The flip view could not be made: %1").arg(component.errorString()));
    _flipView->setObjectName(QStringLiteral("DocumentViewerSingleLayout_FlipView"));
    // The list's ObjectModel, kept as a plain QObject; its append and clear are invoked by name.
    _screens = _flipView->property("model").value<QObject*>();
    _relay = std::make_unique<FlipViewRelay>();
    _relay->IndexChanged = [this] { OnFlipViewIndexChanged(); };
    _relay->View = _flipView.get();
    // Connected by signature string because the signal belongs to the QML ListView, whose C++
    // class is not in Qt's public headers. This form needs a slot known to the meta-object system,
    // hence the relay.
    QObject::connect(_flipView.get(), SIGNAL(currentIndexChanged()), _relay.get(), SLOT(OnCurrentIndexChanged()));
    // Getting a window counts as loading and losing it as unloading, so OnLoaded runs again if the
    // view is moved to another window. The touch filter is moved first in either case.
    _connections.push_back(QObject::connect(_flipView.get(), &QQuickItem::windowChanged, _flipView.get(),
                                            [this](QQuickWindow* window) {
                                                _relay->Watch(window);
                                                if (window)
                                                    OnLoaded();
                                                else
                                                    _isLoaded = false;
                                            }));
    _connections.push_back(
        QObject::connect(_flipView.get(), &QQuickItem::widthChanged, _flipView.get(), [this] { SizeScreens(); }));
    _connections.push_back(
        QObject::connect(_flipView.get(), &QQuickItem::heightChanged, _flipView.get(), [this] { SizeScreens(); }));
    // Called once directly so that the list starts out with the current setting; the subscription
    // handles later changes.
    OnAnimatePageTransitionsChanged();
    _settingsSubscription = _canvasSettings->AnimatePageTransitionsChanged.Subscribe([this] { OnAnimatePageTransitionsChanged(); });
}

void DocumentViewerSingleLayout::OnAnimatePageTransitionsChanged()
{
    _flipView->setProperty("useTouchAnimationsForAllNavigation", _canvasSettings->AnimatePageTransitions());
}

bool DocumentViewerSingleLayout::UseTouchAnimationsForAllNavigation() const
{
    return _flipView->property("useTouchAnimationsForAllNavigation").toBool();
}

// The list's own index, which can be ahead of _selectedIndex: before loading, the list may already
// stand on a screen while _selectedIndex has not been set.
int DocumentViewerSingleLayout::SelectedIndex() const
{
    return _flipView->property("currentIndex").toInt();
}

DocumentViewerSingleLayout::~DocumentViewerSingleLayout()
{
    // Dispose returns at once on a second call, so the owner may have called it before.
    Dispose();
}

// Page numbers start at 1, screens at 0. With two pages per screen and a skip count of 1, page 1
// gives (1 + 1 - 1) / 2 = 0, and pages 2 and 3 both give 1. Page 0 must be ruled out by the
// caller: with a skip count of 0 the unsigned subtraction wraps to a huge number.
std::uint32_t DocumentViewerSingleLayout::DetermineChildIndex(std::uint32_t pageNumber) const
{
    return (_skipCount + pageNumber - 1) / _pagesPerScreen;
}

// Null while nothing is selected, which is the case until OnLoaded has run on a layout that has
// screens. Callers treat null as nothing to do.
DocumentViewerStackLayout* DocumentViewerSingleLayout::SelectedLayout() const
{
    if (_selectedIndex < 0 || static_cast<std::size_t>(_selectedIndex) >= _children.size())
        return nullptr;
    return _children[static_cast<std::size_t>(_selectedIndex)].get();
}

DocumentViewerStackLayout* DocumentViewerSingleLayout::ChildOfPage(std::uint32_t pageNumber) const
{
    // Page 0 is mapped to an index just past the end, so the one check below turns away both page
    // 0 and pages beyond the last screen.
    const std::uint32_t index = pageNumber == 0 ? _children.size() : DetermineChildIndex(pageNumber);
    if (index >= _children.size()) {
        Logger::AsWarning(QStringLiteral("No screen holds the page"))
            .WithProperty(QStringLiteral("pageNumber"), static_cast<qint64>(pageNumber))
            .Write();
        return nullptr;
    }
    return _children[index].get();
}

Rectangle2D DocumentViewerSingleLayout::Extent() const
{
    if (_children.empty() || _selectedIndex < 0)
        return {};
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(_selectedIndex), _children.size() - 1);
    return _children[index]->Extent();
}

bool DocumentViewerSingleLayout::IsHorizontallyScrollable() const
{
    const auto* child = SelectedLayout();
    return child && child->IsHorizontallyScrollable();
}

bool DocumentViewerSingleLayout::IsAtBottomExtent() const
{
    const auto* child = SelectedLayout();
    return child && child->IsAtBottomExtent();
}

bool DocumentViewerSingleLayout::IsAtTopExtent() const
{
    const auto* child = SelectedLayout();
    return child && child->IsAtTopExtent();
}

// Kept here as well as passed on: screens built later by Apply take it over, and
// OnSelectionChanged and Goto use it to force the zoom mode.
void DocumentViewerSingleLayout::SetIsZoomLocked(bool value)
{
    _isZoomLocked = value;
    for (const auto& child : _children)
        child->SetIsZoomLocked(value);
}

// Splits the pages into screens and builds a stack layout for each. With five pages, two per
// screen and a skip count of 0, the screens are 1-2, 3-4 and 5 with a dummy. With a skip count of
// 1 they are a dummy with 1, then 2-3 and 4-5. An empty page list yields no screens.
void DocumentViewerSingleLayout::Apply(DocumentViewerPages pages, PageFitMode mode, double scale)
{
    std::vector<DocumentViewerPages> screens;
    const std::size_t first = _skipCount % _pagesPerScreen;
    std::size_t next = 0;
    if (first > 0 && !pages.empty()) {
        DocumentViewerPages screen{std::make_shared<DocumentViewerPageDummy>(*pages.front())};
        for (; next < first && next < pages.size(); ++next)
            screen.push_back(pages[next]);
        screens.push_back(std::move(screen));
    }
    while (next < pages.size()) {
        DocumentViewerPages screen;
        for (std::uint32_t k = 0; k < _pagesPerScreen && next < pages.size(); ++k)
            screen.push_back(pages[next++]);
        const auto& model = screen.front();
        while (screen.size() < _pagesPerScreen)
            screen.push_back(std::make_shared<DocumentViewerPageDummy>(*model));
        screens.push_back(std::move(screen));
    }
    for (auto& screen : screens) {
        auto child = std::make_unique<DocumentViewerStackLayout>(_vdtService, _tiService, _canvasPointerState,
                                                                 _spacing, false, true, true);
        // The setters reach only the screens that exist when they are called, so values set before
        // this point are handed to each new screen here, ahead of its first layout.
        child->SetScaleRange(_scaleRange);
        child->SetRotation(_rotation);
        child->SetIsZoomLocked(_isZoomLocked);
        child->SetCoveredLeft(_coveredLeft);
        child->Apply(std::move(screen), mode, scale);
        child->Goto(1, mode, true);
        _children.push_back(std::move(child));
    }
    _fitMode = mode;
    _scale = scale;
    // The screens get their size before the list takes them. They are appended only when all are
    // built, so an index change raised by the list meanwhile finds _children complete.
    SizeScreens();
    for (const auto& child : _children)
        QMetaObject::invokeMethod(_screens, "append", Q_ARG(QObject*, child->View()));
}

void DocumentViewerSingleLayout::SizeScreens()
{
    const QSizeF size(_flipView->width(), _flipView->height());
    for (const auto& child : _children)
        child->View()->setSize(size);
}

// Lays out the existing screens again without regrouping the pages. Each screen keeps its own
// rotation, so the current one is passed on first.
void DocumentViewerSingleLayout::Apply()
{
    for (const auto& child : _children) {
        child->SetRotation(_rotation);
        child->Apply();
    }
}

void DocumentViewerSingleLayout::OnLoaded()
{
    // Done before _isLoaded is set on a first load, so OnFlipViewIndexChanged ignores the
    // resulting signal and the selection is handled once, by the call below.
    if (!_children.empty() && SelectedIndex() < 0)
        _flipView->setProperty("currentIndex", 0);
    _isLoaded = true;
    _selectedIndex = _children.empty() ? -1 : SelectedIndex();
    // The lock is lifted for this first placement only, so that OnSelectionChanged uses _fitMode
    // and not the zoom mode. The field is changed directly, which leaves the lock of the screens
    // themselves alone.
    const bool zoomLocked = _isZoomLocked;
    _isZoomLocked = false;
    OnSelectionChanged(-1, _selectedIndex);
    _isZoomLocked = zoomLocked;
    // The QML starts at opacity 0, so the list stays invisible for 250 ms while the screens are
    // placed and then fades in over 200 ms. The group deletes itself when it stops, and the flip
    // view as parent deletes it if it goes away earlier.
    auto* group = new QSequentialAnimationGroup(_flipView.get());
    group->addPause(250);
    auto* fade = new QPropertyAnimation(_flipView.get(), "opacity", group);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(200);
    fade->setEasingCurve(ExponentialEaseIn(2.5));
    group->addAnimation(fade);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// Moves the list only; _selectedIndex follows through the list's index signal once loaded, or in
// OnLoaded before that. Out-of-range values are clamped: 7 with three screens selects 2.
void DocumentViewerSingleLayout::SetSelectedIndex(int index)
{
    if (_children.empty())
        return;
    index = std::clamp(index, 0, static_cast<int>(_children.size()) - 1);
    _flipView->setProperty("currentIndex", index);
    // Without the animation the view jumps rather than slides.
    if (!UseTouchAnimationsForAllNavigation())
        QMetaObject::invokeMethod(_flipView.get(), "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
}

void DocumentViewerSingleLayout::OnFlipViewIndexChanged()
{
    // Before loading the index is not followed, because OnLoaded reads it when the time comes.
    if (!_isLoaded || _disposed)
        return;
    const int index = SelectedIndex();
    if (index == _selectedIndex)
        return;
    const int old = _selectedIndex;
    // Must be set before OnSelectionChanged, which compares against it to find the screen that
    // takes over a remembered zoom.
    _selectedIndex = index;
    OnSelectionChanged(old, index);
}

// Lists the screens from the centre outwards, the following one before the preceding one. For
// centre 1 of five screens the order is 1, 2, 0, 3, 4: once one side runs out, only the other is
// added. A centre out of range gives an empty list.
std::vector<int> DocumentViewerSingleLayout::OscillatingOrder(int center) const
{
    std::vector<int> order;
    const int count = static_cast<int>(_children.size());
    if (center < 0 || center >= count)
        return order;
    order.push_back(center);
    for (int k = 1; static_cast<int>(order.size()) < count; ++k) {
        if (center + k < count)
            order.push_back(center + k);
        if (center - k >= 0)
            order.push_back(center - k);
    }
    return order;
}

void DocumentViewerSingleLayout::OnSelectionChanged(int oldIndex, int newIndex)
{
    // Ends a placement run still waiting in OnViewModeChanged. A stopped source stays stopped, so
    // the new run needs a fresh one.
    _operation.request_stop();
    _operation = std::stop_source();
    // Read before the viewport is reported below, because that report goes through SetScale, which
    // can switch _fitMode to Zoom.
    const PageFitMode mode = _isZoomLocked ? PageFitMode::Zoom : _fitMode;
    const bool keepScale = mode == PageFitMode::Zoom;
    (void)oldIndex;
    // Dropped before the range check, so the screen left behind is no longer followed even when
    // the new index is not valid.
    _childSubscription = {};
    if (newIndex < 0 || static_cast<std::size_t>(newIndex) >= _children.size())
        return;
    auto& child = *_children[static_cast<std::size_t>(newIndex)];
    // The new screen's viewport is reported by hand, since coming into view need not change it.
    // With a kept zoom the layout's own scale is reported, so SetScale sees no difference and
    // leaves scale and mode as they are.
    if (_isLoaded && child.Scale() > 0)
        OnChildViewportChanged(child, ViewportChangedEventArgs{child.Viewport(), keepScale ? _scale : child.Scale()});
    // A zoom carries over to the next screen.
    if (keepScale)
        child.SetScale(_scale);
    // Subscribed after SetScale, so the zoom carried over does not come back as an event. The
    // captured reference holds because the screens are held by pointer and Dispose drops this
    // subscription before it destroys them.
    _childSubscription = child.ViewportChanged.Subscribe(
        [this, &child](const ViewportChangedEventArgs& e) { OnChildViewportChanged(child, e); });
    const Rectangle2D r(0, 0, _flipView->width(), _flipView->height());
    const std::stop_token stop = _operation.get_token();
    for (const int i : OscillatingOrder(newIndex)) {
        // Placing a screen can raise a viewport change whose handler selects another screen or
        // changes the mode. That stops this token, and the newer run takes over.
        if (stop.stop_requested())
            return;
        // Distance in screens from the selected one, negative to the left. At a width of 800 the
        // next screen is placed at x = 800 and the one two before at x = -1600. Only the selected
        // screen and its direct neighbours are animated.
        const int d = i - newIndex;
        const bool animated = d >= -1 && d <= 1;
        auto& screen = *_children[static_cast<std::size_t>(i)];
        // A zoom remembered by Goto replaces the fit mode once, for the selected screen only; the
        // flag is then cleared.
        if (i == _selectedIndex && _selectedPageWasZoomed) {
            screen.UpdateOffset(_selectedPageScale, _selectedPageScrollOffset, animated);
            _selectedPageWasZoomed = false;
        } else {
            screen.UpdateOffset(r.Translate(d * r.Width(), 0), mode, animated);
        }
    }
}

// Places all screens for a new mode, the selected one first, giving up the thread briefly before
// the rest. Does nothing for changes that came from a child, since that screen is already where it
// should be.
SharedTask<void> DocumentViewerSingleLayout::OnViewModeChanged(PageFitMode mode)
{
    if (_internalChange || _selectedIndex < 0 || static_cast<std::size_t>(_selectedIndex) >= _children.size())
        co_return;
    _operation.request_stop();
    _operation = std::stop_source();
    const std::stop_token stop = _operation.get_token();
    const int selected = _selectedIndex;
    const Rectangle2D r(0, 0, _flipView->width(), _flipView->height());
    // A stop during the delay surfaces as a cancellation exception. It only means that a newer run
    // or Dispose has taken over, so it is swallowed.
    try {
        const std::vector<int> order = OscillatingOrder(selected);
        for (const int i : order) {
            // Has to come before _children is touched: Dispose requests the stop and then clears
            // the screens, and this run may resume after that. The token and the order are locals
            // of the coroutine.
            if (stop.stop_requested())
                co_return;
            const int d = i - selected;
            _children[static_cast<std::size_t>(i)]->UpdateOffset(r.Translate(d * r.Width(), 0), mode,
                                                                 d >= -1 && d <= 1);
            if (i == selected) {
                // The screen shown first; the others follow.
                const auto yield = Delay(1ms, stop);
                co_await yield;
            }
        }
    } catch (const OperationCanceledException&) {
    }
}

void DocumentViewerSingleLayout::OnChildViewportChanged(const DocumentViewerStackLayout& child,
                                                        const ViewportChangedEventArgs& e)
{
    {
        // The guard covers the copying only. While it is held, SetScale stores the scale without
        // passing it back to the child. It ends before the event is raised, so handlers see all
        // values updated and their own calls take effect.
        InternalChange change(*this);
        _viewport = e.Viewport;
        _visiblePages = child.VisiblePages();
        SetScale(e.Scale);
        _mostVisiblePageNumber = child.MostVisiblePageNumber();
    }
    ViewportChanged.Raise(e);
}

void DocumentViewerSingleLayout::SetScale(double value)
{
    // The tolerance stops layout and child from passing tiny differences back and forth: from 1.0,
    // a value of 1.0005 is ignored and 1.002 is taken.
    if (std::abs(_scale - value) <= 0.001)
        return;
    _scale = value;
    // An explicit scale ends any fit mode. During a change reported by a child, the call below
    // returns without moving the screens.
    if (_fitMode != PageFitMode::Zoom) {
        _fitMode = PageFitMode::Zoom;
        const auto run = OnViewModeChanged(PageFitMode::Zoom);
        FireAndForget(run, QStringLiteral("Placing the screens failed"));
    }
    // Only the shown screen is scaled at once; the others take the scale over in
    // OnSelectionChanged when they are selected.
    if (!_internalChange && _isLoaded) {
        if (auto* child = SelectedLayout())
            child->SetScale(value);
    }
}

void DocumentViewerSingleLayout::SetFitMode(PageFitMode value)
{
    if (value == _fitMode)
        return;
    _fitMode = value;
    const auto run = OnViewModeChanged(value);
    FireAndForget(run, QStringLiteral("Placing the screens failed"));
}

void DocumentViewerSingleLayout::Update()
{
    if (_selectedIndex < 0 || _children.empty())
        return;
    const int last = static_cast<int>(_children.size()) - 1;
    // Refreshes the shown screen and its neighbours, not the whole document. At either end the
    // missing neighbour falls back to the shown screen, which is then updated twice: index 0 of
    // three gives 0, 1, 0.
    for (const int i : {_selectedIndex, std::min(_selectedIndex + 1, last), std::max(_selectedIndex - 1, 0)})
        _children[static_cast<std::size_t>(std::clamp(i, 0, last))]->Update();
}

// Scrolls by one viewport within the shown screen and does not turn to the next. A viewport from
// 100 to 700 goes to 700 here and to -500 in PageUp; limits are not applied at this level.
void DocumentViewerSingleLayout::PageDown()
{
    if (auto* child = SelectedLayout())
        child->Goto(Point2D(_viewport.MinX(), _viewport.MaxY()), true);
}

void DocumentViewerSingleLayout::PageUp()
{
    if (auto* child = SelectedLayout())
        child->Goto(Point2D(_viewport.MinX(), _viewport.MinY() - _viewport.Height()), true);
}

void DocumentViewerSingleLayout::Goto(std::uint32_t pageNumber, PageFitMode mode, bool useAnimations)
{
    if (_isZoomLocked)
        mode = PageFitMode::Zoom;
    auto* child = ChildOfPage(pageNumber);
    if (!child)
        return;
    // Selecting comes first, because the selection change places the screens with the old mode.
    // The child's Goto then sets the wanted position on top of that, and a changed mode is spread
    // to the other screens last.
    SetSelectedIndex(static_cast<int>(DetermineChildIndex(pageNumber)));
    child->Goto(1, mode, useAnimations);
    if (mode != _fitMode) {
        _fitMode = mode;
        const auto run = OnViewModeChanged(mode);
        FireAndForget(run, QStringLiteral("Placing the screens failed"));
    }
}

void DocumentViewerSingleLayout::Goto(Point2D scrollOffset, bool useAnimations)
{
    if (auto* child = SelectedLayout())
        child->Goto(scrollOffset, useAnimations);
}

void DocumentViewerSingleLayout::SetCoveredLeft(double value)
{
    _coveredLeft = value;
    for (const auto& child : _children)
        child->SetCoveredLeft(value);
}

void DocumentViewerSingleLayout::Goto(std::uint32_t pageNumber, double scale, Point2D pagePoint, bool)
{
    auto* child = ChildOfPage(pageNumber);
    if (!child)
        return;
    const int index = static_cast<int>(DetermineChildIndex(pageNumber));
    // Read before the selection changes. It takes the place of the caller's flag, which is unnamed
    // and ignored in this overload.
    const bool wasSelected = index == _selectedIndex;
    SetSelectedIndex(index);
    child->Goto(1, scale, pagePoint, wasSelected);
}

void DocumentViewerSingleLayout::Goto(std::uint32_t pageNumber, double scale, Point2D pagePoint, Point2D scrollOffset,
                                      bool useAnimations)
{
    Goto(pageNumber, scale, pagePoint, useAnimations);
    // Before loading, the selection made above has no effect on the placement yet. The scale and
    // offset are kept so that the first OnSelectionChanged can apply them.
    _selectedPageWasZoomed = true;
    _selectedPageScrollOffset = scrollOffset;
    _selectedPageScale = scale;
}

void DocumentViewerSingleLayout::Goto(std::uint32_t pageNumber, Rectangle2D region, double padding, bool highlight)
{
    // Thrown outside the try block, so it reaches the caller, while failures during the move
    // itself are only logged.
    if (!_isLoaded)
        throw InvalidOperationException(QStringLiteral("View is not loaded in the visual tree."));
    try {
        Goto(pageNumber, _fitMode, true);
        if (auto* child = SelectedLayout())
            child->Goto(1, region, padding, highlight);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Goto"));
    }
}

Point2D DocumentViewerSingleLayout::TransformDocViewPointToPagePoint(Point2D docViewPoint,
                                                                     std::uint32_t pageNumber) const
{
    const auto* child = ChildOfPage(pageNumber);
    // A page that no screen holds leaves the point unchanged; the same goes for the reverse
    // direction below.
    return child ? child->TransformDocViewPointToPagePoint(docViewPoint, pageNumber) : docViewPoint;
}

Point2D DocumentViewerSingleLayout::TransformPagePointToDocViewPoint(Point2D pagePoint, std::uint32_t pageNumber) const
{
    const auto* child = ChildOfPage(pageNumber);
    return child ? child->TransformPagePointToDocViewPoint(pagePoint, pageNumber) : pagePoint;
}

std::shared_ptr<IDocumentViewerPage> DocumentViewerSingleLayout::GetPageFromCanvasPoint(Point2D canvasPoint,
                                                                                        bool isVisiblePagesOnly) const
{
    // Only the shown screen is asked, so pages on the screens beside it are not found.
    const auto* child = SelectedLayout();
    return child ? child->GetPageFromCanvasPoint(canvasPoint, isVisiblePagesOnly) : nullptr;
}

std::shared_ptr<IDocumentViewerPage> DocumentViewerSingleLayout::GetPageFromDocViewPoint(Point2D docViewPoint) const
{
    const auto* child = SelectedLayout();
    return child ? child->GetPageFromDocViewPoint(docViewPoint) : nullptr;
}

void DocumentViewerSingleLayout::Attach(QQuickItem* element, std::uint32_t pageNumber, Point2D relativeOffset)
{
    // The screen is chosen by page number, so an element can be attached to a page that is not
    // being shown.
    if (auto* child = ChildOfPage(pageNumber))
        child->Attach(element, pageNumber, relativeOffset);
}

void DocumentViewerSingleLayout::Detach(QQuickItem* element, std::uint32_t pageNumber)
{
    if (auto* child = ChildOfPage(pageNumber))
        child->Detach(element, pageNumber);
}

void DocumentViewerSingleLayout::Dispose()
{
    if (_disposed)
        return;
    // Set first, so that index changes caused by the teardown below are ignored.
    _disposed = true;
    _operation.request_stop();
    _childSubscription = {};
    _settingsSubscription = {};
    // The relay is cut off from the layout and from the window before the screens go, and the
    // connections whose lambdas hold this layout are dropped next.
    _relay->IndexChanged = nullptr;
    _relay->Watch(nullptr);
    for (const auto& connection : _connections)
        QObject::disconnect(connection);
    _connections.clear();
    // The flip view lets go of the screens before they go away.
    if (_screens)
        QMetaObject::invokeMethod(_screens, "clear");
    for (const auto& child : _children) {
        // Unparented first, so the flip view's item tree no longer holds a view whose owner is
        // about to be destroyed.
        child->View()->setParentItem(nullptr);
        child->Dispose();
    }
    _children.clear();
}

void DocumentViewerSingleLayout::ProcessDoubleTap(Model::UI::Pointer::PointerType type, QPointF scenePosition)
{
    // Uses the list's live index and not _selectedIndex, so the tap goes to the screen the list
    // currently stands on.
    const int index = SelectedIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < _children.size())
        _children[static_cast<std::size_t>(index)]->ProcessDoubleTap(type, scenePosition);
}

QList<QPointF> DocumentViewerSingleLayout::TransformPointsFromScrollViewerSpaceToDocumentViewerSpace(
    const QList<Point2D>& svsPoints) const
{
    // The screen of the page being worked on, else the one shown.
    const DocumentViewerStackLayout* child = nullptr;
    if (const auto page = VisualLayerSystem::ToViewerPage(_tiService->Page())) {
        const std::uint32_t index = DetermineChildIndex(page->PageNumber());
        // The page number is checked after the index was computed; for page 0 that index is never
        // used, and the shown screen is taken instead.
        if (page->PageNumber() > 0 && index < _children.size())
            child = _children[index].get();
    }
    if (!child)
        child = SelectedLayout();
    if (!child)
        return IDocumentViewerLayout::TransformPointsFromScrollViewerSpaceToDocumentViewerSpace(svsPoints);
    return child->TransformPointsFromScrollViewerSpaceToDocumentViewerSpace(svsPoints);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts

#include "DocumentViewerSingleLayout.moc"
