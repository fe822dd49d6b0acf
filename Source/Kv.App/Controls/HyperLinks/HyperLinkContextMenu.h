#pragma once

#include "Kv.App/Controls/HyperLinks/HyperLinkMenuHost.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Controls::HyperLinks {

// The link menu's view: its markup's item, placed by the selection service
// through its render transform. The item goes with the view.
class HyperLinkContextMenu final : public IHyperLinkMenuView
{
public:
    HyperLinkContextMenu();
    ~HyperLinkContextMenu() override;
    HyperLinkContextMenu(const HyperLinkContextMenu&) = delete;
    HyperLinkContextMenu& operator=(const HyperLinkContextMenu&) = delete;

    void SetViewModel(std::shared_ptr<HyperLinkContextMenuViewModel> viewModel) override;
    void SetRenderTransform(const Shared::Types::Geometry::Matrix2D& transform) override;
    QQuickItem* Item() const override { return _item.data(); }
    const std::shared_ptr<HyperLinkContextMenuViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<HyperLinkContextMenuViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    QPointer<QObject> _bridge;
};

} // namespace Kestrova::Controls::HyperLinks
