/*
 * Runs the dashboard's select-all toggle and the check box press against a real view model filled
 * by a fake home. Most checks call DashboardMultiSelect directly, while some go through
 * DashboardRules, which takes its view model as a QVariant holding a bridge, or an empty one. The
 * outcome is read back from three places that have to agree: the mark on each file, the view
 * model's multi-select mode and its selected file or files.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"
#include "Kv.App/Views/Dashboard/v2/DashboardMultiSelect.h"
#include "Kv.App/Views/Dashboard/v2/DashboardRules.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <gtest/gtest.h>

namespace dashboard_multi_select_test {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Views::Dashboard::v2::DashboardMultiSelect;

// Lists the marks in the order of Files(), so with only b.pdf marked the result is {false, true,
// false}.
QList<bool> Marks(const DashboardViewModel& viewModel)
{
    QList<bool> marks;
    for (const auto& file : const_cast<DashboardViewModel&>(viewModel).Files())
        marks.append(file->IsMultiSelected());
    return marks;
}

class SelectDeselectButtonTest : public ::testing::Test
{
protected:
    // The tests index into three files, so these are added before the view model is loaded. A
    // failed assertion here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
            home.AddFile(QString::fromLatin1(name));
        viewModel = home.MakeLoaded();
        ASSERT_TRUE(viewModel->IsInitialized());
    }
    void TearDown() override { viewModel->Dispose(); }

    // Declared before the view model, so it is destroyed after the fixture's reference to that is
    // released.
    HomeFixture home;
    std::shared_ptr<DashboardViewModel> viewModel;
};

TEST_F(SelectDeselectButtonTest, WithSomeMarkedAllAreMarkedThenCleared)
{
    viewModel->StartMultiSelect(viewModel->Files().At(1));
    ASSERT_EQ(viewModel->SelectedFiles().Count(), 1);
    // One of three files is marked, and a partly marked list is filled rather than cleared.
    DashboardMultiSelect::SelectAllToggle(*viewModel);
    EXPECT_EQ(Marks(*viewModel), (QList<bool>{true, true, true}));
    EXPECT_TRUE(viewModel->IsMultiSelect());
    EXPECT_TRUE(viewModel->IsSelectAllOn());

    DashboardMultiSelect::SelectAllToggle(*viewModel);
    EXPECT_EQ(Marks(*viewModel), (QList<bool>{false, false, false}));
    EXPECT_FALSE(viewModel->IsMultiSelect());
}

TEST_F(SelectDeselectButtonTest, WithNoFileSelectedTheFirstBecomesTheSelectedFile)
{
    ASSERT_EQ(viewModel->SelectedFile(), nullptr);
    // Taken before the toggle, so the last check compares against the same file object.
    const auto first = viewModel->Files().At(0);
    DashboardMultiSelect::SelectAllToggle(*viewModel);
    EXPECT_EQ(Marks(*viewModel), (QList<bool>{true, true, true}));
    EXPECT_EQ(viewModel->SelectedFiles().Count(), 3);
    EXPECT_TRUE(viewModel->IsMultiSelect());
    EXPECT_EQ(viewModel->SelectedFile(), first);
}

// Stands outside the fixture because that one always adds three files; it therefore disposes its
// view model itself.
TEST(SelectDeselectButtonEmptyTest, WithNoFilesNothingChanges)
{
    HomeFixture home;
    auto viewModel = home.MakeLoaded();
    ASSERT_TRUE(viewModel->IsInitialized());
    // Multi-select left on with nothing marked: the toggle's own last step
    // (multi-select follows whether anything is marked) turns it off.
    viewModel->SetIsMultiSelect(true);
    DashboardMultiSelect::SelectAllToggle(*viewModel);
    EXPECT_FALSE(viewModel->IsMultiSelect());
    EXPECT_EQ(viewModel->SelectedFile(), nullptr);
    // And through the view's rules: without a view model nothing happens,
    // with one the same step runs.
    Kestrova::Views::Dashboard::v2::DashboardRules rules;
    // Turned on again so that the empty QVariant call can be seen to leave it alone, and the
    // bridge call to turn it off.
    viewModel->SetIsMultiSelect(true);
    rules.selectAllToggle(QVariant());
    EXPECT_TRUE(viewModel->IsMultiSelect());
    // The bridge has no parent and the QVariant carries only its pointer, so the test deletes it.
    auto* bridge = new Kestrova::Shared::Foundation::Qml::ViewModelBridge(Kestrova::Views::Dashboard::v2::DashboardBindings::Bind(viewModel));
    rules.selectAllToggle(QVariant::fromValue<QObject*>(bridge));
    EXPECT_FALSE(viewModel->IsMultiSelect());
    delete bridge;
    viewModel->Dispose();
}

class FileMultiSelectCheckBoxTest : public SelectDeselectButtonTest
{
};

TEST_F(FileMultiSelectCheckBoxTest, ShiftLetsThePressThroughOtherwiseItsFileStartsMultiSelection)
{
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        bool handled;
    };
    // Shift alone decides: Control on its own is handled, but Shift with Control is not.
    const Case cases[] = {
        {Qt::NoModifier, true},
        {Qt::ControlModifier, true},
        {Qt::ShiftModifier, false},
        {Qt::ShiftModifier | Qt::ControlModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifiers.toInt());
        // The cases share one view model. Without this reset, the mark left on c.pdf by the
        // Control case would fail the Shift case after it.
        for (const auto& file : viewModel->Files())
            file->SetIsMultiSelected(false);
        viewModel->SetIsMultiSelect(false);
        viewModel->SetSelectedFile(nullptr);
        const auto file = viewModel->Files().At(2);
        EXPECT_EQ(DashboardMultiSelect::CheckBoxPressed(*viewModel, file, c.modifiers), c.handled);
        // The expected return value also serves for the mark and the mode, since a press that is
        // let through must change neither.
        EXPECT_EQ(file->IsMultiSelected(), c.handled);
        EXPECT_EQ(viewModel->IsMultiSelect(), c.handled);
    }
}

TEST_F(FileMultiSelectCheckBoxTest, WithoutAViewModelOrFileAPressDoesNothing)
{
    Kestrova::Views::Dashboard::v2::DashboardRules rules;
    // With both arguments empty the answer still follows the modifiers, where 0 means no key is
    // held.
    EXPECT_TRUE(rules.checkBoxPressed(QVariant(), QVariant(), 0));
    EXPECT_FALSE(rules.checkBoxPressed(QVariant(), QVariant(), Qt::ShiftModifier));
    // A view model but no file: handled, and nothing is selected.
    auto* bridge = new Kestrova::Shared::Foundation::Qml::ViewModelBridge(Kestrova::Views::Dashboard::v2::DashboardBindings::Bind(viewModel));
    EXPECT_TRUE(rules.checkBoxPressed(QVariant::fromValue<QObject*>(bridge), QVariant(), 0));
    EXPECT_FALSE(viewModel->IsMultiSelect());
    EXPECT_EQ(viewModel->SelectedFiles().Count(), 0);
    delete bridge;
}

} // namespace dashboard_multi_select_test
