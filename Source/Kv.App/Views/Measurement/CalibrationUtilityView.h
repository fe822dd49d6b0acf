#pragma once

#include "Kv.App/Views/Measurement/CalibrationViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Measurement {

// The window's calibration bar (CalibrationUtilityView.qml): the page's
// scale, the scale indicator and the form in a flyout. One per window; it
// never disposes its form.
class CalibrationUtilityView final
{
public:
    static constexpr const char* UtilityViewportName = "ultility viewport";

    // Throws ArgumentNullException ("viewModel").
    explicit CalibrationUtilityView(std::shared_ptr<CalibrationViewModel> viewModel);
    ~CalibrationUtilityView();
    CalibrationUtilityView(const CalibrationUtilityView&) = delete;
    CalibrationUtilityView& operator=(const CalibrationUtilityView&) = delete;

    const std::shared_ptr<CalibrationViewModel>& ViewModel() const { return _viewModel; }
    // Null when the markup fails.
    QQuickItem* Item() const { return _face.data(); }

private:
    std::shared_ptr<CalibrationViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Measurement
