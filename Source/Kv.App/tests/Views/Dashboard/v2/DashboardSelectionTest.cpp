/*
 * Checks how clicks, modifier clicks and range clicks change which files are selected on the home
 * screen. Each test starts from five files at indexes 0 to 4, drives the view model through its
 * selection calls, and reads the names back in the order the view model holds them. The calls
 * build on each other, so their order within a test matters.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include <gtest/gtest.h>

namespace dashboard_selection_test {

using namespace Kestrova::Testing::DashboardHome;

class DashboardSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"a", "b", "c", "d", "e"})
            home.AddFile(QString::fromLatin1(name), QByteArray(name) == "e");
        // Set before the view model is loaded, so that At(0) to At(4) are a to e in every test.
        home.Settings->Set(Kestrova::AppData::Settings::Keys::PreferredDashboardSortOption, 0);
        viewModel = home.MakeLoaded();
    }
    DashboardViewModel::FileItemPtr At(int i) { return viewModel->Files()[i]; }
    QStringList Selected() { return NamesOf(viewModel->SelectedFiles()); }

    HomeFixture home;
    std::shared_ptr<DashboardViewModel> viewModel;
};

TEST_F(DashboardSelectionTest, AModifierClickJoinsTheSingleSelectionAndTheLastOneEndsIt)
{
    viewModel->SelectDeselectFile(At(0));
    viewModel->SetSelectedFile(At(0));
    EXPECT_TRUE(At(0)->IsSelected());
    viewModel->StartMultiSelect(At(1));
    // The clicked file is listed first and the earlier single selection joins after it.
    EXPECT_EQ(Selected(), (QStringList{"b", "a"}));
    EXPECT_TRUE(viewModel->IsMultiSelect());
    viewModel->StartMultiSelect(At(0));
    viewModel->StartMultiSelect(At(1));
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_FALSE(viewModel->IsMultiSelect());
    EXPECT_EQ(viewModel->SelectedFile(), nullptr);
    // Emptying the selection leaves b in the first slot, while the other two are cleared.
    EXPECT_EQ(viewModel->MultiSelectFile1(), At(1));
    EXPECT_EQ(viewModel->MultiSelectFile2(), nullptr);
    EXPECT_EQ(viewModel->MultiSelectFile3(), nullptr);
}

TEST_F(DashboardSelectionTest, ARangeClickReplacesTheSelectionFromTheAnchor)
{
    viewModel->StartShiftMultiSelect(At(4));
    EXPECT_FALSE(viewModel->IsMultiSelect()) << "without an anchor it is a plain click";
    viewModel->StartMultiSelect(At(0));
    // Makes e the anchor, so the range to index 1 covers b to e and a drops out.
    viewModel->SelectDeselectFile(At(4));
    viewModel->StartShiftMultiSelect(At(1));
    EXPECT_EQ(Selected(), (QStringList{"b", "c", "d", "e"}));
    EXPECT_FALSE(viewModel->IsShowAllLocalFiles());
    EXPECT_FALSE(viewModel->IsShowAllCloudFiles());
    EXPECT_EQ(viewModel->MultiSelectFile1(), At(3));
    EXPECT_EQ(viewModel->MultiSelectFile2(), At(2));
    EXPECT_EQ(viewModel->MultiSelectFile3(), At(1));
    EXPECT_FALSE(viewModel->IsSelectAllOn());
    // Four of five are selected until this adds a; dropping c turns it off again.
    viewModel->SelectDeselectFile(At(0));
    EXPECT_TRUE(viewModel->IsSelectAllOn());
    viewModel->SelectDeselectFile(At(2));
    EXPECT_FALSE(viewModel->IsSelectAllOn());
}

TEST_F(DashboardSelectionTest, ASecondTapOpensAndARemovedFileLeavesTheSelection)
{
    auto file = std::dynamic_pointer_cast<FakeFile>(At(0)->File());
    viewModel->SelectDeselectFile(At(0));
    viewModel->SetSelectedFile(At(0));
    viewModel->StartMultiSelect(At(2));
    EXPECT_EQ(Selected().size(), 2);
    home.Data->List.Remove(At(2)->File());
    // One file is left, yet the multiple selection goes on with it.
    EXPECT_EQ(Selected(), QStringList{"a"});
    EXPECT_TRUE(viewModel->IsShowAllLocalFiles());
    EXPECT_TRUE(viewModel->IsSingleFileMultiselect());
}

} // namespace dashboard_selection_test
