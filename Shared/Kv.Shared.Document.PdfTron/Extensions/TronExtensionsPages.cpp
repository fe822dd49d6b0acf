// Document and page helpers: images for new documents, page backgrounds,
// element boxes and the overlay of content deletion.
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataRedactionAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/IVectorElement2D.h"
#include "Kv.Shared.Types/Numerics/Length.h"

#include "kit_content_writer.h"
#include "kit_error.h"
#include "pc_path_language.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Kestrova::Shared::Document::PdfTron::Extensions {

using Geometry::Elements::IVectorElement2D;
using Types::Color::ColorComponents;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Length;

namespace {

// Builds images for new documents, paints page backgrounds, measures content elements and
// translates redaction options for the kit. Image input is read whole under a size limit, offered
// to MuPDF first and converted to PNG by Qt only if that fails. Both background methods end in
// AppendContent, which adds a separate stream to the page; the one for vector elements first makes
// the resources its content names reachable from the page. The helpers hold no state of their own,
// and changes go directly into the document and page passed in.
constexpr qint64 ChunkBytes = 16384;

std::vector<unsigned char> ReadAll(QIODevice& stream)
{
    std::vector<unsigned char> bytes;
    char chunk[ChunkBytes];
    for (;;) {
        // QIODevice gives 0 at the end and -1 on an error; either one ends the loop.
        const qint64 got = stream.read(chunk, ChunkBytes);
        if (got <= 0)
            break;
        // Checked before the chunk is added, so the buffer never grows past the limit, whatever
        // length the device reports. Exactly MaximumImageBytes is still accepted.
        if (static_cast<qint64>(bytes.size()) + got > TronExtensions::MaximumImageBytes)
            throw Diagnostics::ArgumentException(QStringLiteral("The image is too large."), QStringLiteral("stream"));
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

// Formats MuPDF does not know, read by Qt within the pixel limit and
// handed over as PNG; empty when Qt cannot read them either.
std::vector<unsigned char> AsPng(const std::vector<unsigned char>& bytes)
{
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    // The product below is taken in long long because 50000 by 50000 is 2,500,000,000, more than a
    // 32-bit int can hold, and an overflowed value could slip under the limit.
    const QSize size = reader.size();
    // The size comes from the header; a reader that cannot tell it is not
    // trusted with the allocation.
    if (!size.isValid() || size.isEmpty() ||
        static_cast<long long>(size.width()) * size.height() > kit::kMaxImagePixels)
        return {};
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    QByteArray png;
    // The buffer writes into png through a pointer, so png has to outlive it.
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG"))
        return {};
    return std::vector<unsigned char>(png.begin(), png.end());
}

// Writes one operand with four decimals and a trailing space, so operands and operators can simply
// be strung together: 128 / 255.0 becomes "0.5020 ". PDF has no notation for infinity or NaN, so
// those are written as zero. Unlike printf, to_chars ignores the locale and always uses a dot.
void Number(std::string& out, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value) ? value : 0.0,
                                      std::chars_format::fixed, 4);
    out.append(buffer, result.ptr);
    out += ' ';
}

// Returns the dictionary under the key, putting a new one there when the entry is missing or has
// another type. The new one is stored in the parent before it is returned, so what the caller adds
// ends up in the document.
kit::Obj Dictionary(kit::Document& document, kit::Obj parent, std::string_view key)
{
    kit::Obj dict = parent.get(key);
    if (dict.is_null() || dict.type() != kit::ObjType::Dict) {
        dict = document.new_dict(2);
        parent.put(key, dict);
    }
    return dict;
}

// The page's own resources, made when missing; a page that inherits its
// resources gets a copy of them, so what it showed still finds its fonts.
kit::Obj PageResources(kit::Document& document, kit::Page& page)
{
    kit::Obj resources = page.object().get("Resources");
    if (!resources.is_null() && resources.type() == kit::ObjType::Dict)
        return resources;
    kit::Obj inherited;
    // The walk goes upwards and stops at the first dictionary found, so the nearest ancestor wins.
    // When none has resources, the page gets an empty dictionary.
    kit::Obj node = page.object().get("Parent");
    // The parent chain comes from the file and may loop.
    for (int depth = 0; depth < 64 && !node.is_null() && node.type() == kit::ObjType::Dict; ++depth) {
        const kit::Obj found = node.get("Resources");
        if (!found.is_null() && found.type() == kit::ObjType::Dict) {
            inherited = found;
            break;
        }
        node = node.get("Parent");
    }
    resources = document.new_dict(4);
    for (int i = 0; !inherited.is_null() && i < inherited.size(); ++i)
        resources.put(inherited.key_at(i), inherited.value_at(i));
    page.object().put("Resources", resources);
    return resources;
}

// Adds the content after the page's own, in a stream of its own, wrapped
// so its state does not reach what follows.
void AppendContent(kit::Document& document, kit::Page& page, const std::vector<unsigned char>& bytes)
{
    std::vector<unsigned char> wrapped;
    wrapped.reserve(bytes.size() + 5);
    wrapped.push_back('q');
    wrapped.push_back('\n');
    wrapped.insert(wrapped.end(), bytes.begin(), bytes.end());
    // The line break keeps the last operator apart from the closing Q; without it "re f" would end
    // as "fQ", which is no operator. The five extra bytes reserved above are the two operators and
    // three line breaks.
    wrapped.push_back('\n');
    wrapped.push_back('Q');
    wrapped.push_back('\n');
    const kit::Obj stream = document.add_stream(document.new_dict(1), wrapped, true);
    // Contents may be absent, an array or a single stream. An array is extended in place, while a
    // single stream is moved into a new array ahead of the added one, so the page's own content
    // still runs first.
    kit::Obj contents = page.object().get("Contents");
    if (contents.is_null()) {
        page.object().put("Contents", stream);
        return;
    }
    if (contents.type() == kit::ObjType::Array) {
        contents.push(stream);
        return;
    }
    kit::Obj list = document.new_array(2);
    list.push(contents);
    list.push(stream);
    page.object().put("Contents", list);
}

// Whether every resource the form names can go into the page's resources
// under the same name.
bool ResourcesFit(const kit::Obj& pageResources, const kit::Obj& formResources)
{
    if (pageResources.is_null() || formResources.is_null())
        return true;
    for (int i = 0; i < formResources.size(); ++i) {
        const kit::Obj mine = pageResources.get(formResources.key_at(i));
        const kit::Obj theirs = formResources.value_at(i);
        // A category the page lacks cannot clash, and entries that are not dictionaries, such as a
        // ProcSet array, hold no names to compare.
        if (mine.is_null() || theirs.type() != kit::ObjType::Dict)
            continue;
        for (int j = 0; j < theirs.size(); ++j)
            if (!mine.get(theirs.key_at(j)).is_null())
                return false;
    }
    return true;
}

} // namespace

