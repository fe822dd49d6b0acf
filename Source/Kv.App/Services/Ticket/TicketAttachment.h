#pragma once

#include "Kv.App/Services/Ticket/TicketDialog/TicketAttachmentViewModel.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Services::Ticket {

// One attached file in the ticket dialog. Starts its upload when it first
// enters a window; shows the state the upload is in.
class TicketAttachment final
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit TicketAttachment(std::shared_ptr<TicketDialog::TicketAttachmentViewModel> viewModel);
    ~TicketAttachment();
    TicketAttachment(const TicketAttachment&) = delete;
    TicketAttachment& operator=(const TicketAttachment&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<TicketDialog::TicketAttachmentViewModel>& ViewModel() const { return _viewModel; }

private:
    void OnLoaded();

    std::shared_ptr<TicketDialog::TicketAttachmentViewModel> _viewModel;
    QPointer<QQuickItem> _face;
    Shared::Types::Framework::EventConnection _changes;
    QMetaObject::Connection _windowChanged;
    bool _loaded = false;
};

} // namespace Kestrova::Services::Ticket
