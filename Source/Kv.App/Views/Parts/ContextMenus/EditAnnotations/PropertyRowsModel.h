#pragma once

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/IEditablePropertyVM.h"

#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

namespace Kestrova::Views::Parts::ContextMenus {

// The property editor's rows: per property view model its row template
// (by class; -1, an empty row, for a class of no template), its title and
// the values its preview shows, each row refreshed when its view model
// changes.
class PropertyRowsModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using Item = std::shared_ptr<IEditablePropertyVM>;
    using Source = ::Kestrova::Shared::Types::Collections::ObservableCollection<Item>;

    enum Roles {
        KindRole = Qt::UserRole + 1,
        TitleRole,
        ColorRole,
        OpacityRole,
        IsMultiColorRole,
        IsTransparentRole,
        SizeRole,
        IsMultiSizeRole,
        ValueRole,
    };

    explicit PropertyRowsModel(QObject* parent = nullptr);
    ~PropertyRowsModel() override;

    // Follows the list until another one is given (or none).
    void SetSource(const Source* source);
    const std::vector<Item>& Items() const { return _items; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row template of an item; -1 (logged) for one of no template.
    static int KindOf(const IEditablePropertyVM* item);

signals:
    // The rows were built anew from the list.
    void rowsReset();

private:
    void Reload();

    const Source* _source = nullptr;
    std::vector<Item> _items;
    std::vector<int> _kinds;
    std::vector<::Kestrova::Shared::Types::Framework::EventConnection> _itemChanges;
    ::Kestrova::Shared::Types::Framework::EventConnection _listChanges;
};

} // namespace Kestrova::Views::Parts::ContextMenus