// An empty stream goes straight to the exception. Only the first attempt's kit error is caught;
// one raised for the converted PNG reaches the caller, as does the size limit's exception from
// ReadAll.
kit::Obj TronExtensions::CreateImage(kit::Document& document, QIODevice& stream)
{
    const std::vector<unsigned char> bytes = ReadAll(stream);
    if (!bytes.empty()) {
        try {
            return kit::new_image(document, bytes);
        } catch (const kit::Error&) {
            // Not one of MuPDF's formats, or beyond its limits: Qt's turn.
        }
        const std::vector<unsigned char> png = AsPng(bytes);
        if (!png.empty())
            return kit::new_image(document, png);
    }
    throw Diagnostics::ArgumentException(QStringLiteral("The stream holds no image that can be read."),
                                         QStringLiteral("stream"));
}

// Takes one pixel as one device-independent pixel, whatever resolution the image states: at 96 to
// the inch, 960 pixels become 720 points. Negative sizes count as zero.
Rectangle2D TronExtensions::GetPageBounds(const kit::Obj& image)
{
    const double width = Length::FromDips(static_cast<double>(std::max<long long>(image.get("Width").to_int(), 0)))
                             .AsPostScriptPoints();
    const double height = Length::FromDips(static_cast<double>(std::max<long long>(image.get("Height").to_int(), 0)))
                              .AsPostScriptPoints();
    return Rectangle2D(0, 0, width, height);
}

void TronExtensions::SetBackground(kit::Page& page, kit::Document& document,
                                   const QList<std::shared_ptr<IVectorElement2D>>& elements)
{
    // Covers an empty list as well as one holding only null pointers; the page is then left
    // untouched.
    if (std::none_of(elements.begin(), elements.end(), [](const auto& element) { return element != nullptr; }))
        return;
    const kit::Rect box = page.box(kit::Box::Media);
    const kit::Obj form = CreateForm(document, elements, Rectangle2D(box.x1, box.y1, box.x2, box.y2));
    const kit::Obj formResources = form.get("Resources");
    kit::Obj pageResources = PageResources(document, page);
    // The form's content refers to resources by name, so it can run directly in the page only if
    // no name is taken. If both have a Font entry F1, merging would make one of them draw with the
    // other's font.
    if (!ResourcesFit(pageResources, formResources)) {
        // Placed whole under a name of its own instead.
        kit::Obj xobjects = Dictionary(document, pageResources, "XObject");
        std::string name = "KvBackground";
        // Tries KvBackground, KvBackground1, KvBackground2 and so on until a name is free, since
        // putting under a used name would replace that object.
        for (int i = 1; !xobjects.get(name).is_null(); ++i)
            name = "KvBackground" + std::to_string(i);
        xobjects.put(name, form);
        const std::string placed = "/" + name + " Do";
        AppendContent(document, page, std::vector<unsigned char>(placed.begin(), placed.end()));
        return;
    }
    if (!formResources.is_null() && formResources.size() > 0) {
        kit::Obj& resources = pageResources;
        for (int i = 0; i < formResources.size(); ++i) {
            const kit::Obj theirs = formResources.value_at(i);
            if (theirs.type() != kit::ObjType::Dict)
                continue;
            // ResourcesFit has already ruled out shared names, so these puts add entries without
            // replacing the page's own.
            kit::Obj mine = Dictionary(document, resources, formResources.key_at(i));
            for (int j = 0; j < theirs.size(); ++j)
                mine.put(theirs.key_at(j), theirs.value_at(j));
        }
    }
    AppendContent(document, page, form.stream_bytes());
}

