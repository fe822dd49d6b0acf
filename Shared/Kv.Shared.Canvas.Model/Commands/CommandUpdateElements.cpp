/*
 * Writes records to the document and keeps the replaced state in their place, so run, undo and
 * redo share one path.
 */
#include "Kv.Shared.Canvas.Model/Commands/CommandUpdateElements.h"

#include "Kv.Shared.Canvas.Model/Commands/CommandHelper.h"

#include "Kv.Shared.Document/Data/DataPageElementBase.h"
#include "Kv.Shared.Document/IDocument.h"

namespace Kestrova::Shared::Canvas::Model::Commands {

CommandUpdateElements::CommandUpdateElements(ICommandDelegate& commandDelegate, QList<ElementPtr> elements,
                                             QList<RecordPtr> data)
    : _cmdDelegate(commandDelegate), _elements(std::move(elements)), _data(std::move(data))
{
}

void CommandUpdateElements::Apply()
{
    const auto document = _cmdDelegate.GetPdf();
    const auto pages = CommandHelper::AnnotationPages(_elements);
    // The records leave _data first to make room for the snapshots: if an element holds 1 and its
    // record 3, this run stores 1 and writes 3, and the next does the reverse.
    const auto updates = std::move(_data);
    _data.clear();
    _data.reserve(_elements.size());
    // Must finish before UpdateElements, or the snapshots would hold the new values.
    for (const auto& element : _elements)
        _data.append(Shared::Document::Data::DataPageElementBase::CreateFrom(element, true));
    document->UpdateElements(updates);
    _cmdDelegate.InvalidatePageAppearance(pages);
}

void CommandUpdateElements::UpdateIds(const IdPairs& ids)
{
    CommandHelper::CleanIds(*_cmdDelegate.GetPdf(), _elements, ids);
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
