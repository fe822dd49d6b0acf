#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include <memory>

namespace Kestrova::Services {

class IDocumentHost;

// What the ticket dialog collects, and the document a report concerns.
// Read only once made.
class TicketData
{
public:
    // No document.
    explicit TicketData(Enumerations::TicketDialogType type);
    // Always an issue; the host may be null.
    explicit TicketData(std::shared_ptr<IDocumentHost> documentHost);

    Enumerations::TicketDialogType Type() const { return _type; }
    const std::shared_ptr<IDocumentHost>& DocumentHost() const { return _documentHost; }

private:
    Enumerations::TicketDialogType _type;
    std::shared_ptr<IDocumentHost> _documentHost;
};

} // namespace Kestrova::Services
