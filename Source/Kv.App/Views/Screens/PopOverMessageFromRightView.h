/*
 * Pairs one message view model with the QML item that shows it, and holds both for as long as the
 * view exists.
 */
#pragma once

#include "Kv.App/Views/Screens/PopOverMessageFromRightViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Screens {

// The message's face: slides in when made, out before it closes.
class PopOverMessageFromRightView final
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit PopOverMessageFromRightView(std::shared_ptr<PopOverMessageFromRightViewModel> viewModel);
    ~PopOverMessageFromRightView();
    // Not copyable, since two views would each retire the same item.
    PopOverMessageFromRightView(const PopOverMessageFromRightView&) = delete;
    PopOverMessageFromRightView& operator=(const PopOverMessageFromRightView&) = delete;

    // Null when the item could not be created, and also once it has been destroyed elsewhere,
    // because the QPointer clears itself.
    QQuickItem* Item() const { return _item; }
    const std::shared_ptr<PopOverMessageFromRightViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<PopOverMessageFromRightViewModel> _viewModel;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::Screens
