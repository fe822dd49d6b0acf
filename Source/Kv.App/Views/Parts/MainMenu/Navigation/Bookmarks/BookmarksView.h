#pragma once

#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views {
class WindowLoadedFace;
}

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

class BookmarksViewModel;

// The outline sub-menu's view: its view model is loaded while the view is in
// a window and unloaded when it leaves.
class BookmarksView
{
public:
    // Throws InvalidOperationException with the engine's errors when the
    // view does not load, ArgumentNullException ("viewModel").
    BookmarksView(QQmlEngine& engine, std::shared_ptr<BookmarksViewModel> viewModel, QQuickItem* parent = nullptr);
    ~BookmarksView();
    BookmarksView(const BookmarksView&) = delete;
    BookmarksView& operator=(const BookmarksView&) = delete;

    QQuickItem* Item() const;
    const std::shared_ptr<BookmarksViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<BookmarksViewModel> _viewModel;
    std::unique_ptr<WindowLoadedFace> _face;
};

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
