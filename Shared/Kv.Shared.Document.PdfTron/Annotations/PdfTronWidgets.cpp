/*
 * Turns form field widgets into typed objects and caches their field values. CreateFrom picks the
 * class from the kit's field type, and each class fills its cache in CopyData, which runs the base
 * class's CopyData first so that bounds and common values are there. The cached widget values are
 * set and read under _widgetMutex. Getters answer from the cache, so a change in the dictionary
 * shows only after CopyData has run again.
 */
#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronWidgets.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "kit_form.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Document::PdfTron {

using Extensions::TronExtensions;
using Types::Color::ColorComponents;
using Types::Geometry::Enumerations::CharacterAlignment;

namespace {

constexpr double kDefaultTextFontSize = 12;
constexpr double kComboBoxHeightPerFontSize = 2.5;

ColorComponents OpaqueBlack() { return ColorComponents(0, 0, 0, 255); }

// A colour missing from the default appearance becomes opaque black, the same value CopyData uses
// when there is no default appearance at all.
ColorComponents Colour(const std::optional<std::array<double, 3>>& rgb)
{
    return rgb ? TronExtensions::ToPortable(*rgb, 1.0) : OpaqueBlack();
}

} // namespace

ColorComponents PdfTronWidgetBase::DefaultFieldBackground() { return ColorComponents(222, 228, 255, 255); }

std::shared_ptr<PdfTronWidgetBase> PdfTronWidgetBase::CreateFrom(kit::Obj widget, const std::shared_ptr<IPage>& page,
                                                                 std::int32_t index)
{
    // Null tells the caller that no widget class fits; PdfTronAnnotationBase::CreateFrom then
    // makes a plain annotation instead.
    switch (kit::field_type(widget)) {
    case kit::FieldType::PushButton:
    case kit::FieldType::None:
        return nullptr;
    case kit::FieldType::Signature:
        return Make<PdfTronSignatureField>(std::move(widget), AnnotationType::WidgetSignature, page, index);
    case kit::FieldType::CheckBox:
        return Make<PdfTronCheckBox>(std::move(widget), AnnotationType::WidgetCheckBox, page, index);
    case kit::FieldType::RadioButton:
        return Make<PdfTronRadioButton>(std::move(widget), AnnotationType::WidgetRadioButton, page, index);
    case kit::FieldType::Text:
        return Make<PdfTronTextBox>(std::move(widget), AnnotationType::WidgetTextBox, page, index);
    case kit::FieldType::Choice:
        return Make<PdfTronComboBox>(std::move(widget), AnnotationType::WidgetComboBox, page, index);
    }
    throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("type"));
}

void PdfTronWidgetBase::CopyData()
{
    PdfTronAnnotationBase::CopyData();
    kit::Document& document = WritableDocument();
    const auto da = kit::field_default_appearance(document, TronObject());
    // Locked only after the base has been read, and released on return, so a derived CopyData can
    // lock again for its own fields. A reader can therefore see the new name before the new
    // derived values.
    std::lock_guard hold(_widgetMutex);
    _name = QString::fromStdString(kit::field_name(TronObject()));
    _foreground = da ? Colour(da->fill) : OpaqueBlack();
    _stroke = da ? Colour(da->stroke) : OpaqueBlack();
    // Only a missing width becomes 1; a width given as 0 is kept.
    _strokeThickness = da && da->line_width ? *da->line_width : 1;
}

ColorComponents PdfTronWidgetBase::Foreground() const
{
    std::lock_guard hold(_widgetMutex);
    return _foreground;
}

ColorComponents PdfTronWidgetBase::Stroke() const
{
    std::lock_guard hold(_widgetMutex);
    return _stroke;
}

double PdfTronWidgetBase::StrokeThickness() const
{
    std::lock_guard hold(_widgetMutex);
    return _strokeThickness;
}

// The copy is made under the lock, so a later CopyData does not change the caller's string.
QString PdfTronWidgetBase::Name() const
{
    std::lock_guard hold(_widgetMutex);
    return _name;
}

void PdfTronCheckBox::CopyData()
{
    PdfTronWidgetBase::CopyData();
    // Read before locking, so the mutex is held just for the assignment.
    const bool on = kit::widget_is_on(TronObject());
    std::lock_guard hold(_widgetMutex);
    _isChecked = on;
}

bool PdfTronCheckBox::IsChecked() const
{
    std::lock_guard hold(_widgetMutex);
    return _isChecked;
}

void PdfTronRadioButton::CopyData()
{
    PdfTronWidgetBase::CopyData();
    const bool on = kit::widget_is_on(TronObject());
    std::lock_guard hold(_widgetMutex);
    _isSelected = on;
}

bool PdfTronRadioButton::IsSelected() const
{
    std::lock_guard hold(_widgetMutex);
    return _isSelected;
}

