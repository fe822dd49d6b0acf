#pragma once

#include "Kv.App/Views/ContextTip/ContextTipViewBase.h"
#include "Kv.App/Views/ContextTip/HyperlinkArea/HyperLinkAreaViewModel.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}

namespace Kestrova::Views::ContextTip {

// Explains drawing a link's area. On a two-page layout it sits at the left,
// clear of the right-hand page.
class HyperlinkAreaView final : public ContextTipViewBase
{
public:
    static constexpr double DualPageRightMargin = 60;

    // Throws ArgumentNullException ("appModelUI", "appSettings").
    HyperlinkAreaView(std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                      std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    static bool IsDualPageLayout(Shared::Document::Enumerations::DocLayoutMode mode);

    const std::shared_ptr<HyperLinkAreaViewModel>& ViewModel() const { return _viewModel; }
    const std::shared_ptr<AppData::UI::DocumentHostDisplay>& ParentDisplay() const;
    bool IsDualPage() const { return _isDualPage; }

private:
    std::shared_ptr<HyperLinkAreaViewModel> _viewModel;
    bool _isDualPage = false;
};

} // namespace Kestrova::Views::ContextTip
