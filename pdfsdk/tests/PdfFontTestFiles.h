// Documents set in the standard fonts, for the font tests and benchmarks.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_FONT_TEST_FILES_H
#define KESTROVA_PDFSDK_TESTS_PDF_FONT_TEST_FILES_H

#include "PdfContentTestFiles.h"

#include <string>
#include <vector>

namespace kv_test {

// The four standard fonts four_fonts_pdf sets its lines in, with the
// characters each shows (UTF-8; the first also shows page numbers).
struct StandardFontLine {
    const char* base_font;
    const char* file; // its URW base-35 face
    const char* text;
};

inline const std::vector<StandardFontLine>& four_font_lines()
{
    static const std::vector<StandardFontLine> lines = {
        {"Helvetica", "NimbusSans-Regular", "Page 0123456789 Hello world"},
        {"Times-Bold", "NimbusRoman-Bold", "Times Bold text"},
        {"Courier-Oblique", "NimbusMonoPS-Italic", "courier \xc3\xa9t\xc3\xa9"},
        {"Helvetica-BoldOblique", "NimbusSans-BoldItalic", "Quick fox"},
    };
    return lines;
}

// pages pages, each with a line in each of the four standard fonts.
inline std::string four_fonts_pdf(int pages)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Courier-Oblique /Encoding /WinAnsiEncoding >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-BoldOblique >>");
    for (int i = 0; i < pages; ++i) {
        const int page = static_cast<int>(objects.size()) + 1;
        kids += number_text(page) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << /Font << "
                          "/F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >> >> /Contents " +
                          number_text(page + 1) + " 0 R >>");
        objects.push_back(stream_object("", "BT /F1 14 Tf 10 150 Td (Page " + number_text(i + 1) +
                                                 " Hello world) Tj /F2 14 Tf 0 -30 Td (Times Bold text) Tj "
                                                 "/F3 12 Tf 0 -30 Td (courier \\351t\\351) Tj /F4 16 Tf 0 -30 Td "
                                                 "(Quick fox) Tj ET"));
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + number_text(pages) + " >>";
    return make_pdf(objects);
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_FONT_TEST_FILES_H
