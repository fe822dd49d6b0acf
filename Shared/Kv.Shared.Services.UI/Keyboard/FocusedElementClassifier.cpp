#include "Kv.Shared.Services.UI/Keyboard/FocusedElementClassifier.h"

#include <array>
#include <utility>

namespace Kestrova::Shared::Services::Keyboard {

namespace {

// Qt Quick's own class names; inherits() walks the base classes, so custom
// controls derived from these are classified with them.
constexpr std::array<std::pair<const char*, FocusedElementKind>, 7> Classes{{
    {"QQuickTextInput", FocusedElementKind::TextInput},
    {"QQuickTextEdit", FocusedElementKind::TextInput},
    {"QQuickSlider", FocusedElementKind::Slider},
    {"QQuickComboBox", FocusedElementKind::ComboBox},
    {"QQuickCheckBox", FocusedElementKind::ToggleControl},
    {"QQuickRadioButton", FocusedElementKind::ToggleControl},
    {"QQuickButton", FocusedElementKind::Button},
}};

} // namespace

FocusedElementKind FocusedElementClassifier::Classify(const QObject* element)
{
    if (element == nullptr)
        return FocusedElementKind::Other;
    for (const auto& [className, kind] : Classes) {
        if (element->inherits(className))
            return kind;
    }
    return FocusedElementKind::Other;
}

} // namespace Kestrova::Shared::Services::Keyboard
