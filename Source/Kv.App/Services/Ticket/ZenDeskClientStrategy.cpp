/*
 * Sends tickets and their attachments to a help desk over HTTP. A file is uploaded first and
 * yields a token; the tokens stored in the ticket are then listed in the request that SubmitTicket
 * posts, which is how the files get attached. Both calls obtain the address through Base, which
 * refuses an unusable one before a request is made. A refusal by the server comes back as a
 * result, while a missing argument, a bad address or an unreadable upload answer is thrown.
 */
#include "Kv.App/Services/Ticket/ZenDeskClientStrategy.h"

#include "Kv.App/Services/Ticket/ITicket.h"
#include "Kv.App/Services/Ticket/TicketDeploymentSettings.h"

#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace Kestrova::Services::Ticket {

namespace {

// Keeps a null string apart from an empty one: null becomes JSON null, empty becomes "". Other
// text is converted to UTF-8.
nlohmann::ordered_json HelpDeskText(const QString& text)
{
    if (text.isNull())
        return nullptr;
    return text.toStdString();
}

HttpClientWrapper::Options HelpDeskClientOptions()
{
    HttpClientWrapper::Options options;
    // Large logs on a slow line: give up only when nothing moves for long.
    options.Timeout = std::chrono::minutes(5);
    // 1,048,576 bytes. This limits the answer, not the file being sent.
    options.MaxResponseSize = 1024 * 1024;
    return options;
}

} // namespace

ZenDeskClientStrategy::ZenDeskClientStrategy(QString helpDeskAddress)
    : _address(std::move(helpDeskAddress))
{
}

QString ZenDeskClientStrategy::Base() const
{
    // Checked at every request and not in the constructor, so a strategy can be created with an
    // unusable address and fails only when used.
    const QString base = TicketDeploymentSettings::AllowedBase(_address);
    if (base.isEmpty())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No usable help desk address is set"));
    return base;
}

// Builds the body from the inside out: the parts first, then "request" around them, then the root.
// ordered_json keeps members in the order they were assigned, so moving an assignment changes the
// output.
QByteArray ZenDeskClientStrategy::RequestJson(const ITicket& ticket, const QString& additionalInfo)
{
    nlohmann::ordered_json requester;
    requester["email"] = HelpDeskText(ticket.EmailAddress());
    requester["name"] = HelpDeskText(ticket.UserName());
    nlohmann::ordered_json fields = nlohmann::ordered_json::array();
    // Appends one {"id": ..., "value": ...} entry. The id is 64 bits wide because some of the ids
    // below do not fit into 32.
    const auto field = [&fields](std::int64_t id, const char* value) {
        nlohmann::ordered_json entry;
        entry["id"] = id;
        entry["value"] = value;
        fields.push_back(std::move(entry));
    };
    field(40895808, "kestrova_pdf");
    field(360000549375, "issue");
    field(360024791535, PlatformFieldValue);
    // Created as an array explicitly, so a ticket without files sends [] and not null.
    nlohmann::ordered_json uploads = nlohmann::ordered_json::array();
    for (const QString& token : ticket.UploadFileToken())
        uploads.push_back(HelpDeskText(token));
    nlohmann::ordered_json comment;
    // Comments "Crash" with the info "v1" become "Crash\r\nv1"; the line break is there even when
    // one side is empty.
    comment["body"] = (ticket.Comments() + QStringLiteral("\r\n") + additionalInfo).toStdString();
    comment["uploads"] = std::move(uploads);
    nlohmann::ordered_json request;
    request["requester"] = std::move(requester);
    request["custom_fields"] = std::move(fields);
    request["subject"] = (QStringLiteral("In-app report: ") + ticket.Category()).toStdString();
    request["comment"] = std::move(comment);
    nlohmann::ordered_json root;
    root["request"] = std::move(request);
    return QByteArray::fromStdString(root.dump());
}

// Returns a value only when there is something to report. The caller keeps waitingReported for the
// length of one transfer and starts it as false.
std::optional<int> ZenDeskClientStrategy::ProgressPercent(const HttpProgressRecord& record, bool& waitingReported)
{
    if (record.Stage == HttpProgressStage::SendingContent) {
        // Without a positive total there is no share to compute, and this also avoids a division
        // by zero.
        if (!record.TotalBytesToSend || *record.TotalBytesToSend <= 0)
            return std::nullopt;
        if (record.BytesSent >= *record.TotalBytesToSend) {
            // All sent: what follows is the wait for the answer.
            if (waitingReported)
                return std::nullopt;
            waitingReported = true;
            return 90;
        }
        // volatile makes the quotient be stored and read back as a float, so the product uses the
        // value rounded to single precision. 25 of 100 bytes give 0.25, times 50 is 12.5, cut to
        // 12.
        const volatile float share = static_cast<float>(record.BytesSent) / static_cast<float>(*record.TotalBytesToSend);
        return static_cast<int>(share * 50.0f);
    }
    if (!record.TotalBytesToReceive || *record.TotalBytesToReceive <= 0)
        return std::nullopt;
    // Limits the count to the total, so the result cannot pass 100. 512 of 1024 bytes give 90 + 5
    // = 95.
    const qint64 received = std::min(record.BytesReceived, *record.TotalBytesToReceive);
    return 90 + static_cast<int>(static_cast<double>(received) / static_cast<double>(*record.TotalBytesToReceive) * 10.0);
}

