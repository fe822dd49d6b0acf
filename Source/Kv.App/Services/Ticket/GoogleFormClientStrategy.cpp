#include "Kv.App/Services/Ticket/GoogleFormClientStrategy.h"

#include "Kv.App/Services/Ticket/GoogleFormsSubmissionService.h"
#include "Kv.App/Services/Ticket/ITicket.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

namespace Kestrova::Services::Ticket {

GoogleFormClientStrategy::GoogleFormClientStrategy(bool isIssue, QString formAddress)
    : _uri(std::move(formAddress))
    , _nameKey(QStringLiteral("entry.2049610646"))
    , _emailKey(QStringLiteral("entry.1897553628"))
    , _descriptionKey(QStringLiteral("entry.1698132839"))
    , _locationKey(QStringLiteral("entry.62175536"))
{
    if (isIssue) {
        _appVersionKey = QStringLiteral("entry.136404370");
        _osVersionKey = QStringLiteral("entry.915748107");
        _additionalInfoKey = QStringLiteral("entry.1541016819");
        _userIdKey = QStringLiteral("entry.922259622");
        _cloudUserIdKey = QStringLiteral("entry.1940852697");
    } else {
        _appVersionKey = QStringLiteral("entry.1648981861");
    }
}

QCoro::Task<TicketUploadResult> GoogleFormClientStrategy::UploadFile(std::shared_ptr<Shared::Services::Storage::IFile>,
                                                                     TicketUploadProgress, std::stop_token)
{
    throw Shared::Diagnostics::NotSupportedException(QStringLiteral("The form takes no files"));
    co_return TicketUploadResult{};
}

std::vector<std::pair<QString, QString>> GoogleFormClientStrategy::Fields(const ITicket& ticket,
                                                                          const QString& additionalInfo) const
{
    std::vector<std::pair<QString, QString>> fields{{_nameKey, ticket.UserName()},
                                                    {_emailKey, ticket.EmailAddress()},
                                                    {_descriptionKey, ticket.Comments()},
                                                    {_locationKey, ticket.Category()}};
    const auto optional = [&fields](const QString& key, const QString& value) {
        if (!key.trimmed().isEmpty())
            fields.emplace_back(key, value);
    };
    optional(_appVersionKey, ticket.AppVersion());
    optional(_osVersionKey, ticket.OSVersion());
    optional(_additionalInfoKey, additionalInfo);
    optional(_userIdKey, ticket.UserId());
    optional(_cloudUserIdKey, ticket.CloudUserId().value_or(QString()));
    return fields;
}

QCoro::Task<bool> GoogleFormClientStrategy::SubmitTicket(std::shared_ptr<ITicket> ticket, QString additionalInfo)
{
    if (!ticket)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No ticket to send"));
    if (_uri.isEmpty())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No usable form address is set"));
    GoogleFormsSubmissionService service(_uri);
    service.SetFieldValues(Fields(*ticket, additionalInfo));
    auto posting = service.SubmitAsync();
    const HttpResponseMessage response = co_await std::move(posting);
    co_return response.IsSuccessStatusCode();
}

} // namespace Kestrova::Services::Ticket
