// Small shared routines of the engine. They take no lock and record no
// error of their own; failures are PdfExceptions for the calling operation.
#ifndef KESTROVA_PDFSDK_PDF_UTILS_H
#define KESTROVA_PDFSDK_PDF_UTILS_H

#include "api/pdf_exception.h"
#include "kestrovapdfsdk_types.h"

#include <boost/property_tree/ptree_fwd.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

[[noreturn]] void throw_num_cast(int code);

// Checked numeric conversion: a value the target cannot hold raises 13
// (too large) or 14 (too small) from "num_cast". Floating values truncate
// toward zero; NaN is refused with 13.
template <std::integral To, class From>
To num_cast(From value)
{
    if constexpr (std::floating_point<From>) {
        if (std::isnan(value))
            throw_num_cast(kPdfErrorCastPositiveOverflow);
        // Compared in long double, which holds both limits exactly: a value
        // at 2^31 (or 2^32 for unsigned) is already too large.
        constexpr long double upper = static_cast<long double>(std::numeric_limits<To>::max());
        constexpr long double lower = static_cast<long double>(std::numeric_limits<To>::min());
        const long double v = value;
        if (v > upper)
            throw_num_cast(kPdfErrorCastPositiveOverflow);
        if (v < lower)
            throw_num_cast(kPdfErrorCastNegativeOverflow);
        return static_cast<To>(v);
    } else {
        static_assert(std::integral<From>);
        if (std::cmp_greater(value, std::numeric_limits<To>::max()))
            throw_num_cast(kPdfErrorCastPositiveOverflow);
        if (std::cmp_less(value, std::numeric_limits<To>::min()))
            throw_num_cast(kPdfErrorCastNegativeOverflow);
        return static_cast<To>(value);
    }
}

namespace PdfUtils {

// The first of base0, base1, ... that has_key refuses; at most key_count + 1
// candidates are tried, so a free name is always found for a real
// dictionary (code 1 otherwise).
std::string find_unique_name(std::string_view base, int key_count,
                             const std::function<bool(const std::string&)>& has_key);

} // namespace PdfUtils

// PDF names of action types ("S") and annotation subtypes ("Subtype");
// "Unknown" for values outside the lists.
const char* action_type_name(PdfActionType type) noexcept;
const char* annot_subtype_name(PdfAnnotSubtype subtype) noexcept;

// A new random UUID, 36 lower-case characters 8-4-4-4-12.
std::string new_uuid_text();

// Merges source into destination: a child with a non-empty key that the
// destination already has merges into the destination's first such child;
// any other child is appended. Existing values are kept.
void merge_ptree(boost::property_tree::ptree& destination, const boost::property_tree::ptree& source);

// Cuts text at every delimiter character; empty pieces stay, and the piece
// after the last delimiter is always added.
std::vector<std::string> split(std::string_view text, std::string_view delimiters);
std::vector<std::u16string> split(std::u16string_view text, std::u16string_view delimiters);

// FNV-1a over the bytes of text.
std::uint32_t fnv1a_hash(std::string_view text) noexcept;

#endif // KESTROVA_PDFSDK_PDF_UTILS_H
