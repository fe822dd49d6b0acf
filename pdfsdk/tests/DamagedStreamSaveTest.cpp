// A stream the engine cannot decode, and did not change, is saved as it is
// stored, its bytes and its dictionary, by full and incremental saves.
#include "PdfContentTestFiles.h"
#include "PdfDocTestSupport.h"

#include "KvTesting/Pdf/DuplicateObjectsPdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>

namespace damaged_stream_save_test {

using namespace kv_test;

namespace {

// "0 0 1 rg 10 10 50 50 re f" deflated, its two header bytes damaged so
// that inflating stops at once ("incorrect header check").
const std::string kDamagedDeflate("\x78\x00\x33\x50\x30\x50\x30\x54\x28\x4a\x57\x30\x34\x00\x21\x53\x30\x2a\x4a\x55"
                                  "\x48\xe3\x02\x00\x45\xdf\x05\x5e",
                                  28);

const std::string kDamagedStream = "<< /Filter /FlateDecode /Length 28 >>\nstream\n" + kDamagedDeflate + "\nendstream";
const std::string kDamagedForm =
    "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Filter /FlateDecode /Length 28 >>\nstream\n" +
    kDamagedDeflate + "\nendstream";

// Object 4 is the damaged stream: the page's content, or a form its
// content draws.
std::string damaged_pdf(bool as_form)
{
    const std::string page = as_form ? "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject "
                                       "<< /Fm1 4 0 R >> >> /Contents 6 0 R >>"
                                     : "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> "
                                       "/Contents 4 0 R >>";
    return make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page,
                     as_form ? kDamagedForm : kDamagedStream, "<< /Title (damaged) >>",
                     stream_object("", "/Fm1 Do")},
                    "/Info 5 0 R");
}

// What qpdf finds wrong, without file names and offsets.
std::string qpdf_findings(const std::string& path)
{
    std::istringstream lines(command_output("qpdf --check '" + path + "' 2>&1"));
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("WARNING") == std::string::npos && line.find("ERROR") == std::string::npos)
            continue;
        line = std::regex_replace(line, std::regex(R"(/[^ ]*\.pdf( \(offset \d+\))?)"), "");
        out += line + "\n";
    }
    return out;
}

std::string title_of(PdfDoc* doc)
{
    char16_t buffer[32] = {};
    const int n = PdfDocGetInfo(doc, u"Title", buffer, 31);
    return std::string(buffer, buffer + std::max(0, std::min(n, 31)));
}

struct Case {
    const char* name;
    bool as_form;         // the damaged stream is a form XObject
    bool edit_page;       // the page drawing it gets a new path
    PdfSaveFlags flags;
};

TEST(DamagedStreamSaveTest, AnUnchangedStreamThatDoesNotDecodeKeepsItsStoredBytesAndDictionary)
{
    const Case cases[] = {
        {"page content, full save", false, false, kSaveFull},
        {"page content, incremental save", false, false, kSaveIncremental},
        {"form on an edited page, full save", true, true, kSaveFull},
        {"form on an edited page, incremental save", true, true, kSaveIncremental},
        {"form on an unchanged page, full save", true, false, kSaveFull},
        // Objects parsed from content that does not decode are not written
        // over it: the stored stream stays.
        {"edited page content, full save", false, true, kSaveFull},
        {"edited page content, incremental save", false, true, kSaveIncremental},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string source = dir.file("source.pdf");
        write_file(source, damaged_pdf(c.as_form));
        const std::string found_in_source = qpdf_findings(source);
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(source).c_str(), nullptr);
        ASSERT_NE(doc, nullptr);
        // The page is read, as a viewer would; the damaged data give nothing.
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        ASSERT_NE(page, nullptr);
        PdsContent* content = PdfPageGetContent(page);
        ASSERT_NE(content, nullptr);
        if (c.edit_page) {
            const PdfMatrix identity{1, 0, 0, 1, 0, 0};
            PdsPath* path = PdsContentAddNewPath(content, -1, &identity);
            const PdfPoint from{1, 1};
            const PdfPoint to{50, 50};
            ASSERT_TRUE(PdsPathMoveTo(path, &from));
            ASSERT_TRUE(PdsPathLineTo(path, &to));
            ASSERT_TRUE(PdsPathSetStroke(path, true));
        }
        PdfPageRelease(page);
        ASSERT_TRUE(PdfDocSetInfo(doc, u"Title", u"changed"));
        const std::string saved = dir.file("saved.pdf");
        ASSERT_TRUE(PdfDocSave(doc, wide(saved).c_str(), c.flags)) << error_code();
        PdfDocClose(doc);

        EXPECT_EQ(command_output("qpdf --show-object=4 --raw-stream-data '" + saved + "' 2>/dev/null"), kDamagedDeflate);
        const std::string dict = command_output("qpdf --show-object=4 '" + saved + "' 2>/dev/null");
        EXPECT_NE(dict.find("/Filter /FlateDecode"), std::string::npos) << dict;
        EXPECT_NE(dict.find("/Length 28"), std::string::npos) << dict;
        EXPECT_EQ(dict.find("/DecodeParms"), std::string::npos) << dict;
        // Nothing worse than in the source.
        EXPECT_EQ(qpdf_findings(saved), found_in_source);
        if (c.flags == kSaveIncremental) {
            const std::string original = read_file(source);
            EXPECT_EQ(read_file(saved).substr(0, original.size()), original);
        }
        PdfDoc* reopened = PdfSDKOpenDoc(GetPdfSDK(), wide(saved).c_str(), nullptr);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(title_of(reopened), "changed");
        PdfDocClose(reopened);
    }
}

