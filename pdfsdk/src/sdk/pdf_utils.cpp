/*
 * Stateless helpers for the rest of the engine: a search for an unused key, the PDF names of two
 * enums, random UUID text, property-tree merging, splitting at delimiter characters and a 32-bit
 * hash. Both public split overloads run one template, and merge_ptree calls itself for each child
 * it matches. A search that finds no free name leaves as a PdfException.
 */
#include "sdk/pdf_utils.h"

#include "api/pdf_exception.h"

#include <boost/property_tree/ptree.hpp>

#include <array>
#include <charconv>
#include <random>

void throw_num_cast(int code)
{
    KV_PDF_RAISE("num_cast", code);
}

std::string PdfUtils::find_unique_name(std::string_view base, int key_count,
                                       const std::function<bool(const std::string&)>& has_key)
{
    // The bound is inclusive: with 2 keys, base0, base1 and base2 are tried, and two keys cannot
    // occupy all three. A negative key_count tries nothing and raises.
    for (long long i = 0; i <= key_count; ++i) {
        std::string candidate = std::string(base) + int_to_text(i);
        if (!has_key(candidate))
            return candidate;
    }
    KV_PDF_RAISE("PdfUtils::find_unique_name", kPdfErrorUnknown);
}

const char* action_type_name(PdfActionType type) noexcept
{
    // Indexed by the enum's value, so the order here must follow PdfActionType.
    static constexpr const char* kNames[] = {
        "Unknown", "GoTo", "GoToR", "GoToE", "Launch", "Thread", "URI",
        "Sound", "Movie", "Hide", "Named", "SubmitForm", "ResetForm", "ImportData",
        "JavaScript", "SetOCGState", "Rendition", "Trans", "GoTo3DView",
    };
    return type > 0 && type < static_cast<int>(std::size(kNames)) ? kNames[type] : "Unknown";
}

const char* annot_subtype_name(PdfAnnotSubtype subtype) noexcept
{
    // Indexed by value as well; a new subtype needs its name at the matching position.
    static constexpr const char* kNames[] = {
        "Unknown", "Text", "Link", "FreeText", "Line", "Square", "Circle",
        "Polygon", "PolyLine", "Highlight", "Underline", "Squiggly", "StrikeOut", "Stamp",
        "Caret", "Ink", "Popup", "FileAttachment", "Sound", "Movie", "Widget",
        "Screen", "PrinterMark", "TrapNet", "Watermark", "3D", "Redact",
    };
    return subtype > 0 && subtype < static_cast<int>(std::size(kNames)) ? kNames[subtype] : "Unknown";
}

std::string new_uuid_text()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    // Four draws of 32 bits fill the 16 bytes, low byte of each word first.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (std::size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping: 32 digits and 4
        // hyphens.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

void merge_ptree(boost::property_tree::ptree& destination, const boost::property_tree::ptree& source)
{
    for (const auto& [key, child] : source) {
        // Children with an empty key, as the JSON parser stores array elements, count as not
        // found, so arrays are joined and not merged element by element.
        auto existing = key.empty() ? destination.not_found() : destination.find(key);
        if (existing != destination.not_found())
            merge_ptree(existing->second, child);
        else
            destination.push_back({key, child});
    }
}

namespace {

template <class Char>
std::vector<std::basic_string<Char>> split_text(std::basic_string_view<Char> text,
                                                std::basic_string_view<Char> delimiters)
{
    std::vector<std::basic_string<Char>> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each delimiter character cuts by itself: "a,;b" cut at ",;" gives "a", "" and "b".
        if (delimiters.find(text[i]) != std::basic_string_view<Char>::npos) {
            pieces.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // Empty text therefore gives one empty piece, never an empty vector.
    pieces.emplace_back(text.substr(start));
    return pieces;
}

} // namespace

std::vector<std::string> split(std::string_view text, std::string_view delimiters)
{
    return split_text(text, delimiters);
}

std::vector<std::u16string> split(std::u16string_view text, std::u16string_view delimiters)
{
    return split_text(text, delimiters);
}

std::uint32_t fnv1a_hash(std::string_view text) noexcept
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // Without the unsigned cast, a byte above 0x7F could sign-extend and flip the upper 24
        // bits too.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}
