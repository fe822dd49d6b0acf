#include "Kv.Shared.Canvas.Model/Commands/CommandAddElements.h"

#include "Kv.Shared.Canvas.Model/Commands/CommandHelper.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IDocument.h"

namespace Kestrova::Shared::Canvas::Model::Commands {

CommandAddElements::CommandAddElements(ICommandDelegate& commandDelegate, RecordPtr data)
    : CommandAddElements(commandDelegate, QList<RecordPtr>{std::move(data)})
{
}

CommandAddElements::CommandAddElements(ICommandDelegate& commandDelegate, QList<RecordPtr> data)
    : _delegate(commandDelegate), _data(std::move(data))
{
}

void CommandAddElements::Apply()
{
    const auto document = _delegate.GetPdf();
    const auto pages = CommandHelper::RecordPages(_data, true);
    _elements = document->AddElements(_data);
    _delegate.InvalidatePageAppearance(pages);
    if (!_idChanges.isEmpty())
        _delegate.InvalidateIds(_idChanges);
}

void CommandAddElements::ApplyInverse()
{
    const auto document = _delegate.GetPdf();
    const auto pages = CommandHelper::AnnotationPages(_elements);
    _data = document->RemoveElements(_elements);
    _idChanges = CommandHelper::RenewIdsForCloud(*document, _data);
    _delegate.InvalidatePageAppearance(pages);
}

void CommandAddElements::UpdateIds(const IdPairs& ids)
{
    CommandHelper::CleanIds(*_delegate.GetPdf(), _elements, ids);
}

bool CommandAddElements::RemoveErasableContent()
{
    const auto removed = _elements.removeIf([](const ElementPtr& element) {
        const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element);
        return annotation && annotation->Type() == Shared::Document::Annotations::AnnotationType::EraseContent;
    });
    return removed > 0 && _elements.isEmpty();
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
