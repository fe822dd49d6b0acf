// Where the program of a font the file does not embed comes from: the
// standard 14 from the URW base-35 OpenType faces (the shapes MuPDF draws
// them with), any other name from the system-font directory, else the
// standard face MuPDF put in its place.
#ifndef KESTROVA_PDFSDK_PDF_FONT_PROGRAM_SOURCE_H
#define KESTROVA_PDFSDK_PDF_FONT_PROGRAM_SOURCE_H

#include "fonts/pdf_font_subsetter.h"

#include <string>

class CPdfFont;

// The URW file of a standard-14 name; empty for any other name or when
// the faces are not installed.
std::string standard_font_file(const std::string& name);
// False when no program can be found.
bool find_substitute_program(const CPdfFont& font, PdfFontProgram& program);
bool read_font_file(const std::string& path, std::string& bytes);

#endif // KESTROVA_PDFSDK_PDF_FONT_PROGRAM_SOURCE_H
