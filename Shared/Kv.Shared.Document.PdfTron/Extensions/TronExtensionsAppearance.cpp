/*
 * Converts drawing content both ways between the portable elements (paths, text, images, colours,
 * matrices) and the kit's content streams. On the way out, CreateAppearance and CreateForm
 * translate each element into a pc_content structure, collect these in a builder, and let a
 * ContentWriter finish the stream object. Fonts and images must be registered with that same
 * writer first, because the builder refers to them by the names the writer hands back. On the way
 * in, AsPath and AsText take one parsed content element together with its graphics state and
 * rebuild a portable element, using ToPathGeometry for the outline and ToPortable for the colours.
 */
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Document.PdfTron/Objects/PdfTronReferenceContent.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataImage.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"
#include "Kv.Shared.Types/Geometry/ArcSegment2D.h"
#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/QuadraticBezierSegment2D.h"

#include "kit_content_writer.h"
#include "pc_content_builder.h"
#include "pc_path_language.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Document::PdfTron::Extensions {

using Diagnostics::Logging::Logger;
using Geometry::Elements::Path2D;
using Geometry::Elements::Text2D;
using Types::Color::ColorComponents;
using Types::Geometry::Matrix2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::PathSegmentType;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
namespace GeoEnum = Types::Geometry::Enumerations;

namespace {

// Alpha comes first in pc_rgba, while the ColorComponents constructor used in ToPortable takes it
// last. Half-transparent red is {128, 255, 0, 0} here; a swapped order would still compile, since
// all four are plain numbers.
pc_rgba ToAppearanceRgba(ColorComponents c)
{
    return pc_rgba{c.Alpha(), c.Red(), c.Green(), c.Blue()};
}

// The third row of the matrix is the translation, so it lands in the last two places: a move by
// (10, 20) gives {1, 0, 0, 1, 10, 20}.
pc_matrix ToAppearancePc(const Matrix2D& m)
{
    return pc_matrix{m.M11(), m.M12(), m.M21(), m.M22(), m.M31(), m.M32()};
}

kit::Matrix ToKit(const Matrix2D& m)
{
    return kit::Matrix{m.M11(), m.M12(), m.M21(), m.M22(), m.M31(), m.M32()};
}

// The reverse of ToKit: e and f go back to the third row, so a matrix passed through both keeps
// its six values.
Matrix2D FromKit(const kit::Matrix& m)
{
    return Matrix2D(m.a, m.b, m.c, m.d, m.e, m.f, Types::Geometry::TransformationMode::None);
}

pc_point ToAppearancePc(Point2D p)
{
    return pc_point{p.X(), p.Y()};
}

// Fills the part of the paint that paths and text runs have in common. Text callers clear the
// dashes again afterwards.
void PaintOf(const Geometry::Elements::IVectorElement2D& element, pc_content_paint& paint)
{
    paint.stroke_thickness = element.StrokeThickness();
    paint.stroke = ToAppearanceRgba(element.Stroke());
    paint.fill = ToAppearanceRgba(element.Fill());
    paint.miter_limit = element.MiterLimit().Value();
    // The paint holds one cap for both line ends, so the start cap decides and the end cap is not
    // consulted. Code 1 is round, 2 is square, and whatever else comes back falls to butt.
    const int cap = TronExtensions::ToTron(element.StartCap());
    paint.cap = cap == 1 ? pc_line_cap::Round : cap == 2 ? pc_line_cap::Square : pc_line_cap::Butt;
    // The same scheme as the cap, but code 2 means bevel here and the fallback is miter.
    const int join = TronExtensions::ToTron(element.LineJoin());
    paint.join = join == 1 ? pc_line_join::Round : join == 2 ? pc_line_join::Bevel : pc_line_join::Miter;
    if (element.DashedPattern())
        paint.dashes.assign(element.DashedPattern()->begin(), element.DashedPattern()->end());
    // The paint knows multiply or not, so a blend mode other than Multiply is written as if it
    // were normal.
    paint.multiply = element.BlendMode() == GeoEnum::BlendMode2D::Multiply;
    paint.transform = ToAppearancePc(element.Transform());
}

// A path without geometry still yields a value: its paint is set and its figure list is empty.
// Null figures are skipped, so the output may hold fewer figures than the input.
pc_content_path ToContent(const Path2D& path)
{
    pc_content_path out;
    PaintOf(path, out);
    if (!path.Data())
        return out;
    out.fill_rule = path.Data()->FillRule() == GeoEnum::FillRule2D::Nonzero ? pc_fill_rule::NonZero : pc_fill_rule::EvenOdd;
    for (const auto& figure : path.Data()->Figures()) {
        if (!figure)
            continue;
        pc_figure f;
        f.start = ToAppearancePc(figure->StartPoint());
        f.closed = figure->IsClosed();
        for (const auto& segment : figure->Segments()) {
            pc_segment s;
            // Point() is the end point for each kind of segment, so it is stored before the
            // switch; the cases add just the controls or radii. A segment starts where the
            // previous one ended, or at the figure's start.
            s.point = ToAppearancePc(segment->Point());
            switch (segment->Type()) {
            case PathSegmentType::Line:
                s.kind = pc_segment_kind::Line;
                break;
            case PathSegmentType::Bezier: {
                // The static casts in this switch trust Type() to match the real class. A new
                // segment class must report its own type, or the cast reads the wrong object.
                const auto& b = static_cast<const Types::Geometry::BezierSegment2D&>(*segment);
                s.kind = pc_segment_kind::Cubic;
                s.control1 = ToAppearancePc(b.ControlPoint1());
                s.control2 = ToAppearancePc(b.ControlPoint2());
                break;
            }
            case PathSegmentType::QuadraticBezier: {
                const auto& q = static_cast<const Types::Geometry::QuadraticBezierSegment2D&>(*segment);
                s.kind = pc_segment_kind::Quadratic;
                // A quadratic curve has a single control point, so control2 keeps its default.
                s.control1 = ToAppearancePc(q.ControlPoint());
                break;
            }
            case PathSegmentType::Arc: {
                const auto& a = static_cast<const Types::Geometry::ArcSegment2D&>(*segment);
                s.kind = pc_segment_kind::Arc;
                s.radius_x = a.RadiusX();
                s.radius_y = a.RadiusY();
                // The factor is 180 divided by pi, as the arc's rotation is wanted in degrees:
                // 1.5708 radians becomes about 90.
                s.rotation_degrees = a.Angle().Radians() * 57.29577951308232;
                s.large_arc = a.IsLarge();
                s.clockwise = a.Direction() == GeoEnum::RotationDirection::Clockwise;
                break;
            }
            }
            f.segments.push_back(s);
        }
        out.figures.push_back(std::move(f));
    }
    return out;
}

std::vector<unsigned char> Bytes(const QByteArray& data)
{
    return std::vector<unsigned char>(data.begin(), data.end());
}

} // namespace

