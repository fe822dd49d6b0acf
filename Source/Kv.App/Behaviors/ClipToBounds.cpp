#include "Kv.App/Behaviors/ClipToBounds.h"

namespace Kestrova::Behaviors {

void ClipToBounds::OnAttached()
{
    // Qt's clip follows the item's rectangle through every resize.
    AssociatedObject()->setClip(true);
}

} // namespace Kestrova::Behaviors
