// Custom security handlers: a file encrypted with a filter of the caller's
// own opens through the registered handler's procedures, each called with
// the caller's object; what the procedures answer is checked before it is
// used.
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"

#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pdf_custom_security_handler_test {

namespace {

using namespace kv_test;

// The test filter: every byte XORed with a key made from its object number.
std::string xored(const std::string& text, int num)
{
    // XOR undoes itself, so this one function builds ciphertext that decrypt below turns back. For
    // object 4 the key is 0x5A ^ 4 = 0x5E, so '0' (0x30) becomes 0x6E, and 0x6E becomes 0x30
    // again. The number passed must be that of the object holding the bytes; with another number
    // the text comes back garbled.
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ static_cast<std::uint8_t>(0x5A ^ num));
    return out;
}

// Writes bytes as a PDF hex string, so encrypted strings can hold a parenthesis, a backslash or a
// control byte without any escaping. The byte 0xAB gives "<AB>", and empty input gives "<>".
std::string hex(const std::string& bytes)
{
    static const char* const kDigits = "0123456789ABCDEF";
    std::string out = "<";
    for (const char c : bytes) {
        // The cast to an unsigned type comes before the shift: where char is signed, 0xAB would be
        // negative and index in front of the digits.
        out += kDigits[static_cast<std::uint8_t>(c) >> 4];
        out += kDigits[static_cast<std::uint8_t>(c) & 15];
    }
    return out + ">";
}

// Builds a stream object's body with its Length counted from the data as passed, after encryption.
// Encrypted data may hold any byte, so a reader has to rely on that count; the newline before
// endstream is not part of it.
std::string stream_object(const std::string& entries, const std::string& data)
{
    return "<< " + entries + " /Length " + number_text(static_cast<long long>(data.size())) + " >>\nstream\n" + data +
           "\nendstream";
}

// Compared byte for byte after opening, saving and reopening, and searched for in uncompressed
// output as proof that it was encrypted.
const std::string kContent = "0 0 1 rg 10 10 50 50 re f\n";
const std::string kMetadata = "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";

// A one-page file under the filter "KvXor": content stream, title, an
// annotation's Contents and a signature's Reason encrypted; the signature's
// Contents in the clear; the metadata as metadata_encrypted says.
std::string xor_encrypted_pdf(bool metadata_encrypted, const char* filter = "KvXor")
{
    // Objects are numbered by their place in this list, starting at 1, and each xored call repeats
    // that number as its key: content 4, title 5, metadata 7, signature 8, annotation 9. Moving or
    // inserting an entry means changing the keys, the references and the numbers the tests read
    // by. Object 6, the Encrypt dictionary, is itself left in the clear.
    return make_pdf({"<< /Type /Catalog /Pages 2 0 R /Metadata 7 0 R >>",
                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Annots [9 0 R] >>",
                     stream_object("", xored(kContent, 4)),
                     "<< /Title " + hex(xored("Secret title", 5)) + " >>",
                     std::string("<< /Filter /") + filter + " /V 1 /Key (in the clear) >>",
                     stream_object("/Type /Metadata /Subtype /XML", metadata_encrypted ? xored(kMetadata, 7) : kMetadata),
                     "<< /Type /Sig /Contents <0102AB> /Reason " + hex(xored("why", 8)) + " >>",
                     "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] /Contents " + hex(xored("note", 9)) +
                         " /V 8 0 R >>"},
                    "/Info 5 0 R /Encrypt 6 0 R /ID [<00112233> <00112233>]");
}

// The same filter over a file with an object stream (holding the page tree
// and the information dictionary, whose strings are not encrypted on their
// own) and a cross-reference stream (never encrypted).
std::string xor_encrypted_pdf_with_object_stream()
{
    // Objects 2, 3 and 5 live inside object 10. Their text is plain here because the whole of
    // object 10 is encrypted once, under key 0x5A ^ 10 = 0x50.
    const std::string members[] = {"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
                                   "<< /Title (Inside) >>"};
    const int member_nums[] = {2, 3, 5};
    std::string header, body;
    // The header lists pairs of object number and offset within the body. The first member is 41
    // characters and a newline, the second 71 and a newline, so the header reads "2 0 3 42 5 114
    // ". Its 15 characters become First, the point from which those offsets count.
    for (int i = 0; i < 3; ++i) {
        header += number_text(member_nums[i]) + " " + number_text(static_cast<long long>(body.size())) + " ";
        body += members[i] + "\n";
    }
    const std::string object_stream =
        stream_object("/Type /ObjStm /N 3 /First " + number_text(static_cast<long long>(header.size())),
                      xored(header + body, 10));
    std::string pdf = "%PDF-1.7\n";
    // Indexed by object number, with 0 meaning that no object was written at top level. That is
    // unambiguous because the 9-byte file header comes first, so the earliest offset possible is
    // 9.
    std::vector<long long> offsets(12, 0);
    // Notes the offset before appending, so it points at the object number, where a
    // cross-reference entry has to lead.
    auto add = [&](int num, const std::string& text) {
        offsets[static_cast<std::size_t>(num)] = static_cast<long long>(pdf.size());
        pdf += number_text(num) + " 0 obj\n" + text + "\nendobj\n";
    };
    add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    add(4, stream_object("", xored(kContent, 4)));
    add(6, "<< /Filter /KvXor /V 1 >>");
    add(10, object_stream);
    // The cross-reference stream lists itself, so its offset is needed before its rows exist. That
    // is why object 11 is not written through add.
    offsets[11] = static_cast<long long>(pdf.size());
    std::string rows;
    // One row is 7 bytes, high byte first, matching W [1 4 2]. Object 1 at offset 9 gives 01 00 00
    // 00 09 00 00.
    auto row = [&](int type, long long field2, int field3) {
        rows += static_cast<char>(type);
        for (int shift = 24; shift >= 0; shift -= 8)
            rows += static_cast<char>((field2 >> shift) & 0xFF);
        rows += static_cast<char>((field3 >> 8) & 0xFF);
        rows += static_cast<char>(field3 & 0xFF);
    };
    for (int num = 0; num < 12; ++num) {
        // The index of the member within object 10, or -1 for a number that is not in it. The
        // order must match members above: 2 is first, 3 second, 5 third.
        const int in_stream = num == 2 ? 0 : num == 3 ? 1 : num == 5 ? 2 : -1;
        // Type 2 rows name the containing stream and the index in it, type 1 rows a file offset,
        // type 0 rows a free number. Numbers 7, 8 and 9 end up free, as nothing was written for
        // them.
        if (in_stream >= 0)
            row(2, 10, in_stream);
        else if (offsets[static_cast<std::size_t>(num)] > 0)
            row(1, offsets[static_cast<std::size_t>(num)], 0);
        else
            row(0, 0, num == 0 ? 65535 : 0);
    }
    pdf += "11 0 obj\n" +
           stream_object("/Type /XRef /Size 12 /W [1 4 2] /Root 1 0 R /Info 5 0 R /Encrypt 6 0 R "
                         "/ID [<00112233> <00112233>]",
                         rows) +
           "\nendobj\nstartxref\n" + number_text(offsets[11]) + "\n%%EOF\n";
    return pdf;
}

