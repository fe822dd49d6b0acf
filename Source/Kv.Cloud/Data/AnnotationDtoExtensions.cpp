/*
 * Turns cloud annotation records into live objects and document records, and decides which records
 * are fit for that. ToData builds on ToAnnotation, which picks the class by kind and turns an
 * exception into a logged null. IsValid stands apart: neither conversion calls it, so the caller
 * has to check a record first. VertexRuleOf and CreateOnlineAnnotation each switch on the kind, so
 * a new drawable kind needs a case in both. Log entries start from GetLogger and so carry the same
 * identifying properties.
 */
#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"

#include "Kv.Cloud/Model/Annotations/OnlineCallout.h"
#include "Kv.Cloud/Model/Annotations/OnlineCloud.h"
#include "Kv.Cloud/Model/Annotations/OnlineEllipse.h"
#include "Kv.Cloud/Model/Annotations/OnlineImage.h"
#include "Kv.Cloud/Model/Annotations/OnlineLine.h"
#include "Kv.Cloud/Model/Annotations/OnlineLink.h"
#include "Kv.Cloud/Model/Annotations/OnlineNote.h"
#include "Kv.Cloud/Model/Annotations/OnlinePath.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolygon.h"
#include "Kv.Cloud/Model/Annotations/OnlinePolyline.h"
#include "Kv.Cloud/Model/Annotations/OnlineRectangle.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextAnnotation.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextHighlight.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextSquiggly.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextStrikeout.h"
#include "Kv.Cloud/Model/Annotations/OnlineTextUnderline.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/ArcSegment2D.h"
#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/QuadraticBezierSegment2D.h"

#include <cmath>

