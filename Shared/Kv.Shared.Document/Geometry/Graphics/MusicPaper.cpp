/*
 * Draws sheet music as systems of staves repeated down the page. The constructor turns the sheet
 * type into measurements in points, and Draw walks them with one running y that grows from MinY,
 * while _matrix flips the finished path so the systems descend from the top. The lines all end up
 * in one grey path.
 */
#include "Kv.Shared.Document/Geometry/Graphics/MusicPaper.h"

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplate.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

using namespace PaperTemplate;
using Types::Color::ColorComponents;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Length;
using Types::Numerics::UFloat;
using Elements::IVectorElement2D;

MusicPaper::MusicPaper(MusicPaperType type, const Rectangle2D& bounds) : PaperTemplateBase(bounds)
{
    switch (type) {
    case MusicPaperType::BlankStaveSheet:
        _horizontalMargin = Millimetres(15); _topMargin = Millimetres(50); _segmentSpacing = Millimetres(17.5);
        _lineSpacing = Millimetres(2.5); _numberOfStaves = 1; _linesInStaves = 5; _staveSpacing = 0;
        break;
    case MusicPaperType::PianoDoubleStaveSheet:
        _horizontalMargin = Millimetres(14); _topMargin = Millimetres(40); _segmentSpacing = Millimetres(17.5);
        _lineSpacing = Millimetres(2.5); _numberOfStaves = 2; _linesInStaves = 5; _staveSpacing = Millimetres(9);
        break;
    case MusicPaperType::SixLineTabSheets:
        _horizontalMargin = Millimetres(15); _topMargin = Millimetres(50); _segmentSpacing = Millimetres(15);
        _lineSpacing = Millimetres(2.5); _numberOfStaves = 1; _linesInStaves = 6; _staveSpacing = 0;
        break;
    }
}

QList<std::shared_ptr<IVectorElement2D>> MusicPaper::Draw() const
{
    auto staves = StrokedPath(Grey, 1, _matrix);
    // An unknown sheet type leaves every length 0: nothing would advance.
    if (!IsStep(_segmentSpacing))
        return {staves};
    const double xL = _bounds.MinX() + _horizontalMargin, xR = _bounds.MaxX() - _horizontalMargin;
    double y = _bounds.MinY() + _topMargin;
    while (y < _bounds.MaxY()) {
        const double y0 = y;
        // A system's lines are held back until its bottom is known, so one that crosses the page
        // edge is dropped whole. A piano system is 10 + 9 + 10 = 29 mm tall and the next starts
        // 17.5 mm below it; on a page 297 mm high the first begins at 40 mm and five fit.
        std::vector<Types::Geometry::Line2D> lines;
        for (int stave = 0; stave < _numberOfStaves; ++stave) {
            if (stave > 0)
                y += _staveSpacing;
            for (int line = 0; line < _linesInStaves; ++line) {
                if (line > 0)
                    y += _lineSpacing;
                lines.emplace_back(xL, y, xR, y);
            }
        }
        // Vertical lines at both ends join the staves of a system, from its first line to its
        // last.
        if (_numberOfStaves > 1) {
            lines.emplace_back(xL, y0, xL, y);
            lines.emplace_back(xR, y0, xR, y);
        }
        if (y < _bounds.MaxY()) {
            for (const auto& line : lines)
                staves->Data()->Figures().push_back(Types::Geometry::PathFigure2D::CreateLine(line));
        }
        y += _segmentSpacing;
    }
    return {staves};
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
