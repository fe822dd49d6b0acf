/*
 * Declares the layout that owns a flip view and a row of stack layouts, one for each screen, and
 * presents them as a single document layout. Callers use the common layout interface, while page
 * numbers are turned into a screen through DetermineChildIndex and ChildOfPage. State such as
 * viewport, visible pages, scale and fit mode is answered from the layout's own fields, which
 * therefore have to be kept in step with the screens. Screens are handed out as plain pointers,
 * but the layout alone owns them.
 */
#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerStackLayout.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <stop_token>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
// Held here only through a shared_ptr, so the incomplete type is enough.
class IViewerCanvasSettings;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {

// The document one screen at a time: each screen is a child stack layout
// holding one or more pages side by side, placed in a shared virtual row
// so that the neighbouring screens render ahead. The screens stand in a
// horizontal list that snaps one screen at a time, so a swipe flips them.
// Every page operation goes to the screen that holds the page or to the
// screen shown.
class DocumentViewerSingleLayout final : public IDocumentViewerLayout
{
public:
    DocumentViewerSingleLayout(std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService> vdtService,
                               std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                               std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> canvasPointerState,
                               std::shared_ptr<IViewerCanvasSettings> canvasSettings, std::uint32_t pagesPerScreen,
                               double spacing, std::uint32_t skipCount);
    // Defined out of line because FlipViewRelay is only declared in this header, and the
    // unique_ptr that holds it needs the complete type to delete it.
    ~DocumentViewerSingleLayout() override;
    // The flip view, the relay and the screens have exactly one owner, so a second layout could
    // not share them.
    DocumentViewerSingleLayout(const DocumentViewerSingleLayout&) = delete;
    DocumentViewerSingleLayout& operator=(const DocumentViewerSingleLayout&) = delete;

    // Borrowed: the layout keeps ownership, so the pointer must not be deleted or used after the
    // layout is gone.
    QQuickItem* View() const override { return _flipView.get(); }
    // Answered from the layout's own copy, without asking the screen shown, so it is as recent as
    // the last write to that field.
    Types::Geometry::Rectangle2D Viewport() const override { return _viewport; }
    Types::Geometry::Rectangle2D Extent() const override;
    // Returned by reference, so a caller who needs a snapshot has to copy the set before the
    // layout changes it.
    const std::optional<std::set<std::uint32_t>>& VisiblePages() const override { return _visiblePages; }
    std::uint32_t MostVisiblePageNumber() const override { return _mostVisiblePageNumber; }
    double Scale() const override { return _scale; }
    void SetScale(double value) override;
    bool IsZoomLocked() const override { return _isZoomLocked; }
    void SetIsZoomLocked(bool value) override;
    Types::Numerics::Range<double> ScaleRange() const override { return _scaleRange; }
    // Only stores the range: the scale in effect is neither clamped nor passed on by this call.
    void SetScaleRange(const Types::Numerics::Range<double>& value) override { _scaleRange = value; }
    PageFitMode FitMode() const override { return _fitMode; }
    void SetFitMode(PageFitMode value) override;
    std::uint32_t IntermediateThreshold() const override { return _intermediateThreshold; }
    void SetIntermediateThreshold(std::uint32_t value) override { _intermediateThreshold = value; }
    std::uint32_t DisposalThreshold() const override { return _disposalThreshold; }
    void SetDisposalThreshold(std::uint32_t value) override { _disposalThreshold = value; }
    Types::Numerics::Angle Rotation() const override { return _rotation; }
    // Only stores the angle; the pages are not laid out again by this call.
    void SetRotation(Types::Numerics::Angle value) override { _rotation = value; }
    bool IsHorizontallyScrollable() const override;
    bool IsAtBottomExtent() const override;
    bool IsAtTopExtent() const override;

    void Apply(DocumentViewerPages pages, PageFitMode mode, double scale) override;
    void Apply() override;
    void Update() override;
    void PageUp() override;
    void PageDown() override;
    void SetCoveredLeft(double value) override;
    void Goto(std::uint32_t pageNumber, PageFitMode mode, bool useAnimations) override;
    void Goto(Types::Geometry::Point2D scrollOffset, bool useAnimations) override;
    void Goto(std::uint32_t pageNumber, Types::Geometry::Rectangle2D region, double padding, bool highlight) override;
    void Goto(std::uint32_t pageNumber, double scale, Types::Geometry::Point2D pagePoint, bool useAnimations) override;
    void Goto(std::uint32_t pageNumber, double scale, Types::Geometry::Point2D pagePoint,
              Types::Geometry::Point2D scrollOffset, bool useAnimations) override;

