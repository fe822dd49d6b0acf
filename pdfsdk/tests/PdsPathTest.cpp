// Paths as the content parser builds them, and path editing.
#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"

#include <gtest/gtest.h>

namespace pds_path_test {

namespace {

using namespace kv_test;

TEST(PdsPathTest, PaintedPathsBecomeObjectsWithTheirStateAndBox)
{
    // The first path is stroked by S, the second is filled by f, and the third ends with n, which
    // paints nothing. That leaves two page objects for three constructed paths.
    OpenedPdf pdf(content_pdf("q 2 0 0 2 10 10 cm 1 0 0 RG 3 w 2 J 1 j 0 0 m 10 0 l 10 5 l S Q "
                              "0 0 1 rg 5 5 20 10 re f 0 0 m 5 5 l n"));
    ASSERT_NE(pdf.content(), nullptr);
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 2);

    auto* stroked = reinterpret_cast<PdsPath*>(pdf.object(0));
    EXPECT_EQ(PdsPageObjectGetObjectType(pdf.object(0)), kPdsPagePath);
    PdfRect box{};
    PdsPageObjectGetBBox(pdf.object(0), &box);
    // Points 0..10 x 0..5, widened by half the line width, scaled by 2.
    EXPECT_FLOAT_EQ(box.left, 7);
    // The lower edge starts at y 0, which the matrix takes to 0 * 2 + 10 = 10. Half of line width
    // 3, scaled by 2, is 3, so the box reaches down to 7; the top is 5 * 2 + 10 + 3 = 23.
    EXPECT_FLOAT_EQ(box.bottom, 7);
    EXPECT_FLOAT_EQ(box.right, 33);
    EXPECT_FLOAT_EQ(box.top, 23);
    // S strokes without closing, so the path holds just the move and the two lines.
    ASSERT_EQ(PdsPathGetNumPathPoints(stroked), 3);
    PdsPathPoint* first = PdsPathGetPathPoint(stroked, 0);
    EXPECT_EQ(PdsPathPointGetType(first), kPathMoveTo);
    PdfPoint point{};
    // Path points stay in the path's own space: this reads (10, 5) as written in the content,
    // while the matrix would place it at (30, 20).
    PdsPathPointGetPoint(PdsPathGetPathPoint(stroked, 2), &point);
    EXPECT_FLOAT_EQ(point.x, 10);
    EXPECT_FLOAT_EQ(point.y, 5);
    // Valid indexes run from 0 to 2, so 3 is the first one past the end. It gives null with an
    // error code, as does a negative index.
    EXPECT_EQ(PdsPathGetPathPoint(stroked, 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorUnknown);
    EXPECT_EQ(PdsPathGetPathPoint(stroked, -1), nullptr);

    PdfGraphicState g{};
    ASSERT_TRUE(PdsPageObjectGetGState(pdf.object(0), &g));
    EXPECT_EQ(g.color_state.stroke_type, kFillTypeSolid);
    EXPECT_EQ(g.color_state.fill_type, kFillTypeNone);
    EXPECT_FLOAT_EQ(g.line_width, 3);
    EXPECT_EQ(g.line_cap, 2);
    EXPECT_EQ(g.line_join, 1);
    EXPECT_EQ(g.color_state.fill_opacity, 255);

    auto* filled = reinterpret_cast<PdsPath*>(pdf.object(1));
    // The re operator yields a move and three lines. The fourth side is the closed flag on the
    // last point, not a fifth point.
    ASSERT_EQ(PdsPathGetNumPathPoints(filled), 4);
    EXPECT_TRUE(PdsPathPointIsClosed(PdsPathGetPathPoint(filled, 3)));
    PdfGraphicState f{};
    // A value no real line width has, so that a write by the getter would show.
    f.line_width = -1;
    PdsPageObjectGetGState(pdf.object(1), &f);
    EXPECT_EQ(f.color_state.fill_type, kFillTypeSolid);
    EXPECT_EQ(f.color_state.stroke_type, kFillTypeNone);
    EXPECT_FLOAT_EQ(f.line_width, -1); // not stroked: left as passed
    // The quad's top is the larger y: the rectangle covers x 5 to 25 and y 5 to 15, so the top
    // left corner is (5, 15) and the bottom right one (25, 5).
    PdfQuad quad{};
    PdsPageObjectGetQuad(pdf.object(1), &quad);
    EXPECT_FLOAT_EQ(quad.tl.x, 5);
    EXPECT_FLOAT_EQ(quad.tl.y, 15);
    EXPECT_FLOAT_EQ(quad.br.x, 25);
    EXPECT_FLOAT_EQ(quad.br.y, 5);
}

TEST(PdsPathTest, SetMatrixMovesTheObjectEachTime)
{
    OpenedPdf pdf(content_pdf("0 0 10 10 re f"));
    PdsPageObject* path = pdf.object(0);
    ASSERT_NE(path, nullptr);
    const PdfMatrix shift{1, 0, 0, 1, 10, 0};
    PdsPageObjectSetMatrix(path, &shift);
    // The matrix is applied on top of the current placement and does not replace it: 0 + 10 + 10
    // puts the left edge at 20, where a replacing setter would leave it at 10.
    PdsPageObjectSetMatrix(path, &shift);
    PdfRect box{};
    PdsPageObjectGetBBox(path, &box);
    EXPECT_FLOAT_EQ(box.left, 20);
    EXPECT_FLOAT_EQ(box.right, 30);
}

TEST(PdsPathTest, ArcsFollowTheEllipse)
{
    OpenedPdf pdf(content_pdf("0 0 m 1 1 l S"));
    auto* path = reinterpret_cast<PdsPath*>(pdf.object(0));
    ASSERT_NE(path, nullptr);
    const PdfPoint start{0, 0};
    const PdfPoint end{10, 0};
    const PdfPoint radius{5, 5};
    ASSERT_TRUE(PdsPathMoveTo(path, &start));
    // The chord from (0, 0) to (10, 0) is as long as the diameter 2 * 5, so the arc is exactly a
    // half circle.
    ASSERT_TRUE(PdsPathArcTo(path, &end, &radius, 0, false, true));
    // Two points come from the content and one from the move. The half circle adds two Bezier
    // curves of three points each, so the end point has index 8.
    ASSERT_EQ(PdsPathGetNumPathPoints(path), 2 + 1 + 6);
    PdfPoint last{};
    PdsPathPointGetPoint(PdsPathGetPathPoint(path, 8), &last);
    EXPECT_NEAR(last.x, 10, 1e-4);
    EXPECT_NEAR(last.y, 0, 1e-4);
    PdfPoint middle{};
    // Indexes 3 to 5 are the first curve, so point 5 is where the two curves meet, at the top of
    // the half circle.
    PdsPathPointGetPoint(PdsPathGetPathPoint(path, 5), &middle);
    EXPECT_NEAR(middle.x, 5, 1e-3);
    // The absolute value leaves open to which side of the chord the arc bulges.
    EXPECT_NEAR(std::abs(middle.y), 5, 1e-3);

    // To the current point: nothing; a zero radius: a line, even when empty.
    EXPECT_TRUE(PdsPathArcTo(path, &end, &radius, 0, false, true));
    EXPECT_EQ(PdsPathGetNumPathPoints(path), 9);
    const PdfPoint none{0, 0};
    // The current point is still (10, 0) here, so the line runs back to (0, 0) and becomes point
    // 9.
    EXPECT_TRUE(PdsPathArcTo(path, &start, &none, 0, false, true));
    EXPECT_EQ(PdsPathPointGetType(PdsPathGetPathPoint(path, 9)), kPathLineTo);
    // Radii too small for the chord still reach the end point.
    const PdfPoint far{0, 40};
    const PdfPoint small{1, 1};
    // The chord is 40 long, while an ellipse with radius 1 spans at most 2.
    ASSERT_TRUE(PdsPathArcTo(path, &far, &small, 0, false, false));
    // The last point is looked up by the count, so the check does not depend on how many curves
    // the arc was split into.
    const int n = PdsPathGetNumPathPoints(path);
    PdsPathPointGetPoint(PdsPathGetPathPoint(path, n - 1), &last);
    EXPECT_NEAR(last.x, 0, 1e-3);
    EXPECT_NEAR(last.y, 40, 1e-3);
    EXPECT_FALSE(PdsPathArcTo(path, nullptr, &radius, 0, false, true));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

TEST(PdsPathTest, EditsAppendPointsAndFlags)
{
    OpenedPdf pdf(content_pdf("0 0 m 1 1 l S"));
    auto* path = reinterpret_cast<PdsPath*>(pdf.object(0));
    ASSERT_NE(path, nullptr);
    const PdfPoint a{1, 2};
    const PdfPoint b{3, 4};
    const PdfPoint c{5, 6};
    EXPECT_TRUE(PdsPathCurveTo(path, &a, &b, &c));
    // One curve appends its two control points and its end point: 2 + 3 = 5.
    EXPECT_EQ(PdsPathGetNumPathPoints(path), 5);
    EXPECT_EQ(PdsPathPointGetType(PdsPathGetPathPoint(path, 4)), kPathBezierTo);
    EXPECT_TRUE(PdsPathClosePath(path));
    // Closing shows up as a flag on the point that was last, here the end point of the curve.
    EXPECT_TRUE(PdsPathPointIsClosed(PdsPathGetPathPoint(path, 4)));
    EXPECT_TRUE(PdsPathSetFillType(path, kFillRuleEvenOdd));
    // A value outside the fill rules is refused with an error.
    EXPECT_FALSE(PdsPathSetFillType(path, 7));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdsPathLineTo(path, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

} // namespace

namespace {

TEST(PdsPathSetGStateTest, AppliesColoursWidthsAndOpacities)
{
    // The second rectangle is stroked with S, so its fill colour is not in use, although rg is
    // still in force when it is drawn.
    OpenedPdf pdf(content_pdf("0.2 0.4 0.6 rg 0 0 1 1 re f 0 0 2 2 re S"));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 2);
    PdfGraphicState filled{};
    PdsPageObjectGetGState(pdf.object(0), &filled);
    PdfGraphicState g{};
    // Starting from the object's own state means that the fields not changed below are written
    // back as they were read.
    PdsPageObjectGetGState(pdf.object(1), &g);
    g.color_state.fill_type = kFillTypeSolid;
    g.color_state.fill_color = filled.color_state.fill_color;
    g.color_state.stroke_type = kFillTypeSolid;
    g.line_width = 4;
    g.line_cap = 1;
    // Opacity runs from 0 to 255, so 51 stands for 51 / 255 = 0.2 and must come back as 51 without
    // a rounding loss.
    g.color_state.fill_opacity = 51;
    g.blend_mode = 1;
    ASSERT_TRUE(PdsPageObjectSetGState(pdf.object(1), &g));
    PdfGraphicState read{};
    PdsPageObjectGetGState(pdf.object(1), &read);
    EXPECT_FLOAT_EQ(read.line_width, 4);
    EXPECT_EQ(read.line_cap, 1);
    EXPECT_EQ(read.blend_mode, 1);
    EXPECT_EQ(read.color_state.fill_opacity, 51);
    // The stroke colour was the object's own: it stays.
    EXPECT_EQ(PdfColorSpaceGetFamilyType(PdfColorGetColorSpace(read.color_state.stroke_color)), kColorSpaceDeviceGray);
    // The object keeps a fill colour (reported once it fills).
    PdsPathSetFillType(reinterpret_cast<PdsPath*>(pdf.object(1)), kFillRuleWinding);
    PdsPageObjectGetGState(pdf.object(1), &read);
    ASSERT_NE(read.color_state.fill_color, nullptr);
    // Component 2 is blue, the 0.6 of the rg operator in the content.
    EXPECT_FLOAT_EQ(PdfColorGetValue(read.color_state.fill_color, 2), 0.6f);
    // The first object is untouched.
    PdsPageObjectGetGState(pdf.object(0), &filled);
    // Both objects come from one content stream, yet an opacity set on one must not reach the
    // other.
    EXPECT_EQ(filled.color_state.fill_opacity, 255);

    // A fill type of none resets the stored colour. The path still has its winding rule, so the
    // getter shows the result: DeviceRGB with red 0 where it was 0.2.
    g.color_state.fill_type = kFillTypeNone;
    PdsPageObjectSetGState(pdf.object(1), &g);
    PdsPageObjectGetGState(pdf.object(1), &read);
    EXPECT_EQ(PdfColorSpaceGetFamilyType(PdfColorGetColorSpace(read.color_state.fill_color)), kColorSpaceDeviceRGB);
    EXPECT_FLOAT_EQ(PdfColorGetValue(read.color_state.fill_color, 0), 0.0f);
    EXPECT_FALSE(PdsPageObjectSetGState(pdf.object(1), nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

} // namespace

} // namespace pds_path_test
