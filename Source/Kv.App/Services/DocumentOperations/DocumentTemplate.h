#pragma once

#include "Kv.Shared.Document/PaperSize.h"

#include <QString>

namespace Kestrova {

// One of the user's own page templates, kept in the cloud account. Id is
// its identity everywhere.
struct DocumentTemplate
{
    QString Id;
    QString Name;
    // Empty for templates that came from the cloud's list.
    Shared::Document::PaperSize PaperSize;
};

} // namespace Kestrova
