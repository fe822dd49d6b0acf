#include "Kv.App/Services/Ticket/GoogleFormsSubmissionService.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"


#include <algorithm>

namespace Kestrova::Services::Ticket {

using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::InvalidOperationException;
using Shared::Diagnostics::Logging::Logger;

namespace {

bool FormAnswerIsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Reason names of the common statuses; others go by their number.
QString FormStatusName(int status)
{
    switch (status) {
    case 400: return QStringLiteral("BadRequest");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("NotFound");
    case 405: return QStringLiteral("MethodNotAllowed");
    case 408: return QStringLiteral("RequestTimeout");
    case 413: return QStringLiteral("RequestEntityTooLarge");
    case 429: return QStringLiteral("TooManyRequests");
    case 500: return QStringLiteral("InternalServerError");
    case 502: return QStringLiteral("BadGateway");
    case 503: return QStringLiteral("ServiceUnavailable");
    case 504: return QStringLiteral("GatewayTimeout");
    default: return QString::number(status);
    }
}

} // namespace

GoogleFormsSubmissionService::GoogleFormsSubmissionService(QString formUrl)
    : GoogleFormsSubmissionService(std::move(formUrl), nullptr)
{
}

GoogleFormsSubmissionService::GoogleFormsSubmissionService(QString formUrl, std::unique_ptr<IHttpClient> client)
    : _baseUrl(std::move(formUrl))
    , _client(std::move(client))
{
    if (_baseUrl.isEmpty())
        throw ArgumentNullException(QStringLiteral("formUrl"));
    if (!_client) {
        HttpClientWrapper::Options options;
        options.Timeout = std::chrono::seconds(30);
        options.MaxResponseSize = 4 * 1024 * 1024;
        _client = std::make_unique<HttpClientWrapper>(options);
    }
}

GoogleFormsSubmissionService::~GoogleFormsSubmissionService() = default;

void GoogleFormsSubmissionService::SetFieldValues(const Fields& data)
{
    if (std::any_of(data.begin(), data.end(), [](const auto& pair) { return FormAnswerIsBlank(pair.first); }))
        throw ArgumentException(QStringLiteral("Empty keys are invalid"), QStringLiteral("data"));
    for (const auto& [key, value] : data) {
        if (FormAnswerIsBlank(value))
            continue;
        if (std::any_of(_field.begin(), _field.end(), [&](const auto& pair) { return pair.first == key; }))
            throw InvalidOperationException(QStringLiteral("An item with the same key has already been added: ") + key);
        _field.emplace_back(key, value);
    }
}

void GoogleFormsSubmissionService::SetCheckboxValues(const QString& key, const QStringList& values)
{
    if (FormAnswerIsBlank(key))
        throw ArgumentNullException(QStringLiteral("key"));
    QStringList kept;
    for (const QString& value : values)
        if (!FormAnswerIsBlank(value))
            kept.append(value);
    const auto found = std::find_if(_checkbox.begin(), _checkbox.end(), [&](const auto& pair) { return pair.first == key; });
    if (found != _checkbox.end())
        found->second = std::move(kept);
    else
        _checkbox.emplace_back(key, std::move(kept));
}

QByteArray GoogleFormsSubmissionService::Encode(const QString& text)
{
    // Unreserved characters stay; a blank is the form's "+".
    return QUrl::toPercentEncoding(text).replace("%20", "+");
}

QByteArray GoogleFormsSubmissionService::Body() const
{
    QByteArray body;
    for (const auto& [key, value] : _field) {
        if (!body.isEmpty())
            body += '&';
        body += Encode(key) + '=' + Encode(value);
    }
    return body;
}

QUrl GoogleFormsSubmissionService::Address() const
{
    if (_checkbox.empty())
        return QUrl(_baseUrl);
    QByteArray query;
    for (const auto& [key, values] : _checkbox) {
        for (const QString& value : values) {
            if (!query.isEmpty())
                query += '&';
            query += Encode(key) + '=' + Encode(value);
        }
    }
    // The query is already encoded; the address keeps it as it is.
    return QUrl::fromEncoded(_baseUrl.toUtf8() + '?' + query, QUrl::StrictMode);
}

QCoro::Task<HttpResponseMessage> GoogleFormsSubmissionService::SubmitAsync()
{
    if (_field.empty() && _checkbox.empty())
        throw InvalidOperationException(QStringLiteral("No data has been set to submit"));
    HttpRequestMessage request;
    request.Method = HttpMethod::Post;
    request.Uri = Address();
    request.Content = Body();
    request.ContentType = QByteArrayLiteral("application/x-www-form-urlencoded");
    auto sending = _client->SendRequestAsync(std::move(request));
    HttpResponseMessage response = co_await std::move(sending);
    if (response.IsSuccessStatusCode()) {
        Logger::AsInformation(QStringLiteral("Google form data was submitted sucessfully")).Write();
        co_return response;
    }
    // The answers hold names, e-mail addresses and comments: the log, which
    // may leave the machine, gets their keys and lengths only.
    QStringList answers;
    for (const auto& [key, value] : _field)
        answers.append(QStringLiteral("%1=(%2 characters)").arg(key).arg(value.size()));
    const QString address = QString::fromUtf8(Address().toEncoded(QUrl::RemoveQuery))
                            + (_checkbox.empty() ? QString() : QStringLiteral("?(%1 answers)").arg([this] {
                                   qsizetype count = 0;
                                   for (const auto& pair : _checkbox)
                                       count += pair.second.size();
                                   return count;
                               }()));
    Logger::AsError(QStringLiteral("Failed to submit Google form\n%1: %2\n%3\n%4")
                        .arg(FormStatusName(response.StatusCode), response.ReasonPhrase, address,
                             answers.join(QLatin1Char('\n'))))
        .Write();
    co_return response;
}

} // namespace Kestrova::Services::Ticket
