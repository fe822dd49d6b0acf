#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Controls::HyperLinks {

class HyperLinkPanelViewModel;

// The link editing panel as a modal's content, up and left of the
// window's centre (as far as the window leaves room), clear of the page's
// middle where the link usually is.
class HyperLinkModal final : public Services::Modal::IModalContent, public Services::Modal::IModalHasViewProperties
{
public:
    static constexpr double OffsetX = -300;
    static constexpr double OffsetY = -200;

    // Fails naming "viewModel" without one.
    explicit HyperLinkModal(std::shared_ptr<HyperLinkPanelViewModel> viewModel);
    ~HyperLinkModal() override;
    HyperLinkModal(const HyperLinkModal&) = delete;
    HyperLinkModal& operator=(const HyperLinkModal&) = delete;

    QQuickItem* Item() const override { return _item.data(); }
    AppData::UI::ModalViewProperties ViewProperties() const override;
    const std::shared_ptr<HyperLinkPanelViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<HyperLinkPanelViewModel> _viewModel;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Controls::HyperLinks
