/*
 * Creates rectangle records for four uses: plain, measured, cloud-bordered and picture. The first
 * three fill in a record and let DataAppearance::From draw it, so their fields must be set before
 * that call. A picture instead gets an appearance made directly from the image bytes, with its
 * turn kept in the appearance's matrix and its place on the page in Bounds. No factory here checks
 * that a page was given.
 */
#include "Kv.Shared.Document/Data/DataRectangle.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/FluffyCloud.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <numbers>

namespace Kestrova::Shared::Document::Data {

using Shared::Services::Storage::PhotoOrientation;
using Types::Color::ColorComponents;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Angle;
using Types::Numerics::UFloat;

// Takes no measure and does not read a label back, so Contents is left as the new record has it.
std::shared_ptr<DataRectangle> DataRectangle::CreateNew(std::shared_ptr<IPage> page, const Rectangle2D& bounds,
                                                        UFloat strokeThickness, ColorComponents strokeColor,
                                                        ColorComponents fillColor, QList<double> dashedPattern,
                                                        Types::Geometry::Enumerations::BorderStyle borderStyle)
{
    auto record = std::make_shared<DataRectangle>();
    record->SetBounds(bounds);
    record->SetStrokeThickness(strokeThickness);
    record->SetStrokeColor(strokeColor);
    record->SetFillColor(fillColor);
    record->SetPage(std::move(page));
    record->SetDashedPattern(std::move(dashedPattern));
    record->SetBorderStyle(borderStyle);
    record->SetAppearance(DataAppearance::From(*record));
    return record;
}

// Takes no border style, so the record keeps its default. The measure has to be in place before
// the appearance is generated, because the label is then taken from that appearance.
std::shared_ptr<DataRectangle> DataRectangle::CreateNewWithArea(std::shared_ptr<IPage> page, const Rectangle2D& bounds,
                                                                UFloat strokeThickness, ColorComponents strokeColor,
                                                                ColorComponents fillColor, DataMeasure measure,
                                                                QList<double> dashedPattern)
{
    auto record = std::make_shared<DataRectangle>();
    record->SetBounds(bounds);
    record->SetStrokeThickness(strokeThickness);
    record->SetStrokeColor(strokeColor);
    record->SetFillColor(fillColor);
    record->SetPage(std::move(page));
    record->SetDashedPattern(std::move(dashedPattern));
    record->SetMeasure(std::move(measure));
    record->SetAppearance(DataAppearance::From(*record));
    record->TakeLabelFromAppearance();
    return record;
}

// Sets no page, so the caller has to call SetPage before the record can be tied to one.
std::shared_ptr<DataRectangle> DataRectangle::CreateCloudFromLineDrag(const Types::Geometry::Line2D& line,
                                                                      UFloat strokeThickness, ColorComponents strokeColor,
                                                                      ColorComponents fillColor,
                                                                      QList<double> dashedPattern,
                                                                      Types::Geometry::Enumerations::BorderStyle borderStyle)
{
    const Rectangle2D spanned(line);
    // The corners run counterclockwise in page space, where y points up.
    const Types::Geometry::Polygon2D corners(std::vector<Point2D>{
        {spanned.MinX(), spanned.MinY()},
        {spanned.MaxX(), spanned.MinY()},
        {spanned.MaxX(), spanned.MaxY()},
        {spanned.MinX(), spanned.MaxY()},
    });
    const UFloat radius(strokeThickness * 5);
    auto record = std::make_shared<DataRectangle>();
    // Bounds come from the cloud outline, not from the dragged rectangle. Both the radius and the
    // border effect below grow with the stroke: a thickness of 2 gives a radius of 10 and an
    // intensity of about 2.27.
    record->SetBounds(Geometry::Graphics::FluffyCloud::ComputeBounds(corners, radius, strokeThickness));
    record->SetIsCloudy(true);
    record->SetBorderEffectIntensity(strokeThickness * 1.1333333333333333);
    record->SetStrokeThickness(strokeThickness);
    record->SetStrokeColor(strokeColor);
    record->SetFillColor(fillColor);
    record->SetDashedPattern(std::move(dashedPattern));
    record->SetBorderStyle(borderStyle);
    record->SetAppearance(DataAppearance::From(*record));
    return record;
}

// Works out the size in the picture's own unturned frame, then turns the result onto the page. For
// example, with maxBounds 200 × 100, Rotate90, width 60 and height 90, the frame is 90 × 60 and
// the room 100 × 200. The picture fits at natural size, and the turn back makes it 60 × 90 on the
// page, centred in maxBounds.
std::shared_ptr<DataRectangle> DataRectangle::CreateNewImage(std::shared_ptr<IPage> page, const Rectangle2D& maxBounds,
                                                             bool forceMaxBounds, bool isUpright, QByteArray imageStream,
                                                             std::uint32_t width, std::uint32_t height,
                                                             PhotoOrientation orientation)
{
    const auto value = static_cast<std::int32_t>(orientation);
    // Checked as a number, since an enum variable can hold a value that no enumerator names.
    if (value < 0 || value > 8)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("orientation"), value,
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    double w = width;
    double h = height;
    double angle = 0;
    switch (orientation) {
    case PhotoOrientation::Rotate90:
        // Swapping the sides first means that the quarter turn swaps them back, so the picture
        // ends up width by height as passed when no page rotation is added.
        std::swap(w, h);
        angle = std::numbers::pi / 2;
        break;
    case PhotoOrientation::Rotate180:
        angle = std::numbers::pi;
        break;
    case PhotoOrientation::Rotate270:
        std::swap(w, h);
        angle = 3 * std::numbers::pi / 2;
        break;
    // Other accepted orientations keep the sides as they are and add no turn.
    default:
        break;
    }
    // The page's rotation is taken as degrees and added to the photo's own turn: Rotate90 on a
    // page rotated by 90 makes a half turn. Without a page only the photo's orientation counts.
    if (isUpright && page)
        angle += Angle::ToRadians(static_cast<double>(page->Rotation()));

    // Turning maxBounds back by the same angle gives the space the picture has before it is
    // turned. The turn is about the centre, so the room and maxBounds share their centre.
    const auto room = maxBounds.Rotate(Angle(-angle), maxBounds.Center()).Bounds();
    const auto natural = Rectangle2D::FromCenter(room.Center(), w, h);
    // Natural size counts one pixel as one page unit. It is kept only when it fits and the caller
    // does not force the bounds; otherwise FitInside sets the size.
    auto placed = !forceMaxBounds && room.Contains(natural) ? natural : natural.FitInside(room);
    // Centres the picture in maxBounds, whatever position FitInside gave it.
    placed = placed.MoveCenter(maxBounds.Center());

    auto record = std::make_shared<DataRectangle>();
    record->SetPage(page);
    // Bounds must be upright, so they store the box around the turned picture; a quarter turn
    // swaps its width and height.
    record->SetBounds(placed.Rotate(Angle(angle), placed.Center()).Bounds());
    // The appearance keeps the picture's full pixel size, even when the placed rectangle is
    // smaller.
    auto appearance = std::make_shared<DataAppearance>(Rectangle2D(0, 0, w, h), std::move(imageStream),
                                                       Types::Numerics::Proportion(1.0));
    // Must use the same angle as Bounds above, or the drawn picture and its box would disagree.
    appearance->SetMatrix(appearance->Matrix().Multiply(Matrix2D::CreateRotation(angle, natural.Center())));
    record->SetAppearance(std::move(appearance));
    return record;
}

// Forwards the size and orientation from properties, so the same orientation check applies.
std::shared_ptr<DataRectangle> DataRectangle::CreateNewImage(std::shared_ptr<IPage> page, const Rectangle2D& maxBounds,
                                                             bool forceMaxBounds, bool isUpright, QByteArray imageStream,
                                                             const Shared::Services::Storage::FilePropertiesImage& properties)
{
    return CreateNewImage(std::move(page), maxBounds, forceMaxBounds, isUpright, std::move(imageStream), properties.Width,
                          properties.Height, properties.Orientation);
}

} // namespace Kestrova::Shared::Document::Data
