#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"

#include "Kv.Shared.Canvas.Tools/ToolBase.h"
#include "Kv.Shared.Canvas.Tools/ToolInput.h"

#include <QPointer>
#include <QWindow>

#include <memory>

namespace Kestrova::Shared::Canvas::Tools::ViewerInput {

class ViewerToolPage;

// The cursor a tool last asked the window for, shared by the inputs of
// one handler, and the window its inputs came from.
struct ToolCursorState
{
    int Cursor = 0;
    QPointer<QWindow> Window;
};

// Sets a tool cursor kind (ToolBase's numbers) on window: the arrow, the
// cross, the hand, the text beam, or a registered image cursor; a kind
// without a shape here is the arrow. Nothing without a window.
void SetToolCursor(QWindow* window, int cursorType);

// What a handler does as its tool becomes current: the window of the
// handler's inputs, or the focused window before any input came (a tool
// picked by key), shows the tool's SelectedCursor at once.
void UpdateToolCursor(const ToolBase& tool, ToolCursorState& state);

// One of the viewer's input records as the tools are handed it. The page
// under the input is resolved once and kept, like the record's own.
class ViewerToolInput final : public IToolInput
{
public:
    ViewerToolInput(KestrovaCanvas::DocumentInputPtr input, std::shared_ptr<ToolCursorState> cursor);

    const KestrovaCanvas::DocumentInputPtr& Input() const { return _input; }

    PointerType Type() const override { return _input->Type(); }
    bool IsEraser() const override { return _input->IsEraser(); }
    bool IsTouchEnabled() const override { return _input->IsTouchEnabled(); }
    // No page is required here: a press off the pages is refused by the
    // capture instead.
    bool CanHandle(bool touchEnabledOverride) const override;
    // The path relative to the page's container, whose coordinates are page
    // points; from then on Page() is the page drawn under the pointer.
    std::shared_ptr<IStrokeCapture> CapturePath() override;
    std::shared_ptr<IToolPage> Page() const override;
    // 0 is the arrow; other types are the registered image cursors.
    void SetWindowCursor(int cursorType) override;
    int WindowCursor() const override { return _cursor->Cursor; }

private:
    KestrovaCanvas::DocumentInputPtr _input;
    std::shared_ptr<ToolCursorState> _cursor;
    mutable std::shared_ptr<ViewerToolPage> _page;
    mutable bool _pageResolved = false;
};

} // namespace Kestrova::Shared::Canvas::Tools::ViewerInput
