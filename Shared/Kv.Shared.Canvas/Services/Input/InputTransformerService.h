#pragma once

#include "Kv.Shared.Canvas/Services/Input/IInputTransformer.h"
#include "Kv.Shared.Canvas/Services/Input/IInputTransformerService.h"

#include <QPointer>

namespace Kestrova::Shared::Canvas::Services::Input {

// Holds at most one transform. Whether one is set is a flag, as functions
// have no identity to compare with the identity transform.
class InputTransformerService final : public IInputTransformer, public IInputTransformerService
{
public:
    void SetTransformer(InputTransform transformer) override;
    void ResetTransformer() override;

    bool IsTransformerSet() const override { return _isTransformerSet; }
    void SetContext(QObject* pageViewer, uint32_t pageNumber = 0, bool inPage = true) override;
    void StartInput(const PointerInput& initialPoint) override;
    PointerInput Transform(const PointerInput& pointerInput) const override;
    void EndInput() override;

private:
    InputTransform _transformer;
    bool _isTransformerSet = false;
    bool _inPage = true;
    uint32_t _pageNumber = 0;
    QPointer<QObject> _pageViewer;
};

} // namespace Kestrova::Shared::Canvas::Services::Input
