#pragma once

#include <QAbstractListModel>
#include <QMetaObject>
#include <QPointer>

namespace Kestrova::Views::Dashboard::v2 {

// The shown files in rows of `columns`, for the home screen's grid: a list
// view of rows keeps the rows that scroll out and fills them again with
// the files scrolling in, where a grid of tiles would make each tile anew.
// A row's `items` are the source's "item" values of its files in order
// (the last row may hold fewer); `first` is the source index of its first.
class DashboardGridRows : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* source READ Source WRITE SetSource NOTIFY sourceChanged)
    Q_PROPERTY(int columns READ Columns WRITE SetColumns NOTIFY columnsChanged)

public:
    enum Roles { ItemsRole = Qt::UserRole + 1, FirstRole };

    explicit DashboardGridRows(QObject* parent = nullptr);

    QAbstractItemModel* Source() const { return _source; }
    void SetSource(QAbstractItemModel* value);
    int Columns() const { return _columns; }
    // Below one counts as one.
    void SetColumns(int value);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void columnsChanged();

private:
    int RowsFor(int files) const { return files <= 0 ? 0 : (files + _columns - 1) / _columns; }
    int SourceCount() const;
    // The source changed from file `from` on: the row count follows it and
    // the rows from that file's on are read again.
    void SourceChangedFrom(int from);
    void Reset();

    QPointer<QAbstractItemModel> _source;
    int _itemRole = -1;
    int _columns = 1;
    int _rows = 0;
    QList<QMetaObject::Connection> _connections;
};

} // namespace Kestrova::Views::Dashboard::v2
