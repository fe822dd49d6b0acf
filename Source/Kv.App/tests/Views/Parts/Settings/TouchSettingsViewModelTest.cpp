// The Touch page's view model over a real settings store.
#include "Views/Parts/Settings/SettingsPagesFixture.h"

#include "Kv.App/Views/Parts/Settings/TouchViewModel.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Settings {
namespace touch_settings_view_model_test {

namespace {

using DoubleTapAction = TouchViewModel::DoubleTapAction;
namespace Keys = AppData::Settings::Keys;

// Tests the view model without a window: a page is opened, changed through its setters and
// compared with the store and with Writes from the fixture.
class TouchSettingsViewModelTest : public Testing::SettingsPagesFixture
{
protected:
    // One complete visit to the page. Both tasks are waited for, so the values are loaded when
    // this returns, and anything leaving the page writes is already counted.
    void Open(TouchViewModel& page)
    {
        ::Kestrova::Testing::WaitFor(page.Activate());
        ::Kestrova::Testing::WaitFor(page.Deactivate());
    }
};

TEST_F(TouchSettingsViewModelTest, FourActionsNoneFirstAndNoneUntilTheFirstOpening)
{
    TouchViewModel page;
    EXPECT_EQ(page.Id(), 47);
    EXPECT_EQ(page.DoubleTapActions(), (std::vector<DoubleTapAction>{DoubleTapAction::None, DoubleTapAction::Menu,
                                                                      DoubleTapAction::Zoom, DoubleTapAction::Bookmark}));
    // The store has not been read yet, so the page still holds its own initial value. Opening it
    // replaces None with the stored or default action.
    EXPECT_EQ(page.SelectedDoubleTapAction(), DoubleTapAction::None);
    EXPECT_EQ(page.DoubleTapActionTitles().size(), 4);
    Open(page);
    // Nothing stored: the store's default.
    EXPECT_EQ(page.SelectedDoubleTapAction(), DoubleTapAction::Zoom);
    // Position in the list above, counted from 0: None, Menu, Zoom, Bookmark.
    EXPECT_EQ(page.SelectedDoubleTapActionIndex(), 2);
}

TEST_F(TouchSettingsViewModelTest, EachChoiceIsStoredAtOnceAndEachChangeWritesOnce)
{
    using Setter = void (TouchViewModel::*)(bool);
    using Getter = bool (TouchViewModel::*)() const;
    // Holds pointers to the setter, the getter and the key, so one loop can run the same steps on
    // four settings.
    struct Row
    {
        const char* Name;
        Setter Set;
        Getter Get;
        const AppData::Settings::SettingKey<bool>* Key;
    };
    // Two of the settings are stored under other names: TouchSelectsAnnotations under
    // SelectAnnotationWithAnyTool and TouchSelectsText under SelectTextFromBase.
    const Row rows[] = {
        {"UseTouchToAnnotate", &TouchViewModel::SetUseTouchToAnnotate, &TouchViewModel::UseTouchToAnnotate,
         &Keys::UseTouchToAnnotate},
        {"TouchSelectsAnnotations", &TouchViewModel::SetTouchSelectsAnnotations, &TouchViewModel::TouchSelectsAnnotations,
         &Keys::SelectAnnotationWithAnyTool},
        {"TouchSelectsText", &TouchViewModel::SetTouchSelectsText, &TouchViewModel::TouchSelectsText,
         &Keys::SelectTextFromBase},
        {"IsInkSmoothing", &TouchViewModel::SetIsInkSmoothing, &TouchViewModel::IsInkSmoothing, &Keys::IsInkSmoothing},
    };
    TouchViewModel page;
    Open(page);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const bool stored = Store->Get(*row.Key);
        ASSERT_EQ((page.*row.Get)(), stored);
        // Drops what setup, opening and the earlier rows recorded, so the count below belongs to
        // this row alone.
        Writes.clear();
        (page.*row.Set)(!stored);
        EXPECT_EQ(Store->Get(*row.Key), !stored);
        (page.*row.Set)(stored);
        EXPECT_EQ(Store->Get(*row.Key), stored);
        // Off and on again: two writes; the same value again: none.
        (page.*row.Set)(stored);
        EXPECT_EQ(Writes.size(), 2);
    }
}

TEST_F(TouchSettingsViewModelTest, TheDoubleTapChoiceReachesTheObservableSettingAndASecondOpeningWritesNothing)
{
    TouchViewModel page;
    Open(page);
    // Index 3 is Bookmark, the last of the four actions. It is read back both through the
    // observable and through a plain Get, so the two views of the setting must agree.
    page.SetSelectedDoubleTapActionIndex(3);
    EXPECT_EQ(Store->ObservableInt(Keys::DoubleTapAction.Property)->Value(), static_cast<int>(DoubleTapAction::Bookmark));
    EXPECT_EQ(Store->Get(Keys::DoubleTapAction), static_cast<int>(DoubleTapAction::Bookmark));
    // A change made elsewhere shows at the next opening, and opening writes nothing.
    Store->Set(Keys::UseTouchToAnnotate, true);
    // The direct Set above is itself a write, so the list is cleared after it and before the page
    // opens.
    Writes.clear();
    Open(page);
    EXPECT_TRUE(page.UseTouchToAnnotate());
    EXPECT_EQ(page.SelectedDoubleTapAction(), DoubleTapAction::Bookmark);
    Open(page);
    EXPECT_TRUE(Writes.isEmpty()) << Writes.join(u',').toStdString();
    // A new page starts from None while the store holds Bookmark. Loading therefore changes the
    // page's value, and that change must not be sent back to the store as a write.
    TouchViewModel second;
    Open(second);
    EXPECT_TRUE(Writes.isEmpty()) << Writes.join(u',').toStdString();
}

} // namespace

} // namespace touch_settings_view_model_test
} // namespace Kestrova::Views::Parts::Settings
