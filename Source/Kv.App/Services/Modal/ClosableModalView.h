#pragma once

#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include <memory>

namespace Kestrova::Services::Modal {

// The closable modal container a window's screen shows: it opens on its
// content and takes the size of the content shown when that gives one.
class ClosableModalView final : public AppData::UI::IModalView, public INotifyModalViewProperties
{
public:
    ClosableModalView(std::shared_ptr<ClosableModalViewModel> viewModel, std::shared_ptr<IModalContent> content);

    const std::shared_ptr<ClosableModalViewModel>& ViewModel() const { return _viewModel; }

    bool HasKeyboardShortcuts() const override { return true; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return _viewProperties; }

private:
    void SetViewProperties(AppData::UI::ModalViewProperties value);

    std::shared_ptr<ClosableModalViewModel> _viewModel;
    AppData::UI::ModalViewProperties _viewProperties;
    Shared::Types::Framework::EventConnection _activeControlChanged;
};

} // namespace Kestrova::Services::Modal
