/*
 * Hosts the navigation panel's QML face and swaps in the view that fits the selected part. The
 * constructor gives WindowLoadedFace a load and an unload callback: loading stores the face,
 * subscribes to SelectedPart and starts the view model's Load, while unloading awaits Unload
 * before it drops the subscription. Both callbacks hold the view model strongly but the shared
 * State weakly, so they do not keep the view's state alive. Show does the swap and relies on
 * State::View, which the destructor sets to null, to know whether there is still a view to update.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/NavigationView.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/DocNavigationVM.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/SearchView.h"
#include "Kv.App/Views/WindowLoadedFace.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QQmlEngine>
#include <QQmlProperty>

namespace Kestrova::Views::Parts::MainMenu::Navigation {

// What the face's load and unload reach: the view, while it lives.
struct NavigationView::State
{
    NavigationView* View = nullptr;
    // Not owned. Show dereferences it at each switch, so the engine must outlive the view.
    QQmlEngine* Engine = nullptr;
    // The face, known from its first load on, while the view is still being made.
    QPointer<QQuickItem> Face;
    // Type-erased so that one field can own any of the three view types; the shared_ptr still runs
    // the right destructor.
    std::shared_ptr<void> PartView;
    Shared::Types::Framework::EventConnection SelectedPartChanged;

    void Show(const DocNavigationVM::Part& part)
    {
        if (!View)
            return;
        auto* presenter = Face ? Face->findChild<QQuickItem*>(QStringLiteral("_PartPresenter")) : nullptr;
        // The old view goes before the new one is made. With no part or no presenter the method
        // stops after this, leaving the panel empty and PartView() null.
        PartView.reset();
        View->_partItem = nullptr;
        if (!part || !presenter)
            return;
        QQuickItem* item = nullptr;
        if (auto search = std::dynamic_pointer_cast<Search::DocumentSearchViewModel>(part)) {
            auto view = std::make_shared<Search::SearchView>(*Engine, search, presenter);
            item = view->Item();
            PartView = view;
        } else if (auto bookmarks = std::dynamic_pointer_cast<Bookmarks::BookmarksViewModel>(part)) {
            auto view = std::make_shared<Bookmarks::BookmarksView>(*Engine, bookmarks, presenter);
            item = view->Item();
            PartView = view;
        } else if (auto markup = std::dynamic_pointer_cast<MarkupHistory::MarkupHistoryViewModel>(part)) {
            auto view = std::make_shared<MarkupHistory::MarkupHistoryView>(*Engine, markup, presenter);
            item = view->Item();
            PartView = view;
        } else {
            // By now the previous view is already gone, so an unknown part type leaves the panel
            // empty as well as throwing.
            throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("part"), QStringLiteral("No view for that part"));
        }
        if (item)
            QQmlProperty(item, QStringLiteral("anchors.fill")).write(QVariant::fromValue<QQuickItem*>(presenter));
        View->_partItem = item;
        ++View->_partViewsMade;
    }
};

namespace {

// Both parameters are taken by value so that the coroutine frame owns them while Unload is
// awaited.
Shared::Types::Async::SharedTask<void> UnloadNavigation(std::shared_ptr<DocNavigationVM> viewModel,
                                                        std::weak_ptr<NavigationView::State> weak)
{
    auto unloading = viewModel->Unload();
    co_await std::move(unloading);
    // Locked only after the await, because the view may have been destroyed in the meantime.
    if (auto state = weak.lock())
        state->SelectedPartChanged.Disconnect();
}

} // namespace

NavigationView::NavigationView(QQmlEngine& engine, std::shared_ptr<DocNavigationVM> viewModel, QQuickItem* parent)
    : _viewModel(std::move(viewModel)), _state(std::make_shared<State>())
{
    if (!_viewModel)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("viewModel"));
    _state->View = this;
    _state->Engine = &engine;
    std::weak_ptr<State> weak = _state;
    auto vm = _viewModel;
    _face = std::make_unique<WindowLoadedFace>(
        engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/MainMenu/Navigation/NavigationView.qml")),
        Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
        [vm, weak](QQuickItem* face) {
            if (auto state = weak.lock()) {
                // Set before subscribing, since Show finds the presenter through the face.
                state->Face = face;
                state->SelectedPartChanged = vm->SelectedPart.AttachAndNotify(
                    [weak](DocNavigationVM*, const auto& e) {
                        if (auto shown = weak.lock())
                            shown->Show(e.NewValue());
                    });
            }
            return vm->Load();
        },
        [vm, weak] { return UnloadNavigation(vm, weak); },
        QStringLiteral("navigation menu"), parent);
}

NavigationView::~NavigationView()
{
    // The order matters: first no further part change can arrive, then the part view goes while
    // the face holding its presenter still exists, and View is null before the face is torn down,
    // so a late Show returns at once.
    _state->SelectedPartChanged.Disconnect();
    _state->PartView.reset();
    _state->View = nullptr;
    _face.reset();
}

QQuickItem* NavigationView::Item() const { return _face ? _face->Item() : nullptr; }

} // namespace Kestrova::Views::Parts::MainMenu::Navigation
