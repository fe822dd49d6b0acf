// The text of a ToUnicode CMap: a code space as wide as the font's codes
// and bfchar blocks of at most 100 entries, codes zero-padded to that width
// (a shorter code is another code to a reader).
#ifndef KESTROVA_PDFSDK_PDF_TO_UNICODE_CMAP_H
#define KESTROVA_PDFSDK_PDF_TO_UNICODE_CMAP_H

#include <map>
#include <string>

// code_bytes: 1 for simple fonts, 2 for composite ones. Each text is
// written as given; an empty text stands for a space.
std::string make_to_unicode_cmap(const std::map<unsigned, std::u16string>& entries, int code_bytes);

#endif // KESTROVA_PDFSDK_PDF_TO_UNICODE_CMAP_H
