#pragma once

#include "Kv.App/Views/Workspace/Chrome/FrozenMenuPicture.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideMenuViewModel.h"

#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}
namespace Kestrova::Views::Workspace::Chrome::Menus {
class ILeftSideMenu;
class ILeftSideMenuResizeable;
}

namespace Kestrova::Views::Workspace::Chrome {

// What one side menu shows: its element, and its width contract when it
// has one. Owner keeps the menu's view alive.
struct SideMenuContent
{
    std::shared_ptr<void> Owner;
    QQuickItem* Item = nullptr;
    Menus::ILeftSideMenu* Menu = nullptr;
};

// One of the cached menus: its view model made once, its view on first
// display.
struct SideMenuFactories
{
    std::function<std::shared_ptr<void>()> ViewModel;
    std::function<SideMenuContent()> View;

    template <typename TViewModel, typename TView>
    static SideMenuFactories Of(std::function<std::shared_ptr<TViewModel>()> viewModel,
                                std::function<std::shared_ptr<TView>()> view)
    {
        SideMenuFactories factories;
        if (viewModel)
            factories.ViewModel = [viewModel] { return std::static_pointer_cast<void>(viewModel()); };
        if (view)
            factories.View = [view]() -> SideMenuContent {
                auto made = view();
                if (!made)
                    return {};
                return {made, made->Item(), made.get()};
            };
        return factories;
    }
};

// The side menu beside the left side bar: shows the menu the chrome state
// names, made on first display and kept, between the menu's minimum width
// and the room the workspace gives it; the user drags its splitter. While
// the menu is visible and there is nothing to show, a picture of what was
// shown stays. Its markup is LeftSideMenuView.qml. UI thread only.
class LeftSideMenuView final : public QObject, public Shared::Foundation::NotifyBase2
{
    Q_OBJECT

public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    // The workspace's own menus: none for every type it does not show.
    using LegacyViewFactory = std::function<QQuickItem*(Enumerations::LeftSideMenuType)>;

    // Throws ArgumentNullException naming the first missing one, or
    // InvalidOperationException when the markup cannot be made.
    LeftSideMenuView(std::shared_ptr<ThemeApplicator> themeApplicator,
                     std::shared_ptr<Services::IUIThreadService> uiThreadService,
                     std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                     std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                     std::shared_ptr<LeftSideMenuViewModel> viewModel, SideMenuFactories documentsMenu,
                     SideMenuFactories pagesMenu, SideMenuFactories searchMenu, SideMenuFactories bookmarksMenu,
                     SideMenuFactories markupMenu, LegacyViewFactory legacyViewFactory);
    ~LeftSideMenuView() override;

    static QUrl ViewUrl();

    const std::shared_ptr<LeftSideMenuViewModel>& ViewModel() const { return _viewModel; }
    QQuickItem* Item() const { return _item.data(); }
    QQuickItem* MenuViewContainer() const;
    // The still picture of the menu that went, shown while there is nothing
    // else to show.
    FrozenMenuPicture* OutgoingViewImage() const { return _outgoingViewImage.data(); }
    Menus::ILeftSideMenu* CurrentMenu() const { return _currentMenu; }

    double GridSplitterColumnWidth() const { return _gridSplitterColumnWidth; }
    // The splitter's rule: whole, at least the menu's minimum.
    void SetGridSplitterColumnWidth(double value);
    double CurrentMenuWidth() const { return _currentMenuWidth; }
    double MaxMenuWidth() const { return _maxMenuWidth; }
    // The maximum-width rule: a wider menu shrinks to it. Above 0 it also
    // bounds every width the splitter gives.
    void SetMaxMenuWidth(double value);
    bool IsResizing() const { return _isResizing; }
    double DefaultLegacyMenuWidth() const { return _defaultMenuWidth; }

    // A subscription of the window's that lasts as long as this view.
    void Keep(Shared::Types::Framework::EventConnection connection) { _kept.push_back(std::move(connection)); }

    // Removes the view's subscriptions; the cached menus stay.
    void Dispose();

    // The markup's events.
    Q_INVOKABLE void onLoaded();
    Q_INVOKABLE void setSplitterWidth(double value) { SetGridSplitterColumnWidth(value); }
    Q_INVOKABLE void onSplitterPointerEntered();
    Q_INVOKABLE void onSplitterPointerExited();
    Q_INVOKABLE void onManipulationStarted();
    Q_INVOKABLE void onManipulationCompleted();
    Q_INVOKABLE void onDragBarDoubleTapped();

    static const Shared::Foundation::Qml::BindingTable<LeftSideMenuView>& Bindings();

private:
    struct CachedMenu
    {
        SideMenuFactories Factories;
        std::shared_ptr<void> ViewModel;
        SideMenuContent View;
    };

    void SynchroniseMenuContent();
    void SynchroniseMenuContentCore();
    QQuickItem* ContentFor(Enumerations::LeftSideMenuType type);
    void CheckWidthContract(const SideMenuContent& view) const;
    void Snapshot(QQuickItem& container);
    void SetCurrentMenuWidth(double value) { SetValue(_currentMenuWidth, value, "CurrentMenuWidth"); }
    // A whole width no wider than the room the workspace gives.
    double WithinMaximum(double width) const;
    void WriteGridSplitterColumnWidth(double value);
    void SetSplitterBarVisible(bool value);
    Menus::ILeftSideMenuResizeable* Resizeable() const;
    CachedMenu* Cached(Enumerations::LeftSideMenuType type);

    std::shared_ptr<ThemeApplicator> _themeApplicator;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::Chrome::AppChromeState> _appModelChrome;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _documentHostDisplay;
    std::shared_ptr<LeftSideMenuViewModel> _viewModel;
    LegacyViewFactory _legacyViewFactory;
    CachedMenu _documents;
    CachedMenu _pages;
    CachedMenu _search;
    CachedMenu _bookmarks;
    CachedMenu _markup;

    QPointer<QQuickItem> _item;
    QPointer<FrozenMenuPicture> _outgoingViewImage;
    Menus::ILeftSideMenu* _currentMenu = nullptr;
    double _defaultMenuWidth = 0;
    double _gridSplitterColumnWidth = 0;
    double _currentMenuWidth = 0;
    double _maxMenuWidth = 0;
    bool _isResizing = false;
    bool _isLoaded = false;
    bool _isApplyingSplitterRule = false;

    Shared::Types::Framework::EventConnection _displayConnection;
    Shared::Types::Framework::EventConnection _chromeConnection;
    std::vector<Shared::Types::Framework::EventConnection> _kept;
    std::shared_ptr<LeftSideMenuView*> _alive;
};

} // namespace Kestrova::Views::Workspace::Chrome
