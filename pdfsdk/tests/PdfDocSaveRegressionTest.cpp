// Saves of unusual and damaged files: each case is the smallest file that
// showed a save losing or corrupting data.
#include "PdfDocTestSupport.h"
#include "PdfTestFiles.h"

#include "pdf_pdfsdk.h"
#include "pdf_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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
    write_file(plain, make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Label (secret) >>"},
                               "", "%PDF-1.4"));
    const std::string command = std::string("qpdf --allow-weak-crypto --encrypt '' owner ") + GetParam().qpdf_arguments +
                                " -- '" + plain + "' '" + locked + "' 2>/dev/null";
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
            PdfDocClose(doc);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, PdfDocSaveEncryptionTest,
                         testing::Values(Method{"rc4_40", "40"}, Method{"rc4_128", "128 --use-aes=n"},
                                         Method{"aes_128", "128 --use-aes=y"}, Method{"aes_256", "256"}),
                         [](const testing::TestParamInfo<Method>& info) { return std::string(info.param.name); });

} // namespace
