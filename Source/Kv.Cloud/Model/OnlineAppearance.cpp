/*
 * Turns a cloud record into drawable paths, text and images for the annotation that owns it.
 * Create makes the object and then runs Build, which picks a recipe by the owner's kind and, for
 * lines, polygons, polylines, ink and notes, also writes the owner's shape or bounds. Build ends
 * by folding the appearance's matrix into its paths and text, so those are drawn as they are,
 * while images are made on request and still need the matrix. The getters return empty values when
 * no recipe matched.
 */
#include "Kv.Cloud/Model/OnlineAppearance.h"

#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/Annotations/OnlineLine.h"
#include "Kv.Cloud/Model/Annotations/OnlinePath.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolygon.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolyline.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextHighlight.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextSquiggly.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextStrikeout.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextUnderline.h"
#include "Kv.Cloud/Model/OnlineDocumentImage.h"

#include "Kv.DataModel/Cloud/Extensions/CloudEnumerationExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/FluffyCloud.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include <cmath>

namespace Kestrova::Cloud::Model {

namespace {

namespace Geo = Shared::Types::Geometry;
namespace Markup = Shared::Document::Markup;
using Shared::Document::Data::DataAppearance;
using Shared::Types::Numerics::Angle;
using Shared::Types::Numerics::UFloat;

// The record's first two vertices as opposite corners of a box, before the record's matrix is
// applied. A record with fewer than two throws.
Geo::Rectangle2D AppearanceSpanOf(const Data::AnnotationDto& record)
{
    if (record.Vertices.size() < 2)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The record has too few vertices for its kind."),
                                                     QStringLiteral("annotation"));
    return {record.Vertices[0], record.Vertices[1]};
}

// The direction of the quad's first edge, read after the matrix was applied, so it is the rotation
// seen on the page. An edge from (0, 0) to (0, 10) gives atan2(10, 0), a quarter turn; an edge of
// no length gives 0.
Angle QuadRotationOf(const Geo::Polygon2D& quad)
{
    const auto q0 = quad[0];
    const auto q1 = quad[1];
    return Angle(std::atan2(q1.Y() - q0.Y(), q1.X() - q0.X()));
}

// Shape turned by Rotation gives the vertices where the record's matrix places them, so the two
// must be used together.
struct SplitVertices
{
    Geo::Matrix2D Rotation;
    Geo::Polygon2D Shape;
};

// The vertices in page space with the matrix's rotation taken out, and
// that rotation about their centre.
SplitVertices SplitPoly(const QList<Geo::Point2D>& vertices, const Geo::Matrix2D& matrix)
{
    const auto centre = Geo::Rectangle2D::From(std::span<const Geo::Point2D>(vertices.data(), static_cast<std::size_t>(vertices.size())))
                            .Center();
    // The inverse leaves whatever the matrix does besides rotating, so unrotate followed by
    // rotation is the matrix again. If the matrix is just a turn about this centre, unrotate is
    // the identity and the shape keeps the record's vertices; a turn about another point leaves a
    // shift.
    const auto rotation = Geo::Matrix2D::CreateRotation(matrix.Rotation(), centre);
    const auto unrotate = matrix.Multiply(rotation.Inverse());
    std::vector<Geo::Point2D> points;
    points.reserve(static_cast<std::size_t>(vertices.size()));
    for (const auto& vertex : vertices)
        points.push_back(vertex.Transform(unrotate));
    return {rotation, Geo::Polygon2D(std::move(points))};
}

bool IsFiniteRectangle(const Geo::Rectangle2D& r)
{
    return std::isfinite(r.MinX()) && std::isfinite(r.MinY()) && std::isfinite(r.MaxX()) && std::isfinite(r.MaxY());
}

std::shared_ptr<DataAppearance> OrEmpty(std::shared_ptr<DataAppearance> appearance)
{
    return appearance ? std::move(appearance) : std::make_shared<Shared::Document::Data::DataAppearance>();
}

} // namespace

std::shared_ptr<OnlineAppearance> OnlineAppearance::Create(const Data::AnnotationDto& annotation,
                                                           Annotations::OnlineAnnotation& owner,
                                                           const std::shared_ptr<Shared::Document::IPage>& page)
{
    auto appearance = std::make_shared<OnlineAppearance>(annotation, owner, page);
    appearance->Build();
    return appearance;
}

