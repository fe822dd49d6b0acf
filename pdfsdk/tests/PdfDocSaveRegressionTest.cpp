// Saves of unusual and damaged files: each case is the smallest file that
// showed a save losing or corrupting data.
#include "PdfDocTestSupport.h"
#include "PdfTestFiles.h"

#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace pdf_doc_save_regression_test {

namespace {

using namespace kv_test;

PdfDoc* open_path(const std::string& path, const char16_t* password = nullptr)
{
    const std::u16string wpath = utf8_to_utf16(path);
    return PdfSDKOpenDoc(GetPdfSDK(), wpath.c_str(), password);
}

bool save_path(PdfDoc* doc, const std::string& path, PdfSaveFlags flags)
{
    const std::u16string wpath = utf8_to_utf16(path);
    return PdfDocSave(doc, wpath.c_str(), flags);
}

// The page count qpdf reads from a file, -1 when it reads none.
long long qpdf_pages(const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("qpdf --show-npages '" + path + "' 2>/dev/null").c_str(), "r"),
                                               pclose);
    std::array<char, 64> line{};
    if (!pipe || !std::fgets(line.data(), static_cast<int>(line.size()), pipe.get()))
        return -1;
    return std::atoll(line.data());
}

// Full saves through both writers: the classic layout and the one with a
// cross-reference stream.
constexpr int kVersions[] = {14, 17};

class PdfDocSaveRegressionTest : public testing::Test {
protected:
    TempDir dir;

    // Opens source, sets the version and saves it with flags to target.
    bool save_as(const std::string& source, const std::string& target, int version, PdfSaveFlags flags = kSaveFull)
    {
        PdfDoc* doc = open_path(source);
        if (!doc)
            return false;
        EXPECT_TRUE(PdfDocSetVersion(doc, version));
        const bool saved = save_path(doc, target, flags);
        PdfDocClose(doc);
        return saved;
    }
};

struct Method {
    const char* name;
    const char* qpdf_arguments;
};

class PdfDocSaveEncryptionTest : public PdfDocSaveRegressionTest, public testing::WithParamInterface<Method> {};

