/*
 * Asks a web endpoint for the latest release under a tag and reduces the answer to one release or
 * none. The endpoint is derived once, at construction, and each lookup adds its tag to a copy of
 * it. The JSON reader checks the answer before the service compares its date with the caller's.
 * Counting goes through the same lookup, and two start-up tasks carry the results into the app
 * model.
 */
#include "Kv.App/Services/ReleaseNotes/ReleaseNotesService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include "Kv.DataModel/Cloud/Serialization/CloudJson.h"

#include <QUrlQuery>

#include <cctype>

namespace Kestrova::AppData {

namespace {

using ::Kestrova::Cloud::Serialization::CloudJson;
using ::Kestrova::Shared::Diagnostics::FormatException;

constexpr qsizetype MaxUrlLength = 2048;

// The cloud writes camel case; the first letter in capitals is read too.
const nlohmann::json& Member(const nlohmann::json& object, const char* camelName)
{
    // Static because a reference to it is returned; an absent member thus reads as JSON null.
    static const nlohmann::json missing;
    auto found = object.find(camelName);
    if (found == object.end()) {
        // "releasedAt" is retried as "ReleasedAt" only when the first spelling is absent, so camel
        // case wins if both are there.
        std::string pascalName(camelName);
        pascalName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(pascalName[0])));
        found = object.find(pascalName);
    }
    return found == object.end() ? missing : *found;
}

} // namespace

void from_json(const nlohmann::json& json, ReleaseDto& release)
{
    // Needed first: find on an array or a number just reports nothing found, which would look like
    // an object with all members missing.
    if (!json.is_object())
        throw FormatException(QStringLiteral("The release is not an object"));
    release.Error = CloudJson::ReadText(Member(json, "error"), "error");
    const QString url = CloudJson::ReadText(Member(json, "url"), "url");
    const QDateTime releasedAt = CloudJson::ReadDate(Member(json, "releasedAt"), "releasedAt");
    // All three members are read before this test, so a member of the wrong kind throws even in an
    // error answer. With an error, date and address are left unset.
    if (!release.Error.trimmed().isEmpty())
        return;
    if (!releasedAt.isValid())
        throw FormatException(QStringLiteral("The release has no date"));
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // A length of 2048 still passes, 2049 throws. The host test turns away addresses that parse
    // but name no server.
    if (url.size() > MaxUrlLength || !address.isValid() || address.host().isEmpty()
        || (scheme != u"https" && scheme != u"http"))
        throw FormatException(QStringLiteral("The release's url is not an http address"));
    release.ReleasedAt = releasedAt;
    release.Url = url;
}

} // namespace Kestrova::AppData

