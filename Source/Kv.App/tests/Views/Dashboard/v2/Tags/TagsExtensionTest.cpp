/*
 * Checks the tag type and the helpers that combine and merge lists of tags. Combining turns the
 * sets of several documents into one tag per name with a count, and merging updates a list in
 * place from another. Both rest on a tag being known by its exact name, which the equality and
 * hash checks hold down.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/Tag.h"
#include "Kv.App/Views/Dashboard/v2/Tags/TagsExtension.h"

#include <gtest/gtest.h>

namespace tags_extension_test {

using namespace Kestrova::Views::Dashboard::v2::Tags;

// Numbers the documents from doc-1 upwards, so each set counts as a document of its own.
QList<DocumentTags> Documents(std::initializer_list<QSet<QString>> sets)
{
    QList<DocumentTags> documents;
    int n = 0;
    for (const auto& set : sets)
        documents.append(DocumentTags{QStringLiteral("doc-%1").arg(++n), set});
    return documents;
}

TEST(TagsExtensionTest, CombiningCountsTheDocumentsOfEachNameInTheOrderFirstMet)
{
    // a is in one document and b in two. The third has no tags and adds nothing.
    const auto combined = TagsExtension::CombineAllTagsWithCount(
        Documents({{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("b")}, {}}));
    ASSERT_EQ(combined.size(), 2);
    EXPECT_EQ(combined[0]->Name(), "a");
    EXPECT_EQ(combined[0]->Count(), 1);
    EXPECT_EQ(combined[1]->Name(), "b");
    EXPECT_EQ(combined[1]->Count(), 2);
    EXPECT_EQ(combined[0]->Type(), TagType::Custom);
    EXPECT_EQ(combined[1]->Type(), TagType::Custom);
}

TEST(TagsExtensionTest, NamesDifferingInCaseOrSpacesAreTwoTags)
{
    const auto combined = TagsExtension::CombineAllTagsWithCount(
        Documents({{QStringLiteral("Work")}, {QStringLiteral("work"), QStringLiteral(" Work")}}));
    // Names are compared as they stand, neither trimmed nor folded in case, so "Work", "work" and
    // " Work" give three tags.
    EXPECT_EQ(combined.size(), 3);
    for (const auto& tag : combined)
        EXPECT_EQ(tag->Count(), 1) << tag->Name().toStdString();
}

TEST(TagsExtensionTest, AddingTakesCountsForKnownNamesAndAppendsTheOthers)
{
    auto kept = std::make_shared<Tag>(QStringLiteral("b"));
    kept->SetCount(2);
    QList<TagPtr> target{kept};
    // Has another type than the tag in the target, yet the same name, which is enough for a match.
    auto newer = std::make_shared<Tag>(QStringLiteral("b"), TagType::Cloud);
    newer->SetCount(5);
    auto fresh = std::make_shared<Tag>(QStringLiteral("c"));
    TagsExtension::AddTags(target, {newer, fresh});
    ASSERT_EQ(target.size(), 2);
    EXPECT_EQ(target[0], kept) << "the target's own tag stays";
    // The count is replaced and not summed: 2 becomes 5, not 7.
    EXPECT_EQ(kept->Count(), 5);
    EXPECT_EQ(target[1], fresh) << "the source tag itself joins";
}

TEST(TagsExtensionTest, TagsAreOneByNameWhateverTheirType)
{
    const Tag custom(QStringLiteral("x"));
    const Tag cloud(QStringLiteral("x"), TagType::Cloud);
    const Tag upper(QStringLiteral("X"));
    EXPECT_TRUE(custom == cloud);
    EXPECT_TRUE(custom.Equals(&cloud));
    EXPECT_FALSE(custom.Equals(nullptr));
    EXPECT_FALSE(custom == upper);
    // Equal tags must have equal hashes, or a hashed container would keep both. The type therefore
    // stays out of the hash as well.
    EXPECT_EQ(custom.GetHashCode(), cloud.GetHashCode());
    // A tag with a null name can still be hashed and gives 0.
    EXPECT_EQ(Tag(QString()).GetHashCode(), 0);
}

TEST(TagsExtensionTest, ATagsKindDecidesItsIconAndSelection)
{
    // One row per kind. All is the only one without an icon, and Custom the only one that can be
    // selected along with others.
    const struct
    {
        TagType Type;
        bool HasIcon;
        bool IsSingleSelect;
    } cases[] = {
        {TagType::All, false, true},          {TagType::Device, true, true},       {TagType::Cloud, true, true},
        {TagType::SharedByMe, true, true},    {TagType::SharedWithMe, true, true}, {TagType::Custom, true, false},
    };
    for (const auto& c : cases) {
        const Tag tag(QStringLiteral("t"), c.Type);
        EXPECT_EQ(tag.HasIcon(), c.HasIcon) << static_cast<int>(c.Type);
        EXPECT_EQ(tag.IsSingleSelect(), c.IsSingleSelect) << static_cast<int>(c.Type);
    }
    // A tag made without a type is a custom one.
    EXPECT_EQ(Tag(QStringLiteral("t")).Type(), TagType::Custom);
}

TEST(TagsExtensionTest, SettingTheCountSetsTheZeroFlag)
{
    Tag tag(QStringLiteral("t"));
    // The flag is not worked out from the count. A new tag has count 0 and the flag off until
    // SetCount is called.
    EXPECT_FALSE(tag.IsZeroCount()) << "not counted yet";
    QStringList raised;
    auto connection = tag.PropertyChanged.Subscribe([&](const QString& name) { raised << name; });
    // The count stays 0, so only the flag changes and only the flag is raised.
    tag.SetCount(0);
    EXPECT_TRUE(tag.IsZeroCount());
    EXPECT_EQ(raised, QStringList{QStringLiteral("IsZeroCount")}) << "the count itself did not change";
    tag.SetCount(3);
    EXPECT_FALSE(tag.IsZeroCount());
    // The second call changes both, and Count is raised before IsZeroCount.
    EXPECT_EQ(raised, (QStringList{QStringLiteral("IsZeroCount"), QStringLiteral("Count"), QStringLiteral("IsZeroCount")}));
}

} // namespace tags_extension_test
