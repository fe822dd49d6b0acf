// Every PDF of the outside corpus (when present), the project's own PDFs and
// a few files the test writes: opened by the engine, given an annotation on
// the first page and saved in full and as an update. qpdf finds nothing
// wrong in a saved file that it did not find in the original (no stream
// that decoded fails to), and an update of a file that needed no repair
// starts with the original's bytes.
#include "PdfCorpus.h"
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"

#include "KvTesting/Pdf/DuplicateObjectsPdf.h"

#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace engine_corpus_save_test {

namespace {

namespace fs = std::filesystem;
using namespace kv_test;

struct SaveCase {
    std::string name;     // the test's name: letters, digits and '_'
    std::string path;     // a file to read, or empty
    std::string bytes;    // else the file's bytes, written by the test
    std::string password; // for an encrypted file
    // What else a saved copy of this file must show.
    std::function<void(const std::string& saved)> verify;
};

// Failures name the case, not its bytes.
void PrintTo(const SaveCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string test_name(const std::string& from)
{
    std::string name;
    for (const char c : from)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::string object(int num, const std::string& body)
{
    return number_text(num) + " 0 obj\n" + body + "\nendobj\n";
}

std::string stream_body(const std::string& entries, const std::string& data)
{
    return "<< " + entries + " /Length " + number_text(static_cast<long long>(data.size())) + " >>\nstream\n" + data +
           "\nendstream";
}

// A file with no cross-reference section, so readers rebuild it. The
// page's content gives a /Length that runs over its endstream to the
// endstream of the form after it: a reader that trusts /Length takes the
// form's object as content, and loses the form.
const std::string kOverrunContent = "q 0 0 1 rg 10 10 50 50 re f Q q 1 0 0 1 100 100 cm /Fm1 Do Q";

std::string content_length_past_endstream_pdf()
{
    std::string pdf = "%PDF-1.4\n" + object(1, "<< /Type /Catalog /Pages 2 0 R >>") +
                      object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>") +
                      object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << "
                                "/Fm1 5 0 R >> >> /Contents 4 0 R >>");
    const std::string form = "0 1 0 rg 0 0 20 20 re f";
    std::string after = kOverrunContent + "\nendstream\nendobj\n5 0 obj\n<< /Type /XObject /Subtype /Form /BBox [0 0 20 "
                                          "20] /Length " +
                        number_text(static_cast<long long>(form.size())) + " >>\nstream\n" + form + "\n";
    pdf += "4 0 obj\n<< /Length " + number_text(static_cast<long long>(after.size())) + " >>\nstream\n" + after;
    pdf += "endstream\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
    return pdf;
}

// The saved content is the stream up to its endstream, and the form is
// still the page's form.
void content_up_to_endstream(const std::string& saved)
{
    std::string content = command_output("qpdf --show-object=4 --filtered-stream-data '" + saved + "' 2>/dev/null");
    if (content.ends_with("\n"))
        content.pop_back();
    EXPECT_EQ(content, kOverrunContent);
    const std::string form = command_output("qpdf --show-object=5 '" + saved + "' 2>/dev/null");
    EXPECT_NE(form.find("/Subtype /Form"), std::string::npos) << form;
    EXPECT_EQ(command_output("qpdf --show-object=5 --filtered-stream-data '" + saved + "' 2>/dev/null"),
              "0 1 0 rg 0 0 20 20 re f");
}

// A one-page classic file written as other writers do: bytes before the
// header, entries padded another way, an object's entry pointing at the
// white space before it, a number written with an exponent. qpdf reads
// each without a complaint; MuPDF repairs some of them.
struct ClassicLayout {
    std::string junk;
    std::string entry_end = " \n";
    int early_entry = 0; // this object's offset one byte early
    std::string media_box = "0 0 200 200";
};

std::string classic_pdf(const ClassicLayout& l)
{
    const std::string content = "0 0 1 rg 10 10 50 50 re f 0.5e1 0 m 1.5E2 150 l S";
    const std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [" + l.media_box + "] /Contents 4 0 R >>", stream_body("", content)};
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        pdf += "\n";
        offsets.push_back(pdf.size() - (static_cast<int>(i) + 1 == l.early_entry ? 1 : 0));
        pdf += object(static_cast<int>(i) + 1, bodies[i]);
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f" + l.entry_end;
    for (const std::size_t offset : offsets) {
        const std::string digits = number_text(static_cast<long long>(offset));
        pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n" + l.entry_end;
    }
    pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + number_text(static_cast<long long>(xref)) + "\n%%EOF\n";
    return l.junk + pdf;
}

// The project's own small files, as the engine's other tests write them.
std::vector<SaveCase> own_cases()
{
    std::vector<SaveCase> cases;
    cases.push_back(
        {"own_content_length_past_endstream", "", content_length_past_endstream_pdf(), "", content_up_to_endstream});
    cases.push_back({"own_three_pages", "", n_page_pdf(3), "", nullptr});
    ClassicLayout junk;
    junk.junk = "Content-Type: application/pdf\r\n\r\n";
    ClassicLayout padded;
    padded.entry_end = "  \n";
    ClassicLayout unpadded;
    unpadded.entry_end = "\n";
    ClassicLayout early;
    early.early_entry = 3;
    ClassicLayout exponent;
    exponent.media_box = "0 0 2.0e2 200";
    for (const auto& [name, layout] : {std::pair{"leading_junk", junk}, std::pair{"entries_padded_twice", padded},
                                       std::pair{"entries_without_space", unpadded},
                                       std::pair{"offset_before_header", early},
                                       std::pair{"numbers_with_exponents", exponent}})
        cases.push_back({std::string("own_classic_") + name, "", classic_pdf(layout), "", nullptr});
    const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    cases.push_back({"own_text", "",
                     make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << "
                               "/Font << /F1 5 0 R >> >> >>",
                               stream_body("", "BT /F1 12 Tf 10 50 Td (Hello) Tj ET"), font}),
                     "", nullptr});
    cases.push_back({"own_form_and_annotation", "",
                     make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << "
                               "/XObject << /X1 5 0 R >> >> /Annots [6 0 R] >>",
                               stream_body("", "q 0.5 0 0 0.5 0 0 cm /X1 Do Q"),
                               stream_body("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", "1 0 0 rg 0 0 90 90 re f"),
                               "<< /Type /Annot /Subtype /Square /Rect [10 10 90 60] /C [1 0 0] /AP << /N 7 0 R >> >>",
                               stream_body("/Type /XObject /Subtype /Form /BBox [10 10 90 60]", "1 0 0 RG 12 12 76 46 re S")}),
                     "", nullptr});
    // Copies of page 1's content, some cut off in their data.
    for (const char* order : {"wcwc", "wCwC", "CwCw", "wwcc", "ccww", "cwcw", "wcCw"})
        cases.push_back({std::string("own_duplicates_") + order, "", kv_duplicates::duplicate_objects_pdf(order), "",
                         nullptr});
    // The app's own documents.
    const fs::path resources = fs::path(KV_SOURCE_DIR) / "Source" / "Kv.App" / "Resources" / "GettingStarted";
    std::error_code ignored;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(resources, ignored))
        if (entry.path().extension() == ".pdf")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        cases.push_back({"own_" + test_name(file.stem().string()), file.string(), "", "", nullptr});
    return cases;
}

