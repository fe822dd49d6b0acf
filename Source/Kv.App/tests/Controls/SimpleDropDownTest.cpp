#include "Kv.App/Controls/SimpleDropDown.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>

#include <gtest/gtest.h>

namespace simple_drop_down_test {

namespace {

using Kestrova::Controls::SimpleDropDown;
using Kestrova::Controls::SimpleDropDownViewItem;
using Kestrova::Testing::QuickWindow;

class SimpleDropDownTest : public ::testing::Test
{
protected:
    SimpleDropDownTest() : window(400, 300)
    {
        dropDown = new SimpleDropDown();
        dropDown->setPosition({10, 10});
        dropDown->setSize({200, 32});
        dropDown->setParentItem(window.Root());
        QuickWindow::ProcessEvents();
        list = dropDown->GetTemplateChild<QQuickItem>(QStringLiteral("PART_FlyoutList"));
    }
    ~SimpleDropDownTest() override { delete dropDown; }

    void Choose(int row)
    {
        list->setProperty("currentIndex", row);
        QuickWindow::ProcessEvents();
    }

    QString FlyoutState() const
    {
        return dropDown->GetTemplateChild(QStringLiteral("FlyoutStates"))->property("state").toString();
    }

    QuickWindow window;
    SimpleDropDown* dropDown;
    QQuickItem* list;
};

TEST_F(SimpleDropDownTest, ThreeElementsGiveFiveRowsWithSeparatorsBetween)
{
    dropDown->SetItemsSource({QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("Legal")});
    ASSERT_EQ(dropDown->Items().size(), 5);
    const std::vector<bool> separators{false, true, false, true, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dropDown->Items()[i]->IsSeparator(), separators[i]) << i;
    EXPECT_EQ(dropDown->Items()[1], dropDown->Items()[3]) << "one shared separator";
    EXPECT_EQ(qobject_cast<SimpleDropDownViewItem*>(dropDown->Items()[2])->FlyoutItem(), QStringLiteral("Letter"));
    dropDown->SetItemsSource({QStringLiteral("only")});
    EXPECT_EQ(dropDown->Items().size(), 1);
}

TEST_F(SimpleDropDownTest, ChoosingARowSelectsItsElementAndClosesTheFlyout)
{
    dropDown->SetItemsSource({1, 2, 3});
    dropDown->ShowFlyout();
    QuickWindow::ProcessEvents();
    EXPECT_EQ(FlyoutState(), "FlyoutOpen");
    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("SimpleDropDown.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
    Choose(4);
    EXPECT_EQ(dropDown->SelectedItemIndex(), 2);
    EXPECT_EQ(dropDown->ListSelectedIndex(), 4);
    EXPECT_TRUE(qobject_cast<SimpleDropDownViewItem*>(dropDown->Items()[4])->IsSelected());
    EXPECT_FALSE(qobject_cast<SimpleDropDownViewItem*>(dropDown->Items()[0])->IsSelected());
    EXPECT_EQ(FlyoutState(), "FlyoutClosed");
}

TEST_F(SimpleDropDownTest, SeparatorRowsCannotBeChosen)
{
    dropDown->SetItemsSource({1, 2, 3});
    dropDown->ShowFlyout();
    QuickWindow::ProcessEvents();
    auto* content = qvariant_cast<QQuickItem*>(list->property("contentItem"));
    ASSERT_NE(content, nullptr);
    auto rows = [content] {
        int count = 0;
        for (QQuickItem* row : content->childItems())
            count += qvariant_cast<QObject*>(row->property("row")) ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return rows() == 5; })) << rows();
    int separators = 0;
    for (QQuickItem* row : content->childItems()) {
        auto* item = qvariant_cast<QObject*>(row->property("row"));
        if (!item)
            continue;
        const bool isSeparator = item->property("isSeparator").toBool();
        separators += isSeparator ? 1 : 0;
        EXPECT_EQ(row->isEnabled(), !isSeparator);
    }
    EXPECT_EQ(separators, 2);
}

// Row 1 once chose element 1: every row r is element r / 2.
TEST_F(SimpleDropDownTest, EachRowChoosesTheElementAtHalfItsIndex)
{
    for (const auto& [row, element] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}) {
        SCOPED_TRACE(row);
        dropDown->SetItemsSource({1, 2, 3});
        dropDown->SetSelectedItemIndex(element == 0 ? 2 : 0);
        QuickWindow::ProcessEvents();
        Choose(row);
        EXPECT_EQ(dropDown->SelectedItemIndex(), element);
        EXPECT_EQ(dropDown->ListSelectedIndex(), 2 * element);
    }
}

struct IndexCase
{
    int selectedItemIndex;
    int row;
};

class SimpleDropDownIndexTest : public SimpleDropDownTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(SimpleDropDownIndexTest, TheSelectedIndexIsClampedToTheElements)
{
    dropDown->SetItemsSource({1, 2, 3});
    dropDown->SetSelectedItemIndex(GetParam().selectedItemIndex);
    EXPECT_EQ(dropDown->ListSelectedIndex(), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Indexes, SimpleDropDownIndexTest,
                         ::testing::Values(IndexCase{7, 4}, IndexCase{-5, 0}, IndexCase{1, 2}, IndexCase{0, 0}, IndexCase{2, 4}));

TEST_F(SimpleDropDownTest, ASelectionTheListClearsIsPutBack)
{
    dropDown->SetItemsSource({1, 2, 3});
    Choose(4);
    Choose(-1);
    EXPECT_EQ(dropDown->ListSelectedIndex(), 4);
    EXPECT_EQ(dropDown->SelectedItemIndex(), 2);
}

TEST_F(SimpleDropDownTest, AnEmptySourceSelectsNoRow)
{
    dropDown->SetItemsSource({1, 2, 3});
    Choose(2);
    dropDown->SetItemsSource({});
    EXPECT_TRUE(dropDown->Items().isEmpty());
    for (int index : {-1, 0, 3}) {
        dropDown->SetSelectedItemIndex(index);
        EXPECT_EQ(dropDown->ListSelectedIndex(), -1) << index;
    }
}

TEST_F(SimpleDropDownTest, ASelectionSetBeforeTheTemplateIsAppliedWithIt)
{
    auto* early = new SimpleDropDown();
    early->SetItemsSource({1, 2, 3});
    early->SetSelectedItemIndex(1);
    early->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(early->ListSelectedIndex(), 2);
    EXPECT_TRUE(qobject_cast<SimpleDropDownViewItem*>(early->Items()[2])->IsSelected());
    delete early;
}

TEST(SimpleDropDownClampTest, BelowMinGivesMinAboveMaxGivesMaxMinFirst)
{
    EXPECT_EQ(SimpleDropDown::Clamp(-3, 0, 4), 0);
    EXPECT_EQ(SimpleDropDown::Clamp(9, 0, 4), 4);
    EXPECT_EQ(SimpleDropDown::Clamp(2, 0, 4), 2);
    EXPECT_EQ(SimpleDropDown::Clamp(-1, 0, -1), 0);
    EXPECT_EQ(SimpleDropDown::Clamp(5, 0, -1), -1);
}

} // namespace

} // namespace simple_drop_down_test
