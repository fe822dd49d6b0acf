/*
 * Declares a sheet music page whose type is turned into spacing fields at construction, which Draw
 * then reads.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplateBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

enum class MusicPaperType { BlankStaveSheet = 0, PianoDoubleStaveSheet = 1, SixLineTabSheets = 2 };

// Systems of staves, each kept only when it fits on the page.
class MusicPaper final : public PaperTemplateBase
{
public:
    MusicPaper(MusicPaperType type, const Types::Geometry::Rectangle2D& bounds);

    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

private:
    // Lengths are in points; the two counts are whole numbers held as double.
    double _horizontalMargin = 0;
    double _topMargin = 0;
    // Gap from the last line of one system to the first line of the next; at 0 Draw returns an
    // empty path.
    double _segmentSpacing = 0;
    double _lineSpacing = 0;
    double _numberOfStaves = 0;
    double _linesInStaves = 0;
    double _staveSpacing = 0;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
