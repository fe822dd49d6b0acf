/*
 * Remembers which annotations and commands an upload carried, so that a change record can be
 * matched to it by correlation id. Begin has to run before the upload's records arrive; Answered
 * or Abandon then ends the waiting. Conflicts that come meanwhile collect in the upload's entry,
 * and Answered hands them over but keeps the entry, so that IsOwn and Confirms can still recognise
 * later records. One mutex guards the map and its entries.
 */
#include "Kv.Cloud/Services/AnnotationUploadTracker.h"

#include "Kv.Shared.Types/Async/TimeSource.h"

#include <utility>

namespace Kestrova::Cloud::Services {

using Data::Annotation::AnnotationSocketDto;

void AnnotationUploadTracker::Begin(const QString& correlationId, const QList<QString>& annotationIds,
                                    const QList<QString>& commandIds)
{
    const auto now = Shared::Types::Async::TimeSource::Current()->Now();
    std::lock_guard guard(_mutex);
    // One still waiting for its answer stays, however slow the answer: the
    // conflicts held for it are repaired only when it comes.
    _uploads.removeIf([&](const QHash<QString, Upload>::iterator& upload) {
        // Expiry is checked only here, so an answered upload stays known until the first Begin
        // more than two minutes after its own.
        return upload->Answered && now - upload->Began > Keep;
    });
    _uploads.insert(correlationId, Upload{QSet<QString>(annotationIds.cbegin(), annotationIds.cend()),
                                          QSet<QString>(commandIds.cbegin(), commandIds.cend()), {}, false, now});
}

bool AnnotationUploadTracker::HoldConflict(const AnnotationSocketDto& record)
{
    if (record.CorrelationId.isEmpty())
        return false;
    std::lock_guard guard(_mutex);
    const auto upload = _uploads.find(record.CorrelationId);
    if (upload == _uploads.end() || upload->Answered || !upload->AnnotationIds.contains(record.AnnotationId))
        return false;
    upload->Held.append(record);
    return true;
}

QList<AnnotationSocketDto> AnnotationUploadTracker::Answered(const QString& correlationId)
{
    std::lock_guard guard(_mutex);
    const auto upload = _uploads.find(correlationId);
    if (upload == _uploads.end())
        return {};
    upload->Answered = true;
    // Takes the list out under the lock, so a second call for the same id returns nothing; with
    // Answered set, HoldConflict adds no more to it.
    return std::exchange(upload->Held, {});
}

bool AnnotationUploadTracker::IsOwn(const AnnotationSocketDto& record) const
{
    if (record.CorrelationId.isEmpty())
        return true;
    std::lock_guard guard(_mutex);
    const auto upload = _uploads.constFind(record.CorrelationId);
    return upload != _uploads.cend() && upload->AnnotationIds.contains(record.AnnotationId);
}

bool AnnotationUploadTracker::Confirms(const AnnotationSocketDto& saved, const QString& commandId) const
{
    if (saved.CorrelationId.isEmpty())
        return true;
    std::lock_guard guard(_mutex);
    const auto upload = _uploads.constFind(saved.CorrelationId);
    if (upload == _uploads.cend() || !upload->AnnotationIds.contains(saved.AnnotationId))
        return false;
    // An upload begun without command ids cannot tell its commands apart, so its record confirms
    // whichever command is asked about.
    return upload->CommandIds.isEmpty() || upload->CommandIds.contains(commandId);
}

void AnnotationUploadTracker::Abandon(const QString& correlationId)
{
    std::lock_guard guard(_mutex);
    _uploads.remove(correlationId);
}

} // namespace Kestrova::Cloud::Services