namespace Kestrova::Services::ReleaseNotes {

using AppData::ReleaseDto;
using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;

namespace {

constexpr const char* TermsOfUseTag = "terms-of-use-update";
constexpr const char* ReleaseNotesTag = "pdf-uwp";

// Returns an empty address for anything but http(s) with a host, which switches lookups off.
// Trailing slashes are cut before the fixed path is added, so "/tenant//" gives
// "/tenant/api/v1.1/release/latest.json".
QUrl LatestReleaseUri(const QUrl& serviceAddress)
{
    const QString scheme = serviceAddress.scheme().toLower();
    if (!serviceAddress.isValid() || serviceAddress.host().isEmpty() || (scheme != u"https" && scheme != u"http"))
        return {};
    QUrl uri = serviceAddress;
    QString path = uri.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    uri.setPath(path + QString::fromLatin1(ReleaseNotesService::LatestReleasePath));
    uri.setQuery(QString());
    uri.setFragment(QString());
    return uri;
}

} // namespace

ReleaseNotesService::ReleaseNotesService(std::shared_ptr<Cloud::Services::IWebService> webService, QUrl serviceAddress)
    : _webService(std::move(webService)), _baseUri(LatestReleaseUri(serviceAddress))
{
    Guard::IsNotNull(_webService, "webService");
}

QUrl ReleaseNotesService::ServiceAddressFrom(AppData::Settings::AppSettings& settings)
{
    // Trimmed so that a setting of blanks only counts as empty.
    return QUrl(settings.Get(ReleaseNotesServiceAddress).trimmed());
}

QCoro::Task<std::optional<ReleaseDto>> ReleaseNotesService::GetReleaseAfterDate(QString tag, QDateTime date)
{
    if (_baseUri.isEmpty())
        co_return std::nullopt;
    QUrl uri = _baseUri;
    // Encoded whole, so that no tag can add a parameter of its own.
    QUrlQuery query;
    // A tag "a&b" is sent as "a%26b" and stays one value.
    query.addQueryItem(QStringLiteral("tag"), QString::fromLatin1(QUrl::toPercentEncoding(tag)));
    uri.setQuery(query);

    auto perform = _webService->Perform(Cloud::Services::EndpointRequestFactory::CreateRequest(
        Cloud::Services::HttpRequestType::Get, uri, QString(), {}, {}, false));
    const HttpResponseMessage response = co_await std::move(perform);
    const QByteArray body = response.Content.trimmed();
    // An empty body and a bare JSON null both mean no release; neither reaches the JSON reader,
    // which would throw on null.
    if (body.isEmpty() || body == "null")
        co_return std::nullopt;
    ReleaseDto release = Cloud::Services::IWebService::ReadDto<ReleaseDto>(body);
    // A reported error counts as no release and its text is dropped. A release dated exactly at
    // date is kept; one a second older is not.
    if (!release.Error.trimmed().isEmpty() || release.ReleasedAt < date)
        co_return std::nullopt;
    co_return release;
}

QCoro::Task<int> ReleaseNotesService::GetReleasesAfterDate(QString tag, QDateTime date)
{
    auto release = GetReleaseAfterDate(std::move(tag), std::move(date));
    const std::optional<ReleaseDto> found = co_await std::move(release);
    // The endpoint gives only the latest release, so the count is never above 1.
    co_return found ? 1 : 0;
}

ReleaseNotesStartupTask::ReleaseNotesStartupTask(std::shared_ptr<AppData::IAppModelApp> appModel,
                                                 std::shared_ptr<IOperatingSystemInfo> osInfo,
                                                 std::shared_ptr<IReleaseNotesService> releaseNotesService)
    : _appModel(std::move(appModel)), _osInfo(std::move(osInfo)), _releaseNotesService(std::move(releaseNotesService))
{
    // The members are checked because the parameters are already moved from.
    Guard::IsNotNull(_appModel, "appModel");
    Guard::IsNotNull(_osInfo, "osInfo");
    Guard::IsNotNull(_releaseNotesService, "releaseNotesService");
}

SharedTask<void> GetLatestTermsAndConditions::Run()
{
    if (!_osInfo->HasInternetConnection())
        co_return;
    const QDateTime approved = _appModel->Settings()->Get(AppData::Settings::Keys::LatestApprovedTermsAndConditionsDate);
    auto lookUp = _releaseNotesService->GetReleaseAfterDate(QString::fromLatin1(TermsOfUseTag), approved);
    const std::optional<ReleaseDto> release = co_await std::move(lookUp);
    // Without a release the model keeps the terms address it had. Since the date test is
    // inclusive, terms dated exactly as the approved ones set it again.
    if (release)
        _appModel->SetTermsAndConditionsUrl(release->Url);
}

SharedTask<void> GetLatestWhatsNew::Run()
{
    if (!_osInfo->HasInternetConnection())
        co_return;
    const QDateTime seen = _appModel->Settings()->LatestSeenReleaseNoteDate();
    auto count = _releaseNotesService->GetReleasesAfterDate(QString::fromLatin1(ReleaseNotesTag), seen);
    const int available = co_await std::move(count);
    // Zero is written too, so a count from an earlier run is replaced; offline, or when the
    // request throws, the old count stays.
    _appModel->SetNumberOfAvailableReleaseNotes(available);
}

} // namespace Kestrova::Services::ReleaseNotes
