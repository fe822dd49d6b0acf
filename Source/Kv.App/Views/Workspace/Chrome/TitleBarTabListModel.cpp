/*
 * Presents the collection of tabs to QML as a flat list with one bridge object per row. The rows
 * mirror the collection: they are filled once, and then each change event is translated into the
 * matching Qt row operation, so that untouched rows keep their bridges. An event that does not fit
 * the current rows leads to a full rebuild.
 */
#include "Kv.App/Views/Workspace/Chrome/TitleBarTabListModel.h"

#include "Kv.App/Views/Workspace/Chrome/TitleBarBindings.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewItem.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

namespace Kestrova::Views::Workspace::Chrome {

using Action = Shared::Types::Collections::NotifyCollectionChangedAction;

TitleBarTabListModel::TitleBarTabListModel(const Collection& items, QObject* parent)
    : QAbstractListModel(parent), _items(items)
{
    for (const auto& item : _items)
        _rows.push_back(MakeRow(item));
    _changed = _items.CollectionChanged.Subscribe(
        [this](const Shared::Types::Collections::CollectionChangedEventArgs<ItemPtr>& e) {
            // Indexes are checked against the rows as they were before the event; newAt equal to
            // count appends.
            const int count = static_cast<int>(_rows.size());
            const int newAt = e.NewStartingIndex();
            const int oldAt = e.OldStartingIndex();
            const int newCount = static_cast<int>(e.NewItems().size());
            const int oldCount = static_cast<int>(e.OldItems().size());
            if (e.Action() == Action::Add && newAt >= 0 && newAt <= count && newCount > 0) {
                // Qt wants the last row inclusive: two tabs added at 3 are rows 3 to 4.
                beginInsertRows({}, newAt, newAt + newCount - 1);
                for (int i = 0; i < newCount; ++i)
                    _rows.insert(_rows.begin() + newAt + i, MakeRow(e.NewItems()[i]));
                endInsertRows();
            } else if (e.Action() == Action::Remove && oldAt >= 0 && oldAt + oldCount <= count && oldCount > 0) {
                beginRemoveRows({}, oldAt, oldAt + oldCount - 1);
                // The removed rows are kept aside so that their bridges are dropped only after the
                // views have let go of the rows.
                std::vector<Row> gone(_rows.begin() + oldAt, _rows.begin() + oldAt + oldCount);
                _rows.erase(_rows.begin() + oldAt, _rows.begin() + oldAt + oldCount);
                endRemoveRows();
                for (auto& row : gone)
                    Drop(row);
            } else if (e.Action() == Action::Move && oldAt >= 0 && oldAt < count && newAt >= 0 && newAt < count &&
                       newCount == 1) {
                // Qt refuses a move onto itself, which would otherwise end in a needless reset.
                if (oldAt == newAt)
                    return;
                // Qt counts the destination in rows before the move.
                if (!beginMoveRows({}, oldAt, oldAt, {}, newAt > oldAt ? newAt + 1 : newAt)) {
                    Reset();
                    return;
                }
                // After the erase, newAt is the final place. Moving 0 to 2 in A B C D announces
                // destination 3 to Qt and gives B C A D.
                Row moved = _rows[oldAt];
                _rows.erase(_rows.begin() + oldAt);
                _rows.insert(_rows.begin() + newAt, moved);
                endMoveRows();
            } else if (e.Action() == Action::Replace && newAt >= 0 && newAt + newCount <= count && newCount == oldCount) {
                for (int i = 0; i < newCount; ++i) {
                    Drop(_rows[newAt + i]);
                    _rows[newAt + i] = MakeRow(e.NewItems()[i]);
                }
                emit dataChanged(index(newAt), index(newAt + newCount - 1));
            } else {
                Reset();
            }
        });
}

TitleBarTabListModel::~TitleBarTabListModel()
{
    // The handler captures this, so it is disconnected before the rows go.
    _changed.Disconnect();
}

TitleBarTabListModel::Row TitleBarTabListModel::MakeRow(const ItemPtr& item)
{
    // A null item still gets a row, without a bridge, so that row numbers keep matching the
    // collection.
    Row row{item, nullptr};
    if (item)
        row.Bridge = new Shared::Foundation::Qml::ViewModelBridge(TitleBarBindings::Bind(item), this);
    return row;
}

void TitleBarTabListModel::Drop(Row& row)
{
    // Deletion waits for the event loop, as QML may still be using the bridge in the current call.
    if (row.Bridge)
        row.Bridge->deleteLater();
    row.Bridge = nullptr;
}

void TitleBarTabListModel::Reset()
{
    beginResetModel();
    for (auto& row : _rows)
        Drop(row);
    _rows.clear();
    for (const auto& item : _items)
        _rows.push_back(MakeRow(item));
    endResetModel();
}

int TitleBarTabListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant TitleBarTabListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(_rows.size()) || role != Qt::UserRole)
        return {};
    return QVariant::fromValue<QObject*>(_rows[index.row()].Bridge.data());
}

QHash<int, QByteArray> TitleBarTabListModel::roleNames() const
{
    return {{Qt::UserRole, QByteArrayLiteral("tab")}};
}

} // namespace Kestrova::Views::Workspace::Chrome
