#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QStringList>

#include <cstdint>

namespace Kestrova::Shared::Document {

// What a new page needs to repeat an existing page's background.
struct DocumentPageDetails
{
    std::int32_t PageNumber = 0;
    // The page's background fill.
    Types::Color::ColorComponents PageColour;
    // The ruled lines as path text.
    QStringList PageRuledLinesAsMiniLanguage;
};

} // namespace Kestrova::Shared::Document
