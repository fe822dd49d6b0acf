#include "Kv.Shared.Document.PdfTron/Objects/PdfTronMeasure.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Types/StringExtensions.h"

#include "kit_pc_dictionary.h"
#include "pc_annotation_conventions.h"

namespace Kestrova::Shared::Document::PdfTron {

using Extensions::TronExtensions;

namespace {

Data::DataNumberFormat ToPortable(const pc_number_format& f)
{
    Data::DataNumberFormat format;
    format.SetMultiplier(f.multiplier);
    format.SetUnits(QString::fromStdString(f.units));
    format.SetPrefix(f.prefix ? QString::fromStdString(*f.prefix) : QString());
    format.SetSuffix(f.suffix ? QString::fromStdString(*f.suffix) : QString());
    format.SetIsPrefix(f.is_prefix);
    format.SetFormat(TronExtensions::ToPortable(f.format));
    format.SetPrecision(static_cast<std::int32_t>(f.precision));
    return format;
}

pc_number_format ToPc(const Data::DataNumberFormat& f)
{
    pc_number_format format;
    format.multiplier = f.Multiplier();
    format.units = f.Units().toStdString();
    format.prefix = f.Prefix().toStdString();
    format.suffix = f.Suffix().toStdString();
    format.is_prefix = f.IsPrefix();
    format.precision = f.Precision();
    format.format = TronExtensions::ToTron(f.Format());
    return format;
}

std::optional<Data::DataMeasure::Formats> ToPortable(const std::optional<std::vector<pc_number_format>>& list)
{
    if (!list)
        return std::nullopt;
    Data::DataMeasure::Formats formats;
    for (const pc_number_format& f : *list)
        formats.append(ToPortable(f));
    return formats;
}

std::optional<std::vector<pc_number_format>> ToPc(const std::optional<Data::DataMeasure::Formats>& list)
{
    if (!list)
        return std::nullopt;
    std::vector<pc_number_format> formats;
    for (const Data::DataNumberFormat& f : *list)
        formats.push_back(ToPc(f));
    return formats;
}

} // namespace

Data::DataMeasure PdfTronMeasure::GetDataMeasure(kit::Document& document, const kit::Obj& dictionary)
{
    const pc_measure read = pc_read_measure(kit::PcDictionary(document, dictionary));
    Data::DataMeasure measure;
    const QString ratio = read.ratio_label ? QString::fromStdString(*read.ratio_label) : QString();
    measure.SetRatioLabel(ratio);
    measure.SetDistance(ToPortable(read.distance));
    measure.SetArea(ToPortable(read.area));
    measure.SetVolume(ToPortable(read.volume));
    measure.SetScaleX(ToPortable(read.x));
    measure.SetScaleY(ToPortable(read.y ? read.y : read.x));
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

void PdfTronMeasure::Write(kit::Document& document, const kit::Obj& measure, const Data::DataMeasure& data)
{
    pc_measure entries;
    entries.ratio_label = data.RatioLabel().toStdString();
    entries.x = ToPc(data.ScaleX());
    entries.y = ToPc(data.ScaleY());
    entries.distance = ToPc(data.Distance());
    entries.area = ToPc(data.Area());
    entries.volume = ToPc(data.Volume());
    kit::PcDictionary dict(document, measure);
    pc_write_measure(dict, entries);
}

void PdfTronMeasure::Put(kit::Document& document, const kit::Obj& dictionary, std::string_view key,
                         const Data::DataMeasure& data)
{
    kit::Obj measure = document.new_dict(8);
    Write(document, measure, data);
    kit::Obj target = dictionary;
    target.put(key, measure);
}

Data::DataNumberFormat PdfTronNumberFormat::GetDataNumberFomrat(kit::Document& document, const kit::Obj& dictionary)
{
    return ToPortable(pc_read_number_format(kit::PcDictionary(document, dictionary)));
}

} // namespace Kestrova::Shared::Document::PdfTron
