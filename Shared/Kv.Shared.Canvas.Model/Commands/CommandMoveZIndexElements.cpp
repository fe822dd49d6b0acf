#include "Kv.Shared.Canvas.Model/Commands/CommandMoveZIndexElements.h"

#include "Kv.Shared.Canvas.Model/Commands/CommandHelper.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandMoveElements.h"

namespace Kestrova::Shared::Canvas::Model::Commands {

using Shared::Document::Elements::ElementMoveRequest;

CommandMoveZIndexElements::CommandMoveZIndexElements(ICommandDelegate& commandDelegate,
                                                     const QList<ElementMoveZIndexRequest>& requests,
                                                     std::uint32_t targetPage)
    : _delegate(commandDelegate)
{
    for (const auto& request : requests) {
        _elements.append(request.Element);
        _requests.append(ElementMoveRequest(request.Element, targetPage, {0, 0}, request.TargetZIndex));
    }
}

void CommandMoveZIndexElements::Apply()
{
    CommandMoveElements::Run(_delegate, _requests);
}

void CommandMoveZIndexElements::UpdateIds(const IdPairs& ids)
{
    CommandHelper::CleanIds(*_delegate.GetPdf(), _requests, ids);
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
