#pragma once

#include "Kv.App/Views/Parts/ContextMenus/DataMapBase.h"
#include "Kv.App/Views/Parts/ContextMenus/MapColorRules.h"
#include "Kv.App/Views/Parts/ContextMenus/StrokeStylableExtensions.h"
#include "Kv.App/Views/Parts/ContextMenus/StyleableInterfaces.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <memory>

namespace Kestrova {

// What every shape map offers: outline colour and opacity, thickness and
// dashes, each written into the shape's own record.
template <typename T>
class ShapeMapBase : public DataMapBase<T>,
                     public IStrokeable,
                     public IDocumentShapeStyleable,
                     public ISizeable,
                     public IStrokeStyleable
{
public:
    double GetStrokeOpacity() const override { return MapColorRules::OpacityOf(this->Source->StrokeColor()); }
    ColorBytes GetStrokeColor() const override { return MapColorRules::BytesOf(this->Source->StrokeColor()); }
    AnnotationEditArgsPtr CreateStrokeOpacityChangeArgs(double opacity) const override
    {
        const auto color = MapColorRules::WithOpacity(this->Source->StrokeColor(), opacity);
        auto args = ShapeEditArgs();
        args->Color = color;
        return args;
    }
    AnnotationEditArgsPtr CreateStrokeColorChangeArgs(std::uint8_t red, std::uint8_t green,
                                                      std::uint8_t blue) const override
    {
        auto args = ShapeEditArgs();
        args->Color = MapColorRules::WithColor(this->Source->StrokeColor(), red, green, blue);
        return args;
    }

    std::shared_ptr<Shared::Document::Markup::IDocumentShape> DocumentShape() const override { return this->Source; }
    std::shared_ptr<Shared::Document::EditArgs::PdfShapeBaseEditArgs> ShapeEditArgs() const override
    {
        return TypedArgs();
    }

    double GetSize() const override { return StrokeStylableExtensions::GetShapeSize(*this); }
    AnnotationEditArgsPtr CreateSizeChangeArgs(double size) const override
    {
        return StrokeStylableExtensions::CreateShapeSizeChangeArgs(*this, size);
    }
    StrokeStyles GetStrokeStyle() const override { return StrokeStylableExtensions::GetShapeStrokeStyle(*this); }
    AnnotationEditArgsPtr CreateStrokeStyleChangeArgs(StrokeStyles style) const override
    {
        return StrokeStylableExtensions::CreateShapeStrokeStyleChangeArgs(*this, style);
    }

protected:
    explicit ShapeMapBase(std::shared_ptr<T> source) : DataMapBase<T>(std::move(source)) {}

    // A fresh record of the shape's own kind. It never carries the shape's
    // current border: a record then reports only what the map changes.
    auto TypedArgs() const
    {
        auto args = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*this->Source);
        args->BorderStyle = Shared::Types::Geometry::Enumerations::BorderStyle::Undefined;
        return args;
    }
};

// A shape with an inside: adds the fill colour and its opacity.
template <typename T>
class FilledShapeMapBase : public ShapeMapBase<T>, public IFillableColour, public IFillableOpacity
{
public:
    ColorBytes GetFillColor() const override { return MapColorRules::BytesOf(this->Source->FillColor()); }
    AnnotationEditArgsPtr CreateFillColorChangeArgs(std::uint8_t red, std::uint8_t green,
                                                    std::uint8_t blue) const override
    {
        auto args = this->ShapeEditArgs();
        args->Fill = MapColorRules::WithColor(this->Source->FillColor(), red, green, blue);
        return args;
    }
    QString FillTitleText() const override
    {
        return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("FillTitle"));
    }
    double GetFillOpacity() const override { return MapColorRules::OpacityOf(this->Source->FillColor()); }
    AnnotationEditArgsPtr CreateFillOpacityChangeArgs(double opacity) const override
    {
        const auto fill = MapColorRules::WithOpacity(this->Source->FillColor(), opacity);
        auto args = this->ShapeEditArgs();
        args->Fill = fill;
        return args;
    }

protected:
    using ShapeMapBase<T>::ShapeMapBase;
};

// A filled shape whose border may be a cloud.
template <typename T>
class BorderedShapeMapBase : public FilledShapeMapBase<T>, public IBorderStyleable
{
public:
    BorderStyle GetBorderStyle() const override { return this->Source->BorderStyle(); }
    AnnotationEditArgsPtr CreateBorderStyleChangeArgs(BorderStyle style) const override
    {
        return StrokeStylableExtensions::CreateShapeBorderStyleChangeArgs(*this, style);
    }

protected:
    using FilledShapeMapBase<T>::FilledShapeMapBase;
};

} // namespace Kestrova
