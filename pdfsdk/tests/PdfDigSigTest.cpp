// Signed copies: a PKCS#12 key or a caller's digest signs everything but the
// signature, other tools accept the result, and failures leave no file.
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"

#include "sdk/pdf_text.h"
#include "security/pdf_dig_sig.h"
#include "security/pdf_dig_sig_widget.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs7.h>
#include <openssl/ts.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace pdf_dig_sig_test {

namespace {

using namespace kv_test;

// Standard error is folded into the text, so messages are found whichever stream a tool writes
// them to. The exit status is dropped and a failed popen gives an empty string; callers judge by
// the text alone.
std::string output_of(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        std::array<char, 512> chunk{};
        // A line longer than 511 characters arrives in several pieces; appending each one joins it
        // again.
        while (std::fgets(chunk.data(), chunk.size(), pipe))
            text += chunk.data();
        pclose(pipe);
    }
    return text;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int count_of(const std::string& text, const std::string& what)
{
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// A key and a self-signed certificate in a PKCS#12 file with password
// "pw"; extra: more openssl pkcs12 options. Empty when openssl fails.
std::string make_pfx(const TempDir& dir, const std::string& name, const std::string& extra = "")
{
    const std::string key = dir.file(name + ".key");
    const std::string crt = dir.file(name + ".crt");
    const std::string pfx = dir.file(name + ".pfx");
    // The key is written without a passphrase, so openssl never stops to ask for one. The && runs
    // the export only when the certificate was made, and the quotes let the directory contain
    // spaces. The .key and .crt files stay beside the .pfx.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + key + "' -out '" + crt +
                                "' -subj /CN=Kv -days 2 >/dev/null 2>&1 && openssl pkcs12 -export " + extra +
                                " -inkey '" + key + "' -in '" + crt + "' -out '" + pfx +
                                "' -passout pass:pw >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? pfx : std::string();
}

// The converted string is a temporary that lives until the call returns, which is long enough for
// its c_str(). The caller closes the document with PdfDocClose.
PdfDoc* open_path(const std::string& path)
{
    return PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(path).c_str(), nullptr);
}

// Gives the caller a signature with its key loaded, to be released with PdfBaseDigSigDestroy. When
// loading fails, the half-made object is destroyed here and the result is null, so no caller has
// to clean up.
PdfDigSig* pfx_signature(const std::string& pfx)
{
    PdfDigSig* sig = PdfSDKCreateDigSig(GetPdfSDK());
    if (sig && !PdfDigSigSetPfxFile(sig, utf8_to_utf16(pfx).c_str(), u"pw")) {
        PdfBaseDigSigDestroy(reinterpret_cast<PdfBaseDigSig*>(sig));
        return nullptr;
    }
    return sig;
}

// Takes void* so that both PdfDigSig and PdfCustomDigSig handles fit without a cast at the call.
// The compiler checks nothing here: pass only a signature handle.
bool sign(void* sig, PdfDoc* doc, const std::string& path)
{
    return PdfBaseDigSigSignDoc(static_cast<PdfBaseDigSig*>(sig), doc, utf8_to_utf16(path).c_str());
}

// Where a signature sits in a file: a and b are the offset and length of the first covered range,
// c and d those of the second. A value of -1 means it was not read.
struct Placed {
    long long a = -1, b = -1, c = -1, d = -1;
    std::string contents; // the digits between the angle brackets
};

// The last signature's ByteRange and Contents, as written.
Placed last_signature(const std::string& bytes)
{
    Placed placed;
    // Updates are appended to a file, so the last match belongs to the newest signature.
    const auto range = bytes.rfind("/ByteRange");
    if (range == std::string::npos)
        return placed;
    // Reading starts just after the bracket; sscanf skips the white space between the numbers.
    std::sscanf(bytes.c_str() + bytes.find('[', range) + 1, "%lld %lld %lld %lld", &placed.a, &placed.b, &placed.c,
                &placed.d);
    // Offset b is the opening bracket and c is the byte after the closing one, so c - b - 2 digits
    // lie between them. With b = 100 and c = 110 the digits are the 8 characters at 101 to 108.
    // When the ranges were not read, contents stays empty.
    if (placed.b > 0 && placed.c > placed.b)
        placed.contents = bytes.substr(static_cast<std::size_t>(placed.b) + 1,
                                       static_cast<std::size_t>(placed.c - placed.b - 2));
    return placed;
}

// Turns each pair of digits into one byte: "41424300" becomes A, B, C and a zero byte. A last odd
// digit is ignored, and a pair that does not start with a hex digit makes stoi throw. Padding
// zeros are kept as zero bytes at the end.
std::string from_hex(const std::string& digits)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

// Gives each test its own directory with a fresh key file and a two-page PDF that has no
// signature. The parameterised fixtures below derive from it and get the same set-up.
class PdfDigSigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pfx = make_pfx(dir, "signer");
        // Skipping in SetUp also keeps the test body from running, so the tests may take pfx to be
        // a usable path.
        if (pfx.empty())
            GTEST_SKIP() << "openssl could not make a key";
        plain = dir.file("plain.pdf");
        write_file(plain, n_page_pdf(2));
    }

    TempDir dir;
    std::string pfx;
    std::string plain;
};

