/*
 * Keeps an integer inside its bounds and swaps between a text display and an edit box. A press on
 * the overlay or an activation key enters edit mode, which fills, selects and focuses the box;
 * Enter commits the text, while Escape or lost focus drops it. Every route into or out of editing
 * goes through SetIsEditMode, and SynchroniseFromEditMode then brings the parts in line with the
 * flag. The parts arrive in OnApplyTemplate, so code that touches them earlier must cope with null
 * pointers.
 */
#include "Kv.App/Controls/RangeInput.h"

#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::NumberFormatter;
using Shared::Types::Numerics::NumberParser;
using Shared::Types::Numerics::NumberStyles;

RangeInput::RangeInput(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/RangeInput.qml")), parent)
{
    // As a focus scope the control keeps track of which child has focus inside it, so the edit box
    // can take the keyboard while the control remains the Tab stop.
    setFlag(ItemIsFocusScope, true);
    setActiveFocusOnTab(true);
    SetAccessibleRole(QAccessible::SpinBox);
}

void RangeInput::keyPressEvent(QKeyEvent* event)
{
    // Once editing has begun, an activation key that reaches the control goes to the base class
    // and does not start the edit again.
    if (!_isEditMode && Shared::Services::Controls::AccessibleItem::IsActivationKey(*event)) {
        event->accept();
        SetIsEditMode(true);
        return;
    }
    TemplatedControl::keyPressEvent(event);
}

int RangeInput::ClampValue(int value) const
{
    if (value > _max)
        value = _max;
    if (value < _min)
        value = _min;
    return value;
}

void RangeInput::SetValue(int value)
{
    value = ClampValue(value);
    // The comparison uses the clamped value: at a Max of 10, increase() asks for 11, gets 10 and
    // raises no signal.
    if (value == _value)
        return;
    _value = value;
    Q_EMIT valueChanged();
}

// Each bound is kept as given, whatever order the two arrive in: a minimum
// set before its maximum would otherwise be lost. While they cross,
// ClampValue lets the minimum win.
void RangeInput::SetMin(int value)
{
    if (value == _min)
        return;
    _min = value;
    Q_EMIT minChanged();
    // Runs the current value through the new bound. From the initial 1, 1, 1, SetMin(5) moves the
    // value to 5 although Max is still 1, and a following SetMax(10) leaves it at 5.
    SetValue(_value);
}

void RangeInput::SetMax(int value)
{
    if (value == _max)
        return;
    _max = value;
    Q_EMIT maxChanged();
    SetValue(_value);
    ApplyMaxLength();
}

void RangeInput::SetIsEditMode(bool value)
{
    if (value == _isEditMode)
        return;
    // The flag changes before anything is told. Hiding the box can make it lose focus, which calls
    // SetIsEditMode(false) again, and the test above ends that second call.
    _isEditMode = value;
    Q_EMIT isEditModeChanged();
    OnEditModeChanged();
}

void RangeInput::OnEditModeChanged()
{
    SynchroniseFromEditMode();
}

void RangeInput::SetValueFromTextBox()
{
    if (!_inputBox)
        return;
    const QString text = _inputBox->property("text").toString();
    const int parsed = NumberParser::TryParseInt32(text, NumberStyles::Integer, QLocale()).value_or(_value);
    // The length limit alone does not keep the text in range: with bounds of 1 and 100, a typed
    // 250 has the permitted three characters and is committed as 100.
    SetValue(ClampValue(parsed));
}

void RangeInput::OnLostFocus()
{
    SetIsEditMode(false);
}

// Shares displayChanged with SetIsPercent, so bindings to either property are evaluated again when
// one of them changes.
void RangeInput::SetIsMaxDisplayed(bool value)
{
    if (value == _isMaxDisplayed)
        return;
    _isMaxDisplayed = value;
    Q_EMIT displayChanged();
}

void RangeInput::SetIsPercent(bool value)
{
    if (value == _isPercent)
        return;
    _isPercent = value;
    Q_EMIT displayChanged();
}

QString RangeInput::ValueText() const
{
    return NumberFormatter::Format(_value, u"D", QLocale());
}

QString RangeInput::MaxText() const
{
    return NumberFormatter::Format(_max, u"D", QLocale());
}

int RangeInput::MaxLength() const
{
    return static_cast<int>(NumberFormatter::Format(_max, u"D", QLocale::c()).size());
}

void RangeInput::OnApplyTemplate()
{
    _inputBox = GetTemplateChild<QQuickItem>(QStringLiteral("PART_InputBox"));
    // This part is optional: it is not in the required list below, and its use is guarded by a
    // null test.
    _currentValue = GetTemplateChild<QQuickItem>(QStringLiteral("PART_CurrentValue"));
    _overlay = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Overlay"));
    _percent = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Percent"));
    // Without any one of the three parts the control cannot edit or report
    // taps: it is left unwired rather than half working.
    bool complete = true;
    const std::pair<const char*, QQuickItem*> required[] = {
        {"PART_InputBox", _inputBox.data()}, {"PART_Overlay", _overlay.data()}, {"PART_Percent", _percent.data()}};
    for (const auto& [name, part] : required) {
        if (part)
            continue;
        complete = false;
        Logger::AsWarning(QStringLiteral("A range input's template part is missing"))
            .WithProperty(QStringLiteral("Part"), QString::fromLatin1(name))
            .Write();
    }
    if (!complete) {
        _inputBox = nullptr;
        _overlay = nullptr;
        _percent = nullptr;
        return;
    }
    if (_inputBox) {
        _inputBox->installEventFilter(this);
        connect(_inputBox, SIGNAL(textChanged()), this, SLOT(OnInputTextChangedSlot()));
        connect(_inputBox, &QQuickItem::activeFocusChanged, this, &RangeInput::OnInputFocusChanged);
    }
    for (QQuickItem* target : {_overlay.data(), _percent.data()}) {
        if (!target)
            continue;
        // A QQuickItem accepts no mouse buttons by default, so without this the filter would see
        // no presses on these parts.
        target->setAcceptedMouseButtons(Qt::LeftButton);
        target->installEventFilter(this);
    }
    ApplyMaxLength();
    SynchroniseFromEditMode();
}

bool RangeInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _overlay && event->type() == QEvent::MouseButtonPress) {
        SetIsEditMode(true);
        event->accept();
        return true;
    }
    // The press is accepted too, since an item that refuses the press is not sent the release. A
    // release outside the part is swallowed without counting as a tap.
    if (watched == _percent && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        event->accept();
        if (event->type() == QEvent::MouseButtonRelease && _percent->contains(static_cast<QMouseEvent*>(event)->position()))
            Q_EMIT PercentageTapped();
        return true;
    }
    if (watched == _inputBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The commit comes before the mode change, so a listener to isEditModeChanged already
            // reads the new value.
            SetValueFromTextBox();
            SetIsEditMode(false);
            LetGoOfKeyboard();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // The typed text is left in the hidden box; the next edit overwrites it with
            // ValueText.
            SetIsEditMode(false);
            LetGoOfKeyboard();
            return true;
        }
    }
    return TemplatedControl::eventFilter(watched, event);
}

