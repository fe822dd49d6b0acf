/*
 * Checks the map that holds annotation commands by id but walks them in the order they were first
 * inserted, which is the order they have to be applied in.
 */
#include "Kv.DataModel/Cloud/Data/AnnotationCommandMap.h"

#include <gtest/gtest.h>

namespace Kestrova::Cloud {
namespace annotation_command_map_test {

using Data::BaseAnnotationCommandDto;
using Enumerations::AnnotationCommandType;

// The annotation id serves as a label to tell the commands apart; type and revision are the same
// in all.
Data::AnnotationCommand Command(const QString& annotation)
{
    return std::make_shared<BaseAnnotationCommandDto>(AnnotationCommandType::DeleteAnnot, annotation, 1);
}

// Reported by id order, commands made in another order were applied out of it.
TEST(AnnotationCommandMapTest, WalksTheCommandsInTheOrderTheyWereGivenAndReplacesOneInItsPlace)
{
    AnnotationCommandMap map;
    EXPECT_TRUE(map.isEmpty());
    map.insert(QStringLiteral("c9"), Command(QStringLiteral("a")));
    map.insert(QStringLiteral("c1"), Command(QStringLiteral("b")));
    map.insert(QStringLiteral("c5"), Command(QStringLiteral("c")));
    // Replaces the value b with d but keeps the second place, so the map still has three entries.
    // Sorting by key would give c1, c5, c9 instead.
    map.insert(QStringLiteral("c1"), Command(QStringLiteral("d")));

    QStringList walked;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        walked.append(it.key() + QLatin1Char('=') + it.value()->AnnotId);
    EXPECT_EQ(walked, (QStringList{"c9=a", "c1=d", "c5=c"}));
    EXPECT_EQ(map.keys(), (QList<QString>{"c9", "c1", "c5"}));
    EXPECT_EQ(map.size(), 3);
    EXPECT_TRUE(map.contains(QStringLiteral("c5")));
    EXPECT_FALSE(map.contains(QStringLiteral("c2")));
    // Looking up a missing id gives a null command, so callers have to check before using it.
    EXPECT_EQ(map.value(QStringLiteral("c2")), nullptr);
}

} // namespace annotation_command_map_test
} // namespace Kestrova::Cloud
