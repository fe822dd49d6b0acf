#pragma once

#include "Kv.App/Views/BannerStack/BannerStackItem.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QAbstractListModel>
#include <QPointer>

#include <memory>
#include <vector>

namespace Kestrova::Views::BannerStack {

class BannerStackViewModel;

// The stack's items for a Repeater, one role "banner" with each item's
// bridge; rows follow the view model's list one change at a time, so the
// delegates and their fades live on.
class BannerStackListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    BannerStackListModel(std::shared_ptr<BannerStackViewModel> viewModel, QObject* parent = nullptr);
    ~BannerStackListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QObject* MakeBridge(const std::shared_ptr<BannerStackItem>& item);
    void Reset();

    std::shared_ptr<BannerStackViewModel> _viewModel;
    std::vector<QPointer<QObject>> _bridges;
    Shared::Types::Framework::EventConnection _changed;
};

} // namespace Kestrova::Views::BannerStack
