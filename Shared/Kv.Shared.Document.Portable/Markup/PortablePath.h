#pragma once

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Markup/IDocumentPath.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "pc_annotation_conventions.h"

#include <QDateTime>

#include <memory>
#include <mutex>
#include <utility>

namespace Kestrova::Shared::Document::Portable {

// An Ink annotation over a back-end's shape base, which reads and writes the
// strokes (ReadInkPaths, WriteInkPaths). Its points are transformed
// directly; the Rotation entry records the turn of the appearance.
template <class Shape>
class PathOf : public Shape, public virtual Markup::IDocumentPath
{
public:
    using Matrix2D = Types::Geometry::Matrix2D;
    using PathGeometry2D = Types::Geometry::PathGeometry2D;

    std::shared_ptr<const PathGeometry2D> InkPaths() const override
    {
        std::lock_guard lock(_inkMutex);
        return _inkPaths;
    }

    void CopyData() override
    {
        Shape::CopyData();
        auto paths = ReadInkPaths();
        std::lock_guard lock(_inkMutex);
        _inkPaths = std::move(paths);
    }

    // Only the colour counts; the appearance's paths are recoloured, filled
    // only where their first figure is.
    std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Data::DataPath>>
    CreateData(const IAnnotationEditArgs& args)
    {
        const auto* typed = &Shape::template ArgsAs<EditArgs::PdfPathEditArgs>(args);
        const auto self = std::dynamic_pointer_cast<Markup::IDocumentPath>(this->shared_from_this());
        auto undo = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*self);
        auto data = std::make_shared<Data::DataPath>(self, true);
        data->SetDateModified(QDateTime::currentDateTime());
        if (typed->Color && *typed->Color != data->StrokeColor()) {
            undo->Color = data->StrokeColor();
            data->SetStrokeColor(*typed->Color);
            if (const auto& appearance = data->Appearance())
                for (const auto& path : appearance->Paths()) {
                    if (!path)
                        continue;
                    // Figures read back from a stream all count as filled: a
                    // path drawn without a fill stays without one.
                    const auto& geometry = path->Data();
                    const bool filled = path->Fill().Alpha() != 0 && geometry && !geometry->Figures().empty() &&
                                        geometry->Figures().front() && geometry->Figures().front()->IsFilled();
                    path->SetStroke(*typed->Color);
                    path->SetFill(filled ? *typed->Color : Types::Color::ColorComponents());
                }
        }
        return {undo, data};
    }
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override
    {
        auto [undo, data] = CreateData(args);
        if (undo->HasChanges())
            UpdateData(*data);
        return undo;
    }
    void UpdateData(const Data::DataPath& data)
    {
        this->WriteRecord(data);
        this->ApplyAppearance(data.Appearance().get(), false);
        this->RefreshAnnotationWrapper();
    }
    // New strokes, bounds and appearance from an ink record.
    void Update(const Data::DataPageElementBase& element) override
    {
        const auto* path = dynamic_cast<const Data::DataPath*>(&element);
        if (!path)
            throw Diagnostics::InvalidCastException(QStringLiteral("An ink annotation is updated from an ink record."));
        // The strokes are written too: reading the object again takes them
        // from the dictionary.
        WriteInkPaths(path->InkPaths().get());
        // A record's appearance was drawn for its bounds (the strokes' points
        // may lie well inside an outline cut by the eraser); without one the
        // points decide.
        this->UpdateBounds(path->InkPaths() && !path->Appearance() ? path->ComputeContentBounds() : path->Bounds());
        this->ApplyAppearance(path->Appearance().get(), false);
        this->RefreshAnnotationWrapper();
    }
    void OnTransform(const Matrix2D& base, const Matrix2D& transform, Types::Numerics::Angle,
                     const Types::Geometry::Polygon2D&) override
    {
        std::shared_ptr<PathGeometry2D> moved;
        if (const auto current = InkPaths())
            moved = current->Clone(transform);
        WriteInkPaths(moved.get());
        {
            std::lock_guard lock(_inkMutex);
            _inkPaths = moved;
        }
        const Matrix2D full = base * transform;
        const auto appearance = this->OwnAppearance();
        if (!appearance)
            return;
        appearance->SetMatrix(full);
        auto dict = this->Entries();
        dict.put_number("Rotation", pc_rotation_degrees(full.Rotation().Radians()));
        this->UpdateBounds(appearance->Bounds().Transform(full).Bounds());
    }
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override
    {
        const auto ink = Data::DataAppearance::CreateInk(static_cast<const Markup::IDocumentPath&>(*this));
        return std::make_shared<Data::DataAppearance>(ink->ComputeBounds(), ink);
    }

protected:
    template <class... Args>
    explicit PathOf(Args&&... args) : Shape(std::forward<Args>(args)...)
    {
    }
    virtual std::shared_ptr<PathGeometry2D> ReadInkPaths() const = 0;
    virtual void WriteInkPaths(const PathGeometry2D* paths) = 0;

private:
    mutable std::mutex _inkMutex;
    std::shared_ptr<PathGeometry2D> _inkPaths;
};

} // namespace Kestrova::Shared::Document::Portable
