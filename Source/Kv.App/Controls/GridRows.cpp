/*
 * Folds a flat source model into rows of several entries and translates the source's signals into
 * row signals. Inserts, removals, moves and data changes go through SourceChangedFrom, which keeps
 * the existing rows; resets and layout changes go through Reset. The row count is stored rather
 * than computed on request, so that it changes only between the begin and end calls a view relies
 * on. Entry values are not copied: data reads them from the source each time.
 */
#include "Kv.App/Controls/GridRows.h"

#include <algorithm>

namespace Kestrova::Controls {

GridRows::GridRows(QObject* parent) : QAbstractListModel(parent) {}

void GridRows::SetSource(QAbstractItemModel* value)
{
    if (_source == value)
        return;
    // The old source may live on, so its signals must be cut or they would still drive these rows.
    for (const auto& connection : std::as_const(_connections))
        disconnect(connection);
    _connections.clear();
    _source = value;
    if (_source) {
        using M = QAbstractItemModel;
        auto from = [this](int first) { SourceChangedFrom(first); };
        _connections = {
            connect(_source, &M::rowsInserted, this, [from](const QModelIndex&, int first, int) { from(first); }),
            connect(_source, &M::rowsRemoved, this, [from](const QModelIndex&, int first, int) { from(first); }),
            connect(_source, &M::rowsMoved, this,
                    [from](const QModelIndex&, int first, int, const QModelIndex&, int to) { from(std::min(first, to)); }),
            connect(_source, &M::dataChanged, this, [from](const QModelIndex& topLeft) { from(topLeft.row()); }),
            connect(_source, &M::modelReset, this, &GridRows::Reset),
            connect(_source, &M::layoutChanged, this, &GridRows::Reset),
            connect(_source, &QObject::destroyed, this, [this] {
                _source = nullptr;
                Reset();
            }),
        };
    }
    Reset();
    emit sourceChanged();
}

void GridRows::SetColumns(int value)
{
    value = std::max(1, value);
    if (_columns == value)
        return;
    _columns = value;
    // Rows added or taken at the end and the others read again, not a
    // reset: a view keeps its place where one would send it to the top.
    SourceChangedFrom(0);
    emit columnsChanged();
}

int GridRows::SourceCount() const
{
    return _source ? _source->rowCount() : 0;
}

void GridRows::Reset()
{
    beginResetModel();
    // The role number is looked up only on a reset; -1 means the source has no "item" role, and
    // data then returns no items.
    _itemRole = _source ? _source->roleNames().key(QByteArrayLiteral("item"), -1) : -1;
    _rows = RowsFor(SourceCount());
    endResetModel();
    // Announced after the reset has ended, so that a listener to entryCountChanged finds the new
    // rows in place.
    SetEntries(SourceCount());
}

void GridRows::SetEntries(int value)
{
    if (_entries == value)
        return;
    _entries = value;
    emit entryCountChanged();
}

void GridRows::SourceChangedFrom(int from)
{
    // With 3 columns, 7 entries fill 3 rows. Three more added at 7 make 4 rows: row 3 is inserted,
    // and since 7 / 3 is 2, row 2 is reported as changed because it was only partly filled.
    const int before = _rows;
    const int after = RowsFor(SourceCount());
    if (after > before) {
        beginInsertRows(QModelIndex(), before, after - 1);
        _rows = after;
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows(QModelIndex(), after, before - 1);
        _rows = after;
        endRemoveRows();
    }
    // Every later entry moved by the change, so every later row shows others.
    const int first = std::max(0, from) / _columns;
    const int last = std::min(before, after) - 1;
    if (first <= last)
        emit dataChanged(index(first), index(last));
    SetEntries(SourceCount());
}

int GridRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _rows;
}

QVariant GridRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _rows || !_source)
        return {};
    const int first = index.row() * _columns;
    if (role == FirstRole)
        return first;
    if (role != ItemsRole || _itemRole < 0)
        return {};
    QVariantList items;
    // The last row stops at the source's end: 7 entries in 3 columns give row 2 only entry 6. The
    // range can be empty if the source has shrunk before the rows followed.
    const int end = std::min(first + _columns, SourceCount());
    items.reserve(std::max(0, end - first));
    for (int i = first; i < end; ++i)
        items.append(_source->data(_source->index(i, 0), _itemRole));
    return items;
}

QHash<int, QByteArray> GridRows::roleNames() const
{
    return {{ItemsRole, QByteArrayLiteral("items")}, {FirstRole, QByteArrayLiteral("first")}};
}

} // namespace Kestrova::Controls
