/*
 * Ties the shared calibration form to the QML bar that shows it, for the life of this object.
 * Destruction retires the face only; the form may have other owners and is not disposed.
 */
#include "Kv.App/Views/Measurement/CalibrationUtilityView.h"

#include "Kv.App/Views/Measurement/CalibrationView.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Measurement {

CalibrationUtilityView::CalibrationUtilityView(std::shared_ptr<CalibrationViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _viewModel->SetViewportName(QString::fromLatin1(UtilityViewportName));
    _face = CalibrationView::CreateFace(QStringLiteral("CalibrationUtilityView.qml"), _viewModel, false);
}

CalibrationUtilityView::~CalibrationUtilityView()
{
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Measurement
