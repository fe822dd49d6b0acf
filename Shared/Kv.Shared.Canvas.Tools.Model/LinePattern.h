#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"

namespace Kestrova::Shared::Canvas::Tools::Model {

// The records store the pattern, so the document model declares it; tools
// name it from here and depend on the document model, never the reverse.
using Document::Enumerations::LinePattern;

} // namespace Kestrova::Shared::Canvas::Tools::Model
