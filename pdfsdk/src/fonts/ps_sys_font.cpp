/*
 * Reads the whole file of a system font that was found, gives the font back to the root when it is
 * destroyed, and maps Windows code pages to fontconfig languages.
 */
#include "fonts/ps_sys_font.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"

#include <fstream>
#include <iterator>

std::string CPsSysFont::read_program() const
{
    std::ifstream in(_match.path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A path that cannot be opened has set failbit and stops here. The iterators read the stream's
    // buffer directly, so reaching the end is no failure.
    if (!in.good() && !in.eof())
        KV_PDF_RAISE("CPsSysFont::read_program", kPdfErrorInvalidFont);
    if (bytes.empty())
        KV_PDF_RAISE("CPsSysFont::read_program", kPdfErrorInvalidFont);
    return bytes;
}

void CPsSysFont::Destroy()
{
    CPdfSDK::instance().destroy_sys_font(this);
}

std::string ps_codepage_lang(int codepage)
{
    switch (codepage) {
    case 874:
        return "th";
    case 932:
        return "ja";
    case 936:
        return "zh-cn";
    case 949:
        return "ko";
    case 950:
        return "zh-tw";
    case 1250:
        return "pl";
    case 1251:
        return "ru";
    case 1253:
        return "el";
    case 1254:
        return "tr";
    case 1255:
        return "he";
    case 1256:
        return "ar";
    case 1257:
        return "lt";
    case 1258:
        return "vi";
    default:
        return {};
    }
}
