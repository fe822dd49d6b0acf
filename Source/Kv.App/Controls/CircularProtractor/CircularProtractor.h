#pragma once

#include "Kv.App/Controls/CircularProtractor/CircularProtractorCalibrator.h"
#include "Kv.App/Controls/CircularProtractor/CircularProtractorGesture.h"
#include "Kv.App/Controls/CircularProtractor/CircularProtractorGuide.h"
#include "Kv.App/Controls/CircularProtractor/ICircularProtractorModel.h"

#include "Kv.Shared.Canvas/Gestures/DragGesture.h"
#include "Kv.Shared.Canvas/Gestures/PointerTargetItem.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Controls {

// The circular protractor over the workspace: a horizontal and a rotated
// ruler from its centre, turned on the dial ring, moved by its inner disc,
// with the angle between them on a label and an arc. While attached, a
// stroke that begins within SnapThreshold page units of either ruler's line
// is straightened onto it. UI thread only.
class CircularProtractor : public QQuickItem, public Shared::Canvas::Gestures::IPointerElement
{
public:
    using Angle = Shared::Types::Numerics::Angle;
    using Point2D = Shared::Types::Geometry::Point2D;
    using PointerInput = Shared::Canvas::Model::UI::Pointer::PointerInput;

    static constexpr double ContainerSize = 400;
    static constexpr double InsetRadius = 56;
    static constexpr double ArcRadius = 90;

    // Where a stroke's page sees the protractor: its centre in page units
    // and the horizontal ruler's direction there.
    struct PageFrame
    {
        Point2D Center;
        Angle BaseRotation;
    };
    // From the viewer of a stroke, its page and the centre in viewer units.
    using PageFrameResolver = std::function<std::optional<PageFrame>(QObject* viewer, std::uint32_t pageNumber,
                                                                     Point2D centerInViewer)>;

    // Fails naming "viewModel".
    explicit CircularProtractor(std::shared_ptr<ICircularProtractorModel> viewModel, QQuickItem* parent = nullptr);
    ~CircularProtractor() override;

    // The drags of the inner disc are measured in the protractor's units.
    Point2D MapFromScene(Point2D scenePoint) const override;

    double SnapThreshold() const { return _snapThreshold; }
    const std::shared_ptr<ICircularProtractorModel>& ViewModel() const { return _viewModel; }

    std::shared_ptr<const CircularProtractorCalibrator> Calibrator() const;
    void SetCalibrator(std::shared_ptr<const CircularProtractorCalibrator> value);
    double ViewspaceScaleFactor() const;
    void SetViewspaceScaleFactor(double value);
    // The viewer's own conversion by default.
    void SetPageFrameResolver(PageFrameResolver value) { _resolver = std::move(value); }

    void Attach();
    void Detach();
    void Start(QObject* viewer, std::uint32_t pageNumber, const PointerInput& start);
    void End();
    PointerInput Transform(const PointerInput& input) const;
    void UpdateRotationVisual(Angle rotation);
    void ShowContainer();
    void FadeContainer();

    // What the instrument shows.
    const QString& LabelText() const { return _labelText; }
    // Clockwise on screen.
    bool IsSweepClockwise() const { return _sweepClockwise; }
    Point2D ArcEndPoint() const { return _arcEnd; }
    double RoundedDegrees() const { return _roundedDegrees; }
    double RotatedLineRotation() const { return _rotatedLineRotation; }
    double LabelContainerRotation() const { return _labelContainerRotation; }
    double LabelRotation() const { return _labelRotation; }
    bool IsSnapping() const { return _isSnapping; }
    Angle SnapRotation() const { return _snapRotation; }
    Point2D CenterInPageSpace() const { return _centerInPageSpace; }

    QQuickItem* Container() const { return _container; }
    CircularProtractorGuide* GuideHorizontal() const { return _guideHorizontal; }
    CircularProtractorGuide* GuideRotated() const { return _guideRotated; }
    Shared::Canvas::Gestures::PointerTargetItem* Inset() const { return _inset; }
    Shared::Canvas::Gestures::PointerTargetItem* Dial() const { return _dial; }

    // The dial ring's and the inner disc's reports, as the gestures raise
    // them.
    void OnDialRotated(const CircularProtractorGestureArgs& e);
    void OnDialTapped();
    void OnInsetTapped();
    void OnInsetDragStarted();
    void OnInsetDragDelta(Point2D displacement);
    void OnInsetDragCompleted();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    class Face;

    void OnLoaded();
    void OnUnloaded();
    void OnViewModelPropertyChanged(const QString& name);
    void SynchroniseSize();
    void SynchroniseBounds();
    std::optional<PageFrame> DefaultPageFrame(QObject* viewer, std::uint32_t pageNumber, Point2D centerInViewer) const;

    std::shared_ptr<ICircularProtractorModel> _viewModel;
    std::shared_ptr<Shared::Canvas::Gestures::DragGesture> _insetDragGesture;
    std::unique_ptr<CircularProtractorGesture> _dialGesture;
    Point2D _center;
    Point2D _centerInPageSpace;
    bool _isSnapping = false;
    Angle _snapRotation;
    double _roundedDegrees = 0;
    Shared::Types::Geometry::Rectangle2D _startDragBounds;
    double _snapThreshold = 25.0;
    bool _contentLoaded = false;
    bool _loaded = false;
    bool _attached = false;

    QString _labelText;
    bool _sweepClockwise = false;
    Point2D _arcEnd;
    double _rotatedLineRotation = 0;
    double _labelContainerRotation = 0;
    double _labelRotation = 0;

    QPointer<QQuickItem> _container;
    QPointer<Face> _face;
    QPointer<CircularProtractorGuide> _guideHorizontal;
    QPointer<CircularProtractorGuide> _guideRotated;
    QPointer<Shared::Canvas::Gestures::PointerTargetItem> _inset;
    QPointer<Shared::Canvas::Gestures::PointerTargetItem> _dial;
    PageFrameResolver _resolver;
    Shared::Types::Framework::EventConnection _viewModelChanged;
    Shared::Types::Framework::EventConnection _transformerStart;
    Shared::Types::Framework::EventConnection _transformerEnd;
    Shared::Types::Framework::EventConnection _dialRotated;
    Shared::Types::Framework::EventConnection _dialTapped;
    Shared::Types::Framework::EventConnection _insetStarted;
    Shared::Types::Framework::EventConnection _insetDelta;
    Shared::Types::Framework::EventConnection _insetCompleted;
};

} // namespace Kestrova::Controls
