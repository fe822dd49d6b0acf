/*
 * Tests colours at two levels: the exported functions, which take raw handles and report through
 * api_error_code(), and the CPdfColor class. The fixture loads its spaces from name constants, so
 * no document is needed. Tests of the exported functions create a colour from a space, change or
 * read it, and destroy it at the end. They read the error code right after the call it belongs to,
 * because a later call replaces it, and success sets it back to none. The class tests build
 * colours on the stack and look at padding, equality and copying.
 */
#include "api/pdf_api_frame.h"
#include "content/pdf_color.h"
#include "content/pdf_color_space.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace pdf_color_test {

namespace {

// PDF_NAME values are constants of MuPDF and not counted objects, so the caller has nothing to
// drop.
std::shared_ptr<CPdfColorSpace> device(pdf_obj* name)
{
    CPsFzContext::base();
    return CPdfColorSpace::load(name);
}

// GoogleTest builds a new fixture for each test, so these pointers keep the spaces alive while a
// test passes their raw handles around.
class PdfColorTest : public testing::Test {
protected:
    std::shared_ptr<CPdfColorSpace> gray = device(PDF_NAME(DeviceGray));
    std::shared_ptr<CPdfColorSpace> rgb = device(PDF_NAME(DeviceRGB));
    std::shared_ptr<CPdfColorSpace> cmyk = device(PDF_NAME(DeviceCMYK));
    std::shared_ptr<CPdfColorSpace> pattern = device(PDF_NAME(Pattern));
};

TEST_F(PdfColorTest, CreatedColourStartsWithTheInitialColourOfItsSpace)
{
    PdfColor* color = PdfColorSpaceCreateColor(cmyk.get());
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(PdfColorGetColorSpace(color), cmyk.get());
    const float expected[] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PdfColorGetValue(color, i), expected[i]);
    // Valid indices are 0 to 3 here. A bad index returns 0, which is also a valid value, so the
    // error code is what tells them apart.
    EXPECT_EQ(PdfColorGetValue(color, 4), 0.0f);
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfColorGetValue(color, -1), 0.0f);
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    PdfColorDestroy(color);
}

// Both ends of the range are accepted. NaN must be refused too, although it compares neither below
// 0 nor above 1. The last two rows have a good value and fail for their index.
TEST_F(PdfColorTest, ValuesAreSetWithinZeroToOneOnly)
{
    PdfColor* color = PdfColorSpaceCreateColor(cmyk.get());
    const struct {
        int index;
        float value;
        bool accepted;
    } cases[] = {
        {0, 1.0f, true},   {0, 0.0f, true},  {0, 1.01f, false}, {0, -0.01f, false},
        {0, std::numeric_limits<float>::quiet_NaN(), false}, {4, 0.5f, false}, {-1, 0.5f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PdfColorSetValue(color, c.index, c.value), c.accepted) << c.index << " " << c.value;
        EXPECT_EQ(api_error_code(), c.accepted ? 0 : 3);
    }
    PdfColorSetValue(color, 2, 0.25f);
    EXPECT_EQ(PdfColorGetValue(color, 2), 0.25f);
    PdfColorDestroy(color);
}

// 0.5 times 255 is 127.5, which rounds to 128; cutting off the fraction would give 127.
TEST_F(PdfColorTest, RGBRoundsEachChannel)
{
    PdfColor* color = PdfColorSpaceCreateColor(rgb.get());
    PdfColorSetValue(color, 0, 1.0f);
    PdfColorSetValue(color, 1, 0.5f);
    PdfColorSetValue(color, 2, 0.0f);
    PdfRGB out{};
    ASSERT_TRUE(PdfColorGetRGB(color, &out));
    EXPECT_EQ(out.r, 255);
    EXPECT_EQ(out.g, 128);
    EXPECT_EQ(out.b, 0);
    EXPECT_FALSE(PdfColorGetRGB(color, nullptr));
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    PdfColorDestroy(color);
}

