/*
 * Fans out each campaign event to the registered clients, so that callers need not know which
 * services are connected. The Track methods build a prefixed event name and a data object and pass
 * both to SendTrackEvent, which calls Send on the clients in list order. Aliases, identifications
 * and tags go solely to clients that implement the matching extra interface, found by
 * dynamic_cast. The client list is set at construction and not changed here.
 */
#include "Kv.DataModel/Services/CampaignService/CampaignClientAggregatorService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/WhenAll.h"
#include "Kv.Shared.Types/EnumName.h"

namespace Kestrova::Services::CampaignService {

namespace {

// Adds the common prefix, so callers pass the bare name: "CreateDocument" becomes EventPrefix
// followed by "CreateDocument". A name passed straight to SendTrackEvent would go out without it.
QString CampaignEventName(const QString& name)
{
    return QString::fromLatin1(CampaignClientAggregatorService::EventPrefix) + name;
}

} // namespace

// The pointers are used without a check later on, so the list must hold no null entries. An empty
// list is fine for events: the loops then do nothing.
CampaignClientAggregatorService::CampaignClientAggregatorService(std::vector<std::shared_ptr<ICampaignClient>> campaignClients)
    : _campaignClients(std::move(campaignClients))
{
}

// The list is built on first use and lives until the program ends, so the returned reference stays
// valid. SetTags copies it before adding to it.
const QStringList& CampaignClientAggregatorService::OnboardingListIds()
{
    static const QStringList ids{QStringLiteral("kestrova pdf"), QStringLiteral("kestrova-pdf-onboarding")};
    return ids;
}

const QStringList& CampaignClientAggregatorService::NewsListIds()
{
    static const QStringList ids{QStringLiteral("kestrova-pdf-news"), QStringLiteral("kestrova-news")};
    return ids;
}

// The clients share one data object, which is const so that none can change what the next one
// sees. Take care with the order of the strings: here it is user id, event name, email, while Send
// takes the event name and data first. The compiler would not notice two swapped QString
// arguments.
void CampaignClientAggregatorService::SendTrackEvent(const QString& userId, const QString& eventName, const QString& email,
                                                     std::shared_ptr<const CampaignEventData> data, bool sendEvent)
{
    if (!sendEvent)
        return;
    for (const auto& client : _campaignClients)
        client->Send(eventName, data, userId, email);
}

void CampaignClientAggregatorService::TrackFormSubmitted(const QString& userId, const QString& email)
{
    // An event without details still gets an empty data object, not a null pointer, because
    // AmplitudeClient::Send discards an event whose data is null.
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("AuthorFormSubmit")), email,
                   std::make_shared<CampaignEventData>(), true);
}

// The caller's data is passed on unchecked. If it is null, AmplitudeClient sends nothing for this
// event.
void CampaignClientAggregatorService::TrackUser(const QString& userId, const QString& email,
                                                std::shared_ptr<const TrackUserSessionData> data)
{
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("UserTracked")), email, std::move(data), true);
}

// Clients that do not implement the alias interface are passed over without an error.
void CampaignClientAggregatorService::AliasUser(const QString& userId)
{
    for (const auto& client : _campaignClients)
        if (auto* alias = dynamic_cast<ICampaignClientWithAlias*>(client.get()))
            alias->AliasUser(userId);
}

// A null info throws before any client is called, so no client is identified while others are not.
// Both data objects live on this stack frame, so a client must convert or copy what it wants to
// keep before returning, as AmplitudeClient does.
void CampaignClientAggregatorService::IdentifyUser(const QString& userId, const CampaignUserInfo* info)
{
    if (!info)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("info"));
    const CampaignUserData data(*info);
    const CampaignUserDataPrivate privateData(*info);
    for (const auto& client : _campaignClients) {
        // The plain interface is tested first, so a client that implements both gets the plain
        // data and is not called a second time. The email is handed over solely in the private
        // branch.
        if (auto* identify = dynamic_cast<ICampaignClientWithIdentify*>(client.get()))
            identify->Identify(data, userId);
        else if (auto* identifyPrivate = dynamic_cast<ICampaignClientWithPrivateIdentify*>(client.get()))
            identifyPrivate->Identify(privateData, userId, info->Email);
    }
}

// A subscribed user gets four ids to add, two onboarding and two news, and nothing to remove. An
// unsubscribed user gets the two onboarding ids to add and the two news ids to remove, so a later
// call with the other flag moves the news ids across.
void CampaignClientAggregatorService::SetTags(const QString& userId, const QString& email, bool isSubscribed)
{
    std::optional<QStringList> add = OnboardingListIds();
    std::optional<QStringList> remove;
    // This appends to the local copy; the shared onboarding list keeps its two entries.
    if (isSubscribed)
        *add += NewsListIds();
    else
        remove = NewsListIds();
    for (const auto& client : _campaignClients)
        if (auto* tags = dynamic_cast<ICampaignClientWithTags*>(client.get()))
            tags->SetTags(userId, email, add, remove);
}

