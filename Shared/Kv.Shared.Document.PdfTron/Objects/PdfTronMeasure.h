#pragma once

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Data/DataNumberFormat.h"

#include "kit_document.h"

#include <optional>

namespace Kestrova::Shared::Document::PdfTron {

// Measure dictionaries (scale ratio and number formats) of shapes and
// viewports.
class PdfTronMeasure
{
public:
    // Y falls back to X; a one-to-one ratio gives an empty
    // RatioEmptyIfEqualsLabel.
    static Data::DataMeasure GetDataMeasure(kit::Document& document, const kit::Obj& dictionary);
    // None unless the entry is a dictionary.
    static std::optional<Data::DataMeasure> GetMeasure(kit::Document& document, const kit::Obj& dictionary,
                                                      std::string_view key);
    // Type /Measure, Subtype /RL and the lists; Y and V only when not empty.
    // A number format outside its enumeration fails as out of range.
    static void Write(kit::Document& document, const kit::Obj& measure, const Data::DataMeasure& data);
    // A new measure dictionary under the key, replacing an older one.
    static void Put(kit::Document& document, const kit::Obj& dictionary, std::string_view key,
                    const Data::DataMeasure& data);
    // A new array of number formats under the key, replacing an older one.
    static void Put(kit::Document& document, const kit::Obj& dictionary, std::string_view key,
                    const Data::DataMeasure::Formats& formats);
    // A new number-format dictionary at the end of the array.
    static void Append(kit::Document& document, const kit::Obj& array, const Data::DataNumberFormat& format);
};

class PdfTronNumberFormat
{
public:
    // Units "mm", multiplier 1 and precision 16 when absent.
    static Data::DataNumberFormat GetDataNumberFomrat(kit::Document& document, const kit::Obj& dictionary);
    // The number formats of an array entry, its other elements skipped;
    // none when the entry is no array.
    static std::optional<Data::DataMeasure::Formats> GetFormatArray(kit::Document& document, const kit::Obj& dictionary,
                                                                    std::string_view key);
    static Data::DataMeasure::Formats AsNumberFormatArray(kit::Document& document, const kit::Obj& array);
    // The names D, F, R and T; Decimal for anything else.
    static Data::NumberFormatType GetNumberFormatType(const kit::Obj& dictionary, std::string_view key);
    static Data::NumberFormatType AsNumberFormat(const kit::Obj& name);
    // Type /NumberFormat and its entries. A format outside its enumeration
    // throws ArgumentOutOfRangeException naming "format" before anything
    // is written.
    static void Write(kit::Document& document, const kit::Obj& dictionary, const Data::DataNumberFormat& format);
    static void Put(kit::Document& document, const kit::Obj& dictionary, std::string_view key,
                    Data::NumberFormatType format);
};

} // namespace Kestrova::Shared::Document::PdfTron
