#include "Kv.Shared.Document/Data/DataRichMedia.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Types/Numerics/Angle.h"

#include <array>

namespace Kestrova::Shared::Document::Data {

using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;

namespace {

constexpr double IconSize = 38;

struct IconPart
{
    const char* data;
    std::uint32_t fill;
};

// A 38-unit design, y down.
constexpr std::array<IconPart, 4> SoundIcon{{
    {"M4,4 L34,4 L34,28 L15,28 L8,35 L9,28 L4,28 Z", 0xFF14234BU},
    {"M9,13 L13,13 L19,8 L19,24 L13,19 L9,19 Z", 0xFFFFFFFFU},
    {"M21,12 L22.5,11 L24.5,16 L22.5,21 L21,20 L22.8,16 Z", 0xFF5E7ED4U},
    {"M24,8.5 L25.5,7.5 L29,16 L25.5,24.5 L24,23.5 L27.3,16 Z", 0xFF5E7ED4U},
}};

} // namespace

QList<std::shared_ptr<Geometry::Elements::Path2D>> DataRichMedia::CreateSoundIconPaths(const Matrix2D& transform)
{
    QList<std::shared_ptr<Geometry::Elements::Path2D>> paths;
    for (const auto& part : SoundIcon) {
        auto path = std::make_shared<Geometry::Elements::Path2D>();
        path->SetData(std::make_shared<Types::Geometry::PathGeometry2D>(QString::fromLatin1(part.data)));
        path->SetFill(Types::Color::ColorComponents(part.fill));
        path->SetTransform(transform);
        paths.append(std::move(path));
    }
    return paths;
}

std::shared_ptr<DataRichMedia> DataRichMedia::CreateNew(std::shared_ptr<Shared::Services::Storage::IFile> mediaFile, Point2D point,
                                                        std::shared_ptr<IPage> page)
{
    const double pageDegrees = page ? static_cast<double>(page->Rotation()) : 0.0;
    const auto icon = Matrix2D::CreateScale(1, -1) * Matrix2D::CreateTranslation(0, IconSize)
                      * Matrix2D::CreateRotation(Types::Numerics::Angle::ToRadians(pageDegrees),
                                                 Point2D(IconSize / 2, IconSize / 2));
    auto appearance = std::make_shared<DataAppearance>();
    appearance->SetBounds(Types::Geometry::Rectangle2D(0, 0, IconSize, IconSize));
    for (const auto& path : CreateSoundIconPaths(icon))
        appearance->AddElement(path);

    auto record = std::make_shared<DataRichMedia>();
    record->SetMediaFile(std::move(mediaFile));
    record->SetBounds(Types::Geometry::Rectangle2D(point.X(), point.Y() - IconSize, point.X() + IconSize, point.Y()));
    record->SetPage(std::move(page));
    record->SetAppearance(std::move(appearance));
    return record;
}

} // namespace Kestrova::Shared::Document::Data