// Only the address of this variable matters: set_authorisation compares pointers and never reads
// the value.
int g_password = 7; // the authorisation data the filter accepts

// How the encrypt procedures fail.
enum class EncryptFault { none, overrun, nothing_written, negative_size, huge_size };

// The caller's object behind every procedure.
struct XorFilter {
    // Configuration and counters share this one object, and each handler made over it sees the
    // same state. Authorising through one handler therefore shows in the others, and the counters
    // add up over the check, the completion, saves and reopening.
    bool authorised_at_creation = false; // a key of its own: no data needed
    bool metadata_encrypted = true;
    bool overrun = false;          // decrypt content answers past its buffer
    bool negative_size = false;    // get decrypt size answers below 0
    bool without_decrypt = false;  // the decrypt procedures are not set
    bool standard_instead = false; // the create procedure answers a standard handler
    bool owner = false;
    // Counts calls of create_xor, including the one a test makes itself and those that answer a
    // standard handler.
    int creates = 0;
    int on_inits = 0;
    int destroyed = 0;
    // Set afresh by each on_init call that gets past the refusal, so it tells about the latest
    // trailer handed over.
    bool trailer_had_encrypt = false;
    // What on_init answers. It starts false and only set_authorisation changes it.
    bool authorised = false;
    bool with_encrypt = false;     // the encrypt procedures are set
    EncryptFault encrypt_fault = EncryptFault::none;
    // Compared with size_calls for the two size faults and with encrypted_blocks for the other
    // two, so it counts calls of the procedure that fails.
    int fault_from = 1;            // the encryption call the fault starts at
    int size_calls = 0;
    int encrypted_blocks = 0;
    int dictionary_updates = 0;
    int file_id_items = 0;         // what the update procedure was handed
    int refuse_from = 0;           // on-init refuses from this call on (0: never)
    // Lets a test destroy the handlers itself and count the destroy calls. The standard handler
    // made for standard_instead is not listed.
    std::vector<PdfSecurityHandler*> made; // the custom handlers made over it
};

// A filter for one test. The root keeps the handlers made over it and the
// registration naming it until the process ends (PdfSDKDestroy leaves
// both), so a filter is never freed.
XorFilter& kept_filter()
{
    // Each filter sits in its own allocation, so the addresses given to the library stay valid
    // while the vector grows. The vector is reached through a pointer that is never deleted, so
    // nothing is freed at process exit either.
    static auto* const filters = new std::vector<std::unique_ptr<XorFilter>>();
    // Each call gives a new filter with its counters at zero, so one test's calls do not show in
    // the next.
    filters->push_back(std::make_unique<XorFilter>());
    return *filters->back();
}

// The client pointer comes back as void*, so the address registered or passed at creation must be
// that of an XorFilter.
XorFilter& filter_of(void* client) { return *static_cast<XorFilter*>(client); }

// Cleared (null), a filter with a key of its own stays authorised.
bool set_authorisation(void* data, void* client)
{
    XorFilter& f = filter_of(client);
    // With null data the flag falls back to authorised_at_creation. That call is what authorises a
    // filter with a key of its own, since the flag is false until then. Wrong data clears an
    // earlier authorisation.
    f.authorised = data ? data == &g_password : f.authorised_at_creation;
    return data == nullptr || data == &g_password;
}

bool on_init(PdsDictionary* trailer, void* client)
{
    XorFilter& f = filter_of(client);
    // Counted before the refusal is decided, so refuse_from = 3 lets two calls through and refuses
    // the third, and the refused call is in the count.
    ++f.on_inits;
    if (f.refuse_from > 0 && f.on_inits >= f.refuse_from)
        return false;
    PdsDictionary* encrypt = PdsDictionaryGetDictionary(trailer, u"Encrypt");
    char16_t name[16] = {};
    // Reads an entry that the filter's own dictionary has in the clear, which shows that the
    // trailer's reference to Encrypt can be followed at this point. The file with an object stream
    // has no Key, so there the flag stays false.
    f.trailer_had_encrypt = encrypt && PdsDictionaryGetText(encrypt, u"Key", name, 16) > 0;
    return f.authorised;
}

int decrypt_size(const uint8_t*, int size, void* client)
{
    // XOR keeps the length, so the size needed is the size given; the -1 is there to see a
    // negative answer refused.
    return filter_of(client).negative_size ? -1 : size;
}

int decrypt(int num, int, const uint8_t* src, int size, uint8_t* dst, int dst_size, void* client)
{
    // Claims one byte more than the buffer holds without writing anything, so the test itself
    // stays within bounds and only the answer is wrong.
    if (filter_of(client).overrun)
        return dst_size + 1;
    // Same key as xored: the generation number is ignored, and the cast keeps the low byte.
    // Bounding the loop by dst_size as well means a short buffer is not overwritten.
    for (int i = 0; i < size && i < dst_size; ++i)
        dst[i] = static_cast<uint8_t>(src[i] ^ (0x5A ^ num));
    return size;
}

