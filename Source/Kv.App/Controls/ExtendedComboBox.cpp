/*
 * Wraps a combo box part that exists only once the template is applied. Until then the selected
 * index lives in a pending field; afterwards the part's own currentIndex is the one source, and
 * its change signal drives every selection report.
 */
#include "Kv.App/Controls/ExtendedComboBox.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QMetaObject>

#include <utility>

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
    // No signal is raised here: the part's own change signal leads to OnBoxSelectionChanged, which
    // reports it.
    _box->setProperty("currentIndex", value);
}

void ExtendedComboBox::OnApplyTemplate()
{
    _box = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ComboBox"));
    if (!_box) {
        Logger::AsWarning(QStringLiteral("The combo box part is missing")).Write();
        return;
    }
    // Done before connecting, so restoring the pending index is not reported a second time. A
    // pending -1 leaves the part's own starting index alone.
    if (_pendingIndex >= 0)
        _box->setProperty("currentIndex", _pendingIndex);
    QObject::connect(_box, SIGNAL(currentIndexChanged()), this, SLOT(OnBoxSelectionChanged()));
}

void ExtendedComboBox::OnBoxSelectionChanged()
{
    // A press on the item already selected changes nothing, so the flag
    // waits for the next change.
    if (std::exchange(_isUserInteracting, false)) {
        const int index = SelectedIndex();
        const QVariantList items = _model.toList();
        // With three items, index 2 sends the third. An index outside the list, or a model that
        // does not convert to a list, sends an empty value.
        Q_EMIT ItemClick(index, index >= 0 && index < items.size() ? items.at(index) : QVariant());
    }
    Q_EMIT selectionChanged();
}

} // namespace Kestrova::Controls
