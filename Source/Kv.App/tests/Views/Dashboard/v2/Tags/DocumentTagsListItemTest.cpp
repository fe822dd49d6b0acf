/*
 * Checks how a strip of tag chips follows its tag set and its width limit. A test gives the strip
 * a set and reads back the texts of the visible chips; chips that do not fit are hidden, and a
 * last chip counts them. SixtyWide gives the tag chips a fixed width and repeats the width pass,
 * so the results do not depend on the font. The set is observed, so adding to it or removing from
 * it later changes the strip until it is unloaded.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/DocumentTagsListItem.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

namespace document_tags_list_item_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Shared::Types::Collections::EqualityComparer;
using Views::Dashboard::v2::Tags::DocumentTagsListItem;
using Views::Dashboard::v2::Tags::Tag;
using Views::Dashboard::v2::Tags::TagPtr;

// Tags are compared by name, so two Tag objects with equal names are one entry. A null tag hashes
// to 0 and equals nothing, not even another null.
std::shared_ptr<DocumentTagsListItem::TagSet> Tags(std::initializer_list<const char*> names)
{
    auto set = std::make_shared<DocumentTagsListItem::TagSet>(EqualityComparer<TagPtr>(
        [](const TagPtr& t) { return static_cast<std::size_t>(t ? qHash(t->Name()) : 0); },
        [](const TagPtr& a, const TagPtr& b) { return a && b && a->Name() == b->Name(); }));
    for (const char* name : names)
        set->Add(std::make_shared<Tag>(QString::fromUtf8(name)));
    return set;
}

class DocumentTagsListItemTest : public ::testing::Test
{
protected:
    QStringList Shown() const
    {
        QStringList texts;
        for (QQuickItem* chip : strip->Chips()) {
            if (!chip->isVisible())
                continue;
            for (QQuickItem* child : chip->childItems())
                if (child->objectName() == QLatin1String("ChipText"))
                    texts << child->property("text").toString();
        }
        return texts;
    }
    // Every tag chip 60 wide, then the width pass again.
    void SixtyWide()
    {
        // Tag chips have no object name, while the count chip has one and keeps its own width.
        for (QQuickItem* chip : strip->Chips())
            if (chip->objectName().isEmpty())
                chip->setWidth(60);
        strip->SyncTagContainerSize();
        QuickWindow::ProcessEvents();
    }

    // Declared before the strip and so destroyed after it, since the strip is built on this
    // window's engine and root item.
    QuickWindow window{400, 120};
    std::unique_ptr<DocumentTagsListItem> strip = std::make_unique<DocumentTagsListItem>(window.Engine, window.Root());
};

TEST_F(DocumentTagsListItemTest, ThreeSixtyWideChipsInTwoHundredHideTheThirdAndCountIt)
{
    // At 94 a chip, two need 188 and fit in 200, while the third would bring it to 282 and is
    // hidden.
    strip->SetMaximumWidth(200);
    strip->SetDocumentTags(Tags({"alpha", "beta", "gamma"}));
    SixtyWide();
    ASSERT_EQ(strip->TagContainer()->property("spacing").toDouble(), 4);
    // Running widths 94, 188 and 282.
    EXPECT_EQ(Shown(), (QStringList{"alpha", "beta", "+ 1"}));
    const auto chips = strip->Chips();
    // Three tag chips and the count: a hidden chip stays in the list, so its index still matches
    // its tag.
    ASSERT_EQ(chips.size(), 4);
    EXPECT_FALSE(chips[2]->isVisible());
    EXPECT_EQ(chips[3]->objectName(), DocumentTagsListItem::HiddenTagCountName);
    EXPECT_TRUE(DocumentTagsListItem::TagNameOf(chips[3]).isEmpty());
}

TEST_F(DocumentTagsListItemTest, TagsComingAndGoingMoveTheirChipsAndTheCount)
{
    strip->SetMaximumWidth(200);
    auto tags = Tags({"alpha", "beta", "gamma"});
    strip->SetDocumentTags(tags);
    SixtyWide();
    ASSERT_EQ(Shown(), (QStringList{"alpha", "beta", "+ 1"}));

    tags->RemoveWhere([](const TagPtr& t) { return t->Name() == QLatin1String("beta"); });
    SixtyWide();
    // Two chips need 188 of the 200, so nothing is hidden and no count is shown.
    EXPECT_EQ(Shown(), (QStringList{"alpha", "gamma"})) << "the old count went with the removed chip";

    tags->Add(std::make_shared<Tag>(QStringLiteral("delta")));
    SixtyWide();
    QStringList names;
    for (QQuickItem* chip : strip->Chips())
        if (chip->objectName().isEmpty())
            names << DocumentTagsListItem::TagNameOf(chip);
    EXPECT_EQ(names, (QStringList{"alpha", "gamma", "delta"})) << "a new tag goes at the end";
    // The new tag is third in line, at 282, so it is the one hidden and the count returns.
    EXPECT_EQ(Shown(), (QStringList{"alpha", "gamma", "+ 1"}));
}

TEST_F(DocumentTagsListItemTest, ARecycledRowNeverKeepsTheLastFilesChips)
{
    strip->SetDocumentTags(Tags({"alpha", "beta"}));
    QuickWindow::ProcessEvents();
    strip->SetDocumentTags(Tags({"other"}));
    QuickWindow::ProcessEvents();
    // A new set replaces the chips of the old one instead of adding to them.
    EXPECT_EQ(Shown(), QStringList{"other"});
    strip->SetDocumentTags(Tags({}));
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(strip->Chips().isEmpty());
    // A null set is accepted and leaves the strip as empty as an empty set does.
    strip->SetDocumentTags(nullptr);
    EXPECT_TRUE(strip->Chips().isEmpty());
}

TEST_F(DocumentTagsListItemTest, ATagNameShowsAsPlainText)
{
    strip->SetDocumentTags(Tags({"<b>bold</b>"}));
    QuickWindow::ProcessEvents();
    ASSERT_EQ(Shown(), QStringList{"<b>bold</b>"});
    for (QQuickItem* child : strip->Chips()[0]->childItems()) {
        if (child->objectName() == QLatin1String("ChipText")) {
            // Checked apart from the text, because the text property returns the same string even
            // when it is drawn as markup.
            EXPECT_EQ(child->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
        }
    }
}

TEST_F(DocumentTagsListItemTest, AfterUnloadingChangesNoLongerReachTheStrip)
{
    auto tags = Tags({"alpha"});
    strip->SetDocumentTags(tags);
    // The test still holds the set, so the later add does happen; the strip has stopped listening
    // and keeps the chip it had.
    strip->OnUnloaded();
    tags->Add(std::make_shared<Tag>(QStringLiteral("beta")));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Shown(), QStringList{"alpha"});
}

} // namespace document_tags_list_item_test
