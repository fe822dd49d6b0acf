#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>

namespace Kestrova::Services {
class ClipboardService;
}

namespace Kestrova::Services::DocumentViewer {

// The viewer's view of the application clipboard that copy, cut and paste
// write: the elements last cut (outlined on their pages until pasted) and
// the clear when they are removed. UI thread only.
class ViewerElementClipboard final : public ::Kestrova::Shared::Canvas::KestrovaCanvas::IClipboardService
{
public:
    // Throws ArgumentNullException ("clipboard").
    explicit ViewerElementClipboard(std::shared_ptr<::Kestrova::Services::ClipboardService> clipboard);

    // None while the clipboard holds no elements.
    std::optional<ElementList> CutElements() const override;
    // Drops the clipboard's elements at once (the desktop clipboard stays).
    void Clear() override;

private:
    std::shared_ptr<::Kestrova::Services::ClipboardService> _clipboard;
    ::Kestrova::Shared::Types::Framework::EventConnection _changed;
};

// Per window: the viewer's clipboard (IClipboardService) over the process's
// ClipboardService, replacing any registered before. Call after the
// viewer's own registrations.
void RegisterViewerElementClipboard(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Services::DocumentViewer
