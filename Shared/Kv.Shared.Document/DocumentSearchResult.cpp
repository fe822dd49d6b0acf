/*
 * Splits a search match's surrounding text into the parts before and after the match, for showing
 * it in context.
 */
#include "Kv.Shared.Document/DocumentSearchResult.h"

namespace Kestrova::Shared::Document {

std::array<QString, 3> DocumentSearchResult::ExtractResultSet() const
{
    std::array<QString, 3> parts{QStringLiteral(""), Result, QStringLiteral("")};
    if (AmbientContent.isEmpty())
        return parts;
    // The first exact-case occurrence splits the text: "cat" in "a cat sat" gives "a ", "cat", "
    // sat".
    const auto start = AmbientContent.indexOf(Result, 0, Qt::CaseSensitive);
    if (start < 0)
        return parts;
    parts[0] = AmbientContent.left(start);
    parts[2] = AmbientContent.mid(start + Result.size());
    return parts;
}

} // namespace Kestrova::Shared::Document
