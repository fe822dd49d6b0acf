#pragma once

#include "Kv.App/Views/Parts/Settings/AboutViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Parts::Settings {

// The settings screen's About page (About.qml) over its view model.
class About final
{
public:
    // Throws ArgumentNullException ("viewModel"); a markup failure is logged
    // and leaves no face.
    explicit About(std::shared_ptr<AboutViewModel> viewModel);
    ~About();
    About(const About&) = delete;
    About& operator=(const About&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<AboutViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<AboutViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::Settings
