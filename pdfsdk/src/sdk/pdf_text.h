// Text between the interface (UTF-16), PDF byte strings and UTF-8, and the
// buffer rule of every text result.
#ifndef KESTROVA_PDFSDK_PDF_TEXT_H
#define KESTROVA_PDFSDK_PDF_TEXT_H

#include <string>
#include <string_view>

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string to_utf8(std::u16string_view text);
// Wide text received at the interface as UTF-8 bytes; null gives "".
std::string to_utf8_bytestring(const char16_t* text);
// UTF-8 to UTF-16; malformed sequences become U+FFFD.
std::u16string utf8_to_utf16(std::string_view bytes);

// A null-terminated interface text as a view; null gives an empty view.
std::u16string_view wide_view(const char16_t* text) noexcept;

// PDF text as the interface reads it back: UTF-16 in the byte order of a
// leading FE FF or FF FE mark, otherwise UTF-8.
std::u16string pdf_text_to_utf16(std::string_view bytes);
// A PDF text string: UTF-16 in the byte order of a leading FE FF or FF FE,
// UTF-8 after EF BB BF, otherwise PDFDocEncoding.
std::u16string pdfdoc_text_to_utf16(std::string_view bytes);
// Text as a PDF text string: PDFDocEncoding when every character has a code
// there, otherwise UTF-16BE after FE FF. PDFDocEncoding bytes that would read
// back as a byte-order mark (a text starting with "þÿ") also take
// UTF-16, so every text survives the round trip.
std::string utf16_to_pdf_text_string(std::u16string_view text);

// The buffer rule: a null buffer gives the full length in UTF-16 units;
// otherwise at most len units are copied (none for len <= 0), without a
// terminator, and the number copied is returned.
int copy_wstring_to_buffer(std::u16string_view text, char16_t* buffer, int len);
int copy_pdf_text_to_buffer(std::string_view bytes, char16_t* buffer, int len);
// The same rule for 8-bit results, counted in bytes.
int copy_bytes_to_buffer(std::string_view bytes, char* buffer, int len);

// Whitespace as text extraction counts it: 0, 9, 10, 12, 13, 32 and 160.
bool map_char_class(char16_t unit) noexcept;

#endif // KESTROVA_PDFSDK_PDF_TEXT_H
