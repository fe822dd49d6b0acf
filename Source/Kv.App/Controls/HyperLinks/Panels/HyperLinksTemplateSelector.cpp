/*
 * Picks the markup path for a panel by testing the item's runtime type against the panel view
 * models in turn and answering the matching path member.
 */
#include "Kv.App/Controls/HyperLinks/Panels/HyperLinksTemplateSelector.h"

#include "Kv.App/Controls/HyperLinks/Panels/BorderPanelViewModel.h"
#include "Kv.App/Controls/HyperLinks/Panels/ColorPanelViewModel.h"
#include "Kv.App/Controls/HyperLinks/Panels/ThicknessPanelViewModel.h"

namespace Kestrova::Controls::HyperLinks {

QString HyperLinksTemplateSelector::SelectTemplateCore(const std::shared_ptr<Shared::Foundation::NotifyBase2>& item) const
{
    if (std::dynamic_pointer_cast<BorderPanelViewModel>(item))
        return BorderPanelDataTemplate;
    if (std::dynamic_pointer_cast<ThicknessPanelViewModel>(item))
        return ThicknessPanelDataTemplate;
    if (std::dynamic_pointer_cast<ColorPanelViewModel>(item))
        return ColourPanelDataTemplate;
    // A null item ends here too, since casting an empty pointer gives an empty pointer.
    return {};
}

} // namespace Kestrova::Controls::HyperLinks
