/*
 * Checks the page that lists custom colours behind a leading add tile. Its own list and the
 * service's stored list are compared after adding, removing and choosing, because the two are
 * indexed differently and needn't stay equal. The fixture's service is filled before a page is
 * made, and the page is then driven through its commands or through the awaitable methods.
 */
#include "Views/Dashboard/v2/NewDocument/NewDocumentFakes.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageCustomColorViewModel.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {
namespace page_custom_color_view_model_test {

namespace {

using namespace Kestrova::Testing::NewDocuments;
using Kestrova::Testing::WaitFor;
using Shared::Types::Color::ColorComponents;

class PageCustomColorViewModelTest : public ::testing::Test
{
protected:
    // Each call makes a separate page over the same service, so two pages can be compared within
    // one test.
    std::shared_ptr<PageCustomColorViewModel> Make()
    {
        return std::make_shared<PageCustomColorViewModel>(std::make_shared<Testing::CustomTemplates::TemplateThemes>(),
                                                          templates, modals);
    }
    // The top byte is alpha: 0xFF112233 is opaque, with red 0x11, green 0x22 and blue 0x33.
    static ColorOption Mine(std::uint32_t argb) { return ColorOption(QString(), ColorComponents(argb), ColorOption::Type::Color); }

    std::shared_ptr<PageTemplates> templates = std::make_shared<PageTemplates>();
    std::shared_ptr<Testing::CustomTemplates::RecordingModals> modals = std::make_shared<Testing::CustomTemplates::RecordingModals>();
};

TEST_F(PageCustomColorViewModelTest, TheAddTileComesFirstAndAddedColoursGoAfterTheOthers)
{
    templates->Custom = {Mine(0xFF112233u)};
    auto page = Make();
    // One add tile and one stored colour make two.
    ASSERT_EQ(page->ColorOptions().size(), 2);
    EXPECT_TRUE(page->ColorOptions().at(0).IsCustomColor());
    EXPECT_EQ(page->ColorOptions().at(1), Mine(0xFF112233u));

    // The mix starts transparent: nothing invisible is added.
    EXPECT_FALSE(page->AddCustomColorCommand().CanExecute({}));
    // Called directly, past the command's CanExecute, so the method itself has to refuse the
    // transparent mix.
    WaitFor(page->DoAddCustomColor());
    EXPECT_EQ(page->ColorOptions().size(), 2);

    page->SetCustomColor(ColorComponents(0xFF445566u));
    EXPECT_TRUE(page->AddCustomColorCommand().CanExecute({}));
    WaitFor(page->DoAddCustomColor());
    // The mix is still set after the first add. Two adds take the page from 2 tiles to 4 and the
    // service from 1 colour to 3.
    WaitFor(page->DoAddCustomColor());
    ASSERT_EQ(page->ColorOptions().size(), 4);
    EXPECT_TRUE(page->ColorOptions().at(0).IsCustomColor());
    EXPECT_EQ(page->ColorOptions().at(2), Mine(0xFF445566u));
    EXPECT_EQ(page->ColorOptions().at(3), Mine(0xFF445566u));
    EXPECT_EQ(templates->Custom.size(), 3) << "the same colour twice is stored twice";
    EXPECT_TRUE(modals->Steps.isEmpty()) << "adding stays on the picker";
}

TEST_F(PageCustomColorViewModelTest, RemovingOneOfTwoEqualTilesRemovesThatTileOnly)
{
    templates->Custom = {Mine(0xFF112233u), Mine(0xFFAABBCCu), Mine(0xFF112233u)};
    auto page = Make();
    // Page index 3 is stored index 2, because the add tile takes index 0. The equal colour at page
    // index 1 must stay.
    WaitFor(page->DoRemoveCustomColor(3));
    ASSERT_EQ(page->ColorOptions().size(), 3);
    EXPECT_EQ(page->ColorOptions().at(1), Mine(0xFF112233u));
    EXPECT_EQ(page->ColorOptions().at(2), Mine(0xFFAABBCCu));
    // The service removes by value and the page by index. The page still shows 112233, which the
    // service no longer stores.
    EXPECT_EQ(templates->Custom, QList<ColorOption>{Mine(0xFFAABBCCu)}) << "the service drops every stored one";

    // The add tile and indexes beyond the list stay.
    WaitFor(page->DoRemoveCustomColor(0));
    WaitFor(page->DoRemoveCustomColor(9));
    EXPECT_EQ(page->ColorOptions().size(), 3);

    // Each page removes from its own list.
    auto other = Make();
    // The new page has the add tile and AABBCC, so 2 tiles. The first page goes from 3 to 2 and
    // the other must stay at 2. Nothing is awaited here, so the removal has to be finished when
    // Execute returns.
    page->RemoveCustomColorCommand().Execute(QVariant(1));
    EXPECT_EQ(page->ColorOptions().size(), 2);
    EXPECT_EQ(other->ColorOptions().size(), 2);
}

TEST_F(PageCustomColorViewModelTest, AChoiceSetsTheServiceAndGoesBackButTheAddTileDoesNot)
{
    templates->Custom = {Mine(0xFF112233u)};
    templates->Selected = Mine(0xFF112233u);
    auto page = Make();
    EXPECT_EQ(page->SelectedIndex(), 1) << "the current custom colour opens highlighted";
    page->SelectColorCommand().Execute(QVariant(0));
    EXPECT_TRUE(modals->Steps.isEmpty());
    // Cleared so that the next check passes only if the command writes the colour itself.
    templates->Selected.reset();
    page->SelectColorCommand().Execute(QVariant(1));
    EXPECT_EQ(templates->SelectedColorOption(), Mine(0xFF112233u));
    EXPECT_EQ(modals->Steps, QStringList{QStringLiteral("back")});
}

} // namespace
} // namespace page_custom_color_view_model_test
} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
