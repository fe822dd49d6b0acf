#pragma once

#include "Kv.App/Views/UnavailableToolNotification/UnavailableToolNotificationViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::UnavailableToolNotification {

// The panel's face: title, explanation, the tool's icon and name, and the
// button telling that the user wants the feature.
class UnavailableToolNotificationView final
{
public:
    UnavailableToolNotificationView();
    ~UnavailableToolNotificationView();
    UnavailableToolNotificationView(const UnavailableToolNotificationView&) = delete;
    UnavailableToolNotificationView& operator=(const UnavailableToolNotificationView&) = delete;

    // Makes the face over the view model (none before); a face that fails is logged.
    void SetViewModel(std::shared_ptr<UnavailableToolNotificationViewModel> viewModel);
    const std::shared_ptr<UnavailableToolNotificationViewModel>& ViewModel() const { return _viewModel; }
    QQuickItem* Item() const { return _item; }

private:
    std::shared_ptr<UnavailableToolNotificationViewModel> _viewModel;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::UnavailableToolNotification
