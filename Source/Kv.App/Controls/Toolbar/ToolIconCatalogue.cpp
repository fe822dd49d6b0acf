/*
 * Builds the artwork list for the layered tool icons. Each block fills a fresh
 * ToolIconPresentation with path data and colours, then moves it into the list with a name, a tool
 * type and a flag that marks an alternative drawing. ToolIcon empties the part of a layer that is
 * left unset, paints forced colours as they are and takes the others from the tool. Layers of one
 * icon share edges by repeating the same coordinates, so an edit to one shape usually has to be
 * carried into its neighbours.
 */
#include "Kv.App/Controls/Toolbar/ToolIconPresentation.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

// The layered artwork of every tool icon, drawn in a 24 x 24 box: the
// outline layer lies under the tool's colour layers, the static (white)
// details above them, the overlays on top.

namespace Kestrova::Controls::Toolbar {

using namespace Qt::Literals::StringLiterals;
using Shared::Canvas::Tools::Model::KvPdfToolType;

namespace {

QColor ToolIconColorFromHex(QStringView hex)
{
    // The opacity is set to 1 outright, so a six-digit code gives an opaque colour however the
    // parser fills the alpha: #FF7578 becomes red 255, green 117, blue 120, alpha 255. fromRgba
    // keeps that alpha, where QColor's constructor from a QRgb would ignore it.
    return QColor::fromRgba(Shared::Types::Color::ColorComponents::FromHex(hex.toString()).WithOpacity(Shared::Types::Numerics::ProportionF(1.0f)));
}

} // namespace

// Each block has its own p, so no layer or colour carries over from one icon to the next. The name
// need not match the enumerator: Squiggle stands for TextSquiggly and MeasureLength for
// MeasureLinear. The flag is true in the four blocks whose names end in Secondary. Each of these
// repeats the type of the block before it, while no type occurs twice with the same flag; a new
// block has to keep to that.
std::vector<ToolIconPresentation::CatalogueEntry> ToolIconPresentation::BuildCatalogue()
{
    // Blocks that force this colour keep one fixed rim whatever the tool's stroke. In a block
    // without a forced rim colour ToolIcon derives the rim from the stroke through AddContrast,
    // and an icon made of static artwork alone would then change its rim with a colour it does not
    // otherwise show. The eleven icons with only static and outline layers therefore all force a
    // rim colour.
    const QColor defaultOutline = DefaultOutlineFillColor();
    std::vector<CatalogueEntry> entries;
    // One slot for each of the 42 blocks, so the pushes below cause no reallocation. A count that
    // falls behind costs a regrowth, nothing more.
    entries.reserve(42);
    {   // Pan
        ToolIconPresentation p;
        // The four fingers are each 3 wide and touch at x 11, 14 and 17. Between them the contour
        // runs down the shared edge and straight back up it, which encloses no area.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M8 21 L5 14 L6 12.5 L8 14 L8 5 L9.5 4 L11 5 L11 11 L11 3.5 L12.5 2.5 L14 3.5 L14 11 L14 4.5 L15.5 3.5 L17 4.5 L17 12 L17 7 L18.5 6 L20 7 L20 15 L17 21 Z"_s}));
        // A rim is the shape's contour pushed outwards, followed by the shape itself traced the
        // other way round. Here the right edge goes from x 20 to 21 and the base from y 21 to 22,
        // so the rim is 1 wide. An edit to the hand must be repeated in both contours.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M7.341 22 L3.867 13.896 L5.754 11.066 L7 12 L7 4.465 L9.5 2.798 L12 4.465 L12 11 L10 2.965 L12.5 1.298 L15 2.965 L15 11 L13 3.965 L15.5 2.298 L18 3.965 L18 12 L16 6.465 L18.5 4.798 L21 6.465 L21 15.236 L17.618 22 Z M17 21 L20 15 L20 7 L18.5 6 L17 7 L17 12 L17 4.5 L15.5 3.5 L14 4.5 L14 11 L14 3.5 L12.5 2.5 L11 3.5 L11 11 L11 5 L9.5 4 L8 5 L8 14 L6 12.5 L5 14 L8 21 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"Pan"_s, KvPdfToolType::Pan, false, std::move(p)});
    }
    {   // RectangleSelect
        ToolIconPresentation p;
        // The frame is 1.8 wide, from 3.5 to 5.3. Its inner square runs opposite to the outer one,
        // which leaves a hole under either fill rule.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M3.5 3.5 L20.5 3.5 L20.5 20.5 L3.5 20.5 Z M5.3 18.7 L18.7 18.7 L18.7 5.3 L5.3 5.3 Z"_s}));
        // Four nested squares turn alternately clockwise and counterclockwise, so the area between
        // the first and second and between the third and fourth is filled, under a winding rule as
        // well as odd-even. This gives one rim 0.9 wide outside the frame, from 2.6 to 3.5, and
        // one inside it, from 5.3 to 6.2. With one square turned round, a winding rule would fill
        // areas that are now open.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M2.6 2.6 L21.4 2.6 L21.4 21.4 L2.6 21.4 Z M3.5 20.5 L20.5 20.5 L20.5 3.5 L3.5 3.5 Z M5.3 5.3 L18.7 5.3 L18.7 18.7 L5.3 18.7 Z M6.2 17.8 L17.8 17.8 L17.8 6.2 L6.2 6.2 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"RectangleSelect"_s, KvPdfToolType::RectangleSelect, false, std::move(p)});
    }
    {   // Pen1
        // Pen2 shows this artwork too, because ToolIcon looks it up as Pen1. Nothing is forced
        // here, so the pen and its rim both follow the tool's colours.
        ToolIconPresentation p;
        // Body and cap are two pieces that share the edge from (14.5, 3.5) to (20.5, 9.5). Moving
        // an end of that edge in one piece only would open a gap or make them overlap.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M14.5 3.5 L20.5 9.5 L9.5 20.5 L7.2 20.5 L3.5 16.8 L3.5 14.5 Z"_s,
             u"M14.5 3.5 L16.5 1.5 L22.5 7.5 L20.5 9.5 Z"_s}));
        // Pushing 45 degree edges out by 1 moves the corner between them by the square root of 2:
        // the tip at y 3.5 goes to 2.086 and the side at x 20.5 to 21.914. The hole keeps the
        // square corner at (3.5, 20.5) that the body cuts off, so the small triangle between them
        // stays empty.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M14.5 2.086 L21.914 9.5 L9.914 21.5 L2.5 21.5 L2.5 14.086 Z M3.5 14.5 L3.5 20.5 L9.5 20.5 L20.5 9.5 L14.5 3.5 Z"_s}));
        entries.push_back({u"Pen1"_s, KvPdfToolType::Pen1, false, std::move(p)});
    }
    {   // HighlightPen
        ToolIconPresentation p;
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M13 3 L21 11 L12 20 L7 20 L4 17 L4 12 Z"_s}));
        // The rim is 1 wide, but its corners move by different amounts. At (4, 17) the edges meet
        // at 135 degrees and the corner slides 0.414 along the upright side, the tangent of 22.5
        // degrees, to (3, 17.414). At the right angle on top it moves 1.414, from y 3 to 1.586.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M13 1.586 L22.414 11 L12.414 21 L6.586 21 L3 17.414 L3 11.586 Z M4 12 L4 17 L7 20 L12 20 L21 11 L13 3 Z"_s}));
        entries.push_back({u"HighlightPen"_s, KvPdfToolType::HighlightPen, false, std::move(p)});
    }
    {   // Eraser
        // Neither colour layer is set, so the tool's fill and stroke change nothing here: ToolIcon
        // still writes brushes to those parts, but they hold no shapes to paint.
        ToolIconPresentation p;
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M14 3.5 L21 10.5 L11.5 20 L6.5 20 L3 16.5 Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M13.939 2.024 L22.414 10.5 L11.914 21 L6.086 21 L1.642 16.556 Z M3 16.5 L6.5 20 L11.5 20 L21 10.5 L14 3.5 Z M7.783 10.717 L14.283 17.217 L13.717 17.783 L7.217 11.283 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"Eraser"_s, KvPdfToolType::Eraser, false, std::move(p)});
    }
    {   // TextHighlight
        ToolIconPresentation p;
        // The letter is cut out of the coloured box by odd-even counting, so the result rests on
        // the rule passed here. The point (3, 10) lies in the box alone and is coloured. The point
        // (12, 13) lies in box and letter, two contours, and stays open. The point (12, 10), in
        // the letter's triangle, lies in three and is coloured again.
        p.SetBuildColourFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M2.5 4 L21.5 4 L21.5 20 L2.5 20 Z M5 17 L10.2 3.5 L13.8 3.5 L19 17 L16 17 L15 14 L9 14 L8 17 Z M9.9 11.5 L14.1 11.5 L12 5.8 Z"_s}));
        // Only the box has a rim, 0.9 wide, from x 2.5 out to 1.6; the letter inside it gets none.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M1.6 3.1 L22.4 3.1 L22.4 20.9 L1.6 20.9 Z M2.5 20 L21.5 20 L21.5 4 L2.5 4 Z"_s}));
        entries.push_back({u"TextHighlight"_s, KvPdfToolType::TextHighlight, false, std::move(p)});
    }
    {   // TextUnderline
        ToolIconPresentation p;
        // The bar is the only shape in a colour layer, so the tool's colour shows in the line
        // while the letter above it stays static.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M4 19 L20 19 L20 21.5 L4 21.5 Z"_s}));
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M5 17 L10.2 3.5 L13.8 3.5 L19 17 L16 17 L15 14 L9 14 L8 17 Z M9.9 11.5 L14.1 11.5 L12 5.8 Z"_s}));
        // One string holds all the rims: 0.9 around the letter, whose foot at y 17 goes to 17.9,
        // 0.6 inside its triangle, and 0.8 around the bar, whose top at y 19 goes to 18.2. The
        // letter's rim and the bar's rim therefore stay 0.3 apart, and widening them by more than
        // that together makes them merge.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M3.689 17.9 L9.582 2.6 L14.418 2.6 L20.311 17.9 L15.351 17.9 L14.351 14.9 L9.649 14.9 L8.649 17.9 Z M8 17 L9 14 L15 14 L16 17 L19 17 L13.8 3.5 L10.2 3.5 L5 17 Z M12 5.8 L14.1 11.5 L9.9 11.5 Z M10.76 10.9 L13.24 10.9 L12 7.514 Z M3.2 18.2 L20.8 18.2 L20.8 22.3 L3.2 22.3 Z M4 21.5 L20 21.5 L20 19 L4 19 Z"_s}));
        entries.push_back({u"TextUnderline"_s, KvPdfToolType::TextUnderline, false, std::move(p)});
    }
    {   // TextUnderlineSecondary
        // Differs from the primary drawing in its forced rim colour, not in its shapes: the same
        // rims are only split into two strings. A change to the letter or the bar belongs in both
        // blocks.
        ToolIconPresentation p;
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M4 19 L20 19 L20 21.5 L4 21.5 Z"_s}));
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M5 17 L10.2 3.5 L13.8 3.5 L19 17 L16 17 L15 14 L9 14 L8 17 Z M9.9 11.5 L14.1 11.5 L12 5.8 Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M3.689 17.9 L9.582 2.6 L14.418 2.6 L20.311 17.9 L15.351 17.9 L14.351 14.9 L9.649 14.9 L8.649 17.9 Z M8 17 L9 14 L15 14 L16 17 L19 17 L13.8 3.5 L10.2 3.5 L5 17 Z M12 5.8 L14.1 11.5 L9.9 11.5 Z M10.76 10.9 L13.24 10.9 L12 7.514 Z"_s,
             u"M3.2 18.2 L20.8 18.2 L20.8 22.3 L3.2 22.3 Z M4 21.5 L20 21.5 L20 19 L4 19 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"TextUnderlineSecondary"_s, KvPdfToolType::TextUnderline, true, std::move(p)});
    }
    {   // Squiggle
        ToolIconPresentation p;
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M4.099 18.27 L5.625 19.993 L7.75 17.593 L9.875 19.993 L12 17.593 L14.125 19.993 L16.25 17.593 L18.375 19.993 L19.901 18.27 L21.099 19.33 L18.375 22.407 L16.25 20.007 L14.125 22.407 L12 20.007 L9.875 22.407 L7.75 20.007 L5.625 22.407 L2.901 19.33 Z"_s}));
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M5 17 L10.2 3.5 L13.8 3.5 L19 17 L16 17 L15 14 L9 14 L8 17 Z M9.9 11.5 L14.1 11.5 L12 5.8 Z"_s}));
        // These contours go around the letter and its triangle only; in this drawing the wave has
        // no rim.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M3.689 17.9 L9.582 2.6 L14.418 2.6 L20.311 17.9 L15.351 17.9 L14.351 14.9 L9.649 14.9 L8.649 17.9 Z M8 17 L9 14 L15 14 L16 17 L19 17 L13.8 3.5 L10.2 3.5 L5 17 Z M12 5.8 L14.1 11.5 L9.9 11.5 Z M10.76 10.9 L13.24 10.9 L12 7.514 Z"_s}));
        entries.push_back({u"Squiggle"_s, KvPdfToolType::TextSquiggly, false, std::move(p)});
    }
    {   // SquiggleSecondary
        ToolIconPresentation p;
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M4.099 18.27 L5.625 19.993 L7.75 17.593 L9.875 19.993 L12 17.593 L14.125 19.993 L16.25 17.593 L18.375 19.993 L19.901 18.27 L21.099 19.33 L18.375 22.407 L16.25 20.007 L14.125 22.407 L12 20.007 L9.875 22.407 L7.75 20.007 L5.625 22.407 L2.901 19.33 Z"_s}));
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M5 17 L10.2 3.5 L13.8 3.5 L19 17 L16 17 L15 14 L9 14 L8 17 Z M9.9 11.5 L14.1 11.5 L12 5.8 Z"_s}));
        // The second string, which the primary drawing lacks, puts a rim of 0.8 around the wave.
        // At x 7.75 it rises to y 16.386, above the letter's foot at y 17. That overlap does not
        // show, because the outline is the lowest layer and the static letter is painted over it.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M3.689 17.9 L9.582 2.6 L14.418 2.6 L20.311 17.9 L15.351 17.9 L14.351 14.9 L9.649 14.9 L8.649 17.9 Z M8 17 L9 14 L15 14 L16 17 L19 17 L13.8 3.5 L10.2 3.5 L5 17 Z M12 5.8 L14.1 11.5 L9.9 11.5 Z M10.76 10.9 L13.24 10.9 L12 7.514 Z"_s,
             u"M4.168 17.14 L5.625 18.786 L7.75 16.386 L9.875 18.786 L12 16.386 L14.125 18.786 L16.25 16.386 L18.375 18.786 L19.832 17.14 L22.228 19.262 L18.375 23.614 L16.25 21.214 L14.125 23.614 L12 21.214 L9.875 23.614 L7.75 21.214 L5.625 23.614 L1.772 19.262 Z M2.901 19.33 L5.625 22.407 L7.75 20.007 L9.875 22.407 L12 20.007 L14.125 22.407 L16.25 20.007 L18.375 22.407 L21.099 19.33 L19.901 18.27 L18.375 19.993 L16.25 17.593 L14.125 19.993 L12 17.593 L9.875 19.993 L7.75 17.593 L5.625 19.993 L4.099 18.27 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"SquiggleSecondary"_s, KvPdfToolType::TextSquiggly, true, std::move(p)});
    }
    {   // Strikethrough
        ToolIconPresentation p;
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M3 10.2 L21 10.2 L21 11.8 L3 11.8 Z"_s}));
        // Static artwork is painted over the colour layers, so an uncut letter would hide the line
        // across it. The letter is split into a top piece that ends at y 10 and a bottom piece
        // that starts at 11.3, and the bar shows between them. The cuts follow the letter's
        // slanted side: from (10.2, 3.5) to (5, 17) it passes x 7.7 at y 10 and x 7.2 at y 11.3.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M10.2 3.5 L13.8 3.5 L16.3 10 L7.7 10 Z"_s,
             u"M7.2 11.3 L16.8 11.3 L19 17 L16 17 L15 14 L9 14 L8 17 L5 17 Z"_s}));
        // This rim goes around the uncut letter and its triangle, not around the two pieces. The
        // bar lies in a layer above and passes over it.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M3.689 17.9 L9.582 2.6 L14.418 2.6 L20.311 17.9 L15.351 17.9 L14.351 14.9 L9.649 14.9 L8.649 17.9 Z M8 17 L9 14 L15 14 L16 17 L19 17 L13.8 3.5 L10.2 3.5 L5 17 Z M12 5.8 L14.1 11.5 L9.9 11.5 Z M10.76 10.9 L13.24 10.9 L12 7.514 Z"_s}));
        entries.push_back({u"Strikethrough"_s, KvPdfToolType::TextStrikeout, false, std::move(p)});
    }
    {   // StrikethroughSecondary
        ToolIconPresentation p;
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M3 10.2 L21 10.2 L21 11.8 L3 11.8 Z"_s}));
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M10.2 3.5 L13.8 3.5 L16.3 10 L7.7 10 Z"_s,
             u"M7.2 11.3 L16.8 11.3 L19 17 L16 17 L15 14 L9 14 L8 17 L5 17 Z"_s}));
        // Unlike in the primary drawing, each piece has its own rim of 0.8: the top piece, the
        // bottom piece and the bar, whose edges at y 10.2 and 11.8 move out to 9.4 and 12.6. The
        // rims reach under the neighbouring pieces, which cover them because they belong to higher
        // layers.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M9.651 2.7 L14.349 2.7 L17.465 10.8 L6.535 10.8 Z M7.7 10 L16.3 10 L13.8 3.5 L10.2 3.5 Z"_s,
             u"M6.651 10.5 L17.349 10.5 L20.166 17.8 L15.423 17.8 L14.423 14.8 L9.577 14.8 L8.577 17.8 L3.834 17.8 Z M5 17 L8 17 L9 14 L15 14 L16 17 L19 17 L16.8 11.3 L7.2 11.3 Z"_s,
             u"M2.2 9.4 L21.8 9.4 L21.8 12.6 L2.2 12.6 Z M3 11.8 L21 11.8 L21 10.2 L3 10.2 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"StrikethroughSecondary"_s, KvPdfToolType::TextStrikeout, true, std::move(p)});
    }
    {   // TextReviewEraser
        ToolIconPresentation p;
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M3 17.5 L14 17.5 L14 20 L3 20 Z"_s}));
        p.SetBuildStaticData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M15 5 L21 11 L15.5 16.5 L12.5 16.5 L9.5 13.5 Z"_s}));
        // The head's rim is 0.9 wide and ends at y 17.4, just short of the bar, which starts at
        // 17.5. Moving the bar up by 0.1 would make the two touch.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M14.849 3.576 L22.273 11 L15.873 17.4 L12.127 17.4 L8.349 13.622 Z M9.5 13.5 L12.5 16.5 L15.5 16.5 L21 11 L15 5 Z"_s}));
        entries.push_back({u"TextReviewEraser"_s, KvPdfToolType::TextReviewEraser, false, std::move(p)});
    }
    {   // TextReviewEraserSecondary
        ToolIconPresentation p;
        // The same bar sits in both colour layers, so a change to it has to be made twice. The
        // forced fill leads SetColors in ToolIcon into its first case: the fill layer is #FF7578
        // at full opacity whatever the tool's fill, and the stroke layer takes the tool's stroke,
        // because no stroke is forced here.
        p.SetBuildColourStrokeData(GeometryBuilderForPathData({u"M3 17.5 L14 17.5 L14 20 L3 20 Z"_s}));
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M3 17.5 L14 17.5 L14 20 L3 20 Z"_s}));
        p.SetBuildStaticData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M15 5 L21 11 L15.5 16.5 L12.5 16.5 L9.5 13.5 Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M14.849 3.576 L22.273 11 L15.873 17.4 L12.127 17.4 L8.349 13.622 Z M9.5 13.5 L12.5 16.5 L15.5 16.5 L21 11 L15 5 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        p.SetForceFillColor(ToolIconColorFromHex(u"#FF7578"));
        entries.push_back({u"TextReviewEraserSecondary"_s, KvPdfToolType::TextReviewEraser, true, std::move(p)});
    }
    {   // ShapeLine
        ToolIconPresentation p;
        // A slanted line is written as the four corners of a thin rectangle. Around the line from
        // (4, 20) to (20, 4) each end is spread by 0.778 on both axes, which at 45 degrees is 1.1
        // to each side, so the line is 2.2 thick.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M3.222 19.222 L19.222 3.222 L20.778 4.778 L4.778 20.778 Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M3.222 19.222 L19.222 3.222 L20.778 4.778 L4.778 20.778 Z"_s}));
        entries.push_back({u"ShapeLine"_s, KvPdfToolType::ShapeLine, false, std::move(p)});
    }
    {   // ShapePolyline
        ToolIconPresentation p;
        // The band is 2 wide around the line (3, 19), (9, 8), (14, 15), (21, 5). Each of these
        // points is the middle of two corners: (8.886, 6.12) and (9.114, 9.88) average to (9, 8).
        // To move a bend, shift both of its corners, and recompute them if the angle changes.
        p.SetBuildColourFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M2.122 18.521 L8.886 6.12 L13.992 13.268 L20.181 4.427 L21.819 5.573 L14.008 16.732 L9.114 9.88 L3.878 19.479 Z"_s}));
        // The rim adds 0.8 on each side, so the ends are 3.6 across instead of 2.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M1.037 18.84 L8.795 4.616 L13.985 11.882 L19.984 3.312 L22.933 5.377 L14.015 18.118 L9.205 11.384 L4.197 20.564 Z M3.878 19.479 L9.114 9.88 L14.008 16.732 L21.819 5.573 L20.181 4.427 L13.992 13.268 L8.886 6.12 L2.122 18.521 Z"_s}));
        entries.push_back({u"ShapePolyline"_s, KvPdfToolType::ShapePolyLine, false, std::move(p)});
    }
    {   // ShapeArrow
        ToolIconPresentation p;
        // Shaft and head are one contour of nine points. Two arms, 2.6 thick and 7 long, meet at
        // the corner (19.5, 4.5), and the shaft joins them at (15.6, 7.1) and (16.9, 8.4). Those
        // two points lie 1.3 apart on each axis, as do the two at the tail, which keeps the sides
        // of the shaft parallel.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M4.5 20.8 L3.2 19.5 L15.6 7.1 L12.5 7.1 L12.5 4.5 L19.5 4.5 L19.5 11.5 L16.9 11.5 L16.9 8.4 Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M4.5 21.931 L2.069 19.5 L13.669 7.9 L11.7 7.9 L11.7 3.7 L20.3 3.7 L20.3 12.3 L16.1 12.3 L16.1 10.331 Z M16.9 8.4 L16.9 11.5 L19.5 11.5 L19.5 4.5 L12.5 4.5 L12.5 7.1 L15.6 7.1 L3.2 19.5 L4.5 20.8 Z"_s}));
        entries.push_back({u"ShapeArrow"_s, KvPdfToolType::ShapeArrow, false, std::move(p)});
    }
    {   // ShapeRectangle
        ToolIconPresentation p;
        // The frame is 1.6 wide. When ToolIcon draws a fill, the frame takes the stroke colour and
        // the inner rectangle the fill colour. When it does not, the frame becomes transparent and
        // the inner rectangle is painted in the stroke colour, so the shape still shows.
        p.SetBuildColourStrokeData(GeometryBuilderForPathData({u"M2.226 1.891 L17.152 1.891 L17.152 16.817 L2.226 16.817 Z M3.826 15.217 L15.552 15.217 L15.552 3.491 L3.826 3.491 Z"_s}));
        // The same rectangle as the frame's hole, 3.826 to 15.552 across and 3.491 to 15.217 down,
        // only with more decimals and in the shorter H and V form. A change to the hole has to be
        // repeated here.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M15.5516 3.49084V15.2167H3.82568V3.49084H15.5516Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M1.326 0.991 L18.052 0.991 L18.052 17.717 L1.326 17.717 Z M2.226 16.817 L17.152 16.817 L17.152 1.891 L2.226 1.891 Z"_s}));
        entries.push_back({u"ShapeRectangle"_s, KvPdfToolType::ShapeRectangle, false, std::move(p)});
    }
    {   // ShapeEllipse
        ToolIconPresentation p;
        // Circles are drawn with 40 straight sides, one point every 9 degrees. The stroke lies
        // between radius 8.1 and 6.5 around (10, 10). The second point, for example, is 10 + 8.1 x
        // cos 9 = 18 across and 10 + 8.1 x sin 9 = 11.267 down. A side strays from the true circle
        // by at most about 0.025 units.
        p.SetBuildColourStrokeData(GeometryBuilderForPathData({u"M18.1 10 L18 11.267 L17.704 12.503 L17.217 13.677 L16.553 14.761 L15.728 15.728 L14.761 16.553 L13.677 17.217 L12.503 17.704 L11.267 18 L10 18.1 L8.733 18 L7.497 17.704 L6.323 17.217 L5.239 16.553 L4.272 15.728 L3.447 14.761 L2.783 13.677 L2.296 12.503 L2 11.267 L1.9 10 L2 8.733 L2.296 7.497 L2.783 6.323 L3.447 5.239 L4.272 4.272 L5.239 3.447 L6.323 2.783 L7.497 2.296 L8.733 2 L10 1.9 L11.267 2 L12.503 2.296 L13.677 2.783 L14.761 3.447 L15.728 4.272 L16.553 5.239 L17.217 6.323 L17.704 7.497 L18 8.733 Z M16.42 8.983 L16.182 7.991 L15.792 7.049 L15.259 6.179 L14.596 5.404 L13.821 4.741 L12.951 4.208 L12.009 3.818 L11.017 3.58 L10 3.5 L8.983 3.58 L7.991 3.818 L7.049 4.208 L6.179 4.741 L5.404 5.404 L4.741 6.179 L4.208 7.049 L3.818 7.991 L3.58 8.983 L3.5 10 L3.58 11.017 L3.818 12.009 L4.208 12.951 L4.741 13.821 L5.404 14.596 L6.179 15.259 L7.049 15.792 L7.991 16.182 L8.983 16.42 L10 16.5 L11.017 16.42 L12.009 16.182 L12.951 15.792 L13.821 15.259 L14.596 14.596 L15.259 13.821 L15.792 12.951 L16.182 12.009 L16.42 11.017 L16.5 10 Z"_s}));
        // The disc of radius 6.5 uses the points of the stroke's hole in reverse order, so the two
        // layers meet without a sliver between them.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M16.5 10 L16.42 11.017 L16.182 12.009 L15.792 12.951 L15.259 13.821 L14.596 14.596 L13.821 15.259 L12.951 15.792 L12.009 16.182 L11.017 16.42 L10 16.5 L8.983 16.42 L7.991 16.182 L7.049 15.792 L6.179 15.259 L5.404 14.596 L4.741 13.821 L4.208 12.951 L3.818 12.009 L3.58 11.017 L3.5 10 L3.58 8.983 L3.818 7.991 L4.208 7.049 L4.741 6.179 L5.404 5.404 L6.179 4.741 L7.049 4.208 L7.991 3.818 L8.983 3.58 L10 3.5 L11.017 3.58 L12.009 3.818 L12.951 4.208 L13.821 4.741 L14.596 5.404 L15.259 6.179 L15.792 7.049 L16.182 7.991 L16.42 8.983 Z"_s}));
        // The rim takes the same angles at radius 9 and 8.1, which makes it 0.9 wide.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M19 10 L18.889 11.408 L18.56 12.781 L18.019 14.086 L17.281 15.29 L16.364 16.364 L15.29 17.281 L14.086 18.019 L12.781 18.56 L11.408 18.889 L10 19 L8.592 18.889 L7.219 18.56 L5.914 18.019 L4.71 17.281 L3.636 16.364 L2.719 15.29 L1.981 14.086 L1.44 12.781 L1.111 11.408 L1 10 L1.111 8.592 L1.44 7.219 L1.981 5.914 L2.719 4.71 L3.636 3.636 L4.71 2.719 L5.914 1.981 L7.219 1.44 L8.592 1.111 L10 1 L11.408 1.111 L12.781 1.44 L14.086 1.981 L15.29 2.719 L16.364 3.636 L17.281 4.71 L18.019 5.914 L18.56 7.219 L18.889 8.592 Z M18 8.733 L17.704 7.497 L17.217 6.323 L16.553 5.239 L15.728 4.272 L14.761 3.447 L13.677 2.783 L12.503 2.296 L11.267 2 L10 1.9 L8.733 2 L7.497 2.296 L6.323 2.783 L5.239 3.447 L4.272 4.272 L3.447 5.239 L2.783 6.323 L2.296 7.497 L2 8.733 L1.9 10 L2 11.267 L2.296 12.503 L2.783 13.677 L3.447 14.761 L4.272 15.728 L5.239 16.553 L6.323 17.217 L7.497 17.704 L8.733 18 L10 18.1 L11.267 18 L12.503 17.704 L13.677 17.217 L14.761 16.553 L15.728 15.728 L16.553 14.761 L17.217 13.677 L17.704 12.503 L18 11.267 L18.1 10 Z"_s}));
        entries.push_back({u"ShapeEllipse"_s, KvPdfToolType::ShapeEllipse, false, std::move(p)});
    }
    {   // ShapeRectangleCloud
        ToolIconPresentation p;
        // The scalloped edge is symmetric about x 10.5 and y 10, so a moved point needs its
        // mirrored partners moved too. The band is not equally wide everywhere: on the horizontal
        // axis it reaches from 6 to 7.5 units off the centre, on the vertical one from 4.8 to 6.
        p.SetBuildColourStrokeData(GeometryBuilderForPathData({u"M18 10 L18.294 10.409 L18.531 10.846 L18.688 11.303 L18.748 11.768 L18.7 12.227 L18.538 12.663 L18.266 13.064 L17.895 13.416 L17.442 13.711 L16.926 13.945 L16.372 14.12 L15.803 14.243 L15.65 14.698 L15.431 15.141 L15.138 15.553 L14.77 15.916 L14.33 16.213 L13.829 16.43 L13.283 16.56 L12.71 16.599 L12.129 16.55 L11.557 16.425 L11.011 16.235 L10.5 16 L9.989 16.235 L9.443 16.425 L8.871 16.55 L8.29 16.599 L7.717 16.56 L7.171 16.43 L6.67 16.213 L6.23 15.916 L5.862 15.553 L5.569 15.141 L5.35 14.698 L5.197 14.243 L4.628 14.12 L4.074 13.945 L3.558 13.711 L3.105 13.416 L2.734 13.064 L2.462 12.663 L2.3 12.227 L2.252 11.768 L2.312 11.303 L2.469 10.846 L2.706 10.409 L3 10 L2.706 9.591 L2.469 9.154 L2.312 8.697 L2.252 8.232 L2.3 7.773 L2.462 7.337 L2.734 6.936 L3.105 6.584 L3.558 6.289 L4.074 6.055 L4.628 5.88 L5.197 5.757 L5.35 5.302 L5.569 4.859 L5.862 4.447 L6.23 4.084 L6.67 3.787 L7.171 3.57 L7.717 3.44 L8.29 3.401 L8.871 3.45 L9.443 3.575 L9.989 3.765 L10.5 4 L11.011 3.765 L11.557 3.575 L12.129 3.45 L12.71 3.401 L13.283 3.44 L13.829 3.57 L14.33 3.787 L14.77 4.084 L15.138 4.447 L15.431 4.859 L15.65 5.302 L15.803 5.757 L16.372 5.88 L16.926 6.055 L17.442 6.289 L17.895 6.584 L18.266 6.936 L18.538 7.337 L18.7 7.773 L18.748 8.232 L18.688 8.697 L18.531 9.154 L18.294 9.591 Z M16.797 9.67 L17.044 9.311 L17.217 8.931 L17.299 8.542 L17.279 8.159 L17.152 7.796 L16.921 7.467 L16.596 7.184 L16.194 6.956 L15.736 6.786 L15.245 6.671 L14.743 6.606 L14.661 6.204 L14.518 5.811 L14.305 5.445 L14.02 5.123 L13.666 4.863 L13.255 4.678 L12.801 4.577 L12.322 4.561 L11.836 4.626 L11.361 4.765 L10.913 4.962 L10.5 5.2 L10.087 4.962 L9.639 4.765 L9.164 4.626 L8.678 4.561 L8.199 4.577 L7.745 4.678 L7.334 4.863 L6.98 5.123 L6.695 5.445 L6.482 5.811 L6.339 6.204 L6.257 6.606 L5.755 6.671 L5.264 6.786 L4.806 6.956 L4.404 7.184 L4.079 7.467 L3.848 7.796 L3.721 8.159 L3.701 8.542 L3.783 8.931 L3.956 9.311 L4.203 9.67 L4.5 10 L4.203 10.33 L3.956 10.689 L3.783 11.069 L3.701 11.458 L3.721 11.841 L3.848 12.204 L4.079 12.533 L4.404 12.816 L4.806 13.044 L5.264 13.214 L5.755 13.329 L6.257 13.394 L6.339 13.796 L6.482 14.189 L6.695 14.555 L6.98 14.877 L7.334 15.137 L7.745 15.322 L8.199 15.423 L8.678 15.439 L9.164 15.374 L9.639 15.235 L10.087 15.038 L10.5 14.8 L10.913 15.038 L11.361 15.235 L11.836 15.374 L12.322 15.439 L12.801 15.423 L13.255 15.322 L13.666 15.137 L14.02 14.877 L14.305 14.555 L14.518 14.189 L14.661 13.796 L14.743 13.394 L15.245 13.329 L15.736 13.214 L16.194 13.044 L16.596 12.816 L16.921 12.533 L17.152 12.204 L17.279 11.841 L17.299 11.458 L17.217 11.069 L17.044 10.689 L16.797 10.33 L16.5 10 Z"_s}));
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M16.5 10 L16.797 10.33 L17.044 10.689 L17.217 11.069 L17.299 11.458 L17.279 11.841 L17.152 12.204 L16.921 12.533 L16.596 12.816 L16.194 13.044 L15.736 13.214 L15.245 13.329 L14.743 13.394 L14.661 13.796 L14.518 14.189 L14.305 14.555 L14.02 14.877 L13.666 15.137 L13.255 15.322 L12.801 15.423 L12.322 15.439 L11.836 15.374 L11.361 15.235 L10.913 15.038 L10.5 14.8 L10.087 15.038 L9.639 15.235 L9.164 15.374 L8.678 15.439 L8.199 15.423 L7.745 15.322 L7.334 15.137 L6.98 14.877 L6.695 14.555 L6.482 14.189 L6.339 13.796 L6.257 13.394 L5.755 13.329 L5.264 13.214 L4.806 13.044 L4.404 12.816 L4.079 12.533 L3.848 12.204 L3.721 11.841 L3.701 11.458 L3.783 11.069 L3.956 10.689 L4.203 10.33 L4.5 10 L4.203 9.67 L3.956 9.311 L3.783 8.931 L3.701 8.542 L3.721 8.159 L3.848 7.796 L4.079 7.467 L4.404 7.184 L4.806 6.956 L5.264 6.786 L5.755 6.671 L6.257 6.606 L6.339 6.204 L6.482 5.811 L6.695 5.445 L6.98 5.123 L7.334 4.863 L7.745 4.678 L8.199 4.577 L8.678 4.561 L9.164 4.626 L9.639 4.765 L10.087 4.962 L10.5 5.2 L10.913 4.962 L11.361 4.765 L11.836 4.626 L12.322 4.561 L12.801 4.577 L13.255 4.678 L13.666 4.863 L14.02 5.123 L14.305 5.445 L14.518 5.811 L14.661 6.204 L14.743 6.606 L15.245 6.671 L15.736 6.786 L16.194 6.956 L16.596 7.184 L16.921 7.467 L17.152 7.796 L17.279 8.159 L17.299 8.542 L17.217 8.931 L17.044 9.311 L16.797 9.67 Z"_s}));
        // On the axes the outer edge lies 8.4 and 6.72 units from the centre, 1.12 times the
        // stroke's 7.5 and 6. The rim is therefore 0.9 wide at the sides but 0.72 at the top and
        // bottom.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M18.9 10 L19.192 10.456 L19.423 10.94 L19.571 11.443 L19.618 11.954 L19.552 12.458 L19.369 12.939 L19.073 13.382 L18.675 13.776 L18.19 14.111 L17.64 14.383 L17.049 14.595 L16.44 14.752 L16.243 15.239 L15.979 15.712 L15.638 16.152 L15.22 16.54 L14.728 16.859 L14.174 17.095 L13.573 17.241 L12.943 17.294 L12.304 17.257 L11.675 17.138 L11.07 16.954 L10.5 16.72 L9.93 16.954 L9.325 17.138 L8.696 17.257 L8.057 17.294 L7.427 17.241 L6.826 17.095 L6.272 16.859 L5.78 16.54 L5.362 16.152 L5.021 15.712 L4.757 15.239 L4.56 14.752 L3.951 14.595 L3.36 14.383 L2.81 14.111 L2.325 13.776 L1.927 13.382 L1.631 12.939 L1.448 12.458 L1.382 11.954 L1.429 11.443 L1.577 10.94 L1.808 10.456 L2.1 10 L1.808 9.544 L1.577 9.06 L1.429 8.557 L1.382 8.046 L1.448 7.542 L1.631 7.061 L1.927 6.618 L2.325 6.224 L2.81 5.889 L3.36 5.617 L3.951 5.405 L4.56 5.248 L4.757 4.761 L5.021 4.288 L5.362 3.848 L5.78 3.46 L6.272 3.141 L6.826 2.905 L7.427 2.759 L8.057 2.706 L8.696 2.743 L9.325 2.862 L9.93 3.046 L10.5 3.28 L11.07 3.046 L11.675 2.862 L12.304 2.743 L12.943 2.706 L13.573 2.759 L14.174 2.905 L14.728 3.141 L15.22 3.46 L15.638 3.848 L15.979 4.288 L16.243 4.761 L16.44 5.248 L17.049 5.405 L17.64 5.617 L18.19 5.889 L18.675 6.224 L19.073 6.618 L19.369 7.061 L19.552 7.542 L19.618 8.046 L19.571 8.557 L19.423 9.06 L19.192 9.544 Z M18.294 9.591 L18.531 9.154 L18.688 8.697 L18.748 8.232 L18.7 7.773 L18.538 7.337 L18.266 6.936 L17.895 6.584 L17.442 6.289 L16.926 6.055 L16.372 5.88 L15.803 5.757 L15.65 5.302 L15.431 4.859 L15.138 4.447 L14.77 4.084 L14.33 3.787 L13.829 3.57 L13.283 3.44 L12.71 3.401 L12.129 3.45 L11.557 3.575 L11.011 3.765 L10.5 4 L9.989 3.765 L9.443 3.575 L8.871 3.45 L8.29 3.401 L7.717 3.44 L7.171 3.57 L6.67 3.787 L6.23 4.084 L5.862 4.447 L5.569 4.859 L5.35 5.302 L5.197 5.757 L4.628 5.88 L4.074 6.055 L3.558 6.289 L3.105 6.584 L2.734 6.936 L2.462 7.337 L2.3 7.773 L2.252 8.232 L2.312 8.697 L2.469 9.154 L2.706 9.591 L3 10 L2.706 10.409 L2.469 10.846 L2.312 11.303 L2.252 11.768 L2.3 12.227 L2.462 12.663 L2.734 13.064 L3.105 13.416 L3.558 13.711 L4.074 13.945 L4.628 14.12 L5.197 14.243 L5.35 14.698 L5.569 15.141 L5.862 15.553 L6.23 15.916 L6.67 16.213 L7.171 16.43 L7.717 16.56 L8.29 16.599 L8.871 16.55 L9.443 16.425 L9.989 16.235 L10.5 16 L11.011 16.235 L11.557 16.425 L12.129 16.55 L12.71 16.599 L13.283 16.56 L13.829 16.43 L14.33 16.213 L14.77 15.916 L15.138 15.553 L15.431 15.141 L15.65 14.698 L15.803 14.243 L16.372 14.12 L16.926 13.945 L17.442 13.711 L17.895 13.416 L18.266 13.064 L18.538 12.663 L18.7 12.227 L18.748 11.768 L18.688 11.303 L18.531 10.846 L18.294 10.409 L18 10 Z"_s}));
        entries.push_back({u"ShapeRectangleCloud"_s, KvPdfToolType::ShapeRectangleCloud, false, std::move(p)});
    }
    {   // ShapePolygon
        ToolIconPresentation p;
        // A six-sided frame with upright left and right edges, 1.5 wide, as from x 1.717 to 3.217.
        // The fill repeats the hole's six corners with more decimals, and the rim goes on outwards
        // by 0.9 to x 0.817, so moving a corner touches all three layers.
        p.SetBuildColourStrokeData(GeometryBuilderForPathData({u"M1.717 6.826 L9.08 2.177 L16.443 6.826 L16.443 14.734 L9.08 19.383 L1.717 14.734 Z M3.217 13.907 L9.08 17.609 L14.943 13.907 L14.943 7.653 L9.08 3.951 L3.217 7.653 Z"_s}));
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M3.2168 13.9069L9.07974 17.6089L14.9427 13.9069V7.65308L9.07974 3.95105L3.2168 7.65308V13.9069Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M0.817 6.33 L9.08 1.113 L17.343 6.33 L17.343 15.23 L9.08 20.447 L0.817 15.23 Z M1.717 14.734 L9.08 19.383 L16.443 14.734 L16.443 6.826 L9.08 2.177 L1.717 6.826 Z"_s}));
        entries.push_back({u"ShapePolygon"_s, KvPdfToolType::ShapePolygon, false, std::move(p)});
    }
    {   // TextInsert
        ToolIconPresentation p;
        // The letter is a crossbar and a stem that meet at y 8.6. Both are centred on x 12: the
        // bar reaches 5.5 to each side and the stem 1.3.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M6.5 6 L17.5 6 L17.5 8.6 L6.5 8.6 Z"_s,
             u"M10.7 8.6 L13.3 8.6 L13.3 18 L10.7 18 Z"_s}));
        // This outline does not trace the letter. It is a separate box, 1.3 wide, that stands
        // clear of it and, with no forced colour, shows a contrast to the tool's stroke.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M2.5 2.5 L21.5 2.5 L21.5 21.5 L2.5 21.5 Z M3.8 20.2 L20.2 20.2 L20.2 3.8 L3.8 3.8 Z"_s}));
        entries.push_back({u"TextInsert"_s, KvPdfToolType::TextInsert, false, std::move(p)});
    }
    {   // Callout
        ToolIconPresentation p;
        // The tail belongs to the outer contour, which leaves the lower edge at (9, 12.8), runs to
        // the tip at (5, 17) and comes back at (5.5, 12.8). It therefore takes the stroke colour,
        // while the fill covers only the rectangle inside the frame.
        p.SetBuildColourStrokeData(GeometryBuilderForPathData({u"M2.2 2.1 L16.8 2.1 L16.8 12.8 L9 12.8 L5 17 L5.5 12.8 L2.2 12.8 Z M3.785 11.191 L15.215 11.191 L15.215 3.693 L3.785 3.693 Z"_s}));
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M3.78516 11.1912H15.2152V3.69312H3.78516V11.1912Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M1.3 1.2 L17.7 1.2 L17.7 13.7 L9.386 13.7 L3.905 19.327 L4.487 13.7 L1.3 13.7 Z M2.2 12.8 L5.5 12.8 L5 17 L9 12.8 L16.8 12.8 L16.8 2.1 L2.2 2.1 Z"_s}));
        entries.push_back({u"Callout"_s, KvPdfToolType::Callout, false, std::move(p)});
    }
    {   // NoteInsert
        ToolIconPresentation p;
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M4 4 L20 4 L20 15 L15 20 L4 20 Z"_s}));
        // Around the cut corner the rim stays 1 wide: the ends of the slant at (20, 15) and (15,
        // 20) become (21, 15.414) and (15.414, 21), each sliding 0.414 along the neighbouring
        // straight side.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M3 3 L21 3 L21 15.414 L15.414 21 L3 21 Z M4 20 L15 20 L20 15 L20 4 L4 4 Z M15 20 L15 15 L20 15 L16 16 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"NoteInsert"_s, KvPdfToolType::NoteInsert, false, std::move(p)});
    }
    {   // Bookmark
        ToolIconPresentation p;
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M6 3 L18 3 L18 21 L12 16 L6 21 Z"_s}));
        // The notch rises 5 over 6 units, so a rim of 1 measured across that slope is the square
        // root of 1 + 25/36, about 1.302, measured straight down: the notch's point at (12, 16)
        // goes to 17.302. Followed out to x 5, the slope reaches y 23.135, the lowest point of the
        // rim.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M5 2 L19 2 L19 23.135 L12 17.302 L5 23.135 Z M6 21 L12 16 L18 21 L18 3 L6 3 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"Bookmark"_s, KvPdfToolType::Bookmark, false, std::move(p)});
    }
    {   // Signature
        // Only the line at the bottom takes its colour from the tool: it is the stroke layer, and
        // no stroke is forced. The pen is #FF7578 whatever the tool's fill, its rim has the
        // default colour and the small cross is static.
        ToolIconPresentation p;
        p.SetBuildColourStrokeData(GeometryBuilderForPathData({u"M3 20.5 L21 20.5 L21 22 L3 22 Z"_s}));
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M15 3 L21 9 L12 18 L7.5 19.5 L9 15 Z"_s}));
        // Two bars, each 1.2 thick, cross at (5.5, 14). Each is written as the four corners of a
        // slanted rectangle.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M3.924 11.576 L7.924 15.576 L7.076 16.424 L3.076 12.424 Z M3.076 15.576 L7.076 11.576 L7.924 12.424 L3.924 16.424 Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M14.753 1.481 L22.273 9 L12.486 18.787 L6.077 20.923 L8.166 14.655 Z M9 15 L7.5 19.5 L12 18 L21 9 L15 3 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        p.SetForceFillColor(ToolIconColorFromHex(u"#FF7578"));
        entries.push_back({u"Signature"_s, KvPdfToolType::Signature, false, std::move(p)});
    }
    {   // InsertImageFromCamera
        ToolIconPresentation p;
        // The lens is a hole of radius 3.6 around (12, 12.8), a circle of 40 points that runs
        // opposite to the camera body. It has to be a hole, because the lens ring lies in the
        // outline layer underneath and would be hidden by a closed body. That ring goes from
        // radius 3.6 in to about 2.6, and its middle is empty.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M3 7 L8 7 L9.5 4.5 L14.5 4.5 L16 7 L21 7 L21 19 L3 19 Z M15.556 12.237 L15.424 11.688 L15.208 11.166 L14.912 10.684 L14.546 10.254 L14.116 9.888 L13.634 9.592 L13.112 9.376 L12.563 9.244 L12 9.2 L11.437 9.244 L10.888 9.376 L10.366 9.592 L9.884 9.888 L9.454 10.254 L9.088 10.684 L8.792 11.166 L8.576 11.688 L8.444 12.237 L8.4 12.8 L8.444 13.363 L8.576 13.912 L8.792 14.434 L9.088 14.916 L9.454 15.346 L9.884 15.712 L10.366 16.008 L10.888 16.224 L11.437 16.356 L12 16.4 L12.563 16.356 L13.112 16.224 L13.634 16.008 L14.116 15.712 L14.546 15.346 L14.912 14.916 L15.208 14.434 L15.424 13.912 L15.556 13.363 L15.6 12.8 Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M2 6 L7.434 6 L8.934 3.5 L15.066 3.5 L16.566 6 L22 6 L22 20 L2 20 Z M3 19 L21 19 L21 7 L16 7 L14.5 4.5 L9.5 4.5 L8 7 L3 7 Z"_s,
             u"M2 6 L7.434 6 L8.934 3.5 L15.066 3.5 L16.566 6 L22 6 L22 20 L2 20 Z M3 19 L21 19 L21 7 L16 7 L14.5 4.5 L9.5 4.5 L8 7 L3 7 Z"_s,
             u"M15.6 12.8 L15.556 13.363 L15.424 13.912 L15.208 14.434 L14.912 14.916 L14.546 15.346 L14.116 15.712 L13.634 16.008 L13.112 16.224 L12.563 16.356 L12 16.4 L11.437 16.356 L10.888 16.224 L10.366 16.008 L9.884 15.712 L9.454 15.346 L9.088 14.916 L8.792 14.434 L8.576 13.912 L8.444 13.363 L8.4 12.8 L8.444 12.237 L8.576 11.688 L8.792 11.166 L9.088 10.684 L9.454 10.254 L9.884 9.888 L10.366 9.592 L10.888 9.376 L11.437 9.244 L12 9.2 L12.563 9.244 L13.112 9.376 L13.634 9.592 L14.116 9.888 L14.546 10.254 L14.912 10.684 L15.208 11.166 L15.424 11.688 L15.556 12.237 Z M14.565 12.394 L14.47 11.998 L14.314 11.621 L14.101 11.274 L13.836 10.964 L13.526 10.699 L13.179 10.486 L12.802 10.33 L12.406 10.235 L12 10.203 L11.594 10.235 L11.198 10.33 L10.821 10.486 L10.474 10.699 L10.164 10.964 L9.899 11.274 L9.686 11.621 L9.53 11.998 L9.435 12.394 L9.403 12.8 L9.435 13.206 L9.53 13.602 L9.686 13.979 L9.899 14.326 L10.164 14.636 L10.474 14.901 L10.821 15.114 L11.198 15.27 L11.594 15.365 L12 15.397 L12.406 15.365 L12.802 15.27 L13.179 15.114 L13.526 14.901 L13.836 14.636 L14.101 14.326 L14.314 13.979 L14.47 13.602 L14.565 13.206 L14.597 12.8 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"InsertImageFromCamera"_s, KvPdfToolType::ImageInsertFromCamera, false, std::move(p)});
    }
    {   // InsertImageFromFile
        ToolIconPresentation p;
        // Frame and picture are separate pieces of the same static colour, told apart only by the
        // gap between them: the picture's base at y 17.5 stays 0.5 above the frame's inner edge at
        // y 18.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M3 4.5 L21 4.5 L21 19.5 L3 19.5 Z M4.5 18 L19.5 18 L19.5 6 L4.5 6 Z"_s,
             u"M5.5 17.5 L10 11 L13 15 L15.5 12.5 L18.5 17.5 Z"_s}));
        // The rim is 1 wide and follows the outside of the frame only, from 3 out to 2 and from
        // 4.5 out to 3.5.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M2 3.5 L22 3.5 L22 20.5 L2 20.5 Z M3 19.5 L21 19.5 L21 4.5 L3 4.5 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"InsertImageFromFile"_s, KvPdfToolType::ImageInsertFromFile, false, std::move(p)});
    }
    {   // SoundInsert
        ToolIconPresentation p;
        // The sound waves are two bent strokes, each 1.4 thick, with their bends on y 12, the
        // middle line of the speaker. The three pieces mirror above and below that line.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M3 9 L7 9 L12 4.5 L12 19.5 L7 15 L3 15 Z"_s,
             u"M15.142 8.722 L16.563 12 L15.142 15.278 L13.858 14.722 L15.037 12 L13.858 9.278 Z"_s,
             u"M18.146 6.23 L20.559 12 L18.146 17.77 L16.854 17.23 L19.041 12 L16.854 6.77 Z"_s}));
        // Only the speaker has a rim, 1 wide. Its upper slope rises 0.9 for each unit across, so
        // the rim lies the square root of 1.81, about 1.345, above it. At x 13 the slope would
        // reach y 3.6, and 3.6 - 1.345 gives the corner at 2.255.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M2 8 L6.616 8 L13 2.255 L13 21.745 L6.616 16 L2 16 Z M3 15 L7 15 L12 19.5 L12 4.5 L7 9 L3 9 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"SoundInsert"_s, KvPdfToolType::SoundInsert, false, std::move(p)});
    }
    {   // Link
        ToolIconPresentation p;
        // Each chain link is a slanted rectangle 12 long and 6 wide with a hole of 8.8 by 2.8,
        // which leaves a wall of 1.6 all round. The links are centred on (8, 16) and (16, 8), so
        // one is the other moved by 8 on both axes.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M1.636 18.121 L10.121 9.636 L14.364 13.879 L5.879 22.364 Z M5.879 20.101 L12.101 13.879 L10.121 11.899 L3.899 18.121 Z"_s,
             u"M9.636 10.121 L18.121 1.636 L22.364 5.879 L13.879 14.364 Z M13.879 12.101 L20.101 5.879 L18.121 3.899 L11.899 10.121 Z"_s}));
        // The outline layer holds the bar that joins the links, centred on (12, 12), and no rim.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M8.934 13.934 L13.934 8.934 L15.066 10.066 L10.066 15.066 Z"_s}));
        // The forced stroke also reaches the fill layer when ToolIcon draws no fill, so the links
        // appear in #68CEFF. The joining bar has no forced colour and takes the contrast to it:
        // red 104, green 206 and blue 255 have a brightness of about 0.739, half of which comes
        // off each channel and leaves 9, 111 and 160.
        p.SetForceStrokeColor(ToolIconColorFromHex(u"#68CEFF"));
        entries.push_back({u"Link"_s, KvPdfToolType::Link, false, std::move(p)});
    }
    {   // MeasureLength
        ToolIconPresentation p;
        // Eleven ticks, each 0.7 wide, start every 1.75 units from x 3.2 to 20.7. The first, sixth
        // and last are 5.5 long and the others 3.5. All hang from y 8, the inner upper edge of the
        // ruler, so moving the ruler means moving every tick.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M3.2 8 L3.9 8 L3.9 13.5 L3.2 13.5 Z"_s,
             u"M4.95 8 L5.65 8 L5.65 11.5 L4.95 11.5 Z"_s,
             u"M6.7 8 L7.4 8 L7.4 11.5 L6.7 11.5 Z"_s,
             u"M8.45 8 L9.15 8 L9.15 11.5 L8.45 11.5 Z"_s,
             u"M10.2 8 L10.9 8 L10.9 11.5 L10.2 11.5 Z"_s,
             u"M11.95 8 L12.65 8 L12.65 13.5 L11.95 13.5 Z"_s,
             u"M13.7 8 L14.4 8 L14.4 11.5 L13.7 11.5 Z"_s,
             u"M15.45 8 L16.15 8 L16.15 11.5 L15.45 11.5 Z"_s,
             u"M17.2 8 L17.9 8 L17.9 11.5 L17.2 11.5 Z"_s,
             u"M18.95 8 L19.65 8 L19.65 11.5 L18.95 11.5 Z"_s,
             u"M20.7 8 L21.4 8 L21.4 13.5 L20.7 13.5 Z"_s}));
        // The ruler's body is only this frame, 0.6 wide. Its colour is a contrast to the stroke,
        // while the ticks take the tool's colour from the fill layer.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M1.4 7.4 L22.6 7.4 L22.6 16.6 L1.4 16.6 Z M2 16 L22 16 L22 8 L2 8 Z"_s}));
        entries.push_back({u"MeasureLength"_s, KvPdfToolType::MeasureLinear, false, std::move(p)});
    }
    {   // MeasureLinearPolyLine
        ToolIconPresentation p;
        // The pieces come in three groups: three line segments 1.5 thick, four dots of radius 1.7
        // on their ends, and four short ticks 0.9 thick. The line runs through (3, 19), (8, 8),
        // (14, 15) and (21, 5). Each segment is a rectangle of its own, and the dots cover the
        // wedges left open where two of them meet, so a moved corner changes its dot and each
        // segment that ends there.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M2.317 18.69 L7.317 7.69 L8.683 8.31 L3.683 19.31 Z"_s,
             u"M8.569 7.512 L14.569 14.512 L13.431 15.488 L7.431 8.488 Z"_s,
             u"M13.386 14.57 L20.386 4.57 L21.614 5.43 L14.614 15.43 Z"_s,
             u"M4.7 19 L4.571 19.651 L4.202 20.202 L3.651 20.571 L3 20.7 L2.349 20.571 L1.798 20.202 L1.429 19.651 L1.3 19 L1.429 18.349 L1.798 17.798 L2.349 17.429 L3 17.3 L3.651 17.429 L4.202 17.798 L4.571 18.349 Z"_s,
             u"M9.7 8 L9.571 8.651 L9.202 9.202 L8.651 9.571 L8 9.7 L7.349 9.571 L6.798 9.202 L6.429 8.651 L6.3 8 L6.429 7.349 L6.798 6.798 L7.349 6.429 L8 6.3 L8.651 6.429 L9.202 6.798 L9.571 7.349 Z"_s,
             u"M15.7 15 L15.571 15.651 L15.202 16.202 L14.651 16.571 L14 16.7 L13.349 16.571 L12.798 16.202 L12.429 15.651 L12.3 15 L12.429 14.349 L12.798 13.798 L13.349 13.429 L14 13.3 L14.651 13.429 L15.202 13.798 L15.571 14.349 Z"_s,
             u"M22.7 5 L22.571 5.651 L22.202 6.202 L21.651 6.571 L21 6.7 L20.349 6.571 L19.798 6.202 L19.429 5.651 L19.3 5 L19.429 4.349 L19.798 3.798 L20.349 3.429 L21 3.3 L21.651 3.429 L22.202 3.798 L22.571 4.349 Z"_s,
             u"M4.389 14.091 L6.989 15.291 L6.611 16.109 L4.011 14.909 Z"_s,
             u"M9.912 9.854 L11.712 8.354 L12.288 9.046 L10.488 10.546 Z"_s,
             u"M15.832 9.814 L17.832 11.014 L17.368 11.786 L15.368 10.586 Z"_s,
             u"M18.539 4.304 L19.939 5.904 L19.261 6.496 L17.861 4.896 Z"_s}));
        // The outline layer draws a base line below the figure here, 1.2 thick and 20 long,
        // instead of a rim.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M2 21 L22 21 L22 22.2 L2 22.2 Z"_s}));
        entries.push_back({u"MeasureLinearPolyLine"_s, KvPdfToolType::MeasureLinearPolyLine, false, std::move(p)});
    }
    {   // MeasureAreaRectangle
        ToolIconPresentation p;
        // The frame is 1.4 wide, and the fill layer repeats its hole with more decimals.
        p.SetBuildColourStrokeData(GeometryBuilderForPathData({u"M2.237 2.297 L20.037 2.297 L20.037 15.897 L2.237 15.897 Z M3.637 14.497 L18.637 14.497 L18.637 3.697 L3.637 3.697 Z"_s}));
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M18.6372 14.497V3.69702H3.63721V14.497H18.6372Z"_s}));
        // Of the three strings only the first is a rim, 0.8 wide. The others are dimension lines:
        // one below the frame from x 2.2 to 20 with marks at both ends, and one at the right from
        // y 2.3 to 15.9. They match the frame's width and height to within 0.04, so resizing the
        // frame means changing them too.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M1.437 1.497 L20.837 1.497 L20.837 16.697 L1.437 16.697 Z M2.237 15.897 L20.037 15.897 L20.037 2.297 L2.237 2.297 Z"_s,
             u"M2.2 18.5 L20 18.5 L20 19.5 L2.2 19.5 Z M2.2 17 L3.2 17 L3.2 21 L2.2 21 Z M19 17 L20 17 L20 21 L19 21 Z"_s,
             u"M21.5 2.3 L22.5 2.3 L22.5 15.9 L21.5 15.9 Z"_s}));
        entries.push_back({u"MeasureAreaRectangle"_s, KvPdfToolType::MeasureAreaRectangle, false, std::move(p)});
    }
    {   // MeasureAreaPolygon
        ToolIconPresentation p;
        // The hole has the corners (12, 15.5), (19, 11), (17, 3.5), (7, 4) and (4, 14), and the
        // fill lists the same five the other way round. The outer corners are worked out from
        // these so that the band is 1.4 wide along each side; a moved corner needs its outer
        // partner computed again.
        p.SetBuildColourStrokeData(GeometryBuilderForPathData({u"M2.212 15.089 L5.943 2.651 L18.061 2.045 L20.616 11.626 L12.289 16.979 Z M12 15.5 L19 11 L17 3.5 L7 4 L4 14 Z"_s}));
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M4 14 L7 4 L17 3.5 L19 11 L12 15.5 Z"_s}));
        // The rim adds another 0.8. The two dimension lines are the same strings as in
        // MeasureAreaRectangle, although this figure is slightly wider, so they do not follow its
        // corners.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M1.19 15.711 L5.339 1.88 L18.667 1.214 L21.539 11.983 L12.454 17.823 Z M12.289 16.979 L20.616 11.626 L18.061 2.045 L5.943 2.651 L2.212 15.089 Z"_s,
             u"M2.2 18.5 L20 18.5 L20 19.5 L2.2 19.5 Z M2.2 17 L3.2 17 L3.2 21 L2.2 21 Z M19 17 L20 17 L20 21 L19 21 Z"_s,
             u"M21.5 2.3 L22.5 2.3 L22.5 15.9 L21.5 15.9 Z"_s}));
        entries.push_back({u"MeasureAreaPolygon"_s, KvPdfToolType::MeasureAreaPolygon, false, std::move(p)});
    }
    {   // MeasureCalibration
        ToolIconPresentation p;
        // The set square's inner triangle runs opposite to the outer one and so stays open.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M3 20 L3 4 L20 20 Z M12.2 17 L6 11.2 L6 17 Z"_s}));
        // Only the outer edge has a rim, 0.9 wide: the left side goes from x 3 to 2.1 and the base
        // from y 20 to 20.9. The long side falls 16 over 17 units, so there 0.9 across the slope
        // is about 1.236 straight up, which puts the top corner at y 1.917.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M2.1 20.9 L2.1 1.917 L22.269 20.9 Z M20 20 L3 4 L3 20 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"MeasureCalibration"_s, KvPdfToolType::MeasureCalibration, false, std::move(p)});
    }
    {   // SelectLasso
        ToolIconPresentation p;
        // The loop is an elliptical ring around (12, 9.5) with 40 points on each edge. Its radii
        // are 8.5 by 5.8 outside and 6.9 by 4.3 inside. The third contour is the tail, a bent band
        // 1.5 thick that starts just within the ring's outer edge, so the two join without a gap.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M20.5 9.5 L20.395 10.407 L20.084 11.292 L19.574 12.133 L18.877 12.909 L18.01 13.601 L16.996 14.192 L15.859 14.668 L14.627 15.016 L13.33 15.229 L12 15.3 L10.67 15.229 L9.373 15.016 L8.141 14.668 L7.004 14.192 L5.99 13.601 L5.123 12.909 L4.426 12.133 L3.916 11.292 L3.605 10.407 L3.5 9.5 L3.605 8.593 L3.916 7.708 L4.426 6.867 L5.123 6.091 L5.99 5.399 L7.004 4.808 L8.141 4.332 L9.373 3.984 L10.67 3.771 L12 3.7 L13.33 3.771 L14.627 3.984 L15.859 4.332 L16.996 4.808 L18.01 5.399 L18.877 6.091 L19.574 6.867 L20.084 7.708 L20.395 8.593 Z M18.815 8.827 L18.562 8.171 L18.148 7.548 L17.582 6.973 L16.879 6.459 L16.056 6.021 L15.133 5.669 L14.132 5.41 L13.079 5.253 L12 5.2 L10.921 5.253 L9.868 5.41 L8.867 5.669 L7.944 6.021 L7.121 6.459 L6.418 6.973 L5.852 7.548 L5.438 8.171 L5.185 8.827 L5.1 9.5 L5.185 10.173 L5.438 10.829 L5.852 11.452 L6.418 12.027 L7.121 12.541 L7.944 12.979 L8.867 13.331 L9.868 13.59 L10.921 13.747 L12 13.8 L13.079 13.747 L14.132 13.59 L15.133 13.331 L16.056 12.979 L16.879 12.541 L17.582 12.027 L18.148 11.452 L18.562 10.829 L18.815 10.173 L18.9 9.5 Z M8.689 14.795 L7.349 17.922 L9.124 20.584 L7.876 21.416 L5.651 18.078 L7.311 14.205 Z"_s}));
        // The rim is about 0.8 wide and goes around the outside of the loop only; the inner edge
        // and the tail have none.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M21.305 9.5 L21.18 10.588 L20.811 11.636 L20.219 12.612 L19.428 13.493 L18.464 14.263 L17.353 14.91 L16.123 15.425 L14.801 15.798 L13.416 16.025 L12 16.101 L10.584 16.025 L9.199 15.798 L7.877 15.425 L6.647 14.91 L5.536 14.263 L4.572 13.493 L3.781 12.612 L3.189 11.636 L2.82 10.588 L2.695 9.5 L2.82 8.412 L3.189 7.364 L3.781 6.388 L4.572 5.507 L5.536 4.737 L6.647 4.09 L7.877 3.575 L9.199 3.202 L10.584 2.975 L12 2.899 L13.416 2.975 L14.801 3.202 L16.123 3.575 L17.353 4.09 L18.464 4.737 L19.428 5.507 L20.219 6.388 L20.811 7.364 L21.18 8.412 Z M20.395 8.593 L20.084 7.708 L19.574 6.867 L18.877 6.091 L18.01 5.399 L16.996 4.808 L15.859 4.332 L14.627 3.984 L13.33 3.771 L12 3.7 L10.67 3.771 L9.373 3.984 L8.141 4.332 L7.004 4.808 L5.99 5.399 L5.123 6.091 L4.426 6.867 L3.916 7.708 L3.605 8.593 L3.5 9.5 L3.605 10.407 L3.916 11.292 L4.426 12.133 L5.123 12.909 L5.99 13.601 L7.004 14.192 L8.141 14.668 L9.373 15.016 L10.67 15.229 L12 15.3 L13.33 15.229 L14.627 15.016 L15.859 14.668 L16.996 14.192 L18.01 13.601 L18.877 12.909 L19.574 12.133 L20.084 11.292 L20.395 10.407 L20.5 9.5 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"SelectLasso"_s, KvPdfToolType::LassoSelect, false, std::move(p)});
    }
    {   // SelectText
        ToolIconPresentation p;
        // The marked area lies under the static text lines. The middle line covers y 10.7 to 13.2,
        // so the marking shows 1.2 above it, from 9.5, and 1.2 below it, down to 14.4. It is also
        // painted over the rim of that line, which lies in the lowest layer.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M8 9.5 L17 9.5 L17 14.4 L8 14.4 Z"_s}));
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M3 5 L21 5 L21 7.5 L3 7.5 Z M3 10.7 L21 10.7 L21 13.2 L3 13.2 Z M3 16.5 L14 16.5 L14 19 L3 19 Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M2.2 4.2 L21.8 4.2 L21.8 8.3 L2.2 8.3 Z M3 7.5 L21 7.5 L21 5 L3 5 Z M2.2 9.9 L21.8 9.9 L21.8 14 L2.2 14 Z M3 13.2 L21 13.2 L21 10.7 L3 10.7 Z M2.2 15.7 L14.8 15.7 L14.8 19.8 L2.2 19.8 Z M3 19 L14 19 L14 16.5 L3 16.5 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        // Keeps the marking the same red whatever fill the tool carries.
        p.SetForceFillColor(ToolIconColorFromHex(u"#FF7578"));
        entries.push_back({u"SelectText"_s, KvPdfToolType::TextSelect, false, std::move(p)});
    }
    {   // LaserPointer
        ToolIconPresentation p;
        // The spot is a circle of radius 2.4 around (16, 8) with a point every 18 degrees. Six
        // rays follow, 60 degrees apart, each 1.3 thick and 2.8 long, starting 3.2 from the
        // centre. No fill or stroke is forced, so spot and rays take the tool's colour.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M18.4 8 L18.283 8.742 L17.942 9.411 L17.411 9.942 L16.742 10.283 L16 10.4 L15.258 10.283 L14.589 9.942 L14.058 9.411 L13.717 8.742 L13.6 8 L13.717 7.258 L14.058 6.589 L14.589 6.058 L15.258 5.717 L16 5.6 L16.742 5.717 L17.411 6.058 L17.942 6.589 L18.283 7.258 Z"_s,
             u"M15.35 4.8 L15.35 2 L16.65 2 L16.65 4.8 Z"_s,
             u"M18.446 5.837 L20.871 4.437 L21.521 5.563 L19.096 6.963 Z"_s,
             u"M19.096 9.037 L21.521 10.437 L20.871 11.563 L18.446 10.163 Z"_s,
             u"M16.65 11.2 L16.65 14 L15.35 14 L15.35 11.2 Z"_s,
             u"M13.554 10.163 L11.129 11.563 L10.479 10.437 L12.904 9.037 Z"_s,
             u"M12.904 6.963 L10.479 5.563 L11.129 4.437 L13.554 5.837 Z"_s}));
        // The pointer's body is static, 3 thick and about 11.3 long, so it does not change with
        // the beam's colour.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M2.439 19.439 L10.439 11.439 L12.561 13.561 L4.561 21.561 Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M1.308 19.439 L10.439 10.308 L13.692 13.561 L4.561 22.692 Z M4.561 21.561 L12.561 13.561 L10.439 11.439 L2.439 19.439 Z"_s}));
        p.SetForceOutlineFillColor(defaultOutline);
        entries.push_back({u"LaserPointer"_s, KvPdfToolType::LaserPen, false, std::move(p)});
    }
    {   // Snapshot
        // Fill, stroke, rim and static colour are all set here, so no colour in this icon comes
        // from the tool.
        ToolIconPresentation p;
        p.SetBuildColourStrokeData(GeometryBuilderForPathData({u"M16 10 L17.6 10 L17.6 11.2 L16 11.2 Z"_s}));
        // The first piece is the dot in the lens, of radius 1.2 around (12, 13). The other six are
        // the rays of a spark around (20.5, 4), each 0.8 thick and 1.4 long. They share one layer
        // and so one colour, the forced #FFCD00.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M13.2 13 L13.039 13.6 L12.6 14.039 L12 14.2 L11.4 14.039 L10.961 13.6 L10.8 13 L10.961 12.4 L11.4 11.961 L12 11.8 L12.6 11.961 L13.039 12.4 Z"_s,
             u"M20.1 3.1 L20.1 1.7 L20.9 1.7 L20.9 3.1 Z"_s,
             u"M21.079 3.204 L22.292 2.504 L22.692 3.196 L21.479 3.896 Z"_s,
             u"M21.479 4.104 L22.692 4.804 L22.292 5.496 L21.079 4.796 Z"_s,
             u"M20.9 4.9 L20.9 6.3 L20.1 6.3 L20.1 4.9 Z"_s,
             u"M19.921 4.796 L18.708 5.496 L18.308 4.804 L19.521 4.104 Z"_s,
             u"M19.521 3.896 L18.308 3.196 L18.708 2.504 L19.921 3.204 Z"_s}));
        // The camera body has a lens hole of radius 2.6. It lets both the dot of the fill layer
        // and the lens ring of the outline layer show through, since both lie underneath.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M5 8.5 L9 8.5 L10.2 6.5 L13.8 6.5 L15 8.5 L19 8.5 L19 17.5 L5 17.5 Z M14.511 12.327 L14.252 11.7 L13.838 11.162 L13.3 10.748 L12.673 10.489 L12 10.4 L11.327 10.489 L10.7 10.748 L10.162 11.162 L9.748 11.7 L9.489 12.327 L9.4 13 L9.489 13.673 L9.748 14.3 L10.162 14.838 L10.7 15.252 L11.327 15.511 L12 15.6 L12.673 15.511 L13.3 15.252 L13.838 14.838 L14.252 14.3 L14.511 13.673 L14.6 13 Z"_s}));
        // This layer collects more than rims. The first string is the body's rim, 0.9 wide, and
        // the second the lens ring, from radius 2.6 in to about 1.9. Then come eight strips, 4
        // long and 1.2 thick, that pair up into a bracket at each corner of the box, and three
        // small bars at the camera's edges. All of them get the default outline colour.
        p.SetBuildOutlineFillData(GeometryBuilderForPathData({u"M4.1 7.6 L8.49 7.6 L9.69 5.6 L14.31 5.6 L15.51 7.6 L19.9 7.6 L19.9 18.4 L4.1 18.4 Z M5 17.5 L19 17.5 L19 8.5 L15 8.5 L13.8 6.5 L10.2 6.5 L9 8.5 L5 8.5 Z"_s,
             u"M14.6 13 L14.511 13.673 L14.252 14.3 L13.838 14.838 L13.3 15.252 L12.673 15.511 L12 15.6 L11.327 15.511 L10.7 15.252 L10.162 14.838 L9.748 14.3 L9.489 13.673 L9.4 13 L9.489 12.327 L9.748 11.7 L10.162 11.162 L10.7 10.748 L11.327 10.489 L12 10.4 L12.673 10.489 L13.3 10.748 L13.838 11.162 L14.252 11.7 L14.511 12.327 Z M13.829 12.51 L13.64 12.053 L13.339 11.661 L12.947 11.36 L12.49 11.171 L12 11.106 L11.51 11.171 L11.053 11.36 L10.661 11.661 L10.36 12.053 L10.171 12.51 L10.106 13 L10.171 13.49 L10.36 13.947 L10.661 14.339 L11.053 14.64 L11.51 14.829 L12 14.894 L12.49 14.829 L12.947 14.64 L13.339 14.339 L13.64 13.947 L13.829 13.49 L13.894 13 Z"_s,
             u"M1.5 1.5 L5.5 1.5 L5.5 2.7 L1.5 2.7 Z"_s,
             u"M1.5 1.5 L2.7 1.5 L2.7 5.5 L1.5 5.5 Z"_s,
             u"M18.5 1.5 L22.5 1.5 L22.5 2.7 L18.5 2.7 Z"_s,
             u"M21.3 1.5 L22.5 1.5 L22.5 5.5 L21.3 5.5 Z"_s,
             u"M1.5 21.3 L5.5 21.3 L5.5 22.5 L1.5 22.5 Z"_s,
             u"M1.5 18.5 L2.7 18.5 L2.7 22.5 L1.5 22.5 Z"_s,
             u"M18.5 21.3 L22.5 21.3 L22.5 22.5 L18.5 22.5 Z"_s,
             u"M21.3 18.5 L22.5 18.5 L22.5 22.5 L21.3 22.5 Z"_s,
             u"M6 7.3 L8 7.3 L8 8.5 L6 8.5 Z"_s,
             u"M6.5 18.3 L17.5 18.3 L17.5 19.2 L6.5 19.2 Z"_s,
             u"M10 5.5 L14 5.5 L14 6.2 L10 6.2 Z"_s}));
        p.SetStaticColor(ToolIconColorFromHex(u"#786E3A"));
        p.SetForceOutlineFillColor(defaultOutline);
        p.SetForceFillColor(ToolIconColorFromHex(u"#FFCD00"));
        p.SetForceStrokeColor(QColor(Qt::white));
        entries.push_back({u"Snapshot"_s, KvPdfToolType::Snapshot, false, std::move(p)});
    }
    {   // Redaction
        // The icon has no static or outline layer: all detail over the coloured plate is in
        // overlays. ToolIcon shows overlays only when both stroke and fill are displayed, so with
        // the fill alone just the plate remains, and with the stroke alone nothing is drawn.
        ToolIconPresentation p;
        p.SetTag(u"Redaction"_s);
        // The plate fills nearly the whole 24 x 24 box and has its four corners cut off.
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M 2 0 H 21 L 23.7281 2 V 21 L 21 23.7279 H 2 L 0 22 V 2 Z"_s}));
        // Seven text lines, each 0.9 high and 2.5 below the one before, from y 3 to 18.
        p.SetBuildOverlay1PathData(GeometryBuilderForPathData({u"M3 3 L20.7 3 L20.7 3.9 L3 3.9 Z"_s,
             u"M3 5.5 L20.7 5.5 L20.7 6.4 L3 6.4 Z"_s,
             u"M3 8 L20.7 8 L20.7 8.9 L3 8.9 Z"_s,
             u"M3 10.5 L20.7 10.5 L20.7 11.4 L3 11.4 Z"_s,
             u"M3 13 L20.7 13 L20.7 13.9 L3 13.9 Z"_s,
             u"M3 15.5 L20.7 15.5 L20.7 16.4 L3 16.4 Z"_s,
             u"M3 18 L20.7 18 L20.7 18.9 L3 18.9 Z"_s}));
        p.SetBuildOverlay2PathData(GeometryBuilderForPathData({u"M4.5 5 L19.2 5 L19.2 9.5 L4.5 9.5 Z"_s,
             u"M4.5 13.5 L19.2 13.5 L19.2 18 L4.5 18 Z"_s}));
        // Two slanted bars, 1.6 thick, form a cross centred on (18, 17).
        p.SetBuildOverlay3PathData(GeometryBuilderForPathData({u"M14.434 19.434 L20.434 13.434 L21.566 14.566 L15.566 20.566 Z M15.566 13.434 L21.566 19.434 L20.434 20.566 L14.434 14.566 Z"_s}));
        p.SetBuildOverlay4PathData(GeometryBuilderForPathData({u"M0.8 21.6 L12 21.6 L12 22.9 L0.8 22.9 Z"_s}));
        // An overlay needs both a path and a colour under the same number, because ToolIcon hides
        // one that lacks either. The pairs here are the grey lines, the dark blocks, the red cross
        // and the dark red bar at the lower left.
        p.SetOverlay1Color(ToolIconColorFromHex(u"#878E97"));
        p.SetOverlay2Color(ToolIconColorFromHex(u"#212730"));
        p.SetOverlay3Color(ToolIconColorFromHex(u"#FF7578"));
        p.SetOverlay4Color(ToolIconColorFromHex(u"#A70004"));
        entries.push_back({u"Redaction"_s, KvPdfToolType::Redaction, false, std::move(p)});
    }
    {   // TextRedaction
        // Shares the plate, the text lines, the cross and the lower bar with the Redaction icon,
        // so a change to one of these belongs in both blocks.
        ToolIconPresentation p;
        p.SetTag(u"TextRedaction"_s);
        p.SetBuildColourFillData(GeometryBuilderForPathData({u"M 2 0 H 21 L 23.7281 2 V 21 L 21 23.7279 H 2 L 0 22 V 2 Z"_s}));
        // The letter lies over the plate but under all the overlays.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M5 17 L10.2 3.5 L13.8 3.5 L19 17 L16 17 L15 14 L9 14 L8 17 Z M9.9 11.5 L14.1 11.5 L12 5.8 Z"_s}));
        p.SetBuildOverlay1PathData(GeometryBuilderForPathData({u"M3 3 L20.7 3 L20.7 3.9 L3 3.9 Z"_s,
             u"M3 5.5 L20.7 5.5 L20.7 6.4 L3 6.4 Z"_s,
             u"M3 8 L20.7 8 L20.7 8.9 L3 8.9 Z"_s,
             u"M3 10.5 L20.7 10.5 L20.7 11.4 L3 11.4 Z"_s,
             u"M3 13 L20.7 13 L20.7 13.9 L3 13.9 Z"_s,
             u"M3 15.5 L20.7 15.5 L20.7 16.4 L3 16.4 Z"_s,
             u"M3 18 L20.7 18 L20.7 18.9 L3 18.9 Z"_s}));
        p.SetBuildOverlay2PathData(GeometryBuilderForPathData({u"M4 19 L20 19 L20 21.5 L4 21.5 Z"_s}));
        // This band reaches from x 3 to 21, wider than the letter, and is opaque. It hides the
        // letter between y 9.5 and 12.5.
        p.SetBuildOverlay3PathData(GeometryBuilderForPathData({u"M3 9.5 L21 9.5 L21 12.5 L3 12.5 Z"_s}));
        // The band takes number 3, so the cross and the lower bar each move up by one compared
        // with Redaction. Their colours move along: #FF7578 is now the fourth and #A70004 the
        // fifth.
        p.SetBuildOverlay4PathData(GeometryBuilderForPathData({u"M14.434 19.434 L20.434 13.434 L21.566 14.566 L15.566 20.566 Z M15.566 13.434 L21.566 19.434 L20.434 20.566 L14.434 14.566 Z"_s}));
        p.SetBuildOverlay5PathData(GeometryBuilderForPathData({u"M0.8 21.6 L12 21.6 L12 22.9 L0.8 22.9 Z"_s}));
        p.SetOverlay1Color(ToolIconColorFromHex(u"#878E97"));
        p.SetOverlay2Color(ToolIconColorFromHex(u"#212730"));
        p.SetOverlay3Color(ToolIconColorFromHex(u"#ECECEC"));
        p.SetOverlay4Color(ToolIconColorFromHex(u"#FF7578"));
        p.SetOverlay5Color(ToolIconColorFromHex(u"#A70004"));
        entries.push_back({u"TextRedaction"_s, KvPdfToolType::TextRedaction, false, std::move(p)});
    }
    {   // MarkupLibrary
        ToolIconPresentation p;
        // Three separate blocks: a handle 4 wide, a body 14 wide that meets it at y 11, and a base
        // that starts 3 below the body. Handle and body are centred on x 12, as is the base.
        p.SetBuildStaticData(GeometryBuilderForPathData({u"M10 3 L14 3 L14 11 L10 11 Z"_s,
             u"M5 11 L19 11 L19 15 L5 15 Z"_s,
             u"M4 18 L20 18 L20 20.5 L4 20.5 Z"_s}));
        p.SetBuildOutlineFillData(GeometryBuilderForPathData(Qt::OddEvenFill, {u"M9.2 2.2 L14.8 2.2 L14.8 11.8 L9.2 11.8 Z M10 11 L14 11 L14 3 L10 3 Z M4.2 10.2 L19.8 10.2 L19.8 15.8 L4.2 15.8 Z M5 15 L19 15 L19 11 L5 11 Z M3.2 17.2 L20.8 17.2 L20.8 21.3 L3.2 21.3 Z M4 20.5 L20 20.5 L20 18 L4 18 Z"_s}));
        // The one icon whose forced rim is not the default outline colour.
        p.SetForceOutlineFillColor(ToolIconColorFromHex(u"#3E4554"));
        entries.push_back({u"MarkupLibrary"_s, KvPdfToolType::MarkupLibrary, false, std::move(p)});
    }
    return entries;
}

} // namespace Kestrova::Controls::Toolbar
