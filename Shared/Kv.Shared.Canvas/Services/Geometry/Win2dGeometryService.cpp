/*
 * Measures, builds and hit-tests shapes and text by turning the model's geometry into
 * QPainterPath, letting Qt do the work and converting the result back. Text first goes through
 * ResolveFontFamily, then is laid out in the pixels of a QRawFont and scaled back to points, with
 * 1.12 times the font size as the usual line height. Install places one instance behind the canvas
 * service locator. The operations keep no state between calls, apart from a process-wide,
 * mutex-guarded cache of the width class chosen for a font family.
 */
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"
#include "Kv.Shared.Document/Services/ServiceLocator/ICanvasServiceLocator.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/LogBuilder.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <QFont>
#include <QHash>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace Kestrova::Shared::Canvas::Services::Geometry {

using Types::Geometry::Matrix2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
namespace GeoEnum = Types::Geometry::Enumerations;

namespace {

// An empty rectangle at the origin becomes a default Rectangle2D; an empty one elsewhere keeps its
// position. The model's rectangle is built from two corners, not from a corner and a size.
Rectangle2D FromQt(const QRectF& rectangle)
{
    if (rectangle.isNull() && rectangle.topLeft().isNull())
        return {};
    return {rectangle.left(), rectangle.top(), rectangle.right(), rectangle.bottom()};
}

// M31 and M32 are the translation. In Qt's convention the left factor of a product is applied
// first, which callers rely on when they chain transforms.
QTransform ToQt(const Matrix2D& m)
{
    return {m.M11(), m.M12(), m.M21(), m.M22(), m.M31(), m.M32()};
}

// Qt has no triangular cap, so it is given the square one, which reaches equally far past the end
// of the line.
Qt::PenCapStyle CapOf(GeoEnum::CapStyle cap)
{
    switch (cap) {
    case GeoEnum::CapStyle::Round:
        return Qt::RoundCap;
    case GeoEnum::CapStyle::Square:
    case GeoEnum::CapStyle::Triangle:
        return Qt::SquareCap;
    default:
        return Qt::FlatCap;
    }
}

// Anything but round and bevel is mitred; the SVG form of the join falls back to a bevel once the
// miter limit is exceeded.
Qt::PenJoinStyle JoinOf(GeoEnum::LineJoin join)
{
    switch (join) {
    case GeoEnum::LineJoin::Round:
        return Qt::RoundJoin;
    case GeoEnum::LineJoin::Bevel:
        return Qt::BevelJoin;
    default:
        return Qt::SvgMiterJoin;
    }
}

QRectF StrokedBounds(const QPainterPath& path, double thickness, Qt::PenCapStyle cap, Qt::PenJoinStyle join,
                     double miterLimit)
{
    // Without a thickness the bare outline is measured. The stroker must not be asked, because it
    // treats a width of zero or less as one.
    if (thickness <= 0)
        return path.boundingRect();
    QPainterPathStroker stroker;
    stroker.setWidth(thickness);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    // Qt's miter limit is in half widths, as PDF's is.
    stroker.setMiterLimit(miterLimit);
    return stroker.createStroke(path).boundingRect();
}

QFont FontOf(const QString& family, float size, GeoEnum::FontWeight weight, GeoEnum::FontStyle style)
{
    QFont font(family);
    font.setPointSizeF(size);
    font.setWeight(weight == GeoEnum::FontWeight::Bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style == GeoEnum::FontStyle::Italic);
    return font;
}

// A face's width class (1 ultra-condensed to 9 ultra-expanded) from its
// OS/2 table; normal when the table is missing or short.
int WidthClassOf(const QFont& face)
{
    const QByteArray os2 = QRawFont::fromFont(face).fontTable("OS/2");
    if (os2.size() < 8)
        return 5;
    // Font tables are big-endian: bytes 00 03 give class 3. The casts keep a byte of 0x80 or more
    // from being sign-extended.
    const int widthClass = (static_cast<unsigned char>(os2[6]) << 8) | static_cast<unsigned char>(os2[7]);
    return widthClass >= 1 && widthClass <= 9 ? widthClass : 5;
}

// Text is set extra-condensed in the family's face nearest that width, as
// font matching does: the widest face no wider than asked, else the narrowest
// one wider. A family without narrow faces keeps its normal one: Qt would
// otherwise squeeze the glyphs themselves.
void UseNearestExtraCondensedFace(QFont& font)
{
    constexpr int ExtraCondensed = 2;
    // Stretch percentages indexed by width class, so class 2 gives 62 and class 5 gives 100. Slot
    // 0 is filler, as classes start at 1.
    static constexpr std::array<int, 10> Percent{100, 50, 62, 75, 87, 100, 112, 125, 150, 200};
    // The faces of a family do not change while the process runs.
    static std::mutex lock;
    static QHash<QString, int> chosenByFamily;
    const QString family = font.family();
    int chosen = 0;
    {
        const std::scoped_lock held(lock);
        chosen = chosenByFamily.value(family, 0);
    }
    // Zero means the family has not been looked up yet. The font database is queried without
    // holding the lock, so two threads may both do the search; they reach the same answer and the
    // second insert changes nothing.
    if (chosen == 0) {
        int narrowest = 0;
        int wider = 10;
        for (const QString& style : QFontDatabase::styles(family)) {
            const int widthClass = WidthClassOf(QFontDatabase::font(family, style, 12));
            if (widthClass <= ExtraCondensed)
                narrowest = std::max(narrowest, widthClass);
            else
                wider = std::min(wider, widthClass);
        }
        // A family with classes 3 and 5 has nothing at 2 or below, so the narrower of the two, 3,
        // is chosen and set at 75 percent. With 1 and 5 it is 1, at 50 percent. A family that
        // lists no styles counts as normal.
        chosen = narrowest > 0 ? narrowest : (wider < 10 ? wider : 5);
        const std::scoped_lock held(lock);
        chosenByFamily.insert(family, chosen);
    }
    if (chosen != 5)
        font.setStretch(Percent[static_cast<std::size_t>(chosen)]);
}

} // namespace

