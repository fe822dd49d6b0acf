/*
 * Finds links under the pointer and lets a drag mark the area for a new one. Hover moves query the
 * page's annotations and report the result as a cursor and a destination text; a tap hands over to
 * the link helper and its menu. A finished drag collects the band's area, the page and the tool's
 * style into options for the hyperlink dialog. The band and the highlight stay until ShowDialog is
 * done with them.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/LinkTool.h"

#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::Controls {

using Shared::Canvas::Tools::IToolInput;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Async::SharedTask;
using Shared::Types::Color::ColorComponents;

LinkTool::LinkTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                   std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometryService,
                   CanvasModelUIPtr canvasModelUI, std::shared_ptr<ISelectionToolSettings> canvasSettings,
                   std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                   EraserFactory eraserFactory, std::shared_ptr<Services::Modal::IModalService> modalService,
                   HyperLinkPanelFactory hyperlinkPanelViewModelFactory,
                   std::shared_ptr<IHyperLinkSelectionService> linkHelper, bool isSelectionOnly)
    : RectangleSelectionTool(std::move(toolIconService), std::move(geometryService), std::move(canvasModelUI),
                             std::move(canvasSettings), std::move(eraserSettings), std::move(eraserFactory),
                             isSelectionOnly,
                             // The area being linked: solid yellow, as its highlight after the drag.
                             RubberBand(ColorComponents(PageHighlightColor), ColorComponents(PageHighlightColor),
                                        std::nullopt)),
      _modalService(Required(std::move(modalService), "modalService")),
      _hyperlinkPanelViewModelFactory(Required(std::move(hyperlinkPanelViewModelFactory),
                                               "hyperlinkPanelViewModelFactory")),
      _linkHelper(Required(std::move(linkHelper), "linkHelper"))
{
}

bool LinkTool::ProcessPointerMoved(IToolInput& input)
{
    auto* shapeInput = dynamic_cast<IShapeToolInput*>(&input);
    auto toolPage = input.Page();
    auto page = toolPage ? toolPage->DocumentPage() : nullptr;
    std::shared_ptr<Shared::Document::Annotations::IDocumentLink> link;
    // The search runs again on each move; the first result that is an IDocumentLink wins, and
    // results that fail the cast are passed over.
    if (page && shapeInput) {
        Shared::Document::AnnotationQuery query;
        query.DoHitTest(shapeInput->PagePoint());
        query.DoFilterForAnnotationTypes({AnnotationType::Link});
        for (const auto& annotation : page->SearchAnnotations(query)) {
            link = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentLink>(annotation);
            if (link)
                break;
        }
    }
    input.SetWindowCursor(link ? ToolCursors::Hand : ToolCursors::Arrow);
    // The hovered link says where it goes: its address, else its page.
    QString destination;
    // An address wins over a target page. Without an address, target page 5 gives "Page 5". With
    // neither, or with no link, the text stays empty and is still passed on, so it replaces that
    // of the last link.
    if (link && !link->Uri().isEmpty())
        destination = link->Uri().toString();
    else if (link && link->TargetPageNumber())
        destination = QStringLiteral("Page ") + QString::number(*link->TargetPageNumber());
    if (auto* viewerInput = dynamic_cast<IViewerToolInput*>(&input)) {
        if (auto viewer = viewerInput->Viewer())
            viewer->SetHyperlinkDestination(destination);
    }
    return false;
}

bool LinkTool::ProcessTap(IToolInput& input)
{
    auto* viewerInput = dynamic_cast<IViewerToolInput*>(&input);
    if (!viewerInput)
        return false;
    // The menu of an earlier tap has to go before the new one is attached.
    _linkHelper->DetachCurrentMenuIfExists();
    _linkHelper->AttachMenuToElement(*viewerInput);
    _linkHelper->EnterEdit();
    return true;
}

SharedTask<bool> LinkTool::OnDragCompleted(Line2D, bool)
{
    // Taken from the band instead of the parameter, so the length test and options.Area describe
    // the same rectangle.
    const Line2D drag(Band().StartPoint(), Band().EndPoint());
    auto toolPage = Page();
    auto page = toolPage ? toolPage->DocumentPage() : nullptr;
    // A drag of exactly DragThreshold still counts. Shorter ones finish the band here, since
    // ShowDialog, which does it otherwise, is not reached.
    if (!page || drag.Length() < DragThreshold) {
        Band().Finish();
        co_return false;
    }
    _linkHelper->DetachCurrentMenuIfExists();
    HyperLinkPanelOptions options;
    options.PageNumber = page->PageNumber();
    options.Area = Band().PageBounds();
    options.Page = page;
    options.Editor = toolPage->DataEditor();
    // Without a tool the options keep their own defaults for the look of the link.
    if (_tool) {
        options.Color = WithOpacity(_tool->Color(), _tool->Opacity());
        options.BorderThickness = _tool->LinkBorderThickness();
        options.BorderStyle = _tool->LinkBorderStyle();
    }
    // Stays null without a viewer; ShowDialog only resets it, so null needs no check there.
    std::shared_ptr<IViewerHighlight> highlight;
    if (auto viewer = CurrentViewer())
        highlight = viewer->CreateHighlight(options.PageNumber, options.Area, ColorComponents(PageHighlightColor));
    // Moved into the coroutine's frame, this keeps the tool alive while the dialog is open.
    auto self = std::static_pointer_cast<LinkTool>(shared_from_this());
    auto shown = ShowDialog(std::move(self), _hyperlinkPanelViewModelFactory(options), std::move(highlight));
    co_await std::move(shown);
    // True means that the dialog step was reached: a dialog that was not available or that failed
    // ends here as well.
    co_return true;
}

SharedTask<void> LinkTool::ShowDialog(std::shared_ptr<LinkTool> self,
                                      std::shared_ptr<Services::Modal::IModalContent> content,
                                      std::shared_ptr<IViewerHighlight> highlight)
{
    if (!content) {
        // Without a dialog there is nothing to wait for: the highlight goes.
        Logger::AsWarning(QStringLiteral("The hyperlink dialog is not available")).Write();
        highlight.reset();
        self->Band().Finish();
        co_return;
    }
    self->_isDialogOpen = true;
    // A failure is logged and not passed on, so the flag, the highlight and the band are cleared
    // below on both paths.
    try {
        auto shown = self->_modalService->ShowModal(std::move(content), false);
        co_await std::move(shown);
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("The hyperlink dialog failed"))
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("ShowDialog"))
            .Write();
    }
    self->_isDialogOpen = false;
    highlight.reset();
    self->Band().Finish();
}

} // namespace Kestrova::Controls
