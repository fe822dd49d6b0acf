#pragma once

#include "Kv.App/Services/DocumentOperations/DocumentTemplate.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.Shared.Document/Enums.h"

#include <QMetaEnum>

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

    // The page size goes by the name of its sheet ("A4", "Custom"); the
    // owner, blobs and dates are the service's to fill.
    static Cloud::Data::Document::DocumentTemplateDto ToDocumentTemplateDto(const DocumentTemplate& documentTemplate)
    {
        Cloud::Data::Document::DocumentTemplateDto dto;
        dto.Id = documentTemplate.Id;
        dto.Name = documentTemplate.Name;
        dto.PageSize = QString::fromLatin1(QMetaEnum::fromType<Shared::Document::PageType>().valueToKey(
            static_cast<int>(documentTemplate.PaperSize.Type())));
        return dto;
    }
};

} // namespace Kestrova
