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

// What a new template list changed, and the whole list. A first event
// names no change; its List is absent when nothing is stored.
struct DocumentTemplatesDataEventArgs
{
    using Templates = QList<std::shared_ptr<const Data::Document::DocumentTemplateDto>>;

    explicit DocumentTemplatesDataEventArgs(bool first) : First(first) {}

    std::optional<Templates> Added;
    std::optional<Templates> Removed;
    // Listed before under the same Id, with other content.
    std::optional<Templates> Modified;
    std::optional<Templates> List;
    bool First;
};

} // namespace Kestrova::Cloud::Events
