/*
 * Wraps the terms face as a modal: the constructor binds the view model to the QML item,
 * ViewProperties gives the host its size limits, and the destructor retires the item.
 */
#include "Kv.App/Views/Screens/TermsAndConditionsView.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::Screens {

TermsAndConditionsView::TermsAndConditionsView(std::shared_ptr<TermsAndConditionsViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _item = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/TermsAndConditionsView.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("terms"));
    // Creation can yield no item, so the pointer is tested first. C++ ownership keeps the QML
    // engine from collecting the item while this view still hands it out.
    if (_item)
        QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
}

TermsAndConditionsView::~TermsAndConditionsView()
{
    Shared::Services::Controls::RetireItem(_item);
}

AppData::UI::ModalViewProperties TermsAndConditionsView::ViewProperties() const
{
    AppData::UI::ModalViewProperties properties;
    properties.IsStretchModal = true;
    properties.MaxWidth = MaxWidth;
    properties.MaxHeight = MaxHeight;
    return properties;
}

} // namespace Kestrova::Views::Screens