std::vector<SaveCase> all_cases()
{
    std::vector<SaveCase> cases = own_cases();
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        return cases;
    for (const std::vector<std::string>& row : fact_rows(corpus)) {
        if (row.empty() || !row[0].ends_with(".pdf"))
            continue;
        const bool encrypted = row.size() > 8 && row[8] == "yes";
        cases.push_back({test_name(fs::path(row[0]).replace_extension().string()), (corpus / row[0]).string(), "",
                         encrypted && row.size() > 10 ? row[10] : "", nullptr});
    }
    return cases;
}

struct QpdfCheck {
    int code = -1;               // 0 clean, 2 errors, 3 warnings
    std::set<std::string> found; // what it reports, without file and offsets
    std::set<int> undecodable;   // objects whose stream data does not decode
};

QpdfCheck qpdf_findings(const std::string& path, const std::string& password)
{
    const std::string output = command_output("qpdf --check" + password_option("--password=", password) + " '" +
                                              path + "' 2>&1; echo \"exit $?\"");
    QpdfCheck check;
    std::istringstream lines(output);
    const std::regex file(std::regex_replace(path, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)"));
    const std::regex offset(R"(,? ?\(?offset \d+\)?)");
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("exit ")) {
            check.code = std::stoi(line.substr(5));
            continue;
        }
        if (!line.starts_with("WARNING") && !line.starts_with("ERROR"))
            continue;
        line = std::regex_replace(line, file, "");
        line = std::regex_replace(line, offset, "");
        std::smatch stream;
        if (std::regex_search(line, stream, std::regex(R"(error decoding stream data for object (\d+) )")))
            check.undecodable.insert(std::stoi(stream[1].str()));
        check.found.insert(line);
    }
    return check;
}

int annotation_count(PdfDoc* doc)
{
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    if (!page)
        return -1;
    const int count = PdfPageGetNumAnnots(page);
    PdfPageRelease(page);
    return count;
}

