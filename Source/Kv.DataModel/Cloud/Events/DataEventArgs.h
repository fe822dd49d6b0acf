#pragma once

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"

#include <QList>

#include <memory>

namespace Kestrova::Cloud::Events {

// What a new document list changed, and the whole list.
struct DocumentMetaDataEventArgs
{
    explicit DocumentMetaDataEventArgs(bool first) : First(first) {}

    QList<Data::DocumentMetaDataDto> Added;
    QList<Data::DocumentMetaDataDto> Removed;
    QList<Data::DocumentMetaDataDto> Modified;
    QList<Data::DocumentMetaDataDto> List;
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