// No cross-reference table, and the page content's /Length runs past its
// endstream into the objects after it: halfway into the next, to its end,
// or on to the endstream of a stream after it. The content is plain or
// deflated, its /Length a number or the next object.
const std::string kContentText = "0 0 1 rg 10 10 50 50 re f";
// kContentText and an end of line, deflated: kDamagedDeflate undamaged.
const std::string kContentDeflate = "\x78\x9c" + kDamagedDeflate.substr(2);

std::string overrun_without_xref(const std::string& swallowed, bool deflated, bool indirect_length)
{
    const std::string content = deflated ? kContentDeflate : kContentText;
    std::string pdf = "%PDF-1.7\n"
                      "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                      "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n"
                      "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> "
                      "/Contents 4 0 R >>\nendobj\n";
    std::string after = "\nendstream\nendobj\n5 0 obj\nLENGTH\nendobj\n6 0 obj\n<< /Title (damaged) >>\nendobj\n"
                        "7 0 obj\n<< /Length 3 >>\nstream\nxyz\nendstream\nendobj\n";
    std::size_t length = content.size();
    if (swallowed == "half an object")
        length += after.find("(damaged)");
    else if (swallowed == "whole objects")
        length += after.find("7 0 obj");
    else
        length += after.find("xyz") + 3;
    const std::string number = std::to_string(length);
    after.replace(after.find("LENGTH"), 6, indirect_length ? number : std::string("null"));
    const std::string dict = std::string("<< ") + (deflated ? "/Filter /FlateDecode " : "") + "/Length " +
                             (indirect_length ? std::string("5 0 R") : number) + " >>";
    pdf += "4 0 obj\n" + dict + "\nstream\n" + content + after;
    pdf += "trailer\n<< /Root 1 0 R /Info 6 0 R /Size 8 >>\n%%EOF\n";
    return pdf;
}

// The decoded streams of page 3's /Contents, one after the other.
std::string page_content(const std::string& path)
{
    const std::string page = command_output("qpdf --show-object=3 '" + path + "' 2>/dev/null");
    const std::size_t at = page.find("/Contents");
    if (at == std::string::npos)
        return {};
    std::string out;
    std::istringstream refs(page.substr(at + 9, page.find_first_of("/>", at + 9) - at - 9));
    for (std::string token, gen, r; refs >> token;) {
        if (token == "[" || token == "]")
            continue;
        refs >> gen >> r;
        out += command_output("qpdf --show-object=" + token.substr(token.find_first_not_of("[")) +
                              " --filtered-stream-data '" + path + "' 2>/dev/null") + "\n";
    }
    // Operators one space apart, however the writer laid them out.
    std::istringstream words(out);
    std::string spaced;
    for (std::string word; words >> word;)
        spaced += (spaced.empty() ? "" : " ") + word;
    return spaced;
}