    Types::Geometry::Point2D TransformDocViewPointToPagePoint(Types::Geometry::Point2D docViewPoint,
                                                              std::uint32_t pageNumber) const override;
    Types::Geometry::Point2D TransformPagePointToDocViewPoint(Types::Geometry::Point2D pagePoint,
                                                              std::uint32_t pageNumber) const override;
    std::shared_ptr<IDocumentViewerPage> GetPageFromCanvasPoint(Types::Geometry::Point2D canvasPoint,
                                                                bool isVisiblePagesOnly) const override;
    std::shared_ptr<IDocumentViewerPage> GetPageFromDocViewPoint(Types::Geometry::Point2D docViewPoint) const override;
    void Attach(QQuickItem* element, std::uint32_t pageNumber, Types::Geometry::Point2D relativeOffset) override;
    void Detach(QQuickItem* element, std::uint32_t pageNumber) override;
    void Dispose() override;
    // Both go to the screen the flip view shows.
    void ProcessDoubleTap(Model::UI::Pointer::PointerType type, QPointF scenePosition) override;
    QList<QPointF> TransformPointsFromScrollViewerSpaceToDocumentViewerSpace(
        const QList<Types::Geometry::Point2D>& svsPoints) const override;

    // The screen shown; null before the first selection.
    DocumentViewerStackLayout* SelectedLayout() const;
    // A borrowed view of the owned screens. A raw pointer taken from it is good only while the
    // vector still holds that screen.
    const std::vector<std::unique_ptr<DocumentViewerStackLayout>>& Children() const { return _children; }
    // The result is unsigned, so it has no value for "none" such as the -1 that _selectedIndex
    // starts with.
    std::uint32_t DetermineChildIndex(std::uint32_t pageNumber) const;
    // The flip view's current screen.
    int SelectedIndex() const;
    // Flips to a screen; it slides there only while page transitions
    // animate.
    void SetSelectedIndex(int index);
    bool UseTouchAnimationsForAllNavigation() const;

private:
    class InternalChange;

    DocumentViewerStackLayout* ChildOfPage(std::uint32_t pageNumber) const;
    class FlipViewRelay;

    void OnLoaded();
    void OnFlipViewIndexChanged();
    void OnAnimatePageTransitionsChanged();
    void OnSelectionChanged(int oldIndex, int newIndex);
    // Returns a task, so work may still be under way when the call comes back.
    Types::Async::SharedTask<void> OnViewModeChanged(PageFitMode mode);
    void OnChildViewportChanged(const DocumentViewerStackLayout& child, const ViewportChangedEventArgs& e);
    void SizeScreens();
    std::vector<int> OscillatingOrder(int center) const;

    // Shared ownership of this and the next three members keeps the services, the pointer state
    // and the settings alive at least as long as the layout refers to them.
    std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService> _vdtService;
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> _tiService;
    std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> _canvasPointerState;
    std::shared_ptr<IViewerCanvasSettings> _canvasSettings;
    // Declared before _relay and _children. Members are destroyed in reverse order, so unless they
    // are released earlier, the flip view goes after both of them.
    std::unique_ptr<QQuickItem> _flipView;
    // The flip view's items.
    QPointer<QObject> _screens;
    std::unique_ptr<FlipViewRelay> _relay;
    // Declared after _canvasSettings, so it is destroyed before the layout lets go of the
    // settings.
    Types::Framework::EventConnection _settingsSubscription;
    std::uint32_t _pagesPerScreen;
    double _spacing;
    std::uint32_t _skipCount;
    // Each screen is allocated on its own, so growth of the vector moves the owners but not the
    // screens, and borrowed pointers to them survive it.
    std::vector<std::unique_ptr<DocumentViewerStackLayout>> _children;
    double _coveredLeft = 0;
    // A flag and not a count: it cannot tell one change from two nested ones.
    bool _internalChange = false;
    // Starts at -1, for no selection. It has to be checked before it indexes _children, since -1
    // converted to an unsigned index becomes the largest one.
    int _selectedIndex = -1;
    bool _isLoaded = false;
    bool _selectedPageWasZoomed = false;
    Types::Geometry::Point2D _selectedPageScrollOffset;
    double _selectedPageScale = 1;
    PageFitMode _fitMode = PageFitMode::FitPage;
    double _scale = 1;
    // A stop request cannot be taken back, so work started after one needs a fresh source put
    // here; tokens of the old source stay stopped.
    std::stop_source _operation;
    bool _isZoomLocked = false;
    Types::Geometry::Rectangle2D _viewport;
    // Starts without a value, which is distinct from an empty set: the first says that nothing has
    // been determined, the second that no page is visible.
    std::optional<std::set<std::uint32_t>> _visiblePages;
    std::uint32_t _mostVisiblePageNumber = 0;
    // The default runs from a fifth of the size at scale 1 to ten times that size.
    Types::Numerics::Range<double> _scaleRange{0.2, 10};
    std::uint32_t _intermediateThreshold = 0;
    std::uint32_t _disposalThreshold = 0;
    Types::Numerics::Angle _rotation;
    Types::Framework::EventConnection _childSubscription;
    // Destroying such a handle does not break its connection, so the handles have to be kept for
    // an explicit disconnect.
    std::vector<QMetaObject::Connection> _connections;
    bool _disposed = false;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
