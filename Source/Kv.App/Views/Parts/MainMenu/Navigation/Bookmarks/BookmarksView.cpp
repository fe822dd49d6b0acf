/*
 * Hosts the bookmarks QML in a WindowLoadedFace and gives it callbacks that load and unload the
 * view model.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksView.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"
#include "Kv.App/Views/WindowLoadedFace.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

BookmarksView::BookmarksView(QQmlEngine& engine, std::shared_ptr<BookmarksViewModel> viewModel, QQuickItem* parent)
    : _viewModel(std::move(viewModel))
{
    if (!_viewModel)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("viewModel"));
    // Both callbacks hold their own reference to the view model, so it lives at least as long as
    // they do.
    _face = std::make_unique<WindowLoadedFace>(
        engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/MainMenu/Navigation/Bookmarks/Bookmarks.qml")),
        Shared::Foundation::Qml::BoundViewModel::From(_viewModel), [vm = _viewModel](QQuickItem*) { return vm->Load(); },
        [vm = _viewModel] { return vm->Unload(); }, QStringLiteral("bookmarks"), parent);
}

// Defined here because the header only declares WindowLoadedFace, and unique_ptr needs the
// complete type to delete it.
BookmarksView::~BookmarksView() = default;

QQuickItem* BookmarksView::Item() const { return _face->Item(); }

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
