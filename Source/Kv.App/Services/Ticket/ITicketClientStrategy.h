#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services::Ticket {

class ITicket;

// The upload token, or none with the back-end's reason.
struct TicketUploadResult
{
    std::optional<QString> Token;
    QString Error;
};

// Whole percentages, 0 to 100, called on the thread that started the upload.
using TicketUploadProgress = std::function<void(int)>;

// Where a ticket goes.
class ITicketClientStrategy
{
public:
    virtual ~ITicketClientStrategy() = default;

    virtual QCoro::Task<TicketUploadResult> UploadFile(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                       TicketUploadProgress progress,
                                                       std::stop_token cancellationToken) = 0;
    virtual bool CanUploadFiles() const = 0;
    // True when the back-end took the ticket.
    virtual QCoro::Task<bool> SubmitTicket(std::shared_ptr<ITicket> ticket, QString additionalInfo) = 0;
};

} // namespace Kestrova::Services::Ticket