class EngineCorpusSaveTest : public ::testing::TestWithParam<SaveCase> {
protected:
    std::string source_path() const
    {
        if (!GetParam().path.empty())
            return GetParam().path;
        const std::string path = dir.file("source.pdf");
        write_file(path, GetParam().bytes);
        return path;
    }

    TempDir dir;
};

TEST_P(EngineCorpusSaveTest, AnAnnotatedFileSavesFullAndAsAnUpdateWithNothingNewWrong)
{
    const SaveCase& c = GetParam();
    const std::string source = source_path();
    const std::string original = read_file(source);
    const QpdfCheck before = qpdf_findings(source, c.password);
    ASSERT_GE(before.code, 0) << "qpdf did not run";
    const bool clean = before.code == 0;
    const std::u16string wide_source = utf8_to_utf16(source);
    const std::u16string wide_password = utf8_to_utf16(c.password);
    const char16_t* password = c.password.empty() ? nullptr : wide_password.c_str();

    for (const PdfSaveFlags flags : {kSaveFull, kSaveIncremental}) {
        const bool full = flags == kSaveFull;
        SCOPED_TRACE(full ? "full save" : "incremental save");
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide_source.c_str(), password);
        if (!doc) {
            // Only a file every reader fails on may fail, and clearly.
            const int error = error_code();
            EXPECT_TRUE(error == kPdfErrorInvalidDocument || error == kPdfErrorOpenDocument ||
                        error == kPdfErrorInvalidPassword || error == kPdfErrorUnknownEncryption)
                << "code " << error;
            EXPECT_FALSE(clean) << "a file qpdf finds clean did not open";
            return;
        }
        const int pages = PdfDocGetNumPages(doc);
        const bool repaired = (PdfDocGetFlags(doc) & kDocNeedsFullSave) != 0;
        if (pages <= 0) {
            EXPECT_FALSE(clean) << "a file qpdf finds clean has no pages";
            const std::u16string target = utf8_to_utf16(dir.file("refused.pdf"));
            EXPECT_FALSE(PdfDocSave(doc, target.c_str(), flags));
            PdfDocClose(doc);
            return;
        }
        const int annotations = annotation_count(doc);
        // A page tree too deep or too broken to reach saves as it is.
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        const bool annotated = page != nullptr;
        EXPECT_TRUE(annotated || !clean) << "the first page of a file qpdf finds clean: code " << error_code();
        if (page) {
            const PdfRect rect{10, 60, 60, 10};
            PdfAnnot* annot = PdfPageCreateAnnot(page, kAnnotSquare, &rect);
            ASSERT_NE(annot, nullptr) << error_code();
            ASSERT_TRUE(PdfPageAddAnnot(page, -1, annot)) << error_code();
            PdfPageRelease(page);
        }

        const std::string saved = dir.file(full ? "full.pdf" : "update.pdf");
        const std::u16string wide_saved = utf8_to_utf16(saved);
        const bool written = PdfDocSave(doc, wide_saved.c_str(), flags);
        const int error = error_code();
        PdfDocClose(doc);
        ASSERT_TRUE(written) << "code " << error;

        const std::string bytes = read_file(saved);
        if (!full && (clean || !repaired)) {
            EXPECT_TRUE(bytes.starts_with(original)) << "the update does not start with the original's bytes";
            EXPECT_EQ(bytes.size() > original.size(), annotated);
        }
        const QpdfCheck after = qpdf_findings(saved, c.password);
        EXPECT_TRUE(clean ? after.code == 0 : after.code == 0 || after.code == 3 || after.code == before.code)
            << "qpdf's check: " << before.code << " before, " << after.code << " after";
        for (const std::string& finding : after.found)
            EXPECT_TRUE(before.found.contains(finding)) << "new in the saved file: " << finding;
        // Numbers are kept: a stream that decoded still decodes.
        for (const int object : after.undecodable)
            EXPECT_TRUE(before.undecodable.contains(object)) << "object " << object << "'s stream no longer decodes";

        if (c.verify) {
            c.verify(saved);
        }
        PdfDoc* reopened = PdfSDKOpenDoc(GetPdfSDK(), wide_saved.c_str(), password);
        ASSERT_NE(reopened, nullptr) << error_code();
        EXPECT_EQ(PdfDocGetNumPages(reopened), pages);
        EXPECT_EQ(annotation_count(reopened), annotated ? std::max(annotations, 0) + 1 : annotations);
        PdfDocClose(reopened);
    }
}

INSTANTIATE_TEST_SUITE_P(, EngineCorpusSaveTest, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

} // namespace

} // namespace engine_corpus_save_test
