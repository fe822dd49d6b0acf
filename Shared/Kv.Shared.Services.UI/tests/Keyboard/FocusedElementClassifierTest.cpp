/*
 * Checks how a focused object is sorted into a kind, by creating real Qt Quick controls from their
 * QML type names and comparing the answers with a table.
 */
#include "Keyboard/KeyboardTestSupport.h"

#include "Kv.Shared.Services.UI/Keyboard/FocusedElementClassifier.h"

#include <gtest/gtest.h>

namespace focused_element_classifier_test {

using namespace KeyboardTests;

namespace {

TEST(FocusedElementClassifierTest, ClassifiesQtQuickControls)
{
    QQmlEngine engine;
    // RoundButton derives from Button and shares its kind, while Switch, though it can be toggled,
    // counts as Other. A password field is still text input.
    const std::pair<const char*, FocusedElementKind> cases[] = {
        {"TextField", FocusedElementKind::TextInput},
        {"TextField { echoMode: TextInput.Password }", FocusedElementKind::TextInput},
        {"TextArea", FocusedElementKind::TextInput},
        {"TextInput", FocusedElementKind::TextInput},
        {"Slider", FocusedElementKind::Slider},
        {"ComboBox", FocusedElementKind::ComboBox},
        {"CheckBox", FocusedElementKind::ToggleControl},
        {"RadioButton", FocusedElementKind::ToggleControl},
        {"Button", FocusedElementKind::Button},
        {"RoundButton", FocusedElementKind::Button},
        {"Switch", FocusedElementKind::Other},
        {"Rectangle", FocusedElementKind::Other},
    };
    for (const auto& [type, kind] : cases) {
        SCOPED_TRACE(type);
        auto control = CreateControl(engine, QString::fromLatin1(type));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(FocusedElementClassifier::Classify(control.get()), kind);
    }
    // Null and a bare QObject are valid input and give Other, not an error.
    EXPECT_EQ(FocusedElementClassifier::Classify(nullptr), FocusedElementKind::Other);
    QObject plain;
    EXPECT_EQ(FocusedElementClassifier::Classify(&plain), FocusedElementKind::Other);
}

} // namespace

} // namespace focused_element_classifier_test
