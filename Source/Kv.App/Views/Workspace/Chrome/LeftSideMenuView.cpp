/*
 * Hosts the QML side menu of a workspace window and keeps its content and width in step with the
 * chrome state. Changes of the menu type, the arrival of a document host and the first window lead
 * to SynchroniseMenuContent, which moves to the UI thread, picks the element and puts it in the
 * markup's container. Five menus are cached here; other types come from the legacy factory. Widths
 * from the splitter or from a menu pass through SetGridSplitterColumnWidth, which keeps the
 * column, the view and the current menu at one value. View models must exist before a cached menu
 * can show, so onLoaded makes them first.
 */
#include "Kv.App/Views/Workspace/Chrome/LeftSideMenuView.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/ILeftSideMenuResizeable.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/AppModelEnumExtensions.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Kestrova::Views::Workspace::Chrome {

using Enumerations::ChromeItemVisualState;
using Enumerations::LeftSideMenuType;
using Shared::Diagnostics::Logging::Logger;
using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

namespace {

// Widths are whole: the nearest, halves away from zero.
double WholeMenuWidth(double value) { return std::round(value); }

// SideMenuFactories::Of leaves a member empty when it is given an empty function, and that
// surfaces here by name instead of at the menu's first display. The view model factory is checked
// first, so it is the one named when both are missing.
void RequireMenuFactories(const SideMenuFactories& factories, const char* viewModel, const char* view)
{
    if (!factories.ViewModel)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(viewModel));
    if (!factories.View)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(view));
}

} // namespace

// Builds the markup first, then checks and stores the services, then subscribes, and synchronises
// last because that step uses the stored services. The order of the checks decides which argument
// is named when several are missing.
LeftSideMenuView::LeftSideMenuView(std::shared_ptr<ThemeApplicator> themeApplicator,
                                   std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                   std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                                   std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                                   std::shared_ptr<LeftSideMenuViewModel> viewModel, SideMenuFactories documentsMenu,
                                   SideMenuFactories pagesMenu, SideMenuFactories searchMenu,
                                   SideMenuFactories bookmarksMenu, SideMenuFactories markupMenu,
                                   LegacyViewFactory legacyViewFactory)
    : _alive(std::make_shared<LeftSideMenuView*>(this))
{
    using Shared::Diagnostics::Guard;
    // Both registrations come before the component is loaded, so the markup can use what they
    // register.
    Controls::RegisterControlTypes();
    Themes::KvTheme::Register();
    // The markup.
    auto* bridge = viewModel ? new Shared::Foundation::Qml::ViewModelBridge(viewModel, this) : nullptr;
    // Exposes this view's own Bindings table to the markup. The bridge is a QObject child of this
    // view and is deleted with it.
    auto* viewBridge = new Shared::Foundation::Qml::ViewModelBridge(Shared::Foundation::Qml::BoundViewModel::From(*this), this);
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(bridge), ViewUrl());
    // Initial properties are set before the component completes, so bindings in the markup find
    // viewModel, view and host on their first evaluation.
    QObject* created = component.isReady()
                           ? component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)},
                                                                    {QStringLiteral("view"), QVariant::fromValue<QObject*>(viewBridge)},
                                                                    {QStringLiteral("host"), QVariant::fromValue<QObject*>(this)}})
                           : nullptr;
    _item = qobject_cast<QQuickItem*>(created);
    // This covers both a component that could not be created and a root object that is not a
    // QQuickItem. In the second case nothing else owns the object, so it is deleted before the
    // throw.
    if (!_item) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    // The destructor retires the item, so the QML garbage collector must not claim it.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    // Made without a parent: it moves in and out of the container, and the destructor deletes it
    // explicitly.
    _outgoingViewImage = new FrozenMenuPicture();

    Guard::IsNotNull(themeApplicator, "themeApplicator");
    _themeApplicator = std::move(themeApplicator);
    _themeApplicator->Register(_item, ThemeSystemElementThemePalette::Dark);
    Guard::IsNotNull(uiThreadService, "uiThreadService");
    Guard::IsNotNull(documentHostDisplay, "documentHostDisplay");
    Guard::IsNotNull(appModelChrome, "appModelChrome");
    Guard::IsNotNull(viewModel, "viewModel");
    Guard::IsNotNull(legacyViewFactory, "legacyViewFactory");
    RequireMenuFactories(documentsMenu, "documentsMenuViewModelFactory", "documentsMenuViewFactory");
    RequireMenuFactories(pagesMenu, "pagesMenuViewModelFactory", "pagesMenuViewFactory");
    RequireMenuFactories(searchMenu, "searchMenuViewModelFactory", "searchMenuViewFactory");
    RequireMenuFactories(bookmarksMenu, "bookmarksMenuViewModelFactory", "bookmarksMenuViewFactory");
    RequireMenuFactories(markupMenu, "markupMenuViewModelFactory", "markupMenuViewFactory");
    _uiThreadService = std::move(uiThreadService);
    _documentHostDisplay = std::move(documentHostDisplay);
    _appModelChrome = std::move(appModelChrome);
    _viewModel = std::move(viewModel);
    _legacyViewFactory = std::move(legacyViewFactory);
    _documents.Factories = std::move(documentsMenu);
    _pages.Factories = std::move(pagesMenu);
    _search.Factories = std::move(searchMenu);
    _bookmarks.Factories = std::move(bookmarksMenu);
    _markup.Factories = std::move(markupMenu);

    // Loading waits for the item's first window. Later moves between windows do nothing, because
    // _isLoaded stays true.
    connect(_item, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
        if (window && !_isLoaded)
            onLoaded();
    });
    // Only a host that is present triggers a new pass; when the host goes away, this handler
    // leaves the menu as it is.
    _displayConnection = _documentHostDisplay->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"DocumentHost" && _documentHostDisplay->DocumentHost())
            SynchroniseMenuContent();
    });
    _chromeConnection = _appModelChrome->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"LeftSideMenuType")
            SynchroniseMenuContent();
    });
    // Before onLoaded the cached menus have no view models, so for those five types this pass
    // finds no content and uses a width of 0. Legacy types can already show.
    SynchroniseMenuContent();
}

