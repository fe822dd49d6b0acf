/*
 * Keeps an integer and the text of an inner text box in step, in both directions. Typed text goes
 * through OnTextChanged, which strips spaces, refuses what is no number, applies the bounds and
 * hands the result to Take. Values set by code or stepped by the arrow keys go through SetValue
 * and Show. Both ways write the box through ShowText, whose _showing flag stops the write from
 * being read as typing and whose _restoring flag protects the remembered selection.
 */
#include "Kv.App/Controls/KvPdfNumericTextBox.h"

#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include <algorithm>

namespace Kestrova::Controls {

using Shared::Diagnostics::NumberFormatter;
using Shared::Services::Extensions::UIFrameworkExtensions;
using Shared::Types::Numerics::NumberParser;
using Shared::Types::Numerics::NumberStyles;

KvPdfNumericTextBox::KvPdfNumericTextBox(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/KvPdfNumericTextBox.qml")), parent)
{
    // As a focus scope the control can receive focus itself; focusInEvent then passes it to the
    // inner box.
    setFlag(ItemIsFocusScope, true);
}

bool KvPdfNumericTextBox::IsNumeric(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("-?\\d+"));
    return pattern.match(text).hasMatch();
}

// The bounds are not applied here; the steps, the bound setters and typed input limit the number
// themselves.
void KvPdfNumericTextBox::SetValue(int value)
{
    if (value == _value)
        return;
    _value = value;
    Q_EMIT valueChanged();
    // Reads the member again, so a value set by a valueChanged handler is the one shown.
    Show(_value);
}

void KvPdfNumericTextBox::SetMinValue(int value)
{
    // Stored and announced before the value moves, so a valueChanged handler already reads the new
    // range.
    _minValue = value;
    Q_EMIT rangeChanged();
    if (_value < _minValue)
        SetValue(_minValue);
}

void KvPdfNumericTextBox::SetMaxValue(int value)
{
    _maxValue = value;
    Q_EMIT rangeChanged();
    if (_value > _maxValue)
        SetValue(_maxValue);
}

// Compared before the step: one past INT_MAX or INT_MIN does not exist.
void KvPdfNumericTextBox::OnUp()
{
    // The text may hold no number, as when the box was emptied: with a value of 5 the step then
    // gives 6. At a maximum of 10, a text of 10 stays 10.
    const int current = NumberParser::TryParseInt32(Text(), NumberStyles::Integer, QLocale()).value_or(_value);
    SetValue(current >= _maxValue ? _maxValue : current + 1);
}

void KvPdfNumericTextBox::OnDown()
{
    const int current = NumberParser::TryParseInt32(Text(), NumberStyles::Integer, QLocale()).value_or(_value);
    SetValue(current <= _minValue ? _minValue : current - 1);
}

void KvPdfNumericTextBox::OnApplyTemplate()
{
    _textBox = GetTemplateChild<QQuickItem>(QStringLiteral("PART_TextBox"));
    _upButton = GetTemplateChild<QQuickItem>(QStringLiteral("PART_UpButton"));
    _downButton = GetTemplateChild<QQuickItem>(QStringLiteral("PART_DownButton"));
    if (_textBox) {
        // A hint for on-screen keyboards only; other characters can still arrive and are refused
        // in OnTextChanged.
        _textBox->setProperty("inputMethodHints", static_cast<int>(Qt::ImhDigitsOnly));
        connect(_textBox, SIGNAL(textChanged()), this, SLOT(OnTextChanged()));
        connect(_textBox, SIGNAL(selectionStartChanged()), this, SLOT(OnSelectionChanged()));
        connect(_textBox, SIGNAL(selectionEndChanged()), this, SLOT(OnSelectionChanged()));
        connect(_textBox, &QQuickItem::activeFocusChanged, this, &KvPdfNumericTextBox::OnTextBoxFocusChanged);
        // The filter sees the arrow keys before the text box does.
        _textBox->installEventFilter(this);
        // A value set before the template existed found no box to write to, so it is shown now.
        Show(_value);
    }
}

QString KvPdfNumericTextBox::Text() const
{
    return _textBox ? _textBox->property("text").toString() : QString();
}

// Formatted with the same default locale that the text is parsed with, so shown text can be read
// back.
void KvPdfNumericTextBox::Show(int value)
{
    ShowText(NumberFormatter::Format(value, u"D", QLocale()));
}

void KvPdfNumericTextBox::ShowText(const QString& text, bool readAgain)
{
    if (!_textBox)
        return;
    const int start = _selectionStart;
    const int length = _selectionLength;
    // Nested when the text is read again and rewritten.
    const bool wasShowing = _showing;
    const bool wasRestoring = _restoring;
    // With readAgain the textChanged raised by the write below runs OnTextChanged in full. For "0
    // 7" the box gets "07", which is read as 7 and rewritten as "7" by a nested call.
    _showing = !readAgain;
    _restoring = true;
    _textBox->setProperty("text", text);
    _showing = true;
    // What the box holds now: reading the text again may have rewritten it.
    const int size = static_cast<int>(Text().size());
    // The old selection may not fit the new text: start 3 and length 2 in a text of 4 characters
    // become 3 to 4.
    const int from = std::clamp(start, 0, size);
    QMetaObject::invokeMethod(_textBox, "select", Q_ARG(int, from), Q_ARG(int, std::clamp(start + length, from, size)));
    // The saved flags are put back rather than cleared, so a nested call does not lift the outer
    // call's guard.
    _showing = wasShowing;
    _restoring = wasRestoring;
}

void KvPdfNumericTextBox::OnTextChanged()
{
    if (_showing)
        return;
    const QString text = Text();
    // These may be the start of a number, so they stay in the box while the value is unchanged;
    // losing focus replaces them.
    if (text.isEmpty() || text == u"-" || text == u"+")
        return;
    // Text of spaces alone leaves this empty, skips the branch below and is then refused as no
    // number.
    QString compact = text;
    compact.remove(u' ');
    // The compact text is read as if typed.
    if (compact != text && !compact.isEmpty()) {
        ShowText(compact, true);
        return;
    }
    // IsNumeric only asks for a digit somewhere, so the parser has the last word.
    const std::optional<int32_t> number = IsNumeric(text)
        ? NumberParser::TryParseInt32(text, NumberStyles::AllowLeadingSign, QLocale())
        : std::nullopt;
    if (!number) {
        Show(_value);
        return;
    }
    // A number past a bound becomes the bound, shown and then taken.
    // The maximum first, as with bounds that cross.
    Take(*number > _maxValue ? _maxValue : *number < _minValue ? _minValue : *number);
}

void KvPdfNumericTextBox::Take(int value)
{
    if (value != _value) {
        _value = value;
        Q_EMIT valueChanged();
    }
    // The text can need rewriting though the value is the same: "007" with a value of 7 becomes
    // "7".
    const QString canonical = NumberFormatter::Format(value, u"D", QLocale());
    if (Text() != canonical)
        ShowText(canonical);
}

void KvPdfNumericTextBox::OnSelectionChanged()
{
    if (_restoring || !_textBox)
        return;
    const QString text = Text();
    // A selection in text about to be refused or compacted is not kept, so ShowText restores the
    // last one seen in plain numeric text.
    if (!IsNumeric(text) || text.contains(u' '))
        return;
    _selectionStart = _textBox->property("selectionStart").toInt();
    _selectionLength = _textBox->property("selectionEnd").toInt() - _selectionStart;
}

// Puts the last value back when the box is left empty or with a lone sign.
void KvPdfNumericTextBox::OnTextBoxFocusChanged()
{
    if (_textBox && !_textBox->hasActiveFocus() && !IsNumeric(Text()))
        Show(_value);
}

bool KvPdfNumericTextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _textBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            key == Qt::Key_Up ? OnUp() : OnDown();
            // The whole number is selected after a step, so typing next replaces it.
            QMetaObject::invokeMethod(_textBox, "selectAll");
            // The key is consumed and does not reach the text box.
            return true;
        }
    }
    return TemplatedControl::eventFilter(watched, event);
}

void KvPdfNumericTextBox::focusInEvent(QFocusEvent* event)
{
    if (_textBox && !_textBox->hasActiveFocus())
        Shared::Types::Async::FireAndForget(UIFrameworkExtensions::TryFocus(_textBox), "Unable to focus the number box");
    TemplatedControl::focusInEvent(event);
}

} // namespace Kestrova::Controls
