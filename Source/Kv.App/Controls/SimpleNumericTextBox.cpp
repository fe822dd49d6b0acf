#include "Kv.App/Controls/SimpleNumericTextBox.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include <algorithm>

namespace Kestrova::Controls {

using Shared::Diagnostics::NumberFormatter;
using Shared::Types::Numerics::NumberParser;

SimpleNumericTextBox::SimpleNumericTextBox(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/SimpleNumericTextBox.qml")), parent)
{
    setFlag(ItemIsFocusScope, true);
}

bool SimpleNumericTextBox::IsValidText(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("-?\\d+"));
    return !text.isNull() && pattern.match(text).hasMatch();
}

void SimpleNumericTextBox::SetValue(double value)
{
    if (value == _value)
        return;
    _value = value;
    Q_EMIT valueChanged();
    ShowValue();
}

void SimpleNumericTextBox::SetMinValue(double value)
{
    _minValue = value;
    Q_EMIT rangeChanged();
    if (_value < _minValue)
        SetValue(_minValue);
}

void SimpleNumericTextBox::SetMaxValue(double value)
{
    _maxValue = value;
    Q_EMIT rangeChanged();
    if (_value > _maxValue)
        SetValue(_maxValue);
}

void SimpleNumericTextBox::SetNumberStyle(NumberStyles value)
{
    if (_numberStyle == value)
        return;
    _numberStyle = value;
    Q_EMIT numberStyleChanged();
}

QString SimpleNumericTextBox::Text() const
{
    return _textBox ? _textBox->property("text").toString() : QString();
}

void SimpleNumericTextBox::OnApplyTemplate()
{
    _textBox = GetTemplateChild<QQuickItem>(QStringLiteral("PART_TextBox"));
    if (!_textBox)
        return;
    connect(_textBox, SIGNAL(textChanged()), this, SIGNAL(textChanged()));
    connect(_textBox, SIGNAL(selectionStartChanged()), this, SLOT(OnSelectionChanged()));
    connect(_textBox, SIGNAL(selectionEndChanged()), this, SLOT(OnSelectionChanged()));
    connect(_textBox, &QQuickItem::activeFocusChanged, this, &SimpleNumericTextBox::OnTextBoxFocusChanged);
    _textBox->installEventFilter(this);
    ShowValue();
}

void SimpleNumericTextBox::ShowValue()
{
    UpdateTextBoxWithSelection(NumberFormatter::Format(_value, u"G", QLocale()));
    if (_isKeyTriggeredChange)
        Q_EMIT UserInputTriggeredValueChange(_value);
}

void SimpleNumericTextBox::UpdateTextBoxWithSelection(const QString& text)
{
    if (!_textBox)
        return;
    const int start = _selectionStart;
    const int length = _selectionLength;
    _showing = true;
    _textBox->setProperty("text", text);
    const int size = static_cast<int>(text.size());
    const int from = std::clamp(start, 0, size);
    QMetaObject::invokeMethod(_textBox, "select", Q_ARG(int, from), Q_ARG(int, std::clamp(start + length, from, size)));
    _showing = false;
}

void SimpleNumericTextBox::ProcessText()
{
    const QString text = Text();
    if (text.isEmpty() || text == u"-" || text == u"+")
        return;
    QString compact = text;
    compact.remove(u' ');
    if (compact != text && !compact.isEmpty()) {
        UpdateTextBoxWithSelection(compact);
        return;
    }
    const QLocale locale;
    const std::optional<double> typed = IsValidText(text) ? NumberParser::TryParseDouble(text, NumberParser::DefaultFloatStyles, locale)
                                                          : std::nullopt;
    if (!typed) {
        UpdateTextBoxWithSelection(NumberFormatter::Format(_value, u"G", locale));
        return;
    }
    // One decimal place where the style takes a decimal point, else a whole
    // number; the whole number keeps its sign.
    std::optional<double> number = NumberParser::TryParseDouble(NumberFormatter::Format(*typed, u"##0.#", locale), _numberStyle, locale);
    if (!number)
        number = NumberParser::TryParseDouble(NumberFormatter::Format(*typed, u"0", locale),
                                              _numberStyle | NumberStyles::AllowLeadingSign, locale);
    if (!number) {
        UpdateTextBoxWithSelection(NumberFormatter::Format(_value, u"G", locale));
        return;
    }
    const double clamped = std::clamp(*number, _minValue, _maxValue);
    UpdateTextBoxWithSelection(NumberFormatter::Format(clamped, u"G", locale));
    SetValue(clamped);
}

void SimpleNumericTextBox::CommitTypedText()
{
    _isKeyTriggeredChange = true;
    ProcessText();
    _isKeyTriggeredChange = false;
    _typedSinceCommit = false;
}

void SimpleNumericTextBox::OnSelectionChanged()
{
    if (_showing || !_textBox)
        return;
    const QString text = Text();
    if (!IsValidText(text) || text.contains(u' '))
        return;
    _selectionStart = _textBox->property("selectionStart").toInt();
    _selectionLength = _textBox->property("selectionEnd").toInt() - _selectionStart;
}

void SimpleNumericTextBox::OnTextBoxFocusChanged()
{
    if (!_textBox || _textBox->hasActiveFocus())
        return;
    OnLostFocus();
}

void SimpleNumericTextBox::OnLostFocus()
{
    if (_typedSinceCommit)
        CommitTypedText();
    else
        ProcessText();
}

bool SimpleNumericTextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _textBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            CommitTypedText();
        else
            _typedSinceCommit = true;
    }
    return TemplatedControl::eventFilter(watched, event);
}

} // namespace Kestrova::Controls
