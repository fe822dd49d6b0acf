/*
 * Checks the page colour picker and its two section models against a fake template service and a
 * recorder of modal steps. The fixture hands one service and one recorder to the models it builds,
 * so a choice made in a section can be read back from either. The first test drives the picker
 * through its menu and through Initialize and Dispose. The others build the section models
 * directly, to test a standard choice and the refusal of a null modal service.
 */
#include "Views/Dashboard/v2/NewDocument/NewDocumentFakes.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageColorPickerViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageCustomColorViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageStandardColorViewModel.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {
namespace page_color_picker_view_model_test {

namespace {

using namespace Kestrova::Testing::NewDocuments;

class PageColorPickerViewModelTest : public ::testing::Test
{
protected:
    // Both sections share the picker's themes object, which is new for each call, while templates
    // and modals come from the fixture.
    std::shared_ptr<PageColorPickerViewModel> Make()
    {
        auto themes = std::make_shared<Testing::CustomTemplates::TemplateThemes>();
        return std::make_shared<PageColorPickerViewModel>(
            themes, std::make_shared<PageStandardColorViewModel>(themes, templates, modals),
            std::make_shared<PageCustomColorViewModel>(themes, templates, modals));
    }

    // GoogleTest makes a new fixture object for each test, so a selection or a recorded step never
    // reaches the next test. Within one test they persist.
    std::shared_ptr<PageTemplates> templates = std::make_shared<PageTemplates>();
    std::shared_ptr<Testing::CustomTemplates::RecordingModals> modals = std::make_shared<Testing::CustomTemplates::RecordingModals>();
};

TEST_F(PageColorPickerViewModelTest, EachShowingStartsOnStandardAndEverySwitchMakesANewSection)
{
    auto picker = Make();
    // An assertion that ends the test, because at(0) and at(1) below need both items.
    ASSERT_EQ(picker->MenuItems().size(), 2);
    EXPECT_EQ(picker->MenuItems().at(0)->SectionType(), PageColorSectionType::Standard);
    EXPECT_EQ(picker->MenuItems().at(1)->SectionType(), PageColorSectionType::Custom);
    EXPECT_EQ(picker->SelectedMenuItem(), nullptr);

    picker->Initialize();
    EXPECT_TRUE(picker->MenuItems().at(0)->IsSelected());
    EXPECT_FALSE(picker->MenuItems().at(1)->IsSelected());
    EXPECT_EQ(picker->SelectedTemplate(), PageColorSectionType::Standard);
    // The count covers sections made since the picker was built: 1 here, 2 after the move to
    // Custom, still 2 after the repeated index, 3 after the return to Standard.
    EXPECT_EQ(picker->SectionViewCount(), 1);

    picker->SetSelectedMenuIndex(1);
    picker->SetSelectedMenuIndex(1);
    EXPECT_EQ(picker->SelectedTemplate(), PageColorSectionType::Custom);
    EXPECT_EQ(picker->SectionViewCount(), 2) << "the tab already selected makes no new view";
    picker->SetSelectedMenuIndex(0);
    EXPECT_EQ(picker->SectionViewCount(), 3);

    // Custom is selected before Dispose, so Standard after the next Initialize can't be a leftover
    // of the earlier state.
    picker->SetSelectedMenuIndex(1);
    picker->Dispose();
    picker->Initialize();
    EXPECT_EQ(picker->SelectedTemplate(), PageColorSectionType::Standard) << "a return starts on Standard again";
}

TEST_F(PageColorPickerViewModelTest, AStandardChoiceSetsTheServiceAndGoesBack)
{
    struct Case
    {
        const char* name;
        std::optional<ColorOption> current;
        int highlighted;
    };
    // A colour outside the Standard list, so no index fits it and -1 is expected.
    const auto custom = ColorOption(QString(), Shared::Types::Color::ColorComponents(0xFF102030u), ColorOption::Type::Color);
    for (const auto& c : {Case{"none chosen yet", std::nullopt, 0}, Case{"a standard colour", templates->Standard.at(2), 2},
                          Case{"a custom colour", custom, -1}}) {
        SCOPED_TRACE(c.name);
        // Set before the model is built, since the highlighted index is checked straight after
        // construction.
        templates->Selected = c.current;
        // The recorder is shared by the three cases; without this the second would find two "back"
        // steps.
        modals->Steps.clear();
        PageStandardColorViewModel standard(std::make_shared<Testing::CustomTemplates::TemplateThemes>(), templates, modals);
        EXPECT_EQ(standard.ColorOptions(), templates->Standard);
        EXPECT_EQ(standard.SelectedIndex(), c.highlighted);
        // Index 4 differs from each starting highlight (0, 2 and -1), so the choice is a change in
        // each case.
        standard.SelectColorCommand().Execute(QVariant(4));
        EXPECT_EQ(templates->SelectedColorOption(), templates->Standard.at(4));
        EXPECT_EQ(modals->Steps, QStringList{QStringLiteral("back")});
    }
}

TEST_F(PageColorPickerViewModelTest, AMissingModalServiceIsRefused)
{
    auto themes = std::make_shared<Testing::CustomTemplates::TemplateThemes>();
    // The other two arguments are valid, which leaves the null modal service as the reason for the
    // throw.
    EXPECT_ANY_THROW(PageStandardColorViewModel(themes, templates, nullptr));
    EXPECT_ANY_THROW(PageCustomColorViewModel(themes, templates, nullptr));
}

} // namespace
} // namespace page_color_picker_view_model_test
} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
