#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Kestrova::Sdk {
namespace records_test {

namespace {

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
    EXPECT_NE(q.tl, q.tr);
    EXPECT_NE(q.bl, q.br);
}

TEST(RecordsTest, TwinsCopyBitForBitNaNAndNegativeZeroIncluded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PdfRect source(nan, -0.0f, std::numeric_limits<float>::infinity(), -1.5e-40f);
    PdfRect target(1, 2, 3, 4);
    target.SetIntStruct(source.GetIntStruct());
    EXPECT_TRUE(SameBits(target.GetIntStruct(), source.GetIntStruct()));
    EXPECT_TRUE(std::signbit(target.top));

    PdfMatrix matrix(nan, -0.0f, 3, 4, 5, 6);
    PdfMatrix copy;
    copy.SetIntStruct(matrix.GetIntStruct());
    EXPECT_TRUE(SameBits(copy.GetIntStruct(), matrix.GetIntStruct()));

    PdfDevRect dev(-1, 2147483647, -2147483647 - 1, 0);
    PdfDevRect devCopy;
    devCopy.SetIntStruct(dev.GetIntStruct());
    EXPECT_TRUE(SameBits(devCopy.GetIntStruct(), dev.GetIntStruct()));
}

TEST(RecordsTest, QuadLayoutAndSharedCorners)
{
    EXPECT_EQ(offsetof(PdfQuadInt, tr), 8u);
    EXPECT_EQ(offsetof(PdfQuadInt, bl), 16u);
    EXPECT_EQ(sizeof(PdfQuadInt), 32u);

    auto shared = std::make_shared<PdfPoint>(1, 2);
    PdfQuad quad(shared, shared, shared, shared);
    shared->x = 9;
    const PdfQuadInt native = quad.GetIntStruct();
    EXPECT_EQ(native.tl.x, 9);
    EXPECT_EQ(native.br.x, 9);

    auto before = quad.tl;
    PdfQuadInt other{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    quad.SetIntStruct(other);
    EXPECT_EQ(before->x, 9);  // the old corner keeps its values
    EXPECT_EQ(quad.bl->x, 3);
    EXPECT_NE(quad.tl, quad.tr);

    quad.tr.reset();
    EXPECT_ANY_THROW(quad.GetIntStruct());
}

} // namespace

} // namespace records_test
} // namespace Kestrova::Sdk
