#pragma once

#include "Kv.DataModel/Cloud/Data/Matrix3x2Dto.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QList>
#include <QMetaEnum>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Cloud::Serialization {

// The value encodings of the cloud records: colours as eight upper-case
// hexadecimal digits, dates as ISO 8601 text, points as one flat array or
// as "x,y" text, rectangles as MinX, MaxY, MaxX, MinY, path geometry as
// nested arrays of groups, figures and runs, coordinates rounded to two
// decimals and kept at single precision, enumerations by name. Readers take
// untrusted text: a value of the wrong JSON kind, non-hexadecimal colour
// text or an unknown enumeration name throws FormatException naming its
// member; other malformed geometry reads as its neutral value (no list,
// (0, 0), the all-zero rectangle).
class CloudJson
{
public:
    using Color = Shared::Types::Color::ColorComponents;
    using Geometry = std::shared_ptr<Shared::Types::Geometry::PathGeometry2D>;

    // Two decimals, halfway cases to even, then single precision.
    static double Round(double value);

    static nlohmann::json WriteColor(const std::optional<Color>& value);
    static std::optional<Color> ReadColor(const nlohmann::json& token, const char* member);
    static nlohmann::json WriteDate(const QDateTime& value);
    static QDateTime ReadDate(const nlohmann::json& token, const char* member);
    static nlohmann::json WritePoints(const QList<Shared::Types::Geometry::Point2D>& points);
    // Complete pairs of single-precision numbers; a trailing number is dropped.
    static QList<Shared::Types::Geometry::Point2D> ReadPoints(const nlohmann::json& token, const char* member);
    // "x,y" with "." as the decimal separator, whatever the locale.
    static nlohmann::json WritePointText(Shared::Types::Geometry::Point2D point);
    // (0, 0) for text that is not two such numbers.
    static Shared::Types::Geometry::Point2D ReadPointText(const nlohmann::json& token, const char* member);
    static nlohmann::json WriteRectangle(const Shared::Types::Geometry::Rectangle2D& rectangle);
    // The span of exactly two points in any order, otherwise all zero.
    static Shared::Types::Geometry::Rectangle2D ReadRectangle(const nlohmann::json& token, const char* member);
    // A group ends after each closed figure; quadratic and arc segments
    // are not written.
    static nlohmann::json WriteGeometry(const Geometry& geometry);
    // Every figure filled, the last of each group closed, fill rule Nonzero.
    static Geometry ReadGeometry(const nlohmann::json& token, const char* member);
    static nlohmann::json WriteMatrix(const Data::Matrix3x2Dto& matrix);
    static Data::Matrix3x2Dto ReadMatrix(const nlohmann::json& token, const char* member);
    static nlohmann::json WriteNumbers(const QList<double>& numbers);
    static QList<double> ReadNumbers(const nlohmann::json& token, const char* member);
    static nlohmann::json WriteTexts(const QList<QString>& texts);
    static QList<QString> ReadTexts(const nlohmann::json& token, const char* member);
    static nlohmann::json WriteText(const QString& text);
    static QString ReadText(const nlohmann::json& token, const char* member);
    static double ReadNumber(const nlohmann::json& token, const char* member);
    static std::int32_t ReadInt32(const nlohmann::json& token, const char* member);
    static std::int64_t ReadInt64(const nlohmann::json& token, const char* member);
    static bool ReadBool(const nlohmann::json& token, const char* member);

    template <typename E>
    static nlohmann::json WriteEnum(E value)
    {
        const QString keys = EnumKeys(QMetaEnum::fromType<E>(), static_cast<int>(value), false);
        if (keys.isEmpty())
            return static_cast<int>(value);
        return keys.toStdString();
    }
    // By name without regard to case, or by the number of a value it has.
    template <typename E>
    static E ReadEnum(const nlohmann::json& token, const char* member)
    {
        return static_cast<E>(ReadEnumValue(QMetaEnum::fromType<E>(), token, false, member));
    }
    // The value's name; for flags the names of its bits joined by ", ".
    // Empty when it has none.
    static QString EnumKeys(const QMetaEnum& meta, int value, bool flags);
    static int ReadEnumValue(const QMetaEnum& meta, const nlohmann::json& token, bool flags, const char* member);

    // The member's value when the object has it and it is not null.
    static const nlohmann::json* Member(const nlohmann::json& object, const char* member);
    static void RequireObject(const nlohmann::json& token, const char* what);
    static Shared::Diagnostics::FormatException Fail(const char* member);
};

} // namespace Kestrova::Cloud::Serialization
