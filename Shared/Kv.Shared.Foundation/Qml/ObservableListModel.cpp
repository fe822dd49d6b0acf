/*
 * Answers Qt's model queries from the item copy behind _rows, which the header's template fills
 * and keeps in step with the source. Custom role numbers are positions in _roleNames counted from
 * Qt::UserRole; data and roleNames must agree on that mapping.
 */
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QThread>

namespace Kestrova::Shared::Foundation::Qml {

ObservableListModel::~ObservableListModel() = default;

void ObservableListModel::Refresh()
{
    CheckThread();
    const int count = _rows->Count();
    if (count > 0)
        emit dataChanged(index(0), index(count - 1));
}

int ObservableListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : _rows->Count();
}

QVariant ObservableListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.column() != 0 || index.row() >= _rows->Count())
        return {};
    // With two roles, Qt::UserRole + 1 gives index 1, while Qt::UserRole + 2 gives 2 and is turned
    // away below, as is the negative index of a built-in role.
    const int roleIndex = role == Qt::DisplayRole ? 0 : role - Qt::UserRole;
    if (roleIndex < 0 || roleIndex >= _roleNames.size())
        return {};
    return _rows->Data(index.row(), roleIndex);
}

QHash<int, QByteArray> ObservableListModel::roleNames() const
{
    QHash<int, QByteArray> names{{Qt::DisplayRole, QByteArrayLiteral("display")}};
    for (int i = 0; i < _roleNames.size(); ++i)
        names.insert(Qt::UserRole + i, _roleNames[i]);
    return names;
}

void ObservableListModel::CheckThread() const
{
    if (QThread::currentThread() != thread())
        throw Diagnostics::InvalidOperationException(
            QStringLiteral("The list behind a list model must change on the model's thread."));
}

} // namespace Kestrova::Shared::Foundation::Qml