void PdfTronTextBox::CopyData()
{
    PdfTronWidgetBase::CopyData();
    kit::Document& document = WritableDocument();
    const kit::Obj& widget = TronObject();
    const auto da = kit::field_default_appearance(document, widget);
    const long long maxLength = kit::field_max_length(widget);
    std::lock_guard hold(_widgetMutex);
    _text = QString::fromStdString(kit::field_value_text(widget));
    _isReadonly = kit::field_flag(widget, kit::kFieldReadOnly);
    _isPassword = kit::field_flag(widget, kit::kFieldPassword);
    _isMultiline = kit::field_flag(widget, kit::kFieldMultiline);
    // The field's flag switches spell checking off, so it is inverted here.
    _isSpellChecked = !kit::field_flag(widget, kit::kFieldDoNotSpellCheck);
    _alignment = TronExtensions::ToCharacterAlignment(kit::field_justification(document, widget));
    // Clamped before the narrowing cast, which would otherwise wrap: -5 becomes 0, and
    // 5,000,000,000 becomes 4,294,967,295.
    _maxLength = static_cast<std::uint32_t>(std::clamp<long long>(maxLength, 0, UINT32_MAX));
    // A size of 0 in a default appearance means automatic sizing, so it falls back to 12 like a
    // missing one.
    _fontSize = da && da->font_size > 0 ? da->font_size : kDefaultTextFontSize;
    const double spacing = da ? da->character_spacing : 0;
    // NaN would pass through clamp, and casting it to an integer is undefined, so non-finite
    // spacing becomes 0 first. The cast drops the fraction: 2.7 gives 2 and -0.5 gives 0.
    _characterSpacing = std::isfinite(spacing) ? static_cast<std::int32_t>(std::clamp(spacing, -1e6, 1e6)) : 0;
}

QString PdfTronTextBox::Text() const
{
    std::lock_guard hold(_widgetMutex);
    return _text;
}
bool PdfTronTextBox::IsReadonly() const
{
    std::lock_guard hold(_widgetMutex);
    return _isReadonly;
}
bool PdfTronTextBox::IsPassword() const
{
    std::lock_guard hold(_widgetMutex);
    return _isPassword;
}
bool PdfTronTextBox::IsMultline() const
{
    std::lock_guard hold(_widgetMutex);
    return _isMultiline;
}
bool PdfTronTextBox::IsSpellChecked() const
{
    std::lock_guard hold(_widgetMutex);
    return _isSpellChecked;
}
CharacterAlignment PdfTronTextBox::TextAlignment() const
{
    std::lock_guard hold(_widgetMutex);
    return _alignment;
}
std::uint32_t PdfTronTextBox::MaxLength() const
{
    std::lock_guard hold(_widgetMutex);
    return _maxLength;
}
double PdfTronTextBox::FontSize() const
{
    std::lock_guard hold(_widgetMutex);
    return _fontSize;
}
std::int32_t PdfTronTextBox::CharacterSpacing() const
{
    std::lock_guard hold(_widgetMutex);
    return _characterSpacing;
}

void PdfTronComboBox::CopyData()
{
    PdfTronWidgetBase::CopyData();
    kit::Document& document = WritableDocument();
    const kit::Obj& widget = TronObject();
    const auto da = kit::field_default_appearance(document, widget);
    QStringList options;
    for (const std::string& option : kit::field_options(widget))
        options << QString::fromStdString(option);
    // These are the bounds that the base CopyData has just set, so it has to run first. Invalid
    // bounds count as height 0.
    const auto bounds = Bounds();
    const double height = bounds.IsValid() ? static_cast<double>(bounds.Height()) : 0;
    std::lock_guard hold(_widgetMutex);
    _options = std::move(options);
    // The list gets exactly one entry, the field's value text, even if that text is empty.
    _selected = QStringList{QString::fromStdString(kit::field_value_text(widget))};
    _isMultiSelect = kit::field_flag(widget, kit::kFieldMultiSelect);
    // Without a positive size in the default appearance, the size follows the box: a height of 30
    // gives 30 / 2.5 = 12, and invalid bounds give 0.
    _fontSize = da && da->font_size > 0 ? da->font_size : height / kComboBoxHeightPerFontSize;
}

QStringList PdfTronComboBox::Options() const
{
    std::lock_guard hold(_widgetMutex);
    return _options;
}
QStringList PdfTronComboBox::Selected() const
{
    std::lock_guard hold(_widgetMutex);
    return _selected;
}
bool PdfTronComboBox::IsMultiSelect() const
{
    std::lock_guard hold(_widgetMutex);
    return _isMultiSelect;
}
double PdfTronComboBox::FontSize() const
{
    std::lock_guard hold(_widgetMutex);
    return _fontSize;
}

} // namespace Kestrova::Shared::Document::PdfTron
