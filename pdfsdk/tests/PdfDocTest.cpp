// Documents through the flat interface: open, count, acquire, close, flags
// and their events, versions, permissions and passwords.
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"

#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace pdf_doc_test {

namespace {

using namespace kv_test;

// Makes a memory stream filled with the given bytes. The caller owns it and must destroy it.
PsMemoryStream* memory_holding(const std::string& bytes)
{
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    return stream;
}

// Holds the error code of the latest open_bytes call. It is taken right after the open, before the
// stream is destroyed, so tests check this and not error_code() when they open that way.
int open_code = 0;

// Opens bytes from a memory stream; the open's error code is open_code.
PdfDoc* open_bytes(const std::string& bytes, const char16_t* password = nullptr)
{
    PsMemoryStream* stream = memory_holding(bytes);
    PdfDoc* doc = PdfSDKOpenDocFromStream(GetPdfSDK(), stream, password);
    open_code = error_code();
    PsStreamDestroy(stream); // the document keeps the bytes
    return doc;
}

// The event types in the order they arrived. It is shared by the tests, so a test clears it just
// before the step whose events it wants to see.
std::vector<PdfEventType> recorded;

// The callback gets no event argument, so it asks the SDK for the current event and stores its
// type.
void record_event(void*)
{
    recorded.push_back(PsEventGetType(PdfSDKGetEvent(GetPdfSDK())));
}

// Records document events while a test runs. One callback serves six event types, so a single list
// shows their order across types.
class PdfDocTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Drops what an earlier test recorded, before anything new can arrive.
        recorded.clear();
        for (PdfEventType type : {kEventDocWillChangeFlags, kEventDocDidChangeFlags, kEventDocWillClose,
                                  kEventDocDidOpen, kEventDocWillSave, kEventDocDidSave})
            PdfSDKRegisterEvent(GetPdfSDK(), type, record_event, nullptr);
    }
    void TearDown() override
    {
        // Removes the registrations with the same types, callback and data as in SetUp. The two
        // lists have to stay in step, or a callback would stay registered after the test.
        for (PdfEventType type : {kEventDocWillChangeFlags, kEventDocDidChangeFlags, kEventDocWillClose,
                                  kEventDocDidOpen, kEventDocWillSave, kEventDocDidSave})
            PdfSDKUnregisterEvent(GetPdfSDK(), type, record_event, nullptr);
    }
};

