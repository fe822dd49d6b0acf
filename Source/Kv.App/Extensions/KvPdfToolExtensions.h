#pragma once

#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Types/LazySequence.h"

namespace Kestrova {

// Usage counters of the tools.
class KvPdfToolExtensions
{
public:
    // The counters one use of tool touches: its own, then Tool; nothing for
    // the page and area selections. A line whose dash list matches no named
    // style logs a Warning when the walk passes it, on every walk.
    static Shared::Types::LazySequence<Shared::Canvas::Model::Services::Settings::CampaignUseCountType>
    GetCampaignUseCountTypes(const Shared::Canvas::Tools::Model::KvPdfTool& tool);
};

} // namespace Kestrova
