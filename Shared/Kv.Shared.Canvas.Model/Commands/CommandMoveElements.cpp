#include "Kv.Shared.Canvas.Model/Commands/CommandMoveElements.h"

#include "Kv.Shared.Canvas.Model/Commands/CommandHelper.h"

#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::Shared::Canvas::Model::Commands {

using Shared::Document::Elements::ElementMoveRequest;

CommandMoveElements::CommandMoveElements(ICommandDelegate& commandDelegate, const QList<ElementPtr>& elements,
                                         std::uint32_t targetPage, Types::Geometry::Point2D offset)
    : _cmdDelegate(commandDelegate)
{
    for (const auto& element : elements)
        _requests.append(ElementMoveRequest(element, targetPage, offset, -1.0f));
}

void CommandMoveElements::Run(ICommandDelegate& commandDelegate, QList<ElementMoveRequest>& requests)
{
    const auto document = commandDelegate.GetPdf();
    QList<std::uint32_t> pages;
    for (const auto& request : requests) {
        const auto& element = request.Element();
        if (!element || element->ObjectType() != Shared::Document::Objects::DocumentObjectType::Annotation)
            continue;
        if (const auto page = element->Page())
            CommandHelper::AddPage(pages, page->PageNumber());
        CommandHelper::AddPage(pages, request.TargetPage());
    }
    requests = document->MoveElements(requests);
    commandDelegate.InvalidatePageAppearance(pages);
}

void CommandMoveElements::Apply()
{
    Run(_cmdDelegate, _requests);
}

void CommandMoveElements::UpdateIds(const IdPairs& ids)
{
    CommandHelper::CleanIds(*_cmdDelegate.GetPdf(), _requests, ids);
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
