#include "Kv.Shared.Canvas.Model/Commands/CommandRemoveElements.h"

#include "Kv.Shared.Canvas.Model/Commands/CommandHelper.h"

#include "Kv.Shared.Document/IDocument.h"

namespace Kestrova::Shared::Canvas::Model::Commands {

CommandRemoveElements::CommandRemoveElements(ICommandDelegate& commandDelegate, const QList<ElementPtr>& elements)
    : _cmdDelegate(commandDelegate)
{
    for (const auto& element : elements) {
        if (!_elements.contains(element))
            _elements.append(element);
    }
}

void CommandRemoveElements::Apply()
{
    const auto document = _cmdDelegate.GetPdf();
    const auto pages = CommandHelper::AnnotationPages(_elements);
    _data = document->RemoveElements(_elements);
    _cmdDelegate.InvalidatePageAppearance(pages);
}

void CommandRemoveElements::ApplyInverse()
{
    const auto document = _cmdDelegate.GetPdf();
    const auto pages = CommandHelper::RecordPages(_data, false);
    const auto pairs = CommandHelper::RenewIdsForCloud(*document, _data);
    _elements = document->AddElements(_data);
    _cmdDelegate.InvalidatePageAppearance(pages);
    if (!pairs.isEmpty())
        _cmdDelegate.InvalidateIds(pairs);
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
