#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QString>

namespace Kestrova::Behaviors {

// Keeps a text box to texts that match Pattern: an edit or paste that
// would make it invalid is undone, text and selection put back. Text is
// the last accepted text; a value bound into it is shown unchecked.
class FilteredText : public Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QString pattern READ Pattern WRITE SetPattern)
    Q_PROPERTY(bool allowEmpty READ AllowEmpty WRITE SetAllowEmpty)

public:
    using Behavior::Behavior;

    QString Text() const { return _text; }
    void SetText(const QString& value);
    QString Pattern() const { return _pattern; }
    // A malformed pattern is logged once here; edits then fall back to the
    // last accepted text.
    void SetPattern(const QString& value);
    bool AllowEmpty() const { return _allowEmpty; }
    void SetAllowEmpty(bool value) { _allowEmpty = value; }

Q_SIGNALS:
    void textChanged();

protected:
    bool Accepts(QObject* element) const override;
    void OnAttached() override;
    void OnDetaching() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void OnBoxTextChangedSlot() { OnBoxTextChanged(); }
    void OnBoxSelectionChangedSlot() { OnBoxSelectionChanged(); }

private:
    void OnBoxTextChanged();
    void OnBoxSelectionChanged();
    void OnPaste();
    void SetTextValue(const QString& value);

    QString _text;
    QString _pattern;
    QRegularExpression _expression;
    bool _allowEmpty = false;
    QString _lastValidText;
    int _lastSelectionStart = 0;
    int _lastSelectionLength = 0;
    bool _isInternal = false;
    QMetaObject::Connection _boxChanged;
    QMetaObject::Connection _caretChanged;
    QMetaObject::Connection _selectionChanged;
};

} // namespace Kestrova::Behaviors
