#pragma once

#include "Kv.App/Views/ContextTip/AddHyperlinks/AddHyperlinksViewModel.h"
#include "Kv.App/Views/ContextTip/ContextTipViewBase.h"

namespace Kestrova::Views::ContextTip {

// Explains adding hyperlinks, pointing at the tool.
class AddHyperlinksView final : public ContextTipViewBase
{
public:
    // Throws ArgumentNullException ("appModelUI", "appSettings").
    AddHyperlinksView(std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                      std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    const std::shared_ptr<AddHyperlinksViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<AddHyperlinksViewModel> _viewModel;
};

} // namespace Kestrova::Views::ContextTip
