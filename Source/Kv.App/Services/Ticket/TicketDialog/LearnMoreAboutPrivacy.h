#pragma once

#include "Kv.App/Services/IManagedDialogExtraContentView.h"

#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Services::Ticket::TicketDialog {

// The privacy note under the ticket's upload question: markup only.
class LearnMoreAboutPrivacy final : public IManagedDialogExtraContentView
{
public:
    // A new note owned by owner; none when the markup fails.
    static QPointer<QQuickItem> Create(QObject* owner);
};

} // namespace Kestrova::Services::Ticket::TicketDialog
