/*
 * Builds small batches of records and checks how GroupHelper::UpdateGroupMemberIds relinks them in
 * place. Records that are in a group and share a primary id form one group; its first record's id
 * becomes the new primary id of them all, and that record receives the list of member ids. The
 * tests then read the same shared records back, so each one needs fresh records.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/GroupHelper.h"

#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataViewport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {
namespace group_helper_test {

namespace {

using Document::Data::DataMarkupBase;
using Document::Data::DataPageElementBase;
using Document::Data::DataRectangle;

// The key is the primary id before relinking and need not match any record's id. Leaving members
// out means no list at all, which differs from an empty list.
std::shared_ptr<DataRectangle> Markup(const QString& id, const QString& key, bool inGroup = true,
                                      std::optional<QStringList> members = std::nullopt)
{
    auto record = std::make_shared<DataRectangle>();
    record->SetId(id);
    record->SetPrimaryGroupMemberId(key);
    record->SetIsInGroup(inGroup);
    record->SetGroupMemberIds(std::move(members));
    return record;
}

// Copies the markup pointers into a vector of their base type, as the helper expects; the records
// themselves stay shared with the test.
std::vector<std::shared_ptr<DataPageElementBase>> Batch(std::initializer_list<std::shared_ptr<DataMarkupBase>> items)
{
    return {items.begin(), items.end()};
}

TEST(GroupHelperTest, FirstMemberBecomesPrimaryAndHoldsTheList)
{
    auto a = Markup("a", "x");
    auto b = Markup("b", "x", true, QStringList{"old"});
    auto c = Markup("c", "x");
    GroupHelper::UpdateGroupMemberIds(Batch({a, b, c}));

    for (const auto& m : {a, b, c})
        EXPECT_EQ(m->PrimaryGroupMemberId(), "a");
    EXPECT_EQ(a->GroupMemberIds(), (QStringList{"a", "b", "c"}));
    // Only the first member's list is written. The others keep what they had, be it an old list or
    // none.
    EXPECT_EQ(b->GroupMemberIds(), (QStringList{"old"}));
    EXPECT_EQ(c->GroupMemberIds(), std::nullopt);
}

TEST(GroupHelperTest, GroupsAreRelinkedIndependentlyInOrderOfFirstKey)
{
    // Members of the two groups alternate, so grouping cannot rely on neighbours in the batch.
    auto y1 = Markup("y1", "y");
    auto x1 = Markup("x1", "x");
    auto y2 = Markup("y2", "y");
    auto x2 = Markup("x2", "x");
    // The rewritten key of y's group equals x's key: groups are fixed first.
    auto trap = Markup("x", "y");
    GroupHelper::UpdateGroupMemberIds(Batch({y1, x1, y2, x2, trap}));

    EXPECT_EQ(y1->GroupMemberIds(), (QStringList{"y1", "y2", "x"}));
    EXPECT_EQ(x1->GroupMemberIds(), (QStringList{"x1", "x2"}));
    // This record's id is "x", which is also the other group's key. It still belongs with y1,
    // because the old key decides membership and not the id.
    EXPECT_EQ(trap->PrimaryGroupMemberId(), "y1");
    EXPECT_EQ(x2->PrimaryGroupMemberId(), "x1");
}

TEST(GroupHelperTest, LoneMemberBecomesItsOwnPrimary)
{
    // No record has the id "gone", as when the former primary is not part of the batch.
    auto a = Markup("a", "gone");
    GroupHelper::UpdateGroupMemberIds(Batch({a}));
    EXPECT_EQ(a->PrimaryGroupMemberId(), "a");
    EXPECT_EQ(a->GroupMemberIds(), (QStringList{"a"}));
}

TEST(GroupHelperTest, UngroupedMarkupsAndOtherRecordsAreUntouched)
{
    auto a = Markup("a", "x");
    // Has the same key as a, yet its flag says it is not in a group, so it must neither join a's
    // list nor lose its own.
    auto loose = Markup("l", "x", false, QStringList{"keep"});
    auto viewport = std::make_shared<Document::Data::DataViewport>();
    std::vector<std::shared_ptr<DataPageElementBase>> batch{viewport, a, loose};
    GroupHelper::UpdateGroupMemberIds(batch);

    EXPECT_EQ(loose->PrimaryGroupMemberId(), "x");
    EXPECT_EQ(loose->GroupMemberIds(), (QStringList{"keep"}));
    EXPECT_EQ(a->GroupMemberIds(), (QStringList{"a"}));
}

TEST(GroupHelperTest, RepeatedIdsAppendExceptTheFirstMembers)
{
    auto a = Markup("a", "x");
    auto a2 = Markup("a", "x");
    auto b = Markup("b", "x");
    auto b2 = Markup("b", "x");
    GroupHelper::UpdateGroupMemberIds(Batch({a, a2, b, b2}));
    // The second "a" equals the primary's id and is skipped, while "b" is appended once per
    // record: a, then b, then b again.
    EXPECT_EQ(a->GroupMemberIds(), (QStringList{"a", "b", "b"}));
}

TEST(GroupHelperTest, EmptyBatchChangesNothing)
{
    // Has no result to compare; the test passes if the call returns without throwing.
    GroupHelper::UpdateGroupMemberIds(std::vector<std::shared_ptr<DataPageElementBase>>{});
}

} // namespace

} // namespace group_helper_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