TEST_F(PdfDigSigTest, ASignedCopyIsAcceptedByOtherTools)
{
    const std::string signed_path = dir.file("signed.pdf");
    PdfDoc* doc = open_path(plain);
    ASSERT_NE(doc, nullptr);
    PdfDigSig* sig = pfx_signature(pfx);
    ASSERT_NE(sig, nullptr);
    // The reason holds parentheses and text that looks like a Contents entry. Code that searched
    // the written file for the place of the signature could stop at this text instead; the range
    // checks below would show it.
    ASSERT_TRUE(PdfBaseDigSigSetReason(reinterpret_cast<PdfBaseDigSig*>(sig), u"Approved (/Contents <00>)"));
    ASSERT_TRUE(sign(sig, doc, signed_path)) << error_code();
    PdfDocClose(doc);

    const std::string report = output_of("pdfsig '" + signed_path + "'");
    // pdfsig prints this line once for each signature that verifies. "Total document signed" is a
    // separate statement, that the covered ranges reach the end of the file.
    EXPECT_EQ(count_of(report, "Signature is Valid."), 1) << report;
    EXPECT_EQ(count_of(report, "Total document signed"), 1) << report;
    EXPECT_NE(report.find("Sig1"), std::string::npos) << report;
    EXPECT_TRUE(qpdf_check(signed_path));

    // The covered ranges and the signature, checked by openssl on their own.
    const std::string bytes = read_file(signed_path);
    const Placed placed = last_signature(bytes);
    EXPECT_EQ(placed.a, 0);
    // The first range starts at 0, so its length b is also the index of the first byte left out,
    // which has to be the opening bracket.
    EXPECT_EQ(bytes[static_cast<std::size_t>(placed.b)], '<');
    // The second range has to end exactly at the end of the file; otherwise trailing bytes would
    // be outside the signature.
    EXPECT_EQ(placed.c + placed.d, static_cast<long long>(bytes.size()));
    // The update follows the original bytes unchanged.
    EXPECT_EQ(bytes.compare(0, read_file(plain).size(), read_file(plain)), 0);
    // The reservation is larger than the signature: "0" digits pad it.
    EXPECT_EQ(placed.contents.back(), '0');
    // Rebuilds what was signed: the whole file without the brackets and the digits between them.
    const std::string covered = bytes.substr(0, static_cast<std::size_t>(placed.b)) +
                                bytes.substr(static_cast<std::size_t>(placed.c));
    write_file(dir.file("covered.bin"), covered);
    write_file(dir.file("sig.der"), from_hex(placed.contents));
    // The signature does not contain the data it signs, so that is given with -content. The option
    // -binary stops openssl from converting line endings, and -noverify skips the certificate
    // chain, which a self-signed certificate could not pass.
    const std::string verify = output_of("openssl cms -verify -binary -inform DER -noverify -in '" +
                                         dir.file("sig.der") + "' -content '" + dir.file("covered.bin") +
                                         "' -out /dev/null");
    EXPECT_NE(verify.find("Verification successful"), std::string::npos) << verify;
    PdfBaseDigSigDestroy(reinterpret_cast<PdfBaseDigSig*>(sig));
}

// The second signature: over the signed file opened again, or by the same
// open document right after its first.
class PdfDigSigSecondTest : public PdfDigSigTest, public ::testing::WithParamInterface<bool> {};

// Signs once into first.pdf, then into second.pdf, then saves without signing. Each file has to
// begin with the unchanged bytes of the one before, because an earlier signature covers those
// bytes by their offsets.
TEST_P(PdfDigSigSecondTest, ASecondSignatureLeavesTheFirstValid)
{
    const bool same_document = GetParam();
    const std::string first = dir.file("first.pdf");
    const std::string second = dir.file("second.pdf");
    PdfDigSig* sig = pfx_signature(pfx);
    ASSERT_NE(sig, nullptr);
    PdfDoc* doc = open_path(plain);
    ASSERT_TRUE(sign(sig, doc, first));
    // In the same_document case the document stays open, and the second signing has to build on
    // the file just written and not on plain.pdf, from which it was opened.
    if (!same_document) {
        PdfDocClose(doc);
        doc = open_path(first);
        ASSERT_NE(doc, nullptr);
    }
    ASSERT_TRUE(sign(sig, doc, second)) << error_code();
    // A save after the signatures is an update over the last signed file.
    const std::string saved = dir.file("saved.pdf");
    ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(saved).c_str(), kSaveIncremental)) << error_code();
    PdfDocClose(doc);
    // Equal leading bytes show that the save only appended. Both signatures therefore still verify
    // in the next check, though neither covers the end of the saved file any more.
    EXPECT_EQ(read_file(saved).compare(0, read_file(second).size(), read_file(second)), 0);
    EXPECT_EQ(count_of(output_of("pdfsig '" + saved + "'"), "Signature is Valid."), 2);

    const std::string report = output_of("pdfsig '" + second + "'");
    EXPECT_EQ(count_of(report, "Signature is Valid."), 2) << report;
    EXPECT_NE(report.find("Sig1"), std::string::npos);
    EXPECT_NE(report.find("Sig2"), std::string::npos);
    EXPECT_EQ(count_of(report, "Total document signed"), 1) << report; // the last one covers all
    EXPECT_TRUE(qpdf_check(second));
    // An update over the first signed file, which stays as it was.
    const std::string before = read_file(first);
    const std::string after = read_file(second);
    EXPECT_EQ(after.compare(0, before.size(), before), 0);
    // Only the part added by the second signing is searched: it must not write the name /Sig1
    // again.
    EXPECT_EQ(count_of(after.substr(before.size()), "/Sig1"), 0);
    PdfBaseDigSigDestroy(reinterpret_cast<PdfBaseDigSig*>(sig));
}

