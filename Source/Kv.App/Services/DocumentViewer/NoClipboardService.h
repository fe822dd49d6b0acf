#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

namespace Kestrova::Services::DocumentViewer {

// The viewer's clipboard until the window has one: nothing was ever cut,
// and nothing changes.
class NoClipboardService final : public Shared::Canvas::KestrovaCanvas::IClipboardService
{
public:
    std::optional<ElementList> CutElements() const override { return std::nullopt; }
};

} // namespace Kestrova::Services::DocumentViewer