// Follows a document from opening to closing, with the limits of the page index, the reference
// count of a page and the events at both ends.
TEST_F(PdfDocTest, OpensCountsAcquiresAndCloses)
{
    TempDir dir;
    const std::string path = dir.file("three.pdf");
    write_file(path, n_page_pdf(3));
    const std::u16string wpath = utf8_to_utf16(path);
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wpath.c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    // Opening raises one event and no flag changes.
    EXPECT_EQ(recorded, std::vector<PdfEventType>{kEventDocDidOpen});
    EXPECT_EQ(PdfDocGetNumPages(doc), 3);
    // Three pages make 0 to 2 the valid indexes, so 3 is the first past the end.
    EXPECT_EQ(PdfDocAcquirePage(doc, 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(PdfDocAcquirePage(doc, -1), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);

    PdfPage* last = PdfDocAcquirePage(doc, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(PdfPageGetRefNum(last), 1);
    // Acquiring a page that is already held returns the same object and adds a reference, so each
    // acquire needs its own release. The release returns the references left: 1, then 0.
    EXPECT_EQ(PdfDocAcquirePage(doc, 2), last);
    EXPECT_EQ(PdfPageGetRefNum(last), 2);
    EXPECT_EQ(PdfPageGetNumber(last), 2);
    EXPECT_EQ(PdfPageGetDoc(last), doc);
    EXPECT_EQ(PdfPageRelease(last), 1);
    EXPECT_EQ(PdfPageRelease(last), 0); // destroyed; a new object next time
    // These two pages are left unreleased on purpose: closing then returns 2, the number of pages
    // still held.
    ASSERT_NE(PdfDocAcquirePage(doc, 0), nullptr);
    ASSERT_NE(PdfDocAcquirePage(doc, 1), nullptr);
    recorded.clear();
    EXPECT_EQ(PdfDocClose(doc), 2);
    // The close itself changes the flags, so that pair of events comes before the closing one.
    EXPECT_EQ(recorded, (std::vector<PdfEventType>{kEventDocWillChangeFlags, kEventDocDidChangeFlags,
                                                  kEventDocWillClose}));
}

TEST_F(PdfDocTest, ClosingWithoutPagesReturnsZero)
{
    PdfDoc* doc = open_bytes(n_page_pdf(1));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(PdfDocClose(doc), 0);
}

// Releasing the last reference to a page must not close its document: no event is recorded and the
// page count still works.
TEST_F(PdfDocTest, ReleasingThePageKeepsTheDocumentOpen)
{
    PdfDoc* doc = open_bytes(n_page_pdf(1));
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    ASSERT_NE(page, nullptr);
    recorded.clear();
    // The page's reference goes; the root's list still holds the document.
    EXPECT_EQ(PdfPageRelease(page), 0);
    EXPECT_EQ(recorded, std::vector<PdfEventType>{});
    EXPECT_EQ(PdfDocGetNumPages(doc), 1);
    EXPECT_EQ(PdfDocClose(doc), 0);
}

// Null arguments, a missing file and bytes that are no PDF each give null with a code of their
// own. Empty input shares its code with the text that is no PDF.
TEST_F(PdfDocTest, OpenFailuresHaveClearCodes)
{
    EXPECT_EQ(PdfSDKOpenDoc(GetPdfSDK(), nullptr, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfSDKOpenDoc(GetPdfSDK(), u"/nonexistent/kv/none.pdf", nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorFileNotFound);
    EXPECT_EQ(PdfSDKOpenDocFromStream(GetPdfSDK(), nullptr, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(open_bytes("not a PDF at all"), nullptr);
    EXPECT_EQ(open_code, 31);
    EXPECT_EQ(open_bytes(""), nullptr);
    EXPECT_EQ(open_code, 31);
}

// Follows the flags through a version change and a clear. Only clearing flags that are set raises
// events.
TEST_F(PdfDocTest, FlagsChangeThroughTheSetterWithEvents)
{
    PdfDoc* doc = open_bytes(n_page_pdf(1));
    ASSERT_NE(doc, nullptr);
    // Versions are given as ten times the number: 17 stands for PDF 1.7.
    EXPECT_EQ(PdfDocGetVersion(doc), 17);
    recorded.clear();
    EXPECT_TRUE(PdfDocClearFlags(doc)); // already 0: no event
    EXPECT_EQ(recorded, std::vector<PdfEventType>{});
    EXPECT_TRUE(PdfDocSetVersion(doc, 16));
    EXPECT_EQ(PdfDocGetVersion(doc), 16);
    EXPECT_EQ(PdfDocGetFlags(doc), kDocNeedsFullSave);
    // The version change sets a flag but raises no flag event; the events checked further down
    // come from the clear alone.
    EXPECT_EQ(recorded, std::vector<PdfEventType>{});
    EXPECT_TRUE(PdfDocClearFlags(doc));
    EXPECT_EQ(PdfDocGetFlags(doc), 0);
    EXPECT_EQ(recorded, (std::vector<PdfEventType>{kEventDocWillChangeFlags, kEventDocDidChangeFlags}));
    PdfDocClose(doc);
}

// A document made in memory starts with no pages, a creator and a creation date already filled in.
TEST_F(PdfDocTest, ADocumentMadeInMemory)
{
    PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(PdfDocGetNumPages(doc), 0);
    EXPECT_EQ(PdfDocGetVersion(doc), 17);
    // The value is 0 here, against -1 for an unencrypted file that was opened from bytes.
    EXPECT_EQ(PdfDocGetUserPermissions(doc), 0);
    EXPECT_FALSE(PdfDocIsSecured(doc));
    EXPECT_EQ(error_code(), kPdfErrorInvalidDocument);
    char16_t creator[16] = {};
    EXPECT_EQ(PdfDocGetInfo(doc, u"Creator", creator, 16), 6);
    EXPECT_EQ(std::u16string(creator), u"PdfSDK");
    char16_t date[32] = {};
    // 16 characters are "D:" and 14 digits from year to second, with nothing after them for a
    // zone.
    EXPECT_EQ(PdfDocGetInfo(doc, u"CreationDate", date, 32), 16);
    EXPECT_EQ(std::u16string(date).substr(0, 2), u"D:");
    EXPECT_FALSE(PdfDocSave(doc, u"/tmp/never-written.pdf", kSaveFull)); // no pages
    EXPECT_EQ(error_code(), kPdfErrorInvalidDocument);
    PdfDocClose(doc);
}

// The creation date is the machine's local time, without a zone: under a
// zone 5:45 ahead of UTC it reads 5:45 later than the UTC clock.
TEST_F(PdfDocTest, ANewDocumentIsDatedInLocalTime)
{
    const char* kept = std::getenv("TZ");
    // The text is copied before setenv, which may invalidate the pointer from getenv. After that
    // the pointer only tells whether the variable was set at all.
    const std::string old_zone = kept ? kept : "";
    // In POSIX zone strings the sign is reversed: -5:45 means local time runs ahead of UTC.
    setenv("TZ", "KVT-5:45", 1);
    // Makes the C library take up the changed variable; the same is needed after it is restored.
    tzset();
    // The clock is read on both sides of the creation, so the check holds even if a second passes
    // in between. These values count from the epoch and do not depend on the zone.
    const std::time_t before = std::time(nullptr);
    PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
    const std::time_t after = std::time(nullptr);
    // The zone is restored before the first assertion, because a failing one leaves the test at
    // once and later tests would run in the wrong zone. A variable that was not set is removed,
    // since an empty one is not the same as none.
    if (kept)
        setenv("TZ", old_zone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    ASSERT_NE(doc, nullptr);
    char16_t date[32] = {};
    ASSERT_EQ(PdfDocGetInfo(doc, u"CreationDate", date, 32), 16);
    PdfDocClose(doc);
    const std::string text = to_utf8(std::u16string(date, 16));
    ASSERT_EQ(text.substr(0, 2), "D:");
    std::tm stamp{};
    // Parsing starts after the two characters of "D:". A null result means the digits did not fit
    // the pattern.
    ASSERT_NE(strptime(text.c_str() + 2, "%Y%m%d%H%M%S", &stamp), nullptr) << text;
    // Reading local digits as if they were UTC puts the result ahead of the real time by the zone
    // offset, 18000 + 2700 = 20700 seconds. A document made at second 1000 reads as 21700.
    const std::time_t read_as_utc = timegm(&stamp);
    constexpr std::time_t kAhead = 5 * 3600 + 45 * 60;
    EXPECT_GE(read_as_utc, before + kAhead) << text;
    EXPECT_LE(read_as_utc, after + kAhead) << text;
}

// Without encryption nothing limits the user, yet the authorisation call still checks its
// arguments.
TEST_F(PdfDocTest, PermissionsOfPlainFiles)
{
    PdfDoc* doc = open_bytes(n_page_pdf(1));
    EXPECT_EQ(PdfDocGetUserPermissions(doc), -1);
    EXPECT_FALSE(PdfDocIsSecured(doc));
    // The procedure would refuse, so success shows that it is not consulted for a file without
    // encryption.
    EXPECT_TRUE(PdfDocAuthorize(doc, kPermissionLevelOwner, [](PdfDoc*, PdfSecurityHandler*, void*) { return false; },
                                nullptr)); // not asked
    // A missing procedure is an error even here, where it would not be called.
    EXPECT_FALSE(PdfDocAuthorize(doc, kPermissionLevelOwner, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // An unknown level is refused although this procedure would agree.
    EXPECT_FALSE(PdfDocAuthorize(doc, 7, [](PdfDoc*, PdfSecurityHandler*, void*) { return true; }, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    PdfDocClose(doc);
}

// Encrypted copies made by qpdf at test time.
struct EncryptionCase {
    // Used as the suffix of the test name, so it may hold only letters, digits and underscores.
    const char* name;
    // The key length and options that go after the two passwords on the qpdf command line.
    const char* qpdf_arguments;
};

// Runs each test once per encryption method. It does not build on PdfDocTest, so no events are
// recorded here.
class PdfDocEncryptionTest : public testing::TestWithParam<EncryptionCase> {};

// Either password opens the file at once, and a wrong one gives null. This differs from giving no
// password, which opens the file locked.
TEST_P(PdfDocEncryptionTest, OpensWithTheRightPasswordOnly)
{
    TempDir dir;
    const std::string plain = dir.file("plain.pdf");
    const std::string locked = dir.file("locked.pdf");
    write_file(plain, n_page_pdf(2));
    // qpdf takes the user password first and then the owner password, here the words "user" and
    // "owner" themselves. The quotes keep paths with spaces whole.
    const std::string command = std::string("qpdf --allow-weak-crypto --encrypt user owner ") +
                                GetParam().qpdf_arguments + " -- '" + plain + "' '" + locked + "' 2>/dev/null";
    // A machine where qpdf is absent or lacks the method skips the test and does not fail it.
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "qpdf could not encrypt";
    const std::string bytes = read_file(locked);

    EXPECT_EQ(open_bytes(bytes, u"wrong"), nullptr);
    EXPECT_EQ(open_code, 34);
    for (const char16_t* password : {u"user", u"owner"}) {
        PdfDoc* doc = open_bytes(bytes, password);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(PdfDocGetNumPages(doc), 2);
        EXPECT_TRUE(PdfDocIsSecured(doc));
        // Not -1, whichever password was used: the printing limits set by qpdf show in the user
        // permissions even after opening as owner.
        EXPECT_NE(PdfDocGetUserPermissions(doc), -1);
        EXPECT_TRUE(PdfDocAuthorize(doc, kPermissionLevelUser, [](PdfDoc*, PdfSecurityHandler*, void*) { return true; },
                                    nullptr));
        PdfDocClose(doc);
    }
}

// Without a password the file opens locked, and user authorisation with
// the password the procedure gives finishes the opening.
struct UnlockCase {
    const char* name;
    const char16_t* password; // null: the procedure refuses
    // The level handed to the handler with the password. The level asked of PdfDocAuthorize is the
    // user level in every case.
    int level;
    int code; // 0: unlocked
    // Whether owner access is granted afterwards.
    bool owner;
};

// Takes a locked document through one attempt per case. When that fails, a second attempt with the
// user password follows, so every case ends with an open document that can be saved and reopened.
TEST_P(PdfDocEncryptionTest, OpensLockedUntilTheUserAuthorises)
{
    TempDir dir;
    const std::string plain = dir.file("plain.pdf");
    const std::string locked = dir.file("locked.pdf");
    write_file(plain, n_page_pdf(2));
    const std::string command = std::string("qpdf --allow-weak-crypto --encrypt user owner ") +
                                GetParam().qpdf_arguments + " -- '" + plain + "' '" + locked + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "qpdf could not encrypt";
    const std::string bytes = read_file(locked);
    // "owner as user" gives the owner password at user level and still gains owner access: the
    // password that matches decides, not the level. The empty password is a real attempt and fails
    // with 34, while a refusal gives 35.
    const UnlockCase cases[] = {
        {"refused", nullptr, kPermissionLevelUser, 35, false},
        {"empty", u"", kPermissionLevelUser, 34, false},
        {"wrong", u"wrong", kPermissionLevelUser, 34, false},
        {"wrong owner", u"wrong", kPermissionLevelOwner, 34, false},
        {"user", u"user", kPermissionLevelUser, 0, false},
        {"owner as user", u"owner", kPermissionLevelUser, 0, true},
        {"owner", u"owner", kPermissionLevelOwner, 0, true},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        PdfDoc* doc = open_bytes(bytes);
        ASSERT_NE(doc, nullptr) << open_code;
        EXPECT_TRUE(PdfDocIsSecured(doc));
        PsMemoryStream* copy = PdfSDKCreateMemStream(GetPdfSDK());
        // Ciphertext is never written out as if it were the document.
        EXPECT_FALSE(PdfDocSaveToStream(doc, copy, kSaveFull));
        EXPECT_EQ(error_code(), kPdfErrorInvalidPassword);
        // The procedure is a plain function pointer, so its lambda cannot capture anything. The
        // case and the call counter travel through the data pointer.
        struct Given {
            const UnlockCase* c;
            int calls = 0;
        } given{&c};
        const bool ok = PdfDocAuthorize(
            doc, kPermissionLevelUser,
            [](PdfDoc*, PdfSecurityHandler* handler, void* data) {
                auto* given = static_cast<Given*>(data);
                ++given->calls;
                char16_t filter[16] = {};
                // 8 is the length of "Standard", the filter name of password encryption, which
                // fits the cast to the standard handler below.
                EXPECT_EQ(PdfSecurityHandlerGetFilter(handler, filter, 16), 8);
                if (!given->c->password)
                    return false;
                PdfStandardSecurityHandlerSetPassword(reinterpret_cast<PdfStandardSecurityHandler*>(handler),
                                                      given->c->password, given->c->level);
                return true;
            },
            &given);
        // A failed password is not asked for again within the same call; trying again is up to the
        // caller.
        EXPECT_EQ(given.calls, 1);
        EXPECT_EQ(ok, c.code == 0);
        if (c.code != 0) {
            EXPECT_EQ(error_code(), c.code);
            // Still locked: a second try with the right password opens it.
            EXPECT_FALSE(PdfDocSaveToStream(doc, copy, kSaveFull));
            EXPECT_TRUE(PdfDocAuthorize(
                doc, kPermissionLevelUser,
                [](PdfDoc*, PdfSecurityHandler* handler, void*) {
                    PdfStandardSecurityHandlerSetPassword(reinterpret_cast<PdfStandardSecurityHandler*>(handler),
                                                          u"user", kPermissionLevelUser);
                    return true;
                },
                nullptr));
        }
        // All cases are unlocked by now. Those that needed the second attempt used the user
        // password, which is why their owner field is false.
        EXPECT_EQ(PdfDocGetNumPages(doc), 2);
        // Owner access comes from the password that opened the file.
        EXPECT_EQ(PdfDocAuthorize(doc, kPermissionLevelOwner, [](PdfDoc*, PdfSecurityHandler*, void*) { return true; },
                                  nullptr),
                  c.owner);
        // Saved with the file's own encryption: the user password opens the copy.
        ASSERT_TRUE(PdfDocSaveToStream(doc, copy, kSaveFull)) << error_code();
        PdfDocClose(doc);
        // The copy opens with the user password even when the owner password unlocked the document
        // it was saved from.
        PdfDoc* reopened = PdfSDKOpenDocFromStream(GetPdfSDK(), copy, u"user");
        ASSERT_NE(reopened, nullptr) << error_code();
        EXPECT_EQ(PdfDocGetNumPages(reopened), 2);
        PdfDocClose(reopened);
        PsStreamDestroy(copy);
    }
}

// Four methods with two tests each make eight runs. Each method also limits printing, which the
// permission check relies on.
INSTANTIATE_TEST_SUITE_P(Methods, PdfDocEncryptionTest,
                         testing::Values(EncryptionCase{"rc4_40", "40 --print=n"},
                                         EncryptionCase{"rc4_128", "128 --use-aes=n --print=none"},
                                         EncryptionCase{"aes_128", "128 --use-aes=y --print=none"},
                                         EncryptionCase{"aes_256", "256 --print=none"}),
                         [](const testing::TestParamInfo<EncryptionCase>& info) { return info.param.name; });

// A file whose encryption filter is not the standard one cannot be opened at all. It does not even
// open locked, and a password changes nothing: the code is 35 both times, not the 34 of a wrong
// password.
TEST_F(PdfDocTest, ACertificateEncryptedFileHasAnUnknownHandler)
{
    // The objects are numbered in the order given, so the encryption dictionary is object 4, the
    // one the trailer entry names.
    const std::string bytes = make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                                        "<< /Filter /Adobe.PubSec /SubFilter /adbe.pkcs7.s5 /V 4 /R 4 >>"},
                                       "/Encrypt 4 0 R /ID [<0123456789abcdef0123456789abcdef> "
                                       "<0123456789abcdef0123456789abcdef>]");
    EXPECT_EQ(open_bytes(bytes), nullptr);
    EXPECT_EQ(open_code, 35);
    EXPECT_EQ(open_bytes(bytes, u"any"), nullptr);
    EXPECT_EQ(open_code, 35);
}

} // namespace

} // namespace pdf_doc_test
