/*
 * Declares the ellipse record, which is either read from a live ellipse by the constructor or
 * built from geometry by the static methods. What it stores lives in DataShapeBase; this class
 * adds the type, the cloning and the two ways of creation.
 */
#pragma once

#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"

#include "Kv.Shared.Types/Geometry/Ellipse2D.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

// The record of an ellipse.
class DataEllipse final : public DataShapeBase
{
public:
    // Leaves the fields at their defaults; CreateFromEllipse starts from this and fills them with
    // setters.
    DataEllipse() = default;
    // The base class does all the reading, and populateElements is passed on to it unchanged.
    explicit DataEllipse(const std::shared_ptr<Markup::IDocumentEllipse>& ellipse, bool populateElements = false)
        : DataShapeBase(ellipse, populateElements)
    {
    }
    DataEllipse(const DataEllipse&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::Ellipse; }
    // Goes through the copy constructor, so a caller holding only a base pointer still gets a full
    // DataEllipse.
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataEllipse>(*this); }

    // Bounds: the ellipse's box grown by half the stroke on every side.
    static std::shared_ptr<DataEllipse> CreateFromEllipse(std::shared_ptr<IPage> page,
                                                          const Types::Geometry::Ellipse2D& ellipse,
                                                          Types::Numerics::UFloat strokeThickness,
                                                          Types::Color::ColorComponents strokeColor,
                                                          Types::Color::ColorComponents fillColor,
                                                          QList<double> dashedPattern);
    // The ellipse is derived from the dragged line and the stroke thickness, then handled as in
    // CreateFromEllipse.
    static std::shared_ptr<DataEllipse> CreateFromLineDrag(std::shared_ptr<IPage> page, const Types::Geometry::Line2D& line,
                                                           Types::Numerics::UFloat strokeThickness,
                                                           Types::Color::ColorComponents strokeColor,
                                                           Types::Color::ColorComponents fillColor,
                                                           QList<double> dashedPattern);
};

} // namespace Kestrova::Shared::Document::Data
