// The confirmation: another template goes back to the creation page in the
// same frame, finish closes the frame; without a frame nothing happens.
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/TemplateCreatedSuccessViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include <gtest/gtest.h>

namespace template_created_success_view_model_test {

using Kestrova::Services::Modal::ClosableModalViewModel;
using Kestrova::Services::Modal::IModalContent;
using Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate::TemplateCreatedSuccessViewModel;

// Needs no content: the test only compares which page object is active.
class PlainPage final : public IModalContent
{
};

// The least a modal needs to be made active on the screen. It stands apart from the navigation
// frame, so closing can be seen in the screen state alone.
class PlainFrame final : public Kestrova::AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    Kestrova::AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

TEST(TemplateCreatedSuccessViewModelTest, AddAnotherGoesBackAPageAndFinishClosesTheFrame)
{
    auto screen = std::make_shared<Kestrova::AppData::UI::ActiveScreenState>();
    auto frame = std::make_shared<ClosableModalViewModel>(screen);
    const auto creation = std::make_shared<PlainPage>();
    // The creation page lies beneath and a second page on top, which gives the two levels that
    // going back needs.
    frame->NavigateTo(creation);
    frame->NavigateTo(std::make_shared<PlainPage>());
    ASSERT_EQ(frame->LevelCount(), 2);

    TemplateCreatedSuccessViewModel page;
    page.AddAnotherCommand().Execute(QVariant());
    page.FinishCommand().Execute(QVariant());
    EXPECT_EQ(frame->LevelCount(), 2) << "no frame given yet";

    page.SetHostViewModal(frame);
    page.AddAnotherCommand().Execute(QVariant());
    // Compares pointers, so the page must be the same object, with its state kept, and not a new
    // one.
    EXPECT_EQ(frame->ActiveControl(), creation) << "the creation page as it was left";
    EXPECT_EQ(frame->LevelCount(), 1);

    // The frame was built with this same screen state, so finishing through the frame has to clear
    // the modal that is active there.
    auto showing = screen->SetActiveModalView(std::make_shared<PlainFrame>());
    ASSERT_TRUE(screen->ActiveModalView());
    page.FinishCommand().Execute(QVariant());
    EXPECT_FALSE(screen->ActiveModalView()) << "the whole modal closes";
}

} // namespace template_created_success_view_model_test
