/*
 * Checks the role entries offered in the drop-downs, the selector that picks a template for each,
 * and how SimpleDropDown maps an index to a list row. ExpectEntries compares a list with a table
 * of option, role and description. The selector test feeds on the same entries, while the
 * drop-down test uses plain strings in a real window.
 */
#include "Kv.App/Controls/SimpleDropDown.h"
#include "Kv.App/Views/Dashboard/v2/Common/UserRoleDataTemplateSelector.h"
#include "Kv.App/Views/Dashboard/v2/Common/UserRoleViewItem.h"

#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include <gtest/gtest.h>

namespace user_role_view_item_test {

using Kestrova::Cloud::Enumerations::UserRole;
using Kestrova::Cloud::Enumerations::UserRoleOptions;
using Kestrova::Views::Dashboard::v2::Common::UserRoleDataTemplateSelector;
using Kestrova::Views::Dashboard::v2::Common::UserRoleViewItem;

struct Entry
{
    UserRoleOptions Option;
    UserRole Role;
    bool HasDescription;
};

// The size check is an ASSERT so that the loop cannot index past the end of items. It leaves only
// this helper, and the calling test goes on to its next check.
void ExpectEntries(const QList<std::shared_ptr<UserRoleViewItem>>& items, const std::vector<Entry>& expected)
{
    ASSERT_EQ(items.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->Option(), expected[i].Option);
        EXPECT_EQ(items[i]->Role(), expected[i].Role);
        EXPECT_FALSE(items[i]->Title().isEmpty());
        EXPECT_EQ(!items[i]->Description().isEmpty(), expected[i].HasDescription);
    }
}

TEST(UserRoleViewItemTest, TheRoleListsHoldReaderThenCollaboratorAndTheOptionsAddRemoveCarryingReader)
{
    ExpectEntries(UserRoleViewItem::AvailableUserRoles(),
                  {{UserRoleOptions::Reader, UserRole::Reader, true}, {UserRoleOptions::Collaborator, UserRole::Collaborator, true}});
    // The Delete entry carries the Reader role, so the role alone cannot tell it from the Reader
    // entry; code has to look at Option. It is also the one entry without a description.
    ExpectEntries(UserRoleViewItem::AvailableUserOptions(), {{UserRoleOptions::Reader, UserRole::Reader, true},
                                                             {UserRoleOptions::Collaborator, UserRole::Collaborator, true},
                                                             {UserRoleOptions::Delete, UserRole::Reader, false}});
    EXPECT_EQ(UserRoleViewItem::AvailableUserRoles()[UserRoleViewItem::ReaderIndex]->Role(), UserRole::Reader);
    EXPECT_EQ(UserRoleViewItem::AvailableUserRoles()[UserRoleViewItem::CollaboratorIndex]->Role(), UserRole::Collaborator);
    // Compares addresses, not contents. Both lists live until the end of the statement, so
    // different pointers do mean different objects.
    EXPECT_NE(UserRoleViewItem::AvailableUserRoles()[0], UserRoleViewItem::AvailableUserRoles()[0]) << "a new list each time";
}

TEST(UserRoleViewItemTest, TheSelectorDrawsRemoveAsAnActionAndRefusesAnythingElse)
{
    using Template = UserRoleDataTemplateSelector::Template;
    const auto options = UserRoleViewItem::AvailableUserOptions();
    EXPECT_EQ(UserRoleDataTemplateSelector::SelectTemplateCore(QVariant::fromValue(options[0])), Template::UserRoleViewItemTemplate);
    EXPECT_EQ(UserRoleDataTemplateSelector::SelectTemplateCore(QVariant::fromValue(options[1])), Template::UserRoleViewItemTemplate);
    EXPECT_EQ(UserRoleDataTemplateSelector::SelectTemplateCore(QVariant::fromValue(options[2])), Template::UserRoleActionTemplate);
    // Refused are an empty variant, a string that merely names a role, and a variant of the right
    // type holding a null pointer. The last one shows that matching the type is not enough.
    for (const QVariant& other : {QVariant(), QVariant(QStringLiteral("Reader")),
                                  QVariant::fromValue(std::shared_ptr<UserRoleViewItem>())}) {
        try {
            UserRoleDataTemplateSelector::SelectTemplateCore(other);
            // Reached only if the call above did not throw.
            ADD_FAILURE() << "accepted " << other.typeName();
        } catch (const Kestrova::Shared::Diagnostics::NotImplementedException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Item is not a UserRoleViewItem"));
        }
    }
}

TEST(UserRoleViewItemTest, TheDropDownClampsTheRoleIndexToTheEntries)
{
    Kestrova::Testing::QuickWindow window(300, 200);
    auto* dropDown = new Kestrova::Controls::SimpleDropDown();
    // This sets the visual parent only and does not hand over ownership, which is why the test
    // deletes the control itself at the end.
    dropDown->setParentItem(window.Root());
    Kestrova::Testing::QuickWindow::ProcessEvents();
    dropDown->SetItemsSource({QStringLiteral("Reader"), QStringLiteral("Collaborator")});
    struct Case
    {
        int Index;
        int Row;
    };
    // List rows are not entry indexes: entry 0 sits at row 0 and entry 1 at row 2. Index 5 is
    // clamped to the last entry, 1, and so shows row 2, while -1 is clamped to entry 0.
    // SelectedItemIndex still returns 5 and -1.
    for (const Case c : {Case{5, 2}, Case{-1, 0}, Case{1, 2}, Case{0, 0}}) {
        dropDown->SetSelectedItemIndex(c.Index);
        EXPECT_EQ(dropDown->ListSelectedIndex(), c.Row) << c.Index;
        EXPECT_EQ(dropDown->SelectedItemIndex(), c.Index) << "the bound index is kept";
    }
    delete dropDown;
}

} // namespace user_role_view_item_test