QString Win2dGeometryService::ResolveFontFamily(const QString& fontFamily)
{
    // Families that files and measurement labels name, by their metric
    // twins; the generic family needs no word in the log.
    static const QHash<QString, QString> twins{
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Sans-Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
    };
    // The order of the list decides. Each name is tried as it stands and then through its twin
    // before the next is looked at, so an early name's twin wins over a later name that is
    // installed.
    for (auto candidate : fontFamily.split(u',', Qt::SkipEmptyParts)) {
        candidate = candidate.trimmed();
        // Only what follows the last hash sign is the family: "fonts/a.ttf#Name" is looked up as
        // "Name".
        if (const auto hash = candidate.lastIndexOf(u'#'); hash >= 0)
            candidate = candidate.mid(hash + 1);
        candidate.remove(u'\'');
        candidate.remove(u'"');
        if (candidate.isEmpty())
            continue;
        if (QFontDatabase::hasFamily(candidate))
            return candidate;
        if (const auto twin = twins.constFind(candidate); twin != twins.cend() && QFontDatabase::hasFamily(*twin))
            return *twin;
    }
    // Also reached for an empty list. The fallback is returned without checking that it is
    // installed.
    Diagnostics::Logging::Logger::AsWarning(QStringLiteral("Font family not installed; using the fallback"))
        .WithProperty(QStringLiteral("FontFamily"), fontFamily)
        .WithProperty(QStringLiteral("Fallback"), FallbackFontFamily())
        .Write();
    return FallbackFontFamily();
}

void Win2dGeometryService::Install()
{
    // Creates its service once and hands out that same shared instance on each request.
    class Locator final : public Document::Services::ServiceLocator::ICanvasServiceLocator
    {
    public:
        std::shared_ptr<Document::Services::Geometry::IGeometryService> GeometryService() const override { return _service; }

    private:
        std::shared_ptr<Document::Services::Geometry::IGeometryService> _service = std::make_shared<Win2dGeometryService>();
    };
    Document::Services::ServiceLocator::CanvasServiceLocator::Initialise(std::make_shared<Locator>());
}

// The thickness is centred on the outline with flat ends, so a horizontal line from 0 to 10 with
// thickness 2 measures 10 by 2.
Rectangle2D Win2dGeometryService::ComputeBounds(const PathGeometry2D& geometry, Types::Numerics::UFloat strokeThickness) const
{
    return FromQt(StrokedBounds(PainterPathConversion::ToPainterPath(geometry), strokeThickness, Qt::FlatCap,
                                Qt::SvgMiterJoin, 10));
}

