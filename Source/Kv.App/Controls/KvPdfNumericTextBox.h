#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QPointer>

#include <climits>

namespace Kestrova::Controls {

// A whole-number box with up and down steps that filters what is typed.
// Parts: "PART_TextBox" (a TextInput), "PART_UpButton", "PART_DownButton".
class KvPdfNumericTextBox : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(int value READ Value WRITE SetValue NOTIFY valueChanged)
    Q_PROPERTY(int minValue READ MinValue WRITE SetMinValue NOTIFY rangeChanged)
    Q_PROPERTY(int maxValue READ MaxValue WRITE SetMaxValue NOTIFY rangeChanged)

public:
    explicit KvPdfNumericTextBox(QQuickItem* parent = nullptr);

    // Zero until set; callers set it before use.
    int Value() const { return _value; }
    void SetValue(int value);
    int MinValue() const { return _minValue; }
    // Raises Value to the new minimum when it is below it.
    void SetMinValue(int value);
    int MaxValue() const { return _maxValue; }
    // Lowers Value to the new maximum when it is above it.
    void SetMaxValue(int value);

    // One up or down from the typed number (or Value when the text is no
    // number), never past the bounds.
    Q_INVOKABLE void OnUp();
    Q_INVOKABLE void OnDown();

    // Whether "-?\d+" matches anywhere in the text (a text that merely
    // holds digits counts).
    static bool IsNumeric(const QString& text);

Q_SIGNALS:
    void valueChanged();
    void rangeChanged();

protected:
    void OnApplyTemplate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private Q_SLOTS:
    // The TextInput's class is private: its signals are reached by name.
    void OnTextChanged();
    void OnSelectionChanged();

private:
    void Show(int value);
    // Takes a number the text held: stores it, then shows it canonically.
    void Take(int value);
    // readAgain: the text is handled as typed text, not as shown.
    void ShowText(const QString& text, bool readAgain = false);
    QString Text() const;
    void OnTextBoxFocusChanged();

    QPointer<QQuickItem> _textBox;
    QPointer<QQuickItem> _upButton;
    QPointer<QQuickItem> _downButton;
    int _value = 0;
    int _minValue = INT_MIN;
    int _maxValue = INT_MAX;
    int _selectionStart = 0;
    int _selectionLength = 0;
    bool _showing = false;
    // The box's selection moves while the text is rewritten; that is not the
    // user's.
    bool _restoring = false;
};

} // namespace Kestrova::Controls
