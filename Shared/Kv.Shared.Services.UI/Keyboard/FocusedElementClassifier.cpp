#include "Kv.Shared.Services.UI/Keyboard/FocusedElementClassifier.h"

#include <QQuickItem>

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

bool FocusedElementClassifier::IsInPopup(const QObject* element)
{
    // A panel that opens as a popup does without being one says so by isPopup.
    for (const auto* item = qobject_cast<const QQuickItem*>(element); item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem") || item->property("isPopup").toBool())
            return true;
    }
    return false;
}

} // namespace Kestrova::Shared::Services::Keyboard
