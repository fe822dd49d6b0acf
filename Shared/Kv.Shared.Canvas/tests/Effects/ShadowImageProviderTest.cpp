/*
 * Requests shadow pictures from the provider by id and checks their size, their fade and the
 * sharing between equal ids, then feeds it ids it has to refuse. In 80/106/2/6/50000000 the first
 * two fields give the rectangle and the fourth the blur, so the expected margin comes from
 * BoxBlur::Padding(6).
 */
#include "Kv.Shared.Canvas/Effects/ShadowImageProvider.h"

#include "Kv.Shared.Canvas/Effects/BoxBlur.h"

#include <gtest/gtest.h>

namespace shadow_image_provider_test {

using Kestrova::Shared::Canvas::Effects::ShadowImageProvider;
using Kestrova::Shared::Canvas::Effects::BoxBlur;

TEST(ShadowImageProviderTest, AShadowIsTheRectangleGrownByTheBlurAndIsMadeOnce)
{
    ShadowImageProvider provider;
    QSize size;
    const QImage shadow = provider.requestImage(QStringLiteral("80/106/2/6/50000000"), &size, {});
    const int pad = BoxBlur::Padding(6);
    ASSERT_EQ(shadow.size(), QSize(80 + 2 * pad, 106 + 2 * pad));
    EXPECT_EQ(size, shadow.size());
    // Dark under the rectangle, fading out to nothing at the canvas's edge.
    EXPECT_GT(qAlpha(shadow.pixel(shadow.width() / 2, shadow.height() / 2)), 0x40);
    EXPECT_EQ(qAlpha(shadow.pixel(0, 0)), 0);
    EXPECT_GT(qAlpha(shadow.pixel(shadow.width() / 2, pad)), qAlpha(shadow.pixel(shadow.width() / 2, 1)));
    // Every tile of one size shares the one picture.
    EXPECT_EQ(provider.Shadow(QStringLiteral("80/106/2/6/50000000")).cacheKey(), shadow.cacheKey());
    // cacheKey identifies a QImage's pixel data: equal keys above mean a shared picture, while
    // another height must give its own.
    EXPECT_NE(provider.Shadow(QStringLiteral("80/60/2/6/50000000")).cacheKey(), shadow.cacheKey());
}

TEST(ShadowImageProviderTest, AnIdThatIsNoShadowGivesNoImage)
{
    ShadowImageProvider provider;
    // These cover an empty id, too few or too many fields, bad or short colour digits, and sizes
    // that are zero, negative, not finite, too large or not numbers.
    const char* const ids[] = {
        "",
        "80/106/2/6",
        "80/106/2/6/50000000/1",
        "80/106/2/6/zz000000",
        "80/106/2/6/500000",
        "0/106/2/6/50000000",
        "-5/106/2/6/50000000",
        "nan/106/2/6/50000000",
        "inf/106/2/6/50000000",
        "80/99999/2/6/50000000",
        "80/106/2/1000/50000000",
        "80/106/x/6/50000000",
    };
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        // A default QSize is already empty, so starting at 1x1 proves that the provider resets it
        // on failure.
        QSize size(1, 1);
        EXPECT_TRUE(provider.requestImage(QString::fromLatin1(id), &size, {}).isNull());
        EXPECT_TRUE(size.isEmpty());
    }
}

} // namespace shadow_image_provider_test