Rectangle2D Win2dGeometryService::ComputeBounds(const Document::Geometry::Elements::Path2D& path) const
{
    if (!path.Data())
        return {};
    const auto outline = PainterPathConversion::ToPainterPath(*path.Data());
    const auto stroked = path.StrokeThickness() > 0
                             ? [&] {
                                   QPainterPathStroker stroker;
                                   stroker.setWidth(path.StrokeThickness());
                                   stroker.setCapStyle(CapOf(path.StartCap()));
                                   stroker.setJoinStyle(JoinOf(path.LineJoin()));
                                   stroker.setMiterLimit(path.MiterLimit());
                                   return stroker.createStroke(outline);
                               }()
                             : outline;
    // Stroking comes before the transform, so the thickness is scaled with the shape: 2 under a
    // scale of 3 counts as 6. The start cap serves for both ends.
    return FromQt(ToQt(path.Transform()).map(stroked).boundingRect());
}

Rectangle2D Win2dGeometryService::ComputeBounds(const Document::Geometry::Elements::Text2D& text) const
{
    const float size = text.FontSize();
    // Qt is asked for two weights here: 600 and above are measured as bold, lighter ones as
    // normal.
    const auto font = FontOf(ResolveFontFamily(text.FontFamily()), size,
                             text.FontWeight() >= 600 ? GeoEnum::FontWeight::Bold : GeoEnum::FontWeight::Normal,
                             GeoEnum::FontStyle::Normal);
    const QFontMetricsF metrics(font);
    const QRawFont raw = QRawFont::fromFont(font);
    // Converts pixels to points. A 12 point font that Qt renders at 16 pixels gives 0.75. An
    // invalid raw font leaves the scale at 1.
    const double scale = raw.pixelSize() > 0 ? size / raw.pixelSize() : 1.0;
    const auto lines = text.Text().split(u'\n');
    double width = 0;
    for (const auto& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line) * scale);
    // Three lines at size 10 without a line height of their own take 3 * 11.2 = 33.6. Splitting
    // keeps empty parts, so blank lines count, and empty text still has the height of one line
    // with no width.
    const double lineHeight = text.LineHeight() > 0 ? static_cast<double>(text.LineHeight()) : 1.12 * size;
    const Rectangle2D box(0, 0, width, static_cast<double>(lines.size()) * lineHeight);
    return box.Transform(text.Transform()).Bounds();
}

std::shared_ptr<PathGeometry2D> Win2dGeometryService::CreateCircle(Point2D center, double radius) const
{
    QPainterPath path;
    path.addEllipse(QPointF(center.X(), center.Y()), radius, radius);
    auto geometry = PainterPathConversion::FromPainterPath(path);
    // An ellipse ends in a curve, while FromPainterPath marks a figure closed just on a line back
    // to its start, so closure is set here.
    for (auto& figure : geometry->Figures())
        figure->SetIsClosed(true);
    return geometry;
}

