#pragma once

#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"

#include "Kv.Shared.Services/Storage/FilePropertiesImage.h"
#include "Kv.Shared.Services/Storage/StorageType.h"

#include "Kv.Shared.Types/Geometry/Line2D.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document::Data {

// The record of a rectangle, an image stamp or a cloud rectangle.
class DataRectangle final : public DataShapeBase
{
public:
    DataRectangle() = default;
    explicit DataRectangle(const std::shared_ptr<Markup::IDocumentRectangle>& rectangle, bool populateElements = false)
        : DataShapeBase(rectangle, populateElements)
    {
    }
    DataRectangle(const DataRectangle&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::Rectangle; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataRectangle>(*this); }

    // A new rectangle with its appearance; Bounds stay as given.
    static std::shared_ptr<DataRectangle> CreateNew(std::shared_ptr<IPage> page, const Types::Geometry::Rectangle2D& bounds,
                                                    Types::Numerics::UFloat strokeThickness,
                                                    Types::Color::ColorComponents strokeColor,
                                                    Types::Color::ColorComponents fillColor, QList<double> dashedPattern,
                                                    Types::Geometry::Enumerations::BorderStyle borderStyle);
    // A measured rectangle: its area label in the appearance and in
    // Contents, Bounds the appearance's.
    static std::shared_ptr<DataRectangle> CreateNewWithArea(std::shared_ptr<IPage> page,
                                                            const Types::Geometry::Rectangle2D& bounds,
                                                            Types::Numerics::UFloat strokeThickness,
                                                            Types::Color::ColorComponents strokeColor,
                                                            Types::Color::ColorComponents fillColor, DataMeasure measure,
                                                            QList<double> dashedPattern);
    // A cloud rectangle spanned by a drag, without a page; Bounds include
    // the bulges.
    static std::shared_ptr<DataRectangle> CreateCloudFromLineDrag(const Types::Geometry::Line2D& line,
                                                                  Types::Numerics::UFloat strokeThickness,
                                                                  Types::Color::ColorComponents strokeColor,
                                                                  Types::Color::ColorComponents fillColor,
                                                                  QList<double> dashedPattern,
                                                                  Types::Geometry::Enumerations::BorderStyle borderStyle);
    // An image stamp centred in maxBounds: at its natural size when that
    // fits (unless forced), else scaled to fit; turned by its orientation
    // and, when upright, by the page's rotation. An orientation above 8 is
    // out of range.
    static std::shared_ptr<DataRectangle> CreateNewImage(std::shared_ptr<IPage> page,
                                                         const Types::Geometry::Rectangle2D& maxBounds,
                                                         bool forceMaxBounds, bool isUpright, QByteArray imageStream,
                                                         std::uint32_t width, std::uint32_t height,
                                                         Shared::Services::Storage::PhotoOrientation orientation);
    static std::shared_ptr<DataRectangle> CreateNewImage(std::shared_ptr<IPage> page,
                                                         const Types::Geometry::Rectangle2D& maxBounds,
                                                         bool forceMaxBounds, bool isUpright, QByteArray imageStream,
                                                         const Shared::Services::Storage::FilePropertiesImage& properties);
};

} // namespace Kestrova::Shared::Document::Data
