// Password security: files saved with a standard handler open in qpdf,
// pdfinfo and the engine with their passwords only; handlers read from
// opened files report their parameters; owner access follows the password
// that opened the file.
#include "PdfCorpus.h"
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"

#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pdf_security_handler_test {

namespace {

using namespace kv_test;

// What command prints on stdout (passwords come in through the environment).
std::string output_of(const std::string& command)
{
    // Stays empty when the command cannot start, so a search for an expected line in the result
    // then fails and no case passes by accident.
    std::string text;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        std::array<char, 512> chunk{};
        // fgets stops at a newline or after 511 characters, so a longer line arrives in pieces
        // that the append joins again.
        while (std::fgets(chunk.data(), chunk.size(), pipe))
            text += chunk.data();
        pclose(pipe);
    }
    return text;
}

// Returns qpdf's report as plain text for the tests to search. The path stands in single quotes,
// so a folder name with spaces works but one with a single quote does not.
std::string show_encryption(const std::string& path, const std::string& password)
{
    return output_of("qpdf --show-encryption" + password_option("--password=", password) + " '" + path + "'");
}

// Judges by exit status alone, with all output thrown away. The option text brings its own
// separator, as in "-upw " with its trailing space, because pdfinfo takes the password as a
// separate argument, while qpdf's "--password=" is joined to it.
bool pdfinfo_opens(const std::string& path, const char* option, const std::string& password)
{
    return std::system(("pdfinfo" + password_option(option, password) + " '" + path + "' >/dev/null 2>&1").c_str()) == 0;
}

// A null password means that none is given. The caller closes the document it gets. On failure the
// result is null and the reason must be read through error_code() before another call can replace
// it.
PdfDoc* open_path(const std::string& path, const char16_t* password = nullptr)
{
    const std::u16string wpath = utf8_to_utf16(path);
    return PdfSDKOpenDoc(GetPdfSDK(), wpath.c_str(), password);
}

// One row holds both what goes into the handler and what has to come out. The method numbers 1, 2
// and 3 select RC4, AESv2 and AESv3, and the permissions are the raw bit mask, with -1 granting
// everything.
struct SaveCase {
    const char* name;
    int method;
    int permissions;
    const char16_t* user;
    const char16_t* owner;
    const char* revision; // qpdf's "R = " line
    const char* permission_line;
    const char* method_line; // qpdf's stream method (none for V 2)
};

// Empty on purpose: it only ties the SaveCase parameter to the fixture name used by TEST_P and the
// instantiation below.
class PdfSecuritySaveTest : public testing::TestWithParam<SaveCase> {};

