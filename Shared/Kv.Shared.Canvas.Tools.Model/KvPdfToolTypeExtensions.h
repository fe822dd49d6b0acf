#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"

namespace Kestrova::Shared::Canvas::Tools::Model {

// Which groups of properties each kind of tool has, and so which editors
// the toolbar shows. Every predicate is false for a kind it does not name.
class KvPdfToolTypeExtensions
{
public:
    static bool HasStrokeProperties(KvPdfToolType type);
    static bool HasFillProperties(KvPdfToolType type);
    static bool HasEditableProperties(KvPdfToolType type);
    static bool HasColourProperties(KvPdfToolType type);
    static bool RequiresZeroThickness(KvPdfToolType type);
    static bool HasFontProperties(KvPdfToolType type);
    static bool HasNumberDisplay(KvPdfToolType type);
    static bool HasThicknessAsDisplayNumber(KvPdfToolType type);
    static bool HasThicknessProperties(KvPdfToolType type);
    static bool HasLineProperties(KvPdfToolType type);
    static bool HasLineStartEndProperties(KvPdfToolType type);
    static bool HasLineStyleProperties(KvPdfToolType type);
    static bool HasBorderProperties(KvPdfToolType type);
    static bool HasHyperlinkProperties(KvPdfToolType type);
    static bool HasPartialEraseProperties(KvPdfToolType type);
    static bool HasInkToLineProperties(KvPdfToolType type);
    static bool HasInkPressureProperties(KvPdfToolType type);
    static bool IsSelectionTool(KvPdfToolType type);
    static bool HasSignatureProperties(KvPdfToolType type);
    static bool HasSoundProperties(KvPdfToolType type);
    static bool HasMarkupLibraryProperties(KvPdfToolType type);
    static bool HasPenStyleProperties(KvPdfToolType type);
    static bool IsShowToolLockTooltip(KvPdfToolType type);
    // Reading saved tools resets the fill of these kinds.
    static bool ShouldRemoveFillPropertiesOnMigration(KvPdfToolType type);
};

} // namespace Kestrova::Shared::Canvas::Tools::Model
