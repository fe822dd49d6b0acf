#pragma once

#include "Kv.App/Views/Parts/Settings/TouchViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Touch page (Touch.qml) over its view model.
class Touch final
{
public:
    // Throws ArgumentNullException ("viewModel"); a markup failure is logged
    // and leaves no face.
    explicit Touch(std::shared_ptr<TouchViewModel> viewModel);
    ~Touch();
    Touch(const Touch&) = delete;
    Touch& operator=(const Touch&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<TouchViewModel>& VM() const { return _viewModel; }

private:
    std::shared_ptr<TouchViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::Settings
