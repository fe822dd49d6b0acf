#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Data/DataNumberFormat.h"

#include <optional>

struct pc_measure;
struct pc_number_format;

namespace Kestrova::Sdk {

// Measure dictionaries (scale ratio and number formats) of shapes and
// viewports, through the shared conventions.
class SdkMeasure
{
public:
    using DataMeasure = Shared::Document::Data::DataMeasure;

    // Y falls back to X; a one-to-one ratio gives an empty
    // RatioEmptyIfEqualsLabel; absent lists stay null.
    static DataMeasure GetDataMeasure(const PdsDictionary& dict);
    // None unless the entry is a dictionary.
    static std::optional<DataMeasure> GetMeasure(const PdsDictionary& dict, const QString& key);
    // Type /Measure, Subtype /RL, R and the lists the record has; Y and V
    // only when not empty. A number format outside its enumeration fails
    // as out of range.
    static void Write(const PdsDictionary& dict, const DataMeasure& data);
    // A new measure dictionary under the key, replacing an older one.
    static void Put(const PdsDictionary& dict, const QString& key, const DataMeasure& data);

    static DataMeasure ToPortable(const pc_measure& measure);
    static pc_measure ToPc(const DataMeasure& measure);
};

class SdkNumberFormat
{
public:
    using DataNumberFormat = Shared::Document::Data::DataNumberFormat;

    // Units "mm", multiplier 1 and precision 16 when absent; the prefix
    // and suffix null when absent.
    static DataNumberFormat GetDataNumberFomrat(const PdsDictionary& dict);
    static DataNumberFormat ToPortable(const pc_number_format& format);
    // A format outside Decimal..Truncate fails as out of range naming
    // "format".
    static pc_number_format ToPc(const DataNumberFormat& format);
};

} // namespace Kestrova::Sdk
