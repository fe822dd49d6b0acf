/*
 * Groups the style, title, prefix and start number of a page label into a plain value with
 * defaults.
 */
#pragma once

#include "Kv.Shared.Document/Enums.h"

#include <QString>

#include <cstdint>

namespace Kestrova::Shared::Document {

// A page's label definition.
struct PageLabel
{
    PageLabelStyle Style = PageLabelStyle::None;
    QString LabelTitle;
    QString Prefix;
    std::int32_t StartAt = 0;

    // Compares all four fields, so labels that differ only in prefix are unequal.
    friend bool operator==(const PageLabel&, const PageLabel&) = default;
};

} // namespace Kestrova::Shared::Document
