// The system font query of a PDF font's base name: fontconfig knows
// "Times New Roman", not "TimesNewRomanPS-BoldMT".
#ifndef KESTROVA_PDFSDK_PDF_FONT_SYS_QUERY_H
#define KESTROVA_PDFSDK_PDF_FONT_SYS_QUERY_H

#include "fonts/ps_sys_font_directory.h"

#include <string>

// name: BaseFont without a subset prefix; flags: the descriptor's Flags;
// italic_angle: its ItalicAngle.
PsSysFontQuery pdf_font_sys_query(const std::string& name, int flags, float italic_angle);

#endif // KESTROVA_PDFSDK_PDF_FONT_SYS_QUERY_H
