#include "Kv.Cloud/Model/OnlineAnnotationLayer.h"

#include <QHash>
#include <QSet>

namespace Kestrova::Cloud::Model {

namespace annotation_layer {

// The first record of each id.
QHash<QString, const Data::AnnotationDto*> FirstById(const QList<Data::AnnotationDto>& records)
{
    QHash<QString, const Data::AnnotationDto*> first;
    for (const auto& record : records)
        if (!first.contains(record.AnnotationId))
            first.insert(record.AnnotationId, &record);
    return first;
}

} // namespace annotation_layer

using annotation_layer::FirstById;

AnnotationChanges OnlineAnnotationLayer::UpdateAnnotations(const QList<Data::AnnotationDto>& newAnnotations)
{
    const auto old = std::exchange(_annotations, newAnnotations);
    const auto oldById = FirstById(old);
    const auto newById = FirstById(_annotations);

    AnnotationChanges changes;
    QSet<QString> seen;
    for (const auto& record : _annotations) {
        if (seen.contains(record.AnnotationId))
            continue;
        seen.insert(record.AnnotationId);
        const auto previous = oldById.find(record.AnnotationId);
        if (previous == oldById.end())
            changes.Added.append(record);
        else if ((*previous)->Revision < record.Revision ||
                 // A local edit the service refused at this revision gives way
                 // to the record it kept; otherwise the two clients stay apart.
                 ((*previous)->Revision == record.Revision && (*previous)->LastEdited != record.LastEdited))
            changes.Modified.append(record);
    }
    seen.clear();
    for (const auto& record : old) {
        if (seen.contains(record.AnnotationId))
            continue;
        seen.insert(record.AnnotationId);
        if (!newById.contains(record.AnnotationId))
            changes.Removed.append(record);
    }
    return changes;
}

} // namespace Kestrova::Cloud::Model
