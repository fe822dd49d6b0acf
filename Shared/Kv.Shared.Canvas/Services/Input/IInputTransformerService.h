#pragma once

#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"

#include <QObject>

#include <cstdint>

namespace Kestrova::Shared::Canvas::Services::Input {

// The pass every pointer sample of a stroke takes before a tool records it.
// UI thread only.
class IInputTransformerService
{
public:
    virtual ~IInputTransformerService() = default;

    virtual bool IsTransformerSet() const = 0;
    // The viewer element and page of the stroke about to start; samples off
    // a page pass unchanged.
    virtual void SetContext(QObject* pageViewer, uint32_t pageNumber = 0, bool inPage = true) = 0;
    // Announces the stroke's start with its first sample.
    virtual void StartInput(const Model::UI::Pointer::PointerInput& initialPoint) = 0;
    virtual Model::UI::Pointer::PointerInput Transform(const Model::UI::Pointer::PointerInput& pointerInput) const = 0;
    virtual void EndInput() = 0;
};

} // namespace Kestrova::Shared::Canvas::Services::Input
