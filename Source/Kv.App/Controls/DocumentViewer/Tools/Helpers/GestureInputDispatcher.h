#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"

#include "Kv.Shared.Canvas.Tools/ToolBase.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ViewerToolInput.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>

namespace Kestrova::Controls {

class ViewerGestureTable;

// One tool as the viewer's current input handler, for the tools whose
// inputs hold page gestures (the shape tools, and the selecting, text and
// pan tools): each input record reaches the tool as the input MakeInput
// makes of it, except the moves and the release of a pointer one of its
// gestures holds, which go to that gesture; a cancel or a lost capture ends
// that gesture before the tool hears of it. As the tool becomes current it
// shows its cursor. UI thread only.
class GestureInputDispatcher : public Shared::Canvas::KestrovaCanvas::IDocumentInputHandler,
                               public Shared::Canvas::KestrovaCanvas::IToolWithCursor
{
public:
    ~GestureInputDispatcher() override;
    GestureInputDispatcher(const GestureInputDispatcher&) = delete;
    GestureInputDispatcher& operator=(const GestureInputDispatcher&) = delete;

    const std::shared_ptr<Shared::Canvas::Tools::ToolBase>& Tool() const { return _tool; }

    double Scale() const override { return _tool->Scale(); }
    void SetScale(double value) override { _tool->SetScale(value); }
    bool ProcessPointerPressed(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerReleased(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerEntered(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerExited(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerCanceled(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerCaptureLost(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessPointerMoved(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessTap(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    bool ProcessDoubleTap(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;
    void Cancel() override { _tool->Cancel(); }
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::Helpers::IInkProvider> InkProvider() const override { return _tool->InkProvider(); }
    void UpdateCursor() override;

protected:
    // Fails naming "tool" without one.
    explicit GestureInputDispatcher(std::shared_ptr<Shared::Canvas::Tools::ToolBase> tool);

    // The tool's view of a record (never null), over this handler's cursor
    // and gestures.
    virtual std::unique_ptr<Shared::Canvas::Tools::IToolInput>
    MakeInput(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) = 0;
    const std::shared_ptr<Shared::Canvas::Tools::ViewerInput::ToolCursorState>& CursorState() const { return _cursor; }
    const std::shared_ptr<ViewerGestureTable>& Gestures() const { return _gestures; }

private:
    template <typename F>
    bool Hand(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e, F&& process);
    bool Lose(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e);

    // Set once: the handler's callers hold it, and it holds these, for a call.
    const std::shared_ptr<Shared::Canvas::Tools::ToolBase> _tool;
    const std::shared_ptr<Shared::Canvas::Tools::ViewerInput::ToolCursorState> _cursor;
    const std::shared_ptr<ViewerGestureTable> _gestures;
    Shared::Types::Framework::EventConnection _completed;
};

} // namespace Kestrova::Controls