// Gives nullopt when there is no appearance, but an appearance with empty lists still produces a
// stream with its box and matrix. Valid reference content replaces the paths, images and text
// altogether; otherwise the stream is built from those three lists.
std::optional<kit::Obj> TronExtensions::CreateAppearance(kit::Document& document, const Data::DataAppearance* appearance)
{
    if (!appearance)
        return std::nullopt;
    const kit::Rect bbox{appearance->Bounds().MinX(), appearance->Bounds().MinY(), appearance->Bounds().MaxX(),
                         appearance->Bounds().MaxY()};
    // The cast gives null both for absent content and for content of another class. In those
    // cases, and when the reference is not valid, control falls through to the element lists
    // below.
    if (const auto reference = std::dynamic_pointer_cast<PdfTronReferenceContent>(
            appearance->PdfReferenceContent())) {
        const bool isValid = reference->IsValid();
        Logger::AsVerbose(QStringLiteral("Extracting reference content")).WithProperty(QStringLiteral("isValid"), isValid).Write();
        if (isValid) {
            kit::ContentWriter writer(document);
            kit::Obj stream =
                writer.finish_with_page(*reference->TronDocument(), reference->TemporaryTronPageIndex(), {});
            // The placed page's box and the record's matrix, as for any appearance.
            stream.put("BBox", [&] {
                kit::Obj box = document.new_array(4);
                for (const double v : {bbox.x1, bbox.y1, bbox.x2, bbox.y2})
                    box.push(document.new_real(v));
                return box;
            }());
            kit::Obj matrix = document.new_array(6);
            // Same order as ToKit: the linear part first, then the translation.
            for (const double v : {appearance->Matrix().M11(), appearance->Matrix().M12(), appearance->Matrix().M21(),
                                   appearance->Matrix().M22(), appearance->Matrix().M31(), appearance->Matrix().M32()})
                matrix.push(document.new_real(v));
            stream.put("Matrix", matrix);
            return stream;
        }
    }
    kit::ContentWriter writer(document);
    pc_content_builder builder;
    // The three lists are added in a fixed order: paths, then images, then text. Separate lists
    // cannot express a mixed stacking, so content whose order matters across kinds belongs in
    // CreateForm, which takes one list.
    for (const auto& path : appearance->Paths())
        if (path)
            builder.add_path(ToContent(*path));
    for (const auto& image : appearance->Images()) {
        if (!image)
            continue;
        // An empty mask stream counts as no mask, since the pointer passed below is null whenever
        // this vector is empty. The vector is a named local so that it outlives the add_image
        // call.
        const std::vector<unsigned char> mask =
            image->SoftMask() ? Bytes(image->SoftMask()->Stream()) : std::vector<unsigned char>{};
        const kit::ImageResource made = writer.add_image(Bytes(image->Stream()), mask.empty() ? nullptr : &mask);
        builder.add_image({made.name, made.width, made.height, image->Opacity().Value()});
    }
    for (const auto& text : appearance->Text()) {
        if (!text)
            continue;
        const std::string utf8 = text->Text().toStdString();
        // The font is added with the whole text before a line is encoded, because encode looks the
        // font up by the name returned here.
        const kit::FontResource font = writer.add_font(text->FontFamily().toStdString(), utf8);
        pc_content_text run;
        PaintOf(*text, run);
        // PaintOf copied the element's dash pattern; a text run is written without one.
        run.dashes.clear();
        run.font = font.name;
        run.font_size = text->FontSize();
        run.line_height = text->LineHeight();
        for (const std::string& line : pc_split_text_lines(utf8))
            run.lines.push_back(writer.encode(font.name, line));
        builder.add_text(run);
    }
    return writer.finish(builder.content(), bbox, ToKit(appearance->Matrix()));
}