// Clearing the shared pointer comes first, so that a queued call or a width action that runs later
// finds null and does nothing.
LeftSideMenuView::~LeftSideMenuView()
{
    *_alive = nullptr;
    Dispose();
    // The menus' elements are their views'; only the frame goes with this one.
    if (auto* container = MenuViewContainer()) {
        // childItems returns a copy of the list, so detaching children inside the loop does not
        // disturb the iteration.
        for (auto* child : container->childItems())
            child->setParentItem(nullptr);
    }
    // The picture may be outside the container at this point, so it is deleted by hand. The
    // QPointer is null if it has already gone, and deleting null does nothing.
    delete _outgoingViewImage.data();
    Shared::Services::Controls::RetireItem(_item);
}

QUrl LeftSideMenuView::ViewUrl()
{
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/Chrome/LeftSideMenuView.qml"));
}

QQuickItem* LeftSideMenuView::MenuViewContainer() const
{
    return _item ? _item->findChild<QQuickItem*>(QStringLiteral("menuViewContainer")) : nullptr;
}

// The handlers capture this directly, so their connections are dropped before the members they use
// go. Afterwards the view no longer follows the menu type or the document host.
void LeftSideMenuView::Dispose()
{
    _kept.clear();
    _displayConnection = {};
    _chromeConnection = {};
}

// Runs its work once, whether the window change or the markup calls it first. The view models and
// the default width must be in place before the final synchronisation, which reads both.
void LeftSideMenuView::onLoaded()
{
    if (_isLoaded)
        return;
    _isLoaded = true;
    for (auto* menu : {&_pages, &_documents, &_search, &_bookmarks, &_markup}) {
        // Each menu has its own try, so one failure does not stop the others. The failed menu
        // keeps an empty ViewModel, ContentFor then returns null for it, and it is not tried
        // again.
        try {
            menu->ViewModel = menu->Factories.ViewModel();
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("A side menu could not be made"));
        }
    }
    // The fallback width for legacy menus and for no menu comes from the markup. A missing
    // property reads as 0.
    _defaultMenuWidth = _item->property("legacyMenuWidth").toDouble();
    SynchroniseMenuContent();
}

// A null result means the type is not cached here. ContentFor then turns to the legacy factory,
// and the synchronisation treats the content as having no width contract.
LeftSideMenuView::CachedMenu* LeftSideMenuView::Cached(LeftSideMenuType type)
{
    switch (type) {
    case LeftSideMenuType::Documents: return &_documents;
    case LeftSideMenuType::Pages: return &_pages;
    case LeftSideMenuType::Search: return &_search;
    case LeftSideMenuType::Bookmarks: return &_bookmarks;
    case LeftSideMenuType::Markup: return &_markup;
    default: return nullptr;
    }
}