namespace Kestrova::Cloud::Data {

namespace {

namespace Geo = Shared::Types::Geometry;
namespace CloudAnnotations = Model::Annotations;
using Enumerations::CloudAnnotationType;
using Shared::Diagnostics::Logging::Logger;

// False for NaN as well as for both infinities, in either coordinate.
bool IsFinitePoint(Geo::Point2D point)
{
    return std::isfinite(point.X()) && std::isfinite(point.Y());
}

struct InkCheck
{
    qsizetype Points = 0;
    bool Finite = true;
};

// Counts one start point per figure and one point per segment, so a figure with 3 segments counts
// as 4. Control points and arc values are tested for being finite but not counted.
InkCheck CheckInk(const Geo::PathGeometry2D& ink)
{
    InkCheck check;
    for (const auto& figure : ink.Figures()) {
        // A null figure adds nothing to the count and does not make the ink invalid.
        if (!figure)
            continue;
        check.Points += 1 + static_cast<qsizetype>(figure->Segments().size());
        check.Finite = check.Finite && IsFinitePoint(figure->StartPoint());
        for (const auto& segment : figure->Segments()) {
            // A null segment is skipped here, though the size taken above has already counted it.
            if (!segment)
                continue;
            check.Finite = check.Finite && IsFinitePoint(segment->Point());
            // The point tested above is common to all segments; the further numbers of a curve or
            // an arc can be reached only through its own type.
            if (const auto* bezier = dynamic_cast<const Geo::BezierSegment2D*>(segment.get()))
                check.Finite = check.Finite && IsFinitePoint(bezier->ControlPoint1()) && IsFinitePoint(bezier->ControlPoint2());
            else if (const auto* quadratic = dynamic_cast<const Geo::QuadraticBezierSegment2D*>(segment.get()))
                check.Finite = check.Finite && IsFinitePoint(quadratic->ControlPoint());
            else if (const auto* arc = dynamic_cast<const Geo::ArcSegment2D*>(segment.get()))
                check.Finite = check.Finite && std::isfinite(arc->RadiusX()) && std::isfinite(arc->RadiusY())
                               && std::isfinite(static_cast<double>(arc->Angle().Radians()));
        }
        // Ends the walk once the ink is bound to be refused. The test comes after each whole
        // figure: with figures of 60000 points, the walk stops after the second, at 120000, and
        // does not open a third.
        if (check.Points > AnnotationDtoExtensions::MaximumPointCount)
            break;
    }
    return check;
}

bool IsFiniteMatrix(const Matrix3x2Dto& m)
{
    return std::isfinite(m.M11) && std::isfinite(m.M12) && std::isfinite(m.M21) && std::isfinite(m.M22) && std::isfinite(m.M31)
           && std::isfinite(m.M32);
}

// The count is given where the number of vertices is itself the reason, and the property is left
// out otherwise.
void LogInvalid(const QString& documentId, const AnnotationDto& annotation, const QString& reason,
                std::optional<qsizetype> count = std::nullopt)
{
    auto log = AnnotationDtoExtensions::GetLogger(documentId, annotation);
    log.AsError(QStringLiteral("Invalid Annotation Dto from cloud")).WithProperty(QStringLiteral("reason"), reason);
    if (count)
        log.WithProperty(QStringLiteral("verticeCount"), *count);
    log.Write();
}

// The vertex rule of a kind: the count it accepts, or none for a kind
// that is never valid.
enum class VertexRule { None, Ink, Exactly2, AtLeast3, AtLeast2, Exactly4, NoneOrAtLeast4, Exactly1, Always };

// A kind missing from this switch falls to None, so IsValid refuses it until it is given a rule.
VertexRule VertexRuleOf(CloudAnnotationType type)
{
    switch (type) {
    case CloudAnnotationType::Ink:
        return VertexRule::Ink;
    case CloudAnnotationType::Ellipse:
    case CloudAnnotationType::Rectangle:
    case CloudAnnotationType::Line:
    case CloudAnnotationType::TextInsert:
    case CloudAnnotationType::Cloud:
    case CloudAnnotationType::Hyperlink:
    case CloudAnnotationType::Length:
    case CloudAnnotationType::RectangleArea:
    case CloudAnnotationType::Image:
        return VertexRule::Exactly2;
    case CloudAnnotationType::Polygon:
    case CloudAnnotationType::PolygonArea:
        return VertexRule::AtLeast3;
    case CloudAnnotationType::PolyLine:
    case CloudAnnotationType::PolyLength:
        return VertexRule::AtLeast2;
    case CloudAnnotationType::Callout:
        return VertexRule::Exactly4;
    case CloudAnnotationType::TextStrike:
    case CloudAnnotationType::TextSquiggly:
    case CloudAnnotationType::TextUnderline:
    case CloudAnnotationType::TextHighlight:
        return VertexRule::NoneOrAtLeast4;
    case CloudAnnotationType::Note:
        return VertexRule::Exactly1;
    // These kinds pass with any number of vertices up to the general limit, none included; the
    // later checks in IsValid still apply to them.
    case CloudAnnotationType::DocumentReference:
    case CloudAnnotationType::DocumentDereference:
        return VertexRule::Always;
    default:
        return VertexRule::None;
    }
}

// The default accepts Ink and Always, which set no vertex count. None would be accepted too, but
// IsValid turns it away before calling this.
bool AcceptsCount(VertexRule rule, qsizetype n)
{
    switch (rule) {
    case VertexRule::Exactly2:
        return n == 2;
    case VertexRule::AtLeast3:
        return n >= 3;
    case VertexRule::AtLeast2:
        return n >= 2;
    case VertexRule::Exactly4:
        return n == 4;
    // Passes 0, 4 or 5 vertices, but not 1, 2 or 3. This is the one counted rule that allows an
    // empty list.
    case VertexRule::NoneOrAtLeast4:
        return n == 0 || n >= 4;
    case VertexRule::Exactly1:
        return n == 1;
    default:
        return true;
    }
}

// Goes through OnlineAnnotation::Create, which calls Initialize after construction; an object made
// directly would have neither bounds nor appearance yet.
std::shared_ptr<CloudAnnotations::OnlineAnnotation> CreateOnlineAnnotation(const AnnotationDto& a, const std::shared_ptr<Shared::Document::IPage>& page)
{
    switch (a.Type) {
    case CloudAnnotationType::Ink:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlinePath>(a, page);
    case CloudAnnotationType::Ellipse:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineEllipse>(a, page);
    case CloudAnnotationType::Rectangle:
    // Area and length kinds share the class of their plain shape. The record kept in the object
    // still holds the original Type, so they can be told apart.
    case CloudAnnotationType::RectangleArea:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineRectangle>(a, page);
    case CloudAnnotationType::Line:
    case CloudAnnotationType::Length:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineLine>(a, page);
    case CloudAnnotationType::TextInsert:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineTextAnnotation>(a, page);
    case CloudAnnotationType::Cloud:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineCloud>(a, page);
    case CloudAnnotationType::Polygon:
    case CloudAnnotationType::PolygonArea:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlinePolygon>(a, page);
    case CloudAnnotationType::Hyperlink:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineLink>(a, page);
    case CloudAnnotationType::PolyLine:
    case CloudAnnotationType::PolyLength:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlinePolyline>(a, page);
    case CloudAnnotationType::Callout:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineCallout>(a, page);
    case CloudAnnotationType::Image:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineImage>(a, page);
    case CloudAnnotationType::TextStrike:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineTextStrikeout>(a, page);
    case CloudAnnotationType::TextSquiggly:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineTextSquiggly>(a, page);
    case CloudAnnotationType::TextUnderline:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineTextUnderline>(a, page);
    case CloudAnnotationType::TextHighlight:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineTextHighlight>(a, page);
    case CloudAnnotationType::Note:
        return CloudAnnotations::OnlineAnnotation::Create<CloudAnnotations::OnlineNote>(a, page);
    // DocumentReference and DocumentDereference end up here although IsValid accepts them, so a
    // null for a valid record is not necessarily a failure.
    default:
        return nullptr;
    }
}

} // namespace

std::shared_ptr<Model::Annotations::OnlineAnnotation> AnnotationDtoExtensions::ToAnnotation(const AnnotationDto& annotation,
                                                                        const std::shared_ptr<Shared::Document::IPage>& page,
                                                                        const QString& documentId)
{
    try {
        // Create also builds the bounds and the appearance, so an exception from those steps is
        // caught here as well.
        return CreateOnlineAnnotation(annotation, page);
    } catch (...) {
        // The exception is taken inside the handler, because std::current_exception returns null
        // once the handler has ended.
        GetLogger(documentId, annotation)
            .WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Failed to convert dto to online Annotation object"))
            .Write();
        return nullptr;
    }
}

std::shared_ptr<Shared::Document::Data::DataAnnotationBase>
AnnotationDtoExtensions::ToData(const AnnotationDto& annotation, const std::shared_ptr<Shared::Document::IPage>& page,
                                const QString& documentId)
{
    const auto online = ToAnnotation(annotation, page, documentId);
    // Nothing to log here: ToAnnotation has already logged a failed build, and a kind without an
    // object is no error.
    if (!online)
        return nullptr;
    auto data = Shared::Document::Data::DataAnnotationBase::CreateFrom(online, true, false);
    if (!data)
        return nullptr;
    // The paths are changed in place; a missing appearance or a null path is passed over.
    if (const auto& appearance = data->Appearance())
        for (const auto& path : appearance->Paths())
            if (path)
                path->SetTransform(Geo::Matrix2D::Identity());
    // Only the underline loses its appearance; strikeout, squiggly and highlight keep theirs.
    if (annotation.Type == CloudAnnotationType::TextUnderline)
        data->SetAppearance(nullptr);
    return data;
}

// Checks run from the cheap counts to the walks over all points, and the first failure ends them,
// so a record with several faults is logged with one reason.
bool AnnotationDtoExtensions::IsValid(const AnnotationDto& annotation, const QString& documentId)
{
    const VertexRule rule = VertexRuleOf(annotation.Type);
    // This return comes before any logging, so an unsupported kind is refused silently.
    if (rule == VertexRule::None)
        return false;
    const qsizetype n = annotation.Vertices.size();
    // Ink is judged by InkVertices, not by the vertex list, so an ink record may have an empty
    // list but not a null ink.
    if (rule == VertexRule::Ink && !annotation.InkVertices) {
        LogInvalid(documentId, annotation, QStringLiteral("Ink Vertices missing"));
        return false;
    }
    // AcceptsCount would refuse an empty list under these rules too; the separate test only gives
    // the log a clearer reason.
    if (rule != VertexRule::Ink && rule != VertexRule::Always && rule != VertexRule::NoneOrAtLeast4 && n == 0) {
        LogInvalid(documentId, annotation, QStringLiteral("Vertices missing"));
        return false;
    }
    // A polygon with 2 vertices stops here: its rule is AtLeast3, 2 >= 3 is false, and the log
    // gets the count 2.
    if (!AcceptsCount(rule, n)) {
        LogInvalid(documentId, annotation, QStringLiteral("Invalid Vertices"), n);
        return false;
    }
    // Needed for the rules without an upper bound, and placed before the loop to limit its work.
    // Exactly 100000 vertices pass, 100001 do not.
    if (n > MaximumPointCount) {
        LogInvalid(documentId, annotation, QStringLiteral("Too many vertices"), n);
        return false;
    }
    for (const auto& vertex : annotation.Vertices) {
        if (!IsFinitePoint(vertex)) {
            LogInvalid(documentId, annotation, QStringLiteral("Vertices not finite"));
            return false;
        }
    }
    // Checked whenever ink is present, whatever the kind, so a rectangle that carries ink with a
    // NaN in it is refused too.
    if (annotation.InkVertices) {
        const auto ink = CheckInk(*annotation.InkVertices);
        // Tested before Finite, because CheckInk may have stopped early and Finite then speaks
        // only for the figures it visited.
        if (ink.Points > MaximumPointCount) {
            LogInvalid(documentId, annotation, QStringLiteral("Too many ink points"));
            return false;
        }
        if (!ink.Finite) {
            LogInvalid(documentId, annotation, QStringLiteral("Ink Vertices not finite"));
            return false;
        }
    }
    // The finite test is needed besides the sign test, since NaN < 0 is false and NaN would get
    // through. A thickness of 0 is accepted.
    if (!std::isfinite(annotation.StrokeThickness) || annotation.StrokeThickness < 0) {
        LogInvalid(documentId, annotation, QStringLiteral("Invalid stroke thickness"));
        return false;
    }
    if (!IsFiniteMatrix(annotation.Matrix)) {
        LogInvalid(documentId, annotation, QStringLiteral("Matrix not finite"));
        return false;
    }
    // Written as a negated range so that NaN is refused: each comparison with NaN is false.
    // Testing for < 0 or > 1 instead would let it pass. Both 0 and 1 are valid.
    if (!(annotation.Opacity >= 0 && annotation.Opacity <= 1)) {
        LogInvalid(documentId, annotation, QStringLiteral("Opacity out of range"));
        return false;
    }
    if (!std::isfinite(annotation.ZOrder)) {
        LogInvalid(documentId, annotation, QStringLiteral("Z order not finite"));
        return false;
    }
    return true;
}

AnnotationDto AnnotationDtoExtensions::Clone(const AnnotationDto& annotation)
{
    // Every member, the lists and the ink owned by the copy: collaborators
    // keep the text's style, and an edit of the copy never reaches the source.
    AnnotationDto copy = annotation;
    // Assigning a QList shares its storage until one side changes; building from iterators gives
    // the copy its own storage at once.
    copy.Vertices = QList<Geo::Point2D>(annotation.Vertices.begin(), annotation.Vertices.end());
    copy.LineStyle = QList<double>(annotation.LineStyle.begin(), annotation.LineStyle.end());
    copy.ResourceReferences = QList<QString>(annotation.ResourceReferences.begin(), annotation.ResourceReferences.end());
    // The member is a pointer, so the assignment above leaves both records on the same ink until
    // it is cloned here. Null stays null.
    copy.InkVertices = annotation.InkVertices ? annotation.InkVertices->Clone() : nullptr;
    return copy;
}

// Changes the record in place and returns the same one, so calls can be chained.
// OnlineAnnotation::AnnotationModified stamps its record in the same way with its own code, so a
// new rule for date or revision belongs in both.
AnnotationDto& AnnotationDtoExtensions::Touch(AnnotationDto& annotation)
{
    annotation.LastEdited = QDateTime::currentDateTimeUtc();
    ++annotation.Revision;
    return annotation;
}

// Returns the builder unwritten: the caller adds level and message, then calls Write.
Shared::Diagnostics::Logging::LogBuilder AnnotationDtoExtensions::GetLogger(const QString& documentId, const AnnotationDto& annotation)
{
    auto log = Logger::WithProperty(QStringLiteral("documentId"), documentId);
    log.WithProperty(QStringLiteral("pageId"), annotation.PageId)
        .WithProperty(QStringLiteral("annotationId"), annotation.AnnotationId)
        .WithProperty(QStringLiteral("type"), annotation.Type);
    return log;
}

} // namespace Kestrova::Cloud::Data
