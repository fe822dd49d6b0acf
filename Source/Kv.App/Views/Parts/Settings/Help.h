#pragma once

#include "Kv.App/Views/Parts/Settings/HelpViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Help page (Help.qml) over its view model.
class Help final
{
public:
    // Throws ArgumentNullException ("viewModel"); a markup failure is logged
    // and leaves no face.
    explicit Help(std::shared_ptr<HelpViewModel> viewModel);
    ~Help();
    Help(const Help&) = delete;
    Help& operator=(const Help&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<HelpViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<HelpViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::Settings