// The owner is kept as a plain pointer for Build and a weak one for later, so the appearance does
// not keep it alive. The owner must already be held by a shared_ptr: otherwise weak_from_this
// gives an empty pointer and Annotation() returns null.
OnlineAppearance::OnlineAppearance(Data::AnnotationDto annotation, Annotations::OnlineAnnotation& owner,
                                   const std::shared_ptr<Shared::Document::IPage>& page)
    : OnlineElement(std::move(annotation), page), _owner(&owner), _ownerLife(static_cast<OnlineElement&>(owner).weak_from_this())
{
}

void OnlineAppearance::Build()
{
    Update();
    const auto& record = _annotation;
    const auto matrix = Matrix3x2DtoExtensions::ToMatrix2D(record.Matrix);
    auto& owner = *_owner;
    const auto quadOf = [&](const Geo::Rectangle2D& r) { return r.Transform(matrix); };

    // The first matching kind wins, so the order of the tests matters for an owner of more than
    // one kind: a callout is tested before plain free text and keeps its own recipe if it is both.
    // An owner matching none gets no appearance here.
    if (const auto* rectangle = dynamic_cast<const Markup::IDocumentRectangle*>(&owner)) {
        // A rectangle with resources gets no paths, just a placement: GetImages takes the image
        // size from these bounds, and the renderer positions the images by the bounds and the
        // matrix.
        if (!record.ResourceReferences.isEmpty()) {
            _dataAppearance = std::make_shared<Shared::Document::Data::DataAppearance>();
            _dataAppearance->SetMatrix(matrix);
            _dataAppearance->SetBounds(AppearanceSpanOf(record));
        } else {
            auto r = AppearanceSpanOf(record);
            if (rectangle->IsCloudy()) {
                using Shared::Document::Geometry::Graphics::FluffyCloud;
                const UFloat thickness(record.StrokeThickness);
                const Geo::Polygon2D corners{Geo::Point2D(r.MinX(), r.MinY()), Geo::Point2D(r.MaxX(), r.MinY()),
                                             Geo::Point2D(r.MaxX(), r.MaxY()), Geo::Point2D(r.MinX(), r.MaxY())};
                r = FluffyCloud::ComputeBounds(corners, FluffyCloud::ComputeRadius(thickness), thickness);
            }
            const auto quad = quadOf(r);
            _dataAppearance = DataAppearance::From(*rectangle, QuadRotationOf(quad), quad, !rectangle->IsCloudy());
        }
    } else if (const auto* link = dynamic_cast<const Shared::Document::Annotations::IDocumentLink*>(&owner)) {
        _dataAppearance = DataAppearance::From(*link, link->BorderStyle(), record.StrokeThickness, record.StrokeColor,
                                               record.LineStyle);
    } else if (const auto* ellipse = dynamic_cast<const Markup::IDocumentEllipse*>(&owner)) {
        // Widened before the matrix is applied, so the margin scales with it: a thickness of 3
        // under a matrix that doubles sizes gives 6 on the page.
        const auto quad = quadOf(AppearanceSpanOf(record).Inflate(record.StrokeThickness));
        _dataAppearance = DataAppearance::From(*ellipse, QuadRotationOf(quad), quad);
    } else if (const auto* callout = dynamic_cast<const Markup::IDocumentFreeTextCallout*>(&owner)) {
        _dataAppearance = DataAppearance::From(*callout);
    } else if (const auto* text = dynamic_cast<const Markup::IDocumentFreeText*>(&owner)) {
        const auto quad = quadOf(AppearanceSpanOf(record));
        _dataAppearance = DataAppearance::From(*text, QuadRotationOf(quad), quad);
    } else if (auto* line = dynamic_cast<Annotations::OnlineLine*>(&owner)) {
        // Called for its check alone, as the next line reads two vertices.
        AppearanceSpanOf(record);
        const auto pageLine = Geo::Line2D(record.Vertices[0], record.Vertices[1]).Transform(matrix);
        const auto start = pageLine.Point1();
        const auto end = pageLine.Point2();
        const Geo::Point2D middle(start.X() + 0.5 * (end.X() - start.X()), start.Y() + 0.5 * (end.Y() - start.Y()));
        const auto rotation = Geo::Matrix2D::CreateRotation(matrix.Rotation(), middle);
        // The line is stored without its rotation, which the appearance's matrix puts back. With
        // vertices (0, 0) and (10, 0) and a counterclockwise quarter turn, the page line runs from
        // (0, 0) to (0, 10), its middle is (0, 5), and the stored line runs from (-5, 5) to (5,
        // 5). This comes before From, which builds from the owner.
        line->_line = pageLine.Transform(rotation.Inverse());
        _dataAppearance = DataAppearance::From(static_cast<const Markup::IDocumentLine&>(*line));
        _dataAppearance->SetMatrix(rotation);
        line->SetBounds(_dataAppearance->Bounds().Transform(rotation).Bounds());
    } else if (auto* polygon = dynamic_cast<Annotations::OnlinePolygon*>(&owner)) {
        auto split = SplitPoly(record.Vertices, matrix);
        polygon->_shape = split.Shape;
        _dataAppearance = DataAppearance::From(static_cast<const Markup::IDocumentPolygon&>(*polygon));
        _dataAppearance->SetMatrix(split.Rotation);
        polygon->SetBounds(_dataAppearance->Bounds().Transform(split.Rotation).Bounds());
        // Makes the renderer cut the border out of the fill, so that the two do not overlap.
        for (const auto& path : _dataAppearance->Paths())
            path->SetSeparateBorder(true);
    } else if (auto* polyline = dynamic_cast<Annotations::OnlinePolyline*>(&owner)) {
        auto split = SplitPoly(record.Vertices, matrix);
        // Stored before From is handed the owner. From also takes the rotation here, so the bounds
        // below use the matrix the appearance reports.
        polyline->_vertices = QList<Geo::Point2D>(split.Shape.Points().begin(), split.Shape.Points().end());
        _dataAppearance = DataAppearance::From(static_cast<const Markup::IDocumentPolyline&>(*polyline), split.Rotation);
        polyline->SetBounds(_dataAppearance->Bounds().Transform(_dataAppearance->Matrix()).Bounds());
    } else if (auto* ink = dynamic_cast<Annotations::OnlinePath*>(&owner)) {
        const auto geometry = record.InkVertices ? record.InkVertices : std::make_shared<Geo::PathGeometry2D>();
        auto bounds = Shared::Document::Services::ServiceLocator::CanvasServiceLocator::GeometryService()->ComputeBounds(
            *geometry, ink->StrokeThickness());
        const bool flatX = bounds.Width() == 0;
        const bool flatY = bounds.Height() == 0;
        // A stroke flat in just one direction is widened, or its bounds would have no area and the
        // renderer could pass over it: 40 by 0 is inflated by 0.1. A box of 0 by 0 is left as it
        // is.
        if (flatX != flatY)
            bounds = bounds.Inflate(0.1);
        // NaN or infinite bounds must not reach the owner, so a default rectangle takes their
        // place.
        if (!IsFiniteRectangle(bounds))
            bounds = Geo::Rectangle2D();
        auto path = std::make_shared<Shared::Document::Geometry::Elements::Path2D>();
        path->SetStroke(ink->StrokeColor());
        path->SetFill(ink->FillColor());
        path->SetStrokeThickness(ink->StrokeThickness());
        path->SetBlendMode(record.BlendMode == Enumerations::CloudBlendMode::Multiply ? Geo::Enumerations::BlendMode2D::Multiply
                                                                                       : Geo::Enumerations::BlendMode2D::Normal);
        path->SetData(geometry);
        path->SetStartCap(Geo::Enumerations::CapStyle::Round);
        path->SetEndCap(Geo::Enumerations::CapStyle::Round);
        path->SetLineJoin(Geo::Enumerations::LineJoin::Miter);
        _dataAppearance = std::make_shared<Shared::Document::Data::DataAppearance>(bounds, path);
        _dataAppearance->SetMatrix(matrix);
        ink->SetBounds(bounds.Transform(matrix).Bounds());
    } else if (const auto* highlight = dynamic_cast<const Markup::IDocumentTextHighlight*>(&owner)) {
        _dataAppearance = OrEmpty(DataAppearance::CreateTextHighlight(highlight->Regions(), highlight->Color()));
    } else if (const auto* squiggly = dynamic_cast<const Markup::IDocumentTextSquiggly*>(&owner)) {
        _dataAppearance = OrEmpty(
            DataAppearance::CreateTextSquiggly(squiggly->Regions(), squiggly->Color(), squiggly->StrokeThickness()));
    } else if (const auto* strikeout = dynamic_cast<const Markup::IDocumentTextStrikeout*>(&owner)) {
        _dataAppearance = OrEmpty(
            DataAppearance::CreateTextStrikeout(strikeout->Regions(), strikeout->Color(), strikeout->StrokeThickness()));
    } else if (const auto* underline = dynamic_cast<const Markup::IDocumentTextUnderline*>(&owner)) {
        _dataAppearance = OrEmpty(
            DataAppearance::CreateTextUnderline(underline->Regions(), underline->Color(), underline->StrokeThickness()));
    } else if (dynamic_cast<const Markup::IDocumentNote*>(&owner)) {
        if (record.Vertices.isEmpty())
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("A note needs its vertex."), QStringLiteral("annotation"));
        const auto note = Shared::Document::Data::DataNote::CreateNew(owner.Contents(), record.Vertices[0], Page(), true,
                                                                      Shared::Document::Data::DataNote::DefaultNoteRadius);
        _dataAppearance = note->Appearance() ? note->Appearance() : std::make_shared<Shared::Document::Data::DataAppearance>();
        // The note was built at the record's raw vertex, so its appearance and its bounds both
        // take the matrix afterwards.
        _dataAppearance->SetMatrix(matrix);
        owner.SetBounds(note->Bounds().Transform(matrix).Bounds());
    }

    if (_dataAppearance) {
        // Each element's own transform comes first, then the matrix. The matrix stays readable
        // through Matrix(), but applying it again to the paths or text would move them twice.
        const auto dataMatrix = _dataAppearance->Matrix();
        for (const auto& path : _dataAppearance->Paths())
            path->SetTransform(path->Transform().Multiply(dataMatrix));
        for (const auto& text : _dataAppearance->Text())
            text->SetTransform(text->Transform().Multiply(dataMatrix));
    }
}

