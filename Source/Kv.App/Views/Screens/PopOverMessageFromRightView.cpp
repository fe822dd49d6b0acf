/*
 * Builds the message's QML item around a view model and retires that item when the view is
 * destroyed.
 */
#include "Kv.App/Views/Screens/PopOverMessageFromRightView.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::Screens {

PopOverMessageFromRightView::PopOverMessageFromRightView(std::shared_ptr<PopOverMessageFromRightViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _item = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/PopOverMessageFromRightView.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("pop-over message"));
    // Creation can yield no item, hence the check. Explicit C++ ownership keeps the QML engine's
    // garbage collector from deleting the item while this view still points at it.
    if (_item)
        QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
}

PopOverMessageFromRightView::~PopOverMessageFromRightView()
{
    Shared::Services::Controls::RetireItem(_item);
}

} // namespace Kestrova::Views::Screens
