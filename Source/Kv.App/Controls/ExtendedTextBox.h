#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>
#include <QPointF>
#include <QPointer>

#include <optional>

namespace Kestrova::Controls {

// A text box with an action button, one or two delete buttons and a suffix
// state. Parts: "ActionButton", "DeleteButton", "DeleteButton2" and
// "BackgroundElement", each logged by name when missing and the rest wired
// without it, and "PART_TextBox" (a TextInput); states "HasSuffix" and
// "NoSuffix".
class ExtendedTextBox : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(bool acceptsReturn READ AcceptsReturn WRITE SetAcceptsReturn NOTIFY acceptsReturnChanged)
    Q_PROPERTY(bool showActionButton READ ShowActionButton WRITE SetShowActionButton NOTIFY showActionButtonChanged)
    Q_PROPERTY(QString actionButtonIconToolTip READ ActionButtonIconToolTip WRITE SetActionButtonIconToolTip NOTIFY actionButtonIconToolTipChanged)
    Q_PROPERTY(bool showDeleteButton READ ShowDeleteButton WRITE SetShowDeleteButton NOTIFY showDeleteButtonChanged)
    Q_PROPERTY(QString suffix READ Suffix WRITE SetSuffix NOTIFY suffixChanged)
    Q_PROPERTY(bool isActionButtonEnabled READ IsActionButtonEnabled WRITE SetIsActionButtonEnabled NOTIFY isActionButtonEnabledChanged)
    Q_PROPERTY(QColor background READ Background WRITE SetBackground NOTIFY backgroundChanged)

public:
    explicit ExtendedTextBox(QQuickItem* parent = nullptr);

    QString Text() const;
    void SetText(const QString& value);
    bool AcceptsReturn() const { return _acceptsReturn; }
    void SetAcceptsReturn(bool value);
    bool ShowActionButton() const { return _showActionButton; }
    void SetShowActionButton(bool value);
    QString ActionButtonIconToolTip() const { return _actionButtonIconToolTip; }
    void SetActionButtonIconToolTip(const QString& value);
    bool ShowDeleteButton() const { return _showDeleteButton; }
    void SetShowDeleteButton(bool value);
    QString Suffix() const { return _suffix; }
    void SetSuffix(const QString& value);
    bool IsActionButtonEnabled() const { return _isActionButtonEnabled; }
    void SetIsActionButtonEnabled(bool value);
    QColor Background() const { return _background; }
    void SetBackground(const QColor& value);
    bool ShowDeleteButtonOnLostFocus() const { return _showDeleteButtonOnLostFocus; }
    void SetShowDeleteButtonOnLostFocus(bool value) { _showDeleteButtonOnLostFocus = value; }
    // The button whose click runs the action; replacing it moves the one
    // click subscription to the new button (none: no subscription).
    QQuickItem* ActionButton() const { return _actionButton; }
    void SetActionButton(QQuickItem* button);
    // Shows or collapses the action button; nothing before it exists.
    static void UpdateActionButtonVisibility(ExtendedTextBox* self, bool show);

    // The shake of an empty text.
    void StartEmptyTextWarningAnimation();
    // The action: empty text shakes and raises nothing.
    Q_INVOKABLE void OnActionButtonClick();
    // The second delete button's click (a screen reader's press too):
    // empties the text and hides that button.
    Q_INVOKABLE void OnDeleteButton2Click();

Q_SIGNALS:
    void textChanged();
    void acceptsReturnChanged();
    void showActionButtonChanged();
    void actionButtonIconToolTipChanged();
    void showDeleteButtonChanged();
    void suffixChanged();
    void isActionButtonEnabledChanged();
    void backgroundChanged();
    void ActionRequired();
    void Click();

protected:
    void OnApplyTemplate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyDeleteButton();
    void ApplySuffixState();
    void ApplyActionButtonEnabled();
    void OnTextBoxFocusChanged();
    void PressActionButtonThenAct();

    QPointer<QQuickItem> _textBox;
    QPointer<QQuickItem> _actionButton;
    QPointer<QQuickItem> _deleteButton;
    QPointer<QQuickItem> _deleteButton2;
    QPointer<QQuickItem> _backgroundElement;
    // Where a press on the text box began; a release near it is a tap.
    std::optional<QPointF> _pressAt;
    QString _text;
    bool _acceptsReturn = false;
    bool _showActionButton = false;
    QString _actionButtonIconToolTip = QStringLiteral("Accept");
    bool _showDeleteButton = true;
    QString _suffix;
    bool _isActionButtonEnabled = true;
    QColor _background{Qt::white};
    bool _showDeleteButtonOnLostFocus = false;
    bool _suffixStateFailed = false;
};

} // namespace Kestrova::Controls
