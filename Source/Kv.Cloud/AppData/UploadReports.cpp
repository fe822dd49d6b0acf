/*
 * Keeps, for each marked document, the newest report of each upload type and one annotation
 * report. Mark opens an entry, the Keep overloads fill it and Unmark drops it with all it holds,
 * so a report that comes before Mark or after Unmark is lost.
 */
#include "Kv.Cloud/AppData/UploadReports.h"

#include <algorithm>

namespace Kestrova::AppData::User {

void UploadReports::Mark(const QString& documentId)
{
    // A second Mark must not insert: that would replace the entry and lose the reports already
    // kept.
    if (!_marked.contains(documentId))
        _marked.insert(documentId, Reports{});
}

void UploadReports::Unmark(const QString& documentId)
{
    _marked.remove(documentId);
}

bool UploadReports::IsMarked(const QString& documentId) const
{
    return _marked.contains(documentId);
}

void UploadReports::Keep(const DocumentUploadStatus& status)
{
    const auto found = _marked.find(status.DocumentId);
    if (found == _marked.end())
        return;
    auto& uploads = found->Uploads;
    const auto same = std::find_if(uploads.begin(), uploads.end(),
                                   [&](const DocumentUploadStatus& kept) { return kept.Type == status.Type; });
    // Replaced in place, so a type keeps its position in the list.
    if (same != uploads.end())
        *same = status;
    else
        uploads.append(status);
}

void UploadReports::Keep(const AnnotationUploadStatus& status)
{
    const auto found = _marked.find(status.DocumentId);
    if (found == _marked.end())
        return;
    // Reports can come out of order: once a done one is kept, a late unfinished one is dropped,
    // but another done one still replaces it.
    if (found->Annotations && found->Annotations->Done && !status.Done)
        return;
    found->Annotations = status;
}

QList<DocumentUploadStatus> UploadReports::UploadStatuses(const QString& documentId) const
{
    const auto found = _marked.constFind(documentId);
    return found == _marked.cend() ? QList<DocumentUploadStatus>() : found->Uploads;
}

std::optional<AnnotationUploadStatus> UploadReports::AnnotationStatus(const QString& documentId) const
{
    const auto found = _marked.constFind(documentId);
    return found == _marked.cend() ? std::nullopt : found->Annotations;
}

} // namespace Kestrova::AppData::User
