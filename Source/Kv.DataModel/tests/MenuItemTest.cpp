/*
 * Checks that a menu item announces a property by name when its value really changes, and that a
 * new item starts with no command, no children and the trigger mode.
 */
#include "Kv.DataModel/MenuItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrova {
namespace menu_item_test {

namespace {

TEST(MenuItemTest, SettersNotifyRealChangesAndTheModeStaysTrigger)
{
    MenuItem item;
    std::vector<QString> names;
    const auto connection = item.PropertyChanged.Subscribe([&](const QString& name) { names.push_back(name); });
    item.SetLabel(QStringLiteral("Unpin"));
    // Setting an equal value again must raise nothing: the five calls here leave three names, in
    // the order of the first changes.
    item.SetLabel(QStringLiteral("Unpin"));
    item.SetType(Enumerations::CommandType::Unpin);
    item.SetCommandParameter(QVariant(3));
    item.SetCommandParameter(QVariant(3));
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("Label"), QStringLiteral("Type"),
                                           QStringLiteral("CommandParameter")}));
    EXPECT_EQ(item.Mode(), Enumerations::MenuMode::Trigger);
    EXPECT_EQ(item.Children().Count(), 0);
    EXPECT_EQ(item.Command(), nullptr);
}

} // namespace

} // namespace menu_item_test
} // namespace Kestrova
