#pragma once

#include "Kv.App/Views/Parts/Settings/AccountViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Account page (Account.qml) over its view model.
class Account final
{
public:
    // Throws ArgumentNullException ("viewModel"); a markup failure is logged
    // and leaves no face.
    explicit Account(std::shared_ptr<AccountViewModel> viewModel);
    ~Account();
    Account(const Account&) = delete;
    Account& operator=(const Account&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<AccountViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<AccountViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::Settings
