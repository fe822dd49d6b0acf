#include "Kv.Shared.Canvas.Model/Commands/CommandEditAnnots.h"

#include "Kv.Shared.Canvas.Model/Commands/CommandHelper.h"

#include "Kv.Shared.Document/IAnnotationEditArgs.h"
#include "Kv.Shared.Document/IDocument.h"

namespace Kestrova::Shared::Canvas::Model::Commands {

CommandEditAnnots::CommandEditAnnots(ICommandDelegate& commandDelegate, QList<EditPtr> changes)
    : _cmdDelegate(commandDelegate), _changes(std::move(changes))
{
}

void CommandEditAnnots::Apply()
{
    const auto document = _cmdDelegate.GetPdf();
    QList<std::uint32_t> pages;
    for (const auto& change : _changes)
        CommandHelper::AddPage(pages, change->PageNumber());
    _changes = document->EditAnnotations(_changes);
    _cmdDelegate.InvalidatePageAppearance(pages);
}

void CommandEditAnnots::UpdateIds(const IdPairs& ids)
{
    for (const auto& [oldId, newId] : ids) {
        for (const auto& change : _changes) {
            if (change->Id() == oldId)
                change->SetId(newId);
        }
    }
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
