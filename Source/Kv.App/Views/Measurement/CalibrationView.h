#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Measurement/CalibrationViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Measurement {

// The calibration form's face (CalibrationView.qml). Built with a view model
// it is the modal form and owns it: it disposes the form when it goes.
class CalibrationView final : public Services::Modal::IModalContent
{
public:
    explicit CalibrationView(std::shared_ptr<CalibrationViewModel> viewModel);
    ~CalibrationView() override;

    QQuickItem* Item() const override { return _face.data(); }
    const std::shared_ptr<CalibrationViewModel>& ViewModel() const { return _viewModel; }
    bool IsModal() const { return _isModal; }

    // The face over a view model (bound through a bridge the face owns);
    // null when the markup fails.
    static QQuickItem* CreateFace(const QString& file, const std::shared_ptr<CalibrationViewModel>& viewModel,
                                  bool isModal);

private:
    std::shared_ptr<CalibrationViewModel> _viewModel;
    bool _isModal = false;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Measurement
