/*
 * Presents form field widgets as typed objects that hold a snapshot of the engine's field.
 * SdkWidgetBase::CreateFrom chooses the class by field type, and the CopyData overrides run their
 * base version first, then read their own values. Most values are stored under a mutex that the
 * getters also take, while check boxes and radio buttons use a single atomic flag. Setters write
 * to the engine through SetFieldValue and do not change the snapshot themselves, so CopyData has
 * to run before the getters show the new value.
 */
#include "Kv.Document.Sdk/SdkAnnotations/SdkWidgets.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <algorithm>

namespace Kestrova::Sdk {

using Shared::Types::Color::ColorComponents;

namespace {

// Masks for the field flags entry "Ff". The PDF standard counts bit positions from 1, so position
// 13, multiline, is 1 << 12 or 0x1000.
constexpr std::int32_t kReadOnly = 0x1;
constexpr std::int32_t kMultiline = 0x1000;
constexpr std::int32_t kPassword = 0x2000;
constexpr std::int32_t kMultiSelect = 0x200000;
constexpr std::int32_t kDoNotSpellCheck = 0x400000;

// A fraction up to 1, a percentage above.
double OpacityOf(float opacity)
{
    // For example, 0.5 stays 0.5, 50 becomes 0.5, and 250 becomes 2.5 and is then cut to 1.
    // Exactly 1 means fully opaque, not one percent.
    const double value = opacity > 1 ? opacity / 100.0 : opacity;
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

std::shared_ptr<SdkAnnotationBase> SdkWidgetBase::CreateFrom(const std::shared_ptr<PdfAnnot>& annotation,
                                                             const std::shared_ptr<IPage>& page, std::int32_t index)
{
    // A null result, here and below, tells the caller that no widget class fits. It is not an
    // error.
    const auto widget = std::dynamic_pointer_cast<PdfWidgetAnnot>(annotation);
    if (!widget)
        return nullptr;
    const std::optional<PdfFormField> field = widget->GetFormField();
    if (!field)
        return nullptr;
    const PdfFieldType type = field->GetType_();
    switch (type) {
    case kFieldUnknown:
    case kFieldButton:
        return nullptr;
    case kFieldRadio:
        return Make<SdkRadioButton>(annotation, AnnotationType::WidgetRadioButton, page, index);
    case kFieldCheck:
        return Make<SdkCheckBox>(annotation, AnnotationType::WidgetCheckBox, page, index);
    case kFieldText:
        return Make<SdkTextBox>(annotation, AnnotationType::WidgetTextBox, page, index);
    case kFieldCombo:
    // List boxes share the combo box class; both offer a list of options.
    case kFieldList:
        return Make<SdkComboBox>(annotation, AnnotationType::WidgetComboBox, page, index);
    case kFieldSignature:
        return Make<SdkSignature>(annotation, AnnotationType::WidgetSignature, page, index);
    }
    // Reached only by a value outside the cases above, since each of them returns.
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("type"), static_cast<int>(type),
                                                           QStringLiteral("The field type is not known."));
}

std::shared_ptr<PdfWidgetAnnot> SdkWidgetBase::Widget() const { return std::dynamic_pointer_cast<PdfWidgetAnnot>(Annot()); }

// Fails when there is no field, whereas the CopyData methods accept that state. Code that is about
// to write uses this one.
PdfFormField SdkWidgetBase::Field() const
{
    const auto widget = Widget();
    std::optional<PdfFormField> field = widget ? widget->GetFormField() : std::nullopt;
    if (!field)
        throw InvalidObjectException();
    return std::move(*field);
}

void SdkWidgetBase::SetFieldValue(const QString& value)
{
    const auto widget = Widget();
    if (!widget)
        throw InvalidObjectException();
    // The field is fetched before the first notification, so a missing field fails without
    // announcing a change that does not follow.
    const PdfFormField field = Field();
    // The two notifications must enclose the write and name the same key, "V", the field's value.
    widget->NotifyWillChange(QStringLiteral("V"));
    field.SetValue(value);
    widget->NotifyDidChange(QStringLiteral("V"), 0);
}

// A fixed colour that does not depend on the widget's own appearance record.
ColorComponents SdkWidgetBase::Background() const { return ColorComponents(222, 228, 255, 255); }

ColorComponents SdkWidgetBase::Foreground() const
{
    // The lock covers the copy made for the caller, so a CopyData on another thread cannot change
    // the colour halfway through.
    std::lock_guard hold(_widgetMutex);
    return _foreground;
}

ColorComponents SdkWidgetBase::Stroke() const
{
    std::lock_guard hold(_widgetMutex);
    return _stroke;
}

double SdkWidgetBase::StrokeThickness() const
{
    std::lock_guard hold(_widgetMutex);
    return _strokeThickness;
}

QString SdkWidgetBase::Name() const
{
    std::lock_guard hold(_widgetMutex);
    return _name;
}

void SdkWidgetBase::CopyData()
{
    SdkAnnotationBase::CopyData();
    const auto widget = Widget();
    const std::optional<PdfFormField> field = widget ? widget->GetFormField() : std::nullopt;
    QString name = field ? field->GetFullName() : QString();
    // These defaults, opaque black and a width of 1, remain when the engine annotation is not a
    // widget.
    ColorComponents foreground(0, 0, 0, 255);
    ColorComponents stroke(0, 0, 0, 255);
    double thickness = 1;
    if (widget) {
        const PdfAnnotAppearance record = widget->GetAppearance();
        // The record has one opacity, which is applied to both the fill and the border colour.
        const double opacity = OpacityOf(record.opacity);
        foreground = SdkExtensions::ToPortable(record.fill_color, opacity);
        stroke = SdkExtensions::ToPortable(record.border_color, opacity);
        thickness = record.border_width;
    }
    // The engine has been read by now, so the lock is held just for the assignments, and getters
    // do not wait for engine calls.
    std::lock_guard hold(_widgetMutex);
    _name = std::move(name);
    _foreground = foreground;
    _stroke = stroke;
    _strokeThickness = thickness;
}

bool SdkCheckBox::IsChecked() const { return _isChecked.load(); }

void SdkCheckBox::CopyData()
{
    SdkWidgetBase::CopyData();
    const auto widget = Widget();
    const std::optional<PdfFormField> field = widget ? widget->GetFormField() : std::nullopt;
    // A value other than "Off" or empty counts as checked, because the name of the "on" state
    // differs between files. "Yes" gives true, "Off" gives false.
    _isChecked = field && field->GetValue() != QStringLiteral("Off") && !field->GetValue().isEmpty();
}

void SdkCheckBox::SetChecked(bool isChecked)
{
    // Checking writes this widget's own export value, as there is no fixed name for "on". The
    // temporary from Widget() lives until the full expression ends, so the raw pointer stays valid
    // during the call.
    SetFieldValue(isChecked ? Field().GetWidgetExportValue(Widget().get()) : QStringLiteral("Off"));
}

bool SdkRadioButton::IsSelected() const { return _isSelected.load(); }

void SdkRadioButton::CopyData()
{
    SdkWidgetBase::CopyData();
    const auto widget = Widget();
    const std::optional<PdfFormField> field = widget ? widget->GetFormField() : std::nullopt;
    if (!field) {
        _isSelected = false;
        return;
    }
    const QString value = field->GetValue();
    const QString own = field->GetWidgetExportValue(widget.get());
    // The buttons of a group share one field value, so being set is not enough: the value must be
    // this button's own. With a value of "B", the button exporting "B" is selected and the one
    // exporting "A" is not.
    _isSelected = !value.isEmpty() && value != QStringLiteral("Off") && value == own;
}

void SdkRadioButton::SetSelected(bool isSelected)
{
    SetFieldValue(isSelected ? Field().GetWidgetExportValue(Widget().get()) : QStringLiteral("Off"));
}

QString SdkTextBox::Text() const
{
    std::lock_guard hold(_textMutex);
    return _text;
}
bool SdkTextBox::IsReadonly() const
{
    std::lock_guard hold(_textMutex);
    return _readonly;
}
bool SdkTextBox::IsPassword() const
{
    std::lock_guard hold(_textMutex);
    return _password;
}
bool SdkTextBox::IsMultline() const
{
    std::lock_guard hold(_textMutex);
    return _multiline;
}
bool SdkTextBox::IsSpellChecked() const
{
    std::lock_guard hold(_textMutex);
    return _spellChecked;
}
Shared::Types::Geometry::Enumerations::CharacterAlignment SdkTextBox::TextAlignment() const
{
    std::lock_guard hold(_textMutex);
    return _alignment;
}
std::uint32_t SdkTextBox::MaxLength() const
{
    std::lock_guard hold(_textMutex);
    return _maxLength;
}
double SdkTextBox::FontSize() const
{
    std::lock_guard hold(_textMutex);
    return _fontSize;
}

void SdkTextBox::CopyData()
{
    SdkWidgetBase::CopyData();
    const auto widget = Widget();
    const std::optional<PdfFormField> field = widget ? widget->GetFormField() : std::nullopt;
    // Without a field the text values read earlier stay in place. Past this point the widget is
    // known to exist too, because the field came from it.
    if (!field)
        return;
    const std::int32_t flags = field->GetFlags();
    const PdfAnnotAppearance record = widget->GetAppearance();
    std::lock_guard hold(_textMutex);
    _text = field->GetValue();
    // A zero or negative flag word counts as having no flags set, here and in the next three
    // lines.
    _readonly = flags > 0 && (flags & kReadOnly);
    _password = flags > 0 && (flags & kPassword);
    _multiline = flags > 0 && (flags & kMultiline);
    // The bit switches checking off, so the test is inverted and spell checking is on by default.
    _spellChecked = flags <= 0 || !(flags & kDoNotSpellCheck);
    _alignment = SdkExtensions::ToPortable(record.text_align);
    // A negative length is raised to 0 first, since the cast to unsigned would turn -1 into
    // 4294967295.
    _maxLength = static_cast<std::uint32_t>(std::max(0, field->GetMaxLength()));
    // A font size of 0 stands for automatic sizing in PDF, so a fixed size of 12 takes its place.
    _fontSize = record.font_size > 0 ? record.font_size : 12.0;
}

QStringList SdkComboBox::Options() const
{
    std::lock_guard hold(_choiceMutex);
    return _options;
}
QStringList SdkComboBox::Selected() const
{
    std::lock_guard hold(_choiceMutex);
    return _selected;
}
bool SdkComboBox::IsMultiSelect() const
{
    std::lock_guard hold(_choiceMutex);
    return _multiSelect;
}
double SdkComboBox::FontSize() const
{
    std::lock_guard hold(_choiceMutex);
    return _fontSize;
}

void SdkComboBox::CopyData()
{
    SdkWidgetBase::CopyData();
    const auto widget = Widget();
    const std::optional<PdfFormField> field = widget ? widget->GetFormField() : std::nullopt;
    if (!field)
        return;
    QStringList options;
    const std::int32_t count = field->GetNumOptions();
    for (std::int32_t i = 0; i < count; ++i)
        options.append(field->GetOptionValue(i));
    const PdfAnnotAppearance record = widget->GetAppearance();
    // These bounds are current because the base CopyData above has just read them.
    const Rectangle2D bounds = Bounds();
    const double height = bounds.IsValid() ? bounds.Height() : 0.0;
    std::lock_guard hold(_choiceMutex);
    _options = std::move(options);
    _selected = QStringList{field->GetValue()};
    _multiSelect = (field->GetFlags() & kMultiSelect) != 0;
    // Without a font size of its own, the text is scaled to the box: a height of 25 gives 10.
    // Invalid bounds count as height 0 and so give 0.
    _fontSize = record.font_size > 0 ? record.font_size : height / 2.5;
}

} // namespace Kestrova::Sdk
