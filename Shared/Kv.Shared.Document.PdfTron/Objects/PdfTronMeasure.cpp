/*
 * Translates measure and number-format dictionaries between kit objects and the app's data
 * records. Reading wraps the dictionary in a kit::PcDictionary and converts the plain structs that
 * come back; writing converts the record first and only then touches the dictionary, so a format
 * that cannot be converted leaves it unchanged. The two classes hold no state and take no lock of
 * their own. New dictionaries and arrays are filled before they are attached to their parent.
 */
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronMeasure.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Types/StringExtensions.h"

#include "kit_pc_dictionary.h"
#include "pc_annotation_conventions.h"

namespace Kestrova::Shared::Document::PdfTron {

using Extensions::TronExtensions;

namespace {

Data::DataNumberFormat ToPortableFormat(const pc_number_format& f)
{
    Data::DataNumberFormat format;
    format.SetMultiplier(f.multiplier);
    format.SetUnits(QString::fromStdString(f.units));
    // An absent prefix or suffix becomes a null QString, which stays distinct from one that is
    // present but empty.
    format.SetPrefix(f.prefix ? QString::fromStdString(*f.prefix) : QString());
    format.SetSuffix(f.suffix ? QString::fromStdString(*f.suffix) : QString());
    format.SetIsPrefix(f.is_prefix);
    format.SetFormat(TronExtensions::ToPortable(f.format));
    format.SetPrecision(static_cast<std::int32_t>(f.precision));
    return format;
}

pc_number_format ToPcFormat(const Data::DataNumberFormat& f)
{
    pc_number_format format;
    format.multiplier = f.Multiplier();
    format.units = f.Units().toStdString();
    // The optional is set in every case: a null prefix or suffix arrives as an empty string, not
    // as an absent one.
    format.prefix = f.Prefix().toStdString();
    format.suffix = f.Suffix().toStdString();
    format.is_prefix = f.IsPrefix();
    format.precision = f.Precision();
    // Throws for a value outside the enumeration, which is why callers convert before they write.
    format.format = TronExtensions::ToTron(f.Format());
    return format;
}

// A missing list stays missing and an empty list stays empty; the two are not merged.
std::optional<Data::DataMeasure::Formats> ToPortableFormat(const std::optional<std::vector<pc_number_format>>& list)
{
    if (!list)
        return std::nullopt;
    Data::DataMeasure::Formats formats;
    for (const pc_number_format& f : *list)
        formats.append(ToPortableFormat(f));
    return formats;
}

std::optional<std::vector<pc_number_format>> ToPcFormat(const std::optional<Data::DataMeasure::Formats>& list)
{
    if (!list)
        return std::nullopt;
    std::vector<pc_number_format> formats;
    for (const Data::DataNumberFormat& f : *list)
        formats.push_back(ToPcFormat(f));
    return formats;
}

} // namespace

Data::DataMeasure PdfTronMeasure::GetDataMeasure(kit::Document& document, const kit::Obj& dictionary)
{
    const pc_measure read = pc_read_measure(kit::PcDictionary(document, dictionary));
    Data::DataMeasure measure;
    const QString ratio = read.ratio_label ? QString::fromStdString(*read.ratio_label) : QString();
    measure.SetRatioLabel(ratio);
    measure.SetDistance(ToPortableFormat(read.distance));
    measure.SetArea(ToPortableFormat(read.area));
    measure.SetVolume(ToPortableFormat(read.volume));
    measure.SetScaleX(ToPortableFormat(read.x));
    measure.SetScaleY(ToPortableFormat(read.y ? read.y : read.x));
    // Three cases: a null ratio stays null and is not tested as a label, a one-to-one ratio gives
    // an empty non-null string, and any other ratio is passed on as it is.
    measure.SetRatioEmptyIfEqualsLabel(
        !ratio.isNull() && Types::StringExtensions::IsMeasureLabelOneToOneScale(ratio) ? QStringLiteral("") : ratio);
    return measure;
}

std::optional<Data::DataMeasure> PdfTronMeasure::GetMeasure(kit::Document& document, const kit::Obj& dictionary,
                                                            std::string_view key)
{
    const kit::Obj entry = dictionary.get(key);
    if (entry.type() != kit::ObjType::Dict)
        return std::nullopt;
    return GetDataMeasure(document, entry);
}

// The whole record is converted before the dictionary is wrapped for writing. If the third format
// of the area list is bad, for example, the exception leaves before any entry of the measure has
// changed.
void PdfTronMeasure::Write(kit::Document& document, const kit::Obj& measure, const Data::DataMeasure& data)
{
    pc_measure entries;
    entries.ratio_label = data.RatioLabel().toStdString();
    entries.x = ToPcFormat(data.ScaleX());
    entries.y = ToPcFormat(data.ScaleY());
    entries.distance = ToPcFormat(data.Distance());
    entries.area = ToPcFormat(data.Area());
    entries.volume = ToPcFormat(data.Volume());
    kit::PcDictionary dict(document, measure);
    pc_write_measure(dict, entries);
}

void PdfTronMeasure::Put(kit::Document& document, const kit::Obj& dictionary, std::string_view key,
                         const Data::DataMeasure& data)
{
    // The new dictionary is filled first and attached last, so when Write throws, the entry
    // already under the key stays in place.
    kit::Obj measure = document.new_dict(8);
    Write(document, measure, data);
    // A second handle to the same dictionary, needed because the parameter is const and put
    // changes the object.
    kit::Obj target = dictionary;
    target.put(key, measure);
}

// An empty list still puts an empty array under the key; it does not remove the entry.
void PdfTronMeasure::Put(kit::Document& document, const kit::Obj& dictionary, std::string_view key,
                         const Data::DataMeasure::Formats& formats)
{
    kit::Obj array = document.new_array(static_cast<int>(formats.size()));
    for (const Data::DataNumberFormat& format : formats)
        Append(document, array, format);
    kit::Obj target = dictionary;
    target.put(key, array);
}

void PdfTronMeasure::Append(kit::Document& document, const kit::Obj& array, const Data::DataNumberFormat& format)
{
    kit::Obj entry = document.new_dict(8);
    // Writing comes before the push, so a format that throws adds no half-filled element to the
    // array.
    PdfTronNumberFormat::Write(document, entry, format);
    kit::Obj target = array;
    target.push(entry);
}

Data::DataNumberFormat PdfTronNumberFormat::GetDataNumberFomrat(kit::Document& document, const kit::Obj& dictionary)
{
    return ToPortableFormat(pc_read_number_format(kit::PcDictionary(document, dictionary)));
}

std::optional<Data::DataMeasure::Formats> PdfTronNumberFormat::GetFormatArray(kit::Document& document,
                                                                              const kit::Obj& dictionary,
                                                                              std::string_view key)
{
    const kit::Obj entry = dictionary.get(key);
    if (entry.type() != kit::ObjType::Array)
        return std::nullopt;
    return AsNumberFormatArray(document, entry);
}

Data::DataMeasure::Formats PdfTronNumberFormat::AsNumberFormatArray(kit::Document& document, const kit::Obj& array)
{
    Data::DataMeasure::Formats formats;
    // The type test in the loop condition makes a value that is no array give an empty list.
    // Positions in the result can differ from those in the array: a dictionary, a number and a
    // dictionary give two formats, the second of them taken from index 2.
    for (int i = 0; array.type() == kit::ObjType::Array && i < array.size(); ++i) {
        const kit::Obj entry = array.at(i);
        if (entry.type() == kit::ObjType::Dict)
            formats.append(GetDataNumberFomrat(document, entry));
    }
    return formats;
}

Data::NumberFormatType PdfTronNumberFormat::GetNumberFormatType(const kit::Obj& dictionary, std::string_view key)
{
    return AsNumberFormat(dictionary.get(key));
}

Data::NumberFormatType PdfTronNumberFormat::AsNumberFormat(const kit::Obj& name)
{
    // Anything but a name object leaves the text empty and falls through to Decimal, so a string
    // object holding F is not read as Fraction. The name D has no test of its own and ends there
    // too.
    const std::string text = name.type() == kit::ObjType::Name ? name.to_name() : std::string();
    if (text == "F")
        return Data::NumberFormatType::Fraction;
    if (text == "R")
        return Data::NumberFormatType::Round;
    if (text == "T")
        return Data::NumberFormatType::Truncate;
    return Data::NumberFormatType::Decimal;
}

void PdfTronNumberFormat::Write(kit::Document& document, const kit::Obj& dictionary, const Data::DataNumberFormat& format)
{
    const pc_number_format entries = ToPcFormat(format); // throws for a bad format first
    kit::PcDictionary dict(document, dictionary);
    pc_write_number_format(dict, entries);
}

void PdfTronNumberFormat::Put(kit::Document& document, const kit::Obj& dictionary, std::string_view key,
                              Data::NumberFormatType format)
{
    // Indexed by the numeric value of the kit's format enumeration, so the order must follow that
    // enumeration: a value of 2 writes R. ToTron runs before the lookup and rejects formats it
    // does not know, which keeps the index inside the table.
    static constexpr const char* names[] = {"D", "F", "R", "T"};
    const auto kind = static_cast<int>(TronExtensions::ToTron(format));
    kit::Obj target = dictionary;
    target.put(key, document.new_name(names[kind]));
}

} // namespace Kestrova::Shared::Document::PdfTron
