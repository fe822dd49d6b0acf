#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include <QPointer>

#include <limits>

namespace Kestrova::Controls {

// A number box: what is typed is committed on Enter or when the focus
// leaves, rounded to one decimal place (or to a whole number when
// `numberStyle` allows no decimal point) and kept within the bounds.
// Part: "PART_TextBox" (a TextInput).
class SimpleNumericTextBox : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(double value READ Value WRITE SetValue NOTIFY valueChanged)
    Q_PROPERTY(double minValue READ MinValue WRITE SetMinValue NOTIFY rangeChanged)
    Q_PROPERTY(double maxValue READ MaxValue WRITE SetMaxValue NOTIFY rangeChanged)
    Q_PROPERTY(uint numberStyle READ NumberStyleValue WRITE SetNumberStyleValue NOTIFY numberStyleChanged)
    Q_PROPERTY(QString text READ Text NOTIFY textChanged)

public:
    using NumberStyles = Shared::Types::Numerics::NumberStyles;

    explicit SimpleNumericTextBox(QQuickItem* parent = nullptr);

    // Zero until set.
    double Value() const { return _value; }
    void SetValue(double value);
    double MinValue() const { return _minValue; }
    // Raises Value to the new minimum when it is below it.
    void SetMinValue(double value);
    double MaxValue() const { return _maxValue; }
    // Lowers Value to the new maximum when it is above it.
    void SetMaxValue(double value);
    NumberStyles NumberStyle() const { return _numberStyle; }
    void SetNumberStyle(NumberStyles value);
    uint NumberStyleValue() const { return static_cast<uint>(_numberStyle); }
    void SetNumberStyleValue(uint value) { SetNumberStyle(static_cast<NumberStyles>(value)); }

    QString Text() const;

    // Commits the typed text: a lone sign is left to be finished, spaces are
    // taken out first (without committing), text that is no number gives
    // the current value's text back.
    void ProcessText();
    // The box lost the focus: the text is processed (as the user's own input
    // when typed since the last commit).
    void OnLostFocus();
    // Puts the text in the box and selects the range remembered last.
    void UpdateTextBoxWithSelection(const QString& text);
    // Whether "-?\d+" matches anywhere in the text.
    static bool IsValidText(const QString& text);

Q_SIGNALS:
    void valueChanged();
    void rangeChanged();
    void numberStyleChanged();
    void textChanged();
    // A value the user's own Enter or typing (committed when the focus left) made.
    void UserInputTriggeredValueChange(double value);

protected:
    void OnApplyTemplate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void OnSelectionChanged();

private:
    void ShowValue();
    void OnTextBoxFocusChanged();
    void CommitTypedText();

    QPointer<QQuickItem> _textBox;
    double _value = 0;
    double _minValue = std::numeric_limits<double>::lowest();
    double _maxValue = std::numeric_limits<double>::max();
    NumberStyles _numberStyle = NumberStyles::None;
    int _selectionStart = 0;
    int _selectionLength = 0;
    bool _showing = false;
    // Set while a commit the user made runs, so that only its change is
    // reported as user input (never a later one a binding writes).
    bool _isKeyTriggeredChange = false;
    bool _typedSinceCommit = false;
};

} // namespace Kestrova::Controls
