/*
 * Creates and moves callouts, which are a text container with a leader of three points. The
 * CreateNew overloads form a chain: the shortest works out a container, the next finds where the
 * leader meets it, and the last fills the record. A callout's bounds come from its drawn
 * appearance, so they are set after each redraw, both on creation and in Transform.
 */
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"

#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <cmath>

namespace Kestrova::Shared::Document::Data {

using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

// Needs a non-null pointer, as the leader, the container and the text fields are read straight
// from it.
DataFreeTextCallout::DataFreeTextCallout(const std::shared_ptr<Markup::IDocumentFreeTextCallout>& freeText,
                                         bool populateElements)
    : DataMarkupBase(freeText, populateElements)
    , DataTextBoxFields(*freeText)
    , _lineStart(freeText->LineStart())
    , _lineKnee(freeText->LineKnee())
    , _lineEnd(freeText->LineEnd())
    , _lineEndStyle(freeText->LineEndStyle())
    , _textContainer(freeText->TextContainer())
{
}

// Proposes a container of 8 by 4 font sizes beyond the knee, on the side the leader is heading
// for.
Rectangle2D DataFreeTextCallout::GetTextContainer(Point2D start, Point2D knee, float fontSize,
                                                  Document::PageRotation rotation)
{
    const double size = fontSize;
    // Only the width and height of the turned box are used, so where it lands does not matter. The
    // enum's number serves as degrees: font size 10 gives 80 by 40, and a quarter turn makes it 40
    // by 80.
    const auto turned = Rectangle2D(0, 0, 8 * size, 4 * size)
                            .Rotate(Types::Numerics::Angle::FromDegrees(-static_cast<double>(rotation)), Point2D(0, 0))
                            .Bounds();
    const double w = turned.Width();
    const double h = turned.Height();
    const double dx = std::abs(knee.X() - start.X());
    const double dy = std::abs(knee.Y() - start.Y());
    Point2D center;
    // The longer direction of the first segment decides the side, and a tie goes to the
    // horizontal. If start and knee coincide, both distances are 0 and the box goes to the left.
    if (dx >= dy) {
        const double s = knee.X() > start.X() ? 1 : -1;
        // Half the width plus 12 leaves a gap of 12 between knee and box. From start (0, 0) to
        // knee (50, 20) at font size 10, the centre is (102, 20) and the box spans x 62 to 142.
        center = Point2D(knee.X() + s * (w / 2 + 12), knee.Y());
    } else {
        const double s = knee.Y() > start.Y() ? 1 : -1;
        // The same gap vertically: start (0, 0), knee (10, -50) and a height of 40 give a centre
        // at y -82 and a box from -102 to -62.
        center = Point2D(knee.X(), knee.Y() + s * (h / 2 + 12));
    }
    return Rectangle2D::FromCenter(center, w, h);
}

// Moves the geometry but not the font size, so stroke, clearance and the upper limit of the arrow
// head stay as they were.
void DataFreeTextCallout::Transform(const Types::Geometry::Matrix2D& matrix)
{
    _lineKnee = _lineKnee.Transform(matrix);
    _lineEnd = _lineEnd.Transform(matrix);
    _lineStart = _lineStart.Transform(matrix);
    // The container has to stay an upright rectangle, so a turned one is replaced by the box
    // around it. Turning 80 by 40 through 45 degrees gives about 84.9 by 84.9.
    _textContainer = _textContainer.Transform(matrix).Bounds();
    RebuildAppearance();
    // Must follow the redraw, or the bounds would still describe the old position.
    SetBounds(Appearance()->Bounds());
}

// Leaves the bounds alone; Transform and CreateNew copy them from the new appearance afterwards.
void DataFreeTextCallout::RebuildAppearance()
{
    SetAppearance(DataAppearance::From(*this));
}

std::shared_ptr<DataFreeTextCallout> DataFreeTextCallout::CreateNew(
    std::shared_ptr<IPage> page, const QString& text, const QString& fontFamily, Types::Numerics::UFloat fontSize,
    Types::Color::ColorComponents foreground, Types::Color::ColorComponents background, Point2D start, Point2D knee,
    Point2D lineEnd, LineEndStyleValue lineEndStyle, const Rectangle2D& textContainer,
    VerticalAlignmentValue verticalAlignment, HorizontalAlignmentValue horizontalAlignment, FontWeightValue fontWeight,
    FontStyleValue fontStyle, TextDecorationValue textDecoration)
{
    auto record = std::make_shared<DataFreeTextCallout>();
    record->SetContents(text);
    record->SetFontFamily(fontFamily);
    record->SetFontSize(fontSize);
    record->SetForeground(foreground);
    record->SetBackground(background);
    record->SetPage(std::move(page));
    record->_lineStart = start;
    record->_lineKnee = knee;
    record->_lineEnd = lineEnd;
    record->_lineEndStyle = lineEndStyle;
    record->_textContainer = textContainer;
    record->SetVerticalAlignment(verticalAlignment);
    record->SetHorizontalAlignment(horizontalAlignment);
    record->SetFontWeight(fontWeight);
    record->SetFontStyle(fontStyle);
    record->SetTextDecoration(textDecoration);
    record->RebuildAppearance();
    // The bounds cover leader, border and text, so they are known only once the appearance exists.
    record->SetBounds(record->Appearance()->Bounds());
    return record;
}

std::shared_ptr<DataFreeTextCallout> DataFreeTextCallout::CreateNew(
    std::shared_ptr<IPage> page, const QString& text, const Rectangle2D& textContainer, const QString& fontFamily,
    Types::Numerics::UFloat fontSize, Types::Color::ColorComponents foreground, Types::Color::ColorComponents background,
    Point2D start, Point2D knee, LineEndStyleValue lineEndStyle, VerticalAlignmentValue verticalAlignment,
    HorizontalAlignmentValue horizontalAlignment, FontWeightValue fontWeight, FontStyleValue fontStyle,
    TextDecorationValue textDecoration)
{
    // The leader ends on the side of the container nearest to the knee, so the caller need not
    // supply that point.
    return CreateNew(std::move(page), text, fontFamily, fontSize, foreground, background, start, knee,
                     textContainer.GetNearestSidePoint(knee), lineEndStyle, textContainer, verticalAlignment,
                     horizontalAlignment, fontWeight, fontStyle, textDecoration);
}

std::shared_ptr<DataFreeTextCallout> DataFreeTextCallout::CreateNew(
    std::shared_ptr<IPage> page, const QString& text, const QString& fontFamily, Types::Numerics::UFloat fontSize,
    Types::Color::ColorComponents foreground, Types::Color::ColorComponents background, Point2D start, Point2D knee,
    LineEndStyleValue lineEndStyle, VerticalAlignmentValue verticalAlignment, HorizontalAlignmentValue horizontalAlignment,
    FontWeightValue fontWeight, FontStyleValue fontStyle, TextDecorationValue textDecoration)
{
    // The rotation is read before page is moved away below. Without a page the container is sized
    // as if unrotated.
    const auto rotation = page ? page->Rotation() : Document::PageRotation::None;
    const auto container = GetTextContainer(start, knee, fontSize, rotation);
    return CreateNew(std::move(page), text, container, fontFamily, fontSize, foreground, background, start, knee,
                     lineEndStyle, verticalAlignment, horizontalAlignment, fontWeight, fontStyle, textDecoration);
}

} // namespace Kestrova::Shared::Document::Data
