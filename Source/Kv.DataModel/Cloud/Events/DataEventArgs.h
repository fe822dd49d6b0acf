#pragma once

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"

#include <QList>

#include <memory>
#include <optional>

namespace Kestrova::Cloud::Events {

// What a new document list changed, and the whole list. A member the
// change does not name stays absent (not empty).
struct DocumentMetaDataEventArgs
{
    explicit DocumentMetaDataEventArgs(bool first) : First(first) {}

    std::optional<QList<Data::DocumentMetaDataDto>> Added;
    std::optional<QList<Data::DocumentMetaDataDto>> Removed;
    std::optional<QList<Data::DocumentMetaDataDto>> Modified;
    std::optional<QList<Data::DocumentMetaDataDto>> List;
    // The first list delivered since start.
    bool First;
};

struct DocumentTemplatesDataEventArgs
{
    explicit DocumentTemplatesDataEventArgs(bool first) : First(first) {}

    QList<std::shared_ptr<Data::Document::DocumentTemplateDto>> Added;
    QList<std::shared_ptr<Data::Document::DocumentTemplateDto>> Removed;
    QList<std::shared_ptr<Data::Document::DocumentTemplateDto>> Modified;
    QList<std::shared_ptr<Data::Document::DocumentTemplateDto>> List;
    bool First;
};

} // namespace Kestrova::Cloud::Events
