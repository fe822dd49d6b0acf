#include "Kv.DataModel/Cloud/Serialization/CloudJson.h"

#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/LineSegment2D.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace Kestrova::Cloud::Serialization {

namespace Geo = Shared::Types::Geometry;
using nlohmann::json;

namespace {

enum class RunKind { Line, Bezier };

// A coordinate as the single-precision value it was written as; one that
// does not fit is no coordinate.
double NarrowCoordinate(double value, const char* member)
{
    const volatile float single = static_cast<float>(value);
    if (!std::isfinite(single))
        throw CloudJson::Fail(member);
    return single;
}

void AppendPoint(json& run, Geo::Point2D point)
{
    run.push_back(CloudJson::Round(point.X()));
    run.push_back(CloudJson::Round(point.Y()));
}

} // namespace

double CloudJson::Round(double value)
{
    if (!std::isfinite(value))
        return static_cast<float>(value);
    // Halfway cases to even, as the service's writer rounds; the single
    // precision value is kept in its shortest text, so 2.01 stays 2.01.
    const auto single = static_cast<float>(std::nearbyint(value * 100.0) / 100.0);
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), single);
    double shortest = single;
    std::from_chars(std::begin(text), written.ptr, shortest);
    return shortest;
}

Shared::Diagnostics::FormatException CloudJson::Fail(const char* member)
{
    return Shared::Diagnostics::FormatException(QStringLiteral("The member \"%1\" does not hold a value of its kind.")
                                                    .arg(QString::fromUtf8(member)));
}

const json* CloudJson::Member(const json& object, const char* member)
{
    const auto found = object.find(member);
    if (found == object.end() || found->is_null())
        return nullptr;
    return &*found;
}

void CloudJson::RequireObject(const json& token, const char* what)
{
    if (!token.is_object())
        throw Fail(what);
}

json CloudJson::WriteColor(const std::optional<Color>& value)
{
    if (!value)
        return nullptr;
    return QStringLiteral("%1").arg(value->Value(), 8, 16, QLatin1Char('0')).toUpper().toStdString();
}

std::optional<CloudJson::Color> CloudJson::ReadColor(const json& token, const char* member)
{
    if (token.is_null())
        return std::nullopt;
    if (!token.is_string())
        throw Fail(member);
    const QString text = QString::fromStdString(token.get<std::string>());
    if (text.isEmpty())
        return std::nullopt;
    try {
        return Color::FromHex(text);
    } catch (const Shared::Diagnostics::Exception&) {
        throw Fail(member);
    }
}

json CloudJson::WriteDate(const QDateTime& value)
{
    if (!value.isValid())
        return nullptr;
    return value.toOffsetFromUtc(value.offsetFromUtc()).toString(Qt::ISODateWithMs).toStdString();
}

QDateTime CloudJson::ReadDate(const json& token, const char* member)
{
    if (token.is_null())
        return {};
    if (!token.is_string())
        throw Fail(member);
    QString text = QString::fromStdString(token.get<std::string>());
    // The service writes up to seven fractional digits; Qt reads three.
    static const QRegularExpression fraction(QStringLiteral("(\\.\\d{3})\\d+"));
    text.replace(fraction, QStringLiteral("\\1"));
    const QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!value.isValid())
        throw Fail(member);
    return value;
}

json CloudJson::WritePoints(const QList<Geo::Point2D>& points)
{
    json array = json::array();
    for (const auto& point : points)
        AppendPoint(array, point);
    return array;
}

QList<Geo::Point2D> CloudJson::ReadPoints(const json& token, const char* member)
{
    const QList<double> numbers = ReadNumbers(token, member);
    QList<Geo::Point2D> points;
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) // an odd last number is dropped
        points.append(Geo::Point2D(NarrowCoordinate(numbers[i], member), NarrowCoordinate(numbers[i + 1], member)));
    return points;
}

json CloudJson::WritePointText(Geo::Point2D point)
{
    const auto text = [](double value) {
        char buffer[32];
        const auto written = std::to_chars(std::begin(buffer), std::end(buffer), static_cast<float>(Round(value)));
        return std::string(buffer, written.ptr);
    };
    return text(point.X()) + "," + text(point.Y());
}

Geo::Point2D CloudJson::ReadPointText(const json& token, const char* member)
{
    if (token.is_null())
        return {};
    if (!token.is_string())
        throw Fail(member);
    const QStringList parts = QString::fromStdString(token.get<std::string>()).split(u',');
    if (parts.size() < 2)
        return {};
    const auto single = [](const QString& part, bool& ok) {
        const QByteArray text = part.trimmed().toLatin1();
        float value = 0;
        const auto read = std::from_chars(text.constData(), text.constData() + text.size(), value);
        ok = ok && !text.isEmpty() && read.ec == std::errc() && read.ptr == text.constData() + text.size()
             && std::isfinite(value);
        return value;
    };
    bool ok = true;
    const float x = single(parts[0], ok);
    const float y = single(parts[1], ok);
    return ok ? Geo::Point2D(x, y) : Geo::Point2D();
}

