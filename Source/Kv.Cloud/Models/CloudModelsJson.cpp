/*
 * Converts the annotation, signature and bookmark records to and from JSON through the to_json and
 * from_json pairs that nlohmann::json looks up by type. Writing builds a whole object from a list
 * of names and values. Reading wraps the object in a Reader, which fetches each member by name and
 * hands it to the matching CloudJson decoder. The names in a pair must agree exactly: a missing
 * member is skipped without an error, so a misspelt one would quietly lose its value.
 */
#include "Kv.Cloud/Models/AnnotationDto.h"
#include "Kv.Cloud/Models/BookmarkDto.h"
#include "Kv.Cloud/Models/UserSignatureDto.h"

#include "Kv.Cloud/Serialization/CloudJson.h"

// The cloud records in JSON: camel-case members, enumerations by name,
// absent and null members keep their defaults.
namespace Kestrova::Cloud::Models {

using nlohmann::json;
using Serialization::CloudJson;

namespace {

// Reads the members an object has, each through its own encoding.
class Reader
{
public:
    // The check comes first, so a value that is not an object is refused before any member is
    // read.
    Reader(const json& object, const char* what) : _object(object) { CloudJson::RequireObject(object, what); }

    // The name is passed twice: once to find the member, once for the decoder to report. The
    // target is assigned after the decoder returns, so a decoder that throws leaves that field as
    // it was.
    void Text(const char* name, QString& out) const { Read(name, [&](const json& v) { out = CloudJson::ReadText(v, name); }); }
    void Int(const char* name, std::int32_t& out) const { Read(name, [&](const json& v) { out = CloudJson::ReadInt32(v, name); }); }
    void Number(const char* name, double& out) const { Read(name, [&](const json& v) { out = CloudJson::ReadNumber(v, name); }); }
    void Number(const char* name, float& out) const
    {
        // Decoded as a double, then narrowed. A stroke thickness of 0.1 becomes the nearest float
        // and is written back as about 0.10000000149, so compare such values with a tolerance.
        Read(name, [&](const json& v) { out = static_cast<float>(CloudJson::ReadNumber(v, name)); });
    }
    void Bool(const char* name, bool& out) const { Read(name, [&](const json& v) { out = CloudJson::ReadBool(v, name); }); }
    void Date(const char* name, QDateTime& out) const { Read(name, [&](const json& v) { out = CloudJson::ReadDate(v, name); }); }
    void Color(const char* name, std::optional<Shared::Types::Color::ColorComponents>& out) const
    {
        Read(name, [&](const json& v) { out = CloudJson::ReadColor(v, name); });
    }
    void Matrix(const char* name, Matrix3x2Dto& out) const { Read(name, [&](const json& v) { out = CloudJson::ReadMatrix(v, name); }); }
    void Points(const char* name, QList<Shared::Types::Geometry::Point2D>& out) const
    {
        Read(name, [&](const json& v) { out = CloudJson::ReadPoints(v, name); });
    }
    // The field is bound by reference, so CloudJson::Geometry has to be the very type of the
    // InkVertices fields.
    void Geometry(const char* name, CloudJson::Geometry& out) const
    {
        Read(name, [&](const json& v) { out = CloudJson::ReadGeometry(v, name); });
    }
    void Numbers(const char* name, QList<double>& out) const { Read(name, [&](const json& v) { out = CloudJson::ReadNumbers(v, name); }); }
    void Texts(const char* name, QList<QString>& out) const { Read(name, [&](const json& v) { out = CloudJson::ReadTexts(v, name); }); }
    // E is deduced from the field passed in, so changing a field's type also changes which names
    // are accepted for it.
    template <typename E>
    void Enum(const char* name, E& out) const
    {
        Read(name, [&](const json& v) { out = CloudJson::ReadEnum<E>(v, name); });
    }
    void Point(const char* name, Shared::Types::Geometry::Point2D& out) const
    {
        Read(name, [&](const json& v) {
            const auto points = CloudJson::ReadPoints(v, name);
            // A single point travels as a list of one, matching how the bookmark offset is
            // written. A list of none or of two is refused rather than cut to its first point.
            if (points.size() != 1)
                throw CloudJson::Fail(name);
            out = points[0];
        });
    }
    void Annotations(const char* name, QList<SignatureAnnotationDto>& out) const
    {
        Read(name, [&](const json& v) {
            // Needed because a range loop over a JSON object would walk its member values, and
            // over a plain number would yield that number once, instead of failing.
            if (!v.is_array())
                throw CloudJson::Fail(name);
            // Cleared after the array check, so a member of the wrong kind leaves the old list
            // alone. If the third of four items throws, the list is left with the first two.
            out.clear();
            for (const auto& item : v)
                out.append(item.get<SignatureAnnotationDto>());
        });
    }

private:
    // The typed readers above all come through here, which is what makes an absent member keep its
    // default. The callback runs before this returns, so the lambdas can capture by reference.
    template <typename F>
    void Read(const char* name, F&& read) const
    {
        if (const json* value = CloudJson::Member(_object, name))
            read(*value);
    }

