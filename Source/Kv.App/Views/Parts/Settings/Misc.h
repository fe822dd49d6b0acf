#pragma once

#include "Kv.App/Views/Parts/Settings/MiscViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Miscellaneous page (Misc.qml) over its view model.
class Misc final
{
public:
    // Throws ArgumentNullException ("viewModel"); a markup failure is logged
    // and leaves no face.
    explicit Misc(std::shared_ptr<MiscViewModel> viewModel);
    ~Misc();
    Misc(const Misc&) = delete;
    Misc& operator=(const Misc&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<MiscViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<MiscViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::Settings