json CloudJson::WriteRectangle(const Geo::Rectangle2D& rectangle)
{
    return json::array({Round(rectangle.MinX()), Round(rectangle.MaxY()), Round(rectangle.MaxX()), Round(rectangle.MinY())});
}

Geo::Rectangle2D CloudJson::ReadRectangle(const json& token, const char* member)
{
    if (token.is_null())
        return {};
    const QList<Geo::Point2D> corners = ReadPoints(token, member);
    if (corners.size() != 2)
        return {};
    return Geo::Rectangle2D(corners[0], corners[1]);
}

json CloudJson::WriteGeometry(const Geometry& geometry)
{
    json groups = json::array();
    if (!geometry)
        return groups;
    json group = json::array();
    for (const auto& figure : geometry->Figures()) {
        json runs = json::array();
        json run = json::array();
        AppendPoint(run, figure->StartPoint());
        RunKind kind = RunKind::Line;
        for (const auto& segment : figure->Segments()) {
            const auto bezier = std::dynamic_pointer_cast<Geo::BezierSegment2D>(segment);
            const bool line = std::dynamic_pointer_cast<Geo::LineSegment2D>(segment) != nullptr;
            if (!bezier && !line)
                continue;
            const RunKind segmentKind = bezier ? RunKind::Bezier : RunKind::Line;
            if (segmentKind != kind) {
                runs.push_back(std::move(run));
                run = json::array();
                kind = segmentKind;
            }
            AppendPoint(run, segment->Point());
            if (bezier) {
                AppendPoint(run, bezier->ControlPoint1());
                AppendPoint(run, bezier->ControlPoint2());
            }
        }
        runs.push_back(std::move(run));
        group.push_back(std::move(runs));
        if (figure->IsClosed()) {
            groups.push_back(std::move(group));
            group = json::array();
        }
    }
    if (!group.empty())
        groups.push_back(std::move(group));
    return groups;
}

CloudJson::Geometry CloudJson::ReadGeometry(const json& token, const char* member)
{
    if (token.is_null())
        return nullptr;
    if (!token.is_array())
        throw Fail(member);
    auto geometry = std::make_shared<Geo::PathGeometry2D>();
    geometry->SetFillRule(Geo::Enumerations::FillRule2D::Nonzero);
    for (const auto& group : token) {
        if (!group.is_array())
            throw Fail(member);
        std::shared_ptr<Geo::PathFigure2D> last;
        for (const auto& runs : group) {
            if (!runs.is_array())
                throw Fail(member);
            auto figure = std::make_shared<Geo::PathFigure2D>(Geo::Point2D());
            figure->SetIsFilled(true);
            for (std::size_t r = 0; r < runs.size(); ++r) {
                QList<double> numbers = ReadNumbers(runs[r], member);
                for (double& number : numbers)
                    number = NarrowCoordinate(number, member);
                qsizetype i = 0;
                if (r % 2 == 0) {
                    if (numbers.size() < 2)
                        continue;
                    if (r == 0) {
                        figure->SetStartPoint(Geo::Point2D(numbers[0], numbers[1]));
                        i = 2;
                    }
                    for (; i + 1 < numbers.size(); i += 2)
                        figure->AppendLine(numbers[i], numbers[i + 1]);
                } else {
                    for (; i + 5 < numbers.size(); i += 6)
                        figure->AppendBezier(Geo::Point2D(numbers[i], numbers[i + 1]),
                                             Geo::Point2D(numbers[i + 2], numbers[i + 3]),
                                             Geo::Point2D(numbers[i + 4], numbers[i + 5]));
                }
            }
            geometry->Figures().push_back(figure);
            last = figure;
        }
        if (last)
            last->SetIsClosed(true);
    }
    return geometry;
}

json CloudJson::WriteMatrix(const Data::Matrix3x2Dto& matrix)
{
    return json{{"m11", matrix.M11}, {"m12", matrix.M12}, {"m21", matrix.M21},
                {"m22", matrix.M22}, {"m31", matrix.M31}, {"m32", matrix.M32}};
}

