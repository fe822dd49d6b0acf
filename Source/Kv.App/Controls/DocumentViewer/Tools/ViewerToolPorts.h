#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Circle2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QPointF>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentLink;
}

// What the selecting, text and pan tools need from the viewer beyond the
// shape tools' ports: scrolling, the link destination, page highlights,
// drags over the whole viewer and the window's key state. The viewer's
// adapters implement them; the tests' bench does too.
namespace Kestrova::Controls {

// The window cursors the tools set (IToolInput::SetWindowCursor), numbered
// as ToolBase's kinds; the image cursors keep the numbers of their
// CustomCursorType, and Custom is a tool that sets its image cursor itself.
namespace ToolCursors {
inline constexpr int Arrow = 0;
inline constexpr int Cross = 1;
inline constexpr int Custom = 2;
inline constexpr int Hand = 3;
inline constexpr int IBeam = 5;
inline constexpr int Pin = 14;
inline constexpr int PanHand = 101;
inline constexpr int PanHold = 102;
} // namespace ToolCursors

// A highlight the viewer draws over a page area until it is destroyed.
class IViewerHighlight
{
public:
    virtual ~IViewerHighlight() = default;
};

// One drag of a pointer over the viewer (not limited to a page); deltas in
// viewer units.
class IViewerDrag
{
public:
    virtual ~IViewerDrag() = default;
    virtual void Attach(std::function<void(QPointF delta, Qt::KeyboardModifiers modifiers)> delta,
                        std::function<void()> completed, std::function<void()> canceled) = 0;
    // Drops the handlers and gives up the pointer.
    virtual void Dispose() = 0;
};

class IToolViewer
{
public:
    virtual ~IToolViewer() = default;

    virtual QPointF ScrollOffset() const = 0;
    virtual void SetScrollOffset(QPointF value) = 0;
    virtual double DpiScaleFactor() const = 0;
    virtual QString HyperlinkDestination() const = 0;
    virtual void SetHyperlinkDestination(const QString& value) = 0;
    // A highlight over area (page units) of the page; none when the viewer
    // has no such page.
    virtual std::unique_ptr<IViewerHighlight> CreateHighlight(std::uint32_t pageNumber,
                                                              const Shared::Types::Geometry::Rectangle2D& area,
                                                              Shared::Types::Color::ColorComponents color) = 0;
    // The crop box of a page the viewer shows; none when it has no such page.
    virtual std::optional<Shared::Types::Geometry::Rectangle2D> PageCropBounds(std::uint32_t pageNumber) const = 0;
    // The selection service applies the input changes it still holds.
    virtual void ApplySelectionInputChanges() = 0;
};

// A pointer event as the selecting, text and pan tools read it.
class IViewerToolInput : public IShapeToolInput
{
public:
    virtual std::shared_ptr<IToolViewer> Viewer() const = 0;
    // Viewer units.
    virtual QPointF ViewerPoint() const = 0;
    // The circle the pointer covers on the page (page units).
    virtual Shared::Types::Geometry::Circle2D PageRegion() const = 0;
    // Whether the page under the pointer shows annotations.
    virtual bool IncludeAnnotations() const = 0;
    virtual bool IsSelecting() const = 0;
    // The Control key is down on the current window.
    virtual bool IsControlDown() const = 0;
    // None when the pointer cannot be captured.
    virtual std::shared_ptr<IViewerDrag> CaptureDrag() = 0;
};

// The settings these tools read.
class ISelectionToolSettings
{
public:
    virtual ~ISelectionToolSettings() = default;
    virtual bool AutoCommentTextReview() const = 0;
    virtual bool UsePartialSelection() const = 0;
    virtual bool SelectAnnotationWithAnyTool() const = 0;
    virtual bool IsFollowLinkOnClick() const = 0;
    virtual bool SelectTextFromBase() const = 0;
    virtual bool HasAcceptedExternalLinkRedirection() const = 0;
};

// The document host display's active page.
class IActivePageDisplay
{
public:
    virtual ~IActivePageDisplay() = default;
    virtual std::uint32_t ActivePageNumber() const = 0;
    virtual void SetActivePageNumber(std::uint32_t value, bool addToHistory) = 0;
    // Connects a handler for changes of ActivePageNumber; the connection
    // ends when the returned object goes.
    virtual std::shared_ptr<void> SubscribeActivePageChanged(std::function<void()> handler) = 0;
};

// The application state's selected page area, and the screen's tip.
class IPageAreaSelectionState
{
public:
    virtual ~IPageAreaSelectionState() = default;
    virtual void SetSelectedPage(std::uint32_t pageNumber) = 0;
    virtual void SetSelectedArea(const Shared::Types::Geometry::Rectangle2D& area) = 0;
    virtual void ClearContextTip() = 0;
};

// The hyperlink menu and the highlight of a link's target area.
class IHyperLinkSelectionService
{
public:
    virtual ~IHyperLinkSelectionService() = default;
    virtual void AttachMenuToElement(IViewerToolInput& input) = 0;
    virtual void DetachCurrentMenuIfExists() = 0;
    virtual void CreateSelectedAreaVisual(IViewerToolInput& input,
                                          const std::shared_ptr<Shared::Document::Annotations::IDocumentLink>& link) = 0;
    // Draws the open menu's link mark again over the link's current bounds.
    virtual void DrawSelectionHighlight() {}
    // The open menu's link becomes the canvas's selected element.
    virtual void EnterEdit() {}
};

// Asks before a document's address is opened; opens it on acceptance and
// may store that the user no longer wants to be asked.
class ILinkPromptService
{
public:
    virtual ~ILinkPromptService() = default;
    virtual Shared::Types::Async::SharedTask<void> ShowSecurityWarningPrompt(QUrl address) = 0;
};

} // namespace Kestrova::Controls
