#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QList>
#include <QString>

namespace Kestrova::Shared::Document::Enumerations {

class PageRotationExtensions
{
public:
    // Clockwise page rotations are negative angles.
    static Types::Numerics::Angle ToAngle(PageRotation rotation);
    static Types::Geometry::Matrix2D ToMatrix2D(PageRotation rotation);
    static Types::Geometry::Matrix2D ToMatrix2D(PageRotation rotation, Types::Geometry::Point2D centerPoint);
    // Turned by byRotation (backwards when counter-clockwise), brought into
    // 0 to 359; multiples of 90 are not checked.
    static PageRotation Rotate(PageRotation rotation, PageRotation byRotation,
                               Types::Geometry::Enumerations::RotationDirection direction);
    static bool Is90DegreeRotated(PageRotation rotation);
    // The corner text input starts from; throws ArgumentOutOfRangeException
    // for a rotation outside the four.
    static Types::Geometry::Enumerations::Corner GetTextRotationCorner(PageRotation rotation);
};

class LinkTypeExtensions
{
public:
    // The position in the hyperlink panel's list: 0 Website, 1 Page, 2 area.
    // Throws ArgumentOutOfRangeException ("type") otherwise.
    static LinkType ToLinkType(int type);
    // Throws ArgumentOutOfRangeException ("type") outside the three kinds.
    static QString ToFriendlyName(LinkType type);
};

class AnnotationBorderStyleExtensions
{
public:
    // A new list each time: [2, 4] for Dashed, empty (solid) otherwise.
    static QList<double> ToDashPattern(LinkAnnotationBorderStyle style);
};

class AddSoundOptionExtensions
{
public:
    // By member name as written, or by number; DecideLater otherwise.
    static AddSoundOption ToAddSoundOption(const QString& value);
};

} // namespace Kestrova::Shared::Document::Enumerations

namespace Kestrova::Shared::Document::Geometry {

class BorderStyleExtensions
{
public:
    // Cloud only for the exact text "Cloud".
    static Types::Geometry::Enumerations::BorderStyle ToBorderStyle(const QString& value);
    static bool IsCloudy(Types::Geometry::Enumerations::BorderStyle style);
};

} // namespace Kestrova::Shared::Document::Geometry