TEST_F(PdfColorTest, CMYKAndGrayscaleAreNotImplemented)
{
    PdfColor* color = PdfColorSpaceCreateColor(rgb.get());
    // The sevens are markers: a refused call must leave the caller's structure as it was.
    PdfCMYK cmyk_out{7, 7, 7, 7};
    EXPECT_FALSE(PdfColorGetCMYK(color, &cmyk_out));
    EXPECT_EQ(api_error_code(), kPdfErrorNotImplemented);
    EXPECT_EQ(cmyk_out.c, 7);
    EXPECT_EQ(cmyk_out.k, 7);
    PdfGray gray_out{7};
    EXPECT_FALSE(PdfColorGetGrayscale(color, &gray_out));
    EXPECT_EQ(api_error_code(), kPdfErrorNotImplemented);
    EXPECT_EQ(gray_out.gray, 7);
    PdfColorDestroy(color);
}

// The red value of 1 must not survive as cyan: after the change the colour reads 0 0 0 1, the
// initial colour of CMYK.
TEST_F(PdfColorTest, ChangingTheSpaceResetsTheColour)
{
    PdfColor* color = PdfColorSpaceCreateColor(rgb.get());
    PdfColorSetValue(color, 0, 1.0f);
    ASSERT_TRUE(PdfColorSetColorSpace(color, cmyk.get()));
    EXPECT_EQ(PdfColorGetColorSpace(color), cmyk.get());
    EXPECT_EQ(PdfColorGetValue(color, 0), 0.0f);
    EXPECT_EQ(PdfColorGetValue(color, 3), 1.0f);

    // A Pattern space holds a pattern value and no component values.
    ASSERT_TRUE(PdfColorSetColorSpace(color, pattern.get()));
    // The return value is ignored, as the 0 it would give says nothing; the error code shows that
    // there is no component 0.
    PdfColorGetValue(color, 0);
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    PdfRGB out{};
    // Having no RGB is a valid answer for a pattern, so the call gives false without setting an
    // error.
    EXPECT_FALSE(PdfColorGetRGB(color, &out));
    EXPECT_EQ(api_error_code(), kPdfErrorNone);

    // A refused change leaves the colour in the space it had.
    EXPECT_FALSE(PdfColorSetColorSpace(color, nullptr));
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfColorGetColorSpace(color), pattern.get());
    PdfColorDestroy(color);
}

TEST_F(PdfColorTest, AColourKeepsItsSpaceAlive)
{
    // Loaded separately because the fixture's own pointer would keep its space alive and hide a
    // missing reference. After the reset the colour's reference is what the handle depends on, so
    // it must not be used once the colour is destroyed.
    auto space = device(PDF_NAME(DeviceRGB));
    PdfColor* color = PdfColorSpaceCreateColor(space.get());
    PdfColorSpace* handle = space.get();
    space.reset();
    EXPECT_EQ(PdfColorGetColorSpace(color), handle);
    EXPECT_EQ(PdfColorSpaceGetFamilyType(handle), kColorSpaceDeviceRGB);
    PdfColorDestroy(color);
}

TEST_F(PdfColorTest, DestroyFreesOnlyListedColours)
{
    PdfColor* color = PdfColorSpaceCreateColor(gray.get());
    PdfColorDestroy(color);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    // A colour lent by a page object is not the application's to free.
    CPdfColor lent(gray, {0.5f});
    // This colour lives on the stack, so deleting it would be undefined behaviour. The call has to
    // leave it alone and still report no error.
    PdfColorDestroy(&lent);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    EXPECT_EQ(lent.component(0), 0.5f);
}

