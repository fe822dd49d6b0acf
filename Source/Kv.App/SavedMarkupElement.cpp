/*
 * Converts one saved annotation to and from its JSON object in the library file. Writing adds the
 * members one by one to an ordered object, while reading first indexes the object by lower-case
 * name and hands that index to small typed readers. A reader assigns its field only when it finds
 * a non-null value, so the element's earlier contents serve as the defaults. Fields are filled in
 * turn, so an exception halfway leaves the element partly read. Colours, points and geometry go
 * through CloudJson and bounds through SavedMarkupFile, in both directions.
 */
#include "Kv.App/SavedMarkupElement.h"

#include "Kv.App/SavedMarkup.h"

#include "Kv.DataModel/Cloud/Serialization/CloudJson.h"

#include "Kv.Shared.Document/TextStyle.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace Kestrova {

using Cloud::Serialization::CloudJson;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The float's shortest text as the double the writer prints, so 0.3f is
// written 0.3.
double ShortestDouble(float value)
{
    // Infinity and NaN have no JSON number; nlohmann prints them as null, which reads back as a
    // missing member.
    if (!std::isfinite(value))
        return value;
    char text[32];
    // Without a precision, to_chars gives the fewest digits that still identify the float.
    // Widening 0.3f directly would print 0.30000001192092896; parsing the text "0.3" gives the
    // double that prints as 0.3.
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    double shortest = value;
    std::from_chars(std::begin(text), written.ptr, shortest);
    return shortest;
}

// Goes through a fixed 32-bit integer whatever the enumeration's own width, matching the ReadInt32
// in ReadEnum.
template <typename E>
ordered_json Integer(E value)
{
    return static_cast<std::int32_t>(value);
}

ordered_json Text(const QString& text)
{
    // Null and empty text stay distinct in the file: null becomes JSON null, empty becomes "".
    // Find treats null as missing, so on reading a null text gives way to the field's default.
    if (text.isNull())
        return nullptr;
    return text.toStdString();
}

// The members by their lower-case names; of two that differ only in case
// the last one counts.
QHash<QString, const json*> MembersOf(const json& object)
{
    // The values point into the object passed in, so the index must not outlive it or be used
    // after it changes.
    QHash<QString, const json*> members;
    // nlohmann::json iterates its keys in sorted order, not file order. With both "Type" and
    // "type" present, "type" sorts later and its insert replaces the other, wherever they stood in
    // the text.
    for (auto it = object.begin(); it != object.end(); ++it)
        members.insert(QString::fromStdString(it.key()).toLower(), &it.value());
    return members;
}

const json* Find(const QHash<QString, const json*>& members, const char* name)
{
    const auto found = members.constFind(QString::fromLatin1(name).toLower());
    // An explicit null counts as a missing member, which is how the nulls written by to_json lead
    // back to defaults.
    if (found == members.constEnd() || (*found)->is_null())
        return nullptr;
    return *found;
}

// Checks the range before the cast, because a narrower enumeration could not hold every 32-bit
// number. With limits 0 and 255, a value of 256 throws, where a cast to a one-byte type would wrap
// it to 0. Within the limits the number is kept even if no enumerator has it.
template <typename E>
void ReadEnum(const QHash<QString, const json*>& members, const char* name, E& out, std::int32_t min = std::numeric_limits<std::int32_t>::min(),
              std::int32_t max = std::numeric_limits<std::int32_t>::max())
{
    if (const json* value = Find(members, name)) {
        const std::int32_t number = CloudJson::ReadInt32(*value, name);
        if (number < min || number > max)
            throw CloudJson::Fail(name);
        out = static_cast<E>(number);
    }
}

// Reads a double and narrows it, which undoes ShortestDouble: 0.3 in the file becomes 0.3f again.
void ReadFloat(const QHash<QString, const json*>& members, const char* name, float& out)
{
    if (const json* value = Find(members, name))
        out = static_cast<float>(CloudJson::ReadNumber(*value, name));
}

void ReadBool(const QHash<QString, const json*>& members, const char* name, bool& out)
{
    if (const json* value = Find(members, name))
        out = CloudJson::ReadBool(*value, name);
}

void ReadString(const QHash<QString, const json*>& members, const char* name, QString& out)
{
    if (const json* value = Find(members, name))
        out = CloudJson::ReadText(*value, name);
}

// Cells that are missing or null keep the defaults of Matrix3x2Dto. An error in a cell is reported
// under "Matrix", not under the cell's name.
std::optional<SavedMarkupElement::Matrix3x2Dto> ReadMatrix(const json& token)
{
    CloudJson::RequireObject(token, "Matrix");
    const auto members = MembersOf(token);
    SavedMarkupElement::Matrix3x2Dto matrix;
    const auto read = [&](const char* name, double& out) {
        if (const json* value = Find(members, name))
            out = CloudJson::ReadNumber(*value, "Matrix");
    };
    read("M11", matrix.M11);
    read("M12", matrix.M12);
    read("M21", matrix.M21);
    read("M22", matrix.M22);
    read("M31", matrix.M31);
    read("M32", matrix.M32);
    return matrix;
}

} // namespace

// With the family set here, a new element read from JSON without a FontFamily still has one.
SavedMarkupElement::SavedMarkupElement() : FontFamily(Shared::Document::TextStyle::DefaultFontFamily())
{
}