    // Not a copy: the JSON object must outlive the Reader, as it does in the functions below,
    // where the Reader is a local.
    const json& _object;
};

json WriteAnnotations(const QList<SignatureAnnotationDto>& annotations)
{
    // Made an array explicitly, since a default json is null and an empty list would then be
    // written as null instead of [].
    json array = json::array();
    for (const auto& annotation : annotations)
        array.push_back(annotation);
    return array;
}

} // namespace

void to_json(json& j, const SignatureAnnotationDto& v)
{
    // The library makes an object of this list because each entry is a pair that starts with a
    // string; one entry of another shape would turn the whole into an array. The assignment
    // replaces whatever j held.
    j = json{
        {"annotationId", CloudJson::WriteText(v.AnnotationId)},
        {"userId", CloudJson::WriteText(v.UserId)},
        {"type", CloudJson::WriteEnum(v.Type)},
        {"strokeThickness", v.StrokeThickness},
        {"strokeColor", CloudJson::WriteColor(v.StrokeColor)},
        {"strokeStartStyle", CloudJson::WriteEnum(v.StrokeStartStyle)},
        {"strokeEndStyle", CloudJson::WriteEnum(v.StrokeEndStyle)},
        {"strokeJoin", CloudJson::WriteEnum(v.StrokeJoin)},
        {"fillColor", CloudJson::WriteColor(v.FillColor)},
        {"opacity", v.Opacity},
        {"matrix", CloudJson::WriteMatrix(v.Matrix)},
        {"blendMode", CloudJson::WriteEnum(v.BlendMode)},
        {"vertices", CloudJson::WritePoints(v.Vertices)},
        {"inkVertices", CloudJson::WriteGeometry(v.InkVertices)},
        {"lineStyle", CloudJson::WriteNumbers(v.LineStyle)},
        {"borderStyle", CloudJson::WriteEnum(v.BorderStyle)},
        {"zOrder", v.ZOrder},
        {"resourceReferences", CloudJson::WriteTexts(v.ResourceReferences)},
    };
}

void from_json(const json& j, SignatureAnnotationDto& v)
{
    // The label is plural because these records are read as items of a signature's annotations
    // member.
    const Reader r(j, "annotations");
    r.Text("annotationId", v.AnnotationId);
    r.Text("userId", v.UserId);
    r.Enum("type", v.Type);
    r.Number("strokeThickness", v.StrokeThickness);
    r.Color("strokeColor", v.StrokeColor);
    r.Enum("strokeStartStyle", v.StrokeStartStyle);
    r.Enum("strokeEndStyle", v.StrokeEndStyle);
    r.Enum("strokeJoin", v.StrokeJoin);
    r.Color("fillColor", v.FillColor);
    r.Number("opacity", v.Opacity);
    r.Matrix("matrix", v.Matrix);
    r.Enum("blendMode", v.BlendMode);
    r.Points("vertices", v.Vertices);
    r.Geometry("inkVertices", v.InkVertices);
    r.Numbers("lineStyle", v.LineStyle);
    r.Enum("borderStyle", v.BorderStyle);
    r.Number("zOrder", v.ZOrder);
    r.Texts("resourceReferences", v.ResourceReferences);
}

void to_json(json& j, const UserSignatureDto& v)
{
    // Each member is listed whatever its value, so an empty annotation list still appears, as [].
    j = json{
        {"id", CloudJson::WriteText(v.Id)},
        {"name", CloudJson::WriteText(v.Name)},
        {"company", CloudJson::WriteText(v.Company)},
        {"isFavorite", v.IsFavorite},
        {"annotations", WriteAnnotations(v.Annotations)},
        {"createdDate", CloudJson::WriteDate(v.CreatedDate)},
        {"updatedDate", CloudJson::WriteDate(v.UpdatedDate)},
    };
}

void from_json(const json& j, UserSignatureDto& v)
{
    const Reader r(j, "signature");
    r.Text("id", v.Id);
    r.Text("name", v.Name);
    r.Text("company", v.Company);
    r.Bool("isFavorite", v.IsFavorite);
    // Each item is built as a fresh record and goes through the signature annotation reader above,
    // so one bad item makes the reading of the whole signature fail.
    r.Annotations("annotations", v.Annotations);
    r.Date("createdDate", v.CreatedDate);
    r.Date("updatedDate", v.UpdatedDate);
}

void to_json(json& j, const CreateUserSignatureDto& v)
{
    // The same member names as the full signature but without the two dates.
    j = json{
        {"id", CloudJson::WriteText(v.Id)},
        {"name", CloudJson::WriteText(v.Name)},
        {"company", CloudJson::WriteText(v.Company)},
        {"isFavorite", v.IsFavorite},
        {"annotations", WriteAnnotations(v.Annotations)},
    };
}

void from_json(const json& j, CreateUserSignatureDto& v)
{
    // Members that are not asked for are ignored, so the JSON of a full signature can be read here
    // too, with its dates dropped.
    const Reader r(j, "signature");
    r.Text("id", v.Id);
    r.Text("name", v.Name);
    r.Text("company", v.Company);
    r.Bool("isFavorite", v.IsFavorite);
    r.Annotations("annotations", v.Annotations);
}

void to_json(json& j, const AnnotationDto& v)
{
    // A superset of the members written for a signature annotation. A field common to both has to
    // be added or renamed in both writers and both readers.
    j = json{
        {"annotationId", CloudJson::WriteText(v.AnnotationId)},
        {"annotationVersion", v.AnnotationVersion},
        {"referenceId", CloudJson::WriteText(v.ReferenceId)},
        {"pageId", CloudJson::WriteText(v.PageId)},
        {"groupId", CloudJson::WriteText(v.GroupId)},
        {"userId", CloudJson::WriteText(v.UserId)},
        {"created", CloudJson::WriteDate(v.Created)},
        {"lastEdited", CloudJson::WriteDate(v.LastEdited)},
        {"type", CloudJson::WriteEnum(v.Type)},
        {"strokeThickness", v.StrokeThickness},
        {"strokeColor", CloudJson::WriteColor(v.StrokeColor)},
        {"strokeStartStyle", CloudJson::WriteEnum(v.StrokeStartStyle)},
        {"strokeEndStyle", CloudJson::WriteEnum(v.StrokeEndStyle)},
        {"strokeJoin", CloudJson::WriteEnum(v.StrokeJoin)},
        {"fillColor", CloudJson::WriteColor(v.FillColor)},
        {"content", CloudJson::WriteText(v.Content)},
        {"fontFamily", CloudJson::WriteText(v.FontFamily)},
        {"horizontalAlignment", CloudJson::WriteEnum(v.HorizontalAlignment)},
        {"verticalAlignment", CloudJson::WriteEnum(v.VerticalAlignment)},
        {"fontStyle", CloudJson::WriteEnum(v.FontStyle)},
        {"fontWeight", CloudJson::WriteEnum(v.FontWeight)},
        {"textDecoration", CloudJson::WriteEnum(v.TextDecoration)},
        {"opacity", v.Opacity},
        {"isFlattened", v.IsFlattened},
        {"matrix", CloudJson::WriteMatrix(v.Matrix)},
        {"blendMode", CloudJson::WriteEnum(v.BlendMode)},
        {"vertices", CloudJson::WritePoints(v.Vertices)},
        {"inkVertices", CloudJson::WriteGeometry(v.InkVertices)},
        {"lineStyle", CloudJson::WriteNumbers(v.LineStyle)},
        {"linePattern", CloudJson::WriteEnum(v.LinePattern)},
        {"borderStyle", CloudJson::WriteEnum(v.BorderStyle)},
        {"zOrder", v.ZOrder},
        {"resourceReferences", CloudJson::WriteTexts(v.ResourceReferences)},
        {"revision", v.Revision},
        {"uri", CloudJson::WriteText(v.Uri)},
        {"highlightMode", CloudJson::WriteEnum(v.HighlightMode)},
    };
}

void from_json(const json& j, AnnotationDto& v)
{
    // Members are assigned in the order below. If one throws, those before it are already set and
    // those after it are untouched, so a record passed in by the caller must not be used after a
    // failure.
    const Reader r(j, "annotation");
    r.Text("annotationId", v.AnnotationId);
    r.Int("annotationVersion", v.AnnotationVersion);
    r.Text("referenceId", v.ReferenceId);
    r.Text("pageId", v.PageId);
    r.Text("groupId", v.GroupId);
    r.Text("userId", v.UserId);
    r.Date("created", v.Created);
    r.Date("lastEdited", v.LastEdited);
    r.Enum("type", v.Type);
    r.Number("strokeThickness", v.StrokeThickness);
    r.Color("strokeColor", v.StrokeColor);
    r.Enum("strokeStartStyle", v.StrokeStartStyle);
    r.Enum("strokeEndStyle", v.StrokeEndStyle);
    r.Enum("strokeJoin", v.StrokeJoin);
    r.Color("fillColor", v.FillColor);
    r.Text("content", v.Content);
    r.Text("fontFamily", v.FontFamily);
    r.Enum("horizontalAlignment", v.HorizontalAlignment);
    r.Enum("verticalAlignment", v.VerticalAlignment);
    r.Enum("fontStyle", v.FontStyle);
    r.Enum("fontWeight", v.FontWeight);
    r.Enum("textDecoration", v.TextDecoration);
    r.Number("opacity", v.Opacity);
    r.Bool("isFlattened", v.IsFlattened);
    r.Matrix("matrix", v.Matrix);
    r.Enum("blendMode", v.BlendMode);
    r.Points("vertices", v.Vertices);
    r.Geometry("inkVertices", v.InkVertices);
    r.Numbers("lineStyle", v.LineStyle);
    r.Enum("linePattern", v.LinePattern);
    r.Enum("borderStyle", v.BorderStyle);
    r.Number("zOrder", v.ZOrder);
    r.Texts("resourceReferences", v.ResourceReferences);
    r.Int("revision", v.Revision);
    r.Text("uri", v.Uri);
    r.Enum("highlightMode", v.HighlightMode);
}

void to_json(json& j, const BookmarkDto& v)
{
    // The braces around the offset make a list of one point, the form that Reader::Point expects.
    j = json{
        {"id", CloudJson::WriteText(v.Id)},
        {"parent", CloudJson::WriteText(v.Parent)},
        {"title", CloudJson::WriteText(v.Title)},
        {"index", v.Index},
        {"targetPage", CloudJson::WriteText(v.TargetPage)},
        {"fitMode", CloudJson::WriteEnum(v.FitMode)},
        {"scale", v.Scale},
        {"lastEdited", CloudJson::WriteDate(v.LastEdited)},
        {"offset", CloudJson::WritePoints({v.Offset})},
    };
}

void from_json(const json& j, BookmarkDto& v)
{
    const Reader r(j, "bookmark");
    r.Text("id", v.Id);
    r.Text("parent", v.Parent);
    r.Text("title", v.Title);
    r.Int("index", v.Index);
    r.Text("targetPage", v.TargetPage);
    r.Enum("fitMode", v.FitMode);
    // Scale is a double, so this picks the overload without the cast to float and keeps the full
    // precision.
    r.Number("scale", v.Scale);
    r.Date("lastEdited", v.LastEdited);
    r.Point("offset", v.Offset);
}

} // namespace Kestrova::Cloud::Models
