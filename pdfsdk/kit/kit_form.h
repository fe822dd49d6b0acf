// Form fields of a kit document: what a widget's field says (type, name,
// flags, value, options, default appearance, inherited up its parents) and
// the value setters, which go through MuPDF's field calls on a page loaded
// for the call and regenerate the widget's appearance.
#ifndef KESTROVA_PDFSDK_KIT_FORM_H
#define KESTROVA_PDFSDK_KIT_FORM_H

#include "kit_document.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// By the kit's field type values.
enum class FieldType { PushButton = 0, CheckBox = 1, RadioButton = 2, Text = 3, Choice = 4, Signature = 5, None = 6 };

// Field flags (bit positions of Ff, from 0).
constexpr int kFieldReadOnly = 0;
constexpr int kFieldMultiline = 12;
constexpr int kFieldPassword = 13;
constexpr int kFieldDoNotSpellCheck = 22;
constexpr int kFieldMultiSelect = 21;

// The operators of a default appearance string (DA) that the app reads;
// colours as RGB in 0..1.
struct DefaultAppearance {
    double font_size = 0;
    std::optional<std::array<double, 3>> fill;
    std::optional<std::array<double, 3>> stroke;
    std::optional<double> line_width;
    double character_spacing = 0;
};

// Parses a DA string; operands of unknown operators are dropped.
DefaultAppearance parse_default_appearance(std::string_view da);

// An entry of the widget or the first of its field parents that has it.
Obj inherited_field_entry(const Obj& widget, std::string_view key);
FieldType field_type(const Obj& widget);
// Partial names joined by '.', from the top of the field tree.
std::string field_name(const Obj& widget);
long long field_flags(const Obj& widget);
bool field_flag(const Obj& widget, int bit);
// The field's DA, else the AcroForm's; none without either.
std::optional<DefaultAppearance> field_default_appearance(const Document& document, const Obj& widget);
// Q of the field, else of the AcroForm; 0 (left) without either.
int field_justification(const Document& document, const Obj& widget);
// MaxLen; 0 when absent.
long long field_max_length(const Obj& widget);
// The option texts shown, in order (the display text of [export display]
// pairs).
std::vector<std::string> field_options(const Obj& widget);
// V as text: a string's text, a name, the first element of an array.
std::string field_value_text(const Obj& widget);
// The widget's on-state name: the normal appearance key that is not Off.
std::string widget_on_state(const Obj& widget);
// Whether the field's value is this widget's on state.
bool widget_is_on(const Obj& widget);

// Value setters. page_index is the widget's page (0-based); the widget
// must be on it (kit::Error kArgument otherwise). The appearance is
// regenerated; when that fails it is erased and regenerated once more,
// and a second failure raises.
void set_text_field_value(Document& document, int page_index, const Obj& widget, std::string_view utf8);
void set_choice_field_value(Document& document, int page_index, const Obj& widget, std::string_view utf8);
// Writes the widget's on state or Off (V and AS), toggling it when needed.
void set_widget_on(Document& document, int page_index, const Obj& widget, bool on);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_FORM_H
