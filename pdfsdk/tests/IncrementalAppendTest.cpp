// Incremental saves of files whose original bytes end in an intact
// cross-reference section always append: the source stays the exact prefix
// of the saved file, whichever way the section is written. Only a file
// whose last section is damaged is written whole (or, signed, refused).
#include "PdfDocTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace incremental_append_test {

using namespace kv_test;

namespace {

struct Layout {
    const char* name;
    std::string eol = "\n";         // after every line but the entries
    std::string entry_end = " \n";  // after each table entry
    std::string junk;               // before %PDF; offsets count from %PDF
    bool second_section = false;    // one update already appended
    bool hybrid = false;            // a classic table with /XRefStm
    bool signature_field = false;
    bool damaged_startxref = false; // the last startxref names no section
    bool stream_xref = false;       // a cross-reference stream, no table
    std::size_t early_entry = 0;    // the page's entry names a byte this far before it
};

std::string entry(std::size_t offset, int gen, char kind, const std::string& end)
{
    const std::string digits = number_text(static_cast<long long>(offset));
    const std::string g = number_text(gen);
    return std::string(10 - digits.size(), '0') + digits + " " + std::string(5 - g.size(), '0') + g + " " + kind + end;
}

// Catalog (1), pages (2), page (3), content (4), info (5); a hybrid file
// adds its cross-reference stream (6), a dictionary (7) held in an object
// stream (8) that only the stream lists; a signed one a field (9).
std::string layout_pdf(const Layout& l)
{
    const std::string& n = l.eol;
    std::string pdf = "%PDF-1.7" + n + "%\xE2\xE3\xCF\xD3" + n;
    std::vector<std::size_t> offsets(10, 0);
    const auto add = [&](int num, const std::string& body) {
        offsets[static_cast<std::size_t>(num)] = pdf.size();
        pdf += number_text(num) + " 0 obj" + n + body + n + "endobj" + n;
    };
    std::string catalog = "<< /Type /Catalog /Pages 2 0 R";
    if (l.hybrid)
        catalog += " /Extra 7 0 R";
    if (l.signature_field)
        catalog += " /AcroForm << /Fields [9 0 R] /SigFlags 3 >>";
    add(1, catalog + " >>");
    add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Contents 4 0 R >>");
    const std::string content = "0 0 1 rg 10 10 50 50 re f";
    add(4, "<< /Length " + number_text(static_cast<long long>(content.size())) + " >>" + n + "stream" + n + content + n +
               "endstream");
    add(5, "<< /Title (first) >>");
    int size = 6;
    if (l.hybrid) {
        const std::string inside = "7 0 ";
        const std::string member = "<< /Kind /Hidden >>";
        add(8, "<< /Type /ObjStm /N 1 /First " + number_text(static_cast<long long>(inside.size())) + " /Length " +
                   number_text(static_cast<long long>(inside.size() + member.size())) + " >>" + n + "stream" + n +
                   inside + member + n + "endstream");
        // Rows of 1 + 2 + 1 bytes: object 7 in 8 at index 0, object 8 itself.
        std::string rows;
        rows += '\x02';
        rows += '\x00';
        rows += '\x08';
        rows += '\x00';
        rows += '\x01';
        rows += static_cast<char>((offsets[8] >> 8) & 0xFF);
        rows += static_cast<char>(offsets[8] & 0xFF);
        rows += '\x00';
        add(6, "<< /Type /XRef /Size 9 /W [1 2 1] /Index [7 2] /Length 8 >>" + n + "stream" + n + rows + n + "endstream");
        size = 9;
    }
    if (l.signature_field) {
        add(9, "<< /FT /Sig /T (Signature1) /Rect [0 0 0 0] /Subtype /Widget /P 3 0 R /F 132 >>");
        size = 10;
    }
    if (l.stream_xref) {
        // Rows of 1 + 4 + 2 bytes for objects 0 to size, the stream last.
        const std::size_t xref = pdf.size();
        offsets.resize(static_cast<std::size_t>(size) + 1);
        offsets[static_cast<std::size_t>(size)] = xref;
        std::string rows;
        for (int num = 0; num <= size; ++num) {
            const std::size_t at = offsets[static_cast<std::size_t>(num)];
            rows += num == 0 ? '\x00' : '\x01';
            for (int shift = 24; shift >= 0; shift -= 8)
                rows += static_cast<char>((num == 0 ? 0 : at >> shift) & 0xFF);
            rows += num == 0 ? '\xFF' : '\x00';
            rows += num == 0 ? '\xFF' : '\x00';
        }
        pdf += number_text(size) + " 0 obj" + n + "<< /Type /XRef /Size " + number_text(size + 1) +
               " /W [1 4 2] /Root 1 0 R /Info 5 0 R /Length " + number_text(static_cast<long long>(rows.size())) +
               " >>" + n + "stream" + n + rows + n + "endstream" + n + "endobj" + n + "startxref" + n +
               number_text(static_cast<long long>(xref)) + n + "%%EOF" + n;
        return l.junk + pdf;
    }
    const std::size_t xref = pdf.size();
    pdf += "xref" + n + "0 " + number_text(size) + n + entry(0, 65535, 'f', l.entry_end);
    for (int num = 1; num < size; ++num) {
        const bool listed = offsets[static_cast<std::size_t>(num)] != 0 && !(l.hybrid && num == 7);
        const std::size_t at = offsets[static_cast<std::size_t>(num)] - (num == 3 ? l.early_entry : 0);
        pdf += listed ? entry(at, 0, 'n', l.entry_end) : entry(0, 0, 'f', l.entry_end);
    }
    pdf += "trailer" + n + "<< /Size " + number_text(size) + " /Root 1 0 R /Info 5 0 R";
    if (l.hybrid)
        pdf += " /XRefStm " + number_text(static_cast<long long>(offsets[6]));
    pdf += " >>" + n + "startxref" + n + number_text(static_cast<long long>(xref)) + n + "%%EOF" + n;
    if (l.second_section) {
        const std::size_t info = pdf.size();
        pdf += "5 0 obj" + n + "<< /Title (second) >>" + n + "endobj" + n;
        const std::size_t update = pdf.size();
        pdf += "xref" + n + "0 1" + n + entry(0, 65535, 'f', l.entry_end) + "5 1" + n + entry(info, 0, 'n', l.entry_end);
        pdf += "trailer" + n + "<< /Size " + number_text(size) + " /Root 1 0 R /Info 5 0 R /Prev " +
               number_text(static_cast<long long>(xref)) + " >>" + n + "startxref" + n +
               number_text(static_cast<long long>(update)) + n + "%%EOF" + n;
    }
    if (l.damaged_startxref) {
        const std::size_t at = pdf.rfind("startxref");
        pdf = pdf.substr(0, at) + "startxref" + n + "17" + n + "%%EOF" + n;
    }
    return l.junk + pdf;
}

std::string title_of(PdfDoc* doc)
{
    char16_t buffer[32] = {};
    const int count = PdfDocGetInfo(doc, u"Title", buffer, 31);
    return std::string(buffer, buffer + std::max(0, std::min(count, 31)));
}

Layout layout(const char* name)
{
    Layout l;
    l.name = name;
    return l;
}

std::vector<Layout> intact_layouts()
{
    std::vector<Layout> all;
    all.push_back(layout("plain"));
    Layout office = layout("two sections, CR LF");
    office.eol = "\r\n";
    office.entry_end = "\r\n";
    office.second_section = true;
    all.push_back(office);
    Layout hybrid = layout("hybrid /XRefStm");
    hybrid.hybrid = true;
    all.push_back(hybrid);
    Layout junk = layout("leading junk");
    junk.junk = "Content-Type: application/pdf\r\n\r\n";
    all.push_back(junk);
    Layout tight = layout("entries without the space");
    tight.entry_end = "\n";
    all.push_back(tight);
    Layout padded = layout("entries padded with two spaces");
    padded.entry_end = "  \n";
    all.push_back(padded);
    Layout tight_two = layout("two sections, entries without the space");
    tight_two.entry_end = "\n";
    tight_two.second_section = true;
    all.push_back(tight_two);
    Layout stream = layout("cross-reference stream");
    stream.stream_xref = true;
    all.push_back(stream);
    Layout stream_junk = layout("cross-reference stream, leading junk");
    stream_junk.stream_xref = true;
    stream_junk.junk = "junk\n";
    all.push_back(stream_junk);
    Layout signed_junk = layout("signature field, leading junk");
    signed_junk.junk = "%!junk\n";
    signed_junk.signature_field = true;
    all.push_back(signed_junk);
    // Readers that look for "N G obj" at an entry's offset skip the white
    // space before it: qpdf finds nothing wrong with these.
    Layout early = layout("an entry on the end of line before its object");
    early.early_entry = 1;
    all.push_back(early);
    Layout early_junk = layout("an entry two bytes early, leading junk");
    early_junk.early_entry = 2;
    early_junk.eol = "\r\n";
    early_junk.junk = "garbage\n";
    all.push_back(early_junk);
    Layout signed_tight = layout("signature field, two sections, entries without the space");
    signed_tight.signature_field = true;
    signed_tight.second_section = true;
    signed_tight.entry_end = "\n";
    all.push_back(signed_tight);
    return all;
}

TEST(IncrementalAppendTest, AnIntactFileTakesAnUpdateAfterItsOriginalBytes)
{
    for (const Layout& l : intact_layouts()) {
        SCOPED_TRACE(l.name);
        TempDir dir;
        const std::string source = dir.file("source.pdf");
        const std::string original = layout_pdf(l);
        write_file(source, original);
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(source).c_str(), nullptr);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(PdfDocGetFlags(doc) & kDocNeedsFullSave, 0);
        // MuPDF's repair of a stream section after leading bytes finds the
        // objects but not the trailer's /Info: the update names a new one.
        const bool info_lost = l.stream_xref && !l.junk.empty();
        if (!info_lost) {
            EXPECT_EQ(title_of(doc), l.second_section ? "second" : "first");
        }
        ASSERT_TRUE(PdfDocSetInfo(doc, u"Title", u"engine"));
        const std::string saved = dir.file("saved.pdf");
        ASSERT_TRUE(PdfDocSave(doc, wide(saved).c_str(), kSaveIncremental)) << error_code();
        PdfDocClose(doc);

        const std::string bytes = read_file(saved);
        ASSERT_GT(bytes.size(), original.size());
        EXPECT_EQ(bytes.substr(0, original.size()), original);
        // The update holds what changed, not the objects as they were.
        const std::string update = bytes.substr(original.size());
        EXPECT_EQ(update.find("3 0 obj"), std::string::npos) << update;
        EXPECT_EQ(update.find("4 0 obj"), std::string::npos) << update;
        EXPECT_TRUE(qpdf_check(saved)) << command_output("qpdf --check '" + saved + "' 2>&1");
        PdfDoc* reopened = PdfSDKOpenDoc(GetPdfSDK(), wide(saved).c_str(), nullptr);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(title_of(reopened), "engine");
        EXPECT_EQ(PdfDocGetNumPages(reopened), 1);
        PdfDocClose(reopened);
        if (!info_lost) {
            EXPECT_EQ(command_output("qpdf --show-object=5 '" + saved + "' 2>/dev/null"), "<< /Title (engine) >>\n");
        }
        if (l.hybrid) {
            // The object only the original's stream section lists is still found.
            EXPECT_EQ(command_output("qpdf --show-object=7 '" + saved + "' 2>/dev/null"), "<< /Kind /Hidden >>\n");
        }
    }
}

