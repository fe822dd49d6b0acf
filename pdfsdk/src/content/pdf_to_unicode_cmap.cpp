/*
 * Builds the text of a ToUnicode CMap in one pass over the entries, in ascending code order.
 * Entries gather in a block first, because their count must stand before beginbfchar; a full block
 * or the end of the entries writes it out. Codes too large for the code width are left out.
 */
#include "content/pdf_to_unicode_cmap.h"

#include <algorithm>

namespace {

constexpr int kBlockSize = 100;

void append_hex_digits(std::string& out, unsigned value, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i)
        out.push_back(kDigits[(value >> (4 * i)) & 0xF]);
}

// An empty block writes nothing, so exactly 100 entries give one block and no second one with a
// count of 0.
void flush_block(std::string& out, std::string& block, int& count)
{
    if (count == 0)
        return;
    out += std::to_string(count);
    out += " beginbfchar\r\n";
    out += block;
    out += "endbfchar\r\n";
    block.clear();
    count = 0;
}

} // namespace

std::string make_to_unicode_cmap(const std::map<unsigned, std::u16string>& entries, int code_bytes)
{
    code_bytes = std::clamp(code_bytes, 1, 4);
    const int digits = 2 * code_bytes;
    std::string out =
        "/CIDInit /ProcSet findresource begin\r\n"
        "12 dict begin\r\n"
        "begincmap\r\n"
        "/CIDSystemInfo\r\n"
        "<< /Registry (Adobe)\r\n"
        "/Ordering (UCS) /Supplement 0 >> def\r\n"
        "/CMapName /Adobe-Identity-UCS def\r\n"
        "/CMapType 2 def\r\n"
        "1 begincodespacerange\r\n<";
    append_hex_digits(out, 0, digits);
    out += "> <";
    // Four bytes are a case apart because shifting a 32-bit value by 32 is undefined. Two bytes
    // give 0x10000 - 1, written as FFFF.
    append_hex_digits(out, code_bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * code_bytes)) - 1, digits);
    out += ">\r\nendcodespacerange\r\n";
    const unsigned max_code = code_bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * code_bytes)) - 1;
    std::string block;
    int count = 0;
    for (const auto& [code, text] : entries) {
        if (code > max_code)
            continue;
        block.push_back('<');
        append_hex_digits(block, code, digits);
        block += "> <";
        if (text.empty())
            append_hex_digits(block, 0x20, 4);
        // The text is UTF-16, so a character beyond U+FFFF takes two units: U+1F600 becomes
        // D83DDE00.
        for (const char16_t unit : text)
            append_hex_digits(block, unit, 4);
        block += ">\r\n";
        if (++count == kBlockSize)
            flush_block(out, block, count);
    }
    flush_block(out, block, count);
    out += "endcmap CMapName currentdict /CMap defineresource pop end end\r\n";
    return out;
}
