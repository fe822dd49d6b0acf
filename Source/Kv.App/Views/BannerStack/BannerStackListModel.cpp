/*
 * Mirrors the view model's observable list as rows of a Qt list model, with one bridge object per
 * item. The constructor copies the current items and then subscribes; a later single-item add,
 * remove or replace becomes the matching row notifications, and anything else rebuilds the list.
 * The bridges must keep the order and length of the view model's list, because event indexes are
 * applied to them directly.
 */
#include "Kv.App/Views/BannerStack/BannerStackListModel.h"

#include "Kv.App/Views/BannerStack/BannerStackViewModel.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

namespace Kestrova::Views::BannerStack {

using Action = Shared::Types::Collections::NotifyCollectionChangedAction;

BannerStackListModel::BannerStackListModel(std::shared_ptr<BannerStackViewModel> viewModel, QObject* parent)
    : QAbstractListModel(parent), _viewModel(std::move(viewModel))
{
    for (const auto& item : _viewModel->AvailableBanners())
        _bridges.emplace_back(MakeBridge(item));
    _changed = _viewModel->AvailableBanners().CollectionChanged.Subscribe(
        [this](const Shared::Types::Collections::CollectionChangedEventArgs<std::shared_ptr<BannerStackItem>>& e) {
            const int newAt = e.NewStartingIndex();
            const int oldAt = e.OldStartingIndex();
            const int count = static_cast<int>(_bridges.size());
            // An add may point one past the end: with 3 rows, index 3 appends, while a remove or
            // replace at 3 has no row and falls through to Reset.
            if (e.Action() == Action::Add && newAt >= 0 && newAt <= count && e.NewItems().size() == 1) {
                beginInsertRows({}, newAt, newAt);
                _bridges.insert(_bridges.begin() + newAt, MakeBridge(e.NewItems().front()));
                endInsertRows();
            } else if (e.Action() == Action::Remove && oldAt >= 0 && oldAt < count && e.OldItems().size() == 1) {
                beginRemoveRows({}, oldAt, oldAt);
                // Kept in a local so the bridge outlives its row; deleteLater then waits for the
                // event loop, after delegates have been told of the removal.
                auto bridge = _bridges[oldAt];
                _bridges.erase(_bridges.begin() + oldAt);
                endRemoveRows();
                if (bridge)
                    bridge->deleteLater();
            } else if (e.Action() == Action::Replace && newAt >= 0 && newAt < count && e.NewItems().size() == 1) {
                // A swap without animation: the row's delegate is made anew.
                beginRemoveRows({}, newAt, newAt);
                auto bridge = _bridges[newAt];
                _bridges.erase(_bridges.begin() + newAt);
                endRemoveRows();
                if (bridge)
                    bridge->deleteLater();
                beginInsertRows({}, newAt, newAt);
                _bridges.insert(_bridges.begin() + newAt, MakeBridge(e.NewItems().front()));
                endInsertRows();
            } else {
                Reset();
            }
        });
}

BannerStackListModel::~BannerStackListModel()
{
    // The handler captures a raw this, so it must be gone before the members are.
    _changed.Disconnect();
}

QObject* BannerStackListModel::MakeBridge(const std::shared_ptr<BannerStackItem>& item)
{
    // The model is the QObject parent, so bridges still in use are destroyed with it.
    return new Shared::Foundation::Qml::ViewModelBridge(item, this);
}

void BannerStackListModel::Reset()
{
    // A reset makes views recreate their delegates, which is why single changes avoid this path.
    beginResetModel();
    for (auto& bridge : _bridges)
        if (bridge)
            bridge->deleteLater();
    _bridges.clear();
    for (const auto& item : _viewModel->AvailableBanners())
        _bridges.emplace_back(MakeBridge(item));
    endResetModel();
}

int BannerStackListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, meaning a row, has no children.
    return parent.isValid() ? 0 : static_cast<int>(_bridges.size());
}

QVariant BannerStackListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(_bridges.size()) || role != Qt::UserRole)
        return {};
    return QVariant::fromValue<QObject*>(_bridges[index.row()].data());
}

QHash<int, QByteArray> BannerStackListModel::roleNames() const
{
    return {{Qt::UserRole, QByteArrayLiteral("banner")}};
}

} // namespace Kestrova::Views::BannerStack
