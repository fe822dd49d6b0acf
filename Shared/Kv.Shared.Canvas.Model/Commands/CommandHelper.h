#pragma once

#include "Kv.Shared.Canvas.Model/Commands/IdPair.h"

#include "Kv.Shared.Document/Elements/ElementMoveRequest.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
class IDocument;
}
namespace Kestrova::Shared::Document::Data {
class DataPageElementBase;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// Affected pages and the remapping of annotations re-created under new ids.
class CommandHelper
{
public:
    using ElementPtr = std::shared_ptr<Shared::Document::Elements::IDocumentElement>;
    using RecordPtr = std::shared_ptr<Shared::Document::Data::DataPageElementBase>;

    // Distinct page numbers of the annotation elements, in first-seen order.
    static QList<std::uint32_t> AnnotationPages(const QList<ElementPtr>& elements);
    // Distinct page numbers of the records of the given object kinds.
    static QList<std::uint32_t> RecordPages(const QList<RecordPtr>& records, bool includeViewports);
    static void AddPage(QList<std::uint32_t>& pages, std::uint32_t pageNumber);

    // The re-created annotation that replaces the element on a cloud page;
    // null without a match.
    static ElementPtr GetReplacedElement(Shared::Document::IDocument& document, const ElementPtr& element,
                                         const IdPairs& ids);
    // Replaced elements leave the list; their replacements are appended.
    static void CleanIds(Shared::Document::IDocument& document, QList<ElementPtr>& elements, const IdPairs& ids);
    static void CleanIds(Shared::Document::IDocument& document,
                         QList<Shared::Document::Elements::ElementMoveRequest>& requests, const IdPairs& ids);
    static ElementPtr CleanIds(Shared::Document::IDocument& document, const ElementPtr& element, const IdPairs& ids);

    // A new cloud annotation id: 32 lower-case hexadecimal digits.
    static QString NewCloudId();
    // Gives every annotation record a new id on a cloud document and
    // returns the (old, new) pairs; nothing on a local document.
    static IdPairs RenewIdsForCloud(Shared::Document::IDocument& document, const QList<RecordPtr>& records);
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