// Requires 0 <= minimum <= default. A minimum of 200 with a default of 180 throws, while 200 with
// 200 passes. Content without a Menu has no contract to check.
void LeftSideMenuView::CheckWidthContract(const SideMenuContent& view) const
{
    if (!view.Menu)
        return;
    const QString type = QString::fromLatin1(typeid(*view.Menu).name());
    if (view.Menu->MinimumMenuWidth() < 0)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(
            QStringLiteral("MinimumMenuWidth"),
            QStringLiteral("MinimumMenuWidth (%1) must be >= 0 on %2").arg(view.Menu->MinimumMenuWidth()).arg(type));
    if (view.Menu->MinimumMenuWidth() > view.Menu->DefaultMenuWidth())
        throw Shared::Diagnostics::ArgumentOutOfRangeException(
            QStringLiteral("DefaultMenuWidth"), QStringLiteral("DefaultMenuWidth (%1) must be >= MinimumMenuWidth (%2) on %3")
                                                    .arg(view.Menu->DefaultMenuWidth())
                                                    .arg(view.Menu->MinimumMenuWidth())
                                                    .arg(type));
}

// Returns the element to show, or null when there is none. A cached view is made on its first
// request and reused afterwards; a factory result without an Item is not final, so the next
// request calls the factory again.
QQuickItem* LeftSideMenuView::ContentFor(LeftSideMenuType type)
{
    auto* menu = Cached(type);
    if (!menu)
        return _legacyViewFactory(type);
    if (!menu->View.Item) {
        if (!menu->ViewModel)
            return nullptr;
        // Stored before the contract check, so a view that fails it is not made again: the next
        // request finds the Item and throws from the check further down.
        menu->View = menu->Factories.View();
        if (!menu->View.Item)
            return nullptr;
        _themeApplicator->Register(menu->View.Item, ThemeSystemElementThemePalette::Dark);
        CheckWidthContract(menu->View);
        // Only raises the width. With a default of 280, a current width of 0 becomes 280, while
        // 350 is kept.
        if (menu->View.Menu && menu->View.Menu->CurrentMenuWidth() < menu->View.Menu->DefaultMenuWidth())
            menu->View.Menu->SetCurrentMenuWidth(menu->View.Menu->DefaultMenuWidth());
        return menu->View.Item;
    }
    // A menu that broke its contract stays cached but is never shown.
    CheckWidthContract(menu->View);
    return menu->View.Item;
}

void LeftSideMenuView::SynchroniseMenuContent()
{
    if (!_uiThreadService->IsUIThread()) {
        // The queued call holds a weak reference to the pointer and not to the view. If the view
        // is destroyed first, either the lock fails or the pointer is null, and the call ends.
        std::weak_ptr<LeftSideMenuView*> alive = _alive;
        _uiThreadService->Invoke(
            [alive] {
                if (auto locked = alive.lock(); locked && *locked)
                    (*locked)->SynchroniseMenuContent();
            },
            false);
        return;
    }
    // Nobody awaits this: a failure stops here.
    try {
        SynchroniseMenuContentCore();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("The side menu could not be shown"));
    }
}