int encrypt_size(const uint8_t*, int size, void* client)
{
    XorFilter& f = filter_of(client);
    // The counter moves on with or without a fault, and the fault lasts once reached: with
    // fault_from = 2 the first call answers normally and the second and later ones fail.
    if (++f.size_calls >= f.fault_from) {
        if (f.encrypt_fault == EncryptFault::negative_size)
            return -1;
        if (f.encrypt_fault == EncryptFault::huge_size)
            return 0x7FFFFFFF;
    }
    return size;
}

int encrypt(int num, int, const uint8_t* src, int size, uint8_t* dst, int dst_size, void* client)
{
    XorFilter& f = filter_of(client);
    // Counts separately from encrypt_size, and returns before touching dst, so a failing call
    // leaves the output buffer unwritten.
    if (++f.encrypted_blocks >= f.fault_from) {
        if (f.encrypt_fault == EncryptFault::overrun)
            return dst_size + 1;
        if (f.encrypt_fault == EncryptFault::nothing_written)
            return 0;
    }
    for (int i = 0; i < size && i < dst_size; ++i)
        dst[i] = static_cast<uint8_t>(src[i] ^ (0x5A ^ num));
    return size;
}

// Writes an entry of its own, so a reopened file shows whose dictionary it is.
void update_dictionary(PdsDictionary* encrypt, PdsArray* file_id, void* client)
{
    XorFilter& f = filter_of(client);
    ++f.dictionary_updates;
    // A missing array is recorded as -1, which keeps it apart from an array that is present but
    // empty.
    f.file_id_items = file_id ? PdsArrayGetNumObjects(file_id) : -1;
    // The number of this update goes into the file, so a first save writes 1, and reading 1 back
    // shows that the saved dictionary is the one handed to this procedure.
    PdsDictionaryPutNumber(encrypt, u"KvRound", f.dictionary_updates);
}

bool metadata_encrypted(void* client) { return filter_of(client).metadata_encrypted; }
// A fixed answer, so the open test can tell that the document's permissions came from this
// procedure.
int permissions(void*) { return -44; }
bool authorize_owner(void* client) { return filter_of(client).owner; }
void destroyed(void* client) { ++filter_of(client).destroyed; }

// The procedure registered for the filter. It builds a new handler at each call, all over the same
// client, and sets only the procedures the filter's flags allow.
PdfSecurityHandler* create_xor(void* client)
{
    XorFilter& f = filter_of(client);
    ++f.creates;
    // Answers a valid handler of the wrong kind and sets no procedures on it; the failure case
    // expects the open to refuse it.
    if (f.standard_instead) {
        const PdfStandardSecurityParams params{-1, 4, 2, 1};
        return reinterpret_cast<PdfSecurityHandler*>(PdfSDKCreateStandardSecurityHandler(GetPdfSDK(), u"", u"", &params));
    }
    PdfCustomSecurityHandler* h = PdfSDKCreateCustomSecurityHandler(GetPdfSDK(), u"KvXor", client);
    f.made.push_back(reinterpret_cast<PdfSecurityHandler*>(h));
    PdfCustomSecurityHandlerSetDestroyProc(h, destroyed);
    PdfCustomSecurityHandlerSetSetAuthoziationDataProc(h, set_authorisation);
    PdfCustomSecurityHandlerSetOnInitProc(h, on_init);
    PdfCustomSecurityHandlerSetGetPermissionsProc(h, permissions);
    PdfCustomSecurityHandlerSetIsMetadataEncryptedProc(h, metadata_encrypted);
    PdfCustomSecurityHandlerSetAuthorizeOwnerProc(h, authorize_owner);
    // Left out together, so the handler has neither a size nor a content procedure for decryption.
    if (!f.without_decrypt) {
        PdfCustomSecurityHandlerSetGetDecryptSizeProc(h, decrypt_size);
        PdfCustomSecurityHandlerSetDecryptContentProc(h, decrypt);
    }
    // Off by default. A document opened with such a handler can be read, but saving it while the
    // handler is attached is refused.
    if (f.with_encrypt) {
        PdfCustomSecurityHandlerSetGetEncryptSizeProc(h, encrypt_size);
        PdfCustomSecurityHandlerSetEncryptContentProc(h, encrypt);
        PdfCustomSecurityHandlerSetUpdateEncryptDictProc(h, update_dictionary);
    }
    return reinterpret_cast<PdfSecurityHandler*>(h);
}

// Sets the data the filter accepts on the handler it is handed.
bool give_password(PdfDoc*, PdfSecurityHandler* handler, void*)
{
    // Ends up in set_authorisation through the handler's own procedure, so the answer here is true
    // only if that procedure has been set and accepts the data.
    return PdfCustomSecurityHandlerSetAuthorizationData(reinterpret_cast<PdfCustomSecurityHandler*>(handler), &g_password);
}
bool give_wrong_data(PdfDoc*, PdfSecurityHandler* handler, void*)
{
    static int wrong = 0;
    // The answer is dropped and true returned on purpose: the callback reports success, so the
    // failure has to come from on_init finding the filter unauthorised. That gives the invalid
    // password code, where refuse gives the unknown encryption code.
    PdfCustomSecurityHandlerSetAuthorizationData(reinterpret_cast<PdfCustomSecurityHandler*>(handler), &wrong);
    return true;
}
// Stops the authorisation in the callback itself, before any data is set.
bool refuse(PdfDoc*, PdfSecurityHandler*, void*) { return false; }
// Adds no data, so the outcome of an owner request rests on authorize_owner alone.
bool pass(PdfDoc*, PdfSecurityHandler*, void*) { return true; }

