#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Types/LazySequence.h"

#include <QString>

namespace Kestrova {

// The words a user may type to find a tool in the current language.
class KvPdfToolTypeExtensions
{
public:
    // The tool kind's display name, then the texts of its further search
    // keys; looked up while walked, on every walk.
    static Shared::Types::LazySequence<QString> GetLocalizedSearchCandidates(
        Shared::Canvas::Tools::Model::KvPdfToolType type);
};

} // namespace Kestrova
