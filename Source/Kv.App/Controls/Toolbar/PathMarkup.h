#pragma once

#include <QPainterPath>
#include <QStringView>

#include <optional>

namespace Kestrova::Controls::Toolbar {

// Reads the UI framework's path markup (SVG path data: M L H V C S Q T A Z,
// upper case absolute, lower case relative, repeated argument sets, an
// optional leading "F0"/"F1" fill rule) into a painter path.
class PathMarkup
{
public:
    // None for text that is not well-formed path markup.
    static std::optional<QPainterPath> Parse(QStringView text);
};

} // namespace Kestrova::Controls::Toolbar
