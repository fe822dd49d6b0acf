/*
 * Turns campaign events and user identifications into JSON requests and hands them to the
 * telemetry transport. With consent, a request waits in the background queue, which groups
 * requests through ShouldQueueEvent and sends each group through Process; without consent it goes
 * straight to the transport. Process returns the requests to be tried again, and the queue counts
 * the failures and decides which go back. Sending works on the shared Wire and not on the client,
 * so a send still running when the client is destroyed touches none of its members.
 */
#include "Kv.DataModel/Services/CampaignService/Amplitude/AmplitudeClient.h"

#include "Kv.DataModel/Services/CampaignService/CampaignMultipart.h"
#include "Kv.DataModel/Services/CampaignService/CampaignStatusName.h"

#include <QDateTime>
#include <QUuid>

namespace Kestrova::Services::CampaignService {

using Telemetry::TelemetryRequest;
using Telemetry::TelemetryResult;
using Shared::Diagnostics::Logging::Logger;
using Batch = std::vector<std::shared_ptr<AmplitudeEvent>>;

// The Wire copies _transport and _apikey from the members, not from the moved-from parameters,
// which works because both are declared before _wire. The session id is the construction time in
// milliseconds, so the events of one client instance share it.
AmplitudeClient::AmplitudeClient(std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo,
                                 std::shared_ptr<IPackageService> packageService,
                                 std::shared_ptr<Telemetry::TelemetryTransport> transport, QString apikey,
                                 QString anonymousId)
    : _operatingSystemInfo(std::move(operatingSystemInfo))
    , _packageService(std::move(packageService))
    , _transport(std::move(transport))
    , _apikey(std::move(apikey))
    , _anonymousId(std::move(anonymousId))
    , _sessionId(QDateTime::currentMSecsSinceEpoch())
    , _wire(std::make_shared<Wire>(Wire{_transport, _apikey, {}}))
{
    // The callback captures the Wire and not this, because a purge can outlive the client.
    _queue = CampaignBackgroundQueue<AmplitudeEvent>::Create(
        _operatingSystemInfo, &AmplitudeClient::ShouldQueueEvent,
        [wire = _wire](Batch events) { return Process(wire, std::move(events)); });
    // When consent is withdrawn, the waiting requests are taken out of the queue and dropped one
    // by one: three queued events lead to three Drop calls. A batch already taken by a purge is no
    // longer in the queue and is not affected here.
    if (const auto& gate = _transport->Gate()) {
        _consent = gate->ConsentChanged.Subscribe([this](bool on) {
            if (on)
                return;
            for (const auto& event : _queue->Clear())
                _transport->Drop(CreateRequest({event}));
        });
    }
}

// The order matters. The consent handler uses this and the queue, so it is disconnected first. The
// stop request then cuts short a pacing delay, and Close with a zero bound refuses further items
// without waiting for a running purge to finish.
AmplitudeClient::~AmplitudeClient()
{
    _consent.Disconnect();
    _wire->Stop.request_stop();
    _queue->Close(std::chrono::milliseconds(0));
}

// Builds the complete event at the time of the call, so "time" tells when the event was reported,
// not when it was uploaded. The ordered JSON type keeps members in the order they are assigned,
// and members without a value are written as null, not left out. The package service may be null;
// the operating system info must not be.
nlohmann::ordered_json AmplitudeClient::CreateEventDto(const QString& eventName, const CampaignEventData& data,
                                                       const QString& userId)
{
    const auto text = [](const QString& value) { return CampaignJsonText(value); };
    nlohmann::ordered_json e = nlohmann::ordered_json::object();
    e["user_id"] = text(userId);
    e["device_id"] = text(_anonymousId);
    e["event_type"] = text(eventName);
    e["time"] = QDateTime::currentMSecsSinceEpoch();
    e["event_properties"] = data.ToJson(JsonSettings());
    e["user_properties"] = nullptr;
    e["groups"] = nullptr;
    e["app_version"] = text(_packageService ? _packageService->AppVersion().toString() : QString());
    e["platform"] = CampaignPlatform;
    e["os_name"] = nullptr;
    e["os_version"] = text(_operatingSystemInfo->OperatingSystemVersion().toString());
    e["device_brand"] = text(_operatingSystemInfo->DeviceFamily());
    e["device_manufacturer"] = text(_operatingSystemInfo->DeviceManufacturer());
    e["device_model"] = text(_operatingSystemInfo->DeviceModel());
    for (const char* name : {"carrier", "country", "region", "city", "dma", "language"})
        e[name] = nullptr;
    e["price"] = 0.0f;
    e["quantity"] = 0;
    e["revenue"] = 0.0f;
    e["productId"] = nullptr;
    e["revenueType"] = nullptr;
    e["location_lat"] = 0.0;
    e["location_lng"] = 0.0;
    e["ip"] = "$remote";
    for (const char* name : {"idfa", "idfv", "adid", "android_id"})
        e[name] = nullptr;
    // fetch_add returns the value before the increment, so the first event gets 1 and the next 2,
    // and concurrent callers get different numbers. Counting starts again with a new client.
    e["event_id"] = _nextEventId.fetch_add(1);
    e["session_id"] = _sessionId;
    // Made once per event and stored with it, so a retry carries the same id and the receiver can
    // recognise a repeat.
    e["insert_id"] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    return e;
}

// An event with null data is skipped silently; callers with nothing to add must pass an empty data
// object instead.
void AmplitudeClient::Send(const QString& eventName, std::shared_ptr<const CampaignEventData> data, const QString& userId,
                           const QString&)
{
    // The address is not used: this client knows users by their campaign id.
    if (!data)
        return;
    Queue(std::make_shared<AmplitudeTrackEvent>(CreateEventDto(eventName, *data, userId)));
}

// The user data is turned into JSON here, so the reference needs to live no longer than this call.
void AmplitudeClient::Identify(const CampaignUserData& data, const QString& userId)
{
    nlohmann::ordered_json identification = nlohmann::ordered_json::object();
    identification["user_id"] = CampaignJsonText(userId);
    identification["device_id"] = CampaignJsonText(_anonymousId);
    identification["user_properties"] = data.ToJson(JsonSettings());
    Queue(std::make_shared<AmplitudeIdentifyEvent>(std::move(identification)));
}

void AmplitudeClient::Queue(std::shared_ptr<AmplitudeEvent> event)
{
    // Without consent the request is only written to the outbox as held.
    if (!_transport->Gate() || !_transport->Gate()->IsOn()) {
        _transport->Submit(CreateRequest({event}));
        return;
    }
    _queue->Enqueue(std::move(event));
}

// Waits for a running purge for at most two seconds and starts none itself; a purge that takes
// longer carries on after the task has ended.
Shared::Types::Async::SharedTask<void> AmplitudeClient::Flush() { return _queue->Flush(FlushDelay); }

// Looking at the front is enough to recognise an identification, since one can enter a batch
// solely as its first item. Queued as event, event, identification, event, the items leave as
// three batches of 2, 1 and 1, in order. Twelve events in a row leave as 10 and 2.
bool AmplitudeClient::ShouldQueueEvent(const std::shared_ptr<AmplitudeEvent>& next, const Batch& events)
{
    if (events.empty())
        return true;
    if (dynamic_cast<const AmplitudeIdentifyEvent*>(events.front().get())
        || dynamic_cast<const AmplitudeIdentifyEvent*>(next.get()))
        return false;
    return events.size() < static_cast<std::size_t>(BatchSize);
}

TelemetryRequest AmplitudeClient::CreateRequest(const Batch& events) const { return CreateRequest(_apikey, events); }

// The first item decides the form of the whole request. For an identification the rest of the
// batch is not read, which relies on ShouldQueueEvent keeping it alone. An empty batch yields a
// request with neither path nor body.
TelemetryRequest AmplitudeClient::CreateRequest(const QString& apikey, const Batch& events)
{
    TelemetryRequest request;
    request.Channel = Telemetry::TelemetryChannel::CampaignEvents;
    request.SecretTexts = {apikey.toUtf8()};
    if (events.empty())
        return request;
    if (const auto* identify = dynamic_cast<const AmplitudeIdentifyEvent*>(events.front().get())) {
        CampaignMultipart body(false);
        body.AddText(QStringLiteral("api_key"), apikey);
        body.AddJson(QStringLiteral("identification"), CampaignJsonBytes(identify->Identification));
        request.Path = QStringLiteral("identify");
        request.Body = body.Body();
        request.ContentType = body.ContentType();
        return request;
    }
    nlohmann::ordered_json upload = nlohmann::ordered_json::object();
    upload["api_key"] = apikey.toStdString();
    // The list is a reference into upload, whose ordered storage may move when a key is added, so
    // add no further keys to upload while the list is being filled.
    auto& list = upload["events"] = nlohmann::ordered_json::array();
    for (const auto& event : events)
        if (const auto* track = dynamic_cast<const AmplitudeTrackEvent*>(event.get()))
            list.push_back(track->Event);
    request.Path = QStringLiteral("2/httpapi");
    request.Body = CampaignJsonBytes(upload);
    request.ContentType = QByteArrayLiteral("application/json; charset=utf-8");
    return request;
}

Shared::Types::Async::SharedTask<Batch> AmplitudeClient::ProcessEvents(Batch events) { return Process(_wire, std::move(events)); }

// Returns the requests to be tried again; an empty batch means there is nothing more to do. The
// parameters are taken by value because the coroutine uses them after it has suspended.
Shared::Types::Async::SharedTask<Batch> AmplitudeClient::Process(std::shared_ptr<Wire> wire, Batch events)
{
    if (events.empty())
        co_return Batch{};
    const bool isIdentify = dynamic_cast<const AmplitudeIdentifyEvent*>(events.front().get()) != nullptr;
    TelemetryRequest request = CreateRequest(wire->ApiKey, events);
    // Copied before the request is moved away, since the failure log still needs it.
    const QString path = request.Path;
    Shared::Types::Async::TaskCompletionSource<TelemetryResult> answered;
    {
        // The strong reference ends with this block, before the wait for the answer, so a
        // suspended send does not keep the transport alive.
        const auto transport = wire->Transport.lock();
        if (!transport)
            co_return Batch{};
        transport->Submit(std::move(request), [answered](TelemetryResult result) { answered.TrySetResult(std::move(result)); });
    }
    const TelemetryResult result = co_await answered.Task();
    if (result.Delivered()) {
        // Paces successive uploads of this queue.
        if (!isIdentify)
            co_await Shared::Types::Async::Delay(Pacing, wire->Stop.get_token());
        co_return Batch{};
    }
    // Held or dropped: nothing is to leave, so nothing is tried again.
    if (!result.Retry())
        co_return Batch{};
    // Failures stay out of the log until the first event's attempt count exceeds 9, MaxAttempts
    // being 10. The batch is returned either way, as the queue decides whether to drop it.
    if (events.front()->Attempts() > CampaignBackgroundQueue<AmplitudeEvent>::MaxAttempts - 1) {
        auto log = Logger::WithProperty(QStringLiteral("uri"), path)
                       .WithProperty(QStringLiteral("events"), static_cast<int>(events.size()));
        if (result.Disposition == Telemetry::TelemetryDisposition::Sent)
            log.WithProperty(QStringLiteral("Response"),
                             QStringLiteral("%1 - %2").arg(CampaignStatusName(result.Status), QString::fromUtf8(result.Body)))
                .AsWarning(QStringLiteral("Failed to send analytics to Amplitude."))
                .Write();
        else
            log.AsError(QStringLiteral("Failed to send analytics to Amplitude.")).Write();
    }
    co_return events;
}

} // namespace Kestrova::Services::CampaignService
