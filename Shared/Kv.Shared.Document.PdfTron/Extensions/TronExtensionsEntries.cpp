// Readers of annotation entries. Every entry comes through the shared
// conventions, so the kit reads exactly what either back-end wrote.
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "pc_ink_entries.h"

#include <QMetaEnum>

namespace Kestrova::Shared::Document::PdfTron::Extensions {

using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::TextQuad2D;

// Turns an annotation's dictionary into the portable border, text and geometry types. The pc_read
// functions do the parsing, and the methods here convert the result, with ToPortable for points;
// only the default text style takes its string straight from the dictionary. No method keeps state
// or needs another called first, so they can be used in any order.
double TronExtensions::GetStrokeThickness(const pc_dictionary& annot)
{
    return pc_read_border(annot).width;
}

// An annotation without a dash entry gives an empty vector, so callers need no separate test for
// it.
std::vector<double> TronExtensions::GetDashedLineStyle(const pc_dictionary& annot)
{
    return pc_read_border(annot).dash.value_or(std::vector<double>{});
}

bool TronExtensions::IsCloudy(const pc_dictionary& annot)
{
    return pc_read_cloudy(annot);
}

Types::Geometry::Enumerations::BorderStyle TronExtensions::GetCustomBorderStyle(const pc_dictionary& annot)
{
    return Geometry::BorderStyleExtensions::ToBorderStyle(QString::fromStdString(pc_read_border(annot).custom_style));
}

Enumerations::LinePattern TronExtensions::GetLinePattern(const pc_dictionary& annot)
{
    std::string name;
    // A line annotation settles the name alone: even when its pattern name is empty, the poly
    // entries are not consulted.
    if (auto line = pc_read_line(annot))
        name = line->pattern_name;
    else
        name = pc_read_poly(annot, false).pattern_name;
    // The name must equal an enumerator's spelling exactly, case included, so renaming a
    // LinePattern value changes which stored names are recognised. Anything unmatched becomes
    // None.
    const QMetaEnum names = QMetaEnum::fromType<Enumerations::LinePattern>();
    for (int i = 0; i < names.keyCount(); ++i)
        if (name == names.key(i))
            return static_cast<Enumerations::LinePattern>(names.value(i));
    return Enumerations::LinePattern::None;
}

// An absent DS entry gives nullopt, which keeps "no style stored" apart from a style that was
// parsed.
std::optional<TextStyle> TronExtensions::GetDefaultTextStyle(const pc_dictionary& annot)
{
    auto ds = annot.get_text("DS");
    if (!ds)
        return std::nullopt;
    return TextStyle::ToTextStyle(QString::fromStdString(*ds));
}

std::vector<TextQuad2D> TronExtensions::ExtractRegions(const pc_dictionary& annot)
{
    std::vector<TextQuad2D> regions;
    for (const pc_quad& q : pc_read_quads(annot))
        regions.emplace_back(ToPortable(q.p1), ToPortable(q.p2), ToPortable(q.p3), ToPortable(q.p4));
    return regions;
}

std::vector<Point2D> TronExtensions::GetVertices(const pc_dictionary& annot)
{
    std::vector<Point2D> vertices;
    for (const pc_point& p : pc_read_poly(annot, true).vertices)
        vertices.push_back(ToPortable(p));
    return vertices;
}

std::shared_ptr<PathGeometry2D> TronExtensions::GetInkPaths(const pc_dictionary& annot)
{
    auto geometry = std::make_shared<PathGeometry2D>();
    // Each stroke becomes one open, unfilled figure: its first point is the start, so the loop
    // below begins at index 1. A stroke of three points gives a start and two line segments.
    for (const pc_ink_stroke& stroke : pc_read_ink_list(annot)) {
        auto figure = std::make_shared<PathFigure2D>(ToPortable(stroke.front()));
        figure->SetIsClosed(false);
        figure->SetIsFilled(false);
        for (std::size_t i = 1; i < stroke.size(); ++i)
            figure->AppendLine(ToPortable(stroke[i]));
        geometry->Figures().push_back(std::move(figure));
    }
    return geometry;
}

} // namespace Kestrova::Shared::Document::PdfTron::Extensions