// Works in two stages: first the width and resizability of the new menu, then the swap of elements
// in the container. If ContentFor throws, nothing has been changed yet and the previous menu stays
// current and on screen.
void LeftSideMenuView::SynchroniseMenuContentCore()
{
    const auto type = _appModelChrome->LeftSideMenuType();
    QQuickItem* content = ContentFor(type);
    auto* menu = Cached(type);
    // Stays null for legacy content and for no content. Both then take the default width and
    // cannot be resized.
    _currentMenu = content && menu ? menu->View.Menu : nullptr;
    if (_currentMenu) {
        SetCurrentMenuWidth(_currentMenu->CurrentMenuWidth());
        _viewModel->SetIsMenuResizable(_currentMenu->IsResizable());
    } else {
        SetCurrentMenuWidth(_defaultMenuWidth);
        _viewModel->SetIsMenuResizable(false);
    }
    if (auto* resizeable = Resizeable()) {
        std::weak_ptr<LeftSideMenuView*> alive = _alive;
        // The action looks up the current menu when it runs, so it keeps no pointer to a
        // particular menu and does nothing while there is none.
        resizeable->RegisterUpdateMenuWidthUIAction([alive] {
            auto locked = alive.lock();
            if (locked && *locked && (*locked)->_currentMenu)
                (*locked)->SetGridSplitterColumnWidth((*locked)->_currentMenu->CurrentMenuWidth());
        });
    }
    if (!std::isfinite(_currentMenuWidth) || _currentMenuWidth < 0)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("A width must be a finite value of at least 0"),
                                                     QStringLiteral("value"));
    // Sends the menu's own width through the splitter's rule, so rounding, the minimum and the
    // maximum apply here too. The result is written back to the menu before OnResizeCompleted is
    // called.
    SetGridSplitterColumnWidth(_currentMenuWidth);
    if (auto* resizeable = Resizeable())
        resizeable->OnResizeCompleted();

    auto* container = MenuViewContainer();
    if (!container)
        return;
    const auto children = container->childItems();
    // The element is already in place, for example when only the document host changed, so it is
    // not detached and attached again.
    if (content && content->parentItem() == container)
        return;
    if (content) {
        // Detached and not deleted, because cached menus are kept for their next display.
        for (auto* child : children)
            child->setParentItem(nullptr);
        content->setParentItem(container);
        // The parent must be set first: QML lets an item anchor only to its parent or a sibling.
        QQmlProperty(content, QStringLiteral("anchors.fill")).write(QVariant::fromValue(container));
        // The picture is not needed until the next menu goes.
        if (_outgoingViewImage)
            _outgoingViewImage->Clear();
        return;
    }
    const auto state = _appModelChrome->LeftSideMenuState();
    // Without content, the old elements are replaced only while the menu is visible. If the
    // picture is already the sole child, a new pass would only photograph the picture, so it is
    // skipped.
    if (!children.isEmpty() && AppData::AppModelEnumExtensions::IsChromeItemVisible(state) &&
        !(children.size() == 1 && children.first() == _outgoingViewImage)) {
        // Losing the picture must not keep the old menu on screen, so the swap below goes ahead
        // after a failure.
        try {
            Snapshot(*container);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("The side menu's picture could not be taken"));
        }
        for (auto* child : container->childItems())
            child->setParentItem(nullptr);
        if (_outgoingViewImage)
            _outgoingViewImage->setParentItem(container);
    }
}

// Copies the container's part out of a grab of the whole window. It returns without touching the
// picture when there is no window, no area or no image.
void LeftSideMenuView::Snapshot(QQuickItem& container)
{
    QQuickWindow* window = container.window();
    if (!_outgoingViewImage || !window)
        return;
    const int width = static_cast<int>(container.width());
    const int height = static_cast<int>(container.height());
    if (width <= 0 || height <= 0)
        return;
    // Taken now, while the menu is still in the container: an item's own
    // grab waits for the next frame, when the menu is gone.
    const QImage shown = window->grabWindow();
    if (shown.isNull())
        return;
    const double scale = shown.devicePixelRatio() > 0 ? shown.devicePixelRatio() : window->effectiveDevicePixelRatio();
    const QPointF origin = container.mapToScene(QPointF(0, 0));
    // The grab is in device pixels while the item's geometry is in logical units. At a scale of
    // 1.5, a 300 by 600 container at (48, 40) is cut out as 450 by 900 pixels at (72, 60).
    const QRect pixels(static_cast<int>(origin.x() * scale), static_cast<int>(origin.y() * scale),
                       static_cast<int>(width * scale), static_cast<int>(height * scale));
    QImage picture = shown.copy(pixels);
    if (picture.isNull())
        return;
    // The copy inherits the window's pixel ratio. It is reset to 1 because the scale is handed
    // over separately.
    picture.setDevicePixelRatio(1.0);
    _outgoingViewImage->SetPicture(std::move(picture), scale);
}

// Null when there is no current menu or it does not implement the interface. A non-null result
// therefore also means that _currentMenu is set, which the callers rely on.
Menus::ILeftSideMenuResizeable* LeftSideMenuView::Resizeable() const
{
    return dynamic_cast<Menus::ILeftSideMenuResizeable*>(_currentMenu);
}