QCoro::Task<TicketUploadResult> ZenDeskClientStrategy::UploadFile(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                                  TicketUploadProgress progress,
                                                                  std::stop_token cancellationToken)
{
    if (!file)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No file to upload"));
    // Fetched before anything else is prepared, so a bad address fails without touching the file.
    const QString base = Base();
    const QString path = file->Path();
    const QString name = file->Name();
    HttpRequestMessage request;
    request.Method = HttpMethod::Post;
    // The name is percent-encoded so that characters such as "&" or a space stay part of it:
    // "a&b.txt" is sent as "a%26b.txt". fromEncoded takes the bytes as already encoded, and strict
    // mode does not try to repair them.
    request.Uri = QUrl::fromEncoded(base.toUtf8() + QByteArrayLiteral("/api/v2/uploads.json?filename=")
                                        + QUrl::toPercentEncoding(name),
                                    QUrl::StrictMode);
    request.ContentType = QByteArrayLiteral("application/binary");
    // Opens the file when the body is asked for and gives a new device at each call, reading from
    // the start. It holds a copy of the path, not the IFile, and returns null when the file cannot
    // be opened.
    request.OpenBody = [path]() -> std::unique_ptr<QIODevice> {
        auto device = std::make_unique<QFile>(path);
        if (!device->open(QIODevice::ReadOnly))
            return nullptr;
        return device;
    };
    // Shared, so that copies of the observer use the same flag and the step at 90 is reported once
    // per upload.
    auto waiting = std::make_shared<bool>(false);
    HttpProgress observer;
    // Without a progress callback the observer stays empty.
    if (progress)
        observer = [progress, waiting](const HttpProgressRecord& record) {
            if (const auto percent = ProgressPercent(record, *waiting))
                progress(*percent);
        };
    // A local of the coroutine, so it lives on until the answer has arrived.
    HttpClientWrapper client(HelpDeskClientOptions());
    auto sending = client.SendRequestAsync(std::move(request), std::move(observer), cancellationToken);
    const HttpResponseMessage response = co_await std::move(sending);
    // A refused upload is not an exception: the result has no token and carries the server's
    // reason phrase.
    if (!response.IsSuccessStatusCode())
        co_return TicketUploadResult{std::nullopt, response.ReasonPhrase};
    // With exceptions switched off, broken JSON gives a discarded value that the next condition
    // tests for.
    const auto body = nlohmann::json::parse(response.Content.toStdString(), nullptr, false);
    // The order matters: each test runs only if the earlier ones passed, and indexing a constant
    // JSON value with a missing key is undefined, so contains has to come before it.
    if (body.is_discarded() || !body.is_object() || !body.contains("upload") || !body["upload"].is_object()
        || !body["upload"].contains("token") || !body["upload"]["token"].is_string())
        throw Shared::Diagnostics::FormatException(QStringLiteral("The help desk's upload answer has no token"));
    co_return TicketUploadResult{QString::fromStdString(body["upload"]["token"].get<std::string>()), QString()};
}

QCoro::Task<bool> ZenDeskClientStrategy::SubmitTicket(std::shared_ptr<ITicket> ticket, QString additionalInfo)
{
    if (!ticket)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No ticket to send"));
    HttpRequestMessage request;
    request.Method = HttpMethod::Post;
    request.Uri = QUrl(Base() + QStringLiteral("/api/v2/requests.json"));
    request.ContentType = QByteArrayLiteral("application/json");
    // The ticket is turned into bytes before the first wait, so edits made while the request is
    // under way do not change what is sent.
    request.Content = RequestJson(*ticket, additionalInfo);
    HttpClientWrapper client(HelpDeskClientOptions());
    auto sending = client.SendRequestAsync(std::move(request));
    const HttpResponseMessage response = co_await std::move(sending);
    // Any unsuccessful status gives false; the reason is not passed on.
    co_return response.IsSuccessStatusCode();
}

} // namespace Kestrova::Services::Ticket
