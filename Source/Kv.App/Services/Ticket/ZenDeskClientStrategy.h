#pragma once

#include "Kv.App/Services/Ticket/ITicketClientStrategy.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Kestrova::Services {
struct HttpProgressRecord;
}

namespace Kestrova::Services::Ticket {

// Issues and their files to the help desk. A new HTTP client per request;
// no state between requests.
class ZenDeskClientStrategy final : public ITicketClientStrategy
{
public:
    // The help desk tenant's value of the product platform field.
    static constexpr const char* PlatformFieldValue = "windows_";

    // helpDeskAddress: scheme and host. One that is not allowed makes every
    // request fail with InvalidOperationException before anything leaves.
    explicit ZenDeskClientStrategy(QString helpDeskAddress);

    QCoro::Task<TicketUploadResult> UploadFile(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                               TicketUploadProgress progress,
                                               std::stop_token cancellationToken) override;
    bool CanUploadFiles() const override { return true; }
    QCoro::Task<bool> SubmitTicket(std::shared_ptr<ITicket> ticket, QString additionalInfo) override;

    // The request's body, members in the help desk's order.
    static QByteArray RequestJson(const ITicket& ticket, const QString& additionalInfo);

    // One transfer step as a percentage: sending 0 to 50, waiting 90,
    // receiving 90 to 100; none where the total is unknown. waitingReported
    // keeps the waiting step to one report.
    static std::optional<int> ProgressPercent(const HttpProgressRecord& record, bool& waitingReported);

private:
    QString Base() const;

    QString _address;
};

} // namespace Kestrova::Services::Ticket