// The names replace the default numbering in the test output; googletest accepts only letters,
// digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Signings, PdfDigSigSecondTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "same_document" : "reopened");
                         });

// A file whose cross-reference offset is wrong cannot be extended by an update, so its signed copy
// is written whole. That works once; a second signing by the same document has to be refused and
// must create no file.
TEST_F(PdfDigSigTest, ADocumentSignedWholeIsNotSignedWholeAgain)
{
    std::string bytes = read_file(plain);
    // "startxref" and its newline are 10 characters, so the replaced character is the first digit
    // of the offset: 512 would become 912. The file keeps its length.
    bytes.replace(bytes.rfind("startxref\n") + 10, 1, "9"); // repaired on opening: no update possible
    const std::string damaged = dir.file("damaged.pdf");
    write_file(damaged, bytes);
    PdfDigSig* sig = pfx_signature(pfx);
    ASSERT_NE(sig, nullptr);
    PdfDoc* doc = open_path(damaged);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(sign(sig, doc, dir.file("first.pdf"))) << error_code();
    // Written whole again, the first signature would cover bytes that are gone.
    const std::string second = dir.file("second.pdf");
    EXPECT_FALSE(sign(sig, doc, second));
    EXPECT_EQ(error_code(), kPdfErrorWriteDocument);
    EXPECT_FALSE(std::filesystem::exists(second));
    PdfDocClose(doc);
    PdfBaseDigSigDestroy(reinterpret_cast<PdfBaseDigSig*>(sig));
}

// Files of several megabytes: the signed copy is digested while it is
// written, so these cover digests resumed from part of the way.
struct LargeCase {
    const char* name;
    bool damaged;    // the copy is written whole
    bool sign_twice; // the second signature over a signed file
    // Read only when sign_twice is set.
    bool same_document; // ... by the document that made the first
};

class PdfDigSigLargeTest : public PdfDigSigTest, public ::testing::WithParamInterface<LargeCase> {};

// Runs the signing on a file of over 3 MiB along each way of writing it, then checks the last
// signature with two tools. A digest that missed or repeated part of the data would fail in both.
TEST_P(PdfDigSigLargeTest, TheSignatureCoversWhatWasWritten)
{
    // The extra 12345 bytes keep the length off round sizes: 3158073 bytes are 771 blocks of 4096
    // and 57 bytes more, so the stream's data does not end on a block boundary.
    const std::string bulk(3 * 1024 * 1024 + 12345, 'x');
    std::string bytes = make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
                                  "<< /Length " + std::to_string(bulk.size()) + " >>\nstream\n" + bulk + "\nendstream"});
    if (GetParam().damaged)
        bytes.replace(bytes.rfind("startxref\n") + 10, 1, "9"); // the table is not where it says
    const std::string source = dir.file("large.pdf");
    write_file(source, bytes);
    PdfDigSig* sig = pfx_signature(pfx);
    ASSERT_NE(sig, nullptr);
    // Not const, because after a second signing the checks below turn to that file.
    std::string target = dir.file("large-signed.pdf");
    PdfDoc* doc = open_path(source);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(sign(sig, doc, target)) << error_code();
    if (GetParam().sign_twice) {
        const std::string second = dir.file("large-signed-twice.pdf");
        if (!GetParam().same_document) {
            PdfDocClose(doc);
            doc = open_path(target);
            ASSERT_NE(doc, nullptr);
        }
        ASSERT_TRUE(sign(sig, doc, second)) << error_code();
        target = second;
    }
    PdfDocClose(doc);
    // Every signature has to verify, but only the newest can cover the whole file, so the "Total
    // document signed" count stays 1 in either case.
    const int signatures = GetParam().sign_twice ? 2 : 1;
    const std::string report = output_of("pdfsig '" + target + "'");
    EXPECT_EQ(count_of(report, "Signature is Valid."), signatures) << report;
    EXPECT_EQ(count_of(report, "Total document signed"), 1) << report;
    EXPECT_TRUE(qpdf_check(target));
    // Disk space taken ahead for the copy stays within the file (one block
    // of the file system's own bookkeeping aside).
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // st_blocks counts units of 512 bytes. The limit rounds the size up to whole 4096-byte blocks
    // and allows one more: a file of 5000 bytes may take 8192 + 4096 = 12288 bytes, or 24 units.
    const long long block = 4096;
    EXPECT_LE(static_cast<long long>(info.st_blocks) * 512, (info.st_size + block - 1) / block * block + block);
    const std::string written = read_file(target);
    const Placed placed = last_signature(written);
    // The first range has to contain the large stream. As an assertion it also ends the test when
    // no ranges were found, before the values of -1 are used as positions below.
    ASSERT_GT(placed.b, 3 * 1024 * 1024);
    write_file(dir.file("covered.bin"), written.substr(0, static_cast<std::size_t>(placed.b)) +
                                            written.substr(static_cast<std::size_t>(placed.c)));
    write_file(dir.file("sig.der"), from_hex(placed.contents));
    const std::string verify = output_of("openssl cms -verify -binary -inform DER -noverify -in '" +
                                         dir.file("sig.der") + "' -content '" + dir.file("covered.bin") +
                                         "' -out /dev/null");
    EXPECT_NE(verify.find("Verification successful"), std::string::npos) << verify;
    PdfBaseDigSigDestroy(reinterpret_cast<PdfBaseDigSig*>(sig));
}

