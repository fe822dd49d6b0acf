#include "Kv.Document.Sdk/SdkMarkup/SdkPath.h"

#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "pc_annotation_conventions.h"

namespace Kestrova::Sdk {

using Shared::Document::EditArgs::AnnotationEditArgsExtensions;
using Shared::Types::Geometry::PathGeometry2D;
namespace Data = Shared::Document::Data;

void SdkPath::CopyData()
{
    SdkShapeBase::CopyData();
    auto paths = SdkExtensions::GetInkPaths(Dictionary());
    std::lock_guard lock(_inkMutex);
    _inkPaths = std::move(paths);
}

std::shared_ptr<const PathGeometry2D> SdkPath::InkPaths() const
{
    std::lock_guard lock(_inkMutex);
    return _inkPaths;
}

std::pair<std::shared_ptr<SdkAnnotationBase::IAnnotationEditArgs>, std::shared_ptr<Data::DataPath>>
SdkPath::CreateData(const IAnnotationEditArgs& args)
{
    const auto* typed = &ArgsAs<Shared::Document::EditArgs::PdfPathEditArgs>(args);
    const auto self = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentPath>(shared_from_this());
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
                const bool filled = path->Fill().Alpha() != 0 && geometry && !geometry->Figures().empty() &&
                                    geometry->Figures().front() && geometry->Figures().front()->IsFilled();
                path->SetStroke(*typed->Color);
                path->SetFill(filled ? *typed->Color : Shared::Types::Color::ColorComponents());
            }
    }
    return {undo, data};
}

std::shared_ptr<SdkAnnotationBase::IAnnotationEditArgs> SdkPath::Edit(const IAnnotationEditArgs& args)
{
    auto [undo, data] = CreateData(args);
    if (undo->HasChanges())
        UpdateData(*data);
    return undo;
}

void SdkPath::UpdateData(const Data::DataPath& data)
{
    SdkExtensions::Write(Dictionary(), data);
    ApplyAppearance(data.Appearance().get(), false);
    RefreshAnnotationWrapper();
}

void SdkPath::Update(const Shared::Document::Data::DataPageElementBase& element)
{
    const auto* path = dynamic_cast<const Data::DataPath*>(&element);
    if (!path)
        throw Shared::Diagnostics::InvalidCastException(QStringLiteral("An ink annotation is updated from an ink record."));
    // The strokes are written too: reading the object again takes them from
    // the dictionary.
    SdkExtensions::SetInkPaths(Dictionary(), path->InkPaths().get());
    UpdateBounds(path->InkPaths() ? path->ComputeContentBounds() : path->Bounds());
    ApplyAppearance(path->Appearance().get(), false);
    RefreshAnnotationWrapper();
}

void SdkPath::OnTransform(const Matrix2D& base, const Matrix2D& transform, Angle, const Shared::Types::Geometry::Polygon2D&)
{
    std::shared_ptr<PathGeometry2D> moved;
    if (const auto current = InkPaths())
        moved = current->Clone(transform);
    SdkExtensions::SetInkPaths(Dictionary(), moved.get());
    {
        std::lock_guard lock(_inkMutex);
        _inkPaths = moved;
    }
    const Matrix2D full = base * transform;
    const auto appearance = SdkAppearanceRef();
    if (!appearance)
        return;
    appearance->SetMatrix(full);
    Dictionary().PutNumber(QStringLiteral("Rotation"), static_cast<float>(pc_rotation_degrees(full.Rotation().Radians())));
    UpdateBounds(appearance->Bounds().Transform(full).Bounds());
}

std::shared_ptr<SdkAnnotationBase::DataAppearance> SdkPath::BuildAppearance()
{
    const auto ink = Data::DataAppearance::CreateInk(static_cast<const Shared::Document::Markup::IDocumentPath&>(*this));
    return std::make_shared<Data::DataAppearance>(ink->ComputeBounds(), ink);
}

} // namespace Kestrova::Sdk
