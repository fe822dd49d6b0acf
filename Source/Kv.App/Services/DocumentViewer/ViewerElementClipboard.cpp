/*
 * Presents the window's clipboard service as the canvas clipboard. Its change event is passed on
 * without the sender, cut elements are read from its current element list, and a separate function
 * registers the adapter with the container.
 */
#include "Kv.App/Services/DocumentViewer/ViewerElementClipboard.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::DocumentViewer {

ViewerElementClipboard::ViewerElementClipboard(std::shared_ptr<::Kestrova::Services::ClipboardService> clipboard)
    : _clipboard(std::move(clipboard))
{
    ::Kestrova::Shared::Diagnostics::Guard::IsNotNull(_clipboard, "clipboard");
    _changed = _clipboard->ClipboardContentsChanged.Subscribe(
        [this](::Kestrova::Services::ClipboardService*) { ClipboardContentsChanged.Raise(); });
}

std::optional<ViewerElementClipboard::ElementList> ViewerElementClipboard::CutElements() const
{
    // Read anew at each call, so the answer follows the clipboard's present list. Without a list
    // the result is nullopt; otherwise the list itself decides.
    const auto& list = _clipboard->GetElementList();
    if (!list)
        return std::nullopt;
    return list->CutElements();
}

void ViewerElementClipboard::Clear()
{
    // At once: a paste that removes the cut elements refreshes the
    // clipboard meanwhile, and a clear ending after it would lose that.
    _clipboard->ClearElements();
}

void RegisterViewerElementClipboard(::Kestrova::Shared::Services::DependencyInjection::Container& container)
{
    using namespace ::Kestrova::Shared::Services::DependencyInjection;
    // Window scope gives each window its own adapter, created by the lambda from the
    // ClipboardService that the resolver supplies.
    container.Register<::Kestrova::Shared::Canvas::KestrovaCanvas::IClipboardService, ViewerElementClipboard>(
        Lifetime::Scoped(ContainerScope::Window), [](const Resolver& r) {
            return std::make_shared<ViewerElementClipboard>(r.Resolve<::Kestrova::Services::ClipboardService>());
        });
}

} // namespace Kestrova::Services::DocumentViewer
