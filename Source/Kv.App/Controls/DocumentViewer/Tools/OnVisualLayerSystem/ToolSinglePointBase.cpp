/*
 * Both single and double taps go through Tapped, which checks the input, calls the derived tool's
 * OnTapped and then completes the operation.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSinglePointBase.h"

namespace Kestrova::Controls {

ToolSinglePointBase::ToolSinglePointBase(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService)
    : ToolBase(std::move(toolIconService))
{
}

bool ToolSinglePointBase::Tapped(Shared::Canvas::Tools::IToolInput& toolInput)
{
    auto* input = dynamic_cast<IShapeToolInput*>(&toolInput);
    if (!input || !input->CanHandle(TouchEnabledOverride()))
        return false;
    auto page = input->ShapePage();
    if (!page)
        return false;
    // The page is never null here, and a tap that was refused above neither reaches the hook nor
    // completes the operation.
    OnTapped(page, input->PagePoint());
    CompleteToolOperation();
    return true;
}

bool ToolSinglePointBase::ProcessTap(Shared::Canvas::Tools::IToolInput& input)
{
    return Tapped(input);
}

bool ToolSinglePointBase::ProcessDoubleTap(Shared::Canvas::Tools::IToolInput& input)
{
    return Tapped(input);
}

} // namespace Kestrova::Controls
