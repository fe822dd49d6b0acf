/*
 * Relays the start and end of a stroke as events and runs its samples through the transform that
 * is set. StartInput announces the viewer and page last given to SetContext, so that call comes
 * first.
 */
#include "Kv.Shared.Canvas/Services/Input/InputTransformerService.h"

namespace Kestrova::Shared::Canvas::Services::Input {

void InputTransformerService::SetTransformer(InputTransform transformer)
{
    // Read before the move, which may leave the argument empty.
    _isTransformerSet = static_cast<bool>(transformer);
    _transformer = std::move(transformer);
}

void InputTransformerService::ResetTransformer()
{
    _transformer = nullptr;
    _isTransformerSet = false;
}

void InputTransformerService::SetContext(QObject* pageViewer, uint32_t pageNumber, bool inPage)
{
    _pageViewer = pageViewer;
    _pageNumber = pageNumber;
    _inPage = inPage;
}

void InputTransformerService::StartInput(const PointerInput& initialPoint)
{
    Start.Raise(_pageViewer.data(), _pageNumber, initialPoint);
}

PointerInput InputTransformerService::Transform(const PointerInput& pointerInput) const
{
    if (!_inPage || !_isTransformerSet)
        return pointerInput;
    return _transformer(pointerInput);
}

void InputTransformerService::EndInput()
{
    End.Raise();
}

} // namespace Kestrova::Shared::Canvas::Services::Input
