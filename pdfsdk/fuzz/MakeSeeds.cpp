// Writes the fuzz target's seed files into the folder given as argument:
// small PDFs like those the tests make, each showing one kind of content.
#include "PdfTestFiles.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// /Length counts only data, not the line break before endstream: the annotation's 25-byte
// appearance gets /Length 25. An empty dictionary leaves /Length as the only key.
std::string stream_object(const std::string& dictionary, const std::string& data)
{
    return "<< " + dictionary + " /Length " + kv_test::number_text(static_cast<long long>(data.size())) +
           " >>\nstream\n" + data + "\nendstream";
}

// Catalog, one page with the given extra page entries, then extra objects
// numbered from 4.
std::string one_page(const std::string& page_entries, const std::vector<std::string>& extra)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] " + page_entries + " >>"};
    // Position decides the object number: after the three fixed objects, extra[0] is object 4 and
    // extra[1] object 5. The references written by the callers rely on this, so another fixed
    // object here would shift them all.
    objects.insert(objects.end(), extra.begin(), extra.end());
    return kv_test::make_pdf(objects);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // /F1 must match the name in the font resources of text.pdf. In the TJ array, 120 pulls "orld"
    // left by 120 thousandths of the 12-point size, widened by 120 Tz: 0.12 * 12 * 1.2 = 1.728
    // units.
    const std::string text = "BT /F1 12 Tf 10 50 Td 120 Tz 2 Ts (Hello) Tj [(W) 120 (orld)] TJ ET";
    // Drawn both as a page and as the form of form.pdf. There the BBox ends at x = 100, so the
    // line from (10, 10) to (190, 90) is cut at (100, 50).
    const std::string paths = "q 1 0 0 RG 2 w [3 1] 0 d 10 10 m 190 90 l S 0 0 1 rg 20 20 50 30 re f "
                              "30 30 m 60 80 90 30 120 60 c h B* Q";
    const std::string inline_image = "q 40 0 0 20 10 10 cm BI /W 2 /H 2 /CS /RGB /BPC 8 ID \xff\x00\x00\x00\xff\x00"
                                     "\x00\x00\xff\xff\xff\xff EI Q";
    const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    // The order of the extra objects must follow the references: 4 is the content or the
    // annotation, 5 what it uses. In form.pdf, Q drops the 0.5 scaling, so /X1 is drawn at half
    // size and then at full size.
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"pages.pdf", kv_test::n_page_pdf(3)},
        {"rotated.pdf", kv_test::pages_pdf({"/MediaBox [0 0 200 100] /Rotate 90", "/MediaBox [0 0 100 200] /Rotate 270"})},
        {"text.pdf", one_page("/Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >>", {stream_object("", text), font})},
        {"paths.pdf", one_page("/Contents 4 0 R", {stream_object("", paths)})},
        {"inline-image.pdf", one_page("/Contents 4 0 R", {stream_object("", inline_image)})},
        {"form.pdf", one_page("/Contents 4 0 R /Resources << /XObject << /X1 5 0 R >> >>",
                              {stream_object("", "q 0.5 0 0 0.5 0 0 cm /X1 Do Q /X1 Do"),
                               stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", paths)})},
        {"annotation.pdf", one_page("/Annots [4 0 R]",
                                    {"<< /Type /Annot /Subtype /Square /Rect [10 10 90 60] /C [1 0 0] /AP << /N 5 0 R >> >>",
                                     stream_object("/Type /XObject /Subtype /Form /BBox [10 10 90 60]", "1 0 0 RG 12 12 76 46 re S")})},
        {"marked.pdf", one_page("/Contents 4 0 R /Resources << /Properties << /P1 << /MCID 0 >> >> >>",
                                {stream_object("", "/Span /P1 BDC 0 g 5 5 10 10 re f EMC /Art BMC EMC")})},
    };
    for (const auto& [name, bytes] : seeds)
        kv_test::write_file(folder + "/" + name, bytes);
    return 0;
}