std::shared_ptr<PathGeometry2D>
Win2dGeometryService::CreateText(const QString& text, const QString& fontFamily, double fontSize,
                                 const Types::Geometry::Dimensions& dimensions, const Matrix2D& transform,
                                 GeoEnum::VerticalAlignment verticalAlignment, GeoEnum::HorizontalAlignment horizontalAlignment,
                                 GeoEnum::FontWeight fontWeight, GeoEnum::FontStyle fontStyle,
                                 GeoEnum::TextDecoration textDecoration) const
{
    // Other styles and weights are refused before anything else, even when the text is empty.
    if ((fontStyle != GeoEnum::FontStyle::Normal && fontStyle != GeoEnum::FontStyle::Italic)
        || (fontWeight != GeoEnum::FontWeight::Normal && fontWeight != GeoEnum::FontWeight::Bold))
        throw Diagnostics::ArgumentException(QStringLiteral("No valid conversion"));
    const float size = static_cast<float>(fontSize);
    // Written as a negation so that a NaN size is caught too. There is nothing to draw, so the
    // caller gets an empty geometry rather than null.
    if (!(size > 0) || text.isEmpty())
        return std::make_shared<PathGeometry2D>();
    QFont font = FontOf(ResolveFontFamily(fontFamily), size, fontWeight, fontStyle);
    UseNearestExtraCondensedFace(font);
    const QRawFont probe = QRawFont::fromFont(font);
    // Qt lays out in pixels of the point size at the screen's resolution:
    // everything is scaled back to points at the end.
    const double scale = probe.pixelSize() > 0 ? size / probe.pixelSize() : 1.0;
    // Layout distances are divided by the scale now because the outlines are multiplied by it at
    // the end. At size 12 and scale 0.75 the spacing is 17.92 pixels, which comes back as 13.44
    // points.
    const double lineSpacing = 1.12 * size / scale;
    const double firstBaseline = 0.87 * size / scale;
    const double boxWidth = dimensions.Width() / scale;

    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the box is broken inside rather than left to run over the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    switch (horizontalAlignment) {
    case GeoEnum::HorizontalAlignment::Center:
        option.setAlignment(Qt::AlignHCenter);
        break;
    case GeoEnum::HorizontalAlignment::Right:
        option.setAlignment(Qt::AlignRight);
        break;
    default:
        option.setAlignment(Qt::AlignLeft);
        break;
    }
    layout.setTextOption(option);
    layout.beginLayout();
    int lineCount = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the next line is created, since it decides where this line
        // breaks and so where the next one starts.
        line.setLineWidth(boxWidth);
        // Qt positions a line by its top. Taking off the line's own ascent puts baselines at an
        // even spacing, even when a substitute font makes one line taller.
        line.setPosition(QPointF(0, firstBaseline + lineCount * lineSpacing - line.ascent()));
        ++lineCount;
    }
    layout.endLayout();

    QPainterPath outlines;
    // With winding fill, overlapping glyphs and a decoration bar crossing them stay solid;
    // odd-even fill would cut holes where they overlap.
    outlines.setFillRule(Qt::WindingFill);
    for (const auto& run : layout.glyphRuns()) {
        const auto raw = run.rawFont();
        const auto indexes = run.glyphIndexes();
        const auto positions = run.positions();
        // A glyph's outline is relative to its own origin on the baseline, so it is moved to the
        // position the layout gave it.
        for (qsizetype i = 0; i < indexes.size(); ++i)
            outlines.addPath(raw.pathForGlyph(indexes[i]).translated(positions[i]));
    }
    if (textDecoration != GeoEnum::TextDecoration::None) {
        // The bar is at least 5 percent of the font size. The floor is converted to pixels like
        // the other layout distances: at size 12 and scale 0.75 it is 0.8 pixels, or 0.6 points.
        const double thickness = std::max(probe.lineThickness(), 1.0 / scale * 0.05 * size);
        for (int i = 0; i < layout.lineCount(); ++i) {
            const auto line = layout.lineAt(i);
            const auto extent = line.naturalTextRect();
            // A line without visible width gets no bar.
            if (extent.width() <= 0)
                continue;
            const double baseline = line.y() + line.ascent();
            // Any decoration other than an underline is drawn as a bar through the middle of the
            // x-height.
            const double y = textDecoration == GeoEnum::TextDecoration::Underline ? baseline + probe.underlinePosition()
                                                                                     : baseline - probe.xHeight() / 2;
            outlines.addRect(QRectF(extent.left(), y - thickness / 2, extent.width(), thickness));
        }
    }

    // Height and offset are in points, unlike the outlines. Two lines at size 10 are 22.4 high, so
    // centring in a box of 100 starts them at 38.8. Text taller than the box gives a negative
    // offset and runs out above it.
    const double textHeight = lineCount * 1.12 * size;
    double offsetY = 0;
    if (verticalAlignment == GeoEnum::VerticalAlignment::Center)
        offsetY = (dimensions.Height() - textHeight) / 2;
    else if (verticalAlignment == GeoEnum::VerticalAlignment::Bottom)
        offsetY = dimensions.Height() - textHeight;
    // QTransform applies the operation added last first, so outlines are scaled to points and then
    // shifted by the offset in points. Swapping the calls would scale the offset as well.
    QTransform toBox;
    toBox.translate(0, offsetY);
    toBox.scale(scale, scale);
    // One mapping into the box and through the caller's transform.
    return PainterPathConversion::FromPainterPath((toBox * ToQt(transform)).map(outlines));
}

std::shared_ptr<PathGeometry2D> Win2dGeometryService::CropGeometry(const PathGeometry2D& geometry,
                                                                   const Rectangle2D& cropBounds) const
{
    QPainterPath crop;
    crop.addRect(QRectF(QPointF(cropBounds.MinX(), cropBounds.MinY()), QPointF(cropBounds.MaxX(), cropBounds.MaxY())));
    // Qt intersects filled areas and treats open figures as closed, so the result is the outline
    // of the area inside the bounds, not a clipped line.
    return PainterPathConversion::FromPainterPath(PainterPathConversion::ToPainterPath(geometry).intersected(crop));
}