// Writes a mixed list in the order given, unlike CreateAppearance. Null elements are skipped, and
// an empty list gives a form without content.
kit::Obj TronExtensions::CreateForm(kit::Document& document,
                                    const QList<std::shared_ptr<Geometry::Elements::IVectorElement2D>>& elements,
                                    const Rectangle2D& bounds)
{
    // Checked first, so nothing is half written.
    for (const auto& element : elements)
        if (element && !dynamic_cast<const Path2D*>(element.get()) && !dynamic_cast<const Text2D*>(element.get()))
            throw Diagnostics::NotSupportedException(QStringLiteral("Only paths and text can be written as content."));
    kit::ContentWriter writer(document);
    pc_content_builder builder;
    for (const auto& element : elements) {
        if (!element)
            continue;
        if (const auto* path = dynamic_cast<const Path2D*>(element.get())) {
            builder.add_path(ToContent(*path));
            continue;
        }
        // The reference form of dynamic_cast throws on a mismatch, but the check at the top has
        // already refused what is neither path nor text. A new element kind must be added to both
        // places.
        const auto& text = dynamic_cast<const Text2D&>(*element);
        const std::string utf8 = text.Text().toStdString();
        const kit::FontResource font = writer.add_font(text.FontFamily().toStdString(), utf8);
        pc_content_text run;
        PaintOf(text, run);
        run.dashes.clear();
        run.font = font.name;
        run.font_size = text.FontSize();
        run.line_height = text.LineHeight();
        for (const std::string& line : pc_split_text_lines(utf8))
            run.lines.push_back(writer.encode(font.name, line));
        builder.add_text(run);
    }
    const kit::Rect bbox{bounds.MinX(), bounds.MinY(), bounds.MaxX(), bounds.MaxY()};
    // The default matrix is passed: each element carries its own transform in its paint, and the
    // bounds serve as the box.
    return writer.finish(builder.content(), bbox, {});
}

