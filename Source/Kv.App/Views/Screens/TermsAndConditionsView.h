#pragma once

#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.App/Views/Screens/TermsAndConditionsViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Screens {

// The terms' modal, shown by the modal host itself: stretched up to
// 1200 x 1320, no shortcuts of its own; accepting needs the box ticked.
class TermsAndConditionsView final : public AppData::UI::IModalView, public Services::Modal::IModalViewItem
{
public:
    static constexpr double MaxWidth = 1200;
    static constexpr double MaxHeight = 1320;

    // Throws ArgumentNullException ("viewModel").
    explicit TermsAndConditionsView(std::shared_ptr<TermsAndConditionsViewModel> viewModel);
    ~TermsAndConditionsView() override;

    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override;
    QQuickItem* Item() const override { return _item; }
    const std::shared_ptr<TermsAndConditionsViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<TermsAndConditionsViewModel> _viewModel;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::Screens
