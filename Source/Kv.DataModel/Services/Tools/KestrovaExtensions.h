#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"

namespace Kestrova::Services::Tools {

class KestrovaExtensions
{
public:
    // Whether a tool of this kind starts locked, so it stays selected after
    // one use.
    static bool IsDefaultLockedTool(Shared::Canvas::Tools::Model::KvPdfToolType type);

    // The add-tool catalogue's groups; a kind may sit in several or none.
    static bool IsDraw(Shared::Canvas::Tools::Model::KvPdfToolType type);
    static bool IsInsert(Shared::Canvas::Tools::Model::KvPdfToolType type);
    static bool IsSelect(Shared::Canvas::Tools::Model::KvPdfToolType type);
    static bool IsMeasure(Shared::Canvas::Tools::Model::KvPdfToolType type);
    // The kinds that cannot work on a cloud document.
    static bool IsToolLocalOnly(Shared::Canvas::Tools::Model::KvPdfToolType type);
};

} // namespace Kestrova::Services::Tools
