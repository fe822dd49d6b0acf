#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <vector>

namespace Kestrova::Views::Parts::ContextMenus {

// The panel a property view model listens to. Attaching detaches from the
// panel before; detaching ends the subscriptions but keeps the panel, so
// the view model still knows where it was shown.
template <typename TPanel>
class PanelEventSource
{
public:
    TPanel* Panel() const { return _panel; }

    template <typename Subscribe>
    void Attach(TPanel& panel, Subscribe subscribe)
    {
        Detach();
        _panel = &panel;
        subscribe(panel, _connections);
    }
    void Detach() { _connections.clear(); }

private:
    TPanel* _panel = nullptr;
    std::vector<::Kestrova::Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Views::Parts::ContextMenus
