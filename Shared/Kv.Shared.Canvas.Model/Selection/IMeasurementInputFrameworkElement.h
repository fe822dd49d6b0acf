#pragma once

#include <QString>

#include <functional>

namespace Kestrova::Shared::Canvas::Model::Selection {

// The input boxes of a measurement label.
enum class MeasurementInputType {
    None = 0,
    Width = 1,
    Height = 2,
    Angle = 3,
};

// The box a label's service records as being edited.
enum class LengthEditingState {
    None = 0,
    Width = 1,
    Height = 2,
    Angle = 3,
};

enum class ScaleAxis {
    X = 0,
    Y = 1,
    XY = 2,
};

// What a measurement label hands the selection: the text typed for a width
// or height, the degrees typed for an angle.
using UpdateShapeWidthDelegate = std::function<void(const QString& widthText)>;
using UpdateShapeHeightDelegate = std::function<void(const QString& heightText)>;
using UpdateShapeAngleDelegate = std::function<void(double degree)>;

// A measurement label next to a selected measured shape or line. A shape's
// label keeps the width and height callbacks, a line's the width and angle
// ones; a later registration replaces the earlier, the others are ignored.
// Callbacks run only when the typed value differs from the one shown.
class IMeasurementInputFrameworkElement
{
public:
    virtual ~IMeasurementInputFrameworkElement() = default;
    virtual double LabelHeight() const = 0;
    virtual double LabelWidth() const = 0;
    // Commits the box being edited through its callback and ends the edit.
    virtual void ApplyPendingLengthInputChanges() = 0;
    virtual void RegisterEditWidthHandler(UpdateShapeWidthDelegate updateWidth) = 0;
    virtual void RegisterEditHeightHandler(UpdateShapeHeightDelegate updateHeight) = 0;
    virtual void RegisterEditAngleHandler(UpdateShapeAngleDelegate updateAngle) = 0;
    virtual void RegisterFocusInputElementOnLoaded(MeasurementInputType type) = 0;
    virtual void Focus(MeasurementInputType input) = 0;
};

// The rotation that brings a line from start to end to the typed angle: the
// label shows the line's angle as a positive number.
double LineRotationForTypedAngle(double startX, double startY, double endX, double endY, double degree);

} // namespace Kestrova::Shared::Canvas::Model::Selection
