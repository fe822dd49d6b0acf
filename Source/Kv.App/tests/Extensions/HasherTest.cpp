/*
 * Pins exact hash values, so a change to the multiplier, the order or the wrapping shows up here.
 */
#include "Kv.App/Extensions/Hasher.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace hasher_test {

namespace {

TEST(HasherTest, HashesCodeUnitsWithWrapping)
{
    struct Case
    {
        QString Text;
        std::int64_t Hash;
    };
    // Each step multiplies by 65599 and adds the next code unit: "ab" is 97 * 65599 + 98 =
    // 6363201. A surrogate pair counts as two units.
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("a"), 97},
        {QStringLiteral("ab"), 6363201},
        // Far past 64 bits: the products wrap instead of failing.
        {QStringLiteral("abcdefghijklmnop"), 5535699851232608776LL},
        {QString(QChar(0xD83D)) + QChar(0xDE00), 0xD83DLL * 65599 + 0xDE00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(Hasher::Hash(c.Text), c.Hash);
    }
}

} // namespace

} // namespace hasher_test
} // namespace Kestrova
