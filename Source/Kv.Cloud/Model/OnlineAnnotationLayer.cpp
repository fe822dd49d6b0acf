#include "Kv.Cloud/Model/OnlineAnnotationLayer.h"

#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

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

// The same revision with other content: a local edit the service refused
// gives way to the record it kept, or the two clients stay apart. Records
// delivered again unchanged keep their edit time and cost no comparison.
bool EditedElsewhere(const Data::AnnotationDto& previous, const Data::AnnotationDto& next)
{
    if (previous.Revision != next.Revision || previous.LastEdited == next.LastEdited)
        return false;
    auto before = Serialization::ToJson(previous, Serialization::JsonStyle::Wire);
    auto after = Serialization::ToJson(next, Serialization::JsonStyle::Wire);
    before.erase("lastEdited");
    after.erase("lastEdited");
    return before != after;
}

} // namespace annotation_layer

using annotation_layer::EditedElsewhere;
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
        else if ((*previous)->Revision < record.Revision || EditedElsewhere(**previous, record))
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