void RangeInput::LetGoOfKeyboard()
{
    // The hidden box would keep taking every key, the window's shortcuts
    // included: the keyboard goes back to the scope around the control.
    if (_inputBox)
        _inputBox->setFocus(false);
    // Both levels of focus are given up. If the box stayed the focus item of this scope, the next
    // Tab onto the control would pass the keyboard to the hidden box, and keyPressEvent would not
    // get the key that opens editing.
    setFocus(false);
}

void RangeInput::SynchroniseFromEditMode()
{
    if (_currentValue)
        _currentValue->setVisible(!_isEditMode);
    if (_inputBox) {
        _inputBox->setVisible(_isEditMode);
        if (_isEditMode) {
            // Setting the text raises textChanged at once; the flag makes OnInputTextChanged
            // ignore changes the control makes itself.
            _settingText = true;
            _inputBox->setProperty("text", ValueText());
            _settingText = false;
            // This is the text a refused keystroke falls back to until the user types something
            // acceptable.
            _acceptedText = ValueText();
            QMetaObject::invokeMethod(_inputBox, "selectAll");
            _inputBox->forceActiveFocus(Qt::OtherFocusReason);
        } else if (_inputBox->hasActiveFocus()) {
            // Edit mode ended from outside: a hidden box keeps its focus.
            LetGoOfKeyboard();
        }
    }
    GoToState(_isEditMode ? QStringLiteral("Edit") : QStringLiteral("Normal"));
}

void RangeInput::ApplyMaxLength()
{
    if (_inputBox)
        _inputBox->setProperty("maximumLength", MaxLength());
}

void RangeInput::OnInputTextChanged()
{
    if (_settingText || !_inputBox)
        return;
    const QString text = _inputBox->property("text").toString();
    // Only an empty text or a whole number gets in.
    if (text.isEmpty() || NumberParser::TryParseInt32(text, NumberStyles::Integer, QLocale())) {
        _acceptedText = text;
        return;
    }
    // Puts back the last accepted text: after 12, typing a letter gives 12a, which does not parse,
    // and the box shows 12 again.
    _settingText = true;
    _inputBox->setProperty("text", _acceptedText);
    _settingText = false;
}

// Gaining focus needs no action. Losing it ends the edit without a commit, so clicking into
// another field discards what was typed.
void RangeInput::OnInputFocusChanged()
{
    if (_inputBox && !_inputBox->hasActiveFocus())
        OnLostFocus();
}

} // namespace Kestrova::Controls
