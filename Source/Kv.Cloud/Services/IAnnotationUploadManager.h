#pragma once

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"

#include <QList>

namespace Kestrova::Cloud::Services {

// What to send of a page's queued annotation commands, and what the merge
// made unnecessary.
struct ConsolidatedCommands
{
    QList<Data::AnnotationCommand> ToSend;
    QList<Data::AnnotationCommand> Superseded;
};

class IAnnotationUploadManager
{
public:
    virtual ~IAnnotationUploadManager() = default;

    // Reads the entries' commands only, and changes them in place (revision,
    // type); the same objects come back. A command without an annotation id
    // fails with ArgumentException.
    virtual ConsolidatedCommands ConsolidateCommands(const QList<Data::UploadAnnotationDto>& entries) const = 0;
};

} // namespace Kestrova::Cloud::Services