TEST(IncrementalAppendTest, AnUpdateWithoutChangesIsTheOriginal)
{
    Layout l = layout("leading junk");
    l.junk = "junk\n";
    TempDir dir;
    const std::string source = dir.file("source.pdf");
    const std::string original = layout_pdf(l);
    write_file(source, original);
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(source).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    const std::string saved = dir.file("saved.pdf");
    ASSERT_TRUE(PdfDocSave(doc, wide(saved).c_str(), kSaveIncremental)) << error_code();
    PdfDocClose(doc);
    EXPECT_EQ(read_file(saved), original);
}

TEST(IncrementalAppendTest, OnlyADamagedLastSectionMakesTheSaveWholeOrRefusesASignedFile)
{
    for (const bool signature_field : {false, true}) {
        SCOPED_TRACE(signature_field ? "signature field" : "no signature field");
        Layout l = layout("damaged");
        l.damaged_startxref = true;
        l.signature_field = signature_field;
        TempDir dir;
        const std::string source = dir.file("source.pdf");
        const std::string original = layout_pdf(l);
        write_file(source, original);
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(source).c_str(), nullptr);
        ASSERT_NE(doc, nullptr);
        EXPECT_NE(PdfDocGetFlags(doc) & kDocNeedsFullSave, 0);
        ASSERT_TRUE(PdfDocSetInfo(doc, u"Title", u"engine"));
        const std::string saved = dir.file("saved.pdf");
        const bool written = PdfDocSave(doc, wide(saved).c_str(), kSaveIncremental);
        if (signature_field) {
            EXPECT_FALSE(written);
            EXPECT_EQ(error_code(), kPdfErrorWriteDocument);
        } else {
            ASSERT_TRUE(written) << error_code();
            EXPECT_NE(read_file(saved).substr(0, original.size()), original);
            EXPECT_TRUE(qpdf_check(saved));
        }
        PdfDocClose(doc);
    }
}

} // namespace

} // namespace incremental_append_test
