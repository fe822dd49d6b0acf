/*
 * Puts the search sub-menu's QML into a WindowLoadedFace with two callbacks: one loads the view
 * model and then focuses the query box, the other unloads it. Both callbacks hold the view model
 * itself, not the SearchView, so they do not rely on the view object.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/SearchView.h"

#include "Kv.App/Components/ComponentTypes.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"
#include "Kv.App/Views/WindowLoadedFace.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QPointer>
#include <QQuickWindow>

namespace Kestrova::Views::Parts::MainMenu::Search {

namespace {

// Both parameters are by value because the coroutine lasts beyond the call: the shared pointer
// keeps the view model alive over the wait, and the QPointer turns null if the item is destroyed.
Shared::Types::Async::SharedTask<void> LoadSearchAndFocus(std::shared_ptr<DocumentSearchViewModel> viewModel,
                                                          QPointer<QQuickItem> item)
{
    auto load = viewModel->Load();
    co_await std::move(load);
    // A view that left its window meanwhile, or went, takes no focus.
    if (item && item->window())
        QMetaObject::invokeMethod(item.data(), "focusQuery");
}

} // namespace

SearchView::SearchView(QQmlEngine& engine, std::shared_ptr<DocumentSearchViewModel> viewModel, QQuickItem* parent)
    : _viewModel(std::move(viewModel))
{
    if (!_viewModel)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("viewModel"));
    // The query box is the workspace's shared search box.
    Components::RegisterComponentTypes();
    _face = std::make_unique<WindowLoadedFace>(
        engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/MainMenu/Navigation/Search/SearchView.qml")),
        Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
        [vm = _viewModel](QQuickItem* face) { return LoadSearchAndFocus(vm, face); }, [vm = _viewModel] { return vm->Unload(); },
        QStringLiteral("search"), parent);
}

// Defined here because the unique_ptr's deleter needs WindowLoadedFace as a complete type, and the
// header only forward declares it.
SearchView::~SearchView() = default;

QQuickItem* SearchView::Item() const { return _face->Item(); }

} // namespace Kestrova::Views::Parts::MainMenu::Search