// The box before Matrix() is applied; the box on the page is Bounds().Transform(Matrix()).
Geo::Rectangle2D OnlineAppearance::Bounds() const
{
    return _dataAppearance ? _dataAppearance->Bounds() : Geo::Rectangle2D();
}

Geo::Matrix2D OnlineAppearance::Matrix() const
{
    return _dataAppearance ? _dataAppearance->Matrix() : Geo::Matrix2D();
}

std::uint32_t OnlineAppearance::PathCount() const
{
    return _dataAppearance ? _dataAppearance->PathCount() : 0;
}

bool OnlineAppearance::UseHighlightMode() const
{
    return _annotation.BlendMode == Enumerations::CloudBlendMode::Multiply;
}

std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> OnlineAppearance::Annotation() const
{
    const auto owner = _ownerLife.lock();
    // Shares ownership with the locked owner but points at its annotation interface, so the result
    // keeps the owner alive while it is held. Once the owner is gone the lock fails, and the plain
    // pointer is not used.
    return owner ? std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>(owner, _owner) : nullptr;
}

QList<std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>> OnlineAppearance::GetPaths() const
{
    return _dataAppearance ? _dataAppearance->Paths() : QList<std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>>();
}

QList<std::shared_ptr<Shared::Document::Objects::IDocumentImage>> OnlineAppearance::GetImages() const
{
    // Each call makes new image objects, one for each reference in the record's order. They share
    // the size of the bounds before the matrix: two references on bounds of 200 by 100 give two
    // images of 200 by 100.
    const auto bounds = Bounds();
    const Geo::Dimensions size(bounds.Width(), bounds.Height());
    QList<std::shared_ptr<Shared::Document::Objects::IDocumentImage>> images;
    images.reserve(_annotation.ResourceReferences.size());
    for (const auto& id : _annotation.ResourceReferences)
        images.append(std::make_shared<OnlineDocumentImage>(id, size, Shared::Types::Numerics::Proportion(_annotation.Opacity)));
    return images;
}

QList<std::shared_ptr<Shared::Document::Geometry::Elements::Text2D>> OnlineAppearance::GetText() const
{
    return _dataAppearance ? _dataAppearance->Text() : QList<std::shared_ptr<Shared::Document::Geometry::Elements::Text2D>>();
}

Geo::Matrix2D OnlineAppearance::ComputeAppearanceSpaceToAnnotSpaceTransform() const
{
    const auto dataMatrix = Matrix();
    const auto owner = _ownerLife.lock();
    if (!owner)
        return dataMatrix;
    // The matrix comes first, then a fit of the resulting box to the owner's bounds. If the box is
    // (0, 0) to (20, 20) and the owner lies at (100, 100) to (140, 120), the fit scales by 2 and 1
    // and shifts by 100, so the corner (20, 20) ends at (140, 120).
    const auto mapped = Bounds().Transform(dataMatrix).Bounds();
    return dataMatrix.Multiply(mapped.ComputeTransformation(owner->Bounds()));
}

} // namespace Kestrova::Cloud::Model