PdfDoc* open_path(const std::string& path)
{
    // No password is passed: a custom filter gets its data through PdfDocAuthorize instead.
    return PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(path).c_str(), nullptr);
}

std::string string_of(PdsDictionary* dict, const char16_t* key)
{
    // A text no test expects, so a missing dictionary shows up in the failure message and cannot
    // pass for an empty string.
    if (!dict)
        return "(no dictionary)";
    char buffer[128] = {};
    const int n = PdsDictionaryGetString(dict, key, buffer, sizeof buffer);
    // Built from the returned count, not up to a zero byte, so binary strings come back whole. The
    // count is capped at the buffer's 128 bytes; a missing entry and an empty one both give an
    // empty string.
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(std::min(n, 128))) : std::string();
}

std::string stream_bytes(PdsStream* stream)
{
    const int size = PdsStreamGetSize(stream);
    // A negative size is raised to 0 before the cast, which would otherwise turn it into an
    // enormous length.
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
    // A failed read gives empty bytes, which then differ from the expected content in the
    // comparison.
    if (size > 0 && !PdsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(bytes.data()), size))
        return {};
    return bytes;
}

PdsDictionary* object(PdfDoc* doc, int num)
{
    // The cast does not check the type, so the caller must pass the number of an object that is a
    // dictionary.
    return reinterpret_cast<PdsDictionary*>(PdfDocGetObjectById(doc, num));
}

struct OpenCase {
    const char* name;
    bool authorised_at_creation; // else the first check refuses: locked until PdfDocAuthorize
    bool metadata_encrypted;
};

class PdfCustomSecurityOpenTest : public testing::TestWithParam<OpenCase> {};

