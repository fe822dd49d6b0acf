#pragma once

#include "Kv.App/ViewModels/TipsAndTricksViewModel.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Screens::Walkthrough {

// One tip, or the announcement, under the splash's logo; loaded once each
// time the control is shown.
class TipsAndTricks final
{
public:
    // Without a service, the one the date calls for.
    explicit TipsAndTricks(std::shared_ptr<Services::ITipService> tipService = nullptr);
    ~TipsAndTricks();
    TipsAndTricks(const TipsAndTricks&) = delete;
    TipsAndTricks& operator=(const TipsAndTricks&) = delete;

    QQuickItem* Item() const { return _item; }
    const std::shared_ptr<TipsAndTricksViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<TipsAndTricksViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    QMetaObject::Connection _windowChanged;
};

} // namespace Kestrova::Views::Screens::Walkthrough
