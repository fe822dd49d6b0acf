/*
 * Checks two consecutive results of IdGenerator::GetId: each must be 32 lower-case hex digits, and
 * the two must differ.
 */
#include "Kv.Shared.Services/IdGenerator.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace Kestrova::Shared::Services {
namespace id_generator_test {

namespace {

TEST(IdGeneratorTest, GivesDistinctLowerCaseHexTexts)
{
    const QString first = IdGenerator::GetId();
    const QString second = IdGenerator::GetId();
    // The anchors make a text with braces, dashes or upper-case digits fail the match.
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    EXPECT_TRUE(hex.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(hex.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

} // namespace

} // namespace id_generator_test
} // namespace Kestrova::Shared::Services
