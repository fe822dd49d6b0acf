/*
 * Copies the roles of one model row into a property map and keeps them current. Signals that may
 * have brought another entry to the row go to Moved, which compares the stored key and, if it
 * differs or cannot be compared, has ReadEntry read all roles; other data changes read just the
 * reported roles. ReadRoles must run before that whenever the model, its roles or the key role
 * change, since reading relies on its role table.
 */
#include "Kv.App/Controls/ModelRow.h"

#include <algorithm>

namespace Kestrova::Controls {

ModelRow::ModelRow(QObject* parent) : QObject(parent), _values(new QQmlPropertyMap(this)) {}

void ModelRow::SetModel(QAbstractItemModel* value)
{
    if (_model == value)
        return;
    // Otherwise the former model would go on driving this row.
    for (const auto& connection : std::as_const(_connections))
        disconnect(connection);
    _connections.clear();
    _model = value;
    if (_model) {
        using M = QAbstractItemModel;
        _connections = {
            connect(_model, &M::dataChanged, this,
                    [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                        if (!_valid || _row < topLeft.row() || _row > bottomRight.row())
                            return;
                        // All roles, or the key: the row may hold another entry now.
                        const bool mayBeAnother = roles.isEmpty() || (_keyRole >= 0 && roles.contains(_keyRole));
                        // When Moved has read the whole entry, the reported roles are already
                        // covered; when the key is unchanged they are read here.
                        if (!mayBeAnother || !Moved())
                            Read(roles);
                    }),
            connect(_model, &M::rowsInserted, this, [this](const QModelIndex&, int first, int) {
                // Rows inserted at 2 shift what row 5 shows; rows inserted at 6 do not.
                if (first <= _row)
                    Moved();
            }),
            connect(_model, &M::rowsRemoved, this, [this](const QModelIndex&, int first, int) {
                if (first <= _row)
                    Moved();
            }),
            connect(_model, &M::rowsMoved, this, [this](const QModelIndex&, int first, int, const QModelIndex&, int to) {
                // A move from 7 to 3 affects row 5, one from 8 to 6 does not. A move wholly above
                // the row gets through too, and the key comparison then finds the same entry.
                if (std::min(first, to) <= _row)
                    Moved();
            }),
            connect(_model, &M::modelReset, this, [this] {
                // A reset may bring other role names as well as other rows.
                ReadRoles();
                Moved(true);
            }),
            connect(_model, &M::layoutChanged, this, [this] { Moved(); }),
            connect(_model, &QObject::destroyed, this, [this] {
                // Nothing is read from the dying model; the map keeps its last values.
                _model = nullptr;
                SetValid(false);
            }),
        };
    }
    ReadRoles();
    Moved(true);
    Q_EMIT modelChanged();
}

void ModelRow::SetRow(int value)
{
    if (_row == value)
        return;
    _row = value;
    Q_EMIT rowChanged();
    Moved();
}

void ModelRow::SetKeyRole(const QByteArray& value)
{
    if (_keyRoleName == value)
        return;
    _keyRoleName = value;
    ReadRoles();
    Moved(true);
    Q_EMIT keyRoleChanged();
}

void ModelRow::ReadRoles()
{
    const QHash<int, QByteArray> names = _model ? _model->roleNames() : QHash<int, QByteArray>();
    _roles.clear();
    for (auto name = names.cbegin(); name != names.cend(); ++name)
        _roles.insert(name.key(), QString::fromUtf8(name.value()));
    // An empty or unknown name gives -1, meaning no key.
    _keyRole = _keyRoleName.isEmpty() ? -1 : names.key(_keyRoleName, -1);
    // The callers follow with Moved(true), so this empty key is not compared with the row's.
    _key = {};
}

bool ModelRow::Moved(bool another)
{
    if (!_model || _row < 0 || _row >= _model->rowCount()) {
        SetValid(false);
        return false;
    }
    // Keys must differ between entries, as equal ones count as the same entry and nothing is read.
    // Without a key role each call reads again, and so does a row that was not valid, even if its
    // key is unchanged.
    if (!another && _valid && _keyRole >= 0 && _model->data(_model->index(_row, 0), _keyRole) == _key)
        return false;
    ReadEntry();
    return true;
}

void ModelRow::ReadEntry()
{
    _key = _keyRole >= 0 ? _model->data(_model->index(_row, 0), _keyRole) : QVariant();
    Q_EMIT entryChanged();
    Read({});
    // Set last, so a validChanged handler that sees true finds the new values in place.
    SetValid(true);
}

// Needs a model and a row inside it. An empty list means all roles, as in dataChanged; roles the
// model did not name are skipped.
void ModelRow::Read(const QList<int>& roles)
{
    const QModelIndex index = _model->index(_row, 0);
    if (roles.isEmpty()) {
        for (auto role = _roles.cbegin(); role != _roles.cend(); ++role)
            _values->insert(role.value(), _model->data(index, role.key()));
        return;
    }
    for (const int role : roles)
        if (const auto name = _roles.constFind(role); name != _roles.cend())
            _values->insert(name.value(), _model->data(index, role));
}

void ModelRow::SetValid(bool value)
{
    if (_valid == value)
        return;
    _valid = value;
    Q_EMIT validChanged();
}

} // namespace Kestrova::Controls
