/*
 * Joins the link menu's QML item to its view model through a bridge object that this class
 * creates, replaces and finally hands over together with the item.
 */
#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenu.h"

#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenuViewModel.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkQml.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QMatrix4x4>

namespace Kestrova::Controls::HyperLinks {

HyperLinkContextMenu::HyperLinkContextMenu()
    : _item(CreateHyperLinkItem<HyperLinkContextMenuViewModel>("HyperLinkContextMenu.qml", nullptr))
{
    if (_item) {
        _item->setObjectName(QStringLiteral("_HyperlinkContextMenu"));
        // Above the page's own layers.
        _item->setZ(100);
    }
}

HyperLinkContextMenu::~HyperLinkContextMenu()
{
    // The bridge goes with the face, after the bindings that read it.
    Shared::Services::Controls::RetireItem(_item, _bridge);
}

void HyperLinkContextMenu::SetViewModel(std::shared_ptr<HyperLinkContextMenuViewModel> viewModel)
{
    if (viewModel == _viewModel)
        return;
    QObject* bridge = viewModel ? new Shared::Foundation::Qml::ViewModelBridge(viewModel) : nullptr;
    // The item must get the new bridge, or null, before the old one is deleted; otherwise its
    // bindings could still read a deleted object.
    if (_item)
        _item->setProperty("viewModel", QVariant::fromValue(bridge));
    delete _bridge.data();
    _bridge = bridge;
    _viewModel = std::move(viewModel);
}

void HyperLinkContextMenu::SetRenderTransform(const Shared::Types::Geometry::Matrix2D& m)
{
    if (!_item)
        return;
    // Matrix2D keeps its translation in M31 and M32, while QMatrix4x4 takes its values row by row
    // with the translation in the last column, so the 2D part is transposed. M31 = 10 and M32 = 20
    // move the item 10 right and 20 down.
    const QMatrix4x4 matrix(static_cast<float>(m.M11()), static_cast<float>(m.M21()), 0, static_cast<float>(m.M31()),
                            static_cast<float>(m.M12()), static_cast<float>(m.M22()), 0, static_cast<float>(m.M32()),
                            0, 0, 1, 0, 0, 0, 0, 1);
    _item->setProperty("menuTransform", QVariant::fromValue(matrix));
}

} // namespace Kestrova::Controls::HyperLinks
