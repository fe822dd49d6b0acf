#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <memory>

namespace Kestrova::Services::Modal {
class ClosableModalViewModel;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

// The confirmation after a template was made from an open document: back
// to the creation page for another, or close the whole modal.
class TemplateCreatedSuccessViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    TemplateCreatedSuccessViewModel();

    // The frame that shows this page; not owned, as the frame owns its pages.
    std::shared_ptr<Services::Modal::ClosableModalViewModel> HostViewModal() const { return _hostViewModal.lock(); }
    void SetHostViewModal(const std::shared_ptr<Services::Modal::ClosableModalViewModel>& value) { _hostViewModal = value; }

    void DoAddAnother();
    void DoFinish();

    Shared::Foundation::RelayCommand<void>& AddAnotherCommand() { return *_addAnotherCommand; }
    Shared::Foundation::RelayCommand<void>& FinishCommand() { return *_finishCommand; }

    static const Shared::Foundation::Qml::BindingTable<TemplateCreatedSuccessViewModel>& Bindings();

private:
    std::weak_ptr<Services::Modal::ClosableModalViewModel> _hostViewModal;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _addAnotherCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _finishCommand;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