// Saves a plain two-page file with the row's handler, closes everything, then judges only the file
// on disk: first with qpdf, then with pdfinfo, last by opening it again with the engine. Nothing
// held in memory from the save can therefore hide a bad file.
TEST_P(PdfSecuritySaveTest, WritesAFileOthersOpenWithItsPasswords)
{
    const SaveCase& c = GetParam();
    TempDir dir;
    const std::string plain = dir.file("plain.pdf");
    const std::string target = dir.file("secured.pdf");
    write_file(plain, n_page_pdf(2));
    PdfDoc* doc = open_path(plain);
    ASSERT_NE(doc, nullptr);
    // The second value is 4 in each row, yet the expected revisions are 3, 4 and 6, so the
    // revision written to the file follows the method and not this number.
    const PdfStandardSecurityParams params{c.permissions, 4, c.method, 1};
    PdfStandardSecurityHandler* handler = PdfSDKCreateStandardSecurityHandler(GetPdfSDK(), c.user, c.owner, &params);
    ASSERT_NE(handler, nullptr);
    // The handle types are opaque to the caller, so a standard handler is passed as the general
    // type by a cast, and cast back when its parameters are read.
    ASSERT_TRUE(PdfDocSetSecurityHandler(doc, reinterpret_cast<PdfSecurityHandler*>(handler)));
    EXPECT_EQ(PdfDocGetSecurityHandler(doc), reinterpret_cast<PdfSecurityHandler*>(handler));
    ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(target).c_str(), 0));
    PdfDocClose(doc);
    PdfSecurityHandlerDestroy(reinterpret_cast<PdfSecurityHandler*>(handler));

    const std::string user = to_utf8(c.user);
    const std::string owner = to_utf8(c.owner);
    const std::string shown = show_encryption(target, owner);
    // The newline closes the match, so an expected "3" cannot be satisfied by a longer number that
    // starts with 3.
    EXPECT_NE(shown.find(std::string("R = ") + c.revision + "\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find(c.permission_line), std::string::npos) << shown;
    // The RC4 rows carry null here and skip the check, as a std::string must not be built from a
    // null pointer.
    if (c.method_line) {
        EXPECT_NE(shown.find(std::string("stream encryption method: ") + c.method_line), std::string::npos) << shown;
    }
    // Both passwords have to work independently: the user password and the owner password each
    // unlock the same file key.
    EXPECT_TRUE(qpdf_check(target, user));
    EXPECT_TRUE(qpdf_check(target, owner));
    // pdfinfo hands its argument's bytes on as they are: ASCII only.
    if (std::string(c.name).find("non_ascii") == std::string::npos) {
        EXPECT_TRUE(pdfinfo_opens(target, "-upw ", user));
        EXPECT_TRUE(pdfinfo_opens(target, "-opw ", owner));
    }

    // A wrong password must yield no document at all, not one with unreadable content. The error
    // is read directly after the failed open, before the good opens below.
    EXPECT_EQ(open_path(target, u"wrong"), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorInvalidPassword);
    for (const char16_t* password : {c.user, c.owner}) {
        PdfDoc* reopened = open_path(target, password);
        ASSERT_NE(reopened, nullptr);
        // Two is the page count of the plain file written at the start.
        EXPECT_EQ(PdfDocGetNumPages(reopened), 2);
        auto* read = reinterpret_cast<PdfStandardSecurityHandler*>(PdfDocGetSecurityHandler(reopened));
        ASSERT_NE(read, nullptr);
        // Zeroed first, so a field that the call leaves unset shows up as a mismatch and not as a
        // leftover value.
        PdfStandardSecurityParams got{};
        ASSERT_TRUE(PdfStandardSecurityHandlerGetParams(read, &got));
        EXPECT_EQ(got.encrypt_method, c.method);
        // Only the bits in 0xF3C are taken from the caller; the reserved ones are forced on and
        // the lowest two come back as zero. With -1 this gives 0xFFFFFFFC, which is -4. With 0x804
        // cleared, 0xF3C shrinks to 0x738 and the result is 0xFFFFF7F8, which is -2056.
        EXPECT_EQ(got.permissions, (c.permissions & 0xF3C) | static_cast<int>(0xFFFFF0C0u));
        PdfDocClose(reopened);
    }
}

// These two texts are matched against qpdf's own wording, so a change in its report breaks the
// rows that use them without any change in the engine.
const char* const kAllowed = "modify anything: allowed";
const char* const kNoPrint = "print high resolution: not allowed";

// The mask 0x804 joins the two print bits of the PDF permissions, 0x4 for printing and 0x800 for
// high quality, so clearing it forbids both. The row names matter twice: they become test names,
// which allow only letters, digits and underscores, and a name containing "non_ascii" switches the
// pdfinfo checks off.
INSTANTIATE_TEST_SUITE_P(
    Methods, PdfSecuritySaveTest,
    testing::Values(SaveCase{"rc4", 1, -1, u"user", u"owner", "3", kAllowed, nullptr},
                    SaveCase{"aes128", 2, -1 & ~0x804, u"user", u"owner", "4", kNoPrint, "AESv2"},
                    SaveCase{"aes256", 3, -1, u"user", u"owner", "6", kAllowed, "AESv3"},
                    SaveCase{"aes256_restricted", 3, -1 & ~0x804, u"user", u"owner", "6", kNoPrint, "AESv3"},
                    SaveCase{"rc4_non_ascii", 1, -1, u"gr\u00fc\u00dfe", u"\u00e9t\u00e9", "3", kAllowed, nullptr},
                    SaveCase{"aes256_non_ascii", 3, -1, u"gr\u00fc\u00dfe", u"\u00e9t\u00e9", "6", kAllowed, "AESv3"}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

// Page counts touch no stream data, so this test compares the bytes themselves, once as qpdf
// decrypts them and once as the engine reads them back.
TEST(PdfSecurityHandlerTest, AesStreamDataDecryptsElsewhereToWhatWasSaved)
{
    // Longer than one block of the writer's cipher and not a multiple of
    // the AES block; unfiltered (deflated on save) and filtered streams.
    std::string bulk;
    // The loop stops at the first line that reaches 200001 bytes and so usually overshoots; the
    // resize cuts the text to the exact length. The changing number keeps the lines from being all
    // alike, so misplaced data is more likely to show.
    for (int i = 0; bulk.size() < 200001; ++i)
        bulk += "0 0 1 rg " + number_text(i % 97) + " 10 50 50 re f\n";
    bulk.resize(200001);
    const std::string raw = "4B7652617753747265616D>"; // "KvRawStream"
    TempDir dir;
    const std::string plain = dir.file("plain.pdf");
    // make_pdf numbers the objects in list order, so the bulk stream is object 4 and the hex
    // stream is object 5. The page refers to both by those numbers, and a new object placed before
    // them would shift the references.
    write_file(plain, make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R 5 0 R] >>",
                                "<< /Length " + number_text(static_cast<long long>(bulk.size())) + " >>\nstream\n" +
                                    bulk + "\nendstream",
                                "<< /Length " + number_text(static_cast<long long>(raw.size())) +
                                    " /Filter /ASCIIHexDecode >>\nstream\n" + raw + "\nendstream"}));
    // Both AES methods run on the same plain file, and the trace names the method that failed.
    for (const int method : {2, 3}) {
        SCOPED_TRACE(method);
        PdfDoc* doc = open_path(plain);
        ASSERT_NE(doc, nullptr);
        const PdfStandardSecurityParams params{-1, 4, method, 1};
        auto* handler = PdfSDKCreateStandardSecurityHandler(GetPdfSDK(), u"user", u"owner", &params);
        ASSERT_TRUE(PdfDocSetSecurityHandler(doc, reinterpret_cast<PdfSecurityHandler*>(handler)));
        const std::string target = dir.file("aes" + number_text(method) + ".pdf");
        ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(target).c_str(), kSaveFull)) << error_code();
        // The document goes first and the handler after it, so the handler is no longer attached
        // to an open document when it is destroyed.
        PdfDocClose(doc);
        PdfSecurityHandlerDestroy(reinterpret_cast<PdfSecurityHandler*>(handler));
        // The hex text would still be found here if the filtered stream had been copied to the
        // output without encryption.
        EXPECT_EQ(read_file(target).find(raw), std::string::npos);

        const std::string clear = dir.file("clear.pdf");
        // qpdf also reports a nonzero status for mere warnings, so a file that is readable but
        // slightly damaged fails here too. The target clear.pdf is overwritten by the second
        // method.
        ASSERT_EQ(std::system(("qpdf --password=user --decrypt --stream-data=uncompress '" + target + "' '" + clear +
                               "' >/dev/null 2>&1").c_str()),
                  0);
        const std::string decrypted = read_file(clear);
        // Uncompressing removes the filters, so the bulk text appears as it was written and the
        // hex stream appears as its decoded letters.
        EXPECT_NE(decrypted.find(bulk), std::string::npos);
        EXPECT_NE(decrypted.find("KvRawStream"), std::string::npos);
        PdfDoc* reopened = open_path(target, u"user");
        ASSERT_NE(reopened, nullptr);
        // Looking up object 4 relies on the full save keeping the object numbers of the plain
        // file.
        PdsStream* content = reinterpret_cast<PdsStream*>(PdfDocGetObjectById(reopened, 4));
        ASSERT_NE(content, nullptr);
        // The buffer takes the size that the stream reports, so a wrong size is caught as well:
        // the comparison below then meets a string of another length.
        std::string read(static_cast<std::size_t>(PdsStreamGetSize(content)), '\0');
        ASSERT_TRUE(PdsStreamRead(content, 0, reinterpret_cast<uint8_t*>(read.data()), static_cast<int>(read.size())));
        EXPECT_EQ(read, bulk);
        PdfDocClose(reopened);
    }
}