void to_json(ordered_json& out, const SavedMarkupElement& e)
{
    // Starting from a fresh object fixes the layout: ordered_json keeps insertion order, so the
    // order of the assignments below is the order in the file. A key already present would keep
    // its old place.
    out = ordered_json::object();
    out["Type"] = Integer(e.Type);
    out["Bounds"] = SavedMarkupFile::WriteBounds(e.Bounds);
    out["StrokeThickness"] = ShortestDouble(e.StrokeThickness);
    out["StrokeColor"] = ordered_json(CloudJson::WriteColor(e.StrokeColor));
    out["StrokeStartStyle"] = Integer(e.StrokeStartStyle);
    out["StrokeEndStyle"] = Integer(e.StrokeEndStyle);
    out["LinePattern"] = Integer(e.LinePattern);
    out["StrokeJoin"] = Integer(e.StrokeJoin);
    out["FillColor"] = ordered_json(CloudJson::WriteColor(e.FillColor));
    out["Content"] = Text(e.Content);
    out["FontFamily"] = Text(e.FontFamily);
    out["HorizontalAlignment"] = Integer(e.HorizontalAlignment);
    out["VerticalAlignment"] = Integer(e.VerticalAlignment);
    out["FontStyle"] = Integer(e.FontStyle);
    out["FontWeight"] = Integer(e.FontWeight);
    out["TextDecoration"] = Integer(e.TextDecoration);
    out["Opacity"] = ShortestDouble(e.Opacity);
    out["IsFlattened"] = e.IsFlattened;
    out["IsCloudy"] = e.IsCloudy;
    out["HasDataMeasure"] = e.HasDataMeasure;
    // The cells are doubles already and are written as they are, without the float shortening used
    // for thickness, opacity and z-order.
    if (e.Matrix) {
        ordered_json matrix = ordered_json::object();
        matrix["M11"] = e.Matrix->M11;
        matrix["M12"] = e.Matrix->M12;
        matrix["M21"] = e.Matrix->M21;
        matrix["M22"] = e.Matrix->M22;
        matrix["M31"] = e.Matrix->M31;
        matrix["M32"] = e.Matrix->M32;
        out["Matrix"] = std::move(matrix);
    } else {
        out["Matrix"] = nullptr;
    }
    out["BlendMode"] = Integer(e.BlendMode);
    out["Vertices"] = e.Vertices ? ordered_json(CloudJson::WritePoints(*e.Vertices)) : ordered_json(nullptr);
    out["InkVertices"] = e.InkVertices ? ordered_json(CloudJson::WriteGeometry(e.InkVertices)) : ordered_json(nullptr);
    out["LineStyle"] = ordered_json(CloudJson::WriteNumbers(e.LineStyle));
    out["ZOrder"] = ShortestDouble(e.ZOrder);
    out["ResourceId"] = Text(e.ResourceId);
    out["BorderStyle"] = Integer(e.BorderStyle());
}

void from_json(const json& in, SavedMarkupElement& e)
{
    // Must come before MembersOf, whose it.key() is valid only for objects and would raise
    // nlohmann's own error on an array.
    CloudJson::RequireObject(in, "SavedMarkupElement");
    const auto m = MembersOf(in);
    ReadEnum(m, "Type", e.Type);
    if (const json* value = Find(m, "Bounds"))
        e.Bounds = SavedMarkupFile::ReadBounds(*value);
    ReadFloat(m, "StrokeThickness", e.StrokeThickness);
    if (const json* value = Find(m, "StrokeColor"))
        e.StrokeColor = CloudJson::ReadColor(*value, "StrokeColor");
    ReadEnum(m, "StrokeStartStyle", e.StrokeStartStyle);
    ReadEnum(m, "StrokeEndStyle", e.StrokeEndStyle);
    ReadEnum(m, "LinePattern", e.LinePattern);
    ReadEnum(m, "StrokeJoin", e.StrokeJoin, 0, 255);
    if (const json* value = Find(m, "FillColor"))
        e.FillColor = CloudJson::ReadColor(*value, "FillColor");
    ReadString(m, "Content", e.Content);
    ReadString(m, "FontFamily", e.FontFamily);
    ReadEnum(m, "HorizontalAlignment", e.HorizontalAlignment);
    ReadEnum(m, "VerticalAlignment", e.VerticalAlignment);
    ReadEnum(m, "FontStyle", e.FontStyle);
    ReadEnum(m, "FontWeight", e.FontWeight);
    ReadEnum(m, "TextDecoration", e.TextDecoration);
    ReadFloat(m, "Opacity", e.Opacity);
    ReadBool(m, "IsFlattened", e.IsFlattened);
    ReadBool(m, "IsCloudy", e.IsCloudy);
    ReadBool(m, "HasDataMeasure", e.HasDataMeasure);
    if (const json* value = Find(m, "Matrix"))
        e.Matrix = ReadMatrix(*value);
    ReadEnum(m, "BlendMode", e.BlendMode, 0, 255);
    // Unlike the other members, a value of the wrong kind is passed over here and the vertices
    // stay unset.
    if (const json* value = Find(m, "Vertices"); value && value->is_array())
        e.Vertices = CloudJson::ReadPoints(*value, "Vertices");
    if (const json* value = Find(m, "InkVertices"))
        e.InkVertices = CloudJson::ReadGeometry(*value, "InkVertices");
    if (const json* value = Find(m, "LineStyle"))
        e.LineStyle = CloudJson::ReadNumbers(*value, "LineStyle");
    ReadFloat(m, "ZOrder", e.ZOrder);
    ReadString(m, "ResourceId", e.ResourceId);
    // The field is private, so it is read through a local that starts with the current value; a
    // missing member then writes back what was there.
    SavedMarkupElement::BorderStyleValue borderStyle = e.BorderStyle();
    ReadEnum(m, "BorderStyle", borderStyle);
    e.SetBorderStyle(borderStyle);
}

} // namespace Kestrova
