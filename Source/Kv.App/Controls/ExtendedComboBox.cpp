#include "Kv.App/Controls/ExtendedComboBox.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QMetaObject>

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;

ExtendedComboBox::ExtendedComboBox(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ExtendedComboBox.qml")), parent)
{
}

void ExtendedComboBox::SetModel(const QVariant& value)
{
    _model = value;
    Q_EMIT modelChanged();
}

void ExtendedComboBox::SetTextRole(const QString& value)
{
    if (_textRole == value)
        return;
    _textRole = value;
    Q_EMIT modelChanged();
}

int ExtendedComboBox::SelectedIndex() const
{
    return _box ? _box->property("currentIndex").toInt() : _pendingIndex;
}

void ExtendedComboBox::SetSelectedIndex(int value)
{
    if (!_box) {
        _pendingIndex = value;
        Q_EMIT selectionChanged();
        return;
    }
    _box->setProperty("currentIndex", value);
}

void ExtendedComboBox::OnApplyTemplate()
{
    _box = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ComboBox"));
    if (!_box) {
        Logger::AsWarning(QStringLiteral("The combo box part is missing")).Write();
        return;
    }
    if (_pendingIndex >= 0)
        _box->setProperty("currentIndex", _pendingIndex);
    QObject::connect(_box, SIGNAL(currentIndexChanged()), this, SLOT(OnBoxSelectionChanged()));
    // The box raises activated only for a pick by pointer or key, after it
    // has changed its selection; a selection set by code raises none.
    QObject::connect(_box, SIGNAL(activated(int)), this, SLOT(OnActivated(int)));
}

void ExtendedComboBox::OnBoxSelectionChanged()
{
    Q_EMIT selectionChanged();
}

void ExtendedComboBox::OnActivated(int index)
{
    const QVariantList items = _model.toList();
    Q_EMIT ItemClick(index, index >= 0 && index < items.size() ? items.at(index) : QVariant());
}

} // namespace Kestrova::Controls
