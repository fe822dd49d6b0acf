/*
 * Checks how the tags header model decides which chips fit, what it lists behind the more-button
 * and what a tap does to the selection. The fixture owns a tag list and a model; tests add tags,
 * call Attach to hand over the list with a filter callback, then drive the model through Fit, tap
 * or changes made directly on the tags. Small helpers flatten the hidden tags, selection flags and
 * filter calls into lists that can be compared whole.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/TagsHeaderModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tags_header_model_test {

using namespace Kestrova::Views::Dashboard::v2::Tags;

class TagsHeaderTest : public ::testing::Test
{
protected:
    TagPtr Add(const QString& name, TagType type = TagType::Custom)
    {
        auto tag = std::make_shared<Tag>(name, type);
        tags.Add(tag);
        return tag;
    }
    void Attach()
    {
        // The model gets the address of the fixture's list, so a later change to tags is a change
        // to the list it works on. Each filter request leaves the tag's name in filtered.
        header.SetTags(&tags, [this](const TagPtr& tag) { filtered.append(tag->Name()); });
    }
    // Three chips 100 wide and a more-button 60 wide.
    void FitThree(double width) { header.Fit(width, 60, {{"a", 100}, {"b", 100}, {"c", 100}}); }
    QStringList Hidden() const
    {
        QStringList names;
        for (const auto& tag : header.HiddenTags())
            names.append(tag->Name());
        return names;
    }
    QList<bool> Selected() const
    {
        QList<bool> selected;
        for (const auto& tag : tags)
            selected.append(tag->IsSelected());
        return selected;
    }

    // Declared before header so that it is destroyed after it: the model has been given a pointer
    // to this list.
    TagsHeaderModel::TagList tags;
    TagsHeaderModel header;
    QStringList filtered;
};

TEST_F(TagsHeaderTest, TheChipPastTheWidthHidesAndComesBackWhenThereIsRoom)
{
    Add("a");
    Add("b");
    Add("c");
    Attach();
    FitThree(300);
    // 60 + 100 + 40 and 60 + 200 + 40 fit; 60 + 300 + 40 does not.
    EXPECT_TRUE(header.IsChipVisible("a"));
    EXPECT_TRUE(header.IsChipVisible("b"));
    EXPECT_FALSE(header.IsChipVisible("c"));
    EXPECT_EQ(Hidden(), QStringList{"c"});
    EXPECT_TRUE(header.IsMoreButtonVisible());

    // 400 is exactly 60 + 300 + 40, so a sum equal to the width still counts as fitting.
    FitThree(400);
    EXPECT_TRUE(header.IsChipVisible("c"));
    EXPECT_TRUE(Hidden().isEmpty());
    EXPECT_FALSE(header.IsMoreButtonVisible());
}

// The view lays the chips out again on every change of them, so a fit that
// changes nothing must report nothing: it would otherwise lay them out for ever.
TEST_F(TagsHeaderTest, AFitThatChangesNothingReportsNothing)
{
    Add("a");
    Add("b");
    Add("c");
    Attach();
    // The spies start after Attach, so signals raised while the tags are handed over are not
    // counted.
    QSignalSpy chips(&header, &TagsHeaderModel::chipsChanged);
    QSignalSpy layout(&header, &TagsHeaderModel::layoutChanged);
    FitThree(300);
    EXPECT_EQ(chips.count(), 1);
    EXPECT_EQ(layout.count(), 1);

    FitThree(300);
    // 320 is still short of the 400 that a third chip needs, so the outcome is the one already
    // reported for 300.
    FitThree(320);
    EXPECT_EQ(chips.count(), 1) << "the same chips hidden";
    EXPECT_EQ(layout.count(), 1);

    FitThree(400);
    EXPECT_EQ(chips.count(), 2);
    EXPECT_EQ(layout.count(), 2);
}

TEST_F(TagsHeaderTest, ABuiltInChipThatDoesNotFitHidesButIsNeverListed)
{
    Add("a", TagType::All);
    Add("b", TagType::Device);
    Add("c", TagType::Cloud);
    Attach();
    FitThree(300);
    EXPECT_FALSE(header.IsChipVisible("c"));
    // The chip hides by the same sum as a custom one, yet it is not offered behind the
    // more-button, and with nothing to list that button stays away too.
    EXPECT_TRUE(Hidden().isEmpty());
    EXPECT_FALSE(header.IsMoreButtonVisible());
}

TEST_F(TagsHeaderTest, WidthChangesUnderAPixelChangeNothing)
{
    EXPECT_TRUE(header.widthChanged(300));
    // Widths are compared with the last accepted one, not the last one offered. From 300, 300.5 is
    // 0.5 away and 299.2 is 0.8 away, so both are refused; had 300.5 been stored, 299.2 would be
    // 1.3 away and pass. 301 is a full pixel from 300 and counts.
    EXPECT_FALSE(header.widthChanged(300.5));
    EXPECT_FALSE(header.widthChanged(299.2));
    EXPECT_TRUE(header.widthChanged(301));
    EXPECT_FALSE(TagsHeaderModel().widthChanged(0.5)) << "the first width of under a pixel";
}

TEST_F(TagsHeaderTest, AHiddenChipSelectedRestylesTheMoreButton)
{
    Add("a");
    Add("b");
    auto c = Add("c");
    Attach();
    FitThree(300);
    EXPECT_FALSE(header.IsAnyHiddenTagSelected());
    header.tap("c");
    EXPECT_TRUE(c->IsSelected());
    EXPECT_TRUE(header.IsAnyHiddenTagSelected());
    header.tap("c");
    EXPECT_FALSE(header.IsAnyHiddenTagSelected());
}

TEST_F(TagsHeaderTest, AHiddenChipLeavesWithItsTag)
{
    Add("a");
    Add("b");
    auto c = Add("c");
    Attach();
    FitThree(300);
    ASSERT_EQ(Hidden(), QStringList{"c"});
    // No Fit follows, so the hidden list has to react to the removal itself.
    tags.Remove(c);
    EXPECT_TRUE(Hidden().isEmpty());
}

TEST_F(TagsHeaderTest, WithoutCollapsingNothingHides)
{
    Add("a");
    Add("b");
    Add("c");
    Attach();
    // Set by name through Qt's property system: a name the class does not declare would merely add
    // a dynamic property and leave hiding on. At width 100 not even one chip would fit, as that
    // takes 60 + 100 + 40.
    header.setProperty("collapseOnSizeChanged", false);
    FitThree(100);
    EXPECT_TRUE(header.IsChipVisible("c"));
    EXPECT_TRUE(Hidden().isEmpty());
}

TEST_F(TagsHeaderTest, TapRules)
{
    // before and after hold one flag for each tag in the order added; filters says whether the tap
    // must reach the filter callback.
    struct Case
    {
        const char* name;
        QList<bool> before;
        const char* tapped;
        QList<bool> after;
        bool filters;
    };
    // Chips: All, Device, Cloud (built in), then the custom x and y.
    const Case cases[] = {
        {"a selected built-in chip stays", {true, false, false, false, false}, "All", {true, false, false, false, false}, false},
        {"a built-in chip selects alone", {true, false, false, true, false}, "Device", {false, true, false, false, false}, true},
        {"a custom chip drops the built-in ones", {true, false, false, false, true}, "x", {false, false, false, true, true}, true},
        {"a selected custom chip deselects", {false, false, false, true, true}, "x", {false, false, false, false, true}, true},
        {"an unknown name does nothing", {true, false, false, false, false}, "nope", {true, false, false, false, false}, false},
    };
    Add("All", TagType::All);
    Add("Device", TagType::Device);
    Add("Cloud", TagType::Cloud);
    Add("x");
    Add("y");
    Attach();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < tags.Count(); ++i)
            tags.At(i)->SetIsSelected(c.before[i]);
        // Cleared once the flags are set up, so that the comparison sees just what the tap itself
        // caused.
        filtered.clear();
        header.tap(QString::fromLatin1(c.tapped));
        EXPECT_EQ(Selected(), c.after);
        EXPECT_EQ(filtered, c.filters ? QStringList{QString::fromLatin1(c.tapped)} : QStringList{});
    }
}

TEST_F(TagsHeaderTest, TheChipsListFollowsSelectionAndTheThemeReRaisesIt)
{
    auto a = Add("a");
    Attach();
    int chipsChanged = 0;
    QObject::connect(&header, &TagsHeaderModel::chipsChanged, [&] { ++chipsChanged; });
    a->SetIsSelected(true);
    EXPECT_EQ(chipsChanged, 1);
    EXPECT_TRUE(header.Chips().value(0).toMap().value("selected").toBool());
    header.themeChanged();
    EXPECT_EQ(chipsChanged, 2);
    // A count change reaches the chip with its zero mark.
    a->SetCount(0);
    // A lower bound, because one SetCount may raise the signal more than once.
    EXPECT_GE(chipsChanged, 3);
    const auto chip = header.Chips().value(0).toMap();
    EXPECT_EQ(chip.value("count").toInt(), 0);
    EXPECT_TRUE(chip.value("zeroCount").toBool());
    EXPECT_TRUE(chip.value("hasIcon").toBool());
}

} // namespace tags_header_model_test