// The damaged file is signed only once here, since a document that has to be written whole refuses
// a second signature.
INSTANTIATE_TEST_SUITE_P(Writes, PdfDigSigLargeTest,
                         ::testing::Values(LargeCase{"update", false, false, false},
                                           LargeCase{"whole", true, false, false},
                                           LargeCase{"second_update", false, true, false},
                                           LargeCase{"second_update_same_document", false, true, true}),
                         [](const ::testing::TestParamInfo<LargeCase>& info) { return std::string(info.param.name); });

TEST_F(PdfDigSigTest, ALegacyPfxFileLoads)
{
    // The -legacy option makes openssl encrypt the file with older algorithms than its defaults.
    // An openssl that does not know the option fails, which gives an empty path and skips the
    // test.
    const std::string legacy = make_pfx(dir, "legacy", "-legacy");
    if (legacy.empty())
        GTEST_SKIP() << "openssl could not write a legacy file";
    PdfDigSig* sig = pfx_signature(legacy);
    ASSERT_NE(sig, nullptr) << error_code();
    PdfDoc* doc = open_path(plain);
    ASSERT_TRUE(sign(sig, doc, dir.file("legacy-signed.pdf")));
    PdfDocClose(doc);
    EXPECT_EQ(count_of(output_of("pdfsig '" + dir.file("legacy-signed.pdf") + "'"), "Signature is Valid."), 1);
    PdfBaseDigSigDestroy(reinterpret_cast<PdfBaseDigSig*>(sig));
}

// Each case stops at a different stage: the file cannot be opened, its content is no PKCS#12 data,
// the password does not fit, or the path is empty. A new signature object is made for each, so no
// case inherits state from another.
TEST_F(PdfDigSigTest, PfxFailuresHaveTheirCodes)
{
    write_file(dir.file("junk.pfx"), "not a PKCS#12 file");
    struct {
        std::string path;
        const char16_t* password;
        int code;
    } cases[] = {
        {dir.file("missing.pfx"), u"pw", kPdfErrorOpenPfx},
        {dir.file("junk.pfx"), u"pw", kPdfErrorImportPfx},
        {pfx, u"wrong", kPdfErrorReadPfx},
        {"", u"pw", kPdfErrorMalformedInput},
    };
    for (const auto& c : cases) {
        PdfDigSig* sig = PdfSDKCreateDigSig(GetPdfSDK());
        ASSERT_NE(sig, nullptr);
        EXPECT_FALSE(PdfDigSigSetPfxFile(sig, utf8_to_utf16(c.path).c_str(), c.password)) << c.path;
        EXPECT_EQ(error_code(), c.code) << c.path;
        // Nothing loaded: signing fails and writes no file.
        PdfDoc* doc = open_path(plain);
        const std::string target = dir.file("unsigned.pdf");
        EXPECT_FALSE(sign(sig, doc, target));
        // Signing without a key reports this one code, whichever error the loading gave before.
        EXPECT_EQ(error_code(), kPdfErrorImportPfx);
        EXPECT_FALSE(std::filesystem::exists(target));
        PdfDocClose(doc);
        PdfBaseDigSigDestroy(reinterpret_cast<PdfBaseDigSig*>(sig));
    }
}

// Passed to fixed_digest as its client data: it keeps the range sizes of the latest call and lets
// a test choose the answer. It has to outlive every signing that uses the procedure.
struct DigestRecord {
    std::vector<int> sizes;
    int answer = 3; // what the procedure reports it wrote
};

// Without an output buffer it returns 3, the number of bytes it needs. With one it writes "ABC" if
// there is room and returns record->answer, so a test can make the reported size differ from what
// was written.
int fixed_digest(int count, const std::uint8_t* const* chunks, const int* sizes, std::uint8_t* output, int output_size,
                 void* client_data)
{
    auto* record = static_cast<DigestRecord*>(client_data);
    // Replaces the sizes of any earlier call, so after a signing the record shows the last call
    // only.
    record->sizes.assign(sizes, sizes + count);
    (void)chunks;
    if (output && output_size >= 3) {
        output[0] = 'A';
        output[1] = 'B';
        output[2] = 'C';
    }
    return output ? record->answer : 3;
}

TEST_F(PdfDigSigTest, ACustomDigestSignsTheTwoRanges)
{
    PdfCustomDigSig* sig = PdfSDKCreateCustomDigSig(GetPdfSDK());
    ASSERT_NE(sig, nullptr);
    auto* base = reinterpret_cast<PdfBaseDigSig*>(sig);
    PdfDoc* doc = open_path(plain);
    const std::string target = dir.file("custom.pdf");
    // No digest procedure is registered yet, so there is nothing to sign with.
    EXPECT_FALSE(PdfBaseDigSigSignDoc(base, doc, utf8_to_utf16(target).c_str()));
    EXPECT_EQ(error_code(), kPdfErrorDigSigCallbacks);

    DigestRecord record;
    ASSERT_TRUE(PdfCustomDigSigRegisterDigestDataProc(sig, &fixed_digest, &record));
    ASSERT_TRUE(PdfBaseDigSigSignDoc(base, doc, utf8_to_utf16(target).c_str())) << error_code();
    const std::string bytes = read_file(target);
    const Placed placed = last_signature(bytes);
    // An assertion, because the next two checks index into the vector.
    ASSERT_EQ(record.sizes.size(), 2u);
    EXPECT_EQ(record.sizes[0], placed.b);
    EXPECT_EQ(record.sizes[1], placed.d);
    // The digest bytes A, B and C are 41, 42 and 43 in hex; the 00 after them is the first byte of
    // padding.
    EXPECT_EQ(placed.contents.substr(0, 8), "41424300");
    // Room for 3 bytes and the margin.
    EXPECT_EQ(placed.contents.size(), 2 * (3 + CPdfDigSigWidget::kMargin));
    EXPECT_TRUE(qpdf_check(target));

    // A size past the buffer is refused, and the target stays as it was.
    record.answer = 1 << 30;
    EXPECT_FALSE(PdfBaseDigSigSignDoc(base, doc, utf8_to_utf16(target).c_str()));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // The target exists already from the successful signing, so a failure must leave that file
    // byte for byte, not just avoid creating one.
    EXPECT_EQ(read_file(target), bytes);
    PdfDocClose(doc);
    PdfBaseDigSigDestroy(base);
}