TEST_P(PdfCustomSecurityOpenTest, DecryptsEveryObjectThroughTheProcedures)
{
    // Follows one document through its whole life: opening, authorising if locked, reading each
    // kind of object, a refused save, a plain save, and the destruction of the handlers.
    const OpenCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("xor.pdf");
    write_file(path, xor_encrypted_pdf(c.metadata_encrypted));
    XorFilter& filter = kept_filter();
    filter.authorised_at_creation = c.authorised_at_creation;
    filter.metadata_encrypted = c.metadata_encrypted;
    ASSERT_TRUE(PdfSDKRegisterSecurityHandler(GetPdfSDK(), create_xor, u"KvXor", &filter));

    PdfDoc* doc = open_path(path);
    ASSERT_NE(doc, nullptr) << error_code();
    EXPECT_TRUE(filter.trailer_had_encrypt);
    if (!c.authorised_at_creation) {
        // The open alone has made one handler and returned a locked document. Authorising then
        // makes the second, which is the one give_password is handed.
        EXPECT_EQ(filter.creates, 1);
        ASSERT_TRUE(PdfDocAuthorize(doc, kPermissionLevelUser, give_password, nullptr)) << error_code();
    }
    // Once for the first check, once more for the completion.
    EXPECT_EQ(filter.creates, 2);
    EXPECT_EQ(filter.on_inits, 2);

    EXPECT_TRUE(PdfDocIsSecured(doc));
    EXPECT_EQ(PdfDocGetNumPages(doc), 1);
    EXPECT_EQ(string_of(PdfDocGetInfoObject(doc), u"Title"), "Secret title");
    EXPECT_EQ(stream_bytes(reinterpret_cast<PdsStream*>(PdfDocGetObjectById(doc, 4))), kContent);
    EXPECT_EQ(stream_bytes(reinterpret_cast<PdsStream*>(PdfDocGetObjectById(doc, 7))), kMetadata);
    // The signature's Contents must come through untouched. Run through the filter with object 8's
    // key, 0x52, its first byte 0x01 would read 0x53.
    EXPECT_EQ(string_of(object(doc, 8), u"Contents"), "\x01\x02\xAB");
    EXPECT_EQ(string_of(object(doc, 8), u"Reason"), "why");
    // The same key in an annotation is an ordinary string and is decrypted, so the exception above
    // depends on the dictionary and not on the name Contents.
    EXPECT_EQ(string_of(object(doc, 9), u"Contents"), "note");
    EXPECT_EQ(string_of(object(doc, 6), u"Key"), "in the clear");
    EXPECT_EQ(PdfDocGetUserPermissions(doc), -44);

    PdfSecurityHandler* handler = PdfDocGetSecurityHandler(doc);
    ASSERT_NE(handler, nullptr);
    char16_t name[16] = {};
    // The answer counts characters without the terminating zero: "KvXor" gives 5.
    EXPECT_EQ(PdfSecurityHandlerGetFilter(handler, name, 16), 5);
    EXPECT_EQ(std::u16string(name), u"KvXor");
    // The document is already open for the user level, and pass agrees, yet owner rights are
    // refused until authorize_owner says yes.
    EXPECT_FALSE(PdfDocAuthorize(doc, kPermissionLevelOwner, pass, nullptr));
    filter.owner = true;
    EXPECT_TRUE(PdfDocAuthorize(doc, kPermissionLevelOwner, pass, nullptr));

    // Without the encrypt procedures: refused, not written in the clear
    // under the filter's dictionary.
    EXPECT_FALSE(PdfDocSave(doc, utf8_to_utf16(dir.file("again.pdf")).c_str(), kSaveFull));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Without a handler the next save is a plain file.
    ASSERT_TRUE(PdfDocSetSecurityHandler(doc, nullptr));
    const std::string plain = dir.file("plain.pdf");
    ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(plain).c_str(), kSaveFull)) << error_code();
    EXPECT_TRUE(qpdf_check(plain));
    PdfDocClose(doc);
    // The root keeps both handlers made, also through PdfSDKDestroy, until
    // they are destroyed; each destroy procedure runs once.
    PdfSDKDestroy(GetPdfSDK());
    EXPECT_EQ(filter.destroyed, 0);
    ASSERT_EQ(filter.made.size(), 2u);
    // The document is closed by now, so nothing else holds these handlers and each destroy
    // procedure runs at once.
    for (PdfSecurityHandler* made : filter.made)
        PdfSecurityHandlerDestroy(made);
    EXPECT_EQ(filter.destroyed, 2);

    PdfDoc* reopened = open_path(plain);
    ASSERT_NE(reopened, nullptr);
    // The registration is still there, but a file without an Encrypt entry does not involve it.
    EXPECT_FALSE(PdfDocIsSecured(reopened));
    EXPECT_EQ(string_of(PdfDocGetInfoObject(reopened), u"Title"), "Secret title");
    EXPECT_EQ(stream_bytes(reinterpret_cast<PdsStream*>(PdfDocGetObjectById(reopened, 4))), kContent);
    PdfDocClose(reopened);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and they must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Authorisations, PdfCustomSecurityOpenTest,
                         testing::Values(OpenCase{"locked_until_authorised", false, true},
                                         OpenCase{"authorised_at_creation", true, true},
                                         OpenCase{"metadata_in_the_clear", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way of failing. The case either fails in the open, with no document returned, or in
// PdfDocAuthorize, with a document that stays locked.
struct FailureCase {
    const char* name;
    // Written into the file's Encrypt dictionary. The registration is for KvXor throughout, so
    // another name here is a filter nobody registered.
    const char* filter_in_file;
    // Run on a new filter before it is registered. The lambdas in the table capture nothing, which
    // is what lets them convert to this plain function pointer.
    void (*configure)(XorFilter&);
    PdfGetAuthDataProc authorise; // null: the failure is the open's
    int code;
};

class PdfCustomSecurityFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(PdfCustomSecurityFailureTest, FailsWithItsCodeAndNeverReadsPastABuffer)
{
    const FailureCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("xor.pdf");
    write_file(path, xor_encrypted_pdf(true, c.filter_in_file));
    XorFilter& filter = kept_filter();
    // No case sets authorised_at_creation, so a file whose handler can be made opens locked, and
    // the fault shows only when authorising.
    c.configure(filter);
    ASSERT_TRUE(PdfSDKRegisterSecurityHandler(GetPdfSDK(), create_xor, u"KvXor", &filter));
    PdfDoc* doc = open_path(path);
    if (!c.authorise) {
        EXPECT_EQ(doc, nullptr);
        EXPECT_EQ(error_code(), c.code);
    } else {
        ASSERT_NE(doc, nullptr) << error_code();
        // With the right password the handler accepts, but the faulty decrypt answers still make
        // the authorisation as a whole fail.
        EXPECT_FALSE(PdfDocAuthorize(doc, kPermissionLevelUser, c.authorise, nullptr));
        EXPECT_EQ(error_code(), c.code);
        // Still locked: a save would write ciphertext as it stands.
        EXPECT_FALSE(PdfDocSave(doc, utf8_to_utf16(dir.file("out.pdf")).c_str(), kSaveFull));
        PdfDocClose(doc);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PdfCustomSecurityFailureTest,
    testing::Values(FailureCase{"unregistered_filter", "KvOther", [](XorFilter&) {}, nullptr, kPdfErrorUnknownEncryption},
                    FailureCase{"create_answers_a_standard_handler", "KvXor",
                                [](XorFilter& f) { f.standard_instead = true; }, nullptr, kPdfErrorUnknownEncryption},
                    FailureCase{"authorisation_refused", "KvXor", [](XorFilter&) {}, refuse, kPdfErrorUnknownEncryption},
                    FailureCase{"wrong_authorisation", "KvXor", [](XorFilter&) {}, give_wrong_data, kPdfErrorInvalidPassword},
                    FailureCase{"decrypt_answers_past_its_buffer", "KvXor", [](XorFilter& f) { f.overrun = true; },
                                give_password, kPdfErrorMalformedInput},
                    FailureCase{"negative_decrypt_size", "KvXor", [](XorFilter& f) { f.negative_size = true; },
                                give_password, kPdfErrorMalformedInput},
                    FailureCase{"no_decrypt_procedures", "KvXor", [](XorFilter& f) { f.without_decrypt = true; },
                                give_password, kPdfErrorMalformedInput}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PdfCustomSecurityHandlerTest, ProceduresGetTheCallerObjectAndNullsAreRefused)
{
    XorFilter& filter = kept_filter();
    PdfCustomSecurityHandler* h = PdfSDKCreateCustomSecurityHandler(GetPdfSDK(), u"KvXor", &filter);
    ASSERT_NE(h, nullptr);
    // A null buffer of size 0 just asks for the length.
    EXPECT_EQ(PdfSecurityHandlerGetFilter(reinterpret_cast<PdfSecurityHandler*>(h), nullptr, 0), 5);
    // No procedure yet, then null data: refused without a call.
    EXPECT_FALSE(PdfCustomSecurityHandlerSetAuthorizationData(h, &g_password));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfCustomSecurityHandlerSetSetAuthoziationDataProc(h, set_authorisation);
    EXPECT_FALSE(PdfCustomSecurityHandlerSetAuthorizationData(h, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // The flag alone could not show whether the null data reached the procedure, as a null call
    // would also leave it false; the error code above is what marks the refusal.
    EXPECT_FALSE(filter.authorised);
    EXPECT_TRUE(PdfCustomSecurityHandlerSetAuthorizationData(h, &g_password));
    EXPECT_TRUE(filter.authorised);
    // A null procedure leaves the slot as it was.
    PdfCustomSecurityHandlerSetSetAuthoziationDataProc(h, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // The earlier procedure still answers, so passing null cannot be used to clear a slot.
    EXPECT_TRUE(PdfCustomSecurityHandlerSetAuthorizationData(h, &g_password));
    EXPECT_EQ(PdfSDKCreateCustomSecurityHandler(GetPdfSDK(), nullptr, &filter), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdfSDKRegisterSecurityHandler(GetPdfSDK(), nullptr, u"KvXor", &filter));
    EXPECT_FALSE(PdfSDKRegisterSecurityHandler(GetPdfSDK(), create_xor, nullptr, &filter));

    // Destroyed by the caller while a document holds it: the destroy
    // procedure waits for the document, and runs once.
    PdfCustomSecurityHandlerSetDestroyProc(h, destroyed);
    TempDir dir;
    write_file(dir.file("plain.pdf"), n_page_pdf(1));
    PdfDoc* doc = open_path(dir.file("plain.pdf"));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(PdfDocSetSecurityHandler(doc, reinterpret_cast<PdfSecurityHandler*>(h)));
    // The pointer must not be used by the test after this line, though the document goes on using
    // the handler until it is closed.
    PdfSecurityHandlerDestroy(reinterpret_cast<PdfSecurityHandler*>(h));
    EXPECT_EQ(filter.destroyed, 0);
    PdfDocClose(doc);
    EXPECT_EQ(filter.destroyed, 1);
    // Shows that the root does not run the procedure a second time for a handler already gone.
    PdfSDKDestroy(GetPdfSDK());
    EXPECT_EQ(filter.destroyed, 1);
}

TEST(PdfCustomSecurityHandlerTest, ObjectStreamsAreDecryptedBeforeTheirObjectsAreRead)
{
    TempDir dir;
    const std::string path = dir.file("xor-objstm.pdf");
    // Opening needs the page tree, which is inside object 10, so this file opens only if that
    // stream is decrypted before it is parsed.
    write_file(path, xor_encrypted_pdf_with_object_stream());
    XorFilter& filter = kept_filter();
    filter.authorised_at_creation = true;
    ASSERT_TRUE(PdfSDKRegisterSecurityHandler(GetPdfSDK(), create_xor, u"KvXor", &filter));
    PdfDoc* doc = open_path(path);
    ASSERT_NE(doc, nullptr) << error_code();
    EXPECT_EQ(PdfDocGetNumPages(doc), 1);
    // Decrypted once, with the object stream.
    EXPECT_EQ(string_of(PdfDocGetInfoObject(doc), u"Title"), "Inside");
    EXPECT_EQ(stream_bytes(reinterpret_cast<PdsStream*>(PdfDocGetObjectById(doc, 4))), kContent);
    PdfDocClose(doc);
}

// A plain file with an outline, whose items a full save packs into an
// object stream; no identifier.
std::string plain_pdf_with_outline()
{
    // The content stream is object 4 here too, and the title reads the same as in the encrypted
    // file, so the save test can make the same checks on both sources.
    return make_pdf({"<< /Type /Catalog /Pages 2 0 R /Outlines 5 0 R >>",
                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
                     stream_object("", kContent),
                     "<< /Type /Outlines /First 6 0 R /Last 6 0 R /Count 1 >>",
                     "<< /Title (Chapter in the outline) /Parent 5 0 R /Dest [3 0 R /Fit] >>",
                     "<< /Title (Secret title) >>"},
                    "/Info 7 0 R");
}

std::string outline_title(PdfDoc* doc)
{
    // Follows the catalogue to Outlines and then to its first item. A file without an outline
    // gives an empty string.
    PdsDictionary* outlines = PdsDictionaryGetDictionary(PdfDocGetRootObject(doc), u"Outlines");
    return outlines ? string_of(PdsDictionaryGetDictionary(outlines, u"First"), u"Title") : std::string();
}

// One save to try: which source file, how the handler treats metadata, and the flags passed to
// PdfDocSave.
struct SaveCase {
    const char* name;
    bool from_encrypted_file; // else a plain file given the handler
    bool metadata_encrypted;
    PdfSaveFlags flags;
};

class PdfCustomSecuritySaveTest : public testing::TestWithParam<SaveCase> {};

TEST_P(PdfCustomSecuritySaveTest, SavesThroughTheProceduresAndReopensWithTheSameHandler)
{
    const SaveCase& c = GetParam();
    TempDir dir;
    const std::string source = dir.file("source.pdf");
    write_file(source, c.from_encrypted_file ? xor_encrypted_pdf(c.metadata_encrypted) : plain_pdf_with_outline());
    XorFilter& filter = kept_filter();
    // Lets both the first open and the reopening of the saved file go through without a call to
    // PdfDocAuthorize.
    filter.authorised_at_creation = true;
    filter.metadata_encrypted = c.metadata_encrypted;
    filter.with_encrypt = true;
    ASSERT_TRUE(PdfSDKRegisterSecurityHandler(GetPdfSDK(), create_xor, u"KvXor", &filter));

    PdfDoc* doc = open_path(source);
    ASSERT_NE(doc, nullptr) << error_code();
    if (!c.from_encrypted_file) {
        // A plain file gives the library no reason to call create_xor, so the test calls it with
        // the same client. The registration above is still needed for reopening the result.
        PdfSecurityHandler* handler = create_xor(&filter);
        ASSERT_TRUE(PdfDocSetSecurityHandler(doc, handler));
    }
    const std::string saved = dir.file("saved.pdf");
    ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(saved).c_str(), c.flags)) << error_code();
    EXPECT_GT(filter.encrypted_blocks, 0);
    EXPECT_EQ(filter.dictionary_updates, 1);
    // Holds for the plain source as well, which has no ID: the save has to supply both items
    // before it calls the update procedure.
    EXPECT_EQ(filter.file_id_items, 2);
    // The document in memory stays plain: a second save is the same.
    EXPECT_EQ(string_of(PdfDocGetInfoObject(doc), u"Title"), "Secret title");
    PdfDocClose(doc);

    // Nothing readable in the bytes but what stays in the clear.
    const std::string bytes = read_file(saved);
    EXPECT_EQ(bytes.find("Secret title"), std::string::npos);
    // First and last occurrence being the same place means there is just one. Both searches
    // failing would also compare equal; the next check rules that out by finding the filter's
    // name.
    EXPECT_EQ(bytes.find("/Encrypt"), bytes.rfind("/Encrypt")) << "one Encrypt entry";
    EXPECT_NE(bytes.find("/Filter/KvXor"), std::string::npos);
    // Compressed content would not be readable in the bytes even if it were not encrypted, so the
    // search means something only for an uncompressed save.
    if (c.flags & kSaveUncompressed) {
        EXPECT_EQ(bytes.find(kContent), std::string::npos);
    }
    if (c.from_encrypted_file) {
        // Both ways of writing the string are searched, the hex form <6E6F7465> and the literal in
        // parentheses.
        EXPECT_EQ(bytes.find(hex("note")), std::string::npos);
        EXPECT_EQ(bytes.find("(note)"), std::string::npos);
        // Metadata is never deflated: in the clear exactly when the handler says.
        EXPECT_EQ(bytes.find(kMetadata) == std::string::npos, c.metadata_encrypted);
    } else {
        EXPECT_EQ(bytes.find("Chapter in the outline"), std::string::npos);
    }

    PdfDoc* reopened = open_path(saved);
    ASSERT_NE(reopened, nullptr) << error_code();
    EXPECT_TRUE(PdfDocIsSecured(reopened));
    EXPECT_EQ(PdfDocGetNumPages(reopened), 1);
    EXPECT_EQ(string_of(PdfDocGetInfoObject(reopened), u"Title"), "Secret title");
    EXPECT_EQ(stream_bytes(reinterpret_cast<PdsStream*>(PdfDocGetObjectById(reopened, 4))), kContent);
    PdsDictionary* encrypt = PdsDictionaryGetDictionary(PdfDocGetTrailerObject(reopened), u"Encrypt");
    ASSERT_NE(encrypt, nullptr);
    // One save made one update, so the entry reads 1 after the round trip.
    EXPECT_EQ(PdsDictionaryGetInteger(encrypt, u"KvRound", 0), 1);
    if (c.from_encrypted_file) {
        EXPECT_EQ(stream_bytes(reinterpret_cast<PdsStream*>(PdfDocGetObjectById(reopened, 7))), kMetadata);
        EXPECT_EQ(string_of(object(reopened, 8), u"Contents"), "\x01\x02\xAB");
        EXPECT_EQ(string_of(object(reopened, 8), u"Reason"), "why");
        EXPECT_EQ(string_of(object(reopened, 9), u"Contents"), "note");
        // The filter's own entry survives the save, and it is still readable as it stands.
        EXPECT_EQ(string_of(encrypt, u"Key"), "in the clear");
    } else {
        EXPECT_EQ(outline_title(reopened), "Chapter in the outline");
    }
    PdfDocClose(reopened);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, PdfCustomSecuritySaveTest,
    testing::Values(SaveCase{"encrypted_file_saved_again", true, true, kSaveFull},
                    SaveCase{"encrypted_file_uncompressed", true, true, static_cast<PdfSaveFlags>(kSaveFull | kSaveUncompressed)},
                    SaveCase{"metadata_in_the_clear", true, false, kSaveFull},
                    SaveCase{"plain_file_with_object_streams", false, true, kSaveFull},
                    SaveCase{"plain_file_uncompressed_update", false, true, kSaveUncompressed}),
    [](const auto& info) { return std::string(info.param.name); });

// One fault in the encrypt procedures, the call it starts at, and whether the save would replace
// the file the document came from.
struct EncryptFailureCase {
    const char* name;
    EncryptFault fault;
    int fault_from;   // the first call is the first string written; later ones fall mid-file
    bool over_source; // saved over the file it was opened from, else to a new name
};

class PdfCustomSecurityEncryptFailureTest : public testing::TestWithParam<EncryptFailureCase> {};

TEST_P(PdfCustomSecurityEncryptFailureTest, FailsTheSaveKeepsTheFileAndTheNextSaveWorks)
{
    const EncryptFailureCase& c = GetParam();
    TempDir dir;
    const std::string source = dir.file("xor.pdf");
    write_file(source, xor_encrypted_pdf(true));
    XorFilter& filter = kept_filter();
    filter.authorised_at_creation = true;
    filter.with_encrypt = true;
    filter.encrypt_fault = c.fault;
    filter.fault_from = c.fault_from;
    ASSERT_TRUE(PdfSDKRegisterSecurityHandler(GetPdfSDK(), create_xor, u"KvXor", &filter));
    PdfDoc* doc = open_path(source);
    ASSERT_NE(doc, nullptr) << error_code();
    // Read after opening and before the save, so the comparison below covers what the failed save
    // may have done.
    const std::string before = read_file(source);
    const std::string target = c.over_source ? source : dir.file("copy.pdf");

    EXPECT_FALSE(PdfDocSave(doc, utf8_to_utf16(target).c_str(), kSaveFull));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Proves that the save got as far as the planned fault and did not fail earlier for another
    // reason.
    EXPECT_GE(filter.size_calls, c.fault_from);
    // The old file as it was, no new one, no partial temporary left beside.
    EXPECT_EQ(read_file(source), before);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // The directory held only the source at the start. With a single name expected, the
    // unspecified order of the directory listing does not matter.
    EXPECT_EQ(names, std::vector<std::string>{"xor.pdf"});

    // The document in memory is untouched: once the handler works, the
    // same save succeeds and reads back.
    filter.encrypt_fault = EncryptFault::none;
    // Writes to the same target, so for the cases over the source this replaces the very file the
    // document was opened from.
    ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(target).c_str(), kSaveFull)) << error_code();
    PdfDocClose(doc);
    PdfDoc* reopened = open_path(target);
    ASSERT_NE(reopened, nullptr) << error_code();
    EXPECT_EQ(string_of(PdfDocGetInfoObject(reopened), u"Title"), "Secret title");
    EXPECT_EQ(stream_bytes(reinterpret_cast<PdsStream*>(PdfDocGetObjectById(reopened, 4))), kContent);
    EXPECT_EQ(string_of(object(reopened, 9), u"Contents"), "note");
    PdfDocClose(reopened);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PdfCustomSecurityEncryptFailureTest,
    testing::Values(EncryptFailureCase{"past_the_buffer_over_the_source", EncryptFault::overrun, 1, true},
                    EncryptFailureCase{"past_the_buffer_mid_file_to_a_new_name", EncryptFault::overrun, 3, false},
                    EncryptFailureCase{"nothing_written_mid_file_over_the_source", EncryptFault::nothing_written, 3, true},
                    EncryptFailureCase{"negative_size_over_the_source", EncryptFault::negative_size, 2, true},
                    EncryptFailureCase{"size_past_the_limit_to_a_new_name", EncryptFault::huge_size, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The cross-reference entry of object num pointed at object to's offset.
std::string with_entry_moved(std::string pdf, int num, int to)
{
    // Finds the table by its keyword, so the file must have a classic cross-reference table that
    // starts at object 0. It does not suit the file with a cross-reference stream.
    const std::size_t table = pdf.find("xref\n");
    const std::size_t first = pdf.find('\n', pdf.find('\n', table) + 1) + 1; // past "0 N"
    // Entries are 20 bytes each, so object 4's starts 80 bytes after object 0's.
    auto entry_at = [&](int n) { return first + 20 * static_cast<std::size_t>(n); };
    // Only the 10 offset digits are copied; the generation and the in-use mark stay. The length
    // does not change, so the other offsets remain right. With num 4 and to 5, the entry for
    // object 4 leads to the place where object 5 begins.
    pdf.replace(entry_at(num), 10, pdf.substr(entry_at(to), 10));
    return pdf;
}

// The last startxref pointing nowhere: MuPDF rebuilds the data at opening.
std::string with_start_lost(std::string pdf)
{
    // The keyword and its newline are 10 characters, so this is the first digit of the offset.
    // Searching from the end takes the last one in the file.
    const std::size_t at = pdf.rfind("startxref\n") + 10;
    // The file may get shorter, but only behind the objects and the table, so the offsets recorded
    // in them still hold.
    return pdf.replace(at, pdf.find('\n', at) - at, "1");
}

struct DamageCase {
    const char* name;
    std::string (*damage)(std::string);
    bool object_stream = false; // the file with an object stream, else the plain one
    // Two when the data is already rebuilt before the first check, as there is then no later
    // rebuild to check again.
    int least_on_inits = 3;     // the first check, the completion, the rebuild
};

class PdfCustomSecurityRebuildTest : public testing::TestWithParam<DamageCase> {};

TEST_P(PdfCustomSecurityRebuildTest, RebuildsTheCrossReferenceDataAndChecksAgain)
{
    TempDir dir;
    const std::string path = dir.file("damaged.pdf");
    const DamageCase& c = GetParam();
    write_file(path, c.damage(c.object_stream ? xor_encrypted_pdf_with_object_stream() : xor_encrypted_pdf(true)));
    XorFilter& filter = kept_filter();
    filter.authorised_at_creation = true;
    ASSERT_TRUE(PdfSDKRegisterSecurityHandler(GetPdfSDK(), create_xor, u"KvXor", &filter));
    PdfDoc* doc = open_path(path);
    ASSERT_NE(doc, nullptr) << error_code();
    // A lower bound, as further checks would do no harm; what matters is that the rebuilt trailer
    // was shown to the handler too.
    EXPECT_GE(filter.on_inits, c.least_on_inits);
    EXPECT_TRUE(PdfDocIsSecured(doc));
    EXPECT_EQ(PdfDocGetNumPages(doc), 1);
    // (A rebuilt trailer names no Info when only a cross-reference stream
    // named it: read by number.)
    EXPECT_EQ(string_of(object(doc, 5), u"Title"), c.object_stream ? "Inside" : "Secret title");
    EXPECT_EQ(stream_bytes(reinterpret_cast<PdsStream*>(PdfDocGetObjectById(doc, 4))), kContent);
    // The file with an object stream has no objects 8 and 9.
    if (!c.object_stream) {
        EXPECT_EQ(string_of(object(doc, 9), u"Contents"), "note");
        EXPECT_EQ(string_of(object(doc, 8), u"Contents"), "\x01\x02\xAB");
    }
    PdfDocClose(doc);
}

TEST(PdfCustomSecurityHandlerTest, AHandlerRefusingTheRebuiltTrailerFailsTheOpen)
{
    TempDir dir;
    const std::string path = dir.file("damaged.pdf");
    // The damage sits in the content stream's entry, so the first check and the completion still
    // succeed and the third call is the one for the rebuilt trailer.
    write_file(path, with_entry_moved(xor_encrypted_pdf(true), 4, 5));
    XorFilter& filter = kept_filter();
    filter.authorised_at_creation = true;
    filter.refuse_from = 3; // the first check and the completion pass
    ASSERT_TRUE(PdfSDKRegisterSecurityHandler(GetPdfSDK(), create_xor, u"KvXor", &filter));
    // A refusal at this stage gives no document at all, unlike a refused first check, which leaves
    // a locked one.
    EXPECT_EQ(open_path(path), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorUnknownEncryption);
    // Exactly three: after the refusal the handler is not asked again.
    EXPECT_EQ(filter.on_inits, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PdfCustomSecurityRebuildTest,
    testing::Values(DamageCase{"object_not_where_the_table_says", [](std::string pdf) { return with_entry_moved(std::move(pdf), 4, 5); }},
                    DamageCase{"catalogue_entry_wrong", [](std::string pdf) { return with_entry_moved(std::move(pdf), 1, 2); }},
                    DamageCase{"no_catalogue_named", [](std::string pdf) {
                                   const std::size_t root = pdf.rfind("/Root 1 0 R");
                                   // The 11 characters are overwritten with 11 spaces, so the
                                   // trailer loses its Root entry while everything behind it stays
                                   // in place.
                                   return pdf.replace(root, 11, "           ");
                               }},
                    DamageCase{"table_lost_at_opening", with_start_lost, false, 2},
                    DamageCase{"table_lost_with_an_object_stream", with_start_lost, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace pdf_custom_security_handler_test
