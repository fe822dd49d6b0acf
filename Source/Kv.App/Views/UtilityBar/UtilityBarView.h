#pragma once

#include "Kv.App/Views/UtilityBar/UtilityBarViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Services {
class IDialogService;
}

namespace Kestrova::Views::UtilityBar {

// The code-behind of UtilityBarView.qml: makes the strip over its view
// model; a tap on the page indicator puts the page input in edit mode and
// the drawer follows the view model. One per window.
class UtilityBarView final
{
public:
    // Throws ArgumentNullException ("dialogService"). The markup is made
    // first; a null view model makes a strip that binds nothing.
    UtilityBarView(std::shared_ptr<Services::IDialogService> dialogService, std::shared_ptr<UtilityBarViewModel> viewModel);
    ~UtilityBarView();
    UtilityBarView(const UtilityBarView&) = delete;
    UtilityBarView& operator=(const UtilityBarView&) = delete;

    static QUrl ViewUrl();

    const std::shared_ptr<UtilityBarViewModel>& ViewModel() const { return _viewModel; }
    // Null when the markup fails.
    QQuickItem* Item() const { return _item.data(); }

private:
    std::shared_ptr<Services::IDialogService> _dialogService;
    std::shared_ptr<UtilityBarViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    Shared::Types::Framework::EventConnection _drawerConnection;
};

} // namespace Kestrova::Views::UtilityBar