TEST_F(PdfDigSigTest, TwoSignaturesOfOneDocumentAreNumbered)
{
    PdfCustomDigSig* sig = PdfSDKCreateCustomDigSig(GetPdfSDK());
    DigestRecord record;
    ASSERT_TRUE(PdfCustomDigSigRegisterDigestDataProc(sig, &fixed_digest, &record));
    auto* base = reinterpret_cast<PdfBaseDigSig*>(sig);
    // A password without a user name is refused. The signings below succeed afterwards, so the
    // refused call does not get in their way.
    EXPECT_FALSE(PdfBaseDigSigSetTimeStampServer(base, u"x", nullptr, u"p"));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDoc* doc = open_path(plain);
    ASSERT_TRUE(PdfBaseDigSigSignDoc(base, doc, utf8_to_utf16(dir.file("one.pdf")).c_str())) << error_code();
    ASSERT_TRUE(PdfBaseDigSigSignDoc(base, doc, utf8_to_utf16(dir.file("two.pdf")).c_str())) << error_code();
    PdfDocClose(doc);
    const std::string two = read_file(dir.file("two.pdf"));
    // The parentheses make this the field name as a PDF string. The second file contains both
    // names because it extends the first signed one.
    EXPECT_NE(two.find("(Sig1)"), std::string::npos);
    EXPECT_NE(two.find("(Sig2)"), std::string::npos);
    EXPECT_EQ(last_signature(two).contents.size(), 2 * (3 + CPdfDigSigWidget::kMargin));
    EXPECT_TRUE(qpdf_check(dir.file("two.pdf")));
    PdfBaseDigSigDestroy(base);
}

// One form of the input catalogue and the flags expected after signing. In SigFlags, 1 says that
// signatures exist and 2 that the file may only be appended to; 3 is both.
struct SigFlagsCase {
    const char* name;
    const char* form; // the catalogue's AcroForm entry, empty for none
    int flags;        // SigFlags of the signed copy
};

class PdfDigSigSigFlagsTest : public ::testing::TestWithParam<SigFlagsCase> {};

