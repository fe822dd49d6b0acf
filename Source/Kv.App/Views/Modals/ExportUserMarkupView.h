#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Modals/ExportUserMarkupViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Modals {

// The markup export modal's content. Reading starts when the view is made;
// the view going away stops a reading still running.
class ExportUserMarkupView final : public Services::Modal::IModalContent
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit ExportUserMarkupView(std::shared_ptr<ExportUserMarkupViewModel> viewModel);
    ~ExportUserMarkupView() override;

    QQuickItem* Item() const override { return _face.data(); }
    const std::shared_ptr<ExportUserMarkupViewModel>& ViewModel() const { return _viewModel; }
    // The reading started by the view.
    const Shared::Types::Async::SharedTask<void>& Loading() const { return _loading; }

private:
    std::shared_ptr<ExportUserMarkupViewModel> _viewModel;
    QPointer<QQuickItem> _face;
    Shared::Types::Async::SharedTask<void> _loading;
};

} // namespace Kestrova::Views::Modals
