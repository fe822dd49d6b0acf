/*
 * Converts a signature to its stored form and back. Saving writes the outline twice, as
 * abbreviation text and as coordinate lists. Loading prefers the text and uses the coordinates
 * only when the text is empty. The rebuilt signature is given the current time, since the stored
 * form is not asked for one.
 */
#include "Kv.DataModel/Signatures/SignatureLocalDataExtensions.h"

#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

namespace Kestrova {

namespace Geo = Shared::Types::Geometry;
using Shared::Types::Numerics::UDouble;
using Shared::Types::Numerics::UFloat;

SignatureLocalStorageDto SignatureLocalDataExtensions::ToSignatureLocalStorage(const Signature& signature)
{
    // The signature must have a path; its size and geometry may be absent, and then the matching
    // fields keep their defaults.
    const auto& path = *signature.Path();
    SignatureLocalStorageDto dto;
    dto.Id = signature.Id();
    dto.Name = signature.Name();
    dto.Company = signature.Company();
    dto.Fill = path.Fill();
    if (const auto& size = path.Size()) {
        dto.Width = size->Width();
        dto.Height = size->Height();
    }
    dto.StrokeThickness = path.StrokeThickness();
    if (const auto& geometry = path.Data()) {
        dto.Abbreviation = geometry->Abbreviation();
        QList<QList<double>> figures;
        for (const auto& figure : geometry->Figures()) {
            // One flat list per figure, start point first: a start at (1, 2) and a segment to (3,
            // 4) give 1, 2, 3, 4.
            QList<double> points{figure->StartPoint().X(), figure->StartPoint().Y()};
            for (const auto& segment : figure->Segments())
                points << segment->Point().X() << segment->Point().Y();
            figures.append(points);
        }
        dto.Data = figures;
    }
    return dto;
}

std::shared_ptr<Signature> SignatureLocalDataExtensions::ToSignature(const SignatureLocalStorageDto& dto)
{
    // Decides both how the outline is built and whether the id loses its hyphens.
    const bool olderForm = dto.Abbreviation.isEmpty();
    std::shared_ptr<Geo::PathGeometry2D> geometry;
    if (olderForm) {
        geometry = std::make_shared<Geo::PathGeometry2D>();
        for (const QList<double>& numbers : dto.Data.value_or(QList<QList<double>>())) {
            if (numbers.size() < 2)
                continue; // no start point
            auto figure = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(numbers[0], numbers[1]));
            // Takes the numbers in pairs after the start point and ignores an odd one at the end:
            // five numbers give one line.
            for (qsizetype i = 2; i + 1 < numbers.size(); i += 2)
                figure->AppendLine(numbers[i], numbers[i + 1]);
            figure->SetIsClosed(true);
            figure->SetIsFilled(true);
            geometry->Figures().push_back(std::move(figure));
        }
    } else {
        // The coordinate lists are not read in this case.
        geometry = std::make_shared<Geo::PathGeometry2D>(dto.Abbreviation);
    }
    geometry->SetFillRule(Geo::Enumerations::FillRule2D::Nonzero);

    auto path = std::make_shared<Signature::Path2D>();
    path->SetFill(dto.Fill);
    // The stroke colour is not saved, so each load derives it from the fill: a transparent fill
    // gets an explicit colour, any other the default one.
    path->SetStroke(dto.Fill.IsTransparent() ? Signature::Color(0xFF000000u) : Signature::Color());
    path->SetData(std::move(geometry));
    path->SetStrokeThickness(UFloat(static_cast<float>(dto.StrokeThickness)));
    // Carried over, so that the next save keeps them.
    if (dto.Width != 0 || dto.Height != 0)
        path->SetSize(Geo::Dimensions(UDouble(dto.Width), UDouble(dto.Height)));

    QString id = dto.Id;
    // An older id "ab-cd" becomes "abcd"; an id stored with an abbreviation is used as it stands.
    if (olderForm)
        id.remove(QLatin1Char('-'));
    auto signature = std::make_shared<Signature>(id, dto.Name, std::move(path), QDateTime::currentDateTime());
    signature->SetCompany(dto.Company);
    return signature;
}

} // namespace Kestrova