// A nonzero value already in the form is kept, even when it is only one of the two bits. A zero, a
// missing entry or a missing form gets 3.
TEST_P(PdfDigSigSigFlagsTest, AnAcroFormKeepsItsSignatureFlagsOrGetsThree)
{
    const SigFlagsCase& c = GetParam();
    TempDir dir;
    const std::string source = dir.file("form.pdf");
    write_file(source, make_pdf({std::string("<< /Type /Catalog /Pages 2 0 R ") + c.form + " >>",
                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>"}));
    PdfCustomDigSig* sig = PdfSDKCreateCustomDigSig(GetPdfSDK());
    DigestRecord record;
    ASSERT_TRUE(PdfCustomDigSigRegisterDigestDataProc(sig, &fixed_digest, &record));
    PdfDoc* doc = open_path(source);
    ASSERT_NE(doc, nullptr);
    const std::string target = dir.file("signed.pdf");
    ASSERT_TRUE(sign(sig, doc, target)) << error_code();
    PdfDocClose(doc);
    const std::string bytes = read_file(target);
    // An update leaves the original catalogue in place earlier in the file, so the last entry is
    // the one in force.
    const auto at = bytes.rfind("/SigFlags");
    ASSERT_NE(at, std::string::npos);
    // "/SigFlags" has 9 characters, so atoi starts right after the name and skips the space.
    EXPECT_EQ(std::atoi(bytes.c_str() + at + 9), c.flags);
    EXPECT_TRUE(qpdf_check(target));
    PdfBaseDigSigDestroy(reinterpret_cast<PdfBaseDigSig*>(sig));
}

INSTANTIATE_TEST_SUITE_P(Forms, PdfDigSigSigFlagsTest,
                         ::testing::Values(SigFlagsCase{"signatures_exist", "/AcroForm << /Fields [] /SigFlags 1 >>", 1},
                                           SigFlagsCase{"append_only", "/AcroForm << /Fields [] /SigFlags 2 >>", 2},
                                           SigFlagsCase{"no_flags_set", "/AcroForm << /Fields [] /SigFlags 0 >>", 3},
                                           SigFlagsCase{"flags_missing", "/AcroForm << /Fields [] >>", 3},
                                           SigFlagsCase{"no_form", "", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PdfDigSigTest, AnEncryptedDocumentIsNotSigned)
{
    const std::string locked = dir.file("locked.pdf");
    // The user password is empty, so the document opens without one and the refusal comes from
    // signing, not from opening.
    if (std::system(("qpdf --encrypt '' owner 256 -- '" + plain + "' '" + locked + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "qpdf could not encrypt";
    PdfDigSig* sig = pfx_signature(pfx);
    PdfDoc* doc = open_path(locked);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(sign(sig, doc, dir.file("locked-signed.pdf")));
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    EXPECT_FALSE(std::filesystem::exists(dir.file("locked-signed.pdf")));
    PdfDocClose(doc);
    PdfBaseDigSigDestroy(reinterpret_cast<PdfBaseDigSig*>(sig));
}

TEST_F(PdfDigSigTest, NullArgumentsAreRefused)
{
    PdfDigSig* sig = pfx_signature(pfx);
    auto* base = reinterpret_cast<PdfBaseDigSig*>(sig);
    EXPECT_FALSE(PdfBaseDigSigSetReason(base, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // The document is checked before anything is written; no target appears for this call or the
    // next.
    EXPECT_FALSE(PdfBaseDigSigSignDoc(base, nullptr, u"x.pdf"));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDoc* doc = open_path(plain);
    EXPECT_FALSE(PdfBaseDigSigSignDoc(base, doc, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(doc);
    PdfBaseDigSigDestroy(base);
}

// A time-stamp server on 127.0.0.1 answering one request: with a token
// signed by the TSA key, or with bytes that are no reply.
class FakeTimeStampServer {
public:
    FakeTimeStampServer(const std::string& key_path, const std::string& cert_path, bool garbage) : _garbage(garbage)
    {
        // A file that cannot be read leaves the pointer null, which ready() reports.
        if (FILE* f = std::fopen(key_path.c_str(), "r")) {
            _key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
            std::fclose(f);
        }
        if (FILE* f = std::fopen(cert_path.c_str(), "r")) {
            _cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
            std::fclose(f);
        }
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing the address leaves the port at 0, which asks the system for any free port, so
        // tests running at the same time do not collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The steps run in order and stop at the first failure; _port is set only when all three
        // succeed. getsockname reads back the port the system chose.
        if (bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(_listener, 1) == 0 &&
            getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            _port = ntohs(address.sin_port);
        // Started last, because serve() reads the key, the certificate and the listener, which
        // have to be set by then.
        _thread = std::thread([this] { serve(); });
    }
    // The thread has to end before the listener is closed and the keys are freed, since serve()
    // uses them. If no client ever connects, this waits until the poll in serve() times out.
    ~FakeTimeStampServer()
    {
        finish();
        close(_listener);
        EVP_PKEY_free(_key);
        X509_free(_cert);
    }
    bool ready() const { return _port != 0 && _key && _cert; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/tsa"; }
    // Waits for the server to end (the bytes on the socket tell no thread
    // checker that it wrote); then what the request said.
    const std::string& finish()
    {
        // The check allows repeated calls: a test calls finish() itself and the destructor calls
        // it again, and a second join would throw.
        if (_thread.joinable())
            _thread.join();
        return _head;
    }

private:
    // Runs on its own thread and handles one connection: collects the request head and body,
    // builds a reply and closes. Every early return leaves _head empty.
    void serve()
    {
        pollfd wait{_listener, POLLIN, 0};
        // Waits at most 20 seconds, so a signing that never connects cannot block finish() for
        // good.
        if (poll(&wait, 1, 20000) != 1)
            return;
        const int peer = accept(_listener, nullptr, nullptr);
        if (peer < 0)
            return;
        std::string request;
        std::array<char, 4096> chunk{};
        std::size_t body_size = 0;
        // A request may arrive in several pieces, so each pass looks again for the blank line
        // after the head, and then for as many body bytes as the head announces.
        for (;;) {
            const auto end = request.find("\r\n\r\n");
            if (end != std::string::npos) {
                _head = request.substr(0, end);
                std::string lower = _head;
                // Header names may come in any case, so the search uses a lower-case copy; _head
                // keeps the original, as tests compare its values.
                std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
                const auto length = lower.find("content-length:");
                // "content-length:" is 15 characters long, and stoul skips the space after it.
                // Without the header the body counts as empty.
                if (length != std::string::npos)
                    body_size = std::stoul(lower.substr(length + 15));
                // A head of 100 characters with a body of 60 needs 100 + 4 + 60 = 164 bytes, the 4
                // being the blank line's characters.
                if (request.size() >= end + 4 + body_size) {
                    request = request.substr(end + 4, body_size);
                    break;
                }
            }
            const ssize_t got = recv(peer, chunk.data(), chunk.size(), 0);
            // A closed connection or an error ends the reading; a reply is still sent for whatever
            // arrived.
            if (got <= 0)
                break;
            request.append(chunk.data(), static_cast<std::size_t>(got));
        }
        // The garbage goes out with the same status and content type as a real token, so the
        // client can only notice it by parsing the body.
        std::string reply = "not a time stamp";
        if (!_garbage) {
            TS_RESP_CTX* ctx = TS_RESP_CTX_new();
            TS_RESP_CTX_set_signer_cert(ctx, _cert);
            TS_RESP_CTX_set_signer_key(ctx, _key);
            ASN1_OBJECT* policy = OBJ_txt2obj("1.2.3.4.1", 1);
            TS_RESP_CTX_set_def_policy(ctx, policy);
            // The context keeps its own copy of the policy, so this one is freed here.
            ASN1_OBJECT_free(policy);
            // Requests hashed with anything but SHA-256 get a response that refuses them, without
            // a token.
            TS_RESP_CTX_add_md(ctx, EVP_sha256());
            BIO* in = BIO_new_mem_buf(request.data(), static_cast<int>(request.size()));
            TS_RESP* response = TS_RESP_create_response(ctx, in);
            unsigned char* der = nullptr;
            // With der null, the call allocates the buffer itself, which is why OPENSSL_free
            // follows. Without a response the size is 0 and the reply is empty.
            const int size = response ? i2d_TS_RESP(response, &der) : 0;
            reply.assign(reinterpret_cast<char*>(der), static_cast<std::size_t>(std::max(size, 0)));
            OPENSSL_free(der);
            TS_RESP_free(response);
            BIO_free(in);
            TS_RESP_CTX_free(ctx);
        }
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/timestamp-reply\r\nContent-Length: " +
                                   std::to_string(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply;
        // The flag keeps a client that has already closed the connection from ending the whole
        // test program with SIGPIPE.
        send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(peer);
    }

    bool _garbage;
    EVP_PKEY* _key = nullptr;
    X509* _cert = nullptr;
    int _listener = -1;
    int _port = 0;
    // Written by the server thread; other code reads it only through finish(), after the join.
    std::string _head;
    std::thread _thread;
};

// Writes two lower-case digits per byte, high half first: 0xAB gives "ab". This is the form that
// openssl's -digest option reads.
std::string to_hex(const unsigned char* data, std::size_t size)
{
    std::string text;
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 15];
    }
    return text;
}

// Signs with a working time-stamp server, then takes the token out of the signature and lets
// openssl check it against a hash computed here on its own.
TEST_F(PdfDigSigTest, ATimeStampServerStampsTheSignatureValue)
{
    const std::string tsa_key = dir.file("tsa.key");
    const std::string tsa_crt = dir.file("tsa.crt");
    // The certificate needs this extended key usage, marked critical: OpenSSL accepts no other as
    // a time-stamp signer.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + tsa_key + "' -out '" + tsa_crt +
                             "' -subj /CN=TSA -days 2 -addext extendedKeyUsage=critical,timeStamping >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "openssl could not make a TSA certificate";
    PdfDigSig* sig = pfx_signature(pfx);
    auto* base = reinterpret_cast<PdfBaseDigSig*>(sig);
    const std::string target = dir.file("stamped.pdf");
    {
        FakeTimeStampServer server(tsa_key, tsa_crt, false);
        ASSERT_TRUE(server.ready());
        ASSERT_TRUE(PdfBaseDigSigSetTimeStampServer(base, utf8_to_utf16(server.url()).c_str(), u"user", u"secret"));
        PdfDoc* doc = open_path(plain);
        EXPECT_TRUE(sign(sig, doc, target)) << error_code();
        PdfDocClose(doc);
        // The user name and password given above have to arrive as a Basic authorization header.
        // finish() waits for the thread, so the head is complete when it is searched.
        EXPECT_NE(server.finish().find("Authorization: Basic dXNlcjpzZWNyZXQ="), std::string::npos);
    }
    EXPECT_EQ(count_of(output_of("pdfsig '" + target + "'"), "Signature is Valid."), 1);
    EXPECT_TRUE(qpdf_check(target));
    // Two digits per byte: the reservation has to grow by the room for a token, not only hold the
    // signature.
    EXPECT_GT(last_signature(read_file(target)).contents.size(), 2u * CPdfDigSigWidget::kTimeStampRoom);
    EXPECT_EQ(read_file(target).find("secret"), std::string::npos);

    // The token stamps the hash of the signature value; openssl accepts it.
    const std::string der = from_hex(last_signature(read_file(target)).contents);
    // The padding zeros are still at the end of der; d2i_PKCS7 reads the length in the DER header
    // and stops there.
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.data());
    PKCS7* p7 = d2i_PKCS7(nullptr, &cursor, static_cast<long>(der.size()));
    ASSERT_NE(p7, nullptr);
    // The signer and the token are borrowed from p7, so p7 is freed only after the token was
    // written out and the signature value hashed.
    PKCS7_SIGNER_INFO* signer = sk_PKCS7_SIGNER_INFO_value(PKCS7_get_signer_info(p7), 0);
    // The token is an unsigned attribute, since it is made from the signature value and can only
    // be added afterwards.
    ASN1_TYPE* token = PKCS7_get_attribute(signer, NID_id_smime_aa_timeStampToken);
    ASSERT_NE(token, nullptr);
    ASSERT_EQ(token->type, V_ASN1_SEQUENCE);
    // For a sequence, OpenSSL keeps the complete encoding with its header, so these bytes form a
    // token file as they are.
    write_file(dir.file("token.der"), std::string(reinterpret_cast<const char*>(token->value.sequence->data),
                                                  static_cast<std::size_t>(token->value.sequence->length)));
    std::array<unsigned char, 32> hash{};
    unsigned int hash_size = 0;
    EVP_Digest(signer->enc_digest->data, static_cast<std::size_t>(signer->enc_digest->length), hash.data(), &hash_size,
               EVP_sha256(), nullptr);
    PKCS7_free(p7);
    // With -token_in the input is the bare token, not a whole server response. The TSA certificate
    // is self-signed, so it serves as its own authority.
    const std::string verify = output_of("openssl ts -verify -token_in -in '" + dir.file("token.der") + "' -digest " +
                                         to_hex(hash.data(), hash_size) + " -CAfile '" + tsa_crt + "'");
    EXPECT_NE(verify.find("Verification: OK"), std::string::npos) << verify;
    PdfBaseDigSigDestroy(base);
}

TEST_F(PdfDigSigTest, TimeStampFailuresLeaveNoFile)
{
    const std::string tsa_key = dir.file("tsa.key");
    const std::string tsa_crt = dir.file("tsa.crt");
    // No key usage is asked for here, because this server only sends garbage and never signs a
    // token.
    std::system(("openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + tsa_key + "' -out '" + tsa_crt +
                 "' -subj /CN=TSA -days 2 >/dev/null 2>&1")
                    .c_str());
    PdfDigSig* sig = pfx_signature(pfx);
    auto* base = reinterpret_cast<PdfBaseDigSig*>(sig);
    const std::string target = dir.file("stamped.pdf");
    PdfDoc* doc = open_path(plain);
    std::string closed_url;
    {
        // A port that nothing listens on any more.
        FakeTimeStampServer server(tsa_key, tsa_crt, true);
        // Kept for the second attempt: when this block ends, the destructor closes the listener
        // and the address refuses connections.
        closed_url = server.url();
        ASSERT_TRUE(PdfBaseDigSigSetTimeStampServer(base, utf8_to_utf16(server.url()).c_str(), u"", u""));
        EXPECT_FALSE(sign(sig, doc, target));
        // The server was reached but its answer could not be read, which has a different code from
        // a server that could not be asked.
        EXPECT_EQ(error_code(), kPdfErrorReadTimestamp);
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    ASSERT_TRUE(PdfBaseDigSigSetTimeStampServer(base, utf8_to_utf16(closed_url).c_str(), u"", u""));
    EXPECT_FALSE(sign(sig, doc, target));
    EXPECT_EQ(error_code(), kPdfErrorSendTimestamp);
    EXPECT_FALSE(std::filesystem::exists(target));
    // Only web addresses are asked.
    ASSERT_TRUE(PdfBaseDigSigSetTimeStampServer(base, utf8_to_utf16("file://" + plain).c_str(), u"", u""));
    // The address names a file that exists, so the refusal is due to the kind of address and not
    // to a missing file.
    EXPECT_FALSE(sign(sig, doc, target));
    EXPECT_EQ(error_code(), kPdfErrorSendTimestamp);
    // The failed signings left no field behind: the next one is the first.
    ASSERT_TRUE(PdfBaseDigSigSetTimeStampServer(base, u"", u"", u""));
    // The empty address set just above turns time stamps off, so this signing needs no server.
    ASSERT_TRUE(sign(sig, doc, target)) << error_code();
    const std::string report = output_of("pdfsig '" + target + "'");
    EXPECT_EQ(count_of(report, "Signature is Valid."), 1) << report;
    EXPECT_EQ(count_of(report, "Total document signed"), 1) << report;
    EXPECT_EQ(count_of(read_file(target), "(Sig"), 1); // Sig1 alone
    EXPECT_TRUE(qpdf_check(target));
    PdfDocClose(doc);
    PdfBaseDigSigDestroy(base);
}

TEST_F(PdfDigSigTest, TheRootFreesLiveSignaturesAtItsEnd)
{
    PdfDigSig* pfx_sig = pfx_signature(pfx);
    ASSERT_NE(pfx_sig, nullptr);
    PdfCustomDigSig* custom = PdfSDKCreateCustomDigSig(GetPdfSDK());
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(PdfBaseDigSigSetTimeStampServer(reinterpret_cast<PdfBaseDigSig*>(custom), u"http://x/", u"u", u"p"));
    PdfDoc* doc = open_path(plain);
    ASSERT_TRUE(sign(pfx_sig, doc, dir.file("signed.pdf")));
    // The test releases neither signature nor the document itself: ending the root has to take
    // care of the signatures, one used and one not. None of the three handles may be used after
    // this.
    PdfSDKDestroy(GetPdfSDK());
    // A fresh root makes new ones.
    PdfDigSig* again = PdfSDKCreateDigSig(GetPdfSDK());
    ASSERT_NE(again, nullptr);
    PdfBaseDigSigDestroy(reinterpret_cast<PdfBaseDigSig*>(again));
}

TEST(PdfDigSigTimeTest, TheSigningTimeKeepsTheOffsetsHoursAndMinutes)
{
    const char* old = std::getenv("TZ");
    // Copied, because setenv may invalidate the text that getenv returned. Afterwards old only
    // tells whether the variable was set at all.
    const std::string kept = old ? old : "";
    // In a TZ value the sign is reversed: KVT-10 is ten hours ahead of UTC, so 23:30 becomes 09:30
    // on the next day with the offset +10'00', here also crossing into the next month. KVT+03 is
    // three hours behind and gives 20:30 with -03'00'.
    struct {
        const char* zone;
        const char* expected;
    } cases[] = {
        // 2027-01-31 23:30:00 UTC
        {"UTC0", "D:20270131233000+00'00'"},
        {"KVT-10", "D:20270201093000+10'00'"},
        {"KVT-05:30", "D:20270201050000+05'30'"},
        {"KVT+03", "D:20270131203000-03'00'"},
    };
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        // Makes the C library read the changed variable before the time is converted.
        tzset();
        EXPECT_EQ(pdf_signing_time(1801438200), c.expected) << c.zone;
    }
    // An unset variable means the system's zone but an empty one means UTC, so the two are
    // restored differently. The last tzset applies the old zone for the tests that follow.
    if (old)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace

} // namespace pdf_dig_sig_test
