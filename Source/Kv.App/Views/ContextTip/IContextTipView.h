#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

class QQuickItem;

namespace Kestrova::Views::ContextTip {

// A small panel explaining a feature; the window's screen state says which
// one shows.
class IContextTipView
{
public:
    virtual ~IContextTipView() = default;

    // What the tip placeholder shows; null when the markup failed.
    virtual QQuickItem* Item() const = 0;
    // Completes once the tip's fade-out has finished.
    virtual Shared::Types::Async::SharedTask<void> DoCloseAnimations() = 0;
    // Asks the screen state to close the tip.
    virtual void Close() = 0;
};

} // namespace Kestrova::Views::ContextTip