// Repairing the file on opening must not leave the security dictionary's
// own strings decrypted with its key.
TEST_P(PdfDocSaveEncryptionTest, ARepairedEncryptedFileKeepsItsSecurityStrings)
{
    const std::string plain = dir.file("plain.pdf");
    const std::string locked = dir.file("locked.pdf");
    // Unfiltered content that holds an "endobj" line of its own.
    const std::string content = "% a\nendobj\n0 0 m 5 5 l S";
    write_file(plain, make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Label (secret) /Contents 4 0 R >>",
                                "<< /Length " + number_text(static_cast<long long>(content.size())) + " >>\nstream\n" +
                                    content + "\nendstream"},
                               "", "%PDF-1.4"));
    const std::string command = std::string("qpdf --allow-weak-crypto --compress-streams=n --encrypt '' owner ") +
                                GetParam().qpdf_arguments + " -- '" + plain + "' '" + locked + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "qpdf could not encrypt";
    for (const bool repaired : {false, true}) {
        // Bytes before the header put every offset off: MuPDF repairs.
        const std::string source = dir.file("source.pdf");
        write_file(source, (repaired ? "junk before the header\n" : "") + read_file(locked));
        for (const int version : kVersions) {
            SCOPED_TRACE(std::string(repaired ? "repaired, " : "sound, ") + "version " + number_text(version));
            const std::string target = dir.file("saved.pdf");
            ASSERT_TRUE(save_as(source, target, version));
            EXPECT_TRUE(qpdf_check(target));
            PdfDoc* doc = open_path(target);
            ASSERT_NE(doc, nullptr);
            EXPECT_TRUE(PdfDocIsSecured(doc));
            EXPECT_EQ(page_label(doc, 0), "secret");
            PdfPage* page = PdfDocAcquirePage(doc, 0);
            ASSERT_NE(page, nullptr);
            PdsStream* contents = PdsDictionaryGetStream(PdfPageGetObject(page), u"Contents");
            ASSERT_NE(contents, nullptr);
            std::string data(static_cast<std::size_t>(PdsStreamGetSize(contents)), '\0');
            EXPECT_TRUE(PdsStreamRead(contents, 0, reinterpret_cast<uint8_t*>(data.data()), static_cast<int>(data.size())));
            EXPECT_EQ(data, content);
            PdfPageRelease(page);
            PdfDocClose(doc);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, PdfDocSaveEncryptionTest,
                         testing::Values(Method{"rc4_40", "40"}, Method{"rc4_128", "128 --use-aes=n"},
                                         Method{"aes_128", "128 --use-aes=y"}, Method{"aes_256", "256"}),
                         [](const testing::TestParamInfo<Method>& info) { return std::string(info.param.name); });

// "/ 15 0 R": the empty name as a key, and as a value before a number, a
// keyword and a name, in a dictionary and in an array.
class PdfDocSaveEmptyNameTest : public PdfDocSaveRegressionTest {
protected:
    std::string source = dir.file("source.pdf");

    void SetUp() override
    {
        write_file(source, pages_pdf({"/MediaBox [0 0 10 10] /Extra << / 2 0 R /A [/ 1 / true / /B] /C / >>"}));
    }

    // Reads target's Extra dictionary back, expecting keys entries.
    void expect_read_back(const std::string& target, int keys)
    {
        EXPECT_TRUE(qpdf_check(target));
        PdfDoc* doc = open_path(target);
        ASSERT_NE(doc, nullptr);
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        ASSERT_NE(page, nullptr);
        PdsDictionary* extra = PdsDictionaryGetDictionary(PdfPageGetObject(page), u"Extra");
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(PdsDictionaryGetNumKeys(extra), keys);
        EXPECT_NE(PdsDictionaryGetDictionary(extra, u""), nullptr); // the page tree
        PdsArray* array = PdsDictionaryGetArray(extra, u"A");
        ASSERT_NE(array, nullptr);
        ASSERT_EQ(PdsArrayGetNumObjects(array), 6);
        const PdfObjectType types[] = {kPdsName, kPdsNumber, kPdsName, kPdsBoolean, kPdsName, kPdsName};
        for (int i = 0; i < 6; ++i) {
            PdsObject* item = PdsArrayGet(array, i);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(PdsObjectGetObjectType(item), types[i]) << i;
        }
        PdfPageRelease(page);
        PdfDocClose(doc);
    }
};

TEST_F(PdfDocSaveEmptyNameTest, FullSavesKeepTheEmptyName)
{
    for (const int version : kVersions) {
        for (const PdfSaveFlags flags : {PdfSaveFlags{kSaveFull}, PdfSaveFlags{kSaveFull | kSaveUncompressed}}) {
            SCOPED_TRACE("version " + number_text(version) + ", flags " + number_text(flags));
            const std::string target = dir.file("saved.pdf");
            ASSERT_TRUE(save_as(source, target, version, flags));
            expect_read_back(target, 3);
        }
    }
}

// The changed page goes into the update with its empty names.
TEST_F(PdfDocSaveEmptyNameTest, AnIncrementalSaveKeepsTheEmptyName)
{
    PdfDoc* doc = open_path(source);
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    ASSERT_NE(page, nullptr);
    PdsDictionary* extra = PdsDictionaryGetDictionary(PdfPageGetObject(page), u"Extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(PdsDictionaryPutNumber(extra, u"D", 1));
    PdfPageRelease(page);
    const std::string target = dir.file("saved.pdf");
    ASSERT_TRUE(save_path(doc, target, kSaveIncremental));
    PdfDocClose(doc);
    const std::string before = read_file(source);
    EXPECT_EQ(read_file(target).compare(0, before.size(), before), 0);
    expect_read_back(target, 4);
}

// The head of the free list has generation 65535, and no entry more.
TEST_F(PdfDocSaveRegressionTest, CrossReferenceTablesKeepGenerationsWithinTheFormat)
{
    const std::string source = dir.file("source.pdf");
    // Object 4 is free at the largest generation; object 5 unreachable.
    std::string bytes = make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>", "null", "<< /Unused 1 >>"},
                                 "", "%PDF-1.4");
    const std::size_t table = bytes.find("0000000000 65535 f \n");
    ASSERT_NE(table, std::string::npos);
    bytes.replace(table + 20 * 4, 20, "0000000000 65535 f \n");
    write_file(source, bytes);
    const std::string target = dir.file("saved.pdf");
    ASSERT_TRUE(save_as(source, target, 14));
    EXPECT_TRUE(qpdf_check(target));
    const std::string saved = read_file(target);
    const std::size_t xref = saved.rfind("\nxref");
    ASSERT_NE(xref, std::string::npos);
    const std::size_t trailer = saved.find("trailer", xref);
    ASSERT_NE(trailer, std::string::npos);
    int lines = 0;
    // After the line "xref" and the line with the first number and count.
    for (std::size_t at = saved.find('\n', saved.find('\n', xref + 1) + 1) + 1; at < trailer; at = saved.find('\n', at) + 1, ++lines) {
        const std::string entry = saved.substr(at, 18);
        SCOPED_TRACE(entry);
        ASSERT_EQ(entry.size(), 18u);
        EXPECT_LE(std::stol(entry.substr(11, 5)), 65535);
        if (lines == 0) {
            EXPECT_EQ(entry.substr(11), "65535 f");
        }
    }
    EXPECT_EQ(lines, 6);
}

// Without an /ID in the source the identifier comes from what is written.
TEST_F(PdfDocSaveRegressionTest, TwoSavesOfOneDocumentGiveTheSameBytes)
{
    const std::string source = dir.file("source.pdf");
    write_file(source, make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"}));
    for (const int version : kVersions) {
        SCOPED_TRACE(version);
        PdfDoc* doc = open_path(source);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(PdfDocSetVersion(doc, version));
        std::string saved[2];
        for (std::string& bytes : saved) {
            PsMemoryStream* out = PdfSDKCreateMemStream(GetPdfSDK());
            ASSERT_TRUE(PdfDocSaveToStream(doc, out, kSaveFull));
            bytes.resize(static_cast<std::size_t>(PsStreamGetSize(out)));
            PsStreamRead(out, 0, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
            PsStreamDestroy(out);
        }
        PdfDocClose(doc);
        EXPECT_NE(saved[0].find("/ID"), std::string::npos);
        EXPECT_EQ(saved[0], saved[1]);
    }
}

// A wrong /Length and a misspelt "endstream": the content ends where its
// object does, not in the objects after it.
TEST_F(PdfDocSaveRegressionTest, AStreamReadPastItsEndIsCutWhereItsObjectEnds)
{
    const std::string content = "0 0 m 5 5 l S";
    const std::string source = dir.file("source.pdf");
    write_file(source, make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents 4 0 R /Resources 5 0 R >>",
                                 "<< /Length 5 >>\nstream\n" + content + "\nendstrem", "<< /ProcSet [/PDF] >>",
                                 "<< /Length 3 >>\nstream\nabc\nendstream"}));
    for (const int version : kVersions) {
        SCOPED_TRACE(version);
        const std::string target = dir.file("saved.pdf");
        ASSERT_TRUE(save_as(source, target, version, kSaveFull | kSaveUncompressed));
        EXPECT_TRUE(qpdf_check(target));
        const std::string saved = read_file(target);
        EXPECT_NE(saved.find("<</Length 13>>\r\nstream\r\n" + content + "\r\nendstream"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("endstrem"), std::string::npos);
    }
}

// A content stream defined twice in a file without cross-reference data:
// the later definition is taken whole, its dictionary with its data, so
// the saved stream decodes.
TEST_F(PdfDocSaveRegressionTest, AStreamDefinedTwiceKeepsItsLaterDefinitionWhole)
{
    const std::string earlier = "0 0 m 5 5 l S";
    const std::string later = "1 0 0 rg 0 0 5 5 re f";
    std::string hex;
    for (const char c : earlier)
        hex += "0123456789ABCDEF"[static_cast<unsigned char>(c) >> 4], hex += "0123456789ABCDEF"[c & 15];
    const std::string source = dir.file("source.pdf");
    write_file(source, "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                       "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                       "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents 4 0 R >> endobj\n"
                       "4 0 obj << /Length 3 /Filter /ASCIIHexDecode >>\nstream\n" +
                           hex + ">\nendstream\nendobj\n4 0 obj << /Length " + number_text(int(later.size())) +
                           " >>\nstream\n" + later + "\nendstream\nendobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
    for (const PdfSaveFlags flags : {PdfSaveFlags{kSaveFull}, PdfSaveFlags{kSaveFull | kSaveUncompressed}}) {
        SCOPED_TRACE(flags);
        const std::string target = dir.file("saved.pdf");
        ASSERT_TRUE(save_as(source, target, 14, flags));
        EXPECT_TRUE(qpdf_check(target));
        PdfDoc* doc = open_path(target);
        ASSERT_NE(doc, nullptr);
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        ASSERT_NE(page, nullptr);
        PdsStream* contents = PdsDictionaryGetStream(PdfPageGetObject(page), u"Contents");
        ASSERT_NE(contents, nullptr);
        std::string data(static_cast<std::size_t>(PdsStreamGetSize(contents)), '\0');
        EXPECT_TRUE(PdsStreamRead(contents, 0, reinterpret_cast<uint8_t*>(data.data()), static_cast<int>(data.size())));
        EXPECT_EQ(data, later);
        PdfPageRelease(page);
        PdfDocClose(doc);
    }
}

struct TreeCase {
    const char* name;
    std::vector<std::string> objects; // catalog 1, tree 2, page 3, then more
    int pages;                        // what the tree holds
    std::string kept;                 // text the saved file still has
};

// The page count is what the tree holds, and the saved tree says so: a
// page MuPDF cannot parse is kept as the file has it, a /Kids entry that
// is no page is dropped, a /Count past 32 bits is not cut down.
TEST_F(PdfDocSaveRegressionTest, ThePageTreeStaysTrue)
{
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>";
    const std::string direct = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents << /Length 8 >>\n"
                               "stream\n0 0 m S\nendstream >>";
    const TreeCase cases[] = {
        {"direct content stream",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", page, direct},
         2,
         "/Contents << /Length 8 >>"},
        {"number in Kids",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R null 9 0 R] /Count 4 >>", page,
          "42"},
         1,
         "/Kids[3 0 R]"},
        {"count past 32 bits",
         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 9999999999 >>", page},
         1,
         "/Count 1>>"},
    };
    for (const TreeCase& c : cases) {
        const std::string source = dir.file("source.pdf");
        write_file(source, make_pdf(c.objects));
        for (const int version : kVersions) {
            SCOPED_TRACE(std::string(c.name) + ", version " + number_text(version));
            PdfDoc* doc = open_path(source);
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(PdfDocGetNumPages(doc), c.pages);
            EXPECT_TRUE(PdfDocSetVersion(doc, version));
            const std::string target = dir.file("saved.pdf");
            ASSERT_TRUE(save_path(doc, target, kSaveFull | kSaveUncompressed));
            PdfDocClose(doc);
            EXPECT_EQ(qpdf_pages(target), c.pages);
            EXPECT_NE(read_file(target).find(c.kept), std::string::npos) << read_file(target);
            doc = open_path(target);
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(PdfDocGetNumPages(doc), c.pages);
            PdfDocClose(doc);
        }
    }
}

// An incremental save appends: nothing for an unchanged document, one
// update for one new annotation, the source kept as the prefix.
TEST_F(PdfDocSaveRegressionTest, AnIncrementalSaveKeepsTheSourceAsItsPrefix)
{
    const std::string original = n_page_pdf(2);
    const std::string source = dir.file("source.pdf");
    write_file(source, original);
    for (const bool annotate : {false, true}) {
        SCOPED_TRACE(annotate ? "one annotation" : "unchanged");
        PdfDoc* doc = open_path(source);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(PdfDocGetFlags(doc) & kDocNeedsFullSave, 0);
        if (annotate) {
            PdfPage* page = PdfDocAcquirePage(doc, 1);
            ASSERT_NE(page, nullptr);
            PdsDictionary* annot = PdfDocCreateDictObject(doc, true);
            EXPECT_TRUE(PdsDictionaryPutName(annot, u"Type", u"Annot"));
            EXPECT_TRUE(PdsDictionaryPutName(annot, u"Subtype", u"Square"));
            const PdfRect rect{10, 90, 50, 50};
            EXPECT_TRUE(PdsDictionaryPutRect(annot, u"Rect", &rect));
            PdsArray* annots = PdfDocCreateArrayObject(doc, false);
            EXPECT_TRUE(PdsArrayInsert(annots, 0, reinterpret_cast<PdsObject*>(annot)));
            EXPECT_TRUE(PdsDictionaryPut(PdfPageGetObject(page), u"Annots", reinterpret_cast<PdsObject*>(annots)));
            PdfPageRelease(page);
        }
        const std::string target = dir.file("saved.pdf");
        ASSERT_TRUE(save_path(doc, target, kSaveIncremental));
        // The next incremental save would be written in full.
        EXPECT_NE(PdfDocGetFlags(doc) & kDocNeedsFullSave, 0);
        PdfDocClose(doc);
        const std::string saved = read_file(target);
        if (annotate) {
            ASSERT_TRUE(saved.starts_with(original));
            EXPECT_GT(saved.size(), original.size());
            EXPECT_NE(saved.find("/Prev", original.size()), std::string::npos);
        } else {
            EXPECT_EQ(saved, original);
        }
        EXPECT_TRUE(qpdf_check(target));
    }
}

// A file whose last cross-reference section is gone cannot take an update:
// its incremental save is written in full and the flags tell so
// beforehand; one with signature fields is never rewritten that way.
TEST_F(PdfDocSaveRegressionTest, AnIncrementalSaveThatCannotAppendSaysSo)
{
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>";
    const std::string plain = make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        page});
    const std::string signed_form =
        make_pdf({"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>",
                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page, "<< /T (Signature1) /FT /Sig >>"});
    for (const bool with_signature : {false, true}) {
        SCOPED_TRACE(with_signature ? "signature field" : "no signature field");
        const std::string source = dir.file("source.pdf");
        std::string damaged = with_signature ? signed_form : plain;
        damaged = damaged.substr(0, damaged.rfind("startxref")) + "startxref\n5\n%%EOF\n";
        write_file(source, damaged);
        PdfDoc* doc = open_path(source);
        ASSERT_NE(doc, nullptr);
        EXPECT_NE(PdfDocGetFlags(doc) & kDocNeedsFullSave, 0);
        const std::string target = dir.file("saved.pdf");
        write_file(target, "old bytes");
        if (with_signature) {
            EXPECT_FALSE(save_path(doc, target, kSaveIncremental));
            EXPECT_EQ(error_code(), kPdfErrorWriteDocument);
            EXPECT_EQ(read_file(target), "old bytes");
            EXPECT_TRUE(save_path(doc, target, kSaveFull));
        } else {
            EXPECT_TRUE(save_path(doc, target, kSaveIncremental));
            EXPECT_TRUE(read_file(target).starts_with("%PDF-"));
        }
        PdfDocClose(doc);
        EXPECT_TRUE(qpdf_check(target));
    }
}

} // namespace

} // namespace pdf_doc_save_regression_test
