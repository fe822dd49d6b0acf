/*
 * Stateless conversions from page rotations, link kinds, border styles and sound options to
 * angles, matrices, text and other values. Both matrix forms go through ToAngle, so the sign of a
 * rotation is decided in one place. Unknown link kinds and text corners throw, whereas unknown
 * border or sound text falls back to a default.
 */
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QMetaEnum>

#include <numbers>

namespace Kestrova::Shared::Document::Enumerations {

using Diagnostics::ArgumentOutOfRangeException;
using Types::Geometry::Enumerations::Corner;
using Types::Geometry::Enumerations::RotationDirection;

Types::Numerics::Angle PageRotationExtensions::ToAngle(PageRotation rotation)
{
    // The enum value is the degree count and the factor is pi/180, so Clockwise90 becomes about
    // -1.5708 radians.
    return Types::Numerics::Angle(-static_cast<int>(rotation) * 0.017453292519943295);
}

Types::Geometry::Matrix2D PageRotationExtensions::ToMatrix2D(PageRotation rotation)
{
    return Types::Geometry::Matrix2D::CreateRotation(ToAngle(rotation));
}

Types::Geometry::Matrix2D PageRotationExtensions::ToMatrix2D(PageRotation rotation, Types::Geometry::Point2D centerPoint)
{
    return Types::Geometry::Matrix2D::CreateRotation(ToAngle(rotation), centerPoint);
}

PageRotation PageRotationExtensions::Rotate(PageRotation rotation, PageRotation byRotation, RotationDirection direction)
{
    // Anything but CounterClockwise counts as clockwise.
    const int sign = direction == RotationDirection::CounterClockwise ? -1 : 1;
    int turned = (static_cast<int>(rotation) + sign * static_cast<int>(byRotation)) % 360;
    // The remainder keeps the sign of the dividend: None turned back by Clockwise90 gives -90,
    // then 270. Clockwise270 turned on by Clockwise180 gives 450, already reduced to 90.
    if (turned < 0)
        turned += 360;
    return static_cast<PageRotation>(turned);
}

bool PageRotationExtensions::Is90DegreeRotated(PageRotation rotation)
{
    // The two rotations that swap a page's width and height.
    return rotation == PageRotation::Clockwise90 || rotation == PageRotation::Clockwise270;
}

Corner PageRotationExtensions::GetTextRotationCorner(PageRotation rotation)
{
    // A clockwise quarter turn carries the bottom-left corner to the top left, the next to the top
    // right, and so on round.
    switch (rotation) {
    case PageRotation::None:
        return Corner::BottomLeft;
    case PageRotation::Clockwise90:
        return Corner::TopLeft;
    case PageRotation::Clockwise180:
        return Corner::TopRight;
    case PageRotation::Clockwise270:
        return Corner::BottomRight;
    }
    throw ArgumentOutOfRangeException();
}

LinkType LinkTypeExtensions::ToLinkType(int type)
{
    // List positions are one below the enum values (0 is Website, whose value is 1), so a plain
    // cast would pick the wrong kind.
    switch (type) {
    case 0:
        return LinkType::Website;
    case 1:
        return LinkType::Page;
    case 2:
        return LinkType::AreaInDocument;
    default:
        throw ArgumentOutOfRangeException(QStringLiteral("type"), type,
                                          QStringLiteral("Specified argument was out of the range of valid values."));
    }
}

QString LinkTypeExtensions::ToFriendlyName(LinkType type)
{
    switch (type) {
    case LinkType::Website:
        return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("Website"), {});
    case LinkType::Page:
        return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("Page"), {});
    case LinkType::AreaInDocument:
        return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("Areaindocument"), {});
    }
    throw ArgumentOutOfRangeException(QStringLiteral("type"), static_cast<int>(type),
                                      QStringLiteral("Specified argument was out of the range of valid values."));
}

QList<double> AnnotationBorderStyleExtensions::ToDashPattern(LinkAnnotationBorderStyle style)
{
    // None and Underline give the same empty list as Solid, so the pattern alone cannot tell them
    // apart.
    return style == LinkAnnotationBorderStyle::Dashed ? QList<double>{2, 4} : QList<double>();
}

AddSoundOption AddSoundOptionExtensions::ToAddSoundOption(const QString& value)
{
    const auto meta = QMetaEnum::fromType<AddSoundOption>();
    bool ok = false;
    const QByteArray text = value.trimmed().toLatin1();
    // The key must match in case, so " Attach " is found after trimming but "attach" goes on to
    // the number parse and ends as DecideLater.
    int number = meta.keyToValue(text.constData(), &ok);
    if (!ok) {
        number = value.trimmed().toInt(&ok);
        // Any number parses, like the enumeration parser it stands for.
        if (!ok)
            return AddSoundOption::DecideLater;
    }
    // A switch on the result must allow for a value without a member: "7" comes back as 7.
    return static_cast<AddSoundOption>(number);
}

} // namespace Kestrova::Shared::Document::Enumerations

namespace Kestrova::Shared::Document::Geometry {

using Types::Geometry::Enumerations::BorderStyle;

BorderStyle BorderStyleExtensions::ToBorderStyle(const QString& value)
{
    return value == QLatin1String("Cloud") ? BorderStyle::Cloud : BorderStyle::None;
}

bool BorderStyleExtensions::IsCloudy(BorderStyle style)
{
    return style == BorderStyle::Cloud;
}

} // namespace Kestrova::Shared::Document::Geometry
