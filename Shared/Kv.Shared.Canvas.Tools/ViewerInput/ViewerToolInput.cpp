// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/ViewerToolPage.h"

#include "Kv.Shared.Canvas.Tools/ViewerInput/ViewerToolInput.h"

#include "Kv.Shared.Canvas.Tools/CustomCursorExtensions.h"
#include "Kv.Shared.Canvas.Tools/PathCaptureStroke.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "Kv.Shared.Canvas.Tools/ToolBase.h"

#include <QGuiApplication>
#include <QQuickWindow>

namespace Kestrova::Shared::Canvas::Tools::ViewerInput {

ViewerToolInput::ViewerToolInput(KestrovaCanvas::DocumentInputPtr input, std::shared_ptr<ToolCursorState> cursor)
    : _input(std::move(input)), _cursor(std::move(cursor))
{
    if (!_input)
        throw Diagnostics::ArgumentNullException(QStringLiteral("input"));
    // A missing cursor state is replaced by a private one, so the other methods can use _cursor
    // without a check.
    if (!_cursor)
        _cursor = std::make_shared<ToolCursorState>();
    // An input without a viewer or window leaves the window noted earlier in place.
    if (auto* viewer = _input->Viewer(); viewer && viewer->window() && _cursor->Window != viewer->window())
        _cursor->Window = viewer->window();
}

bool ViewerToolInput::CanHandle(bool touchEnabledOverride) const
{
    return _input->CanHandle(false, touchEnabledOverride);
}

// A caller that wants the captured page must ask for Page() after this call, as ToolPathBase does.
// If there is no capture, a page resolved earlier is kept.
std::shared_ptr<IStrokeCapture> ViewerToolInput::CapturePath()
{
    auto capture = _input->CapturePath(true);
    if (!capture)
        return nullptr;
    // The capture settles the page: the one drawn under the pointer.
    _pageResolved = false;
    _page.reset();
    return PathCaptureStroke::Over(std::move(capture));
}

std::shared_ptr<IToolPage> ViewerToolInput::Page() const
{
    // The flag is separate from the pointer so that a null result is remembered too, and an input
    // off the pages is not looked up again.
    if (!_pageResolved) {
        _pageResolved = true;
        auto* viewer = _input->Viewer();
        const auto page = _input->Page();
        if (viewer && page)
            _page = ViewerToolPage::Create(*viewer, page);
    }
    return _page;
}

void ViewerToolInput::SetWindowCursor(int cursorType)
{
    // Stored even when there is no window to show it, so WindowCursor() returns the kind last
    // asked for.
    _cursor->Cursor = cursorType;
    auto* viewer = _input->Viewer();
    SetToolCursor(viewer ? viewer->window() : nullptr, cursorType);
}

void SetToolCursor(QWindow* window, int cursorType)
{
    if (!window)
        return;
    switch (cursorType) {
    case ToolBase::CrossCursor:
        window->setCursor(Qt::CrossCursor);
        return;
    case ToolBase::HandCursor:
    case ToolBase::PinCursor:
        window->setCursor(Qt::PointingHandCursor);
        return;
    case ToolBase::IBeamCursor:
        window->setCursor(Qt::IBeamCursor);
        return;
    default:
        break;
    }
    // The arrow skips the lookup and goes straight to unsetCursor. Another number is tried as an
    // image cursor, and falls back to the window's default when SetCustomCursor returns false.
    if (cursorType == ToolBase::ArrowCursor ||
        !CustomCursorExtensions::SetCustomCursor(window, static_cast<CustomCursorType>(cursorType)))
        window->unsetCursor();
}

void UpdateToolCursor(const ToolBase& tool, ToolCursorState& state)
{
    const int cursor = tool.SelectedCursor();
    // With CustomCursor, neither the window nor the stored state is changed.
    if (cursor == ToolBase::CustomCursor)
        return;
    // The QPointer becomes null when its window is destroyed, so the focused window also stands in
    // for one that has gone.
    QWindow* window = state.Window ? state.Window.data() : QGuiApplication::focusWindow();
    if (!window)
        return;
    // Stored only once a window is found, so the state does not claim a cursor that was never
    // shown.
    state.Cursor = cursor;
    SetToolCursor(window, cursor);
}

} // namespace Kestrova::Shared::Canvas::Tools::ViewerInput
