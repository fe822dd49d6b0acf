#pragma once

#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <QStringView>

#include <memory>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {

// Reads path text into figures. Coordinates are absolute whatever the
// letter's case; every command takes exactly one set of arguments; the
// arc rotation is in radians. Malformed text ends the reading silently and
// keeps every figure and segment read so far.
class PathTextReader {
public:
    static void Read(QStringView text, std::vector<std::shared_ptr<PathFigure2D>>& figures);
};

} // namespace Kestrova::Shared::Types::Geometry
