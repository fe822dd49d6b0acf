#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Measurement/CalibrationForm.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Measurement {

// The calibration dialog's face (CalibrationView.qml) over its form, as
// the modal container shows it. The view keeps both; the window's modal
// scope may hold the form too.
class CalibrationView final : public Services::Modal::IModalContent
{
public:
    explicit CalibrationView(std::shared_ptr<CalibrationForm> form);
    ~CalibrationView() override;

    QQuickItem* Item() const override { return _face.data(); }
    CalibrationForm& Form() const { return *_form; }

private:
    std::shared_ptr<CalibrationForm> _form;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Measurement
