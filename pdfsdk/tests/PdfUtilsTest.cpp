/*
 * Checks the SDK's small helpers one by one: number casts with range errors, unique names, names
 * of action and annotation types, splitting, hashing, property tree merging, UUID text, rectangle
 * and quad geometry, and relative float comparison. Each test calls the helper directly with
 * literal values and needs no document. The cast tests go through a shared wrapper that turns a
 * thrown PdfException into its error code. That error is also kept as the API's last error, which
 * one test resets first so that an older value can't satisfy it.
 */
#include "api/pdf_api_frame.h"
#include "sdk/pdf_geometry.h"
#include "sdk/pdf_utils.h"

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <set>
#include <string>

namespace pdf_utils_test {

namespace {

// Returns 0 when the cast succeeds, otherwise the code of the PdfException it threw, after
// checking that the exception names num_cast as its source. In the cases below 13 stands for too
// large and 14 for too small.
template <class To, class From>
int cast_code(From value)
{
    try {
        num_cast<To>(value);
        return 0;
    } catch (const PdfException& e) {
        EXPECT_EQ(e.function(), "num_cast");
        return e.get_error_code();
    }
}

TEST(PdfUtilsTest, NumCastRefusesValuesTheTargetCannotHold)
{
    EXPECT_EQ(cast_code<int32_t>(2147483648.0), 13);
    // The largest int32_t, 2147483647, has no exact float and rounds to 2147483648.0f, so a plain
    // "greater than the maximum" test in float would let this value through.
    EXPECT_EQ(cast_code<int32_t>(2147483648.0f), 13); // the limit itself
    EXPECT_EQ(cast_code<int32_t>(-2147483649.0), 14);
    EXPECT_EQ(cast_code<int32_t>(-2147483648.0), 0);
    // NaN compares false with both limits, so range comparisons alone don't catch it; it is
    // reported like a value that is too large.
    EXPECT_EQ(cast_code<int32_t>(std::nan("")), 13);
    EXPECT_EQ(cast_code<int32_t>(std::numeric_limits<double>::infinity()), 13);
    EXPECT_EQ(cast_code<uint32_t>(4294967296.0), 13); // the limit itself
    EXPECT_EQ(cast_code<uint32_t>(4294967295.0), 0);
    // Truncation would give 0, but a negative value for an unsigned target is refused before that.
    EXPECT_EQ(cast_code<uint32_t>(-0.5), 14);
    EXPECT_EQ(cast_code<int32_t>(std::size_t{2147483648u}), 13);
    EXPECT_EQ(cast_code<int32_t>(std::size_t{2147483647u}), 0);

    // Fractions are cut towards zero, not rounded: 5.9 gives 5 and -5.9 gives -5.
    EXPECT_EQ(num_cast<int32_t>(5.9), 5);
    EXPECT_EQ(num_cast<int32_t>(-5.9f), -5);
}

TEST(PdfUtilsTest, NumCastFailureIsTheLastError)
{
    set_api_error(0, "No error");
    EXPECT_THROW(num_cast<int32_t>(3e9), PdfException);
    EXPECT_EQ(api_error_code(), kPdfErrorCastPositiveOverflow);
}

TEST(PdfUtilsTest, FindUniqueNameTakesTheFirstFreeNumber)
{
    std::set<std::string> keys{"Im0", "Im1"};
    const auto has = [&](const std::string& k) { return keys.count(k) > 0; };
    EXPECT_EQ(PdfUtils::find_unique_name("Im", 2, has), "Im2");
    keys.clear();
    EXPECT_EQ(PdfUtils::find_unique_name("Im", 0, has), "Im0");
    // When the predicate calls each candidate taken, the search must give up with an exception
    // instead of running on.
    EXPECT_THROW(PdfUtils::find_unique_name("Im", 3, [](const std::string&) { return true; }), PdfException);
}

TEST(PdfUtilsTest, PdfNamesOfActionTypesAndAnnotationSubtypes)
{
    EXPECT_STREQ(action_type_name(kActionUnknown), "Unknown");
    EXPECT_STREQ(action_type_name(19), "Unknown");
    EXPECT_STREQ(action_type_name(kActionGoTo3DView), "GoTo3DView");
    EXPECT_STREQ(action_type_name(kActionURI), "URI");
    EXPECT_STREQ(annot_subtype_name(kAnnot3D), "3D");
    EXPECT_STREQ(annot_subtype_name(kAnnotRedact), "Redact");
    EXPECT_STREQ(annot_subtype_name(27), "Unknown");
    EXPECT_STREQ(annot_subtype_name(-1), "Unknown");
}

TEST(PdfUtilsTest, SplitKeepsEmptyPieces)
{
    // A text with n delimiters gives n + 1 pieces, so the empty text gives one empty piece. The
    // second argument is a set of single characters: ",;" splits at either.
    EXPECT_EQ(split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(split("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(split("abc", ","), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(split("a;b,", ",;"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(split(u"x y", u" "), (std::vector<std::u16string>{u"x", u"y"}));
}

TEST(PdfUtilsTest, Fnv1aHash)
{
    // With no bytes the hash is the FNV offset basis itself. One byte shows the 1a order, xor
    // first and multiply by the prime afterwards.
    EXPECT_EQ(fnv1a_hash(""), 2166136261u);
    EXPECT_EQ(fnv1a_hash("a"), 0xE40C292Cu);
}

TEST(PdfUtilsTest, MergeAppendsNewChildrenAndMergesExistingOnes)
{
    boost::property_tree::ptree destination;
    destination.put("a.y", 2);
    destination.put("b", 3);
    boost::property_tree::ptree source;
    source.put("a.x", 1);
    source.put("a.y", 9);

    merge_ptree(destination, source);

    const auto& a = destination.get_child("a");
    ASSERT_EQ(a.size(), 2u);
    // y stays first because it was there before; x is appended behind it. The destination's order
    // is kept, and so is its value 2 against the source's 9.
    EXPECT_EQ(a.begin()->first, "y");
    EXPECT_EQ(a.get<int>("y"), 2); // existing values are kept
    EXPECT_EQ(std::next(a.begin())->first, "x");
    EXPECT_EQ(std::next(destination.begin())->first, "b");
}

TEST(PdfUtilsTest, NewUuidText)
{
    const std::string a = new_uuid_text();
    ASSERT_EQ(a.size(), 36u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 13, 18 and 23: 32 digits and 4
        // hyphens make 36 characters.
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(a[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i])) && !std::isupper(static_cast<unsigned char>(a[i])));
    }
    EXPECT_NE(a, new_uuid_text());
}

TEST(PdfUtilsTest, RectanglesQuadsAndRotations)
{
    // Fields are in the order left, top, right, bottom with y pointing up, so top 4 is above
    // bottom 2.
    const PdfRect rect{1, 4, 3, 2};
    const PdfQuad quad = rect_to_quad(rect);
    EXPECT_EQ(quad.tl.x, 1);
    EXPECT_EQ(quad.tl.y, 4);
    EXPECT_EQ(quad.br.x, 3);
    EXPECT_EQ(quad.br.y, 2);
    const PdfRect back = quad_to_rect(quad);
    EXPECT_EQ(back.left, 1);
    EXPECT_EQ(back.top, 4);
    EXPECT_EQ(back.right, 3);
    EXPECT_EQ(back.bottom, 2);

    const fz_rect fz = to_fz_rect(rect);
    // An fz_rect holds its smaller y in y0, so the bottom edge goes there and the top into y1.
    EXPECT_EQ(fz.y0, 2); // bottom
    EXPECT_EQ(fz.y1, 4); // top

    float x = 1;
    float y = 0;
    rotate_point(std::numbers::pi_v<float> / 2, x, y);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 1, 1e-6);

    PdfRect r{0, 1, 2, 0};
    // A quarter turn about the origin takes (x, y) to (-y, x). The corners (0, 0), (2, 0), (2, 1),
    // (0, 1) become (0, 0), (0, 2), (-1, 2), (-1, 0), and the result is their bounding box.
    rotate_rect(std::numbers::pi_v<float> / 2, r);
    EXPECT_NEAR(r.left, -1, 1e-6);
    EXPECT_NEAR(r.right, 0, 1e-6);
    EXPECT_NEAR(r.top, 2, 1e-6);
    EXPECT_NEAR(r.bottom, 0, 1e-6);

    PdfQuad moved = quad;
    // A pure shift by (10, 20) moves the bottom left corner from (1, 2) to (11, 22).
    transform_quad(PdfMatrix{1, 0, 0, 1, 10, 20}, moved);
    EXPECT_EQ(moved.bl.x, 11);
    EXPECT_EQ(moved.bl.y, 22);

    EXPECT_TRUE(is_quad_empty(PdfQuad{{1, 1}, {1, 1}, {1, 1}, {1, 1}}));
    EXPECT_FALSE(is_quad_empty(quad));
}

TEST(PdfUtilsTest, RelativeTolerance)
{
    EXPECT_TRUE(is_equal_rel(0, 0));
    // Against zero the difference is as large as the bigger value, so even 1e-30 counts as
    // unequal. The other two cases place the tolerance between 0.5 / 100000 = 5e-6 and 0.001.
    EXPECT_FALSE(is_equal_rel(0, 1e-30f));
    EXPECT_TRUE(is_equal_rel(100000, 100000.5f));
    EXPECT_FALSE(is_equal_rel(1, 1.001f));
}

} // namespace

} // namespace pdf_utils_test
