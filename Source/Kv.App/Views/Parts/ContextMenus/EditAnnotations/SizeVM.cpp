/*
 * Takes the finite sizes a panel's user commits into the view model and passes them on through
 * SizeChanged.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizeVM.h"

#include <cmath>

namespace Kestrova::Views::Parts::ContextMenus {

void SizeVM::AttachEventSource(ISizePanel& eventSource)
{
    _eventSource.Attach(eventSource, [this](ISizePanel& panel, auto& connections) {
        connections.push_back(panel.UserInputTriggeredSizeChange.Subscribe(
            [this](ISizePanel& sender, double size) { OnUserInputTriggeredSizeChange(sender, size); }));
    });
}

void SizeVM::DetachEventSource()
{
    _eventSource.Detach();
}

void SizeVM::OnUserInputTriggeredSizeChange(ISizePanel&, double size)
{
    if (!std::isfinite(size))
        return;
    // Size and flag are settled before the callback runs, so code in it reads the new state.
    SetSize(size);
    SetIsMultiSizeSelection(false);
    if (SizeChanged)
        SizeChanged(size);
}

} // namespace Kestrova::Views::Parts::ContextMenus