// Chooses the colour model by the space name or the number of components: DeviceCMYK or exactly
// four values are CMYK, three or more are RGB, fewer are grey. An empty list gives black.
ColorComponents TronExtensions::ToPortable(const std::string& space, const std::vector<float>& c, double opacity)
{
    // A missing component reads as 0 and the others are clamped to 0..1, so a short list is not
    // read past its end.
    auto at = [&](std::size_t i) { return i < c.size() ? std::clamp(static_cast<double>(c[i]), 0.0, 1.0) : 0.0; };
    double r = 0, g = 0, b = 0;
    if (space == "DeviceCMYK" || c.size() == 4) {
        // Ink to light, with black scaling all three: cyan 0.5 and black 0.2 give red 0.5 * 0.8 =
        // 0.4, which is stored as 102.
        r = (1 - at(0)) * (1 - at(3));
        g = (1 - at(1)) * (1 - at(3));
        b = (1 - at(2)) * (1 - at(3));
    } else if (c.size() >= 3) {
        r = at(0);
        g = at(1);
        b = at(2);
    } else {
        r = g = b = at(0);
    }
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    // A foreign file may state opacity as a percentage.
    return ColorComponents(byte(r), byte(g), byte(b), byte(pc_normalize_opacity(opacity)));
}

// Walks two parallel lists, where each operator takes its numbers from the front of what is left:
// two for a move or line, six for a cubic, four for a conic or rectangle, none for a close. If the
// numbers run out or an operator is unknown, the figures built so far are returned.
std::shared_ptr<PathGeometry2D> TronExtensions::ToPathGeometry(const std::vector<std::uint8_t>& operators,
                                                               const std::vector<double>& coordinates)
{
    auto geometry = std::make_shared<PathGeometry2D>();
    std::shared_ptr<PathFigure2D> current;
    std::size_t at = 0;
    // Takes all the numbers or none: on a shortage neither the output nor the position changes.
    auto take = [&](std::size_t count, double* out) {
        if (at + count > coordinates.size())
            return false;
        for (std::size_t i = 0; i < count; ++i)
            out[i] = coordinates[at + i];
        at += count;
        return true;
    };
    for (const std::uint8_t op : operators) {
        double v[6] = {};
        switch (static_cast<pc_path_op>(op)) {
        case pc_path_op::MoveTo:
            if (!take(2, v))
                return geometry;
            // The geometry and this variable share the figure, so segments appended later through
            // current also reach the stored one. It starts open; a ClosePath closes it.
            current = std::make_shared<PathFigure2D>(Point2D(v[0], v[1]));
            current->SetIsFilled(true);
            current->SetIsClosed(false);
            geometry->Figures().push_back(current);
            break;
        case pc_path_op::LineTo:
            if (!take(2, v))
                return geometry;
            // With no open figure the line is dropped, yet its numbers have been taken, which
            // keeps the later operators aligned with theirs.
            if (current)
                current->AppendLine(Point2D(v[0], v[1]));
            break;
        case pc_path_op::CubicTo:
            if (!take(6, v))
                return geometry;
            // The list holds both controls and then the end point, while AppendBezier wants the
            // end point first.
            if (current)
                current->AppendBezier(Point2D(v[4], v[5]), Point2D(v[0], v[1]), Point2D(v[2], v[3]));
            break;
        case pc_path_op::ConicTo:
            if (!take(4, v))
                return geometry;
            if (current)
                current->AppendBezier(Point2D(v[2], v[3]), Point2D(v[0], v[1]));
            break;
        case pc_path_op::Rect: {
            if (!take(4, v))
                return geometry;
            // A width or height may be negative: x 10 with width -4 becomes the span 6 to 10.
            const Rectangle2D rect(std::min(v[0], v[0] + v[2]), std::min(v[1], v[1] + v[3]), std::max(v[0], v[0] + v[2]),
                                   std::max(v[1], v[1] + v[3]));
            // A rectangle without an open figure becomes a closed figure and stays current, so a
            // second Rect directly after it is appended to the same figure.
            if (!current) {
                current = PathFigure2D::CreateRectangle(rect, true);
                current->SetIsClosed(true);
                geometry->Figures().push_back(current);
            } else {
                current->AppendRectangle(rect);
            }
            break;
        }
        case pc_path_op::ClosePath:
            if (current)
                current->SetIsClosed(true);
            current.reset();
            break;
        default:
            return geometry; // an operator the reader never gives
        }
    }
    return geometry;
}

