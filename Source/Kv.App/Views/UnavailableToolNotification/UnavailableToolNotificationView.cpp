/*
 * Builds the panel's QML item over a view model in SetViewModel, keeps it under C++ ownership so
 * that the QML engine's garbage collector won't delete it, and retires it on destruction.
 */
#include "Kv.App/Views/UnavailableToolNotification/UnavailableToolNotificationView.h"

#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::UnavailableToolNotification {

UnavailableToolNotificationView::UnavailableToolNotificationView() = default;

UnavailableToolNotificationView::~UnavailableToolNotificationView()
{
    Shared::Services::Controls::RetireItem(_item);
}

void UnavailableToolNotificationView::SetViewModel(std::shared_ptr<UnavailableToolNotificationViewModel> viewModel)
{
    // The old item goes before its view model is released. If it is already gone, the QPointer is
    // null and the delete does nothing; with a null view model Item() then stays null.
    delete _item.data();
    _viewModel = std::move(viewModel);
    if (!_viewModel)
        return;
    Controls::Toolbar::ToolIcon::Register();
    _item = CreateBoundFace(
        QUrl(QStringLiteral("qrc:/Kestrova/App/Views/UnavailableToolNotification/UnavailableToolNotificationView.qml")),
        Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("unavailable tool panel"));
    if (_item)
        QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
}

} // namespace Kestrova::Views::UnavailableToolNotification
