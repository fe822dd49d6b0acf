/*
 * Pins the SVG and PDF texts that PathText writes for a geometry, character by character, and the
 * caching around them. Geometries are built through the fixture, then written directly by PathText
 * or through the geometry's own GetSVG and GetAnnot. GetSVG keeps its text inside the geometry, so
 * the order of adding paths and asking for text matters in the last two tests.
 */
#include "kv_path_text.h"

#include "InkTestSupport.h"

#include <string>

namespace kv_path_text_test {

namespace {

using namespace KvInkTest;

class KvPathTextTest : public InkFixture {};

TEST_F(KvPathTextTest, ClosedPathWithLineAndBezier)
{
    CKvGeometry& geometry = NewGeometry();
    // A line or curve carries its start as its first point; the texts write just the points after
    // it, so P(10, 0) appears once.
    AddPath(geometry, {Move(P(0, 0)), Line(P(0, 0), P(10, 0)), Curve(P(10, 0), P(15, 0), P(15, 5), P(10, 10))});
    EXPECT_EQ(PathText::Svg(geometry), "M0,0 L10,0 C15,0 15,5 10,10 Z ");
    EXPECT_EQ(PathText::Pdf(geometry),
        "0.000000 0.000000 m 10.000000 0.000000 l 15.000000 0.000000 15.000000 5.000000 10.000000 10.000000 c h f ");
}

TEST_F(KvPathTextTest, NumberFormats)
{
    struct Case {
        double value;
        const char* svg;
        const char* pdf;
    };
    // SVG keeps six significant digits and turns to an exponent from a million on, so 100000 stays
    // plain. PDF has six decimals and no exponent: 1e-7 vanishes and 0.0000026 rounds up to
    // 0.000003.
    const Case cases[] = {
        {12.5, "12.5", "12.500000"},
        {-0.25, "-0.25", "-0.250000"},
        {1.0 / 3, "0.333333", "0.333333"},
        {1234567, "1.23457e+06", "1234567.000000"},
        {1234567.891, "1.23457e+06", "1234567.891000"},
        {1e-7, "1e-07", "0.000000"},
        {0.0000026, "2.6e-06", "0.000003"},
        {100000, "100000", "100000.000000"},
        {0, "0", "0.000000"},
    };
    for (const Case& c : cases) {
        CKvGeometry& geometry = NewGeometry();
        AddPath(geometry, {Move(P(c.value, c.value))}, false);
        EXPECT_EQ(PathText::Svg(geometry), std::string("M") + c.svg + "," + c.svg + " ") << c.value;
        EXPECT_EQ(PathText::Pdf(geometry), std::string(c.pdf) + " " + c.pdf + " m f ") << c.value;
    }
}

TEST_F(KvPathTextTest, FlagsChooseThePaintingOperators)
{
    struct Case {
        bool close;
        bool fill;
        int fillMode;
        const char* svgEnd;
        const char* pdfEnd;
    };
    // Only fill mode 1 gives the starred operator; 2 and -1 fall back to the plain one. Without
    // fill the mode is ignored and the path is stroked. The SVG text depends on closing alone.
    const Case cases[] = {
        {true, true, 0, "Z ", "h f "},
        {true, true, 1, "Z ", "h f* "},
        {true, true, 2, "Z ", "h f "},
        {true, true, -1, "Z ", "h f "},
        {false, true, 1, "", "f* "},
        {true, false, 1, "Z ", "h S "},
        {false, false, 0, "", "S "},
    };
    for (const Case& c : cases) {
        CKvGeometry& geometry = NewGeometry();
        CKvPath& path = AddPath(geometry, {Move(P(1, 2)), Line(P(1, 2), P(3, 4))}, c.close);
        path.SetFill(c.fill);
        path.SetFillMode(c.fillMode);
        EXPECT_EQ(PathText::Svg(geometry), std::string("M1,2 L3,4 ") + c.svgEnd);
        EXPECT_EQ(PathText::Pdf(geometry), std::string("1.000000 2.000000 m 3.000000 4.000000 l ") + c.pdfEnd);
    }
}

TEST_F(KvPathTextTest, EmptyPathsAreSkippedAndOtherTypesWriteNothing)
{
    CKvGeometry& empty = NewGeometry();
    EXPECT_EQ(PathText::Svg(empty), "");
    EXPECT_EQ(PathText::Pdf(empty), "");

    CKvGeometry& geometry = NewGeometry();
    geometry.NewPath();
    // The segment of type 7 adds no text, but its path is still closed and painted.
    AddPath(geometry, {Move(P(1, 1)), {7, {P(5, 5), P(6, 6), P(7, 7), P(8, 8)}}});
    geometry.NewPath();
    AddPath(geometry, {Move(P(2, 2))}, false);
    EXPECT_EQ(PathText::Svg(geometry), "M1,1 Z M2,2 ");
    EXPECT_EQ(PathText::Pdf(geometry), "1.000000 1.000000 m h f 2.000000 2.000000 m f ");
}

// The cache: filled once, kept until a forced call, and never left partial.
TEST_F(KvPathTextTest, SvgCacheIsRebuiltOnlyWhenForced)
{
    CKvGeometry& geometry = NewGeometry();
    EXPECT_STREQ(geometry.GetSVG(false), "");
    AddPath(geometry, {Move(P(1, 1))});
    // An empty cache is rebuilt on every call.
    EXPECT_STREQ(geometry.GetSVG(false), "M1,1 Z ");
    // The cached text is no longer empty, so this path stays unseen until the forced call.
    AddPath(geometry, {Move(P(2, 2))});
    EXPECT_STREQ(geometry.GetSVG(false), "M1,1 Z ");
    EXPECT_STREQ(geometry.GetSVG(true), "M1,1 Z M2,2 Z ");
    // The PDF text is rebuilt on every call.
    geometry[0].SetFill(false);
    EXPECT_STREQ(geometry.GetAnnot(), "1.000000 1.000000 m h S 2.000000 2.000000 m h f ");
}

TEST_F(KvPathTextTest, CopiesStartWithEmptyTexts)
{
    CKvGeometry& geometry = NewGeometry();
    AddPath(geometry, {Move(P(1, 1))});
    // Fills the original's cache before copying; had the copy taken that text along, its unforced
    // call would return "M1,1 Z " without the path added below.
    geometry.GetSVG(false);
    auto copy = geometry.Copy();
    geometry.NewPath();
    AddPath(*copy, {Move(P(3, 3))});
    // An empty cache: the copy writes its own paths, not the original's text.
    EXPECT_STREQ(copy->GetSVG(false), "M1,1 Z M3,3 Z ");
}

} // namespace

} // namespace kv_path_text_test