void LeftSideMenuView::WriteGridSplitterColumnWidth(double value)
{
    SetValue(_gridSplitterColumnWidth, value, "GridSplitterColumnWidth");
}

// Rounds, raises to the minimum, then caps at the maximum. With a minimum of 240.8 and a maximum
// of 500.6, 180.4 becomes 240 and 612.5 becomes 500. The cap comes last, so it wins if the room is
// smaller than the minimum.
void LeftSideMenuView::SetGridSplitterColumnWidth(double value)
{
    if (!std::isfinite(value) || value < 0)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("A width must be a finite value of at least 0"),
                                                     QStringLiteral("value"));
    double w = WholeMenuWidth(value);
    const double minimum = _currentMenu ? std::trunc(_currentMenu->MinimumMenuWidth()) : 0;
    if (w < minimum)
        w = minimum;
    // A drag past the window's edge stops at the room the window gives.
    w = WithinMaximum(w);
    WriteGridSplitterColumnWidth(w);
    SetCurrentMenuWidth(w);
    if (_currentMenu)
        _currentMenu->SetCurrentMenuWidth(w);
}

// Shrinks a menu that is now too wide: at 400, a new maximum of 349.6 gives 349. The menu's
// minimum is not applied here. The smaller width is also stored in the menu, so raising the
// maximum later does not widen it again.
void LeftSideMenuView::SetMaxMenuWidth(double value)
{
    if (value == _maxMenuWidth)
        return;
    SetValue(_maxMenuWidth, value, "MaxMenuWidth");
    if (!(_currentMenuWidth > _maxMenuWidth))
        return;
    const double w = WithinMaximum(WholeMenuWidth(_maxMenuWidth));
    SetCurrentMenuWidth(w);
    WriteGridSplitterColumnWidth(w);
    if (_currentMenu)
        _currentMenu->SetCurrentMenuWidth(w);
}

// A maximum of 0 or less means no limit, which holds until SetMaxMenuWidth is first called. With
// 320.7 the cap is 320, since rounding to 321 would exceed the room.
double LeftSideMenuView::WithinMaximum(double width) const
{
    // Rounding may not take the menu past the room it has.
    return _maxMenuWidth > 0 ? std::min(width, std::floor(_maxMenuWidth)) : width;
}

void LeftSideMenuView::SetSplitterBarVisible(bool value)
{
    if (auto* bar = _item ? _item->findChild<QQuickItem*>(QStringLiteral("GridSpitterElement")) : nullptr)
        bar->setVisible(value);
}

void LeftSideMenuView::onSplitterPointerEntered() { SetSplitterBarVisible(true); }

void LeftSideMenuView::onSplitterPointerExited()
{
    // The pointer can leave the bar during a drag, so the bar stays visible until
    // onManipulationCompleted hides it.
    if (!_isResizing)
        SetSplitterBarVisible(false);
}

void LeftSideMenuView::onManipulationStarted() { SetValue(_isResizing, true, "IsResizing"); }

void LeftSideMenuView::onManipulationCompleted()
{
    SetValue(_isResizing, false, "IsResizing");
    SetSplitterBarVisible(false);
    if (auto* resizeable = Resizeable(); resizeable && _currentMenu->IsResizable())
        resizeable->OnResizeCompleted();
}

// The menu reacts first. Whatever width it then holds is read back and sent through the splitter's
// rule, so the column follows it within the same limits.
void LeftSideMenuView::onDragBarDoubleTapped()
{
    auto* resizeable = Resizeable();
    if (!resizeable || !_currentMenu->IsResizable())
        return;
    resizeable->OnMovingDragBarDoubleTapped();
    SetGridSplitterColumnWidth(_currentMenu->CurrentMenuWidth());
}

const Shared::Foundation::Qml::BindingTable<LeftSideMenuView>& LeftSideMenuView::Bindings()
{
    using M = LeftSideMenuView;
    // Built once and shared by all instances. The names match the ones passed to SetValue, so a
    // change notice reaches the property bound under that name.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("GridSplitterColumnWidth", &M::GridSplitterColumnWidth)
                                  .Property("CurrentMenuWidth", &M::CurrentMenuWidth)
                                  .Property("MaxMenuWidth", &M::MaxMenuWidth)
                                  .Property("IsResizing", &M::IsResizing);
    return table;
}

} // namespace Kestrova::Views::Workspace::Chrome
