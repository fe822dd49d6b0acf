/*
 * Stands in for the canvas state and the snapping service, so that selection tests can set what
 * the code under test reads and look at what it asked for. The state keeps the mode, touch and
 * shift values and two selection collections; its other setters drop their argument and the
 * matching getters return constants. The snapping fake returns angles and points unchanged, stores
 * registered points and answers a query from one optional displacement. Tests read and write the
 * public fields directly.
 */
#pragma once

#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

#include <vector>

namespace Kestrova::Shared::Canvas::Testing {

// The canvas state as the selection uses it; every value settable.
class SelectionModelUI final : public Model::UI::State::ICanvasModelUI
{
public:
    using EditMode = Model::UI::State::EditMode;
    using SelectionModes = Model::UI::State::SelectionMode;

    bool IsPageContextMenuOpen() const override { return false; }
    bool IsLightDismissMenuPresent() const override { return false; }
    bool IsPageContextMenuRefired() const override { return false; }
    // Snapping stays on here: SetIsSnappingEnabled(false) has no effect.
    bool IsSnappingEnabled() const override { return true; }
    SelectedElements& SelectedAnnotations() override { return _elements; }
    SelectedTexts& SelectedText() override { return _texts; }
    SelectionModes SelectionMode() const override { return Mode; }
    bool IsSelectionTouchMode() const override { return TouchMode; }
    bool IsVirtualShiftKeyVisible() const override { return ShiftVisible; }
    bool IsVirtualShiftKeyPressed() const override { return ShiftPressed; }
    bool IsMouseCursorHandledBySelection() const override { return false; }
    std::shared_ptr<Tools::Model::KvPdfTool> CurrentTool() const override { return nullptr; }
    std::shared_ptr<Tools::Model::KvPdfTool> PreviousTool() const override { return nullptr; }
    bool IsMultiLineToolInProgress() const override { return false; }
    EditMode ActiveEditMode() const override { return {}; }
    bool IsShowToolIcon() const override { return false; }
    void SetIsPageContextMenuRefired(bool) override {}
    void SetIsPageContextMenuOpen(bool) override {}
    void SetIsLightDismissMenuPresent(bool) override {}
    void SetSelectionMode(SelectionModes value) override
    {
        // The notification goes out on every call, even when the value is the same. Writing the
        // Mode field directly changes the mode without one.
        Mode = value;
        PropertyChanged.Raise(QStringLiteral("SelectionMode"));
    }
    void SetIsSelectionTouchMode(bool value) override { TouchMode = value; }
    void SetIsVirtualShiftKeyVisible(bool value) override { ShiftVisible = value; }
    void SetIsVirtualShiftKeyPressed(bool value) override { ShiftPressed = value; }
    void SetIsMouseCursorHandledBySelection(bool) override {}
    void SetCurrentTool(std::shared_ptr<Tools::Model::KvPdfTool>) override {}
    void SetIsMultiLineToolInProgress(bool) override {}
    void SetActiveEditMode(EditMode) override {}
    void SetIsShowToolIcon(bool) override {}
    void SetIsSnappingEnabled(bool) override {}

    SelectionModes Mode = SelectionModes::Normal;
    bool TouchMode = false;
    bool ShiftVisible = false;
    bool ShiftPressed = false;

private:
    SelectedElements _elements;
    SelectedTexts _texts;
};

// Snaps nothing unless told: rotations pass through, points keep their place
// or move by a fixed displacement; registrations are counted.
class RecordingSnapping final : public Services::Snapping::ISnappingService
{
public:
    Types::Numerics::Angle SnapRotation(Types::Numerics::Angle angle, Qt::KeyboardModifiers) const override
    {
        return angle;
    }
    Types::Geometry::Point2D SnapPointToAngle(Types::Geometry::Point2D, Types::Geometry::Point2D end) const override
    {
        return end;
    }
    Services::Snapping::SnapResult SnapToPoint(std::span<const Services::Snapping::SnapPoint> points,
                                               Qt::KeyboardModifiers, double) const override
    {
        ++Queries;
        Services::Snapping::SnapResult result;
        // The points themselves are not examined: with a Displacement of (2, 0) every query
        // answers with that shift, snapped on X and not on Y. Without one the result keeps its
        // default values.
        if (Displacement) {
            result.Displacement = *Displacement;
            result.IsSnappedOnX = Displacement->X() != 0;
            result.IsSnappedOnY = Displacement->Y() != 0;
        }
        // Holds the size of the latest query only, while Queries adds up over all of them.
        LastCount = points.size();
        return result;
    }
    // Stores the point without raising Registrations, which counts calls of the span overload.
    void RegisterSnapPoint(const Services::Snapping::SnapPoint& point) override { Registered.push_back(point); }
    void RegisterSnapPoints(std::span<const Services::Snapping::SnapPoint> points) override
    {
        Registered.insert(Registered.end(), points.begin(), points.end());
        ++Registrations;
    }
    void RegisterSnapPoints(std::span<const std::shared_ptr<Document::Annotations::IDocumentAnnotation>> annotations,
                            std::optional<Document::Data::DataMeasure> calibration) override
    {
        // Old points go first, so Registered ends up with the points of these annotations alone.
        // One call raises Clears and Registrations by one each, because both steps go through the
        // counting methods.
        ClearSnapPoints();
        const auto points = Services::Snapping::SnappingService::CollectSnapPoints(annotations);
        RegisterSnapPoints(std::span<const Services::Snapping::SnapPoint>(points));
        Calibration = std::move(calibration);
    }
    void ClearSnapPoints() override
    {
        Registered.clear();
        ++Clears;
    }

    std::optional<Types::Geometry::Point2D> Displacement;
    std::vector<Services::Snapping::SnapPoint> Registered;
    std::optional<Document::Data::DataMeasure> Calibration;
    int Registrations = 0;
    int Clears = 0;
    // Mutable because SnapToPoint is const and still has to record its calls.
    mutable int Queries = 0;
    mutable std::size_t LastCount = 0;
};

} // namespace Kestrova::Shared::Canvas::Testing
