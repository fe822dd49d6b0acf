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
};

class PdfTronNumberFormat
{
public:
    // Units "mm", multiplier 1 and precision 16 when absent.
    static Data::DataNumberFormat GetDataNumberFomrat(kit::Document& document, const kit::Obj& dictionary);
};

} // namespace Kestrova::Shared::Document::PdfTron
