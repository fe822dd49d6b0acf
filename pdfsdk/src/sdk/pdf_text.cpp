#include "sdk/pdf_text.h"

#include "sdk/pdf_utils.h"

#include <mupdf/fitz.h>

#include <algorithm>
#include <unordered_map>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void append_utf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool is_high_surrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low_surrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// UTF-16 code units from bytes in either byte order, the mark skipped.
std::u16string utf16_from_bytes(std::string_view bytes, bool big_endian)
{
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto hi = static_cast<std::uint8_t>(bytes[big_endian ? i : i + 1]);
        const auto lo = static_cast<std::uint8_t>(bytes[big_endian ? i + 1 : i]);
        out += static_cast<char16_t>((hi << 8) | lo);
    }
    return out;
}

bool starts_with_mark(std::string_view bytes, unsigned char first, unsigned char second)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == first &&
           static_cast<unsigned char>(bytes[1]) == second;
}

bool starts_with_utf8_mark(std::string_view bytes)
{
    return bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
}

// Unicode to PDFDocEncoding, the inverse of MuPDF's table.
const std::unordered_map<char16_t, char>& pdfdoc_codes()
{
    static const auto codes = [] {
        std::unordered_map<char16_t, char> map;
        for (int byte = 0; byte < 256; ++byte) {
            const unsigned short unit = fz_unicode_from_pdf_doc_encoding[byte];
            if (unit || byte == 0)
                map.emplace(static_cast<char16_t>(unit), static_cast<char>(byte));
        }
        return map;
    }();
    return codes;
}

std::string utf16be_with_mark(std::u16string_view text)
{
    std::string out("\xFE\xFF", 2);
    out.reserve(2 + 2 * text.size());
    for (const char16_t unit : text) {
        out += static_cast<char>(unit >> 8);
        out += static_cast<char>(unit & 0xFF);
    }
    return out;
}

} // namespace

std::string to_utf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (is_high_surrogate(c) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (is_high_surrogate(c) || is_low_surrogate(c)) {
            c = kReplacement;
        }
        append_utf8(out, c);
    }
    return out;
}

std::string to_utf8_bytestring(const char16_t* text)
{
    return to_utf8(wide_view(text));
}

std::u16string utf8_to_utf16(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        int extra = -1; // continuation bytes after lead; -1: not a lead byte
        if (lead < 0x80)
            extra = 0;
        else if (lead >= 0xC2 && lead < 0xE0)
            extra = 1;
        else if (lead >= 0xE0 && lead < 0xF0)
            extra = 2;
        else if (lead >= 0xF0 && lead < 0xF5)
            extra = 3;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= bytes.size()) {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        if (valid && ((extra == 2 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
                      (extra == 3 && (c < 0x10000 || c > 0x10FFFF))))
            valid = false;
        if (!valid) {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        append_utf16(out, c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::u16string_view wide_view(const char16_t* text) noexcept
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

std::u16string pdf_text_to_utf16(std::string_view bytes)
{
    if (starts_with_mark(bytes, 0xFE, 0xFF))
        return utf16_from_bytes(bytes, true);
    if (starts_with_mark(bytes, 0xFF, 0xFE))
        return utf16_from_bytes(bytes, false);
    return utf8_to_utf16(bytes);
}

std::u16string pdfdoc_text_to_utf16(std::string_view bytes)
{
    if (starts_with_mark(bytes, 0xFE, 0xFF))
        return utf16_from_bytes(bytes, true);
    if (starts_with_mark(bytes, 0xFF, 0xFE))
        return utf16_from_bytes(bytes, false);
    if (starts_with_utf8_mark(bytes))
        return utf8_to_utf16(bytes.substr(3));
    std::u16string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<std::uint8_t>(b);
        const unsigned short unit = fz_unicode_from_pdf_doc_encoding[byte];
        // Bytes the encoding leaves undefined read as U+FFFD.
        out += static_cast<char16_t>(unit || byte == 0 ? unit : kReplacement);
    }
    return out;
}

std::string utf16_to_pdf_text_string(std::u16string_view text)
{
    const auto& codes = pdfdoc_codes();
    std::string out;
    out.reserve(text.size());
    for (const char16_t unit : text) {
        const auto code = codes.find(unit);
        if (code == codes.end())
            return utf16be_with_mark(text);
        out += code->second;
    }
    if (starts_with_mark(out, 0xFE, 0xFF) || starts_with_mark(out, 0xFF, 0xFE) || starts_with_utf8_mark(out))
        return utf16be_with_mark(text);
    return out;
}

int copy_wstring_to_buffer(std::u16string_view text, char16_t* buffer, int len)
{
    const int length = num_cast<int>(text.size());
    if (!buffer)
        return length;
    const int count = std::clamp(len, 0, length);
    std::copy_n(text.data(), count, buffer);
    return count;
}

int copy_pdf_text_to_buffer(std::string_view bytes, char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(pdf_text_to_utf16(bytes), buffer, len);
}

int copy_bytes_to_buffer(std::string_view bytes, char* buffer, int len)
{
    const int length = num_cast<int>(bytes.size());
    if (!buffer)
        return length;
    const int count = std::clamp(len, 0, length);
    std::copy_n(bytes.data(), count, buffer);
    return count;
}

bool map_char_class(char16_t unit) noexcept
{
    switch (unit) {
    case 0: case 9: case 10: case 12: case 13: case 32: case 160:
        return true;
    default:
        return false;
    }
}