// Writing index 2 to a colour with one value fills the gap with 0, giving 0.5 0 0.75. Writes at 3
// and -1 fall outside the three components and are dropped, and reads outside give 0.
TEST_F(PdfColorTest, ComponentWritesGrowTheValuesWithinTheSpace)
{
    CPdfColor color(rgb, {0.5f});
    color.set_component(2, 0.75f);
    EXPECT_EQ(color.values(), (std::vector<float>{0.5f, 0.0f, 0.75f}));
    color.set_component(3, 1.0f);
    color.set_component(-1, 1.0f);
    EXPECT_EQ(color.values().size(), 3u);
    EXPECT_EQ(color.component(7), 0.0f);
    EXPECT_EQ(color.component(-1), 0.0f);
    EXPECT_EQ(color.component_count(), 3);

    // A colour without a space has no components, so the write has nowhere to go.
    CPdfColor empty;
    empty.set_component(0, 1.0f);
    EXPECT_TRUE(empty.values().empty());
    EXPECT_EQ(empty.component_count(), 0);
    PdfRGB out{};
    EXPECT_FALSE(empty.to_rgb(out));
    // A space alone is not enough: with no values there is no conversion either.
    EXPECT_FALSE(CPdfColor(rgb, {}).to_rgb(out));
}

TEST_F(PdfColorTest, EqualityUsesARelativeTolerance)
{
    CPdfColor a(rgb, {0.5f, 0.0f, 1.0f});
    CPdfColor close(rgb, {0.5000001f, 0.0f, 1.0f});
    CPdfColor far(rgb, {0.5001f, 0.0f, 1.0f});
    CPdfColor tiny(rgb, {0.5f, 1e-9f, 1.0f});
    CPdfColor shorter(rgb, {0.5f});
    CPdfColor padded(rgb, {0.5f, 0.0f, 0.0f});
    CPdfColor other_family(cmyk, {0.5f, 0.0f, 1.0f});
    CPdfColor none;
    CPdfColor none2;
    EXPECT_TRUE(CPdfColor::equals(&a, &a));
    EXPECT_TRUE(CPdfColor::equals(&a, &close));
    EXPECT_FALSE(CPdfColor::equals(&a, &far));
    // Exactly 0 equals only 0.
    EXPECT_FALSE(CPdfColor::equals(&a, &tiny));
    // Missing values read as 0.
    EXPECT_TRUE(CPdfColor::equals(&shorter, &padded));
    EXPECT_FALSE(CPdfColor::equals(&a, &other_family));
    EXPECT_TRUE(CPdfColor::equals(&none, &none2));
    EXPECT_FALSE(CPdfColor::equals(&none, &a));
    EXPECT_FALSE(CPdfColor::equals(&a, nullptr));
    EXPECT_TRUE(CPdfColor::equals(nullptr, nullptr));
}

TEST_F(PdfColorTest, CopiesKeepThePatternValue)
{
    auto uncolored_obj = pdf_new_array(CPsFzContext::base(), nullptr, 2);
    pdf_array_push(CPsFzContext::base(), uncolored_obj, PDF_NAME(Pattern));
    pdf_array_push(CPsFzContext::base(), uncolored_obj, PDF_NAME(DeviceGray));
    const auto uncolored = CPdfColorSpace::load(uncolored_obj);
    // The array push took its own references to the names, and the space must hold its own to the
    // array, since ours ends here.
    pdf_drop_obj(CPsFzContext::base(), uncolored_obj);

    pdf_obj* name = pdf_new_name(CPsFzContext::base(), "P0");
    CPdfColor original = CPdfColor::pattern(uncolored, name, {1.0f});
    // From here the colours own the name. The copy must share that same object, because the check
    // below compares pointers.
    pdf_drop_obj(CPsFzContext::base(), name);
    CPdfColor copy = original;
    ASSERT_TRUE(copy.pattern_value());
    EXPECT_EQ(copy.pattern_value()->pattern.get(), name);
    PdfRGB out{};
    ASSERT_TRUE(copy.to_rgb(out));
    EXPECT_EQ(out.r, 255);
    // One for the pattern and one for the gray base.
    EXPECT_EQ(copy.component_count(), 2);
}

} // namespace

} // namespace pdf_color_test
