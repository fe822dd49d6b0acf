#pragma once

namespace Kestrova::Behaviors {

// Registers the behaviours of the markup's "Kestrova.Behaviors" and
// "Kestrova.Behaviours" imports; safe to call more than once.
void RegisterBehaviorTypes();

} // namespace Kestrova::Behaviors
