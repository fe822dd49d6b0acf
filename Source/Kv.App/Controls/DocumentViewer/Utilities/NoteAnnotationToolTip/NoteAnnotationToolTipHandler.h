#pragma once

#include "Kv.App/Controls/DocumentViewer/Utilities/NoteAnnotationToolTip/INotifyTooltipOverlay.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"

#include <memory>

namespace Kestrova::Controls {

// A passive input handler: the viewer offers it the pointer moves no tool
// took, and it tells the overlay whether a note lies under the pointer. It
// consumes nothing.
class NoteAnnotationToolTipHandler final : public Shared::Canvas::KestrovaCanvas::IDocumentInputHandler
{
public:
    using DocumentInputPtr = Shared::Canvas::KestrovaCanvas::DocumentInputPtr;

    const std::shared_ptr<INotifyTooltipOverlay>& NotifyTooltipOverlay() const { return _overlay; }
    void SetNotifyTooltipOverlay(std::shared_ptr<INotifyTooltipOverlay> value) { _overlay = std::move(value); }

    double Scale() const override { return _scale; }
    void SetScale(double value) override { _scale = value; }

    // Off the pages the overlay is not told anything.
    bool ProcessPointerMoved(const DocumentInputPtr& e) override;

    bool ProcessPointerPressed(const DocumentInputPtr&) override { return false; }
    bool ProcessPointerReleased(const DocumentInputPtr&) override { return false; }
    bool ProcessPointerEntered(const DocumentInputPtr&) override { return false; }
    bool ProcessPointerExited(const DocumentInputPtr&) override { return false; }
    bool ProcessPointerCanceled(const DocumentInputPtr&) override { return false; }
    bool ProcessPointerCaptureLost(const DocumentInputPtr&) override { return false; }
    bool ProcessTap(const DocumentInputPtr&) override { return false; }
    bool ProcessDoubleTap(const DocumentInputPtr&) override { return false; }
    void Cancel() override {}
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::Helpers::IInkProvider> InkProvider() const override
    {
        return nullptr;
    }

private:
    std::shared_ptr<INotifyTooltipOverlay> _overlay;
    double _scale = 1.0;
};

} // namespace Kestrova::Controls
