/*
 * Turns text boxes and callouts into DataAppearance objects made of vector paths. Each From reads
 * a record's fields and page rotation and hands them to CreateText or CreateCallout, and both get
 * their text outlines from CreateTextPath through the geometry service. A text box keeps the
 * bounds it was given, while a callout adds a leader and a border and takes the union of the three
 * paths' bounds. The records are only read, and nothing is kept here between calls.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"

#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace Kestrova::Shared::Document::Data {

using Geometry::Elements::IVectorElement2D;
using Geometry::Elements::Path2D;
using Types::Color::ColorComponents;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::UDouble;
using Types::Numerics::UFloat;
namespace GeoEnum = Types::Geometry::Enumerations;

namespace {

// Asks the locator at each use, so no pointer to the service is held in this file.
std::shared_ptr<Services::Geometry::IGeometryService> TextGeometryService()
{
    return Services::ServiceLocator::CanvasServiceLocator::GeometryService();
}

// A record that is not on a page yet counts as unrotated, so it can be drawn before its page is
// set.
Document::PageRotation RotationOf(const DataPageElementBase& record)
{
    return record.Page() ? record.Page()->Rotation() : Document::PageRotation::None;
}

} // namespace

// Lays the text out in a box at the origin, then maps that box onto bounds with one matrix. The
// factors apply from left to right: move to bounds, flip, turn, shift back. Each turn swings the
// box out of bounds and the translation after it brings it back, so a pivot and its shift must
// change together.
std::shared_ptr<Path2D> DataAppearance::CreateTextPath(const QString& text, const QString& fontFamily, UFloat fontSize,
                                                       ColorComponents foreground, const Rectangle2D& bounds,
                                                       Document::PageRotation rotation,
                                                       GeoEnum::VerticalAlignment verticalAlignment,
                                                       GeoEnum::HorizontalAlignment horizontalAlignment,
                                                       GeoEnum::FontWeight fontWeight, GeoEnum::FontStyle fontStyle,
                                                       GeoEnum::TextDecoration textDecoration)
{
    const double w = bounds.Width();
    const double h = bounds.Height();
    // The flip mirrors y about the centre of bounds, so an unrotated box keeps its place and only
    // its vertical direction is reversed: with y from 100 to 140, 110 becomes 130.
    auto transform = Matrix2D::CreateTranslation(bounds.MinX(), bounds.MinY())
                     * Matrix2D::CreateScale(1, -1, bounds.Center());
    Types::Geometry::Dimensions box{UDouble(w), UDouble(h)};
    switch (rotation) {
    case Document::PageRotation::None:
        break;
    case Document::PageRotation::Clockwise90:
        // Minus three quarters of a full turn lands where plus a quarter turn does. With bounds
        // 100 by 20 at the origin, the 20 by 100 layout box covers x 0 to 20 and y -80 to 20 after
        // the flip. The turn about (0, 0) gives x -20 to 80 and y 0 to 20, and the shift by h = 20
        // gives x 0 to 100.
        transform = transform * Matrix2D::CreateRotation(-4.71238898038469, bounds.BottomLeft())
                    * Matrix2D::CreateTranslation(h, 0);
        // The layout width is the height of bounds here, because the lines of text run along that
        // side once turned.
        box = Types::Geometry::Dimensions(UDouble(h), UDouble(w));
        break;
    case Document::PageRotation::Clockwise180:
        // A half turn keeps width and height, so box is not swapped. About the top left corner it
        // lands to the left of bounds and above, hence the shift by both w and -h.
        transform = transform * Matrix2D::CreateRotation(-std::numbers::pi, bounds.TopLeft())
                    * Matrix2D::CreateTranslation(w, -h);
        break;
    case Document::PageRotation::Clockwise270:
        // This turn leaves the box at the right height but wholly to the left of bounds, so only w
        // is added. Bounds of 100 by 20 at the origin give x -100 to 0 before the shift.
        transform = transform * Matrix2D::CreateRotation(-std::numbers::pi / 2, bounds.TopLeft())
                    * Matrix2D::CreateTranslation(w, 0);
        box = Types::Geometry::Dimensions(UDouble(h), UDouble(w));
        break;
    default:
        // An unknown rotation stops here, before the geometry service is asked for anything.
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("rotation"), static_cast<int>(rotation),
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    }
    auto path = std::make_shared<Path2D>();
    path->SetData(TextGeometryService()->CreateText(text, fontFamily, static_cast<double>(fontSize), box, transform, verticalAlignment,
                                        horizontalAlignment, fontWeight, fontStyle, textDecoration));
    path->SetFill(foreground);
    path->SetStroke(foreground);
    // The outline has the text colour but no width, so it does not thicken the letters.
    path->SetStrokeThickness(UFloat());
    return path;
}

// The appearance takes bounds as given instead of measuring the text, and nothing is cropped here,
// unlike in CreateCallout.
std::shared_ptr<DataAppearance> DataAppearance::CreateText(const QString& text, const QString& fontFamily, UFloat fontSize,
                                                           ColorComponents foreground, ColorComponents,
                                                           const Rectangle2D& bounds, Document::PageRotation rotation,
                                                           GeoEnum::VerticalAlignment verticalAlignment,
                                                           GeoEnum::HorizontalAlignment horizontalAlignment,
                                                           GeoEnum::FontWeight fontWeight, GeoEnum::FontStyle fontStyle,
                                                           GeoEnum::TextDecoration textDecoration)
{
    return std::make_shared<DataAppearance>(
        bounds, CreateTextPath(text, fontFamily, fontSize, foreground, bounds, rotation, verticalAlignment, horizontalAlignment,
                               fontWeight, fontStyle, textDecoration));
}

std::shared_ptr<DataAppearance>
DataAppearance::CreateCallout(const QString& text, const QString& fontFamily, UFloat fontSize, ColorComponents foreground,
                              ColorComponents background, const Rectangle2D& textContainer, Document::PageRotation rotation,
                              Point2D lineStart, Point2D lineKnee, Point2D lineEnd,
                              GeoEnum::VerticalAlignment verticalAlignment, GeoEnum::HorizontalAlignment horizontalAlignment,
                              GeoEnum::FontWeight fontWeight, GeoEnum::FontStyle fontStyle,
                              GeoEnum::TextDecoration textDecoration)
{
    // Keeps the text off the border, whose stroke reaches inwards by half its thickness. At font
    // size 12 the clearance is 2.1 and the stroke 1.5, which leaves 1.35 between them. The
    // container must be more than twice the clearance in both directions for inner to keep its
    // minimum below its maximum.
    const double clearance = fontSize * 0.175;
    const Rectangle2D inner(textContainer.MinX() + clearance, textContainer.MinY() + clearance,
                            textContainer.MaxX() - clearance, textContainer.MaxY() - clearance);
    auto textPath = CreateTextPath(text, fontFamily, fontSize, foreground, inner, rotation, verticalAlignment,
                                   horizontalAlignment, fontWeight, fontStyle, textDecoration);
    const UFloat strokeThickness(static_cast<float>(fontSize * 0.125F));

    auto leaderData = std::make_shared<Types::Geometry::PathGeometry2D>();
    const std::array<Point2D, 3> leaderPoints{lineStart, lineKnee, lineEnd};
    leaderData->Figures().push_back(Types::Geometry::PathFigure2D::CreateAsLines(leaderPoints, 0));
    // The head grows with the font but takes at most 40 percent of the first segment. At font size
    // 12 it is 6 long, and a segment of 10 cuts it to 4.
    const float headLength =
        std::min(static_cast<float>(fontSize) * 0.5F, static_cast<float>(lineStart.DistanceTo(lineKnee)) * 0.4F);
    // The line runs from knee to start, so the head belongs to the start of the leader. Without a
    // head the leader is just the two segments.
    if (auto head = Geometry::Graphics::LineArrow::CreateOpenArrow(Types::Geometry::Line2D(lineKnee, lineStart),
                                                                   UFloat(headLength),
                                                                   Types::Numerics::Angle(std::numbers::pi / 4)))
        leaderData->Figures().push_back(std::move(head));
    auto leader = std::make_shared<Path2D>();
    leader->SetData(std::move(leaderData));
    leader->SetStrokeThickness(strokeThickness);
    leader->SetStroke(foreground);

    auto border = std::make_shared<Path2D>();
    border->SetData(std::make_shared<Types::Geometry::PathGeometry2D>(
        Types::Geometry::PathFigure2D::CreateRectangle(textContainer, true)));
    border->SetStrokeThickness(strokeThickness);
    border->SetStroke(foreground);
    border->SetFill(background);

    // Cropping to inner stops long text from running over the border. It must come before the
    // bounds are computed, or the part cut off would still count. A path without data is left as
    // it is.
    if (textPath->Data())
        textPath->SetData(TextGeometryService()->CropGeometry(*textPath->Data(), inner));

    const QList<std::shared_ptr<IVectorElement2D>> elements{leader, border, textPath};
    Rectangle2D bounds;
    for (const auto& element : elements) {
        const auto own = element->ComputeBounds();
        // While bounds is empty the next element's box replaces it instead of being joined, so an
        // empty rectangle never pulls the union towards itself.
        bounds = bounds.IsEmpty() ? own : bounds.Union(own);
    }
    return std::make_shared<DataAppearance>(bounds, elements);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataFreeText& data)
{
    return CreateText(data.Contents(), data.FontFamily(), data.FontSize(), data.Foreground(), data.Background(), data.Bounds(),
                      RotationOf(data), data.VerticalAlignment(), data.HorizontalAlignment(), data.FontWeight(),
                      data.FontStyle(), data.TextDecoration());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataFreeTextCallout& data)
{
    // The text is laid out in TextContainer and not in Bounds, which for a callout also takes in
    // the leader.
    return CreateCallout(data.Contents(), data.FontFamily(), data.FontSize(), data.Foreground(), data.Background(),
                         data.TextContainer(), RotationOf(data), data.LineStart(), data.LineKnee(), data.LineEnd(),
                         data.VerticalAlignment(), data.HorizontalAlignment(), data.FontWeight(), data.FontStyle(),
                         data.TextDecoration());
}

} // namespace Kestrova::Shared::Document::Data
