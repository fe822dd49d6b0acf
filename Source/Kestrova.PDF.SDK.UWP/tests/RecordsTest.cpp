/*
 * Checks the plain value records and their native twins, the structs that GetIntStruct returns and
 * SetIntStruct takes. Values go from a record into its twin, and in several tests back into a
 * second record, and must arrive unchanged. The tests also fix the defaults, the memory layout of
 * a quad and the raw numbers behind some constants. No document or engine fixture is involved.
 */
#include "Kestrova.PDF.SDK.UWP/PdfGraphicState.h"
#include "Kestrova.PDF.SDK.UWP/PdfTextState.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKConstants.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Kestrova::Sdk {
namespace records_test {

namespace {

// Compares memory because == would mislead here: NaN differs from itself, and -0.0 equals 0.0.
// Padding would be compared too, so T should have none.
template <typename T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(RecordsTest, DefaultsAreZeroExceptTheIdentityMatrixAndMediaWidth)
{
    const PdfMatrix m;
    EXPECT_TRUE(m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == 0 && m.f == 0);
    EXPECT_EQ(PdfMediaQueryParams().min_width, 1200);
    const PdfRect r;
    EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
    EXPECT_EQ(PsImageInfo().page_count, 1);
    const PdfQuad q;
    // The corners are shared pointers, so this compares addresses: a default quad has separate
    // points, and changing one leaves its neighbour alone.
    EXPECT_NE(q.tl, q.tr);
    EXPECT_NE(q.bl, q.br);
}

TEST(RecordsTest, TwinsCopyBitForBitNaNAndNegativeZeroIncluded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The last value is below the smallest normal float, about 1.18e-38, so flushing it to zero on
    // the way would show as well.
    PdfRect source(nan, -0.0f, std::numeric_limits<float>::infinity(), -1.5e-40f);
    PdfRect target(1, 2, 3, 4);
    target.SetIntStruct(source.GetIntStruct());
    EXPECT_TRUE(SameBits(target.GetIntStruct(), source.GetIntStruct()));
    EXPECT_TRUE(std::signbit(target.top));

    PdfMatrix matrix(nan, -0.0f, 3, 4, 5, 6);
    PdfMatrix copy;
    copy.SetIntStruct(matrix.GetIntStruct());
    EXPECT_TRUE(SameBits(copy.GetIntStruct(), matrix.GetIntStruct()));

    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // before the minus sign applies.
    PdfDevRect dev(-1, 2147483647, -2147483647 - 1, 0);
    PdfDevRect devCopy;
    devCopy.SetIntStruct(dev.GetIntStruct());
    EXPECT_TRUE(SameBits(devCopy.GetIntStruct(), dev.GetIntStruct()));
}

TEST(RecordsTest, QuadLayoutAndSharedCorners)
{
    // Each corner is two 4-byte floats, 8 bytes, so the corners start at 0, 8, 16 and 24 and the
    // whole takes 32.
    EXPECT_EQ(offsetof(PdfQuadInt, tr), 8u);
    EXPECT_EQ(offsetof(PdfQuadInt, bl), 16u);
    EXPECT_EQ(sizeof(PdfQuadInt), 32u);

    auto shared = std::make_shared<PdfPoint>(1, 2);
    // One point serves as all four corners, so setting its x to 9 reaches tl and br alike in the
    // twin.
    PdfQuad quad(shared, shared, shared, shared);
    shared->x = 9;
    const PdfQuadInt native = quad.GetIntStruct();
    EXPECT_EQ(native.tl.x, 9);
    EXPECT_EQ(native.br.x, 9);

    auto before = quad.tl;
    PdfQuadInt other{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    // Puts new points in place of the old ones. Writing through the shared point would have
    // changed the corner kept in before and left all four corners with the same values.
    quad.SetIntStruct(other);
    EXPECT_EQ(before->x, 9);  // the old corner keeps its values
    EXPECT_EQ(quad.bl->x, 3);
    EXPECT_NE(quad.tl, quad.tr);

    // A quad needs its four corners to make a twin; a missing one raises an exception.
    quad.tr.reset();
    EXPECT_ANY_THROW(quad.GetIntStruct());
}

TEST(RecordsTest, StateRecordsKeepEveryValueOfTheirFullConstructor)
{
    const PdfColorState colours(kFillTypeSolid, kFillTypePattern, nullptr, nullptr, 128, 64);
    // The arguments differ from the defaults and mostly from each other, so a dropped or swapped
    // field shows in the twin.
    const PdfGraphicState state(colours, 2.5F, 4, kPdfLineCapRound, kPdfLineJoinBevel, kBlendModeLuminosity,
                                PdfMatrix(1, 2, 3, 4, 5, 6));
    const PdfGraphicStateInt raw = state.GetIntStruct();
    EXPECT_EQ(raw.color_state.fill_type, kFillTypeSolid);
    EXPECT_EQ(raw.color_state.stroke_type, kFillTypePattern);
    EXPECT_EQ(raw.color_state.fill_opacity, 128);
    EXPECT_EQ(raw.color_state.stroke_opacity, 64);
    EXPECT_EQ(raw.line_width, 2.5F);
    EXPECT_EQ(raw.miter_limit, 4);
    // The bare numbers pin the values of the constants passed in: round cap 1, bevel join 2,
    // luminosity 24, and further down the text flag 32.
    EXPECT_EQ(raw.line_cap, 1);
    EXPECT_EQ(raw.line_join, 2);
    EXPECT_EQ(raw.blend_mode, 24);
    EXPECT_EQ(raw.matrix.f, 6);
    const PdfGraphicState defaults;
    EXPECT_EQ(defaults.line_cap, kPdfLineCapButt);
    EXPECT_EQ(defaults.line_join, kPdfLineJoinMiter);
    EXPECT_EQ(defaults.blend_mode, kBlendModeNormal);

    // The handle is a made-up address with no font behind it. It serves just to show that the text
    // state passes the same pointer on to its twin.
    auto font = std::make_shared<PdfFont>(reinterpret_cast<void*>(0x10), Lifetime());
    const PdfTextState text(colours, font, 12, 0.5F, 1.5F, PdfSDKConstants::kTextFlagNoUnicode);
    EXPECT_EQ(text.font, font);
    const PdfTextStateInt rawText = text.GetIntStruct();
    EXPECT_EQ(rawText.font, reinterpret_cast<::PdfFont*>(0x10));
    EXPECT_EQ(rawText.font_size, 12);
    EXPECT_EQ(rawText.char_spacing, 0.5F);
    EXPECT_EQ(rawText.word_spacing, 1.5F);
    EXPECT_EQ(rawText.flags, 32);
    EXPECT_EQ(rawText.color_state.fill_opacity, 128);
}

} // namespace

} // namespace records_test
} // namespace Kestrova::Sdk