// Three different ways to ask for no protection must end in the same result: method 0 despite two
// passwords, AES with both passwords empty, and no handler at all. Setting a null handler is
// expected to succeed like any other.
TEST(PdfSecurityHandlerTest, NoMethodNoPasswordsOrANullHandlerSaveUnencrypted)
{
    TempDir dir;
    const std::string plain = dir.file("plain.pdf");
    write_file(plain, n_page_pdf(1));
    const PdfStandardSecurityParams none{-1, 4, 0, 1};
    const PdfStandardSecurityParams aes{-1, 4, 3, 1};
    struct {
        const PdfStandardSecurityParams* params;
        const char16_t* user;
        const char16_t* owner;
    } cases[] = {{&none, u"user", u"owner"}, {&aes, u"", u""}, {nullptr, nullptr, nullptr}};
    for (const auto& c : cases) {
        // The same name serves each case, so the save has to replace the file left by the case
        // before.
        const std::string target = dir.file("out.pdf");
        PdfDoc* doc = open_path(plain);
        ASSERT_NE(doc, nullptr);
        PdfStandardSecurityHandler* handler =
            c.params ? PdfSDKCreateStandardSecurityHandler(GetPdfSDK(), c.user, c.owner, c.params) : nullptr;
        ASSERT_TRUE(PdfDocSetSecurityHandler(doc, reinterpret_cast<PdfSecurityHandler*>(handler)));
        ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(target).c_str(), 0));
        PdfDocClose(doc);
        // Asked with an empty password, qpdf has to state outright that there is no encryption;
        // merely opening without a password would not prove it, since a file with an empty user
        // password opens that way too.
        EXPECT_NE(show_encryption(target, "").find("File is not encrypted"), std::string::npos);
        EXPECT_TRUE(qpdf_check(target));
        // The last case has no handler, so there is nothing to destroy.
        if (handler)
            PdfSecurityHandlerDestroy(reinterpret_cast<PdfSecurityHandler*>(handler));
    }
}

