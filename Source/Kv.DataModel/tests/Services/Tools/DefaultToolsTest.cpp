/*
 * Pins the built-in tool lists, the factory functions, the default favourites and the colour
 * palette to literal values. ExpectList walks a list and its table of Expected rows side by side
 * and hands each pair to ExpectTool, which also checks the values that all rows share. Radial
 * tools come out as new objects on each read, while the favourites live in static state that
 * LoadDefaultFavourites replaces. That state outlives a test, so the tests here load the
 * favourites they need or allow for what an earlier test left. A change to a built-in colour,
 * order or length has to be made in the tables as well.
 */
#include "Kv.DataModel/Services/Tools/DefaultTools.h"

#include <gtest/gtest.h>

#include <set>

namespace Kestrova::Services::Tools {
namespace default_tools_test {

namespace {

using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Numerics::ProportionF;
using LineEndStyle = KvPdfTool::LineEndStyle;
using T = KvPdfToolType;

// Short names keep the table rows on one line. NoEnd is also the start style that ExpectTool
// demands of each tool.
constexpr LineEndStyle Open = LineEndStyle::ArrowOpen;
constexpr LineEndStyle NoEnd = LineEndStyle::None;

// The rows below fill this struct by position, so the field order is part of each table. Swapping
// two fields of the same type, such as Opacity and Thickness, would still compile and silently
// change what is expected.
struct Expected
{
    KvPdfToolType Type;
    // Compared as the raw 32-bit value, so the top byte counts too: 0x00000000 and 0xFF000000 are
    // different expectations.
    uint32_t Colour;
    float Opacity;
    // Whole numbers such as 3 are accepted in the braces because they are constants that a float
    // holds exactly; a non-constant int would be a narrowing error.
    float Thickness;
    uint32_t FillColour;
    float FillOpacity;
    LineEndStyle EndStyle;
    // False throughout AllRows but for the two redaction tools, and true throughout RadialRows but
    // for Snapshot.
    bool IsToolLocked;
};

// Redaction tools get their fixed thickness from the record.
const Expected AllRows[] = {
    {T::Pen1, 0xFFFF4D5Cu, 0.8f, 3, 0x00000000u, 0.0f, NoEnd, false},
    {T::HighlightPen, 0xFFFFE13Au, 0.5f, 20, 0x00000000u, 0.0f, NoEnd, false},
    {T::Eraser, 0x00000000u, 0.0f, 10, 0x00000000u, 0.0f, NoEnd, false},
    {T::TextHighlight, 0xFF0CCD77u, 0.5f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::TextUnderline, 0xFFFF4D5Cu, 1.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::TextSquiggly, 0xFF578EFFu, 1.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::TextStrikeout, 0xFFA467F3u, 1.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::TextReviewEraser, 0xFFFF7578u, 1.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::ShapeLine, 0xFFFF4D5Cu, 1.0f, 3, 0x00000000u, 0.0f, NoEnd, false},
    {T::ShapePolyLine, 0xFFA467F3u, 1.0f, 3, 0x00000000u, 0.0f, NoEnd, false},
    {T::ShapeArrow, 0xFF0CCD77u, 1.0f, 3, 0x00000000u, 0.0f, Open, false},
    {T::ShapeRectangle, 0xFF578EFFu, 1.0f, 3, 0xFF578EFFu, 0.3f, Open, false},
    {T::ShapeEllipse, 0xFF0CCD77u, 1.0f, 3, 0xFF0CCD77u, 0.3f, Open, false},
    {T::ShapeRectangleCloud, 0xFF0CCD77u, 1.0f, 3, 0xFF0CCD77u, 0.3f, Open, false},
    {T::ShapePolygon, 0xFFA467F3u, 1.0f, 3, 0xFFA467F3u, 0.3f, Open, false},
    {T::TextInsert, 0xFF578EFFu, 1.0f, 12, 0x00000000u, 0.0f, NoEnd, false},
    {T::Callout, 0xFFFFA42Bu, 1.0f, 10, 0xFFFFA42Bu, 0.3f, NoEnd, false},
    {T::NoteInsert, 0x00000000u, 0.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::Bookmark, 0x00000000u, 0.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::Signature, 0xFFA60004u, 1.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::ImageInsertFromCamera, 0x00000000u, 0.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::ImageInsertFromFile, 0x00000000u, 0.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::Link, 0xFF68CEFFu, 1.0f, 0, 0x00000000u, 0.0f, Open, false},
    {T::SoundInsert, 0x00000000u, 1.0f, 0, 0x00000000u, 0.0f, Open, false},
    {T::MarkupLibrary, 0xFFA60004u, 1.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::LassoSelect, 0x00000000u, 0.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::TextSelect, 0xFFFF7578u, 0.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::LaserPen, 0xFFFF7578u, 0.5f, 2, 0x00000000u, 0.0f, NoEnd, false},
    {T::Snapshot, 0xFFFFFFFFu, 0.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
    {T::Redaction, 0x00000000u, 0.0f, 1.5, 0xFF000000u, 1.0f, NoEnd, true},
    {T::TextRedaction, 0x00000000u, 0.0f, 1.5, 0xFF000000u, 1.0f, NoEnd, true},
    {T::MeasureLinear, 0xFFFF4D5Cu, 1.0f, 2, 0x00000000u, 0.0f, NoEnd, false},
    {T::MeasureLinearPolyLine, 0xFFFFA42Bu, 1.0f, 2, 0x00000000u, 0.0f, NoEnd, false},
    {T::MeasureAreaRectangle, 0xFF578EFFu, 1.0f, 2, 0xFF578EFFu, 0.3f, Open, false},
    {T::MeasureAreaPolygon, 0xFFA467F3u, 1.0f, 2, 0xFFA467F3u, 0.3f, Open, false},
    {T::MeasureCalibration, 0x00000000u, 0.0f, 0, 0x00000000u, 0.0f, NoEnd, false},
};

// Neither of these two types appears in AllRows, so code that needs the complete set of tools has
// to read both lists.
const Expected StaticRows[] = {
    {T::Pan, 0x00000000u, 0.0f, 0, 0u, 0, NoEnd, false},
    {T::RectangleSelect, 0x00000000u, 0.0f, 0, 0u, 0, NoEnd, false},
};

// The same type can look different here than in AllRows: ShapeArrow has thickness 5 and no arrow
// head, against thickness 3 and an open arrow there. Copying a row from one table to the other is
// therefore wrong for many types. ToolServiceTest relies on this order too, since missing radial
// tools are filled in by it.
const Expected RadialRows[] = {
    {T::Pan, 0xFF000000u, 0.0f, 0, 0u, 0, NoEnd, true},
    {T::LassoSelect, 0xFF000000u, 1.0f, 0, 0u, 0, NoEnd, true},
    {T::TextSelect, 0xFF000000u, 1.0f, 0, 0u, 0, NoEnd, true},
    {T::TextReviewEraser, 0xFFFF7578u, 1.0f, 0, 0u, 0, NoEnd, true},
    {T::RectangleSelect, 0x00000000u, 0.0f, 0, 0u, 0, NoEnd, true},
    {T::Pen1, 0xFF68CEFFu, 1.0f, 2, 0u, 0, NoEnd, true},
    {T::Pen2, 0xFFFF7578u, 1.0f, 2, 0u, 0, NoEnd, true},
    {T::LaserPen, 0xFFFF0000u, 0.4f, 2, 0u, 0, NoEnd, true},
    {T::Eraser, 0xFFD3D3D3u, 0.0f, 10, 0u, 0, NoEnd, true},
    {T::HighlightPen, 0xFFFFFF00u, 1.0f, 20, 0u, 0, NoEnd, true},
    {T::TextInsert, 0xFFFF7578u, 1.0f, 12, 0u, 0, NoEnd, true},
    {T::Callout, 0xFFFFAE43u, 1.0f, 12, 0u, 0, NoEnd, true},
    {T::ShapePolygon, 0xFFFF0000u, 1.0f, 5, 0u, 0, NoEnd, true},
    {T::ShapePolyLine, 0xFFFF0000u, 1.0f, 1, 0u, 0, NoEnd, true},
    {T::ShapeRectangleCloud, 0xFFFF0000u, 1.0f, 3, 0u, 0, NoEnd, true},
    {T::ShapeEllipse, 0xFF0000FFu, 1.0f, 5, 0u, 0, NoEnd, true},
    {T::ShapeArrow, 0xFF000000u, 1.0f, 5, 0u, 0, NoEnd, true},
    {T::ShapeLine, 0xFF00FF00u, 1.0f, 3, 0u, 0, NoEnd, true},
    {T::ShapeRectangle, 0xFFFF0000u, 1.0f, 3, 0u, 0, NoEnd, true},
    {T::TextHighlight, 0xFFFF4D5Cu, 1.0f, 1, 0u, 0, NoEnd, true},
    {T::TextUnderline, 0xFFFF4D5Cu, 1.0f, 1, 0u, 0, NoEnd, true},
    {T::TextSquiggly, 0xFFFF4D5Cu, 1.0f, 1, 0u, 0, NoEnd, true},
    {T::TextStrikeout, 0xFFFF4D5Cu, 1.0f, 1, 0u, 0, NoEnd, true},
    {T::NoteInsert, 0xFFFFFF00u, 1.0f, 1, 0u, 0, NoEnd, true},
    {T::Bookmark, 0xFFFFFF00u, 1.0f, 1, 0u, 0, NoEnd, true},
    {T::ImageInsertFromCamera, 0xFFFFFF00u, 1.0f, 1, 0u, 0, NoEnd, true},
    {T::ImageInsertFromFile, 0xFFFFFF00u, 1.0f, 1, 0u, 0, NoEnd, true},
    {T::MeasureCalibration, 0xFFFFFF00u, 1.0f, 1, 0u, 0, NoEnd, true},
    {T::MeasureLinear, 0xFFFF7578u, 1.0f, 2, 0u, 0, NoEnd, true},
    {T::MeasureLinearPolyLine, 0xFFFFAE43u, 1.0f, 2, 0u, 0, NoEnd, true},
    {T::MeasureAreaRectangle, 0xFF68CEFFu, 1.0f, 2, 0u, 0, Open, true},
    {T::MeasureAreaPolygon, 0xFFFF90EDu, 1.0f, 2, 0u, 0, Open, true},
    {T::Snapshot, 0xFFFF90EDu, 0.0f, 0, 0u, 0, NoEnd, false},
};

// Pairs a factory with the tool it should build. The plain function pointer means a factory must
// need no object and take no parameters; a default argument would not make it fit.
struct MakerRow
{
    std::shared_ptr<KvPdfTool> (*Make)();
    Expected Values;
};

// Some factories differ from the AllRows entry of their type: CreatePen1 gives 0xFF68CEFF at
// opacity 1.0 and thickness 2, where AllRows has 0xFFFF4D5C, 0.8 and 3. HighlightPen, TextInsert
// and TextHighlight differ in colour alone, and the remaining rows agree.
const MakerRow MakerRows[] = {
    {&DefaultTools::CreatePen1, {T::Pen1, 0xFF68CEFFu, 1.0f, 2, 0x00000000u, 0.0f, NoEnd, false}},
    {&DefaultTools::CreateHighlightPen, {T::HighlightPen, 0xFFFFE557u, 0.5f, 20, 0x00000000u, 0.0f, NoEnd, false}},
    {&DefaultTools::CreateEraser, {T::Eraser, 0x00000000u, 0.0f, 10, 0x00000000u, 0.0f, NoEnd, false}},
    {&DefaultTools::CreateTextInsert, {T::TextInsert, 0xFFFFAE43u, 1.0f, 12, 0x00000000u, 0.0f, NoEnd, false}},
    {&DefaultTools::CreateTextHighlight, {T::TextHighlight, 0xFF5AE284u, 0.5f, 0, 0x00000000u, 0.0f, NoEnd, false}},
    {&DefaultTools::CreateSignature, {T::Signature, 0xFFA60004u, 1.0f, 0, 0x00000000u, 0.0f, NoEnd, false}},
    {&DefaultTools::CreateShapeLine, {T::ShapeLine, 0xFFFF4D5Cu, 1.0f, 3, 0x00000000u, 0.0f, NoEnd, false}},
    {&DefaultTools::CreateShapeArrow, {T::ShapeArrow, 0xFF0CCD77u, 1.0f, 3, 0x00000000u, 0.0f, Open, false}},
    {&DefaultTools::CreateShapeRectangle, {T::ShapeRectangle, 0xFF578EFFu, 1.0f, 3, 0xFF578EFFu, 0.3f, Open, false}},
    {&DefaultTools::CreateShapeRectangleCloud, {T::ShapeRectangleCloud, 0xFF0CCD77u, 1.0f, 3, 0xFF0CCD77u, 0.3f, Open, false}},
    {&DefaultTools::CreateShapePolygon, {T::ShapePolygon, 0xFFA467F3u, 1.0f, 3, 0xFFA467F3u, 0.3f, Open, false}},
};

// Uses EXPECT rather than ASSERT, so one run reports all the members of a row that differ. The
// checks without a row field are rules for all the tables, and a tool that breaks one needs a new
// field in Expected.
void ExpectTool(const KvPdfTool& tool, const Expected& row, int index)
{
    // Counted from 1, so index 0 is reported as "row 1", the first line of its table.
    SCOPED_TRACE(testing::Message() << "row " << index + 1);
    EXPECT_EQ(tool.Type(), row.Type);
    EXPECT_EQ(tool.Color().Value(), row.Colour);
    // Floats are compared with a tolerance of a few units in the last place, enough to absorb
    // rounding on the way through the tool's own number types.
    EXPECT_FLOAT_EQ(tool.Opacity(), row.Opacity);
    EXPECT_FLOAT_EQ(tool.Thickness(), row.Thickness);
    EXPECT_EQ(tool.FillColor().Value(), row.FillColour);
    EXPECT_FLOAT_EQ(tool.FillOpacity(), row.FillOpacity);
    EXPECT_EQ(tool.StartStyle(), NoEnd);
    EXPECT_EQ(tool.EndStyle(), row.EndStyle);
    EXPECT_EQ(tool.IsToolLocked(), row.IsToolLocked);
    EXPECT_TRUE(tool.IsPartialErase());
    // Built-in tools carry no font family. ToolServiceTest shows the other side: a stored tool
    // without one receives the default text style when it is read.
    EXPECT_FALSE(tool.FontFamily().has_value());
    // Ids are new for each radial tool, so they can be checked for presence but not for a value.
    EXPECT_FALSE(tool.Id().isNull());
}

// N is deduced from the table, so adding a row raises the expected length without a second number
// to maintain.
template <size_t N>
void ExpectList(const ToolList& tools, const Expected (&rows)[N])
{
    // Must be fatal, because the loop indexes tools up to N and would run past the end of a
    // shorter list. It leaves only this function; the calling test goes on to its next list.
    ASSERT_EQ(tools.size(), N);
    for (size_t i = 0; i < N; ++i)
        ExpectTool(*tools[i], rows[i], static_cast<int>(i));
}

// Reduces a list to its types, so that a whole set is compared in one step, order included, and a
// mismatch shows both sequences.
std::vector<KvPdfToolType> Types(const ToolList& tools)
{
    std::vector<KvPdfToolType> types;
    for (const auto& tool : tools)
        types.push_back(tool->Type());
    return types;
}

// Besides the contents, this checks who shares what: AllTools hands out one list with the same
// objects each time, while a factory builds a new tool per call.
TEST(DefaultToolsTest, ListsHoldEveryRowInOrder)
{
    ExpectList(DefaultTools::AllTools(), AllRows);
    ExpectList(DefaultTools::StaticTools(), StaticRows);
    ExpectList(DefaultTools::DefaultRadial(), RadialRows);
    // Comparing addresses proves that AllTools returns a reference to one stored list; a copy with
    // equal contents would fail.
    EXPECT_EQ(&DefaultTools::AllTools(), &DefaultTools::AllTools());
    EXPECT_EQ(DefaultTools::AllTools()[0], DefaultTools::AllTools()[0]);
    int index = 0;
    for (const MakerRow& row : MakerRows) {
        const auto first = row.Make();
        ExpectTool(*first, row.Values, index++);
        // The first tool is still held here, so its address can't be reused and unequal pointers
        // really mean two objects.
        EXPECT_NE(first, row.Make());
    }
}

// An edit to a tool from one radial read must not show up in another, so the objects and ids have
// to differ while the styles agree.
TEST(DefaultToolsTest, TwoRadialReadsHaveNewIdsAndEqualStyles)
{
    // Both results are kept alive for the whole loop; pointers from a list already released could
    // coincide by chance.
    const ToolList first = DefaultTools::DefaultRadial();
    const ToolList second = DefaultTools::DefaultRadial();
    // Both lengths are checked fatally before the loop, since it indexes the second list by the
    // size of the first.
    ASSERT_EQ(first.size(), 33u);
    ASSERT_EQ(second.size(), 33u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(first[i], second[i]);
        EXPECT_NE(first[i]->Id(), second[i]->Id());
        EXPECT_EQ(first[i]->Type(), second[i]->Type());
        EXPECT_EQ(first[i]->Color(), second[i]->Color());
        EXPECT_EQ(first[i]->Opacity(), second[i]->Opacity());
        EXPECT_EQ(first[i]->Thickness(), second[i]->Thickness());
    }
}

// A tool counts as a default favourite only when type, colour, opacity and thickness match an
// entry of the set loaded last.
TEST(DefaultToolsTest, IsDefaultFavouriteFollowsTheLastLoad)
{
    // These are the values of CreateHighlightPen and CreatePen1. The AllRows versions of the two
    // tools would not match.
    const ColorComponents yellow(0xFFFFE557u);
    const ColorComponents blue(0xFF68CEFFu);
    // Other tests of this process may have loaded favourites already.
    if (DefaultTools::DefaultFavourites().empty()) {
        // With no set loaded there is nothing to match, so even a genuine default is refused.
        EXPECT_FALSE(DefaultTools::IsDefaultFavourite(T::HighlightPen, yellow, ProportionF(0.5f), 20.0f));
    }

    DefaultTools::LoadDefaultFavourites(QStringLiteral("Education"), true);
    EXPECT_TRUE(DefaultTools::IsDefaultFavourite(T::HighlightPen, yellow, ProportionF(0.5f), 20.0f));
    EXPECT_TRUE(DefaultTools::IsDefaultFavourite(T::Pen1, blue, ProportionF(1.0f), 2.0f));
    // The next float above 2.0 is about 2.00000024. Refusing it shows that thickness is compared
    // exactly, so the smallest edit makes a tool count as customised.
    EXPECT_FALSE(DefaultTools::IsDefaultFavourite(T::Pen1, blue, ProportionF(1.0f), std::nextafter(2.0f, 3.0f)));

    // Loading replaces the set instead of adding to it. The Education set without touch has
    // HighlightPen but no Pen1, so the pen accepted a moment ago is now refused.
    DefaultTools::LoadDefaultFavourites(QStringLiteral("Education"), false);
    EXPECT_TRUE(DefaultTools::IsDefaultFavourite(T::HighlightPen, yellow, ProportionF(0.5f), 20.0f));
    EXPECT_FALSE(DefaultTools::IsDefaultFavourite(T::Pen1, blue, ProportionF(1.0f), 2.0f));
}

// One call of LoadDefaultFavourites and the types it should leave, in order. Industry is optional
// because having no value at all is an input of its own.
struct FavouriteCase
{
    std::optional<QString> Industry;
    bool HasTouch;
    std::vector<KvPdfToolType> Types;
};

// With touch, the industry decides only the last slot; without touch, each industry named here has
// its own set. Names match by exact case, so "architecture" falls through to the general set.
TEST(DefaultToolsTest, FavouriteSetsByIndustryAndTouch)
{
    const std::vector<KvPdfToolType> touchLine{T::Pen1, T::HighlightPen, T::Eraser, T::TextInsert, T::TextHighlight,
                                              T::ShapeLine};
    const std::vector<KvPdfToolType> touchSignature{T::Pen1, T::HighlightPen, T::Eraser, T::TextInsert,
                                                   T::TextHighlight, T::Signature};
    // The general set without touch has five tools, one fewer than the sets for a known industry.
    const std::vector<KvPdfToolType> anyOther{T::TextInsert, T::HighlightPen, T::TextHighlight, T::ShapeLine,
                                             T::Signature};
    const std::vector<FavouriteCase> cases = {
        {QStringLiteral("Architecture"), true, touchLine},
        {QStringLiteral("Utilities"), true, touchLine},
        {QStringLiteral("Information Technology"), true, touchSignature},
        {QStringLiteral(""), true, touchSignature},
        {std::nullopt, true, touchSignature},
        {QStringLiteral("architecture"), true, touchSignature},
        {QStringLiteral("Architecture"), false,
         {T::TextInsert, T::HighlightPen, T::TextHighlight, T::ShapeLine, T::ShapeRectangle, T::ShapePolygon}},
        {QStringLiteral("Construction"), false,
         {T::TextInsert, T::HighlightPen, T::TextHighlight, T::ShapeLine, T::Signature, T::ShapeRectangleCloud}},
        {QStringLiteral("Education"), false,
         {T::TextInsert, T::HighlightPen, T::TextHighlight, T::ShapeLine, T::ShapeArrow, T::ShapeRectangle}},
        {QStringLiteral("Engineering"), false,
         {T::TextInsert, T::HighlightPen, T::TextHighlight, T::ShapeLine, T::ShapeRectangle, T::ShapeRectangleCloud}},
        {QStringLiteral("Information Technology"), false,
         {T::TextInsert, T::HighlightPen, T::TextHighlight, T::ShapeLine, T::ShapeRectangle, T::Signature}},
        {QStringLiteral("Utilities"), false,
         {T::TextInsert, T::HighlightPen, T::TextHighlight, T::ShapeLine, T::Signature, T::ShapePolygon}},
        {QStringLiteral("architecture"), false, anyOther},
        {QStringLiteral(""), false, anyOther},
        {std::nullopt, false, anyOther},
    };
    // The cases share one static set, so each must load before it reads. The set of the last case
    // stays loaded after the test.
    for (const FavouriteCase& c : cases) {
        // Names the case in a failure message, with "null" standing in for an absent industry that
        // has no text to print.
        SCOPED_TRACE(testing::Message() << (c.Industry ? c.Industry->toStdString() : "null") << " touch " << c.HasTouch);
        DefaultTools::LoadDefaultFavourites(c.Industry, c.HasTouch);
        EXPECT_EQ(Types(DefaultTools::DefaultFavourites()), c.Types);
    }
}

// Compares raw values in order, so reordering the palette fails just as a changed colour does. The
// first five colours also occur in AllRows; the last, 0xFF000000, does not.
TEST(DefaultToolsTest, PaletteHasSixColours)
{
    std::vector<uint32_t> values;
    for (ColorComponents colour : DefaultTools::FavouriteColourPalette())
        values.push_back(colour.Value());
    EXPECT_EQ(values, (std::vector<uint32_t>{0xFFFF4D5Cu, 0xFFFFA42Bu, 0xFFFFE13Au, 0xFF578EFFu, 0xFFA467F3u,
                                              0xFF000000u}));
}

} // namespace

} // namespace default_tools_test
} // namespace Kestrova::Services::Tools
