/*
 * Keeps each document's tag names in memory and posts single tag changes to the web service.
 * _documentTagsList is the source; the unique names and the overview are derived from it by
 * SyncAllUniqueTags, which must follow every change to the list. AddDocumentTags and
 * RemoveDocumentTags work on memory alone, while Add and Remove go through Send first. Events are
 * raised after the state is updated, so a handler reads current values.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/FileTagService.h"

#include "Kv.App/Views/Dashboard/v2/Tags/TagRequestDto.h"
#include "Kv.App/Views/Dashboard/v2/Tags/TagsExtension.h"

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/EndpointRequest.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel/Cloud/Http/HttpContent.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QUuid>

#include <algorithm>

namespace Kestrova::Views::Dashboard::v2::Tags {

using Shared::Diagnostics::Logging::Logger;

FileTagService::FileTagService(std::shared_ptr<Cloud::Services::IWebService> webService,
                               std::shared_ptr<Cloud::Services::IApiVersionService> apiVersionService)
    : _webService(std::move(webService))
    , _apiVersionService(std::move(apiVersionService))
{
    Shared::Diagnostics::Guard::IsNotNull(_webService, "webService");
    Shared::Diagnostics::Guard::IsNotNull(_apiVersionService, "apiVersionService");
}

QList<TagPtr> FileTagService::GetAllTags() const
{
    // The set has no order, so the names are sorted. The Tag objects are new on each call and
    // separate from those in the overview.
    QList<QString> names(_allUniqueTags.cbegin(), _allUniqueTags.cend());
    std::sort(names.begin(), names.end());
    QList<TagPtr> tags;
    for (const QString& name : names)
        tags.append(std::make_shared<Tag>(name, TagType::Custom));
    return tags;
}

int FileTagService::GetTagCount(const QString& name) const
{
    // Worked out from the document sets at the time of the call, not read from the overview; an
    // unknown name gives 0.
    const TagPtr tag = TagsExtension::Find(TagsExtension::CombineAllTagsWithCount(_documentTagsList), name);
    return tag ? tag->Count() : 0;
}

QCoro::Task<bool> FileTagService::Add(QString tag, QString docId)
{
    // A success only raises the event. The name enters the local sets when AddDocumentTags is
    // called with the document's tags.
    auto sending = Send(tag, docId, true);
    const bool succeeded = co_await std::move(sending);
    if (succeeded)
        TagAdded.Raise(*this, QList<QString>{tag});
    co_return succeeded;
}

QCoro::Task<bool> FileTagService::Remove(QString tag, QString docId)
{
    auto sending = Send(tag, docId, false);
    const bool succeeded = co_await std::move(sending);
    if (!succeeded)
        co_return false;
    // Looked up after the wait, because the list may change while the request is under way and
    // would leave an earlier pointer dangling.
    DocumentTags* document = FindDocument(docId);
    // True needs both the service's consent and a known document. Without the latter nothing local
    // changes and no event is raised.
    if (!document) {
        Logger::WithProperty(QStringLiteral("docId"), docId)
            .WithProperty(QStringLiteral("tag"), tag)
            .AsError(QStringLiteral("Fail to remove tag do document"))
            .Write();
        co_return false;
    }
    document->Tags.remove(tag);
    SyncAllUniqueTags();
    TagRemoved.Raise(*this, QList<QString>{tag});
    co_return true;
}

void FileTagService::AddDocumentTags(const std::optional<QSet<QString>>& tags, const QString& docId)
{
    // No value leaves the document as it was. An empty set is different: it replaces the stored
    // tags with none.
    if (!tags)
        return;
    // A copy: the caller's set may change after this.
    if (DocumentTags* document = FindDocument(docId))
        document->Tags = *tags;
    else
        _documentTagsList.append(DocumentTags{docId, *tags});
    SyncAllUniqueTags();
    // The event carries the document's whole set: going from a to a and b reports both.
    QList<QString> names(tags->cbegin(), tags->cend());
    std::sort(names.begin(), names.end());
    TagAdded.Raise(*this, names);
}

void FileTagService::RemoveDocumentTags(const QString& docId)
{
    DocumentTags* document = FindDocument(docId);
    if (!document)
        return;
    // Copied before removeIf, which destroys the entry that document points to.
    QList<QString> names(document->Tags.cbegin(), document->Tags.cend());
    std::sort(names.begin(), names.end());
    _documentTagsList.removeIf([&](const DocumentTags& entry) { return entry.DocumentId == docId; });
    SyncAllUniqueTags();
    TagRemoved.Raise(*this, names);
}

QUrl FileTagService::TagsUrl(const QString& base, const QString& docId)
{
    // The id is encoded by itself so that a slash in it cannot split the path: "a/b" becomes
    // "a%2Fb". fromEncoded then takes the text as already encoded, so the percent sign is not
    // escaped again.
    return QUrl::fromEncoded(base.toUtf8() + "/documents/" + QUrl::toPercentEncoding(docId) + "/tags",
                             QUrl::StrictMode);
}

QCoro::Task<bool> FileTagService::Send(QString tag, QString docId, bool add)
{
    // Exceptions from building, sending or awaiting the request are logged and become false, so
    // Add and Remove need no handling of their own. A status outside 200 to 299, such as 404, also
    // gives false but without a log entry.
    try {
        TagRequestDto body;
        (add ? body.AddTags : body.RemoveTags).append(tag);
        const QString correlationId = QUuid::createUuid().toString(QUuid::Id128);
        auto content = std::make_shared<::Kestrova::Services::StringContent>(QString::fromUtf8(body.ToJson()),
                                                                             QByteArrayLiteral("application/json"));
        auto request = Cloud::Services::EndpointRequestFactory::CreateRequest(
            Cloud::Services::HttpRequestType::Post, TagsUrl(_apiVersionService->GetFullUrl(), docId), correlationId,
            std::move(content), {}, true);
        auto performing = _webService->Perform(std::move(request));
        const ::Kestrova::Services::HttpResponseMessage response = co_await std::move(performing);
        co_return response.StatusCode >= 200 && response.StatusCode < 300;
    } catch (...) {
        Logger::WithProperty(QStringLiteral("docId"), docId)
            .WithProperty(QStringLiteral("tag"), tag)
            .WithException(std::current_exception())
            .AsError(add ? QStringLiteral("Fail to add new tag do document")
                         : QStringLiteral("Fail to remove tag do document"))
            .Write();
    }
    co_return false;
}

void FileTagService::SyncAllUniqueTags()
{
    // Collected afresh because a name may live on in another document: with sets {a, b} and {b},
    // taking b from the first keeps b, while taking a drops it.
    QSet<QString> unique;
    for (const DocumentTags& document : _documentTagsList)
        unique.unite(document.Tags);
    _allUniqueTags = std::move(unique);

    // The same list, its contents matching the documents' sets: a name no
    // document carries leaves, the others take their present counts.
    const QList<TagPtr> counted = TagsExtension::CombineAllTagsWithCount(_documentTagsList);
    _tagsOverview.removeIf([&](const TagPtr& tag) { return !_allUniqueTags.contains(tag->Name()); });
    TagsExtension::AddTags(_tagsOverview, counted);
}

// The pointer leads into _documentTagsList and holds only until the list is appended to or
// trimmed. Ids stay unique because AddDocumentTags, the one place that appends, first looks for an
// existing entry.
DocumentTags* FileTagService::FindDocument(const QString& docId)
{
    for (DocumentTags& document : _documentTagsList)
        if (document.DocumentId == docId)
            return &document;
    return nullptr;
}

} // namespace Kestrova::Views::Dashboard::v2::Tags
