#pragma once

#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace Kestrova::Shared::Canvas::Services::Input {

using Model::UI::Pointer::PointerInput;
using InputTransform = std::function<PointerInput(const PointerInput&)>;

// For the one component that bends the samples of a stroke (the
// protractor pulls pen input onto its edge).
class IInputTransformer
{
public:
    virtual ~IInputTransformer() = default;

    // An empty function resets.
    virtual void SetTransformer(InputTransform transformer) = 0;
    virtual void ResetTransformer() = 0;

    // The viewer element, the page number and the first sample of a stroke.
    Types::Framework::Event<QObject*, uint32_t, const PointerInput&> Start;
    Types::Framework::Event<> End;
};

} // namespace Kestrova::Shared::Canvas::Services::Input
