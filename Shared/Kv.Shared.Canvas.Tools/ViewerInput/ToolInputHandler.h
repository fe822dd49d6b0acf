#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"

#include "Kv.Shared.Canvas.Tools/ToolBase.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ViewerToolInput.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>

namespace Kestrova::Shared::Canvas::Tools::ViewerInput {

// A tool as the viewer's current input handler: every input record goes
// to the tool as a ViewerToolInput, the tool's completions come back as
// the handler's. UI thread only.
class ToolInputHandler final : public KestrovaCanvas::IDocumentInputHandler, public KestrovaCanvas::IToolWithCursor
{
public:
    // Fails naming "tool" without one.
    explicit ToolInputHandler(std::shared_ptr<ToolBase> tool);
    ~ToolInputHandler() override;
    ToolInputHandler(const ToolInputHandler&) = delete;
    ToolInputHandler& operator=(const ToolInputHandler&) = delete;

    const std::shared_ptr<ToolBase>& Tool() const { return _tool; }

    double Scale() const override { return _tool->Scale(); }
    void SetScale(double value) override { _tool->SetScale(value); }
    bool ProcessPointerPressed(const KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerReleased(const KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerEntered(const KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerExited(const KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerCanceled(const KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerCaptureLost(const KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerMoved(const KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessTap(const KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessDoubleTap(const KestrovaCanvas::DocumentInputPtr& e) override;
    void Cancel() override { _tool->Cancel(); }
    std::shared_ptr<KestrovaCanvas::Helpers::IInkProvider> InkProvider() const override { return _tool->InkProvider(); }
    // The tool's cursor, as it becomes the viewer's current one.
    void UpdateCursor() override { UpdateToolCursor(*_tool, *_cursor); }

private:
    template <typename F>
    bool Hand(const KestrovaCanvas::DocumentInputPtr& e, F&& process);

    // Set once: the handler's callers hold it, and it holds these, for a call.
    const std::shared_ptr<ToolBase> _tool;
    const std::shared_ptr<ToolCursorState> _cursor = std::make_shared<ToolCursorState>();
    Types::Framework::EventConnection _completed;
};

} // namespace Kestrova::Shared::Canvas::Tools::ViewerInput
