#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QPointer>
#include <QVariant>

namespace Kestrova::Controls {

// A combo box that tells a user's pick of an item apart from a selection
// set by code: ItemClick follows a selection change only after a press on
// one of the drop-down's items.
class ExtendedComboBox : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QVariant model READ Model WRITE SetModel NOTIFY modelChanged)
    Q_PROPERTY(QString textRole READ TextRole WRITE SetTextRole NOTIFY modelChanged)
    Q_PROPERTY(int selectedIndex READ SelectedIndex WRITE SetSelectedIndex NOTIFY selectionChanged)

public:
    explicit ExtendedComboBox(QQuickItem* parent = nullptr);

    QVariant Model() const { return _model; }
    void SetModel(const QVariant& value);
    QString TextRole() const { return _textRole; }
    void SetTextRole(const QString& value);
    // -1 when nothing is selected.
    int SelectedIndex() const;
    void SetSelectedIndex(int value);
    QQuickItem* Box() const { return _box; }

    // A press on an item of the drop-down: the next selection change is the user's.
    Q_INVOKABLE void OnComboBoxItemPointerPressed() { _isUserInteracting = true; }

Q_SIGNALS:
    void modelChanged();
    void selectionChanged();
    // The item the user picked by pressing it, with its index.
    void ItemClick(int index, const QVariant& clickedItem);

protected:
    void OnApplyTemplate() override;

private Q_SLOTS:
    void OnBoxSelectionChanged();

private:
    QVariant _model;
    QString _textRole;
    int _pendingIndex = -1;
    bool _isUserInteracting = false;
    QPointer<QQuickItem> _box;
};

} // namespace Kestrova::Controls
