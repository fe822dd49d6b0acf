#pragma once

#include <QString>

#include <optional>

namespace Kestrova::Views::Toolbar::Edit {

// How the signature and saved-markup editors keep the chosen item's 1-based
// position in the tool's DisplayNumber.
struct ToolChoiceNumber
{
    // The position (from 0) the stored number selects among count items:
    // the number's item when it is a 32-bit integer from 1 to count, else
    // the first; -1 for an empty list.
    static int RestoredIndex(const std::optional<QString>& displayNumber, int count)
    {
        if (count <= 0)
            return -1;
        if (displayNumber) {
            bool ok = false;
            const int n = displayNumber->toInt(&ok);
            if (ok && n >= 1 && n <= count)
                return n - 1;
        }
        return 0;
    }

    // The stored form of the position (from 0).
    static QString ToText(int index) { return QString::number(index + 1); }
};

} // namespace Kestrova::Views::Toolbar::Edit
