/*
 * Checks edits of a text box against a pattern and rolls back the rejected ones. The box's text
 * signal drives the check: an accepted text becomes both the published value and the fallback, and
 * the caret signals keep the selection that goes with it. A rejected edit gets both back, once
 * immediately and the selection again from the event loop. _isInternal marks the behavior's own
 * writes, so that their signals are not taken for user edits.
 */
#include "Kv.App/Behaviors/FilteredText.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QTimer>

namespace Kestrova::Behaviors {

namespace {

Q_LOGGING_CATEGORY(filteredTextLog, "kv.behaviors.filteredtext")

int FilteredTextSelectionStart(const QObject* box) { return box->property("selectionStart").toInt(); }
int FilteredTextSelectionLength(const QObject* box)
{
    return box->property("selectionEnd").toInt() - box->property("selectionStart").toInt();
}

} // namespace

bool FilteredText::Accepts(QObject* element) const
{
    // inherits goes by class name and takes derived classes too, so the TextField and TextArea of
    // Qt Quick Controls pass.
    return element && (element->inherits("QQuickTextInput") || element->inherits("QQuickTextEdit"));
}

void FilteredText::SetPattern(const QString& value)
{
    _pattern = value;
    _expression = QRegularExpression(value);
    if (!value.isNull() && !_expression.isValid())
        qCWarning(filteredTextLog).noquote() << "Malformed pattern" << value << ":" << _expression.errorString();
}

void FilteredText::SetTextValue(const QString& value)
{
    // QString counts null as equal to an empty string, so the null states are compared as well.
    if (value == _text && value.isNull() == _text.isNull())
        return;
    _text = value;
    Q_EMIT textChanged();
}

void FilteredText::SetText(const QString& value)
{
    _isInternal = true;
    _lastValidText = value;
    SetTextValue(value);
    if (QQuickItem* box = AssociatedObject())
        box->setProperty("text", value.isNull() ? QString(QStringLiteral("")) : value);
    _isInternal = false;
}

void FilteredText::OnAttached()
{
    QQuickItem* box = AssociatedObject();
    _lastValidText = box->property("text").toString();
    // The box's class is private: its signal is reached by name.
    _boxChanged = connect(box, SIGNAL(textChanged()), this, SLOT(OnBoxTextChangedSlot()));
    // The box reports its text before its caret: the selection of the
    // accepted text is kept as the caret settles.
    _caretChanged = connect(box, SIGNAL(cursorPositionChanged()), this, SLOT(OnBoxSelectionChangedSlot()));
    _selectionChanged = connect(box, SIGNAL(selectionEndChanged()), this, SLOT(OnBoxSelectionChangedSlot()));
    box->installEventFilter(this);
}

void FilteredText::OnDetaching()
{
    disconnect(_boxChanged);
    disconnect(_caretChanged);
    disconnect(_selectionChanged);
    if (QQuickItem* box = AssociatedObject())
        box->removeEventFilter(this);
}

bool FilteredText::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the box handles the key, so OnPaste still sees the selection that the
    // paste will replace.
    if (watched == AssociatedObject() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
        OnPaste();
    return Behavior::eventFilter(watched, event);
}

void FilteredText::OnPaste()
{
    QQuickItem* box = AssociatedObject();
    _lastSelectionStart = FilteredTextSelectionStart(box);
    _lastSelectionLength = FilteredTextSelectionLength(box);
}

void FilteredText::OnBoxTextChanged()
{
    if (_isInternal)
        return;
    QQuickItem* box = AssociatedObject();
    if (!box)
        return;
    const QString text = box->property("text").toString();
    if (_pattern.isNull() || !_expression.isValid()) {
        SetTextValue(_lastValidText);
        return;
    }
    // hasMatch searches anywhere in the text: \d+ accepts "a1", while ^\d+$ rejects it.
    const bool accepted = (_allowEmpty && text.trimmed().isEmpty()) || _expression.match(text).hasMatch();
    if (accepted) {
        _lastValidText = text;
        SetTextValue(text);
        _lastSelectionStart = FilteredTextSelectionStart(box);
        _lastSelectionLength = FilteredTextSelectionLength(box);
        return;
    }
    _isInternal = true;
    // This write raises textChanged again within the call; the flag makes OnBoxTextChanged ignore
    // it.
    box->setProperty("text", _lastValidText);
    const int start = _lastSelectionStart;
    // select takes an end position, not a length: start 2 and length 3 give 2 and 5.
    const int end = _lastSelectionStart + _lastSelectionLength;
    QMetaObject::invokeMethod(box, "select", Q_ARG(int, start), Q_ARG(int, end));
    _isInternal = false;
    // The box places its caret after reporting the edit: put it back once more.
    QPointer<QQuickItem> guard(box);
    QPointer<FilteredText> self(this);
    QTimer::singleShot(0, this, [guard, self, start, end] {
        // A newer edit may have been accepted before the timer fires; its selection must not be
        // overwritten.
        if (!guard || !self || guard->property("text").toString() != self->_lastValidText)
            return;
        self->_isInternal = true;
        QMetaObject::invokeMethod(guard, "select", Q_ARG(int, start), Q_ARG(int, end));
        self->_isInternal = false;
    });
}

void FilteredText::OnBoxSelectionChanged()
{
    QQuickItem* box = AssociatedObject();
    // Caret moves made while the box shows a text not accepted are skipped, or they would
    // overwrite the selection to restore.
    if (_isInternal || !box || box->property("text").toString() != _lastValidText)
        return;
    _lastSelectionStart = FilteredTextSelectionStart(box);
    _lastSelectionLength = FilteredTextSelectionLength(box);
}

} // namespace Kestrova::Behaviors
