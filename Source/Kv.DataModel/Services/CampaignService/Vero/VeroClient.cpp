/*
 * Builds one HTTP request per accepted call and brings it to the transport. The public calls
 * filter their input, assemble a multipart body and end in Queue, which enqueues while consent is
 * on and otherwise goes to the transport directly. The queue runs Process on a batch, and the
 * events Process returns are the ones to try again. Process works on the shared Wire, so a running
 * batch does not depend on the client's lifetime.
 */
#include "Kv.DataModel/Services/CampaignService/Vero/VeroClient.h"

#include "Kv.DataModel/Services/CampaignService/CampaignStatusName.h"
#include "Kv.Shared.Types/StringExtensions.h"

namespace Kestrova::Services::CampaignService::Vero {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::StringExtensions;
using Telemetry::TelemetryRequest;
using Telemetry::TelemetryResult;
using Batch = std::vector<std::shared_ptr<VeroEvent>>;

VeroClient::VeroClient(std::shared_ptr<IOperatingSystemInfo> info, std::shared_ptr<Telemetry::TelemetryTransport> transport,
                       QString apiKey, QString deviceId)
    : _transport(std::move(transport))
    , _apiKey(std::move(apiKey))
    , _deviceId(std::move(deviceId))
    , _wire(std::make_shared<Wire>(Wire{_transport, _apiKey}))
{
    // Captures the wire and not this, since a batch may still be running when the client is
    // destroyed.
    _queue = CampaignBackgroundQueue<VeroEvent>::Create(std::move(info), &VeroClient::ShouldQueueEvent,
                                                        [wire = _wire](Batch events) { return Process(wire, std::move(events)); });
    if (const auto& gate = _transport->Gate()) {
        // When consent is withdrawn, the events still waiting are taken out of the queue and
        // passed to the transport's Drop. Switching on needs no action, because Queue checks the
        // gate for each event.
        _consent = gate->ConsentChanged.Subscribe([this](bool on) {
            if (on)
                return;
            for (const auto& event : _queue->Clear())
                _transport->Drop(CreateRequest(*event));
        });
    }
}

VeroClient::~VeroClient()
{
    // The handler uses this and _queue, so it is disconnected before the queue is closed and the
    // members go away.
    _consent.Disconnect();
    _queue->Close(std::chrono::milliseconds(0));
}

bool VeroClient::IsValidEmail(const QString& email)
{
    return !StringExtensions::IsNullOrWhiteSpace(email) && StringExtensions::IsValidEmailAddress(email);
}

// A user without an analytics id goes under the device id: "" becomes _deviceId, "u1" stays "u1".
QString VeroClient::RequestUserId(const QString& analyticsId) const
{
    return analyticsId.isEmpty() ? _deviceId : analyticsId;
}

// An empty userId leaves the id part out. Send and AliasUser ask for that because they place the
// id in a part of their own.
CampaignMultipart VeroClient::CreateMultipartContent(const QString& userId) const
{
    CampaignMultipart body(true);
    body.AddText(QStringLiteral("auth_token"), _apiKey);
    if (!StringExtensions::IsNullOrWhiteSpace(userId))
        body.AddText(QStringLiteral("id"), userId);
    return body;
}

void VeroClient::Send(const QString& eventName, std::shared_ptr<const CampaignEventData> data, const QString& analyticsId,
                      const QString& email)
{
    if (!data || !IsValidEmail(email))
        return;
    CampaignMultipart body = CreateMultipartContent(QString());
    nlohmann::ordered_json identity = nlohmann::ordered_json::object();
    identity["id"] = CampaignJsonText(RequestUserId(analyticsId));
    identity["email"] = nullptr;
    body.AddJson(QStringLiteral("identity"), CampaignJsonBytes(identity));
    body.AddJson(QStringLiteral("data"), CampaignJsonBytes(data->ToJson(JsonSettings())));
    body.AddText(QStringLiteral("event_name"), eventName);
    Queue(EventTrackPath, body, RequestType::Post);
}

void VeroClient::Identify(const CampaignUserDataPrivate& data, const QString& analyticsId, const QString& email)
{
    if (!IsValidEmail(email))
        return;
    // The profile's address: the lists the user is put on mail it.
    CampaignMultipart body = CreateMultipartContent(RequestUserId(analyticsId));
    body.AddText(QStringLiteral("email"), email);
    body.AddJson(QStringLiteral("data"), CampaignJsonBytes(data.ToJson(JsonSettings())));
    // The address is in this body, so its UTF-8 bytes go along as a personal text and
    // CreateRequest lists them among the secret texts.
    Queue(UserTrackPath, body, RequestType::Post, {email.toUtf8()});
}

void VeroClient::SetTags(const QString& analyticsId, const QString& email, const std::optional<QStringList>& addTags,
                         const std::optional<QStringList>& removeTags)
{
    if (!IsValidEmail(email))
        return;
    CampaignMultipart body = CreateMultipartContent(RequestUserId(analyticsId));
    body.AddJson(QStringLiteral("add"), CampaignJsonBytes(CampaignJsonList(addTags)));
    body.AddJson(QStringLiteral("remove"), CampaignJsonBytes(CampaignJsonList(removeTags)));
    Queue(TagsPath, body, RequestType::Put);
}

// Asks the service to replace the device id, under which RequestUserId files a user without an
// analytics id, by the real user id. No address is needed, and a blank id is ignored.
void VeroClient::AliasUser(const QString& userId)
{
    if (StringExtensions::IsNullOrWhiteSpace(userId))
        return;
    CampaignMultipart body = CreateMultipartContent(QString());
    body.AddText(QStringLiteral("id"), _deviceId);
    body.AddText(QStringLiteral("new_id"), userId);
    Queue(ReidentifyPath, body, RequestType::Put);
}

void VeroClient::Queue(const QString& path, const CampaignMultipart& body, RequestType type,
                       std::vector<QByteArray> personalTexts)
{
    auto event = std::make_shared<VeroEvent>(path, body.Body(), body.ContentType(), type, std::move(personalTexts));
    // Without a gate, or with consent off, the transport gets the request at once and without a
    // callback, so it is not retried from here.
    if (!_transport->Gate() || !_transport->Gate()->IsOn()) {
        _transport->Submit(CreateRequest(*event));
        return;
    }
    _queue->Enqueue(std::move(event));
}

Shared::Types::Async::SharedTask<void> VeroClient::Flush() { return _queue->Flush(FlushDelay); }

// Accepts an event only into an empty batch, which keeps a batch to a single request.
bool VeroClient::ShouldQueueEvent(const std::shared_ptr<VeroEvent>&, const Batch& events) { return events.empty(); }

TelemetryRequest VeroClient::CreateRequest(const VeroEvent& event) const { return CreateRequest(_apiKey, event); }

TelemetryRequest VeroClient::CreateRequest(const QString& apiKey, const VeroEvent& event)
{
    TelemetryRequest request;
    request.Channel = Telemetry::TelemetryChannel::CampaignProfiles;
    request.Path = event.Uri;
    request.Body = event.Content;
    request.ContentType = event.ContentType;
    request.Method = event.Type == RequestType::Put ? QByteArrayLiteral("PUT") : QByteArrayLiteral("POST");
    request.SecretTexts = {apiKey.toUtf8()};
    request.SecretTexts.insert(request.SecretTexts.end(), event.PersonalTexts.begin(), event.PersonalTexts.end());
    return request;
}

Shared::Types::Async::SharedTask<Batch> VeroClient::ProcessEvents(Batch events) { return Process(_wire, std::move(events)); }

Shared::Types::Async::SharedTask<Batch> VeroClient::Process(std::shared_ptr<Wire> wire, Batch events)
{
    Batch failed;
    QString response;
    bool raised = false;
    for (const auto& event : events) {
        if (!event || (event->Type != RequestType::Put && event->Type != RequestType::Post))
            continue;
        Shared::Types::Async::TaskCompletionSource<TelemetryResult> answered;
        {
            // The strong reference ends with this block, before the await, so a batch waiting for
            // an answer does not keep the transport alive. If the transport is already gone, the
            // batch ends with nothing to retry.
            const auto transport = wire->Transport.lock();
            if (!transport)
                co_return Batch{};
            transport->Submit(CreateRequest(wire->ApiKey, *event),
                              [answered](TelemetryResult result) { answered.TrySetResult(std::move(result)); });
        }
        const TelemetryResult result = co_await answered.Task();
        if (!result.Retry())
            continue;
        failed.push_back(event);
        // A retry result marked Sent has an answer from the service worth logging, and the last
        // one wins; a retry for another reason raises the log entry to an error.
        if (result.Disposition == Telemetry::TelemetryDisposition::Sent)
            response = QStringLiteral("%1 - %2").arg(CampaignStatusName(result.Status), QString::fromUtf8(result.Body));
        else
            raised = true;
    }
    // Logs only once the attempts reach MaxAttempts: with a limit of 3, counts 1 and 2 stay silent
    // and 3 is logged. The first failed event stands for the batch.
    if (!failed.empty() && failed.front()->Attempts() > CampaignBackgroundQueue<VeroEvent>::MaxAttempts - 1) {
        auto log = Logger::WithProperty(QStringLiteral("Events"), static_cast<int>(events.size()))
                       .WithProperty(QStringLiteral("Failed"), static_cast<int>(failed.size()));
        if (!response.isEmpty())
            log.WithProperty(QStringLiteral("Response"), response);
        if (raised)
            log.AsError(QStringLiteral("Failed to send analytics to Vero.")).Write();
        else
            log.AsWarning(QStringLiteral("Failed to send analytics to Vero.")).Write();
    }
    co_return failed;
}

} // namespace Kestrova::Services::CampaignService::Vero
