/*
 * Shows a context menu and a highlight for the link under the pointer and keeps both in step with
 * the viewer. A hit test picks the link, then OpenMenu closes the previous menu, places the new
 * one and subscribes to zoom, tool and page changes. Those subscriptions reposition the menu,
 * redraw the highlight or close everything. The stored page marks a menu as open: most handlers
 * return at once when it is null, and detaching clears it. Callbacks hold the service weakly, so
 * it has to be owned by a shared_ptr for them to have an effect. Separately, a link's destination
 * can be flashed for a fixed time.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/HyperLinkSelectionService.h"

#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenuViewModel.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Canvas.Tools/ToolInput.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Kestrova::Controls {

using HyperLinks::HyperLinkContextMenuOption;
using HyperLinks::HyperLinkMenuOpenDirection;
using HyperLinks::IHyperLinkMenuHost;
using Shared::Diagnostics::Guard;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;

namespace {

// The default way from viewer to menu host; a viewer that is not a host gives null, which callers
// take as nothing to do.
std::shared_ptr<IHyperLinkMenuHost> HyperLinkMenuHostByType(const std::shared_ptr<IToolViewer>& viewer)
{
    return std::dynamic_pointer_cast<IHyperLinkMenuHost>(viewer);
}

// The menu keeps one scale relative to the page, a little larger.
double HyperLinkMenuScale(double pageScale)
{
    // At a page scale of 2 this is 0.5 + MenuSize, so the menu shrinks in page units as the page
    // grows.
    return 1.0 / pageScale + HyperLinkSelectionService::MenuSize;
}

// Measured from the crop box's bottom, which need not be at y = 0.
bool HyperLinkNearBottom(const Rectangle2D& link, const Rectangle2D& crop)
{
    return link.MinY() - crop.MinY() <= HyperLinkSelectionService::BottomAndTopPageRegionThreshold;
}

// The tools the link panel switches to while the user picks its target.
bool HyperLinkPicksTarget(const std::optional<Shared::Canvas::Tools::Model::KvPdfToolType>& type)
{
    using Shared::Canvas::Tools::Model::KvPdfToolType;
    // An empty optional equals neither value, so an unknown tool counts as not picking.
    return type == KvPdfToolType::PageSelection || type == KvPdfToolType::AreaSelection;
}

} // namespace

// An empty hostOf is allowed and replaced by the default lookup, which is why it has no guard
// below; the other three are required.
HyperLinkSelectionService::HyperLinkSelectionService(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                                     MenuFactory hyperlinkContextMenuFactory,
                                                     MenuViewModelFactory hyperlinkContextMenuViewModelFactory,
                                                     HostOf hostOf)
    : _uiThreadService(std::move(uiThreadService)),
      _hyperlinkContextMenuFactory(std::move(hyperlinkContextMenuFactory)),
      _hyperlinkContextMenuViewModelFactory(std::move(hyperlinkContextMenuViewModelFactory)),
      _hostOf(hostOf ? std::move(hostOf) : HostOf(&HyperLinkMenuHostByType))
{
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_hyperlinkContextMenuFactory, "hyperlinkContextMenuFactory");
    Guard::IsNotNull(_hyperlinkContextMenuViewModelFactory, "hyperlinkContextMenuViewModelFactory");
}

HyperLinkSelectionService::~HyperLinkSelectionService() = default;

// Picks the menu's anchor in page coordinates, where y grows upwards, from the page edges the link
// lies close to. A link that reaches both side edges is treated as a left edge one, since that
// test comes first.
Point2D HyperLinkSelectionService::MenuAnchor(const Rectangle2D& link, const Rectangle2D& crop, double pageScale)
{
    const double r = HyperLinkMenuScale(pageScale);
    const double width = static_cast<double>(link.Width());
    const double height = static_cast<double>(link.Height());
    const double cx = link.MinX() + width / 2;
    const double cy = link.MinY() + height / 2;
    // True when the link touches or crosses the crop box's left edge: with the crop starting at 0,
    // a link starting at 0 or -3 counts and one starting at 2 does not.
    const bool leftEdge = crop.MinX() >= link.MinX();
    const bool rightEdge = link.MaxX() >= crop.MaxX();
    const bool nearTop = crop.MaxY() - link.MaxY() <= BottomAndTopPageRegionThreshold;
    const bool nearBottom = HyperLinkNearBottom(link, crop);
    const int halfWidth = MenuWidth / 2;
    // The names give the edge the link is near, not the side the menu takes: top lies below the
    // link, bottom above it, left to its right and right to its left, so that the menu opens
    // towards the page's inside.
    const Point2D top(cx - halfWidth, link.MinY() - GutterSpacing);
    const Point2D bottom(link.MinX(), link.MaxY() + 2 * GutterSpacing);
    const Point2D left(link.MaxX() + GutterSpacing, cy);
    const Point2D right(link.MinX() - MenuWidth * r, cy);
    const Point2D central(cx - halfWidth * r, link.MinY() - GutterSpacing);
    // On a page so low that a link is near both top and bottom, the left edge case prefers the top
    // anchor, whereas the last case prefers the bottom one. At the right edge, nearness to the top
    // is not considered.
    if (leftEdge)
        return nearTop ? top : nearBottom ? bottom : left;
    if (rightEdge)
        return nearBottom ? bottom : right;
    return nearBottom ? bottom : nearTop ? top : central;
}

// Composes the menu's placement; the factors read from left to right as flip, turn, scale, move to
// the anchor, then the page's layout. Reordering them would, for example, scale or rotate the
// anchor offset too.
Matrix2D HyperLinkSelectionService::MenuTransform(const Rectangle2D& link, const Rectangle2D& crop,
                                                  double rotationDegrees, double pageScale, const Matrix2D& layout)
{
    // Equals a turn by rotationDegrees up to a full circle: 90 gives -270 degrees, the same
    // direction as +90, and 0 gives -360, which is no turn.
    const double radians = -(360.0 - rotationDegrees) * std::numbers::pi / 180.0;
    const Point2D anchor = MenuAnchor(link, crop, pageScale);
    // The y flip makes up for page coordinates growing upwards while the menu's own content runs
    // downwards.
    return Matrix2D::CreateScale(1, -1) * Matrix2D::CreateRotation(radians)
           * Matrix2D::CreateScale(HyperLinkMenuScale(pageScale)) * Matrix2D::CreateTranslation(anchor) * layout;
}

HyperLinkContextMenuOption HyperLinkSelectionService::MenuOption(const Rectangle2D& link, const Rectangle2D& crop)
{
    HyperLinkContextMenuOption option;
    // Measures the link's top edge above the crop's bottom, with a strict comparison, whereas
    // HyperLinkNearBottom measures the bottom edge and includes the threshold. A tall link can
    // thus be near the bottom there and still open its style panel downwards here.
    option.SetStylePanelOpenDirection(link.MaxY() - crop.MinY() < BottomAndTopPageRegionThreshold
                                          ? HyperLinkMenuOpenDirection::Top
                                          : HyperLinkMenuOpenDirection::Bottom);
    // Same test as rightEdge in MenuAnchor, so panel direction and anchor agree about links at the
    // right edge.
    option.SetHyperLinkPanelOpenDirection(link.MaxX() >= crop.MaxX() ? HyperLinkMenuOpenDirection::Right
                                                                      : HyperLinkMenuOpenDirection::Left);
    return option;
}

// Each early return leaves a menu that is already open as it was: the current link is replaced
// only after both a new link and a live host are found.
void HyperLinkSelectionService::AttachMenuToElement(IViewerToolInput& input)
{
    const auto toolPage = input.Page();
    const auto page = toolPage ? toolPage->DocumentPage() : nullptr;
    if (!page)
        return;
    Shared::Document::AnnotationQuery query;
    query.DoHitTest(input.PagePoint());
    query.DoFilterForAnnotationTypes({Shared::Document::Annotations::AnnotationType::Link});
    query.SetIncludeAnnotations(true);
    Link link;
    // Takes the first hit that really casts to a link; a failed cast leaves link null and the
    // search goes on.
    for (const auto& found : page->SearchAnnotations(query))
        if ((link = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentLink>(found)))
            break;
    if (!link)
        return;
    const auto host = _hostOf(input.Viewer());
    if (!host || !host->IsAlive())
        return;
    // Must be set before OpenMenu, which reads the bounds from it. The detach inside OpenMenu does
    // not clear it.
    _link = std::move(link);
    OpenMenu(input, host, page);
}

void HyperLinkSelectionService::OpenMenu(IViewerToolInput& input, const std::shared_ptr<IHyperLinkMenuHost>& host,
                                         const std::shared_ptr<Shared::Document::IPage>& page)
{
    // Comes first because the lines below overwrite the members that the old menu needs for its
    // clean-up.
    DetachCurrentMenuIfExists();
    const auto toolPage = input.Page();
    const auto option = MenuOption(_link->Bounds(), page->CropBounds());
    _viewModel = _hyperlinkContextMenuViewModelFactory(_link, toolPage ? toolPage->DataEditor() : nullptr, host, option);
    // Weak, so that subscriptions held by the host or the page neither keep the service alive nor
    // call into it after its end.
    std::weak_ptr<HyperLinkSelectionService> weak = weak_from_this();
    if (_viewModel)
        _destinationConnection = _viewModel->OnDestinationClicked.Subscribe([weak] {
            if (auto self = weak.lock())
                self->OnDestinationClicked();
        });
    _menu = _hyperlinkContextMenuFactory();
    _page = page;
    _host = host;
    // A factory that returns no menu does not stop the rest: highlight and subscriptions are still
    // set up.
    if (_menu) {
        _menu->SetViewModel(_viewModel);
        _menu->SetRenderTransform(CurrentTransform());
        // Without a current layout the menu stays unattached here; a later zoom change can still
        // attach it to the viewer.
        if (host->HasCurrentLayout())
            host->AttachToLayout(*_menu, page->PageNumber());
    }
    _zoomConnection.reset();
    _zoomConnection = host->SubscribeZoomLevelChanged([weak] {
        if (auto self = weak.lock())
            self->OnZoomLevelChanged();
    });
    // Remembered as the starting point, so that the first tool change has a previous tool to
    // compare with.
    _toolType = host->CurrentToolType();
    _toolConnection = host->SubscribeToolChanged([weak] {
        if (auto self = weak.lock())
            self->OnToolChanged();
    });
    // Editors raise the page's changes on their own threads.
    std::weak_ptr<Shared::Document::IPage> weakPage = page;
    _annotationsConnection = page->AnnotationsChanged.Subscribe(
        [weak, weakPage, ui = _uiThreadService](const std::shared_ptr<Shared::Document::IPage>&,
                                                const Shared::Document::Elements::ElementChangeArgs& e) {
            // Copied out of the arguments, which are passed by reference and may be gone when the
            // handler runs later on the UI thread.
            const auto action = e.Action();
            auto handle = [weak, weakPage, action] {
                auto self = weak.lock();
                auto changed = weakPage.lock();
                if (self && changed)
                    self->OnPageAnnotationsChanged(changed, action);
            };
            if (ui->IsUIThread())
                handle();
            else
                ui->Invoke(std::move(handle), true);
        });
    _selectedLinkHighlight = host->CreateHighlight(page->PageNumber(), _link->Bounds().Inflate(1, 1), HighlightColor);
}

void HyperLinkSelectionService::OnToolChanged()
{
    if (!_page || !_host)
        return;
    // Stored before any return, so that the next change is compared with the tool that was really
    // current before it.
    const auto previous = std::exchange(_toolType, _host->CurrentToolType());
    // The menu's panel picks its page or area with a tool of its own; the
    // tool may go back to pan after the drag, and the tool before comes
    // back when the pick ends. None of these switches closes the menu.
    if (_host->IsPickingLinkTarget()) {
        _isPickUnderWay = true;
        return;
    }
    // Also clears the flag, so one change after a pick is let through. Going from pan to area
    // selection while picking sets the flag; the return to pan afterwards clears it and keeps the
    // menu; a further change to some other tool closes it.
    if (std::exchange(_isPickUnderWay, false) || HyperLinkPicksTarget(previous) || HyperLinkPicksTarget(_toolType))
        return;
    DetachCurrentMenuIfExists();
}

void HyperLinkSelectionService::OnPageAnnotationsChanged(const std::shared_ptr<Shared::Document::IPage>& page,
                                                         Shared::Document::Enumerations::PageElementAction action)
{
    using Shared::Document::Enumerations::PageElementAction;
    // A change queued from another thread can arrive after the menu has closed or moved to another
    // page; it is dropped here.
    if (!_page || page != _page)
        return;
    // Does not look at which element went: removing or flattening anything on the page closes the
    // menu. An update redraws the highlight, as the link's bounds may have changed.
    if (action == PageElementAction::Remove || action == PageElementAction::Flatten)
        DetachCurrentMenuIfExists();
    else if (action == PageElementAction::Update)
        DrawSelectionHighlight();
}

// Dereferences page, link and host unchecked, so callers must have all three set; OpenMenu assigns
// them before its call and OnZoomLevelChanged tests them.
Matrix2D HyperLinkSelectionService::CurrentTransform() const
{
    const std::uint32_t number = _page->PageNumber();
    return MenuTransform(_link->Bounds(), _page->CropBounds(), static_cast<double>(_page->Rotation()),
                         _host->PageScale(number), _host->PageLayoutMatrix(number));
}

void HyperLinkSelectionService::OnZoomLevelChanged()
{
    if (!_page || !_link || !_host || !_host->IsAlive())
        return;
    const double scale = _host->PageScale(_page->PageNumber());
    // Compares the scale rounded to two decimals: 0.504 becomes 0.50 and leaves the menu as it is,
    // 0.506 becomes 0.51 and goes on.
    if (std::round(scale * 100.0) / 100.0 <= 0.5)
        return;
    if (!_menu)
        return;
    _menu->SetRenderTransform(CurrentTransform());
    // From the first handled zoom change on, the menu hangs on the viewer and no longer on the
    // page's layout, so it is taken off the layout first.
    if (_host->HasCurrentLayout())
        _host->DetachFromLayout(*_menu, _page->PageNumber());
    _host->AttachToViewer(*_menu, _page->PageNumber(), MenuZIndex);
}

// Can be called repeatedly: without a page it returns at once. The link, host and menu members
// keep their old values afterwards, so code elsewhere should not take them as a sign of an open
// menu.
void HyperLinkSelectionService::DetachCurrentMenuIfExists()
{
    if (!_page)
        return;
    _selectedLinkHighlight.reset();
    if (_menu && _host && _host->IsAlive() && _host->HasCurrentLayout())
        _host->DetachFromLayout(*_menu, _page->PageNumber());
    // Moved out of the member first, so a nested call made while edit mode ends finds no view
    // model and does not shut it down twice.
    if (auto viewModel = std::move(_viewModel)) {
        _destinationConnection.Disconnect();
        viewModel->DoExitEditMode();
        viewModel->Deactivate();
    }
    _viewModel.reset();
    // Cleared after the layout detach above, which still needs the page number.
    _page.reset();
    // The viewer may go before the next menu: its connections end here.
    _zoomConnection.reset();
    _toolConnection.reset();
    _toolType.reset();
    _isPickUnderWay = false;
    _annotationsConnection.Disconnect();
}

void HyperLinkSelectionService::DrawSelectionHighlight()
{
    // Redraws an existing highlight but does not create a first one.
    if (!_selectedLinkHighlight || !_page || !_link || !_host)
        return;
    // The old highlight is released before its replacement is made, so the two are not shown
    // together.
    _selectedLinkHighlight.reset();
    _selectedLinkHighlight = _host->CreateHighlight(_page->PageNumber(), _link->Bounds().Inflate(1, 1), HighlightColor);
}

void HyperLinkSelectionService::EnterEdit()
{
    if (_viewModel)
        _viewModel->DoEnterEditMode();
}

void HyperLinkSelectionService::OnDestinationClicked()
{
    // A destination without dimensions has nothing to flash, but the menu closes all the same.
    if (_link && _host && _link->DestinationArea().HasDimensions())
        FlashDestination(_host, _link);
    DetachCurrentMenuIfExists();
}

// Works without an open menu: host and link come from the arguments, not from the stored state.
void HyperLinkSelectionService::CreateSelectedAreaVisual(IViewerToolInput& input, const Link& link)
{
    if (const auto host = _hostOf(input.Viewer()); host && link)
        FlashDestination(host, link);
}

void HyperLinkSelectionService::FlashDestination(const std::shared_ptr<IHyperLinkMenuHost>& host, const Link& link)
{
    const auto target = link->TargetPageNumber();
    // Page numbers start at 1. The test has to precede the cast below, where -1 would turn into
    // 4294967295.
    if (!target || *target < 1 || !host->IsAlive())
        return;
    std::shared_ptr<IViewerHighlight> highlight =
        host->CreateHighlight(static_cast<std::uint32_t>(*target), link->DestinationArea(), HighlightColor);
    if (!highlight)
        return;
    // Timed from now; the removal runs on the UI thread. The highlight's
    // handle is guarded: after its viewer went, disposing it touches nothing.
    auto waiting = Shared::Types::Async::Delay(std::chrono::milliseconds(DestinationHighlightMilliseconds));
    _uiThreadService->Invoke(
        [highlight, waiting]() mutable {
            // The coroutine lambda captures nothing and gets its state as parameters, which are
            // kept in the coroutine's frame. Captures would live in the temporary lambda object
            // and be gone once the coroutine resumes after the delay.
            Shared::Types::Async::FireAndForget(
                [](std::shared_ptr<IViewerHighlight> shown,
                   Shared::Types::Async::SharedTask<void> delay) -> Shared::Types::Async::SharedTask<void> {
                    co_await delay;
                    shown.reset();
                }(std::move(highlight), std::move(waiting)),
                QStringLiteral("HyperLinkSelectionService.CreateSelectedAreaVisual"));
        },
        true);
}

} // namespace Kestrova::Controls
