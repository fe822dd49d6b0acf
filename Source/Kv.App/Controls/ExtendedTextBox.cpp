/*
 * Wraps a text input part with an action button, two delete buttons and a suffix, and reports taps
 * and requested actions. An event filter on the parts is where mouse and key input arrives; a
 * click on the action button and an accepted Enter both end in OnActionButtonClick, which refuses
 * blank text. Setters may run before the template exists: they store the value, and
 * OnApplyTemplate applies it once the parts are found.
 */
#include "Kv.App/Controls/ExtendedTextBox.h"

#include "Kv.App/UIContainer.h"

#include "Kv.DataModel.Win10/Extensions/ButtonExtensions.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Canvas/Extensions/UICompositionExtensions.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

namespace Kestrova::Controls {

using Shared::Canvas::Extensions::UICompositionExtensions;
using Shared::Diagnostics::Logging::Logger;

ExtendedTextBox::ExtendedTextBox(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ExtendedTextBox.qml")), parent)
{
    // As a focus scope, the control passes focus it is given on to the focused item inside it.
    setFlag(ItemIsFocusScope, true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

QString ExtendedTextBox::Text() const
{
    // Once the part exists its text is the truth, since typing changes only the part; the field
    // just seeds the part when the template is applied.
    return _textBox ? _textBox->property("text").toString() : _text;
}

void ExtendedTextBox::SetText(const QString& value)
{
    if (value == Text())
        return;
    _text = value;
    // With a part, its textChanged is relayed as this control's own, so emitting here as well
    // would report the change twice.
    if (_textBox)
        _textBox->setProperty("text", value);
    else
        Q_EMIT textChanged();
}

void ExtendedTextBox::SetAcceptsReturn(bool value)
{
    if (value == _acceptsReturn)
        return;
    _acceptsReturn = value;
    Q_EMIT acceptsReturnChanged();
}

void ExtendedTextBox::SetShowActionButton(bool value)
{
    if (value == _showActionButton)
        return;
    _showActionButton = value;
    Q_EMIT showActionButtonChanged();
    UpdateActionButtonVisibility(this, _showActionButton);
}

void ExtendedTextBox::SetActionButtonIconToolTip(const QString& value)
{
    if (value == _actionButtonIconToolTip)
        return;
    _actionButtonIconToolTip = value;
    Q_EMIT actionButtonIconToolTipChanged();
}

void ExtendedTextBox::SetShowDeleteButton(bool value)
{
    if (value == _showDeleteButton)
        return;
    _showDeleteButton = value;
    Q_EMIT showDeleteButtonChanged();
    ApplyDeleteButton();
}

void ExtendedTextBox::SetSuffix(const QString& value)
{
    if (value == _suffix)
        return;
    _suffix = value;
    Q_EMIT suffixChanged();
    ApplySuffixState();
}

void ExtendedTextBox::SetIsActionButtonEnabled(bool value)
{
    if (value == _isActionButtonEnabled)
        return;
    _isActionButtonEnabled = value;
    Q_EMIT isActionButtonEnabledChanged();
    ApplyActionButtonEnabled();
}

void ExtendedTextBox::SetBackground(const QColor& value)
{
    if (value == _background)
        return;
    _background = value;
    Q_EMIT backgroundChanged();
    ApplyActionButtonEnabled();
}

void ExtendedTextBox::StartEmptyTextWarningAnimation()
{
    UICompositionExtensions::StartShakeAnimation(this);
}

void ExtendedTextBox::OnActionButtonClick()
{
    // Nothing to act on: no text, or only white space (a comment of blanks).
    if (Text().trimmed().isEmpty()) {
        StartEmptyTextWarningAnimation();
        return;
    }
    Q_EMIT ActionRequired();
}

void ExtendedTextBox::SetActionButton(QQuickItem* button)
{
    // The old button must lose the filter, or its clicks would still arrive here after a new
    // template is applied.
    if (_actionButton)
        _actionButton->removeEventFilter(this);
    _actionButton = button;
    if (!button)
        return;
    // A plain QQuickItem accepts no mouse buttons and would get no presses for the filter to see.
    button->setAcceptedMouseButtons(Qt::LeftButton);
    button->installEventFilter(this);
}

void ExtendedTextBox::UpdateActionButtonVisibility(ExtendedTextBox* self, bool show)
{
    if (self && self->_actionButton)
        self->_actionButton->setVisible(show);
}

void ExtendedTextBox::OnApplyTemplate()
{
    _textBox = GetTemplateChild<QQuickItem>(QStringLiteral("PART_TextBox"));
    if (_textBox) {
        // Set before the signal is connected, so text given earlier is not reported again.
        _textBox->setProperty("text", _text);
        connect(_textBox, SIGNAL(textChanged()), this, SIGNAL(textChanged()));
        connect(_textBox, &QQuickItem::activeFocusChanged, this, &ExtendedTextBox::OnTextBoxFocusChanged);
        _textBox->installEventFilter(this);
    }
    // Each part on its own: one missing part is logged and leaves the others
    // wired. Qt calls this from its own event handling, which an exception
    // must not cross.
    auto take = [this](const QString& name) -> QQuickItem* {
        try {
            return GetRequiredTemplateChild(name);
        } catch (const Shared::Diagnostics::InvalidOperationException&) {
            Logger::WithException(std::current_exception()).Write();
            return nullptr;
        }
    };
    SetActionButton(take(QStringLiteral("ActionButton")));
    _deleteButton = take(QStringLiteral("DeleteButton"));
    _deleteButton2 = take(QStringLiteral("DeleteButton2"));
    _backgroundElement = take(QStringLiteral("BackgroundElement"));
    if (_deleteButton2) {
        _deleteButton2->setAcceptedMouseButtons(Qt::LeftButton);
        _deleteButton2->installEventFilter(this);
    }
    // The parts are in place from here on. The setters' effects were skipped while the parts were
    // missing, so they are applied again now.
    UpdateActionButtonVisibility(this, _showActionButton);
    ApplyDeleteButton();
    if (_suffixStateFailed)
        ApplySuffixState();
    ApplyActionButtonEnabled();
}

// Returning true ends the event here; returning false lets the watched part handle it as usual.
bool ExtendedTextBox::eventFilter(QObject* watched, QEvent* event)
{
    const bool click = event->type() == QEvent::MouseButtonRelease;
    if ((watched == _actionButton || watched == _deleteButton2)
        && (event->type() == QEvent::MouseButtonPress || click)) {
        // The press is accepted so that the button grabs the mouse and also gets the release. Only
        // a release inside the button counts as a click, so dragging off it cancels.
        event->accept();
        if (click && static_cast<QQuickItem*>(watched)->contains(static_cast<QMouseEvent*>(event)->position())) {
            if (watched == _actionButton) {
                if (_isActionButtonEnabled)
                    OnActionButtonClick();
            } else {
                OnDeleteButton2Click();
            }
        }
        return true;
    }
    if (watched == _textBox && event->type() == QEvent::MouseButtonPress) {
        _pressAt = static_cast<QMouseEvent*>(event)->position();
        return false;
    }
    if (watched == _textBox && event->type() == QEvent::MouseButtonRelease) {
        // The text box still places its cursor; a press that did not wander
        // off into a selection drag is a tap.
        const auto at = static_cast<QMouseEvent*>(event)->position();
        // With a drag distance of 10, a release 3 across and 4 down from the press measures 7 and
        // is a tap; 6 and 5 measure 11 and are not. The press point is then cleared, so a release
        // without its own press is never a tap.
        const bool tap = _pressAt && (at - *_pressAt).manhattanLength() < QGuiApplication::styleHints()->startDragDistance();
        _pressAt.reset();
        if (tap)
            Q_EMIT Click();
        return false;
    }
    if (watched == _textBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return is the main key, Enter the one on the keypad; both count.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Without an action button Enter is the plain text box's.
        if (!enter || !_actionButton)
            return false;
        const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
        if (_acceptsReturn) {
            if (!shift)
                return false;  // a line break
            // Shift+Enter acts here because plain Enter makes a line break. It is consumed even
            // while the button is disabled, so it adds no line break then.
            if (_isActionButtonEnabled)
                PressActionButtonThenAct();
            return true;
        }
        // Held Enter acts once: auto-repeats go to the text box.
        if (key->isAutoRepeat() || !_isActionButtonEnabled)
            return false;
        PressActionButtonThenAct();
        return true;
    }
    return TemplatedControl::eventFilter(watched, event);
}

void ExtendedTextBox::PressActionButtonThenAct()
{
    // The action follows the press the user sees.
    QPointer<ExtendedTextBox> guard(this);
    // The callback may run after this control is destroyed, so it goes through the guarded pointer
    // rather than this.
    Shared::Types::Async::FireAndForget(Extensions::ButtonExtensions::StartVirtualPressAsync(_actionButton, [guard] {
                                            if (guard)
                                                guard->OnActionButtonClick();
                                        }),
                                        "Unable to play the action button's press");
}

void ExtendedTextBox::OnDeleteButton2Click()
{
    if (_deleteButton2)
        _deleteButton2->setVisible(false);
    SetText(QString());
}

void ExtendedTextBox::ApplyDeleteButton()
{
    if (!_deleteButton)
        return;
    // Hidden, it keeps its place in the layout.
    _deleteButton->setOpacity(_showDeleteButton ? 1.0 : 0.0);
    // An item with zero opacity still takes input, so it is disabled as well.
    _deleteButton->setEnabled(_showDeleteButton);
}

void ExtendedTextBox::ApplySuffixState()
{
    // A suffix of only white space shows nothing: no suffix.
    const bool has = !_suffix.trimmed().isEmpty();
    // The state change can fail when no template is applied yet. The failure is remembered and
    // OnApplyTemplate tries again. A suffix of "mm" gives HasSuffix, one of two blanks NoSuffix.
    _suffixStateFailed = !GoToState(has ? QStringLiteral("HasSuffix") : QStringLiteral("NoSuffix"), false);
}

void ExtendedTextBox::ApplyActionButtonEnabled()
{
    // Needs both parts, so before the template is applied this does nothing; OnApplyTemplate calls
    // it again at its end.
    if (!_actionButton || !_backgroundElement)
        return;
    _actionButton->setEnabled(_isActionButtonEnabled);
    // The set background stays in its field while the straw brush is shown, so enabling the button
    // again brings it back.
    _backgroundElement->setProperty("color", _isActionButtonEnabled ? _background : UIContainer::Brushes().StrawBrush());
}

void ExtendedTextBox::OnTextBoxFocusChanged()
{
    if (!_showDeleteButtonOnLostFocus || !_deleteButton2 || Text().trimmed().isEmpty())
        return;
    // Shown when the text box loses focus and hidden when it gains it. With the option off or only
    // white space in the box, the button keeps the visibility it has.
    _deleteButton2->setVisible(!_textBox->hasActiveFocus());
}

} // namespace Kestrova::Controls
