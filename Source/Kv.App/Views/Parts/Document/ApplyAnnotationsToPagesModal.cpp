/*
 * Puts the dialog that copies a selection to other pages on the screen, by one of two routes. When
 * the modal service is a ModalService, that service makes the view model and the view. Otherwise
 * both are built here, with a callback that closes the modal and the markup renderer for the
 * preview. In either case the caller gets a task for the shown dialog. A view retires its QML item
 * before it disposes the view model behind it.
 */
#include "Kv.App/Views/Parts/Document/ApplyAnnotationsToPagesModal.h"

#include "Kv.App/Services/MarkupRenderService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Parts::Document {

namespace {

// Both parameters are taken by value so that the coroutine frame keeps the service and the view
// alive until the awaited task ends.
Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalService> modalService,
                                                 std::shared_ptr<ApplyAnnotationsToPagesView> view)
{
    auto shown = modalService->ShowModal(view, false);
    co_await std::move(shown);
}

} // namespace

ApplyAnnotationsToPagesView::ApplyAnnotationsToPagesView(std::shared_ptr<ApplyAnnotationsToPagesViewModel> viewModel,
                                                         QObject* engineContext)
    : _viewModel(std::move(viewModel))
{
    _face = Views::CreateFace(Shared::Services::Controls::TemplateEngine::For(engineContext),
                              QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Document/ApplyAnnotationsToPagesView.qml")),
                              QStringLiteral("viewModel"), new Shared::Foundation::Qml::ViewModelBridge(_viewModel),
                              QStringLiteral("apply-to-pages dialog"));
}

ApplyAnnotationsToPagesView::~ApplyAnnotationsToPagesView()
{
    // The face binds to the view model: it goes first.
    Shared::Services::Controls::RetireItem(_face);
    // ViewModel() hands out the shared pointer, so the view model may outlive the view; its
    // subscription is therefore dropped here and not left to its destructor.
    _viewModel->Dispose();
}

ApplyAnnotationsToPagesModal::ApplyAnnotationsToPagesModal(std::shared_ptr<Services::Modal::IModalService> modalService,
                                                           QObject* engineContext)
    : _modalService(std::move(modalService)), _engineContext(engineContext)
{
    Shared::Diagnostics::Guard::IsNotNull(_modalService, "modalService");
}

Shared::Types::Async::SharedTask<void> ApplyAnnotationsToPagesModal::ShowApplyAnnotationsToPagesView(DuplicateToPagesArgs args)
{
    // The window's service makes the view model and view in the modal's scope.
    if (auto service = std::dynamic_pointer_cast<Services::Modal::ModalService>(_modalService))
        return service->ShowModal<ApplyAnnotationsToPagesView, ApplyAnnotationsToPagesViewModel, DuplicateToPagesArgs>(
            std::move(args));
    // The view model stores the close callback, so a strong pointer in it would keep the service
    // alive for as long as the view model lives. Once the service is gone, closing does nothing.
    std::weak_ptr<Services::Modal::IModalService> modal = _modalService;
    auto viewModel = std::make_shared<ApplyAnnotationsToPagesViewModel>(
        [modal] {
            if (auto service = modal.lock())
                service->Close();
        },
        std::move(args), &Services::MarkupRenderService::RenderElementsToPng);
    // The context is held in a QPointer, so a destroyed one arrives here as null and the shared
    // engine makes the face.
    auto view = std::make_shared<ApplyAnnotationsToPagesView>(std::move(viewModel), _engineContext.data());
    return ShowModal(_modalService, std::move(view));
}

} // namespace Kestrova::Views::Parts::Document
