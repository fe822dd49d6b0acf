#pragma once

#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views {
class WindowLoadedFace;
}

namespace Kestrova::Views::Parts::MainMenu::Options {

class OptionsViewModel;

// The document options panel: its view model is loaded while the view is
// in a window and unloaded when it leaves.
class OptionsView
{
public:
    // Throws InvalidOperationException with the engine's errors when the
    // view does not load, ArgumentNullException ("viewModel").
    OptionsView(QQmlEngine& engine, std::shared_ptr<OptionsViewModel> viewModel, QQuickItem* parent = nullptr);
    ~OptionsView();
    OptionsView(const OptionsView&) = delete;
    OptionsView& operator=(const OptionsView&) = delete;

    QQuickItem* Item() const;
    const std::shared_ptr<OptionsViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<OptionsViewModel> _viewModel;
    std::unique_ptr<WindowLoadedFace> _face;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
