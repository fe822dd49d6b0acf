#pragma once

#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"

#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}

namespace Kestrova::Shared::Canvas::Services::Snapping {

// Keeps every registered point in lists sorted per axis and per kind, so a
// query costs one binary search per source point and axis; registration
// pays with a duplicate check and a sort.
class SnappingService final : public ISnappingService
{
public:
    static constexpr double SnappingDistance = 10;
    static constexpr double AlignmentError = 0.5;
    static constexpr double AlignmentLineOverflow = 20;
    static constexpr double AlignmentLineMinLength = 20;
    static constexpr double RotationSnapLimit = 3;

    // Throws ArgumentNullException ("canvasModelUI", "canvasSettings").
    SnappingService(std::shared_ptr<Model::UI::State::ICanvasModelUI> canvasModelUI,
                    std::shared_ptr<Model::Services::Settings::ICanvasSettings> canvasSettings);

    Types::Numerics::Angle SnapRotation(Types::Numerics::Angle angle, Qt::KeyboardModifiers modifiers) const override;
    Types::Geometry::Point2D SnapPointToAngle(Types::Geometry::Point2D start,
                                              Types::Geometry::Point2D end) const override;
    // SnapPointToAngle needs no state: the snapping switch is its callers'.
    static Types::Geometry::Point2D SnapEndToAngle(Types::Geometry::Point2D start, Types::Geometry::Point2D end);
    SnapResult SnapToPoint(std::span<const SnapPoint> sourceSnapPoints, Qt::KeyboardModifiers modifiers,
                           double pageScale) const override;
    void RegisterSnapPoint(const SnapPoint& snapPoint) override;
    void RegisterSnapPoints(std::span<const SnapPoint> snapPoints) override;
    void RegisterSnapPoints(std::span<const std::shared_ptr<Document::Annotations::IDocumentAnnotation>> annotations,
                            std::optional<Document::Data::DataMeasure> calibration) override;
    // The snap points an annotation offers by itself: none for ink, links
    // and form widgets.
    static std::vector<SnapPoint> SnapPointsOf(const Document::Annotations::IDocumentAnnotation& annotation);
    // The points the annotations offer together: grouped markups give their
    // group's merged bounds, after the others, in the order first seen.
    static std::vector<SnapPoint> CollectSnapPoints(
        std::span<const std::shared_ptr<Document::Annotations::IDocumentAnnotation>> annotations);
    // Empties the point lists; the calibration stays.
    void ClearSnapPoints() override;
    // The page's calibration, which a single moved point is rounded by;
    // registering a page's annotations sets it.
    void SetCalibration(std::optional<Document::Data::DataMeasure> calibration);
    size_t SnapPointCount() const { return _xSnapPoints.size(); }

private:
    struct Lists
    {
        const std::vector<SnapPoint>& X;
        const std::vector<SnapPoint>& Y;
    };
    Lists ListsFor(SnapPointType type) const;

    std::shared_ptr<Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<Model::Services::Settings::ICanvasSettings> _canvasSettings;
    std::optional<Document::Data::DataMeasure> _dataMeasure;
    std::vector<SnapPoint> _xSnapPoints;
    std::vector<SnapPoint> _ySnapPoints;
    std::vector<SnapPoint> _xSnapCenterPoints;
    std::vector<SnapPoint> _ySnapCenterPoints;
    std::vector<SnapPoint> _xSnapCornerPoints;
    std::vector<SnapPoint> _ySnapCornerPoints;
};

} // namespace Kestrova::Shared::Canvas::Services::Snapping
