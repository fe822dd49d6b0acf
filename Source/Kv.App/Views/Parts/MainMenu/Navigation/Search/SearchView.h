#pragma once

#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views {
class WindowLoadedFace;
}

namespace Kestrova::Views::Parts::MainMenu::Search {

class DocumentSearchViewModel;

// The search sub-menu's view: its view model is loaded while the view is in
// a window and unloaded when it leaves; once loaded, the query box takes the
// focus with its text selected.
class SearchView
{
public:
    // Throws InvalidOperationException with the engine's errors when the
    // view does not load, ArgumentNullException ("viewModel").
    SearchView(QQmlEngine& engine, std::shared_ptr<DocumentSearchViewModel> viewModel, QQuickItem* parent = nullptr);
    ~SearchView();
    SearchView(const SearchView&) = delete;
    SearchView& operator=(const SearchView&) = delete;

    QQuickItem* Item() const;
    const std::shared_ptr<DocumentSearchViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<DocumentSearchViewModel> _viewModel;
    std::unique_ptr<WindowLoadedFace> _face;
};

} // namespace Kestrova::Views::Parts::MainMenu::Search
