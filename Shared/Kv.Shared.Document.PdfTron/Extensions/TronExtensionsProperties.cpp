// Writers of single annotation entries, for the level writers and for edits
// that change one property. Each goes through the shared conventions and
// leaves the neighbouring entries of the same dictionary as they were.
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "kit_pc_dictionary.h"
#include "pc_date.h"

#include <QMetaEnum>

#include <algorithm>

namespace Kestrova::Shared::Document::PdfTron::Extensions {

namespace {

// pc_rgba is filled alpha first here, while ColorComponents takes alpha last, so the order
// matters: red 10, green 20, blue 30 with alpha 255 becomes {255, 10, 20, 30}.
pc_rgba ToPropertiesRgba(Types::Color::ColorComponents c) { return pc_rgba{c.Alpha(), c.Red(), c.Green(), c.Blue()}; }

// BS, made when the annotation has none.
std::unique_ptr<pc_dictionary> BorderOf(pc_dictionary& annot)
{
    if (auto bs = annot.get_dictionary("BS"))
        return bs;
    // Reached only when the lookup found nothing, so a BS that is already there keeps its other
    // entries.
    return annot.put_dictionary("BS");
}

} // namespace

void TronExtensions::SetStrokeThickness(kit::Document& document, const kit::Obj& annot, double thickness)
{
    kit::PcDictionary dict(document, annot);
    // A negative width is stored as 0. NaN also ends as 0, because std::max returns its first
    // argument when the comparison is false.
    BorderOf(dict)->put_number("W", std::max(0.0, thickness));
}

void TronExtensions::SetStrokeColor(kit::Document& document, const kit::Obj& annot, Types::Color::ColorComponents color)
{
    kit::PcDictionary dict(document, annot);
    // The key pair must stay the same as in GetStrokeColor, or a colour written here would not be
    // read back.
    pc_write_color(dict, "C", "CA", ToPropertiesRgba(color));
}

void TronExtensions::SetFillColor(kit::Document& document, const kit::Obj& annot, Types::Color::ColorComponents color)
{
    kit::PcDictionary dict(document, annot);
    // The fill has an opacity entry of its own, apart from the stroke's CA, so either can change
    // without the other. GetFillColor reads the same pair.
    pc_write_color(dict, "IC", "FillOpacity", ToPropertiesRgba(color));
}

void TronExtensions::SetCloudy(kit::Document& document, const kit::Obj& annot, bool cloudy, double intensity)
{
    kit::PcDictionary dict(document, annot);
    pc_write_border_effect(dict, cloudy, intensity);
}

void TronExtensions::SetDashedLineStyle(kit::Document& document, const kit::Obj& annot, const QList<double>& pattern)
{
    kit::PcDictionary dict(document, annot);
    const auto bs = BorderOf(dict);
    // No dashes means a solid border: the style name goes back to S and the old dash array is
    // removed, so that no stale pattern stays behind.
    if (pattern.isEmpty()) {
        bs->put_name("S", "S");
        bs->erase("D");
        return;
    }
    // The style name and the array share the key letter D but sit at different places: BS/S holds
    // the name D, BS/D holds the lengths. A pattern of 3, 2 gives S = D and D = [3 2].
    bs->put_name("S", "D");
    const auto d = bs->put_array("D");
    for (double v : pattern)
        d->push_number(v);
}

void TronExtensions::SetCustomBorderStyle(kit::Document& document, const kit::Obj& annot,
                                          Types::Geometry::Enumerations::BorderStyle style)
{
    using Types::Geometry::Enumerations::BorderStyle;
    const char* name = nullptr;
    switch (style) {
    case BorderStyle::Undefined: name = "Undefined"; break;
    case BorderStyle::None: name = "None"; break;
    case BorderStyle::Cloud: name = "Cloud"; break;
    }
    // A value outside the enum leaves the name null. The check comes before the dictionary is
    // opened, so a refused style neither creates a BS nor changes one.
    if (!name)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("style"), static_cast<int>(style),
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    kit::PcDictionary dict(document, annot);
    BorderOf(dict)->put_name("CustomBorderStyle", name);
}

void TronExtensions::SetLinePattern(kit::Document& document, const kit::Obj& annot, Enumerations::LinePattern pattern)
{
    kit::PcDictionary dict(document, annot);
    // The enumerator's own spelling is what gets stored, so renaming one changes the written
    // documents. valueToKey gives null for a value the enum lacks, which then removes the entry
    // just as None does.
    const char* name = pattern == Enumerations::LinePattern::None
        ? nullptr
        : QMetaEnum::fromType<Enumerations::LinePattern>().valueToKey(static_cast<int>(pattern));
    if (name)
        dict.put_string("LinePatternName", name);
    else
        dict.erase("LinePatternName");
}

void TronExtensions::SetRotation(kit::Document& document, const kit::Obj& annot, double radians)
{
    kit::PcDictionary dict(document, annot);
    // Callers pass radians, but the entry holds what pc_rotation_degrees makes of them.
    dict.put_number("Rotation", pc_rotation_degrees(radians));
}

void TronExtensions::SetCreationDate(kit::Document& document, const kit::Obj& annot, const std::optional<QDateTime>& date)
{
    kit::PcDictionary dict(document, annot);
    // No date removes the entry, unlike SetModificationDate, which takes a plain date and has no
    // way to clear it.
    if (date)
        dict.put_string("CreationDate", pc_format_creation_date(ToTron(*date)));
    else
        dict.erase("CreationDate");
}

void TronExtensions::SetModificationDate(kit::Document& document, const kit::Obj& annot, const QDateTime& date)
{
    kit::PcDictionary dict(document, annot);
    pc_write_modified(dict, ToTron(date));
}

void TronExtensions::SetGroupMember(kit::Document& document, const kit::Obj& annot, const kit::Obj& primary)
{
    kit::PcDictionary dict(document, annot);
    // The primary is looked up in the same document as the member, so both objects must belong to
    // it.
    pc_write_group_member(dict, kit::PcDictionary(document, primary));
}

void TronExtensions::SetGroupPrimaryMember(kit::Document& document, const kit::Obj& annot, const QStringList& memberIds)
{
    std::vector<std::string> ids;
    ids.reserve(static_cast<std::size_t>(memberIds.size()));
    // The ids are handed on as UTF-8 in the order given, with duplicates kept; an empty list still
    // reaches the writer as an empty vector.
    for (const QString& id : memberIds)
        ids.push_back(id.toStdString());
    kit::PcDictionary dict(document, annot);
    pc_write_group_primary(dict, ids);
}

void TronExtensions::SetDefaultTextStyle(kit::Document& document, const kit::Obj& annot, const TextStyle& style)
{
    kit::PcDictionary dict(document, annot);
    dict.put_string("DS", style.ToString().toStdString());
}

} // namespace Kestrova::Shared::Document::PdfTron::Extensions