Rectangle2D Win2dGeometryService::MeasureTextSize(const QString& text, const QString& fontFamily, double fontSize,
                                                  double width) const
{
    const float size = static_cast<float>(fontSize);
    if (!(size > 0) || !std::isfinite(size) || text.isEmpty())
        return Rectangle2D(0, 0, 0, 0);
    const QFont font = FontOf(ResolveFontFamily(fontFamily), size, GeoEnum::FontWeight::Normal, GeoEnum::FontStyle::Normal);
    const QRawFont probe = QRawFont::fromFont(font);
    // Laid out in pixels of the point size, as CreateText does, and scaled
    // back to points.
    const double scale = probe.pixelSize() > 0 ? size / probe.pixelSize() : 1.0;
    // A zero, negative or non-finite width means no limit, and the text is measured unwrapped.
    const bool wraps = std::isfinite(width) && width > 0;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lineCount = 0;
    double widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Unwrapped lines still need a width to be laid out at.
        line.setLineWidth(wraps ? width / scale : 1e7);
        widest = std::max(widest, line.naturalTextWidth() * scale);
        ++lineCount;
    }
    layout.endLayout();
    // When wrapping, the reported width never exceeds the one asked for. The height follows from
    // the line count alone: two lines at size 10 give 22.4, whatever the font's own metrics are.
    return Rectangle2D(0, 0, wraps ? std::min(widest, width) : widest, lineCount * 1.12 * size);
}

bool Win2dGeometryService::DoPolygonsIntersect(const Types::Geometry::Polygon2D& polygonA,
                                               const Types::Geometry::Polygon2D& polygonB) const
{
    // An empty polygon on either side is an error rather than a plain miss.
    if (polygonA.Points().empty() || polygonB.Points().empty())
        throw Diagnostics::InvalidOperationException(QStringLiteral("Sequence contains no elements"));
    const auto toPath = [](const Types::Geometry::Polygon2D& polygon) {
        QPolygonF points;
        for (const auto& point : polygon.Points())
            points.append(QPointF(point.X(), point.Y()));
        QPainterPath path;
        path.addPolygon(points);
        path.closeSubpath();
        return path;
    };
    // The polygons are compared as areas, so one lying wholly inside the other also counts as
    // intersecting.
    return toPath(polygonA).intersects(toPath(polygonB));
}

bool Win2dGeometryService::DoesIntersect(const Document::Annotations::IDocumentAnnotation& annotation,
                                         const PathGeometry2D& hitPathGeometry) const
{
    using Document::Annotations::AnnotationType;
    const auto appearance = annotation.Appearance();
    if (!appearance || appearance->ImageCount() > 0 || annotation.Type() == AnnotationType::Snapshot
        || annotation.Type() == AnnotationType::Link || appearance->PathCount() == 0)
        return true;
    const QPainterPath hit = PainterPathConversion::ToPainterPath(hitPathGeometry);
    const bool online = std::dynamic_pointer_cast<Document::Cloud::IOnlinePage>(annotation.Page()) != nullptr;
    // Annotations on an online page skip the step from appearance space to annotation space; just
    // the path's own transform applies to them.
    const Matrix2D toAnnotation = online ? Matrix2D::Identity() : appearance->ComputeAppearanceSpaceToAnnotSpaceTransform();
    for (const auto& path : appearance->GetPaths()) {
        if (!path || !path->Data())
            continue;
        QPainterPath shape = ToQt(path->Transform() * toAnnotation).map(PainterPathConversion::ToPainterPath(*path->Data()));
        // A path with any visible fill is tested by its area alone. For a transparent one the
        // shape is replaced by its stroke, so a hit in the hollow middle misses. The outline is
        // already transformed here, so the thickness applies in the transformed space.
        if (path->Fill().Alpha() == 0) {
            QPainterPathStroker stroker;
            const double width = path->StrokeThickness();
            stroker.setWidth(width);
            stroker.setCapStyle(CapOf(path->StartCap()));
            stroker.setJoinStyle(JoinOf(path->LineJoin()));
            stroker.setMiterLimit(path->MiterLimit());
            // Qt counts dashes in multiples of the stroke width: a pattern of 6 and 3 at width 2
            // becomes 3 and 1.5. The check on the width also keeps the division from meeting zero.
            if (path->DashedPattern() && !path->DashedPattern()->isEmpty() && width > 0) {
                QList<qreal> dashes;
                for (const double d : *path->DashedPattern())
                    dashes.append(d / width);
                stroker.setDashPattern(dashes);
            }
            shape = stroker.createStroke(shape);
        }
        if (shape.intersects(hit))
            return true;
    }
    // Reached when no path was touched, including when each one was null or had no data.
    return false;
}

} // namespace Kestrova::Shared::Canvas::Services::Geometry
