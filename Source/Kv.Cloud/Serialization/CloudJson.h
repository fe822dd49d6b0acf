#pragma once

#include "Kv.Cloud/Models/Matrix3x2Dto.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QList>
#include <QMetaEnum>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Cloud::Serialization {

// The value encodings of the cloud records: colours as eight upper-case
// hexadecimal digits, dates as ISO 8601 text, points as one flat array,
// path geometry as nested arrays of groups, figures and runs, coordinates
// rounded to two decimals and kept at single precision, enumerations by
// name. Readers take untrusted text: a value of the wrong kind throws
// FormatException naming its member.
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
    static QList<Shared::Types::Geometry::Point2D> ReadPoints(const nlohmann::json& token, const char* member);
    // A group ends after each closed figure; quadratic and arc segments
    // are not written.
    static nlohmann::json WriteGeometry(const Geometry& geometry);
    // Every figure filled, the last of each group closed, fill rule Nonzero.
    static Geometry ReadGeometry(const nlohmann::json& token, const char* member);
    static nlohmann::json WriteMatrix(const Models::Matrix3x2Dto& matrix);
    static Models::Matrix3x2Dto ReadMatrix(const nlohmann::json& token, const char* member);
    static nlohmann::json WriteNumbers(const QList<double>& numbers);
    static QList<double> ReadNumbers(const nlohmann::json& token, const char* member);
    static nlohmann::json WriteTexts(const QList<QString>& texts);
    static QList<QString> ReadTexts(const nlohmann::json& token, const char* member);
    static nlohmann::json WriteText(const QString& text);
    static QString ReadText(const nlohmann::json& token, const char* member);
    static double ReadNumber(const nlohmann::json& token, const char* member);
    static std::int32_t ReadInt32(const nlohmann::json& token, const char* member);
    static bool ReadBool(const nlohmann::json& token, const char* member);

    template <typename E>
    static nlohmann::json WriteEnum(E value)
    {
        const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
        if (!key)
            return static_cast<int>(value);
        return key;
    }
    // By name as written, or by number.
    template <typename E>
    static E ReadEnum(const nlohmann::json& token, const char* member)
    {
        const auto meta = QMetaEnum::fromType<E>();
        if (token.is_string()) {
            bool ok = false;
            const int value = meta.keyToValue(token.get_ref<const std::string&>().c_str(), &ok);
            if (ok)
                return static_cast<E>(value);
        } else if (token.is_number_integer()) {
            const auto value = token.get<std::int64_t>();
            if (meta.valueToKey(static_cast<int>(value)) && value == static_cast<int>(value))
                return static_cast<E>(value);
        }
        throw Fail(member);
    }

    // The member's value when the object has it and it is not null.
    static const nlohmann::json* Member(const nlohmann::json& object, const char* member);
    static void RequireObject(const nlohmann::json& token, const char* what);
    static Shared::Diagnostics::FormatException Fail(const char* member);
};

} // namespace Kestrova::Cloud::Serialization
