#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Controls::HyperLinks {

class HyperLinkPanelViewModel;

// The link editing panel as a modal's content.
class HyperLinkModal final : public Services::Modal::IModalContent
{
public:
    // Fails naming "viewModel" without one.
    explicit HyperLinkModal(std::shared_ptr<HyperLinkPanelViewModel> viewModel);
    ~HyperLinkModal() override;
    HyperLinkModal(const HyperLinkModal&) = delete;
    HyperLinkModal& operator=(const HyperLinkModal&) = delete;

    QQuickItem* Item() const override { return _item.data(); }
    const std::shared_ptr<HyperLinkPanelViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<HyperLinkPanelViewModel> _viewModel;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Controls::HyperLinks