Data::Matrix3x2Dto CloudJson::ReadMatrix(const json& token, const char* member)
{
    RequireObject(token, member);
    Data::Matrix3x2Dto matrix;
    const auto read = [&](const char* name, double& out) {
        if (const json* value = Member(token, name))
            out = ReadNumber(*value, member);
    };
    read("m11", matrix.M11);
    read("m12", matrix.M12);
    read("m21", matrix.M21);
    read("m22", matrix.M22);
    read("m31", matrix.M31);
    read("m32", matrix.M32);
    return matrix;
}

json CloudJson::WriteNumbers(const QList<double>& numbers)
{
    json array = json::array();
    for (const double number : numbers)
        array.push_back(number);
    return array;
}

QList<double> CloudJson::ReadNumbers(const json& token, const char* member)
{
    if (token.is_null())
        return {};
    if (!token.is_array())
        throw Fail(member);
    QList<double> numbers;
    numbers.reserve(static_cast<qsizetype>(token.size()));
    for (const auto& number : token)
        numbers.append(ReadNumber(number, member));
    return numbers;
}

json CloudJson::WriteTexts(const QList<QString>& texts)
{
    json array = json::array();
    for (const auto& text : texts)
        array.push_back(text.toStdString());
    return array;
}

QList<QString> CloudJson::ReadTexts(const json& token, const char* member)
{
    if (token.is_null())
        return {};
    if (!token.is_array())
        throw Fail(member);
    QList<QString> texts;
    for (const auto& text : token)
        texts.append(ReadText(text, member));
    return texts;
}

json CloudJson::WriteText(const QString& text)
{
    return text.toStdString();
}

QString CloudJson::ReadText(const json& token, const char* member)
{
    if (token.is_null())
        return {};
    if (!token.is_string())
        throw Fail(member);
    return QString::fromStdString(token.get<std::string>());
}

double CloudJson::ReadNumber(const json& token, const char* member)
{
    // JSON has no infinite numbers; one too large for a double is none either.
    if (!token.is_number() || !std::isfinite(token.get<double>()))
        throw Fail(member);
    return token.get<double>();
}

std::int32_t CloudJson::ReadInt32(const json& token, const char* member)
{
    if (token.is_number_integer()) {
        const bool isUnsigned = token.is_number_unsigned();
        const auto value = isUnsigned ? 0 : token.get<std::int64_t>();
        if (!isUnsigned && value >= std::numeric_limits<std::int32_t>::min()
            && value <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(value);
        if (isUnsigned && token.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(token.get<std::uint64_t>());
    }
    throw Fail(member);
}

std::int64_t CloudJson::ReadInt64(const json& token, const char* member)
{
    if (token.is_number_unsigned()) {
        if (token.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(token.get<std::uint64_t>());
    } else if (token.is_number_integer()) {
        return token.get<std::int64_t>();
    }
    throw Fail(member);
}

bool CloudJson::ReadBool(const json& token, const char* member)
{
    if (!token.is_boolean())
        throw Fail(member);
    return token.get<bool>();
}

QString CloudJson::EnumKeys(const QMetaEnum& meta, int value, bool flags)
{
    if (const char* key = meta.valueToKey(value))
        return QString::fromLatin1(key);
    if (!flags || value <= 0)
        return {};
    QStringList names;
    int covered = 0;
    for (int i = 0; i < meta.keyCount(); ++i) {
        const int bit = meta.value(i);
        if (bit != 0 && (value & bit) == bit) {
            names.append(QString::fromLatin1(meta.key(i)));
            covered |= bit;
        }
    }
    return covered == value ? names.join(QStringLiteral(", ")) : QString();
}

int CloudJson::ReadEnumValue(const QMetaEnum& meta, const json& token, bool flags, const char* member)
{
    if (token.is_number_integer() && !token.is_number_unsigned()) {
        const auto number = token.get<std::int64_t>();
        if (number == static_cast<int>(number) && !EnumKeys(meta, static_cast<int>(number), flags).isEmpty())
            return static_cast<int>(number);
    } else if (token.is_number_unsigned()) {
        const auto number = token.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            && !EnumKeys(meta, static_cast<int>(number), flags).isEmpty())
            return static_cast<int>(number);
    } else if (token.is_string()) {
        const QString text = QString::fromStdString(token.get<std::string>());
        const QStringList names = flags ? text.split(u',') : QStringList{text};
        int value = 0;
        bool ok = !names.isEmpty();
        for (const QString& name : names) {
            bool found = false;
            for (int i = 0; i < meta.keyCount() && !found; ++i) {
                if (QString::fromLatin1(meta.key(i)).compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
                    value |= meta.value(i);
                    found = true;
                }
            }
            ok = ok && found;
        }
        if (ok)
            return value;
    }
    throw Fail(member);
}

} // namespace Kestrova::Cloud::Serialization
