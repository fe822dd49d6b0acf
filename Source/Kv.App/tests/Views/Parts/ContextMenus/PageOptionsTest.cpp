#include "Kv.App/Views/Parts/ContextMenus/PageOptions.h"

#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Document/PageOptionsStatics.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace Kestrova::Views::Parts::ContextMenus {
namespace page_options_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Foundation::DelegateCommand;
using Shared::Types::Geometry::Enumerations::RotationDirection;

// Repeater items are found through the item tree.
QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (auto* child : root->childItems()) {
        if (auto* found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

class PageOptionsTest : public ::testing::Test
{
protected:
    PageOptionsTest() : window(300, 520)
    {
        options = new PageOptions();
        options->setParentItem(window.Root());
        options->setSize({280, 500});
        QuickWindow::ProcessEvents();
    }
    ~PageOptionsTest() override { delete options; }

    QuickWindow window;
    PageOptions* options;
};

TEST_F(PageOptionsTest, ListActionsPassThePageAndRotationPassesTheIndex)
{
    std::optional<PageOptions::PageList> deleted;
    std::optional<PageOptions::RotateArgs> rotated;
    options->SetCommandDelete(std::make_shared<DelegateCommand<PageOptions::PageList>>(
        [&deleted](const PageOptions::PageList& pages) { deleted = pages; }));
    options->SetCommandRotatePages(std::make_shared<DelegateCommand<PageOptions::RotateArgs>>(
        [&rotated](const PageOptions::RotateArgs& args) { rotated = args; }));
    options->SetPageNumber(3);
    EXPECT_EQ(options->HeaderText(), QStringLiteral("Page 3"));
    EXPECT_EQ(options->VisibleActions(),
              (QStringList{QStringLiteral("RotateClockwise"), QStringLiteral("RotateCounterClockwise"), QStringLiteral("DeletePage")}));

    options->DeletePage_OnClick();
    ASSERT_TRUE(deleted);
    EXPECT_EQ(*deleted, (PageOptions::PageList{3}));
    options->RotateCW_OnClick();
    ASSERT_TRUE(rotated);
    EXPECT_EQ(rotated->first, (PageOptions::PageList{2}));
    EXPECT_EQ(rotated->second, RotationDirection::Clockwise);
    options->RotateCCW_OnClick();
    EXPECT_EQ(rotated->second, RotationDirection::CounterClockwise);
    // Unset commands are not shown and clicking them does nothing.
    EXPECT_NO_THROW(options->Flatten_OnClick());
}

TEST_F(PageOptionsTest, OnlyTheClipboardItemsAskTheHostToClose)
{
    QSignalSpy closes(options, &PageOptions::closeRequested);
    std::optional<std::uint32_t> copied, pasted, inserted;
    int copiedSelected = 0;
    options->SetCommandCopyPages(std::make_shared<DelegateCommand<std::uint32_t>>([&](const std::uint32_t& p) { copied = p; }));
    options->SetCommandPastePages(std::make_shared<DelegateCommand<std::uint32_t>>([&](const std::uint32_t& p) { pasted = p; }));
    options->SetCommandCopySelectedPages(std::make_shared<DelegateCommand<>>([&] { ++copiedSelected; }));
    options->SetCommandInsertPagesV2(std::make_shared<DelegateCommand<std::uint32_t>>([&](const std::uint32_t& p) { inserted = p; }));
    options->SetPageNumber(7);
    options->CopyPagesMenu_OnClick();
    options->CopySelectedPagesMenu_OnClick();
    options->PastePagesMenu_OnClick();
    EXPECT_EQ(closes.count(), 3);
    options->InsertMenu_OnClick();
    options->Clear_OnClick();
    EXPECT_EQ(closes.count(), 3);
    EXPECT_EQ(copied, 7u);
    EXPECT_EQ(pasted, 7u);
    EXPECT_EQ(inserted, 7u);
    EXPECT_EQ(copiedSelected, 1);
    // Insert is shown by the five-value command only.
    EXPECT_FALSE(options->VisibleActions().contains(QStringLiteral("InsertPages")));
}

TEST_F(PageOptionsTest, AFreshControlHasTheFormsDefaults)
{
    EXPECT_EQ(options->PagesToAdd(), 1);
    EXPECT_EQ(options->SelectedPlacement(), BeforeOrAfter::After);
    EXPECT_EQ(options->SelectedOrientation(), PageOrientation::Portrait);
    EXPECT_EQ(options->SelectedPageSize(), Data::PageOptionsStatics::PageSizes().front());
    EXPECT_EQ(options->SelectedColorIndex(), 0);
    EXPECT_EQ(options->CustomColor(), Shared::Types::Color::ColorComponents(0x60, 0x8B, 0x8B, 0xFF));
    EXPECT_EQ(options->ColorOptions().size(), 11);
    EXPECT_EQ(options->BackgroundPattern().size(), 23);
    EXPECT_EQ(options->PlacementOptions(), (QList<BeforeOrAfter>{BeforeOrAfter::Before, BeforeOrAfter::After}));
    EXPECT_EQ(options->PageOptionsViewState(), PageOptions::OptionsMenuStateEnum::Default);
}

TEST_F(PageOptionsTest, CustomColourTextThatIsNotHexadecimalIsIgnored)
{
    const auto before = options->CustomColor();
    for (const char* text : {"", "#12", "zzzzzz", "#1234567", "12 456"}) {
        options->SetCustomColorText(QString::fromLatin1(text));
        EXPECT_EQ(options->CustomColor(), before) << text;
    }
    options->SetCustomColorText(QStringLiteral("#ff8000"));
    EXPECT_EQ(options->CustomColor(), Shared::Types::Color::ColorComponents(0xFF, 0x80, 0x00, 0xFF));
    EXPECT_EQ(options->CustomColorText(), QStringLiteral("#FF8000"));
}

TEST_F(PageOptionsTest, TheColourChoiceShowsItsPanel)
{
    const auto& colours = options->ColorOptions();
    for (int i = 0; i < colours.size(); ++i) {
        options->SetSelectedColorIndex(i);
        EXPECT_EQ(options->IsCustomColorShown(), colours[i].IsCustomColor()) << i;
        EXPECT_EQ(options->IsPatternShown(), colours[i].IsPattern()) << i;
    }
}

TEST_F(PageOptionsTest, BackAndUnloadingReturnToTheActionList)
{
    options->SetPageOptionsViewState(PageOptions::OptionsMenuStateEnum::Inserting);
    options->InsertMenuBack_OnClick();
    EXPECT_EQ(options->PageOptionsViewState(), PageOptions::OptionsMenuStateEnum::Default);
    options->SetPageOptionsViewState(PageOptions::OptionsMenuStateEnum::Inserting);
    options->setParentItem(nullptr);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(options->PageOptionsViewState(), PageOptions::OptionsMenuStateEnum::Default);
}

TEST_F(PageOptionsTest, TheMenuShowsTheHostsActions)
{
    options->SetCommandDelete(std::make_shared<DelegateCommand<PageOptions::PageList>>([](const auto&) {}));
    options->SetCommandCopyPages(std::make_shared<DelegateCommand<std::uint32_t>>([](const auto&) {}));
    options->SetPageNumber(2);
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(options->IsTemplateApplied());
    auto* list = options->GetTemplateChild<QQuickItem>(QStringLiteral("DefaultView"));
    ASSERT_NE(list, nullptr);
    EXPECT_NE(FindItem(options, QStringLiteral("CopyPage")), nullptr);
    EXPECT_NE(FindItem(options, QStringLiteral("DeletePage")), nullptr);
    EXPECT_EQ(FindItem(options, QStringLiteral("PastePages")), nullptr);
    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("PageOptions.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
}

} // namespace

} // namespace page_options_test
} // namespace Kestrova::Views::Parts::ContextMenus
