/*
 * Converts measures and number formats between engine dictionaries, the pc_ records of the shared
 * conventions and the portable Data classes. Reading wraps the dictionary in an SdkDictionary,
 * lets the conventions fill a record and passes that to ToPortable; writing runs the same path
 * backwards through ToPc. The functions are static and keep no state, so the dictionary is the
 * only thing a write changes.
 */
#include "Kv.Document.Sdk/SdkElements/SdkMeasure.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/StringExtensions.h"

#include "pc_annotation_conventions.h"

namespace Kestrova::Sdk {

using Shared::Document::Data::DataMeasure;
using Shared::Document::Data::DataNumberFormat;
using Shared::Document::Data::NumberFormatType;

namespace {

// Keeps an absent list apart from an empty one: no list gives none, a list without entries gives
// an empty list. ToPc below keeps the same distinction on the way back.
std::optional<DataMeasure::Formats> ToPortable(const std::optional<std::vector<pc_number_format>>& list)
{
    if (!list)
        return std::nullopt;
    DataMeasure::Formats formats;
    for (const pc_number_format& f : *list)
        formats.append(SdkNumberFormat::ToPortable(f));
    return formats;
}

std::optional<std::vector<pc_number_format>> ToPc(const std::optional<DataMeasure::Formats>& list)
{
    if (!list)
        return std::nullopt;
    std::vector<pc_number_format> formats;
    for (const DataNumberFormat& f : *list)
        formats.push_back(SdkNumberFormat::ToPc(f));
    return formats;
}

} // namespace

DataNumberFormat SdkNumberFormat::ToPortable(const pc_number_format& f)
{
    DataNumberFormat format;
    format.SetMultiplier(f.multiplier);
    format.SetUnits(QString::fromStdString(f.units));
    // A null string marks an entry the dictionary does not have.
    format.SetPrefix(f.prefix ? QString::fromStdString(*f.prefix) : QString());
    format.SetSuffix(f.suffix ? QString::fromStdString(*f.suffix) : QString());
    format.SetIsPrefix(f.is_prefix);
    // Pairs each kind by name, so the two enumerations need not share numeric values. A new kind
    // has to be added here and in the switch of ToPc.
    switch (f.format) {
    case pc_number_format_kind::Fraction: format.SetFormat(NumberFormatType::Fraction); break;
    case pc_number_format_kind::Round: format.SetFormat(NumberFormatType::Round); break;
    case pc_number_format_kind::Truncate: format.SetFormat(NumberFormatType::Truncate); break;
    case pc_number_format_kind::Decimal: format.SetFormat(NumberFormatType::Decimal); break;
    }
    format.SetPrecision(static_cast<std::int32_t>(f.precision));
    return format;
}

pc_number_format SdkNumberFormat::ToPc(const DataNumberFormat& f)
{
    pc_number_format format;
    format.multiplier = f.Multiplier();
    // Only null units become "mm"; units that are set but empty are kept as they are.
    format.units = f.Units().isNull() ? std::string("mm") : f.Units().toStdString();
    // Null prefixes and suffixes are stored as empty strings.
    format.prefix = f.Prefix().toStdString();
    format.suffix = f.Suffix().toStdString();
    format.is_prefix = f.IsPrefix();
    format.precision = f.Precision();
    switch (f.Format()) {
    case NumberFormatType::Decimal: format.format = pc_number_format_kind::Decimal; break;
    case NumberFormatType::Fraction: format.format = pc_number_format_kind::Fraction; break;
    case NumberFormatType::Round: format.format = pc_number_format_kind::Round; break;
    case NumberFormatType::Truncate: format.format = pc_number_format_kind::Truncate; break;
    // Reached when a number outside the enumeration was cast to NumberFormatType; throwing here
    // keeps it from reaching a dictionary.
    default:
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("format"), static_cast<int>(f.Format()),
                                                               QStringLiteral("Not a number format."));
    }
    return format;
}

DataNumberFormat SdkNumberFormat::GetDataNumberFomrat(const PdsDictionary& dict)
{
    return ToPortable(pc_read_number_format(SdkDictionary(dict)));
}

DataMeasure SdkMeasure::ToPortable(const pc_measure& read)
{
    DataMeasure measure;
    const QString ratio = read.ratio_label ? QString::fromStdString(*read.ratio_label) : QString();
    measure.SetRatioLabel(ratio);
    // The full qualification is needed: inside this class a plain ToPortable finds the member,
    // which hides the list overload at namespace scope. ToPc has the same need.
    measure.SetDistance(::Kestrova::Sdk::ToPortable(read.distance));
    measure.SetArea(::Kestrova::Sdk::ToPortable(read.area));
    measure.SetVolume(::Kestrova::Sdk::ToPortable(read.volume));
    measure.SetScaleX(::Kestrova::Sdk::ToPortable(read.x));
    // The fallback applies only when Y is absent; a Y list that is present but empty is kept. As
    // ScaleY then holds a copy of X, a measure read with X alone goes back through ToPc with both
    // lists set.
    measure.SetScaleY(::Kestrova::Sdk::ToPortable(read.y ? read.y : read.x));
    // RatioLabel keeps the text as read; only this second label is blanked for a one-to-one scale.
    // The null test comes first, so a missing ratio stays null here and is not passed to the scale
    // check.
    measure.SetRatioEmptyIfEqualsLabel(
        !ratio.isNull() && Shared::Types::StringExtensions::IsMeasureLabelOneToOneScale(ratio) ? QStringLiteral("")
                                                                                              : ratio);
    return measure;
}

pc_measure SdkMeasure::ToPc(const DataMeasure& data)
{
    pc_measure entries;
    // A null label leaves the record's ratio unset, the counterpart of the null that ToPortable
    // gives for a missing one.
    if (!data.RatioLabel().isNull())
        entries.ratio_label = data.RatioLabel().toStdString();
    entries.x = ::Kestrova::Sdk::ToPc(data.ScaleX());
    entries.y = ::Kestrova::Sdk::ToPc(data.ScaleY());
    entries.distance = ::Kestrova::Sdk::ToPc(data.Distance());
    entries.area = ::Kestrova::Sdk::ToPc(data.Area());
    entries.volume = ::Kestrova::Sdk::ToPc(data.Volume());
    return entries;
}

DataMeasure SdkMeasure::GetDataMeasure(const PdsDictionary& dict)
{
    return ToPortable(pc_read_measure(SdkDictionary(dict)));
}

std::optional<DataMeasure> SdkMeasure::GetMeasure(const PdsDictionary& dict, const QString& key)
{
    const std::optional<PdsDictionary> entry = dict.GetDictionary(key);
    if (!entry)
        return std::nullopt;
    return GetDataMeasure(*entry);
}

void SdkMeasure::Write(const PdsDictionary& dict, const DataMeasure& data)
{
    const pc_measure entries = ToPc(data);
    SdkDictionary target(dict);
    pc_write_measure(target, entries);
}

void SdkMeasure::Put(const PdsDictionary& dict, const QString& key, const DataMeasure& data)
{
    // Converts before touching the dictionary: ToPc can throw on a bad number format, and after
    // put_dictionary the older measure would already be replaced.
    const pc_measure entries = ToPc(data);
    SdkDictionary target(dict);
    // put_dictionary throws when the engine makes none, so the pointer is not null below.
    const auto measure = target.put_dictionary(key.toStdString());
    pc_write_measure(*measure, entries);
}

} // namespace Kestrova::Sdk
