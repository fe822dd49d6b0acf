#include "Kv.Shared.Canvas.Model/Commands/CommandHelper.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include <QUuid>

namespace Kestrova::Shared::Canvas::Model::Commands {

namespace Doc = Shared::Document;
using Doc::Objects::DocumentObjectType;

void CommandHelper::AddPage(QList<std::uint32_t>& pages, std::uint32_t pageNumber)
{
    if (!pages.contains(pageNumber))
        pages.append(pageNumber);
}

QList<std::uint32_t> CommandHelper::AnnotationPages(const QList<ElementPtr>& elements)
{
    QList<std::uint32_t> pages;
    for (const auto& element : elements) {
        if (!element || element->ObjectType() != DocumentObjectType::Annotation)
            continue;
        if (const auto page = element->Page())
            AddPage(pages, page->PageNumber());
    }
    return pages;
}

QList<std::uint32_t> CommandHelper::RecordPages(const QList<RecordPtr>& records, bool includeViewports)
{
    QList<std::uint32_t> pages;
    for (const auto& record : records) {
        if (!record || !record->Page())
            continue;
        const auto type = record->ObjectType();
        if (type == DocumentObjectType::Annotation || (includeViewports && type == DocumentObjectType::Viewport))
            AddPage(pages, record->Page()->PageNumber());
    }
    return pages;
}

CommandHelper::ElementPtr CommandHelper::GetReplacedElement(Doc::IDocument& document, const ElementPtr& element,
                                                            const IdPairs& ids)
{
    const auto annotation = std::dynamic_pointer_cast<Doc::Annotations::IDocumentAnnotation>(element);
    if (!annotation || !annotation->Page())
        return nullptr;
    const auto id = annotation->Id();
    for (const auto& [oldId, newId] : ids) {
        if (oldId != id)
            continue;
        const auto page = std::dynamic_pointer_cast<Doc::Cloud::IOnlinePage>(document.GetPage(annotation->Page()->PageNumber()));
        if (page) {
            if (auto replacement = page->GetDocumentAnnotation(newId))
                return replacement;
        }
    }
    return nullptr;
}

void CommandHelper::CleanIds(Doc::IDocument& document, QList<ElementPtr>& elements, const IdPairs& ids)
{
    QList<ElementPtr> replacements;
    for (auto it = elements.begin(); it != elements.end();) {
        if (auto replacement = GetReplacedElement(document, *it, ids)) {
            replacements.append(std::move(replacement));
            it = elements.erase(it);
        } else {
            ++it;
        }
    }
    elements.append(replacements);
}

void CommandHelper::CleanIds(Doc::IDocument& document, QList<Doc::Elements::ElementMoveRequest>& requests,
                             const IdPairs& ids)
{
    for (auto& request : requests) {
        if (auto replacement = GetReplacedElement(document, request.Element(), ids))
            request.SetElement(std::move(replacement));
    }
}

CommandHelper::ElementPtr CommandHelper::CleanIds(Doc::IDocument& document, const ElementPtr& element,
                                                  const IdPairs& ids)
{
    auto replacement = GetReplacedElement(document, element, ids);
    return replacement ? replacement : element;
}

QString CommandHelper::NewCloudId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

IdPairs CommandHelper::RenewIdsForCloud(Doc::IDocument& document, const QList<RecordPtr>& records)
{
    IdPairs pairs;
    if (!document.IsOnline() && !dynamic_cast<Doc::Cloud::IOnlineDocument*>(&document))
        return pairs;
    for (const auto& record : records) {
        const auto annotation = std::dynamic_pointer_cast<Doc::Data::DataAnnotationBase>(record);
        if (!annotation)
            continue;
        const auto newId = NewCloudId();
        pairs.append({annotation->Id(), newId});
        annotation->SetId(newId);
    }
    return pairs;
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
