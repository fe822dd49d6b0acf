#pragma once

#include "Kv.DataModel/Cloud/Data/AnnotationDto.h"

#include <QList>

namespace Kestrova::Cloud::Model {

// What one new list of records changed in a layer, matched by annotation id.
struct AnnotationChanges
{
    QList<Data::AnnotationDto> Added;
    QList<Data::AnnotationDto> Removed;
    QList<Data::AnnotationDto> Modified;
};

// One layer of a page's cloud records: the last list it was given.
class OnlineAnnotationLayer
{
public:
    const QList<Data::AnnotationDto>& Annotations() const { return _annotations; }

    // Takes the new list. Added and removed are set differences by id, each
    // id once in its list's order; a record counts as modified only when
    // its revision grew.
    AnnotationChanges UpdateAnnotations(const QList<Data::AnnotationDto>& newAnnotations);

private:
    QList<Data::AnnotationDto> _annotations;
};

} // namespace Kestrova::Cloud::Model
