/*
 * Holds a page, a polygon and a border style, and answers the whole polygon annotation interface
 * from them. What the three setters do not cover is a constant or is worked out on the call. The
 * setters only replace the value and notify nobody, so whoever shows the preview has to refresh it
 * after a change.
 */
#pragma once

#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"

#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QList>

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// The snapshot tool's region as a polygon annotation that exists only in
// memory: the selection shows and handles it like a selected annotation
// while nothing is created in the document.
class SnapshotPreview final : public Document::Markup::IDocumentPolygon
{
public:
    // Both arguments are stored unchecked; a null page comes back as null from Page().
    SnapshotPreview(Types::Geometry::Polygon2D shape, std::shared_ptr<Document::IPage> page);

    // The page is shared, so it stays alive as long as the preview holds it; setting another page
    // or null lets go of it.
    void SetPage(std::shared_ptr<Document::IPage> value) { _page = std::move(value); }
    // Bounds, Shape and the hit tests all read this one polygon, so they change together.
    void SetShape(Types::Geometry::Polygon2D value) { _shape = std::move(value); }
    void SetBorderStyle(Types::Geometry::Enumerations::BorderStyle value) { _borderStyle = value; }

    Document::Objects::DocumentObjectType ObjectType() const override;

    std::shared_ptr<Document::IPage> Page() const override { return _page; }
    Types::Geometry::Rectangle2D Bounds() const override { return _shape.Bounds(); }
    std::int32_t Index() const override { return -1; }
    float ZIndex() const override { return -1.0F; }

    Document::Annotations::AnnotationType Type() const override;
    QString Id() const override { return QString(""); }
    std::optional<QDateTime> DateCreated() const override;
    std::optional<QDateTime> DateModified() const override;
    // Callers have to allow for null here, as there is no appearance to hand out.
    std::shared_ptr<Document::Elements::IDocumentAppearance> Appearance() const override { return nullptr; }
    QString Contents() const override { return QString(""); }
    Types::Numerics::Angle Rotation() const override;
    // The preview sits among the selected annotations that callers hit-test,
    // so it answers by its polygon.
    bool HitTest(Types::Geometry::Point2D pagePoint) const override;
    bool HitTest(const Types::Geometry::Line2D& pageLine) const override;
    bool HitTest(const Types::Geometry::Rectangle2D& pageRegion) const override;
    bool HitTest(const Types::Geometry::Circle2D& circle) const override;
    // Nothing to do, since no date is stored and DateModified reports the current time.
    void TouchDateModified() override {}

    QString Author() const override { return QString(""); }
    Types::Numerics::Proportion Opacity() const override;
    bool IsInGroup() const override { return false; }
    QString PrimaryGroupMemberId() const override { return {}; }
    QStringList GroupMemberIds() const override { return QStringList(); }

    Types::Numerics::UFloat StrokeThickness() const override;
    Types::Color::ColorComponents StrokeColor() const override { return Types::Color::ColorComponents(0U); }
    Types::Color::ColorComponents FillColor() const override { return Types::Color::ColorComponents(0U); }
    bool IsCloudy() const override { return false; }
    double BorderEffectIntensity() const override { return 0.0; }
    std::optional<Document::Data::DataMeasure> Measure() const override { return std::nullopt; }
    QList<double> DashedPattern() const override { return _dashedPattern; }
    Types::Geometry::Enumerations::BorderStyle BorderStyle() const override { return _borderStyle; }

    // Hands out a copy; changing it leaves the preview as it is, and SetShape is the way to alter
    // the region.
    Types::Geometry::Polygon2D Shape() const override { return _shape; }

private:
    std::shared_ptr<Document::IPage> _page;
    Types::Geometry::Polygon2D _shape;
    Types::Geometry::Enumerations::BorderStyle _borderStyle = Types::Geometry::Enumerations::BorderStyle::None;
    // No setter fills this, so DashedPattern gives an empty list whatever the border style.
    QList<double> _dashedPattern;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
