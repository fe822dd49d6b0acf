/*
 * Shows one of two visual states from a loading flag and turns a left click into a command run
 * followed by a signal.
 */
#include "Kv.App/Controls/ProgressButton.h"

#include <QMouseEvent>

namespace Kestrova::Controls::ProgressButton {

ProgressButton::ProgressButton(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ProgressButton.qml")), parent)
{
    // An item takes no mouse buttons by default; without this the press and release handlers would
    // not be called.
    setAcceptedMouseButtons(Qt::LeftButton);
}

void ProgressButton::SetText(const QString& value)
{
    if (_text == value)
        return;
    _text = value;
    Q_EMIT textChanged();
}

void ProgressButton::SetLoadingText(const QString& value)
{
    if (_loadingText == value)
        return;
    _loadingText = value;
    Q_EMIT loadingTextChanged();
}

void ProgressButton::SetIsLoading(bool value)
{
    const bool changed = _isLoading != value;
    _isLoading = value;
    if (changed)
        Q_EMIT isLoadingChanged();
    // Applied even when the flag did not change, so setting the same value again re-enters the
    // state.
    ApplyLoadingState();
}

void ProgressButton::SetLoadingTextForeground(const QColor& value)
{
    _loadingTextForeground = value;
    Q_EMIT loadingTextForegroundChanged();
}

void ProgressButton::OnApplyTemplate()
{
    GoToState(_isLoading ? QStringLiteral("Loading") : QStringLiteral("NotLoading"), false);
}

void ProgressButton::ApplyLoadingState()
{
    GoToState(_isLoading ? QStringLiteral("Loading") : QStringLiteral("NotLoading"), true);
}

void ProgressButton::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes the item the mouse grabber, so the release arrives here even from
    // outside the button, where it must not count.
    event->accept();
}

void ProgressButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!contains(event->position()) || !isEnabled())
        return;
    if (_command && _command->CanExecute(QVariant()))
        _command->Execute(QVariant());
    Q_EMIT Click();
}

} // namespace Kestrova::Controls::ProgressButton
