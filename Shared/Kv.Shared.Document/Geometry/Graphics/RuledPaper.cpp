/*
 * Draws writing paper from horizontal rules and an optional vertical margin line. CreateForPage
 * picks the measurements for a type, in points, and Draw turns them into one path for the rules
 * and, where a margin is set, a second in the margin colour.
 */
#include "Kv.Shared.Document/Geometry/Graphics/RuledPaper.h"

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplate.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

using namespace PaperTemplate;
using Types::Color::ColorComponents;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Length;
using Types::Numerics::UFloat;
using Elements::IVectorElement2D;

RuledPaper::RuledPaper(const Rectangle2D& bounds)
    : PaperTemplateBase(bounds)
    , _thickness(ThinRule)
    , _ruleColor(RuleBlue)
    , _marginColor(0xFFFF0000u)
{
}

RuledPaper RuledPaper::CreateForPage(RuledPaperType type, const Rectangle2D& bounds)
{
    RuledPaper paper(bounds);
    switch (type) {
    case RuledPaperType::College: paper._spacing = Millimetres(7.1); paper._margin = Millimetres(32); paper._skipCount = 3; break;
    case RuledPaperType::Narrow: paper._spacing = Millimetres(6.4); paper._margin = 0; paper._skipCount = 3; break;
    case RuledPaperType::Legal: paper._spacing = Millimetres(8.7); paper._margin = Millimetres(32); paper._skipCount = 3; break;
    // Half the page width puts the margin line down the middle; the skip count stays 0.
    case RuledPaperType::Gregg: paper._spacing = Millimetres(8.7); paper._margin = bounds.Width() / 2.0; break;
    case RuledPaperType::Pitman: paper._spacing = Millimetres(12.7); paper._margin = bounds.Width() / 2.0; break;
    // Refusing unlisted values here keeps a page with spacing 0 from being returned.
    default:
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("type"), static_cast<int>(type), QString());
    }
    return paper;
}

QList<std::shared_ptr<IVectorElement2D>> RuledPaper::Draw() const
{
    auto rules = StrokedPath(_ruleColor, _thickness, _matrix);
    if (IsStep(_spacing)) {
        // Raising the lower y leaves the top blank once _matrix flips the path: 3 rows of 7.1 mm
        // keep 21.3 mm clear on a college page.
        const Rectangle2D area(_bounds.MinX(), _bounds.MinY() + _skipCount * _spacing, _bounds.MaxX(), _bounds.MaxY());
        rules->Data()->AddHorizontalLines(area, _spacing);
    }
    if (std::abs(_margin) <= 1e-6)
        return {rules};
    // A vertical line over the full height looks the same flipped, so it needs no _matrix.
    auto margin = StrokedPath(_marginColor, _thickness, Types::Geometry::Matrix2D());
    AddLine(*margin, _bounds.MinX() + _margin, _bounds.MinY(), _bounds.MinX() + _margin, _bounds.MaxY());
    return {rules, margin};
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
