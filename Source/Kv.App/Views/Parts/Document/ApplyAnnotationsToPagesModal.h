#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Parts/Document/ApplyAnnotationsToPagesViewModel.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Views::Parts::Document {

// The apply-to-pages dialog's face (ApplyAnnotationsToPagesView.qml) over
// its view model, as the modal container shows it. The view owns both.
class ApplyAnnotationsToPagesView final : public ::Kestrova::Services::Modal::IModalContent
{
public:
    // The face is made by the engine of engineContext, else by the shared one.
    explicit ApplyAnnotationsToPagesView(std::shared_ptr<ApplyAnnotationsToPagesViewModel> viewModel,
                                         QObject* engineContext = nullptr);
    ~ApplyAnnotationsToPagesView() override;

    QQuickItem* Item() const override { return _face.data(); }
    const std::shared_ptr<ApplyAnnotationsToPagesViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<ApplyAnnotationsToPagesViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

// Shows the selection's apply-to-pages dialog in the window's modal layer;
// the preview is drawn by the markup renderer.
class ApplyAnnotationsToPagesModal final
{
public:
    // Throws ArgumentNullException for a null modal service. The faces are
    // made by the engine of engineContext when it has one.
    explicit ApplyAnnotationsToPagesModal(std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
                                          QObject* engineContext = nullptr);

    // Completes when the dialog closes.
    ::Kestrova::Shared::Types::Async::SharedTask<void> ShowApplyAnnotationsToPagesView(DuplicateToPagesArgs args);

private:
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> _modalService;
    QPointer<QObject> _engineContext;
};

} // namespace Kestrova::Views::Parts::Document