// Files qpdf encrypts with user "user" and owner "owner".
std::string qpdf_encrypted(const TempDir& dir, const std::string& arguments)
{
    // Both names are fixed, so a second call with the same folder overwrites the files of the
    // first.
    const std::string plain = dir.file("plain.pdf");
    const std::string locked = dir.file("locked.pdf");
    write_file(plain, n_page_pdf(1));
    // The arguments begin with the key length, for example "256 --print=none", because qpdf
    // expects it right after the two passwords; the "--" ends the encryption options before the
    // file names. Weak crypto is allowed explicitly for the 128-bit RC4 row.
    const std::string command = "qpdf --allow-weak-crypto --encrypt user owner " + arguments + " -- '" + plain +
                                "' '" + locked + "' 2>/dev/null";
    // An empty path tells the caller that qpdf failed, and the tests using it then skip instead of
    // blaming the engine.
    return std::system(command.c_str()) == 0 ? locked : std::string();
}

// Covers the handler's read side on a file that another program encrypted, then the refusals, and
// finally a handler made by hand that belongs to no document.
TEST(PdfSecurityHandlerTest, AnOpenedFilesHandlerReportsItsEncryption)
{
    TempDir dir;
    const std::string path = qpdf_encrypted(dir, "256 --print=none");
    if (path.empty())
        GTEST_SKIP() << "qpdf could not encrypt";
    PdfDoc* doc = open_path(path, u"user");
    ASSERT_NE(doc, nullptr);
    auto* handler = reinterpret_cast<PdfStandardSecurityHandler*>(PdfDocGetSecurityHandler(doc));
    ASSERT_NE(handler, nullptr);
    auto* base = reinterpret_cast<PdfSecurityHandler*>(handler);
    // A null buffer asks for the length only. The answer 8 counts the letters of "Standard"
    // without a terminator, and the call with a real buffer returns the same number.
    EXPECT_EQ(PdfSecurityHandlerGetFilter(base, nullptr, 0), 8);
    char16_t filter[16] = {};
    EXPECT_EQ(PdfSecurityHandlerGetFilter(base, filter, 16), 8);
    EXPECT_EQ(std::u16string(filter), u"Standard");
    PdfStandardSecurityParams params{};
    ASSERT_TRUE(PdfStandardSecurityHandlerGetParams(handler, &params));
    EXPECT_EQ(params.encrypt_method, 3);
    EXPECT_EQ(params.revision, 6);
    // Forbidding printing in qpdf has to clear both print bits, not just the basic one.
    EXPECT_EQ(params.permissions & 0x804, 0);
    EXPECT_TRUE(PdfStandardSecurityHandlerHasPassword(handler, kPermissionLevelUser));
    // True although the file was opened with the user password, so the answer does not depend on
    // the owner password having been supplied.
    EXPECT_TRUE(PdfStandardSecurityHandlerHasPassword(handler, kPermissionLevelOwner));
    // An unsupported level gives false plus an error, which lets a caller tell it from a plain "no
    // password".
    EXPECT_FALSE(PdfStandardSecurityHandlerHasPassword(handler, 2));
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    EXPECT_FALSE(PdfStandardSecurityHandlerGetParams(handler, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Destroying a handle the root did not list leaves the document's alone.
    PdfSecurityHandlerDestroy(base);
    EXPECT_EQ(PdfDocGetSecurityHandler(doc), base);
    PdfDocClose(doc);

    const PdfStandardSecurityParams none{-1, 4, 0, 1};
    // Null parameters are refused, whereas method 0 just below is a valid request that produces a
    // handler.
    EXPECT_EQ(PdfSDKCreateStandardSecurityHandler(GetPdfSDK(), u"", u"", nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfStandardSecurityHandler* made = PdfSDKCreateStandardSecurityHandler(GetPdfSDK(), u"", u"", &none);
    ASSERT_NE(made, nullptr);
    // An empty string counts as having no password, so the handler created with two of them
    // reports none until one is set.
    EXPECT_FALSE(PdfStandardSecurityHandlerHasPassword(made, kPermissionLevelUser));
    PdfStandardSecurityHandlerSetPassword(made, u"secret", kPermissionLevelOwner);
    EXPECT_TRUE(PdfStandardSecurityHandlerHasPassword(made, kPermissionLevelOwner));
    PdfSecurityHandlerDestroy(reinterpret_cast<PdfSecurityHandler*>(made));
}

// Each row pairs the password used for opening with one optionally offered later, during
// authorization, and states whether owner rights must follow.
struct OwnerCase {
    const char* name;
    const char* qpdf_arguments;
    const char16_t* open_password;
    const char16_t* authorize_password; // set on the handler by the procedure; null: none
    bool owner;
};

class PdfOwnerAuthorizeTest : public testing::TestWithParam<OwnerCase> {};

// The authorization callback returns true in each row, yet two rows expect a refusal. Agreement by
// the callback is thus not enough: the owner password must have opened the file or be set on the
// handler during the call.
TEST_P(PdfOwnerAuthorizeTest, OwnerAccessComesFromAPassword)
{
    const OwnerCase& c = GetParam();
    TempDir dir;
    const std::string path = qpdf_encrypted(dir, c.qpdf_arguments);
    if (path.empty())
        GTEST_SKIP() << "qpdf could not encrypt";
    PdfDoc* doc = open_path(path, c.open_password);
    ASSERT_NE(doc, nullptr);
    // A lambda without captures can be passed as a plain function pointer, so its input and its
    // result travel through the void pointer. The struct is a local that outlives the call.
    struct Seen {
        const char16_t* password;
        PdfSecurityHandler* handler = nullptr;
    } seen{c.authorize_password};
    const bool owner = PdfDocAuthorize(
        doc, kPermissionLevelOwner,
        [](PdfDoc*, PdfSecurityHandler* handler, void* data) {
            auto* s = static_cast<Seen*>(data);
            s->handler = handler;
            if (s->password)
                PdfStandardSecurityHandlerSetPassword(reinterpret_cast<PdfStandardSecurityHandler*>(handler), s->password,
                                                      kPermissionLevelOwner);
            return true;
        },
        &seen);
    EXPECT_EQ(owner, c.owner);
    // Set only inside the callback, so this also proves that the callback ran, even for the
    // document already opened by its owner.
    EXPECT_NE(seen.handler, nullptr);
    // The document still reads after a wrong owner password was tried.
    EXPECT_EQ(PdfDocGetNumPages(doc), 1);
    PdfDocClose(doc);
}

// The second row has no restrictions at all and still expects false: being allowed everything is
// not the same as being the owner.
INSTANTIATE_TEST_SUITE_P(
    Files, PdfOwnerAuthorizeTest,
    testing::Values(OwnerCase{"restricted_owner", "256 --print=none", u"owner", nullptr, true},
                    OwnerCase{"unrestricted_user", "256", u"user", nullptr, false},
                    OwnerCase{"user_then_owner_password", "128 --use-aes=y --print=none", u"user", u"owner", true},
                    OwnerCase{"user_then_wrong_password", "128 --use-aes=n", u"user", u"nope", false}),
    [](const testing::TestParamInfo<OwnerCase>& info) { return info.param.name; });

// A row that expects an error leaves opens_with null, which is acceptable because only the
// successful branch reads it.
struct OwnHandlerCase {
    const char* name;
    const char16_t* open_password;
    const char16_t* new_user_password; // set on the document's own handler; null: left as read
    int save_code;                     // 0: the save succeeds
    const char* opens_with;            // what opens the saved file
};

class PdfOwnHandlerSaveTest : public testing::TestWithParam<OwnHandlerCase> {};

// The handler read from the file, set back for saving: unchanged it keeps
// the file's encryption; new passwords need the owner's rights.
TEST_P(PdfOwnHandlerSaveTest, NewPasswordsNeedOwnerRights)
{
    const OwnHandlerCase& c = GetParam();
    TempDir dir;
    const std::string path = qpdf_encrypted(dir, "256");
    if (path.empty())
        GTEST_SKIP() << "qpdf could not encrypt";
    PdfDoc* doc = open_path(path, c.open_password);
    ASSERT_NE(doc, nullptr);
    PdfSecurityHandler* own = PdfDocGetSecurityHandler(doc);
    ASSERT_NE(own, nullptr);
    // Only the user level is changed; the question is whether the rights gained at opening permit
    // that change.
    if (c.new_user_password)
        PdfStandardSecurityHandlerSetPassword(reinterpret_cast<PdfStandardSecurityHandler*>(own), c.new_user_password,
                                              kPermissionLevelUser);
    // The pointer handed in is the one the document already returned, so setting it again must not
    // invalidate it before the save.
    ASSERT_TRUE(PdfDocSetSecurityHandler(doc, own));
    const std::string target = dir.file("saved.pdf");
    // The refusal is expected from the save, not from setting the password or the handler, both of
    // which come earlier.
    const bool saved = PdfDocSave(doc, utf8_to_utf16(target).c_str(), kSaveFull);
    EXPECT_EQ(saved, c.save_code == 0);
    if (c.save_code != 0) {
        EXPECT_EQ(error_code(), c.save_code);
    } else {
        EXPECT_TRUE(qpdf_check(target, c.opens_with));
        // Without this check an unencrypted result could pass, as it would open with any password.
        EXPECT_EQ(open_path(target, u"wrong"), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorInvalidPassword);
    }
    PdfDocClose(doc);
}

// The last two rows differ only in who opened the file, so the owner's rights alone decide between
// success and the permission error.
INSTANTIATE_TEST_SUITE_P(
    Files, PdfOwnHandlerSaveTest,
    testing::Values(OwnHandlerCase{"unchanged_keeps_the_encryption", u"user", nullptr, 0, "user"},
                    OwnHandlerCase{"changed_by_the_owner", u"owner", u"new", 0, "new"},
                    OwnHandlerCase{"changed_by_the_user", u"user", u"new", kPdfErrorPermissionDenied, nullptr}),
    [](const testing::TestParamInfo<OwnHandlerCase>& info) { return info.param.name; });

// Destroying the root frees documents first, then the handlers they and
// the root held (a leak shows under ASan).
TEST(PdfSecurityHandlerTest, TheRootFreesItsHandlersAfterItsDocuments)
{
    TempDir dir;
    const std::string plain = dir.file("plain.pdf");
    write_file(plain, n_page_pdf(1));
    PdfDoc* doc = open_path(plain);
    ASSERT_NE(doc, nullptr);
    const PdfStandardSecurityParams aes{-1, 4, 3, 1};
    // Two handlers cover two ways of being held: the first is attached to the document, the second
    // is known only to the root.
    PdfStandardSecurityHandler* held = PdfSDKCreateStandardSecurityHandler(GetPdfSDK(), u"user", u"owner", &aes);
    PdfStandardSecurityHandler* listed = PdfSDKCreateStandardSecurityHandler(GetPdfSDK(), u"a", u"b", &aes);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(listed, nullptr);
    ASSERT_TRUE(PdfDocSetSecurityHandler(doc, reinterpret_cast<PdfSecurityHandler*>(held)));
    // Destroyed by the application while the document still saves with it.
    PdfSecurityHandlerDestroy(reinterpret_cast<PdfSecurityHandler*>(held));
    // The document's hold outlasts the application's destroy call, so the same handler is still
    // reported and the save below still encrypts with it.
    EXPECT_EQ(PdfDocGetSecurityHandler(doc), reinterpret_cast<PdfSecurityHandler*>(held));
    const std::string target = dir.file("out.pdf");
    ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(target).c_str(), 0));
    EXPECT_TRUE(qpdf_check(target, "user"));
    // The document is deliberately left open here, since freeing it is part of what the root has
    // to do.
    PdfSDKDestroy(GetPdfSDK());
    // The root is fetched again and not kept from before, as the old one is gone; the new one must
    // be usable at once.
    EXPECT_NE(PdfSDKCreateStandardSecurityHandler(GetPdfSDK(), u"", u"", &aes), nullptr);
}

// The corpus's encrypted files: their handlers report what qpdf found.
TEST(PdfSecurityHandlerCorpusTest, ParamsAgreeWithTheFacts)
{
    // Without a corpus the test skips, but a corpus with no matching row fails at the final count,
    // so an empty run cannot pass unnoticed.
    const auto corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    int checked = 0;
    for (const auto& row : fact_rows(corpus)) {
        // Columns 0, 9 and 10 hold the path, the encryption summary and the password. Shorter rows
        // are dropped before those columns are touched, and the rfind at position 0 is a prefix
        // test.
        if (row.size() < 11 || row[0].rfind("encrypted/", 0) != 0)
            continue;
        SCOPED_TRACE(row[0]);
        int revision = 0;
        int permissions = 0;
        char method[32] = {};
        // A summary such as "R=6 method=AESv3 P=-4" fills revision 6, the name AESv3 and
        // permissions -4. The width 31 leaves room for the terminator in the 32-byte array, and a
        // result other than 3 means that the summary has another form.
        ASSERT_EQ(std::sscanf(row[9].c_str(), "R=%d method=%31s P=%d", &revision, method, &permissions), 3);
        const std::string name = method;
        // RC4 is matched by prefix, so a suffix after it does not matter; an unknown name becomes
        // 0 and then disagrees with an encrypted file's handler.
        const int expected_method = name == "AESv3" ? 3 : name == "AESv2" ? 2 : name.rfind("RC4", 0) == 0 ? 1 : 0;
        const std::u16string password = utf8_to_utf16(row[10]);
        // An empty column means that the file opens without a password, which is passed as null
        // and not as an empty string.
        PdfDoc* doc = open_path((corpus / row[0]).string(), row[10].empty() ? nullptr : password.c_str());
        ASSERT_NE(doc, nullptr) << error_code();
        auto* handler = reinterpret_cast<PdfStandardSecurityHandler*>(PdfDocGetSecurityHandler(doc));
        ASSERT_NE(handler, nullptr);
        PdfStandardSecurityParams params{};
        ASSERT_TRUE(PdfStandardSecurityHandlerGetParams(handler, &params));
        EXPECT_EQ(params.revision, revision);
        EXPECT_EQ(params.permissions, permissions);
        EXPECT_EQ(params.encrypt_method, expected_method);
        // A file that opens without a password is expected to report no user password, in line
        // with empty strings counting as none.
        EXPECT_EQ(PdfStandardSecurityHandlerHasPassword(handler, kPermissionLevelUser), !row[10].empty());
        PdfDocClose(doc);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace

} // namespace pdf_security_handler_test
