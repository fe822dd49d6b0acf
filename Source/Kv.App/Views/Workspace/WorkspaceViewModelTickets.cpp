// The workspace's report commands: an issue about the shown document, or a
// suggestion, each in the window's ticket dialog.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/Ticket/ITicketService.h"

namespace Kestrova::Views::Workspace {

void WorkspaceViewModel::DoReportIssue()
{
    if (_windowServices.Tickets)
        _windowServices.Tickets->PromptDialog(Enumerations::TicketDialogType::Issue);
}

void WorkspaceViewModel::DoShowSuggestionForm()
{
    if (_windowServices.Tickets)
        _windowServices.Tickets->PromptDialog(Enumerations::TicketDialogType::Suggestion);
}

void WorkspaceViewModel::AddTicketOperations(WorkspaceOperations& operations)
{
    operations.DoReportIssue = [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->DoReportIssue();
    };
    operations.DoReportSuggestion = [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->DoShowSuggestionForm();
    };
}

} // namespace Kestrova::Views::Workspace
