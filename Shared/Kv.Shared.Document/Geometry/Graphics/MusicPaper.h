#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

enum class MusicPaperType { BlankStaveSheet = 0, PianoDoubleStaveSheet = 1, SixLineTabSheets = 2 };

// Systems of staves, each kept only when it fits on the page.
class MusicPaper final : public IVectorGraphic
{
public:
    MusicPaper(MusicPaperType type, const Types::Geometry::Rectangle2D& bounds);

    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    void SetBounds(const Types::Geometry::Rectangle2D& value) { _bounds = value; }
    Types::Geometry::Matrix2D Matrix() const override { return _matrix; }
    void SetMatrix(const Types::Geometry::Matrix2D& value) { _matrix = value; }
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

private:
    Types::Geometry::Rectangle2D _bounds;
    Types::Geometry::Matrix2D _matrix;
    double _horizontalMargin = 0;
    double _topMargin = 0;
    double _segmentSpacing = 0;
    double _lineSpacing = 0;
    double _numberOfStaves = 0;
    double _linesInStaves = 0;
    double _staveSpacing = 0;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
