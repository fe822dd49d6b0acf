/*
 * Draws Cornell note paper as two paths: grey rules, then a structure of header line, summary line
 * and cue column line in its own colour. Draw walks down the rules and promotes the first one that
 * falls within the bottom margin, so the summary line sits on the rule grid.
 */
#include "Kv.Shared.Document/Geometry/Graphics/CornellRuledPaper.h"

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplate.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

using namespace PaperTemplate;
using Types::Color::ColorComponents;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Length;
using Types::Numerics::UFloat;
using Elements::IVectorElement2D;

CornellRuledPaper::CornellRuledPaper(const Rectangle2D& bounds)
    : PaperTemplateBase(bounds), _topMargin(Millimetres(38.1)), _leftMargin(Millimetres(63.5)), _bottomSummaryLineMargin(Millimetres(50.8)),
      _spacing(Millimetres(10))
{
}

QList<std::shared_ptr<IVectorElement2D>> CornellRuledPaper::Draw() const
{
    auto rules = StrokedPath(Grey, 1, _matrix);
    auto structure = StrokedPath(ColorComponents(0xFF000000u), 1, _matrix);
    const double minX = _bounds.MinX(), maxX = _bounds.MaxX(), minY = _bounds.MinY(), maxY = _bounds.MaxY();
    double summary = 0;
    int index = 0;
    for (double y = _topMargin; y < maxY; y = _topMargin + ++index * _spacing) {
        // On a sheet reaching to 297 mm the rule at 238.1 mm still has 58.9 mm below it; the next,
        // at 248.1 mm, has 48.9 mm and becomes the summary line. Later rules are ordinary again
        // because summary is no longer 0.
        if (summary == 0 && maxY - y < _bottomSummaryLineMargin)
            summary = y;
        else
            AddLine(*rules, minX, y, maxX, y);
    }
    // Reached when maxY is not beyond the top margin, so that the loop never runs; the caller then
    // gets no elements.
    if (summary == 0) {
        Diagnostics::Logging::Logger::AsError(QStringLiteral("Failed to find summary line")).Write();
        return {};
    }
    AddLine(*structure, minX, minY + _topMargin, maxX, minY + _topMargin);
    AddLine(*structure, minX, summary, maxX, summary);
    AddLine(*structure, _leftMargin, minY + _topMargin, _leftMargin, summary);
    return {rules, structure};
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
