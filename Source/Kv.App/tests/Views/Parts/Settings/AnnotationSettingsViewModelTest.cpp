// The Annotation page's view model over a real settings store.
#include "Views/Parts/Settings/SettingsPagesFixture.h"

#include "Kv.App/Views/Parts/Settings/AnnotationViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Settings {
namespace annotation_settings_view_model_test {

namespace {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Services::Localization::Localizer;
namespace Keys = AppData::Settings::Keys;

// Tests drive the page's setters and read the result from the settings store, the tools and the
// state of the open windows, which come from the base fixture. Writes collects the settings
// written, and a test clears it just before the step it measures, so that the count belongs to
// that step alone. Make builds a page without activating it, and Open takes it through a full
// activation and deactivation.
class AnnotationSettingsViewModelTest : public Testing::SettingsPagesFixture
{
protected:
    std::shared_ptr<AnnotationViewModel> Make()
    {
        return std::make_shared<AnnotationViewModel>(Windows, Store, Main->UI, Tools);
    }
    // The page is inactive again when this returns. Tests go on to call its setters, which still
    // write to the store in that state.
    void Open(AnnotationViewModel& page)
    {
        ::Kestrova::Testing::WaitFor(page.Activate());
        ::Kestrova::Testing::WaitFor(page.Deactivate());
    }
    // The texts are looked up by key, as a literal would tie the tests to one language.
    QString GoToLink() const { return Localizer::Localize(QStringLiteral("_LinkGoToLink")); }
    QString ToOption() const { return Localizer::Localize(QStringLiteral("_LinkToOption")); }
};

TEST_F(AnnotationSettingsViewModelTest, AMissingServiceIsNamed)
{
    try {
        AnnotationViewModel(Windows, nullptr, Main->UI);
        // FAIL does not raise an ArgumentNullException, so the handler below cannot swallow it and
        // a constructor that accepts null is reported.
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("appSettings"));
    }
    EXPECT_THROW(AnnotationViewModel(nullptr, Store, Main->UI), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(AnnotationViewModel(Windows, Store, nullptr), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(AnnotationSettingsViewModelTest, TheLinkPairStaysTwoChoicesWithEitherStoredValue)
{
    // Stored is the setting before the page is made, and Expected is the setting after Picked has
    // been chosen for one of the two gestures.
    struct Row
    {
        bool Stored;
        bool PickForClick;   // else for Ctrl+click
        QString Picked;      // "go" or "option"
        bool Expected;
    };
    // One setting serves both gestures. In the first row it is false and "go" is picked for the
    // click, so it becomes true. In the second, "go" is picked for Ctrl+click, which already
    // follows the link when the setting is false, so it stays false.
    const Row rows[] = {
        {false, true, QStringLiteral("go"), true},
        {false, false, QStringLiteral("go"), false},
        {true, true, QStringLiteral("option"), false},
        {true, false, QStringLiteral("option"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.Stored << row.PickForClick << row.Picked.toStdString());
        Store->Set(Keys::IsFollowLinkOnClick, row.Stored);
        Writes.clear();
        auto page = Make();
        Open(*page);
        // Writes was cleared after the starting value was stored, so an entry here could only come
        // from making or opening the page.
        EXPECT_TRUE(Writes.isEmpty());
        EXPECT_EQ(page->HyperLinkClickOptions(), (QStringList{GoToLink(), ToOption()}));
        // True means a click follows the link and Ctrl+click offers the options, and false swaps
        // the two.
        EXPECT_EQ(page->SelectedClickOption(), row.Stored ? GoToLink() : ToOption());
        EXPECT_EQ(page->SelectedCtrlClickOption(), row.Stored ? ToOption() : GoToLink());
        const QString picked = row.Picked == u"go" ? GoToLink() : ToOption();
        if (row.PickForClick)
            page->SetSelectedClickOption(picked);
        else
            page->SetSelectedCtrlClickOption(picked);
        EXPECT_EQ(Store->Get(Keys::IsFollowLinkOnClick), row.Expected);
        // Giving one gesture a choice hands the other choice to the other gesture, so the two must
        // differ after each pick.
        EXPECT_NE(page->SelectedClickOption(), page->SelectedCtrlClickOption());
        EXPECT_EQ(page->SelectedClickOption(), row.Expected ? GoToLink() : ToOption());
    }
}

TEST_F(AnnotationSettingsViewModelTest, LinkChoicesByPositionHoldWhenTheTextsAreEqual)
{
    // As with a missing translation: both choices read the same text.
    Store->Set(Keys::IsFollowLinkOnClick, false);
    auto page = Make();
    Writes.clear();
    // The same choice is made twice on purpose: the second call finds the setting already true and
    // must not write it again.
    page->SetSelectedClickOptionIndex(AnnotationViewModel::FollowLink);
    page->SetSelectedClickOptionIndex(AnnotationViewModel::FollowLink);
    EXPECT_TRUE(Store->Get(Keys::IsFollowLinkOnClick));
    EXPECT_EQ(page->SelectedCtrlClickOptionIndex(), AnnotationViewModel::OfferOptions);
    // Ctrl+click takes over following the link, which leaves the plain click to offer the options,
    // so the setting returns to false.
    page->SetSelectedCtrlClickOptionIndex(AnnotationViewModel::FollowLink);
    EXPECT_FALSE(Store->Get(Keys::IsFollowLinkOnClick));
    // Three setter calls give two writes: false to true, a repeat that writes nothing, and true
    // back to false.
    EXPECT_EQ(Writes.size(), 2);
    // An unknown text changes nothing.
    page->SetSelectedClickOption(QStringLiteral("no such choice"));
    EXPECT_FALSE(Store->Get(Keys::IsFollowLinkOnClick));
}

TEST_F(AnnotationSettingsViewModelTest, EachSwitchWritesItsSettingOnlyWhenChanged)
{
    using Setter = void (AnnotationViewModel::*)(bool);
    // Pairs a setter with the key it has to write. The key is held by address, and the keys are
    // namespace-level constants, so the pointers stay valid for the whole test.
    struct Row
    {
        const char* Name;
        Setter Set;
        const AppData::Settings::SettingKey<bool>* Key;
    };
    // Some setters and keys differ in name: SetIsAutoGroupInk writes IsGroupInkStrokesEnable, and
    // SetEraserErasesAll writes EraserErasesAllAnnotations. A new switch needs a row with its real
    // key.
    const Row rows[] = {
        {"IsToolLockOn", &AnnotationViewModel::SetIsToolLockOn, &Keys::IsToolLockOn},
        {"UsePartialSelection", &AnnotationViewModel::SetUsePartialSelection, &Keys::UsePartialSelection},
        {"IsAutoGroupInk", &AnnotationViewModel::SetIsAutoGroupInk, &Keys::IsGroupInkStrokesEnable},
        {"IsScaleUniformByDefault", &AnnotationViewModel::SetIsScaleUniformByDefault, &Keys::IsScaleUniformByDefault},
        {"EnablePressureSensitiveInk", &AnnotationViewModel::SetEnablePressureSensitiveInk,
         &Keys::EnablePressureSensitiveInk},
        {"UseLegacyInk", &AnnotationViewModel::SetUseLegacyInk, &Keys::UseLegacyInk},
        {"EraserErasesAll", &AnnotationViewModel::SetEraserErasesAll, &Keys::EraserErasesAllAnnotations},
        {"GlobalPartialErase", &AnnotationViewModel::SetGlobalPartialErase, &Keys::GlobalPartialErase},
        {"FlattenFormFields", &AnnotationViewModel::SetFlattenFormFields, &Keys::FlattenFormFields},
        {"AutoCommentTextReview", &AnnotationViewModel::SetAutoCommentTextReview, &Keys::AutoCommentTextReview},
        {"AutoSelectNewShape", &AnnotationViewModel::SetAutoSelectNewShape, &Keys::AutoSelectNewShape},
        {"EnableAutoApplyCalibration", &AnnotationViewModel::SetEnableAutoApplyCalibration,
         &Keys::EnableAutoApplyCalibration},
    };
    auto page = Make();
    Open(*page);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // The current value is read rather than assumed, so the test does not depend on defaults.
        // Setting that value again must write nothing, and setting its opposite must write once.
        const bool stored = Store->Get(*row.Key);
        Writes.clear();
        ((*page).*row.Set)(stored);
        EXPECT_TRUE(Writes.isEmpty());
        ((*page).*row.Set)(!stored);
        EXPECT_EQ(Store->Get(*row.Key), !stored);
        EXPECT_EQ(Writes.size(), 1);
        // A key may have no observable, in which case the stored value alone is checked.
        if (const auto observable = Store->ObservableBool(row.Key->Property)) {
            EXPECT_EQ(observable->Value(), !stored);
        }
    }
}

TEST_F(AnnotationSettingsViewModelTest, SnappingOffInOneWindowTurnsItOffInEveryWindow)
{
    // The second window shares the store and the window list with the main one, which is how the
    // page can reach it.
    Testing::SettingsPageWindow second(Store, Windows);
    Main->UI->SetIsSnappingEnabled(true);
    second.UI->SetIsSnappingEnabled(true);
    auto page = Make();
    // Snapping has to be on to begin with, or the checks below would show no change.
    ASSERT_TRUE(page->IsUseAnnotationSnapping());
    page->SetIsUseAnnotationSnapping(false);
    EXPECT_FALSE(Main->UI->IsSnappingEnabled());
    EXPECT_FALSE(second.UI->IsSnappingEnabled());
    EXPECT_FALSE(Store->Get(Keys::UseAnnotationSnapping));
}

TEST_F(AnnotationSettingsViewModelTest, PartialEraseReachesTheRadialEraserOnly)
{
    struct Row
    {
        const char* Name;
        bool RadialEraser;
        bool CurrentIsRadialEraser;
    };
    const Row rows[] = {{"radial eraser current", true, true},
                        {"radial eraser, another tool current", true, false},
                        {"no eraser in the radial menu", false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // New tools are made for each row, because the flag set on a tool in one row would
        // otherwise carry over. The third tool is an eraser too but is not put in the radial menu,
        // so its type alone must not be enough to change it.
        auto pen = Testing::MakeTool(KvPdfToolType::Pen1);
        auto eraser = Testing::MakeTool(KvPdfToolType::Eraser);
        auto other = Testing::MakeTool(KvPdfToolType::Eraser);
        eraser->SetIsPartialErase(false);
        other->SetIsPartialErase(false);
        using ToolList = AppData::IToolsState::ToolList;
        Tools->SetRadialTools(std::make_shared<const ToolList>(row.RadialEraser ? ToolList{pen, eraser} : ToolList{pen}));
        Main->UI->SetCurrentTool(row.CurrentIsRadialEraser ? eraser : other);
        // The row before left this setting true. Without the reset the setter would find nothing
        // to change and the eraser would not be tested.
        Store->Set(Keys::GlobalPartialErase, false);
        auto page = Make();
        Open(*page);
        page->SetGlobalPartialErase(true);
        EXPECT_TRUE(Store->Get(Keys::GlobalPartialErase));
        // With the eraser in the radial menu its flag becomes true, whether or not it is the
        // current tool. In the last row the menu holds just the pen, so the eraser stays false.
        EXPECT_EQ(eraser->IsPartialErase(), row.RadialEraser);
        // The current tool outside the radial menu is left alone.
        EXPECT_FALSE(other->IsPartialErase());
    }
}

TEST_F(AnnotationSettingsViewModelTest, OpeningTwiceWritesNothingAndShowsChangesMadeElsewhere)
{
    auto page = Make();
    // Cleared after the page is made, so what is checked is the two openings.
    Writes.clear();
    Open(*page);
    Open(*page);
    EXPECT_TRUE(Writes.isEmpty()) << Writes.join(u',').toStdString();
    Store->Set(Keys::FlattenFormFields, true);
    Store->Set(Keys::IsToolLockOn, !page->IsToolLockOn());
    // Read after the store has been changed, so the later check compares the page with itself
    // before and after opening.
    const bool lock = page->IsToolLockOn();
    Writes.clear();
    Open(*page);
    // The two settings behave differently on activation: the form-field one is read again, the
    // tool lock is not.
    EXPECT_TRUE(page->FlattenFormFields());
    // Read only when the page is made.
    EXPECT_EQ(page->IsToolLockOn(), lock);
    EXPECT_TRUE(Writes.isEmpty()) << Writes.join(u',').toStdString();
}

} // namespace

} // namespace annotation_settings_view_model_test
} // namespace Kestrova::Views::Parts::Settings
