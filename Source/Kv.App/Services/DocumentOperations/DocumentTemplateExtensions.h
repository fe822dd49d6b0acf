#pragma once

#include "Kv.App/Services/DocumentOperations/DocumentTemplate.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"

#include <memory>

namespace Kestrova {

class DocumentTemplateExtensions
{
public:
    // Id and Name only: the cloud's page size is text the record leaves alone.
    static std::shared_ptr<DocumentTemplate> ToDocumentTemplate(const Cloud::Data::Document::DocumentTemplateDto& dto)
    {
        auto result = std::make_shared<DocumentTemplate>();
        result->Id = dto.Id;
        result->Name = dto.Name;
        return result;
    }
};

} // namespace Kestrova
