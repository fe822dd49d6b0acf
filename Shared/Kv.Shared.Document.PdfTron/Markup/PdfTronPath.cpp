#include "Kv.Shared.Document.PdfTron/Markup/PdfTronPath.h"

#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "kit_pc_dictionary.h"

namespace Kestrova::Shared::Document::PdfTron {

using EditArgs::AnnotationEditArgsExtensions;
using Extensions::TronExtensions;
using Types::Geometry::Matrix2D;
using Types::Geometry::PathGeometry2D;

void PdfTronPath::CopyData()
{
    PdfTronShapeBase::CopyData();
    const kit::PcDictionary dict(WritableDocument(), _tronObject);
    auto paths = TronExtensions::GetInkPaths(dict);
    std::lock_guard lock(_inkMutex);
    _inkPaths = std::move(paths);
}

std::shared_ptr<const PathGeometry2D> PdfTronPath::InkPaths() const
{
    std::lock_guard lock(_inkMutex);
    return _inkPaths;
}

std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Data::DataPath>>
PdfTronPath::CreateData(const IAnnotationEditArgs& args)
{
    const auto* typed = &ArgsAs<EditArgs::PdfPathEditArgs>(args);
    const auto self = std::dynamic_pointer_cast<Markup::IDocumentPath>(shared_from_this());
    auto undo = AnnotationEditArgsExtensions::CreateEditArgs(*self);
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
                const bool filled = path->Fill().Alpha() != 0 && geometry && !geometry->Figures().empty()
                                    && geometry->Figures().front() && geometry->Figures().front()->IsFilled();
                path->SetStroke(*typed->Color);
                path->SetFill(filled ? *typed->Color : Types::Color::ColorComponents());
            }
    }
    return {undo, data};
}

std::shared_ptr<IAnnotationEditArgs> PdfTronPath::Edit(const IAnnotationEditArgs& args)
{
    auto [undo, data] = CreateData(args);
    if (undo->HasChanges())
        UpdateData(*data);
    return undo;
}

void PdfTronPath::UpdateData(const Data::DataPath& data)
{
    TronExtensions::Write(WritableDocument(), _tronObject, data);
    ApplyAppearance(data.Appearance().get(), false);
    RefreshAnnotationWrapper();
}

void PdfTronPath::Update(const Data::DataPageElementBase& element)
{
    const auto* path = dynamic_cast<const Data::DataPath*>(&element);
    if (!path)
        throw Diagnostics::InvalidCastException(QStringLiteral("An ink annotation is updated from an ink record."));
    // The strokes are written too: reading the object again takes them
    // from the kit.
    TronExtensions::SetInkPaths(WritableDocument(), _tronObject, path->InkPaths().get());
    UpdateBounds(path->InkPaths() ? path->ComputeContentBounds() : path->Bounds());
    ApplyAppearance(path->Appearance().get(), false);
    RefreshAnnotationWrapper();
}

void PdfTronPath::OnTransform(const Matrix2D& base, const Matrix2D& transform, Types::Numerics::Angle,
                              const Types::Geometry::Polygon2D&)
{
    std::shared_ptr<PathGeometry2D> moved;
    if (const auto current = InkPaths())
        moved = current->Clone(transform);
    kit::Document& document = WritableDocument();
    TronExtensions::SetInkPaths(document, _tronObject, moved.get());
    {
        std::lock_guard lock(_inkMutex);
        _inkPaths = moved;
    }
    const Matrix2D full = base * transform;
    const auto appearance = TronAppearance();
    if (!appearance)
        return;
    appearance->SetMatrix(full);
    TronExtensions::SetRotation(document, _tronObject, full.Rotation().Radians());
    UpdateBounds(appearance->Bounds().Transform(full).Bounds());
}

std::shared_ptr<Data::DataAppearance> PdfTronPath::BuildAppearance()
{
    const auto ink = Data::DataAppearance::CreateInk(static_cast<const Markup::IDocumentPath&>(*this));
    return std::make_shared<Data::DataAppearance>(ink->ComputeBounds(), ink);
}

} // namespace Kestrova::Shared::Document::PdfTron
