/*
 * Builds ticket data either from a given dialog type or from a document host, which always means
 * an issue.
 */
#include "Kv.DataModel/Services/Ticket/TicketData.h"

#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

namespace Kestrova::Services {

TicketData::TicketData(Enumerations::TicketDialogType type)
    : _type(type)
{
}

TicketData::TicketData(std::shared_ptr<IDocumentHost> documentHost)
    : _type(Enumerations::TicketDialogType::Issue), _documentHost(std::move(documentHost))
{
}

} // namespace Kestrova::Services
