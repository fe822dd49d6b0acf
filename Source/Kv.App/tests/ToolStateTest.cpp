#include "Kv.App/ToolState.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include "AppStrings.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrova {
namespace {

TEST(ToolStateTest, KeepsWhatTheConstructorGets)
{
    Kestrova::Testing::UseAppStrings();
    const QUuid id = QUuid::createUuid();
    ToolState state(id, IconType::Pen, true);
    EXPECT_EQ(state.ToolId, id);
    EXPECT_EQ(state.GetIconType(), IconType::Pen);
    EXPECT_TRUE(state.IsSelected());
    EXPECT_EQ(state.ToolTip(), QStringLiteral("Pen"));
}

TEST(ToolStateTest, NotifiesOnlyRealChanges)
{
    ToolState state(QUuid::createUuid(), IconType::Eraser, false);
    std::vector<QString> names;
    const auto connection = state.PropertyChanged.Subscribe([&](const QString& name) { names.push_back(name); });
    state.SetIsSelected(false);
    EXPECT_TRUE(names.empty());
    state.SetIsSelected(true);
    EXPECT_EQ(names, std::vector<QString>{QStringLiteral("IsSelected")});
}

TEST(ToolStateTest, TheEmptyIdentifierIsRefused)
{
    try {
        ToolState state(QUuid(), IconType::Pen, false);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("toolId must be set"));
    }
}

} // namespace
} // namespace Kestrova

#include "Kv.App/ToolStateGroup.h"

namespace Kestrova {
namespace {

TEST(ToolStateGroupTest, HeadingNotifiesOnlyRealChangesAndItemsStartEmpty)
{
    ToolStateGroup group;
    EXPECT_EQ(group.Items().Count(), 0);
    std::vector<QString> names;
    const auto connection = group.PropertyChanged.Subscribe([&](const QString& name) { names.push_back(name); });
    group.SetHeading(QString());
    EXPECT_TRUE(names.empty());
    group.SetHeading(QStringLiteral("Shapes"));
    group.SetHeading(QStringLiteral("Shapes"));
    EXPECT_EQ(names, std::vector<QString>{QStringLiteral("Heading")});
    group.Items().Add(std::make_shared<ToolState>(QUuid::createUuid(), IconType::Line, false));
    EXPECT_EQ(group.Items().Count(), 1);
}

} // namespace
} // namespace Kestrova
