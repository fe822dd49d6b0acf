/*
 * Turns a drawable signature into the cloud's record and back, and reshapes such a record into the
 * one used to create it. The functions share no state, so they can be called in any order. On the
 * way out the path's colours, thickness and mirrored geometry go into one annotation; on the way
 * back only the first annotation is read, and the other path settings come from constants. A round
 * trip is therefore not exact.
 */
#include "Kv.DataModel/Cloud/Extensions/UserSignatureExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

namespace Kestrova {

using Cloud::Enumerations::CloudAnnotationType;
using Cloud::Enumerations::CloudBlendMode;
using Cloud::Data::User::CreateUserSignatureDto;
using Cloud::Data::SignatureAnnotationDto;
using Cloud::Data::User::UserSignatureDto;
namespace Geo = Shared::Types::Geometry;

Cloud::Data::User::UserSignatureDto UserSignatureExtensions::ToCloudDto(const Signature& signature)
{
    // The signature must have a path; only the geometry inside it may be missing, and InkVertices
    // is then left unset.
    const auto& path = *signature.Path();
    SignatureAnnotationDto annotation;
    annotation.Type = CloudAnnotationType::Ink;
    annotation.Matrix = Cloud::Data::Matrix3x2Dto();
    annotation.FillColor = path.Fill();
    annotation.StrokeColor = path.Stroke();
    if (path.Data())
        annotation.InkVertices = path.Data()->Clone(Geo::Matrix2D::CreateFlipY());
    annotation.StrokeThickness = path.StrokeThickness();
    annotation.BlendMode = CloudBlendMode::None;
    // Readers of the record (the cloud, a phone) draw it with this: an
    // unset opacity would hide the signature from them.
    annotation.Opacity = 1;

    UserSignatureDto dto;
    dto.Id = signature.Id();
    dto.Name = signature.Name();
    dto.Company = signature.Company();
    dto.IsFavorite = false;
    dto.Annotations = {annotation};
    return dto;
}

std::shared_ptr<Signature> UserSignatureExtensions::ToSignature(const UserSignatureDto& dto)
{
    // Tested first because first() on an empty list is undefined.
    if (dto.Annotations.isEmpty())
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"), 0,
                                                               QStringLiteral("The signature has no annotations."));
    const SignatureAnnotationDto& annotation = dto.Annotations.first();

    auto geometry = annotation.InkVertices ? annotation.InkVertices->Clone(Geo::Matrix2D::CreateFlipY())
                                           : std::make_shared<Geo::PathGeometry2D>();
    for (const auto& figure : geometry->Figures()) {
        const Geo::Point2D start = figure->StartPoint();
        const Geo::Point2D end = figure->EndPoint();
        // Both coordinates must match exactly: a figure from (2, 3) back to (2, 3) is closed, one
        // ending at (2, 3.5) is left open, whatever its flag was before.
        figure->SetIsClosed(start.X() == end.X() && start.Y() == end.Y());
    }

    auto path = std::make_shared<Signature::Path2D>();
    // The miter limit, the transform and the round caps below are not read from the record, so
    // other values on the uploaded path do not come back.
    path->SetMiterLimit(Shared::Types::Numerics::UDouble(10.0));
    path->SetTransform(Geo::Matrix2D::Identity());
    path->SetFill(annotation.FillColor.value_or(Signature::Color()));
    path->SetStroke(annotation.StrokeColor.value_or(Signature::Color()));
    path->SetData(std::move(geometry));
    path->SetStrokeThickness(Shared::Types::Numerics::UFloat(annotation.StrokeThickness));
    path->SetStartCap(Geo::Enumerations::CapStyle::Round);
    path->SetEndCap(Geo::Enumerations::CapStyle::Round);

    auto signature = std::make_shared<Signature>(dto.Id, dto.Name, std::move(path), dto.CreatedDate);
    // Kept, so that saving the signature again does not lose it.
    signature->SetCompany(dto.Company);
    return signature;
}

CreateUserSignatureDto UserSignatureExtensions::ToCreateSignatureDto(const UserSignatureDto& dto)
{
    CreateUserSignatureDto created;
    created.Id = dto.Id;
    created.Name = dto.Name;
    created.Company = dto.Company;
    created.Annotations = dto.Annotations;
    // Reset even when dto is marked as a favourite.
    created.IsFavorite = false;
    return created;
}

} // namespace Kestrova
