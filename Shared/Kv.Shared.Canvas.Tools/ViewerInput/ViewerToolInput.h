#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"

#include "Kv.Shared.Canvas.Tools/ToolInput.h"

#include <memory>

namespace Kestrova::Shared::Canvas::Tools::ViewerInput {

class ViewerToolPage;

// The cursor a tool last asked the window for, shared by the inputs of
// one handler.
struct ToolCursorState
{
    int Cursor = 0;
};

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
    // points.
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
