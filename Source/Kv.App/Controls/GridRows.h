#pragma once

#include <QAbstractListModel>
#include <QMetaObject>
#include <QPointer>

namespace Kestrova::Controls {

// A list model's entries in rows of `columns`, for a grid shown as a list
// view of rows: that view keeps the rows that scroll out and fills them
// again with the entries scrolling in, where a grid view makes each tile
// anew. A row's `first` is the source index of its first entry; its
// `items` are the source's "item" values of its entries in order (the last
// row may hold fewer; none where the source has no "item" role).
class GridRows : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* source READ Source WRITE SetSource NOTIFY sourceChanged)
    Q_PROPERTY(int columns READ Columns WRITE SetColumns NOTIFY columnsChanged)
    Q_PROPERTY(int entryCount READ EntryCount NOTIFY entryCountChanged)

public:
    enum Roles { ItemsRole = Qt::UserRole + 1, FirstRole };

    explicit GridRows(QObject* parent = nullptr);

    QAbstractItemModel* Source() const { return _source; }
    void SetSource(QAbstractItemModel* value);
    int Columns() const { return _columns; }
    // Below one counts as one.
    void SetColumns(int value);
    // The source's entries, as the rows last reported them.
    int EntryCount() const { return _entries; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void columnsChanged();
    void entryCountChanged();

private:
    int RowsFor(int entries) const { return entries <= 0 ? 0 : (entries + _columns - 1) / _columns; }
    int SourceCount() const;
    // The source changed from entry `from` on: the row count follows it and
    // the rows from that entry's on are read again.
    void SourceChangedFrom(int from);
    void Reset();
    void SetEntries(int value);

    QPointer<QAbstractItemModel> _source;
    int _itemRole = -1;
    int _columns = 1;
    int _rows = 0;
    int _entries = 0;
    QList<QMetaObject::Connection> _connections;
};

} // namespace Kestrova::Controls
