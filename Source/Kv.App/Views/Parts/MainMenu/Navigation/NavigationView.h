#pragma once

#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views {
class WindowLoadedFace;
}

namespace Kestrova::Views::Parts::MainMenu::Navigation {

class DocNavigationVM;

// The navigation panel: the part list, the selected part's view (a new one
// at each switch) or a placeholder when no document applies. Its view model
// is loaded while the view is in a window and unloaded when it leaves.
class NavigationView
{
public:
    // Throws InvalidOperationException with the engine's errors when the
    // view does not load, ArgumentNullException ("viewModel").
    NavigationView(QQmlEngine& engine, std::shared_ptr<DocNavigationVM> viewModel, QQuickItem* parent = nullptr);
    ~NavigationView();
    NavigationView(const NavigationView&) = delete;
    NavigationView& operator=(const NavigationView&) = delete;

    QQuickItem* Item() const;
    const std::shared_ptr<DocNavigationVM>& ViewModel() const { return _viewModel; }
    // The view of the selected part; null for none.
    QQuickItem* PartView() const { return _partItem.data(); }
    // How many part views were made.
    int PartViewsMade() const { return _partViewsMade; }

    struct State;

private:

    std::shared_ptr<DocNavigationVM> _viewModel;
    std::shared_ptr<State> _state;
    std::unique_ptr<WindowLoadedFace> _face;
    QPointer<QQuickItem> _partItem;
    int _partViewsMade = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu::Navigation
