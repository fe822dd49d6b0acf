#pragma once

#include <QList>

#include <algorithm>
#include <cstdint>

namespace Kestrova::Views::Parts::ContextMenus {

// The members of the listed enumerations, each list in ascending order of
// the values read as unsigned numbers, so a member of value -1 comes last.
class StyleListOrder
{
public:
    static QList<int> Unsigned(QList<int> values)
    {
        std::stable_sort(values.begin(), values.end(),
                         [](int a, int b) { return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b); });
        return values;
    }
    template <typename E>
    static QList<E> OfEnum(const QList<int>& values)
    {
        QList<E> members;
        for (const int value : Unsigned(values))
            members.append(static_cast<E>(value));
        return members;
    }

    static QList<int> StrokeStyleValues() { return {-1, 0, 1, 2, 3, 4}; }
    static QList<int> LineEndStyleValues() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; }
    static QList<int> BorderStyleValues() { return {-1, 0, 1}; }
    static QList<int> LinePatternValues()
    {
        QList<int> values;
        for (int value = 0; value <= 22; ++value)
            values.append(value);
        return values;
    }
    // Both alignments.
    static QList<int> ThreeValues() { return {0, 1, 2}; }
};

} // namespace Kestrova::Views::Parts::ContextMenus
