#pragma once

#include "Kv.App/Components/IZoomable.h"

#include <memory>

namespace Kestrova::Views::Parts::Document {
class DocumentViewModel;
}

namespace Kestrova::Components {

// The active document view model as the zoom controls see it; does nothing
// once the view model is gone.
class DocumentZoomable final : public IZoomable
{
public:
    explicit DocumentZoomable(std::weak_ptr<Views::Parts::Document::DocumentViewModel> document)
        : _document(std::move(document))
    {
    }

    void ZoomIn() override;
    void ZoomOut() override;
    void SetZoom(int percent) override;
    void ZoomToFit(Shared::Document::Enumerations::PageFitMode fitMode) override;
    void LockZoom() override;
    void UnlockZoom() override;

private:
    std::weak_ptr<Views::Parts::Document::DocumentViewModel> _document;
};

} // namespace Kestrova::Components
