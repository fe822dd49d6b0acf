#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include <charconv>
#include <iterator>

namespace Kestrova::Cloud::Serialization {

namespace {

thread_local JsonStyle currentStyle = JsonStyle::Wire;

} // namespace

JsonStyleScope::JsonStyleScope(JsonStyle style) : _previous(currentStyle)
{
    currentStyle = style;
}

JsonStyleScope::~JsonStyleScope()
{
    currentStyle = _previous;
}

JsonStyle JsonStyleScope::Current()
{
    return currentStyle;
}

QString Detail::CamelCase(const QString& name)
{
    if (name.isEmpty() || !name[0].isUpper())
        return name;
    QString result = name;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (i == 1 && !result[i].isUpper())
            break;
        const bool hasNext = i + 1 < result.size();
        if (i > 0 && hasNext && !result[i + 1].isUpper()) {
            if (result[i + 1].isSpace())
                result[i] = result[i].toLower();
            break;
        }
        result[i] = result[i].toLower();
    }
    return result;
}

nlohmann::ordered_json Detail::Single(float value)
{
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    double shortest = value;
    std::from_chars(std::begin(text), written.ptr, shortest);
    return shortest;
}

RecordReader::RecordReader(const nlohmann::json& object, const char* what) : _object(object)
{
    CloudJson::RequireObject(object, what);
    for (auto it = object.cbegin(); it != object.cend(); ++it) {
        const QString key = QString::fromStdString(it.key()).toLower();
        if (!_members.contains(key))
            _members.insert(key, &it.value());
    }
}

const nlohmann::json* RecordReader::Find(const char* name) const
{
    const nlohmann::json* token = _members.value(QString::fromLatin1(name).toLower());
    return token && !token->is_null() ? token : nullptr;
}

nlohmann::json Parse(const QByteArray& text)
{
    try {
        return nlohmann::json::parse(text.cbegin(), text.cend());
    } catch (const nlohmann::json::exception&) {
        throw Shared::Diagnostics::FormatException(QStringLiteral("The text is not JSON."));
    }
}

} // namespace Kestrova::Cloud::Serialization