// Writes a fill colour and a rectangle as page content. Orange (255, 128, 0) on a 612 by 792 media
// box starting at the origin gives "1.0000 0.5020 0.0000 rg 0 0 612.0000 792.0000 re f". The
// colour's alpha is not used.
void TronExtensions::SetBackground(kit::Page& page, kit::Document& document, ColorComponents color)
{
    const kit::Rect box = page.box(kit::Box::Media);
    std::string text;
    Number(text, color.Red() / 255.0);
    Number(text, color.Green() / 255.0);
    Number(text, color.Blue() / 255.0);
    text += "rg 0 0 ";
    Number(text, box.x2 - box.x1);
    Number(text, box.y2 - box.y1);
    text += "re f";
    AppendContent(document, page, std::vector<unsigned char>(text.begin(), text.end()));
}

// Collects the element's points in its own coordinates, maps them through its matrix and returns
// the box around the results. Kinds other than path and image give an empty point list and so a
// default rectangle.
Rectangle2D TronExtensions::GetBounds(const kit::ContentElement& element)
{
    std::vector<std::pair<double, double>> points;
    if (element.kind == kit::ContentKind::Path) {
        // Index into the flat coordinate list, shared by all operators: a move or line takes two
        // values, a curve six, a rectangle four and the rest none. Each read is checked against
        // the size, so a list that is too short only loses points.
        std::size_t at = 0;
        const std::vector<double>& c = element.coords;
        for (const std::uint8_t op : element.ops) {
            switch (static_cast<pc_path_op>(op)) {
            case pc_path_op::MoveTo:
            case pc_path_op::LineTo:
                if (at + 2 <= c.size())
                    points.emplace_back(c[at], c[at + 1]);
                at += 2;
                break;
            case pc_path_op::CubicTo:
                // Control points count too, so the box surely encloses the curve but may be larger
                // than it.
                for (int k = 0; k < 3 && at + 2 <= c.size(); ++k, at += 2)
                    points.emplace_back(c[at], c[at + 1]);
                break;
            case pc_path_op::Rect:
                if (at + 4 <= c.size()) {
                    // All four corners are needed because a rotating or skewing matrix can make
                    // any of them the extreme one.
                    const double x = c[at], y = c[at + 1], w = c[at + 2], h = c[at + 3];
                    points.insert(points.end(), {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
                }
                at += 4;
                break;
            default:
                break;
            }
        }
    } else if (element.kind == kit::ContentKind::Image) {
        // PDF draws an image in the unit square and leaves size and place to the matrix: a = 200,
        // d = 100, e = 50, f = 60 gives a box from (50, 60) to (250, 160).
        points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    }
    if (points.empty())
        return Rectangle2D();
    const kit::Matrix& m = element.state.ctm;
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (const auto& [x, y] : points) {
        const double tx = m.a * x + m.c * y + m.e;
        const double ty = m.b * x + m.d * y + m.f;
        minX = std::min(minX, tx);
        maxX = std::max(maxX, tx);
        minY = std::min(minY, ty);
        maxY = std::max(maxY, ty);
    }
    // Catches infinite coordinates, and also the starting infinities, which remain when every
    // value was NaN because std::min and std::max then keep their first argument.
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY))
        return Rectangle2D();
    return Rectangle2D(minX, minY, maxX, maxY);
}

kit::RedactionAppearance TronExtensions::ToRedactorAppearance(const Data::DataRedactionAppearance& options)
{
    kit::RedactionAppearance made;
    made.border = false;
    const ColorComponents colour = options.Colour();
    // A fully transparent colour means no overlay at all. Any other alpha gives the plain colour,
    // so 128 and 255 have the same result.
    if (colour.Alpha() == 0) {
        made.positive_overlay.reset();
        made.negative_overlay.reset();
        return made;
    }
    const std::array<double, 3> rgb{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0};
    made.positive_overlay = rgb;
    made.negative_overlay = rgb;
    return made;
}

} // namespace Kestrova::Shared::Document::PdfTron::Extensions