TEST(DamagedStreamSaveTest, AnOverrunStreamOfAFileWithoutCrossReferencesIsSavedWholeAsItDecodes)
{
    for (const char* swallowed : {"half an object", "whole objects", "objects and a stream"})
        for (const bool deflated : {false, true})
            for (const bool indirect_length : {false, true})
            for (const bool edited : {false, true}) {
                SCOPED_TRACE(std::string(swallowed) + (deflated ? ", deflated" : "") +
                             (indirect_length ? ", indirect /Length" : "") + (edited ? ", page edited" : ""));
                TempDir dir;
                const std::string source = dir.file("source.pdf");
                write_file(source, overrun_without_xref(swallowed, deflated, indirect_length));
                PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(source).c_str(), nullptr);
                ASSERT_NE(doc, nullptr);
                PdfPage* page = PdfDocAcquirePage(doc, 0);
                ASSERT_NE(page, nullptr);
                PdsContent* content = PdfPageGetContent(page);
                ASSERT_NE(content, nullptr);
                if (edited) {
                    const PdfMatrix identity{1, 0, 0, 1, 0, 0};
                    PdsPath* path = PdsContentAddNewPath(content, -1, &identity);
                    const PdfPoint from{1, 1};
                    const PdfPoint to{50, 50};
                    ASSERT_TRUE(PdsPathMoveTo(path, &from));
                    ASSERT_TRUE(PdsPathLineTo(path, &to));
                    ASSERT_TRUE(PdsPathSetStroke(path, true));
                }
                PdfPageRelease(page);
                ASSERT_TRUE(PdfDocSetInfo(doc, u"Title", u"changed"));
                const std::string saved = dir.file("saved.pdf");
                ASSERT_TRUE(PdfDocSave(doc, wide(saved).c_str(), kSaveFull)) << error_code();
                PdfDocClose(doc);

                EXPECT_EQ(qpdf_findings(saved), "") << command_output("qpdf --check '" + saved + "' 2>&1");
                // The page's content as qpdf decodes it: the square, then the new line.
                const std::string decoded = page_content(saved);
                EXPECT_NE(decoded.find(kContentText), std::string::npos) << decoded;
                EXPECT_EQ(decoded.find("50 50 l") != std::string::npos, edited) << decoded;
                PdfDoc* reopened = PdfSDKOpenDoc(GetPdfSDK(), wide(saved).c_str(), nullptr);
                ASSERT_NE(reopened, nullptr);
                EXPECT_EQ(title_of(reopened), "changed");
                PdfDocClose(reopened);
            }
}

// Copies of one object in a file without cross-reference data: whole ones,
// and ones cut off in their data that run on into what follows them with
// no endstream ('w', 'c', 'C' of duplicate_objects_pdf). The repair takes
// the last whole copy, and what a cut copy ran into stays in the file.
TEST(DamagedStreamSaveTest, DuplicateObjectsTakeTheWholeCopy)
{
    for (const std::string order : {"wcwc", "wCwC", "CwCw", "wwcc", "ccww", "cwcw", "wcCw"}) {
        SCOPED_TRACE(order);
        TempDir dir;
        const std::string source = dir.file("source.pdf");
        write_file(source, kv_duplicates::duplicate_objects_pdf(order));
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(source).c_str(), nullptr);
        ASSERT_NE(doc, nullptr);
        const std::string saved = dir.file("saved.pdf");
        ASSERT_TRUE(PdfDocSave(doc, wide(saved).c_str(), kSaveFull)) << error_code();
        PdfDocClose(doc);

        EXPECT_EQ(qpdf_findings(saved), "") << command_output("qpdf --check '" + saved + "' 2>&1");
        const std::string text = command_output("pdftotext -l 1 '" + saved + "' - 2>/dev/null");
        EXPECT_NE(text.find(kv_duplicates::whole_text(order)), std::string::npos) << text;
        const std::string catalog = command_output("qpdf --show-object=1 '" + saved + "' 2>/dev/null");
        for (int i = 0; i < static_cast<int>(std::count(order.begin(), order.end(), 'c')); ++i) {
            const std::size_t list = catalog.find("/KvAfterCut");
            ASSERT_NE(list, std::string::npos) << catalog;
            std::istringstream refs(catalog.substr(catalog.find('[', list) + 1));
            int num = 0;
            for (int k = 0; k <= i; ++k) {
                std::string gen, r;
                refs >> num >> gen >> r;
            }
            EXPECT_NE(command_output("qpdf --show-object=" + std::to_string(num) + " '" + saved + "' 2>/dev/null")
                          .find("/KvAfter (cut " + std::to_string(i) + ")"),
                      std::string::npos)
                << "what cut copy " << i << " ran into is lost";
        }
    }
}

} // namespace

} // namespace damaged_stream_save_test
