#pragma once

#include "Kv.Cloud/Services/CommandComparer.h"
#include "Kv.Cloud/Services/IAnnotationUploadManager.h"

namespace Kestrova::Cloud::Services {

// Merges a page's queued annotation commands before they are sent: of several
// changes to one annotation only the last goes, carrying the revision the
// first started from; one created and deleted again unsent goes not at all;
// an update of one the service never saw becomes an add.
class AnnotationUploadManager final : public IAnnotationUploadManager
{
public:
    ConsolidatedCommands ConsolidateCommands(const QList<Data::UploadAnnotationDto>& entries) const override;

private:
    CommandComparer _comparer;
};

} // namespace Kestrova::Cloud::Services
