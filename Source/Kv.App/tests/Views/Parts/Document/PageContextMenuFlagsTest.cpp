/*
 * Checks which page context menu entries are on for a given selection, page count, storage and
 * selection mode. A table test feeds one input per row to ComputePageContextMenuFlags and compares
 * the result with a condensed row of expectations. The other tests cover the kinds the markup
 * library takes, and the names ChangedPageContextMenuFlags reports for flags that differ between
 * two results.
 */
#include "Kv.App/Views/Parts/Document/PageContextMenuFlags.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Document::Testing {
namespace page_context_menu_flags_test {

namespace {

using Shared::Canvas::Model::UI::State::SelectionMode;
using T = Shared::Document::Annotations::AnnotationType;

// The page, insert and select groups as one flag each, and the rest by name.
struct Expected
{
    // Stands for four flags: add after, duplicate and both rotations. Deleting has its own column
    // because a one-page document keeps these four but loses the delete entry.
    bool PageEdits;
    bool DeletePage;
    bool InsertAndSelect;
    bool Separator1;
    bool Separator2;
    bool Flip;
    bool Arrange;
    bool Align;
    bool HorizontalAlign;
    bool VerticalAlign;
    bool Freeform;
    bool Vertex;
    bool SelectionActions; // apply to pages, group, ungroup, save to library
};

// The rows fill Want by position, so a field added to or moved within Expected shifts the meaning
// of the booleans in each row.
struct FlagsCase
{
    // Becomes the last part of the GoogleTest name, so it must be unique in the table and made of
    // letters and digits.
    const char* Name;
    PageContextMenuInput Input;
    Expected Want;
};

class PageContextMenuFlagsTable : public ::testing::TestWithParam<FlagsCase>
{};

TEST_P(PageContextMenuFlagsTable, ShowsTheEntries)
{
    const auto f = ComputePageContextMenuFlags(GetParam().Input);
    const auto& w = GetParam().Want;
    // Has no column of its own: it is expected to stay off in each row, even where the other page
    // edits are on.
    EXPECT_FALSE(f.AddPageBefore);
    EXPECT_EQ(f.AddPageAfter, w.PageEdits);
    EXPECT_EQ(f.DuplicatePage, w.PageEdits);
    EXPECT_EQ(f.RotateClockwise, w.PageEdits);
    EXPECT_EQ(f.RotateCounterClockwise, w.PageEdits);
    EXPECT_EQ(f.DeleteActivePage, w.DeletePage);
    for (bool flag : {f.InsertPicture, f.InsertOrManageNote, f.AddBookmark, f.AddOrEditText, f.SelectAllAnnotations,
                      f.SelectAllText})
        EXPECT_EQ(flag, w.InsertAndSelect);
    EXPECT_EQ(f.SeparatorGroup1, w.Separator1);
    EXPECT_EQ(f.SeparatorGroup2, w.Separator2);
    EXPECT_EQ(f.Flip, w.Flip);
    EXPECT_EQ(f.Arrange, w.Arrange);
    EXPECT_EQ(f.Align, w.Align);
    EXPECT_EQ(f.HorizontalAlign, w.HorizontalAlign);
    EXPECT_EQ(f.VerticalAlign, w.VerticalAlign);
    EXPECT_EQ(f.FreeformSelectionMode, w.Freeform);
    EXPECT_EQ(f.VertexSelectionMode, w.Vertex);
    for (bool flag : {f.ApplyToPages, f.GroupSelection, f.UngroupSelection, f.SaveToMarkupLib})
        EXPECT_EQ(flag, w.SelectionActions);
}

PageContextMenuInput Input(QList<T> kinds, std::int32_t pages = 3, bool cloud = false,
                           SelectionMode mode = SelectionMode::Normal)
{
    PageContextMenuInput input;
    input.SelectedKinds = std::move(kinds);
    input.PageCount = pages;
    input.IsCloud = cloud;
    // Cloud and on disk are set as opposites, so each row describes a document that is exactly one
    // of the two.
    input.IsStoredOnDisk = !cloud;
    input.SelectionMode = mode;
    return input;
}

// The polyline rows show that the menu offers the mode that is not active: Vertex in normal mode,
// Freeform in vertex mode. Two free texts turn on Align and HorizontalAlign but not VerticalAlign.
// A text highlight, like an unknown kind, keeps the page entries and adds the selection actions,
// while a rectangle replaces the page entries.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, PageContextMenuFlagsTable,
    ::testing::Values(
        FlagsCase{"NothingOnThreePages", Input({}),
                  {true, true, true, true, true, false, false, false, false, false, false, false, false}},
        FlagsCase{"NothingOnOnePage", Input({}, 1),
                  {true, false, true, true, true, false, false, false, false, false, false, false, false}},
        FlagsCase{"Cloud", Input({}, 3, true),
                  {false, false, true, false, true, false, false, false, false, false, false, false, false}},
        FlagsCase{"OneRectangle", Input({T::Rectangle}),
                  {false, false, false, false, false, true, true, false, false, false, false, false, true}},
        FlagsCase{"TwoFreeTexts", Input({T::FreeText, T::FreeText}),
                  {false, false, false, false, false, true, true, true, true, false, false, false, true}},
        FlagsCase{"PolylineNormalMode", Input({T::PolyLine}),
                  {false, false, false, false, false, true, true, false, false, false, false, true, true}},
        FlagsCase{"PolylineVertexMode", Input({T::PolyLine}, 3, false, SelectionMode::Vertex),
                  {false, false, false, false, false, true, true, false, false, false, true, false, true}},
        FlagsCase{"TextHighlight", Input({T::TextHighlight}),
                  {true, true, true, true, true, false, false, false, false, false, false, false, true}},
        FlagsCase{"UnknownKindNumber", Input({static_cast<T>(999)}),
                  {true, true, true, true, true, false, false, false, false, false, false, false, true}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PageContextMenuFlags, TheMarkupLibraryTakesOnlyItsKinds)
{
    // One refused kind is enough to refuse the whole selection: the rectangle passes in the next
    // check, so it is the note that fails here.
    EXPECT_FALSE(CanSaveToMarkupLibrary({T::Rectangle, T::Note}));
    EXPECT_TRUE(CanSaveToMarkupLibrary({T::Rectangle, T::Ellipse}));
    EXPECT_FALSE(CanSaveToMarkupLibrary({}));
}

// Each flag is told by its own property's name and by no other.
TEST(PageContextMenuFlags, EachChangedFlagIsToldByItsOwnName)
{
    const auto& properties = PageContextMenuFlagProperties();
    EXPECT_EQ(properties.size(), 25);
    QStringList names;
    for (const auto& property : properties) {
        // A fresh object each round keeps exactly one flag different from the defaults, which
        // works only while the flags default to false.
        PageContextMenuFlags changed;
        changed.*property.Flag = true;
        const auto told = ChangedPageContextMenuFlags(PageContextMenuFlags(), changed);
        ASSERT_EQ(told.size(), 1) << property.Name;
        EXPECT_STREQ(told.front(), property.Name);
        EXPECT_TRUE(QString::fromLatin1(property.Name).startsWith(QStringLiteral("IsAllowedPageContextMenu")));
        names.append(QString::fromLatin1(property.Name));
    }
    // Dropping duplicates leaves the size unchanged only if each name was unique.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), properties.size());
    EXPECT_TRUE(ChangedPageContextMenuFlags(PageContextMenuFlags(), PageContextMenuFlags()).isEmpty());
}

} // namespace

} // namespace page_context_menu_flags_test
} // namespace Kestrova::Views::Parts::Document::Testing
