#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QPointer>

namespace Kestrova::Controls {

// A whole number shown as text that turns into an edit box when pressed,
// kept in [Min, Max]. Parts: "PART_InputBox" (a TextInput),
// "PART_CurrentValue", "PART_Overlay", "PART_Percent"; states "Normal" and
// "Edit". Tab reaches it and Enter or Space opens the edit box, as a press
// does; screen readers hear a spin box holding the value.
class RangeInput : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(int value READ Value WRITE SetValue NOTIFY valueChanged)
    Q_PROPERTY(int max READ Max WRITE SetMax NOTIFY maxChanged)
    Q_PROPERTY(int min READ Min WRITE SetMin NOTIFY minChanged)
    Q_PROPERTY(bool isEditMode READ IsEditMode WRITE SetIsEditMode NOTIFY isEditModeChanged)
    Q_PROPERTY(bool isMaxDisplayed READ IsMaxDisplayed WRITE SetIsMaxDisplayed NOTIFY displayChanged)
    Q_PROPERTY(bool isPercent READ IsPercent WRITE SetIsPercent NOTIFY displayChanged)
    Q_PROPERTY(QString valueText READ ValueText NOTIFY valueChanged)
    Q_PROPERTY(QString maxText READ MaxText NOTIFY maxChanged)

public:
    explicit RangeInput(QQuickItem* parent = nullptr);

    int Value() const { return _value; }
    void SetValue(int value);
    int Max() const { return _max; }
    void SetMax(int value);
    int Min() const { return _min; }
    void SetMin(int value);
    bool IsEditMode() const { return _isEditMode; }
    void SetIsEditMode(bool value);
    bool IsMaxDisplayed() const { return _isMaxDisplayed; }
    void SetIsMaxDisplayed(bool value);
    bool IsPercent() const { return _isPercent; }
    void SetIsPercent(bool value);

    // Above Max becomes Max, then below Min becomes Min: Min wins.
    int ClampValue(int value) const;

    // Commits the edit box: its text as a whole number in the current
    // locale, the current value when it is none, bounded by ClampValue.
    void SetValueFromTextBox();
    // Leaves edit mode without committing.
    void OnLostFocus();
    // A screen reader's steps of a spin box: one up or down, within the range.
    Q_INVOKABLE void increase() { SetValue(_value + 1); }
    Q_INVOKABLE void decrease() { SetValue(_value - 1); }

    QString ValueText() const;
    QString MaxText() const;
    // Characters the edit box accepts: those of Max's text.
    int MaxLength() const;

Q_SIGNALS:
    void valueChanged();
    void maxChanged();
    void minChanged();
    void isEditModeChanged();
    void displayChanged();
    void PercentageTapped();

protected:
    void OnApplyTemplate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    // The TextInput's class is private: its signal is reached by name.
    void OnInputTextChangedSlot() { OnInputTextChanged(); }

private:
    // Switches the template between "Edit" and "Normal".
    void OnEditModeChanged();
    void SynchroniseFromEditMode();
    // After Enter or Esc in the box: the keys are the window's again.
    void LetGoOfKeyboard();
    void ApplyMaxLength();
    void OnInputTextChanged();
    void OnInputFocusChanged();

    QPointer<QQuickItem> _inputBox;
    QPointer<QQuickItem> _currentValue;
    QPointer<QQuickItem> _overlay;
    QPointer<QQuickItem> _percent;
    int _value = 1;
    int _max = 1;
    int _min = 1;
    bool _isEditMode = false;
    bool _isMaxDisplayed = true;
    bool _isPercent = false;
    QString _acceptedText;
    bool _settingText = false;
};

} // namespace Kestrova::Controls
