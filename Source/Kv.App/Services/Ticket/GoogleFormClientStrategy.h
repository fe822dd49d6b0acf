#pragma once

#include "Kv.App/Services/Ticket/ITicketClientStrategy.h"

#include <QString>

namespace Kestrova::Services::Ticket {

// A ticket's fields to a hosted form; takes no files. Fields the form has
// no key for are not sent.
class GoogleFormClientStrategy final : public ITicketClientStrategy
{
public:
    // The issue form's keys, or the suggestion form's five. formAddress is
    // the form's response address; empty fails every submission with
    // InvalidOperationException before anything leaves.
    GoogleFormClientStrategy(bool isIssue, QString formAddress);

    // Fails at once: the form takes no files.
    QCoro::Task<TicketUploadResult> UploadFile(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                               TicketUploadProgress progress,
                                               std::stop_token cancellationToken) override;
    bool CanUploadFiles() const override { return false; }
    QCoro::Task<bool> SubmitTicket(std::shared_ptr<ITicket> ticket, QString additionalInfo) override;

    // The pairs a submission hands the form service, in order.
    std::vector<std::pair<QString, QString>> Fields(const ITicket& ticket, const QString& additionalInfo) const;

private:
    QString _uri;
    QString _nameKey;
    QString _emailKey;
    QString _descriptionKey;
    QString _locationKey;
    QString _appVersionKey;
    QString _osVersionKey;
    QString _additionalInfoKey;
    QString _userIdKey;
    QString _cloudUserIdKey;
};

} // namespace Kestrova::Services::Ticket
