#include "Kv.Cloud/Services/AnnotationUploadTracker.h"

#include <utility>

namespace Kestrova::Cloud::Services {

using Data::Annotation::AnnotationSocketDto;

void AnnotationUploadTracker::Begin(const QString& correlationId, const QList<QString>& annotationIds)
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard guard(_mutex);
    _uploads.removeIf([&](const QHash<QString, Upload>::iterator& upload) { return now - upload->Began > Keep; });
    _uploads.insert(correlationId, Upload{QSet<QString>(annotationIds.cbegin(), annotationIds.cend()), {}, false, now});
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

void AnnotationUploadTracker::Abandon(const QString& correlationId)
{
    std::lock_guard guard(_mutex);
    _uploads.remove(correlationId);
}

} // namespace Kestrova::Cloud::Services