void CampaignClientAggregatorService::TrackGenericEvent(const QString& userId, const QString& eventName, const QString& email)
{
    SendTrackEvent(userId, CampaignEventName(eventName), email, std::make_shared<CampaignEventData>(), true);
}

// The extension itself is the event name: "pdf" is reported as the prefix followed by "pdf".
// Without options the event still goes out, with an empty data object.
void CampaignClientAggregatorService::TrackSaveEvent(const QString& userId, const QString& saveExtension,
                                                     const std::optional<CampaignSaveOptions>& options, const QString& email)
{
    std::shared_ptr<const CampaignEventData> data;
    if (options)
        data = std::make_shared<TrackSaveOptions>(options->IsOptimized, options->IsAnnotatedPagesOnly);
    else
        data = std::make_shared<CampaignEventData>();
    SendTrackEvent(userId, CampaignEventName(saveExtension), email, std::move(data), true);
}

void CampaignClientAggregatorService::TrackCreateDocumentEvent(const QString& userId, const QString& email,
                                                               const QString& location)
{
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("CreateDocument")), email,
                   std::make_shared<TrackLocationData>(location), true);
}

// Four strings in a row: the email stands between action and filetype here, but the data object
// takes action and filetype side by side.
void CampaignClientAggregatorService::TrackMakeAppDefaultEvent(const QString& userId, const QString& action,
                                                               const QString& email, const QString& filetype)
{
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("MakeAppDefault")), email,
                   std::make_shared<TrackMakeAppDefaultData>(action, filetype), true);
}

// The one caller that passes false for sendEvent, so SendTrackEvent returns before it reaches a
// client.
void CampaignClientAggregatorService::TrackPageAnnotationCountEvent(const QString& userId, const QString& documentId,
                                                                    std::int32_t annotationCount, const QString& email)
{
    // Built, never delivered: a document id stays on the machine.
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("PageAnnotationCount")), email,
                   std::make_shared<TrackAnnotationCountData>(documentId, annotationCount), false);
}

void CampaignClientAggregatorService::TrackShareLinkCopiedEvent(const QString& userId, const QString& email,
                                                                const QString& permissions)
{
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("SharelinkCopied-Sender")), email,
                   std::make_shared<TrackShareLinkCopiedData>(permissions), true);
}

// The event type becomes part of the name, not of the data: "Close" is reported as the prefix
// followed by "BannerClick.Close". Each event type is thus an event of its own.
void CampaignClientAggregatorService::TrackBannerClickEvent(const QString& userId, const QString& email,
                                                            const QString& eventType)
{
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("BannerClick.") + eventType), email,
                   std::make_shared<TrackBannerClickData>(), true);
}

void CampaignClientAggregatorService::TrackInstalledEvent(const QString& userId, const QString& email,
                                                          const QString& campaignId)
{
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("Msix.Installed")), email,
                   std::make_shared<TrackInstalledEventData>(campaignId), true);
}

// Starts the flush of every client before waiting for any, so the waits overlap. Two clients that
// each take up to two seconds, the bound in AmplitudeClient, need about two seconds together, not
// four.
Shared::Types::Async::SharedTask<void> CampaignClientAggregatorService::Flush()
{
    std::vector<Shared::Types::Async::SharedTask<void>> tasks;
    for (const auto& client : _campaignClients)
        tasks.push_back(client->Flush());
    return Shared::Types::Async::WhenAll(std::move(tasks));
}

void CampaignClientAggregatorService::TrackAbTest(const QString& userId, const QString& email, const QString& experimentName,
                                                  const QVariantMap& experiments)
{
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("Test.AB.Initiated")), email,
                   std::make_shared<TrackAbTestData>(experimentName, experiments), true);
}

void CampaignClientAggregatorService::TrackCloudToolRequest(const QString& userId, const QString& email,
                                                            Shared::Canvas::Tools::Model::KvPdfToolType tool)
{
    // The tool is reported as the text EnumName gives for it, not as a number.
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("CloudToolRequest")), email,
                   std::make_shared<TrackCloudToolRequestData>(Shared::Types::EnumName(tool)), true);
}

void CampaignClientAggregatorService::TrackChromeSettingsChanged(const QString& userId, const QString& email,
                                                                 const QString& chromeRevealStrategyValue)
{
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("Settings.Chrome")), email,
                   std::make_shared<TrackChromeSettingData>(chromeRevealStrategyValue), true);
}

void CampaignClientAggregatorService::TrackLoginPromptLaunched(const QString& userId, const QString& email)
{
    SendTrackEvent(userId, CampaignEventName(QStringLiteral("Cloud.LoginPromptLaunched")), email,
                   std::make_shared<CampaignEventData>(), true);
}

} // namespace Kestrova::Services::CampaignService
