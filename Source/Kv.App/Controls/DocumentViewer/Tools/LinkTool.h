#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/SelectionTools.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

#include <functional>
#include <memory>

namespace Kestrova::Services::Modal {
class IModalContent;
class IModalService;
} // namespace Kestrova::Services::Modal

namespace Kestrova::Controls {

// What the hyperlink dialog starts from: the dragged area and the link's
// look taken from the tool record.
struct HyperLinkPanelOptions
{
    std::uint32_t PageNumber = 0;
    Shared::Types::Geometry::Rectangle2D Area;
    Shared::Types::Color::ColorComponents Color;
    Shared::Canvas::Tools::Model::LinkBorderThickness BorderThickness{};
    Shared::Canvas::Tools::Model::KvPdfTool::LinkAnnotationBorderStyle BorderStyle{};
    // The page the link goes on and the editor that adds it.
    std::shared_ptr<Shared::Document::IPage> Page;
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> Editor;
};

// Draws links: a tap opens the hyperlink menu of the link under it; a drag
// of at least DragThreshold page units highlights the area and opens the
// hyperlink dialog over it, which adds the link. While it is the viewer's
// tool the page's links are highlighted; leaving it clears the selection.
// UI thread only.
class LinkTool final : public RectangleSelectionTool,
                       public Shared::Canvas::KestrovaCanvas::IToolClearsSelectionOnDeselect,
                       public Shared::Canvas::KestrovaCanvas::IToolCreatesLinkAnnotationHighlightsOnSelect
{
public:
    // The dialog's content for one dragged area.
    using HyperLinkPanelFactory =
        std::function<std::shared_ptr<Services::Modal::IModalContent>(const HyperLinkPanelOptions& options)>;

    static constexpr double DragThreshold = 15.0;
    static constexpr double HighlightOpacity = 0.3;

    // Every service is required (argument-null errors name them).
    LinkTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
             std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometryService,
             CanvasModelUIPtr canvasModelUI, std::shared_ptr<ISelectionToolSettings> canvasSettings,
             std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
             EraserFactory eraserFactory, std::shared_ptr<Services::Modal::IModalService> modalService,
             HyperLinkPanelFactory hyperlinkPanelViewModelFactory,
             std::shared_ptr<IHyperLinkSelectionService> linkHelper, bool isSelectionOnly);

    const std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>& Tool() const { return _tool; }
    void SetTool(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> value) { _tool = std::move(value); }

    // The hand over a link of the page, the tool's cursor elsewhere.
    bool ProcessPointerMoved(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessTap(Shared::Canvas::Tools::IToolInput& input) override;

    // The dialog of the last long drag is showing.
    bool IsDialogOpen() const { return _isDialogOpen; }

protected:
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;

private:
    static Shared::Types::Async::SharedTask<void> ShowDialog(std::shared_ptr<LinkTool> self,
                                                             std::shared_ptr<Services::Modal::IModalContent> content,
                                                             std::shared_ptr<IViewerHighlight> highlight);

    std::shared_ptr<Services::Modal::IModalService> _modalService;
    HyperLinkPanelFactory _hyperlinkPanelViewModelFactory;
    std::shared_ptr<IHyperLinkSelectionService> _linkHelper;
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> _tool;
    bool _isDialogOpen = false;
};

} // namespace Kestrova::Controls
