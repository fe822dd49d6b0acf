/*
 * Moves a view model forwards and back through a stack of contents, checking that its theme comes
 * from the content on top and that a change raised by a covered one has no effect until that
 * content shows again.
 */
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kestrova::Services::Modal {
namespace closable_modal_view_model_test {

namespace {

class ThemedContent final : public IModalContent, public INotifyModalTheme
{
public:
    explicit ThemedContent(ElementTheme theme) : _theme(theme) {}
    ElementTheme RequestedTheme() const override { return _theme; }
    void Change(ElementTheme theme)
    {
        _theme = theme;
        // Raised after _theme is stored, so a handler that reads RequestedTheme() gets the new
        // value.
        NotifyThemeChanged.Raise();
    }

private:
    ElementTheme _theme;
};

class PlainContent final : public IModalContent
{
};

TEST(ClosableModalViewModelTest, TheFrameFollowsTheVisibleContentsThemeOnly)
{
    ClosableModalViewModel model(std::make_shared<AppData::UI::ActiveScreenState>());
    auto first = std::make_shared<ThemedContent>(ElementTheme::Dark);
    auto second = std::make_shared<ThemedContent>(ElementTheme::Light);
    int raised = 0;
    auto watch = model.PropertyChanged.Subscribe([&](const QString& name) { raised += name == "RequestedTheme"; });

    model.NavigateTo(first);
    EXPECT_EQ(model.RequestedTheme(), ElementTheme::Dark);
    first->Change(ElementTheme::Light);
    EXPECT_EQ(model.RequestedTheme(), ElementTheme::Light);

    model.NavigateTo(second);
    first->Change(ElementTheme::Dark); // hidden below: not followed
    EXPECT_EQ(model.RequestedTheme(), ElementTheme::Light);
    second->Change(ElementTheme::Dark);
    EXPECT_EQ(model.RequestedTheme(), ElementTheme::Dark);

    // Content without a theme leaves the frame as it is and is not followed.
    model.NavigateTo(std::make_shared<PlainContent>());
    second->Change(ElementTheme::Light);
    EXPECT_EQ(model.RequestedTheme(), ElementTheme::Dark);

    model.DoBack();
    EXPECT_EQ(model.RequestedTheme(), ElementTheme::Light);
    // The value changes four times: Dark from first, Light from its change, Dark from second's
    // change, Light on the way back. The second content arrives as Light when the frame is already
    // Light, so that step adds nothing.
    EXPECT_EQ(raised, 4);
}

} // namespace

} // namespace closable_modal_view_model_test
} // namespace Kestrova::Services::Modal
