#pragma once

#include "Kv.App/Views/Parts/Settings/DiscoverFerntackViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Discover page (DiscoverFerntack.qml) over its view model.
class DiscoverFerntack final
{
public:
    // Throws ArgumentNullException ("viewModel"); a markup failure is logged
    // and leaves no face.
    explicit DiscoverFerntack(std::shared_ptr<DiscoverFerntackViewModel> viewModel);
    ~DiscoverFerntack();
    DiscoverFerntack(const DiscoverFerntack&) = delete;
    DiscoverFerntack& operator=(const DiscoverFerntack&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<DiscoverFerntackViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<DiscoverFerntackViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::Settings
