/*
 * Creates a note record whose appearance is a filled circle with a speech bubble icon. Both are
 * laid out in a local square from 0 to the diameter and then, if asked, moved onto the note's
 * place on the page. The record's bounds are that place, while the appearance keeps the local
 * square as its bounds.
 */
#include "Kv.Shared.Document/Data/DataNote.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "Kv.Shared.Types/Numerics/Angle.h"

namespace Kestrova::Shared::Document::Data {

using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

namespace {

// A speech bubble with a text line, for a 31-unit note, y down.
constexpr auto NoteIcon = "M9.40,8.00 L7.00,20.00 L9.40,20.00 L9.20,23.00 L23.30,23.00 L23.30,8.00 L9.40,8.00 "
                          "ZM21.20,15.80 L21.20,21.00 L11.30,21.00 L11.40,20.00 L20.00,20.00 L21.20,15.80 Z";

} // namespace

std::shared_ptr<DataNote> DataNote::CreateNew(const QString& text, Point2D point, std::shared_ptr<IPage> page,
                                              bool createTransform, double noteRadius)
{
    const double r = noteRadius;
    const double d = 2 * r;
    const auto document = page ? page->Document() : nullptr;
    const bool online = document && document->IsOnline();
    // Online the point is the centre, otherwise the corner with the smallest x and largest y. With
    // diameter 31 and point (100, 200), offline bounds run from (100, 169) to (131, 200). A
    // missing page or document counts as offline.
    const auto footprint = online ? Rectangle2D::FromCenter(point, d, d) : Rectangle2D(point.X(), point.Y() - d, point.X() + d, point.Y());
    const Rectangle2D local(0, 0, d, d);
    // With no transform wanted, the drawing stays in the local square.
    const auto placement = createTransform ? local.ComputeTransformation(footprint) : Matrix2D::Identity();

    auto background = std::make_shared<Geometry::Elements::Path2D>();
    background->SetData(Services::ServiceLocator::CanvasServiceLocator::GeometryService()->CreateCircle(Point2D(r, r), r));
    background->SetFill(Types::Color::ColorComponents(0xFF0DBEB2U));
    background->SetTransform(placement);

    auto iconData = std::make_shared<Types::Geometry::PathGeometry2D>(QString::fromLatin1(NoteIcon));
    // The path fits the default diameter only; twice that diameter doubles it.
    if (d != DefaultNoteDiameter)
        iconData = iconData->Clone(Matrix2D::CreateScale(d / DefaultNoteDiameter));
    const double pageDegrees = page ? static_cast<double>(page->Rotation()) : 0.0;
    // Maps y to d - y, turning the y-down path upright: 8 becomes 23 for diameter 31.
    const auto flip = Matrix2D::CreateScale(1, -1) * Matrix2D::CreateTranslation(0, d);
    // Turning about the centre keeps the icon inside the circle, which itself needs no turn.
    const auto rotation = Matrix2D::CreateRotation(Types::Numerics::Angle::ToRadians(pageDegrees), Point2D(r, r));
    auto icon = std::make_shared<Geometry::Elements::Path2D>();
    icon->SetData(std::move(iconData));
    icon->SetFill(Types::Color::ColorComponents(0xFFFFF1B4U));
    // Flip and turn work in local units, so they come before the placement.
    icon->SetTransform(flip * rotation * placement);

    auto appearance = std::make_shared<DataAppearance>();
    appearance->SetBounds(local);
    appearance->AddElement(background);
    appearance->AddElement(icon);

    auto record = std::make_shared<DataNote>();
    record->SetBounds(footprint);
    record->SetContents(text);
    // Moves the page away, so its document and rotation are read earlier.
    record->SetPage(std::move(page));
    record->SetAppearance(std::move(appearance));
    return record;
}

} // namespace Kestrova::Shared::Document::Data
