#pragma once

#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QAbstractListModel>
#include <QPointer>

#include <memory>
#include <vector>

namespace Kestrova::Views::Workspace::Chrome {

class TitleBarViewItem;

// Title bar tabs as QML sees them: one bridge per tab under the role "tab",
// made once per row so a row follows its tab's changes. Moves stay moves, so
// a dragged tab keeps its delegate. UI thread only.
class TitleBarTabListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using ItemPtr = std::shared_ptr<TitleBarViewItem>;
    using Collection = Shared::Types::Collections::ObservableCollection<ItemPtr>;

    // The collection must outlive the model.
    explicit TitleBarTabListModel(const Collection& items, QObject* parent = nullptr);
    ~TitleBarTabListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::UserRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row
    {
        ItemPtr Item;
        QPointer<QObject> Bridge;
    };

    Row MakeRow(const ItemPtr& item);
    void Drop(Row& row);
    void Reset();

    const Collection& _items;
    std::vector<Row> _rows;
    Shared::Types::Framework::EventConnection _changed;
};

} // namespace Kestrova::Views::Workspace::Chrome