std::shared_ptr<Path2D> TronExtensions::AsPath(const kit::ContentElement& element)
{
    const kit::GraphicsState& g = element.state;
    auto path = std::make_shared<Path2D>();
    path->SetStroke(element.stroked ? ToPortable(g.stroke_space, g.stroke_color, g.stroke_alpha) : ColorComponents(0u));
    path->SetFill(element.filled ? ToPortable(g.fill_space, g.fill_color, g.fill_alpha) : ColorComponents(0u));
    const double width = std::max(0.0, g.line_width);
    path->SetStrokeThickness(Types::Numerics::UFloat(static_cast<float>(width)));
    auto data = ToPathGeometry(element.ops, element.coords);
    // Nonzero needs a filled element that is not even-odd. A path that is only stroked gets
    // EvenOdd, which does not affect its stroke.
    data->SetFillRule(element.filled && !element.even_odd ? GeoEnum::FillRule2D::Nonzero : GeoEnum::FillRule2D::EvenOdd);
    path->SetData(std::move(data));
    path->SetBlendMode(g.blend_mode == "Multiply" ? GeoEnum::BlendMode2D::Multiply : GeoEnum::BlendMode2D::Normal);
    // Clamped before the cast, so a stray value still gives a known cap: 7 becomes 2.
    const auto cap = ToPortable(static_cast<fz_linecap>(std::clamp(g.line_cap, 0, 2)));
    path->SetStartCap(cap);
    path->SetEndCap(cap);
    path->SetLineJoin(ToPortable(static_cast<fz_linejoin>(std::clamp(g.line_join, 0, 2))));
    path->SetMiterLimit(Types::Numerics::UDouble(g.miter_limit));
    path->SetTransform(FromKit(g.ctm));
    // Portable dashes are multiples of the line width: stored dashes 6 and 4 at width 2 become 3
    // and 2. A solid line leaves the pattern unset.
    if (!g.dashes.empty()) {
        QList<double> dashes;
        // A zero width keeps the values as stored: there is nothing to divide by.
        for (const double d : g.dashes)
            dashes.append(width > 0 ? d / width : d);
        path->SetDashedPattern(dashes);
    }
    return path;
}

std::shared_ptr<Text2D> TronExtensions::AsText(const kit::ContentElement& element)
{
    const kit::GraphicsState& g = element.state;
    // PDF text modes 4 to 7 repeat 0 to 3 with clipping added, so the mask drops the clipping: 6
    // becomes 2, fill and stroke. Modes 3 and 7 paint neither, and both colours are then zero.
    const int mode = element.render_mode & 3;
    const bool filled = mode == 0 || mode == 2;
    const bool stroked = mode == 1 || mode == 2;
    auto text = std::make_shared<Text2D>();
    text->SetText(QString::fromStdString(element.text));
    text->SetStroke(stroked ? ToPortable(g.stroke_space, g.stroke_color, g.stroke_alpha) : ColorComponents(0u));
    text->SetFill(filled ? ToPortable(g.fill_space, g.fill_color, g.fill_alpha) : ColorComponents(0u));
    const auto size = Types::Numerics::UFloat(static_cast<float>(std::max(0.0, element.font_size)));
    text->SetFontSize(size);
    // The line height is set equal to the font size, so lines of this text written back are given
    // that spacing.
    text->SetLineHeight(size);
    text->SetFontFamily(QString::fromStdString(element.font_name));
    // Text is placed by the element's own text matrix, where AsPath uses the matrix of the
    // graphics state.
    text->SetTransform(FromKit(element.text_matrix));
    return text;
}

} // namespace Kestrova::Shared::Document::PdfTron::Extensions
