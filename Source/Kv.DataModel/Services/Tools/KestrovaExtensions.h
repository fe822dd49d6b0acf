#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"

namespace Kestrova::Services::Tools {

class KestrovaExtensions
{
public:
    // Whether a tool of this kind starts locked, so it stays selected after
    // one use.
    static bool IsDefaultLockedTool(Shared::Canvas::Tools::Model::KvPdfToolType type);
};

} // namespace Kestrova::Services::Tools
