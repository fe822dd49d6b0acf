/*
 * Writes a whole MuPDF document out as a new PDF. Security is settled first. Walks from the
 * trailer and catalog then mark every object they reach, and on the way may set some aside for
 * object streams. After that the header, the top-level objects, the object streams and the
 * cross-reference data go out in one forward pass. The marks decide what is written, and the
 * offsets noted during writing feed the cross-reference section, so that section comes last. MuPDF
 * reports errors by longjmp, so its calls run inside fz_guard, while C++ objects that own memory
 * live outside those blocks.
 */
#include "document/pdf_creator.h"

#include "api/pdf_exception.h"
#include "document/pdf_packed_streams.h"
#include "security/pdf_custom_security_handler.h"
#include "sdk/ps_fz_context.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <iterator>

namespace {

constexpr const char* kWriting = "CPdfCreator::continue_writing";
constexpr const char* kXrefStream = "CPdfCreator::write_xref_stream";
// The first offset that no longer fits in 32 bits. Object stream offsets and the offset field of
// the cross-reference stream hold four bytes, so 4294967295 is the last usable position and
// 4294967296 raises an overflow error.
constexpr std::int64_t kMaxOffset = std::int64_t(1) << 32;

// Only touched under the API lock.
int g_creator_counter = 0;

std::string decimal(std::int64_t value)
{
    // An int64 takes at most 20 characters with its sign, so 24 always suffice and the result of
    // to_chars needs no error check. to_chars writes no terminator, hence the explicit end.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The parts below run inside fz_try: plain C-style locals only.
void write_number(fz_context* ctx, fz_output* out, std::int64_t value)
{
    // The same conversion as decimal, but without a std::string: if fz_write_data throws, longjmp
    // would skip the string's destructor.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    fz_write_data(ctx, out, buffer, static_cast<std::size_t>(end - buffer));
}

// Adapter with the callback signature pdf_encrypt_data expects. The opaque pointer is the
// fz_output that write_stream_data passes along.
void write_to_output(fz_context* ctx, void* out, const unsigned char* data, size_t size)
{
    fz_write_data(ctx, static_cast<fz_output*>(out), data, size);
}

// AES-256 stream data (AESV3: the file key for every object) through
// OpenSSL, which uses the processor's AES instructions where MuPDF's own
// code does not. The layout is MuPDF's: a random 16-byte IV, then CBC with
// PKCS#7 padding. False, with nothing written, when OpenSSL cannot start.
bool write_aes256_data(fz_context* ctx, fz_output* out, pdf_crypt* crypt, const unsigned char* data, std::size_t size)
{
    // A fresh random IV for each stream means that two saves of one document with this encryption
    // differ in their bytes. It goes out ahead of the data, where a reader expects it.
    unsigned char iv[16];
    fz_memrnd(ctx, iv, sizeof iv);
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    if (!cipher)
        return false;
    if (EVP_EncryptInit_ex(cipher, EVP_aes_256_cbc(), nullptr, pdf_crypt_key(ctx, crypt), iv) != 1) {
        EVP_CIPHER_CTX_free(cipher);
        return false;
    }
    fz_try(ctx)
    {
        // EVP_EncryptUpdate may return up to one cipher block more than it was given, hence the 16
        // spare bytes. Working in parts of 64 KiB also keeps the length within int, and the static
        // buffer keeps that much off the stack.
        constexpr std::size_t kPart = 1 << 16;
        static thread_local unsigned char block[kPart + 16];
        fz_write_data(ctx, out, iv, sizeof iv);
        std::size_t done = 0;
        while (done < size) {
            const int part = static_cast<int>(std::min(kPart, size - done));
            int got = 0;
            if (EVP_EncryptUpdate(cipher, block, &got, data + done, part) != 1)
                fz_throw(ctx, FZ_ERROR_GENERIC, "cannot encrypt stream");
            fz_write_data(ctx, out, block, static_cast<std::size_t>(got));
            done += static_cast<std::size_t>(part);
        }
        int got = 0;
        // The final call adds 1 to 16 bytes of padding, a full block when the size is already a
        // multiple of 16. With the IV, 10 bytes become 32 and 16 bytes become 48. The callers
        // state /Length from pdf_encrypted_len before the data is written, so this count has to
        // agree with it.
        if (EVP_EncryptFinal_ex(cipher, block, &got) != 1)
            fz_throw(ctx, FZ_ERROR_GENERIC, "cannot encrypt stream");
        fz_write_data(ctx, out, block, static_cast<std::size_t>(got));
    }
    // Runs on success and on error, before the rethrow. The pointer is not changed inside the try
    // block, so it needs no fz_var.
    fz_always(ctx) { EVP_CIPHER_CTX_free(cipher); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return true;
}

// The stream data as given, or encrypted for object num when crypt is set;
// aes256: crypt is a new AES-256 encryption.
void write_stream_data(fz_context* ctx, fz_output* out, pdf_crypt* crypt, int num, int gen, const unsigned char* data,
                       std::size_t size, bool aes256 = false)
{
    // A false result means nothing has been written yet, so falling through to MuPDF's own
    // encryption cannot put the data out twice. An error after the first byte is thrown instead of
    // returned.
    if (crypt && aes256 && write_aes256_data(ctx, out, crypt, data, size))
        return;
    if (crypt)
        pdf_encrypt_data(ctx, crypt, num, gen, write_to_output, out, data, size);
    else
        fz_write_data(ctx, out, data, size);
}

bool is_xml_metadata(fz_context* ctx, pdf_obj* dict)
{
    return pdf_name_eq(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Type)), PDF_NAME(Metadata)) &&
           pdf_name_eq(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Subtype)), PDF_NAME(XML));
}

bool has_filter(fz_context* ctx, pdf_obj* dict)
{
    // An empty filter array counts as no filter. Such a stream is deflated by
    // write_indirect_object, which then replaces its /Filter entry.
    pdf_obj* filter = pdf_dict_get(ctx, dict, PDF_NAME(Filter));
    return pdf_is_name(ctx, filter) || (pdf_is_array(ctx, filter) && pdf_array_len(ctx, filter) > 0);
}

// Objects are printed token by token with a blank wherever two tokens
// would otherwise run together: MuPDF's own printer writes the empty name
// directly before a number ("/ 15 0 R" comes out as "/15 0 R").
class ObjectPrinter {
public:
    // One printer serves one object, because the state of the last token carries over between
    // calls. A null crypt prints strings in the clear; otherwise they are encrypted for object num
    // and generation gen.
    ObjectPrinter(fz_context* ctx, fz_output* out, pdf_crypt* crypt, int num, int gen) noexcept
        : _ctx(ctx), _out(out), _crypt(crypt), _num(num), _gen(gen)
    {
    }

    // Walks arrays and dictionaries recursively and leaves every other token to print_token. An
    // array of 1, 2, the name A, the string x and a reference to object 3 comes out as [1 2/A(x)3
    // 0 R], with blanks just where two regular characters would meet.
    void print(pdf_obj* obj, int depth = 0)
    {
        fz_context* c = _ctx;
        // The test for a reference has to come first: pdf_is_array and pdf_is_dict look through
        // references, so without it the target would be printed in place of "3 0 R", and a cycle
        // of references would be followed down to the depth limit.
        if (pdf_is_indirect(c, obj) || (!pdf_is_array(c, obj) && !pdf_is_dict(c, obj))) {
            print_token(obj);
        } else if (depth > kMaxDepth) {
            // Deeper than any real file: MuPDF's printer takes the rest.
            separate(false);
            pdf_print_encrypted_obj(c, _out, obj, 1, 0, _crypt, _num, _gen);
            _regular_end = false;
        } else if (pdf_is_array(c, obj)) {
            fz_write_byte(c, _out, '[');
            _regular_end = false;
            const int n = pdf_array_len(c, obj);
            for (int i = 0; i < n; ++i)
                print(pdf_array_get(c, obj, i), depth + 1);
            fz_write_byte(c, _out, ']');
            _regular_end = false;
        } else {
            fz_write_string(c, _out, "<<");
            _regular_end = false;
            const int n = pdf_dict_len(c, obj);
            for (int i = 0; i < n; ++i) {
                print(pdf_dict_get_key(c, obj, i), depth + 1);
                print(pdf_dict_get_val(c, obj, i), depth + 1);
            }
            fz_write_string(c, _out, ">>");
            _regular_end = false;
        }
    }

    // The entries of dict whose keys are not among skip, without "<<" ">>".
    void print_entries_except(pdf_obj* dict, pdf_obj* const* skip, int skip_count)
    {
        fz_context* c = _ctx;
        // The last value may end in a regular character, for instance an integer. Whatever a
        // caller writes next must therefore begin with a delimiter or a blank:
        // write_indirect_object goes on with a name, write_trailer_entries with a blank.
        const int n = pdf_dict_len(c, dict);
        for (int i = 0; i < n; ++i) {
            pdf_obj* key = pdf_dict_get_key(c, dict, i);
            bool skipped = false;
            for (int k = 0; k < skip_count && !skipped; ++k)
                skipped = pdf_name_eq(c, key, skip[k]);
            if (skipped)
                continue;
            print(key);
            print(pdf_dict_get_val(c, dict, i));
        }
    }

private:
    // Bounds the recursion of print and so the use of the call stack.
    static constexpr int kMaxDepth = 200;

    // Writes a blank when the previous token ended in a regular character and the next one starts
    // with one. The integer 5 followed by the name A gives "5/A", while the name A followed by 5
    // needs "/A 5".
    void separate(bool regular_start)
    {
        if (_regular_end && regular_start)
            fz_write_byte(_ctx, _out, ' ');
    }

    // A name MuPDF prints as it stands: no byte it would write as #xx.
    static bool is_plain_name(const char* text) noexcept
    {
        // The bytes are read as unsigned so that values from 128 up fail the upper bound and do
        // not turn negative and pass as control characters.
        for (const unsigned char* at = reinterpret_cast<const unsigned char*>(text); *at; ++at)
            if (*at <= 32 || *at >= 127 || *at == '#' || std::strchr("()<>[]{}/%", *at))
                return false;
        return true;
    }

    // References, integers, plain names and the keywords, the bulk of most
    // objects, written here as MuPDF's printer writes them; false for any
    // other token.
    bool print_simple_token(pdf_obj* obj)
    {
        fz_context* c = _ctx;
        // A reference needs at most 25 characters, two ints of up to 11 each and " R" with the
        // blank between them, and an int64 needs at most 20, so the buffer cannot run over.
        char text[48];
        char* end = text;
        // As in print, the reference is tested before the other types, since pdf_is_int and its
        // relatives answer for the target of a reference.
        if (pdf_is_indirect(c, obj)) {
            end = std::to_chars(end, text + 20, pdf_to_num(c, obj)).ptr;
            *end++ = ' ';
            end = std::to_chars(end, text + 40, pdf_to_gen(c, obj)).ptr;
            *end++ = ' ';
            *end++ = 'R';
        } else if (pdf_is_int(c, obj)) {
            end = std::to_chars(end, text + 40, pdf_to_int64(c, obj)).ptr;
        } else if (pdf_is_name(c, obj)) {
            const char* name = pdf_to_name(c, obj);
            if (!is_plain_name(name))
                return false;
            // A name opens with a slash and needs no blank before it, but it leaves _regular_end
            // set. That also holds for the empty name, which passes is_plain_name: the slash alone
            // is followed by a blank, and a number after it stays a token of its own.
            separate(false);
            fz_write_byte(c, _out, '/');
            fz_write_string(c, _out, name);
            _regular_end = true;
            return true;
        } else if (pdf_is_bool(c, obj)) {
            const char* word = pdf_to_bool(c, obj) ? "true" : "false";
            end = std::copy(word, word + std::strlen(word), end);
        } else if (pdf_is_null(c, obj)) {
            end = std::copy_n("null", 4, end);
        } else {
            return false;
        }
        separate(true);
        fz_write_data(c, _out, text, static_cast<std::size_t>(end - text));
        _regular_end = true;
        return true;
    }

    void print_token(pdf_obj* obj)
    {
        fz_context* c = _ctx;
        if (print_simple_token(obj))
            return;
        // What arrives here is mainly strings, reals and names with bytes that must be escaped. A
        // string begins and ends with delimiters, so no blank is needed on either side of it. A
        // real counts as regular on both sides.
        const bool name = !pdf_is_indirect(c, obj) && pdf_is_name(c, obj);
        const bool delimited = !pdf_is_indirect(c, obj) && (name || pdf_is_string(c, obj));
        separate(!delimited);
        pdf_print_encrypted_obj(c, _out, obj, 1, 0, _crypt, _num, _gen);
        // A name ends in regular characters, even the empty one.
        _regular_end = name || !delimited;
    }

    fz_context* _ctx;
    fz_output* _out;
    pdf_crypt* _crypt;
    int _num;
    int _gen;
    // Whether the last token written ended in a character that would merge with a following
    // regular one. Each place that writes to the output in this class has to keep it up to date.
    bool _regular_end = false;
};

bool is_space_byte(unsigned char byte)
{
    // The six white-space characters of PDF syntax, the zero byte among them.
    return byte == ' ' || byte == '\r' || byte == '\n' || byte == '\t' || byte == '\f' || byte == '\0';
}

// The size of a stream's data read past its end: a /Length that is wrong
// and an end keyword MuPDF did not recognise let the data run on into the
// objects after it. It ends before the first "endobj" on a line of its
// own and before a last line that begins with "end" (a misspelt
// "endstream"), without the end of line before those.
std::size_t overrun_end(const unsigned char* data, std::size_t size)
{
    // For "abc", a line "endstrem", a line "endobj" and further objects, the search stops at
    // offset 13. Trimming white space gives 12, the last line starts at 4 and begins with "end",
    // so the end moves to 4, and dropping one line feed leaves 3 bytes, "abc".
    static constexpr char kEndObj[] = "endobj";
    std::size_t end = size;
    // Starts at 1 because the byte before the keyword is examined too. Requiring white space on
    // both sides, or the end of the data after it, keeps a chance "endobj" inside a longer word
    // from cutting the stream.
    for (std::size_t at = 1; at + 6 <= size; ++at) {
        if (std::memcmp(data + at, kEndObj, 6) == 0 && is_space_byte(data[at - 1]) &&
            (at + 6 == size || is_space_byte(data[at + 6]))) {
            end = at;
            break;
        }
    }
    // Without an "endobj" there is no sign of an overrun. The data stays whole even though its
    // /Length disagreed.
    if (end == size)
        return size;
    while (end > 0 && is_space_byte(data[end - 1]))
        --end;
    std::size_t line = end;
    while (line > 0 && data[line - 1] != '\n' && data[line - 1] != '\r')
        --line;
    if (end - line >= 3 && std::memcmp(data + line, "end", 3) == 0)
        end = line;
    // Removes one end of line at most, be it LF, CR LF or CR, since that one belongs to the
    // keyword line. Line ends before it are part of the data: "abc" with two line feeds before a
    // misspelt keyword keeps the first.
    if (end > 0 && data[end - 1] == '\n')
        --end;
    if (end > 0 && data[end - 1] == '\r')
        --end;
    return end;
}

// The stored bytes of a stream the file keeps unencrypted (XML metadata
// under /EncryptMetadata false), which MuPDF 1.21 would run through the
// decryption anyway and garble.
fz_buffer* load_clear_stream(fz_context* ctx, pdf_document* doc, int num, pdf_obj* dict)
{
    const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, doc, num);
    const std::int64_t length = pdf_dict_get_int(ctx, dict, PDF_NAME(Length));
    // Stream data replaced in memory, or a stream without a usable position in the file, cannot be
    // read from the file directly, so it takes MuPDF's normal route.
    if (entry->stm_buf || entry->stm_ofs <= 0 || length < 0 || !doc->file)
        return pdf_load_raw_stream_number(ctx, doc, num);
    fz_stream* stream = fz_open_null_filter(ctx, doc->file, static_cast<std::uint64_t>(length), entry->stm_ofs);
    fz_buffer* buffer = nullptr;
    // The last argument is just the first size of the buffer, which grows as data arrives. The cap
    // of 1 MiB keeps a huge /Length in a damaged file from reserving that much memory up front.
    fz_try(ctx) { buffer = fz_read_all(ctx, stream, static_cast<std::size_t>(std::min<std::int64_t>(length, 1 << 20))); }
    fz_always(ctx) { fz_drop_stream(ctx, stream); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return buffer;
}

// MuPDF objects held on a walk's stack, each with its own reference, so a
// repair of the file during the walk cannot free them underneath.
class KeptObjects {
public:
    explicit KeptObjects(fz_context* ctx) : _ctx(ctx) {}
    // Copying is ruled out because two holders would drop the same references twice.
    KeptObjects(const KeptObjects&) = delete;
    KeptObjects& operator=(const KeptObjects&) = delete;
    ~KeptObjects()
    {
        for (pdf_obj* obj : _objects)
            pdf_drop_obj(_ctx, obj);
    }
    // Every pointer placed here must be null or carry a reference of its own, because the
    // destructor drops them all. pdf_drop_obj accepts null, so slots that are still empty do no
    // harm.
    std::vector<pdf_obj*>& items() noexcept { return _objects; }

private:
    fz_context* _ctx;
    std::vector<pdf_obj*> _objects;
};

// One object taken off such a stack, dropped when done with.
struct KeptObject {
    fz_context* ctx;
    pdf_obj* obj;
    // Takes over the reference that the stack held and adds none. The caller must remove the
    // pointer from the stack right after, or it would be dropped twice.
    KeptObject(fz_context* c, pdf_obj* o) noexcept : ctx(c), obj(o) {}
    KeptObject(const KeptObject&) = delete;
    KeptObject& operator=(const KeptObject&) = delete;
    ~KeptObject() { pdf_drop_obj(ctx, obj); }
};

// What one object's write holds between MuPDF's blocks and the procedures.
struct WrittenParts {
    // Lives outside the fz_guard blocks and receives each resource as soon as it exists. Both a
    // longjmp inside MuPDF and a C++ exception from an encryption procedure therefore end in this
    // destructor, where fields still null are ignored.
    fz_context* ctx;
    pdf_obj* obj = nullptr;
    fz_buffer* raw = nullptr;
    unsigned char* packed = nullptr;
    explicit WrittenParts(fz_context* c) noexcept : ctx(c) {}
    WrittenParts(const WrittenParts&) = delete;
    WrittenParts& operator=(const WrittenParts&) = delete;
    ~WrittenParts()
    {
        fz_free(ctx, packed);
        fz_drop_buffer(ctx, raw);
        pdf_drop_obj(ctx, obj);
    }
};

} // namespace

// The version is ten times the major number plus the minor, so 17 stands for 1.7. The creator id
// starts at 1 and wraps back to 1, not 0, because 0 is the initial value of every mark and would
// make untouched objects look reached.
CPdfCreator::CPdfCreator(fz_context* ctx, pdf_document* doc, bool from_file, PdfSaveFlags flags, int version)
    : _ctx(ctx)
    , _doc(doc)
    , _from_file(from_file)
    , _version(version)
    , _save_flags(flags)
    , _creator_id(g_creator_counter == INT_MAX ? (g_creator_counter = 1) : ++g_creator_counter)
{
    // Object numbers index the three tables directly, so each has one slot more than the highest
    // number, and slot 0 exists even for an empty table. An object stream number of 0 means
    // top-level, and an offset of -1 means not written.
    _last_object_number = std::max(0, fz_guard(ctx, kWriting, kPdfErrorWriteDocument, [&]() noexcept { return pdf_xref_len(ctx, doc) - 1; }));
    const auto size = static_cast<std::size_t>(_last_object_number) + 1;
    _creator_mark.assign(size, 0);
    _object_stream_number.assign(size, 0);
    _offset.assign(size, -1);
}

void CPdfCreator::write(fz_output* out)
{
    _out = out;
    fz_context* c = _ctx;
    // Must precede the walks below. It sets _encrypt_number, which keeps the encryption dictionary
    // out of the object streams, and marks that dictionary as a top-level object.
    init_security();
    auto catalog_entry = [&](const char* name) {
        return fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept -> pdf_obj* {
            // An entry that is missing or not a dictionary becomes null, which collect_objects
            // skips, so a document without outlines or a structure tree needs no case of its own.
            pdf_obj* entry = pdf_dict_gets(c, pdf_dict_get(c, pdf_trailer(c, _doc), PDF_NAME(Root)), name);
            return pdf_is_dict(c, entry) ? entry : nullptr;
        });
    };
    auto trailer_entry = [&](pdf_obj* name) {
        return fz_guard(c, kWriting, kPdfErrorWriteDocument,
                        [&]() noexcept { return pdf_dict_get(c, pdf_trailer(c, _doc), name); });
    };
    // Object streams and cross-reference streams came with PDF 1.5, so an older version gets
    // neither of them.
    const bool classic = _version < 15;
    // The grouping walks have to come before the plain ones: an object belongs to the first walk
    // that marks it, and the plain walks would claim everything as top-level. Building the groups
    // after each walk keeps structure elements and outline items in separate streams.
    if (!classic && !(_save_flags & kSaveUncompressed)) {
        collect_objects(catalog_entry("StructTreeRoot"), true);
        build_object_streams();
        if (!(_save_flags & kSaveCompressedStructureOnly)) {
            collect_objects(catalog_entry("Outlines"), true);
            build_object_streams();
        }
    }
    collect_objects(trailer_entry(PDF_NAME(Info)), false);
    collect_objects(trailer_entry(PDF_NAME(Root)), false);
    // For a document read from a file, write_trailer_entries copies trailer entries it does not
    // know. What those refer to has to be written as well, hence the walk over the whole trailer.
    if (_from_file)
        collect_objects(fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept { return pdf_trailer(c, _doc); }), false);

    write_header();
    write_objects();
    if (classic) {
        write_xref_table();
        return;
    }
    // The object streams must be out before the cross-reference stream, which lists their offsets.
    write_object_streams();
    write_xref_stream();
}

void CPdfCreator::init_security()
{
    // The document keeps the security it was opened with: the same
    // dictionary, identifier and key.
    fz_context* c = _ctx;
    // A custom handler's dictionary, and a new one, are written direct in
    // the trailer.
    if (_new.crypt) {
        _crypt = _new.crypt;
        // Version 5 is the AES-256 scheme, in which the file key serves every object; that is what
        // write_aes256_data relies on. On the path below, for the document's existing security,
        // this function leaves the flag alone.
        _openssl_aes256 = fz_guard(c, kWriting, kPdfErrorWriteDocument,
                                   [&]() noexcept { return pdf_crypt_version(c, _new.crypt) == 5; });
        return;
    }
    // A custom handler encrypts through its own procedures. Leaving _crypt null then keeps MuPDF
    // from encrypting the same data a second time.
    _crypt = _custom.handler ? nullptr : _doc->crypt;
    if (!_crypt)
        return;
    pdf_obj* encrypt = fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        pdf_obj* dict = pdf_dict_get(c, pdf_trailer(c, _doc), PDF_NAME(Encrypt));
        // A dictionary held directly in the trailer gets number 0, which matches no written
        // object.
        _encrypt_number = pdf_is_indirect(c, dict) ? pdf_to_num(c, dict) : 0;
        return dict;
    });
    // Walked without grouping, so it is written at top level. A reader needs this dictionary
    // before it can decrypt any object stream.
    collect_objects(encrypt, false);
}

int CPdfCreator::generation(int num)
{
    fz_context* c = _ctx;
    return fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        // For example, object 12 stored as the eighth member of an object stream has 7 in this
        // field, yet must be written as "12 0 obj".
        const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(c, _doc, num);
        // In an object stream the field holds the index, not a generation.
        return entry->type == 'n' ? static_cast<int>(entry->gen) : 0;
    });
}

// A depth-first walk with its own stack, so a long chain such as thousands of linked outline items
// does not exhaust the call stack. Marking each indirect object before its children are handled
// ends the walk on cycles. With grouping, suitable objects are also noted for
// build_object_streams.
void CPdfCreator::collect_objects(pdf_obj* start, bool grouping)
{
    fz_context* c = _ctx;
    // kMark: reached, nothing inside to follow.
    // kVerbatim: defined in the file but not parsed, copied as it stands.
    enum Step { kSkip, kMark, kDescend, kFollow, kVerbatim };
    KeptObjects stack(c);
    std::vector<pdf_obj*>& items = stack.items();
    items.reserve(64);
    items.push_back(fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept { return pdf_keep_obj(c, start); }));
    while (!items.empty()) {
        // Holds the reference until the end of this pass, while the children take references of
        // their own.
        const KeptObject current(c, items.back());
        items.pop_back();
        pdf_obj* obj = current.obj;
        int num = 0;
        bool pending = false;
        pdf_obj* target = nullptr;
        const int step = fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept -> int {
            if (!obj)
                return kSkip;
            // Direct containers have no number, so nothing is marked, but they may hold references
            // and are opened all the same.
            if (!pdf_is_indirect(c, obj)) {
                target = obj;
                return pdf_is_dict(c, obj) || pdf_is_array(c, obj) ? kDescend : kSkip;
            }
            num = pdf_to_num(c, obj);
            // Numbers outside the tables are skipped; a reference to an undefined object reads as
            // null in PDF. The two replaced objects stay unmarked and so are not written.
            if (num <= 0 || num > _last_object_number || is_marked(num) || num == _custom.replaced_object ||
                num == _new.replaced_object)
                return kSkip;
            target = pdf_resolve_indirect(c, obj);
            // Null can mean the object really is null or could not be parsed. If the table places
            // it in the file, its text is copied in either case, which is also right for a real
            // null.
            if (!target || pdf_is_null(c, target)) {
                const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(c, _doc, num);
                return entry->type == 'n' && entry->ofs > 0 && _doc->file ? kVerbatim : kSkip;
            }
            // One step of resolving led to another reference. This object is marked and written at
            // top level, then the walk goes on with what it points to.
            if (pdf_is_indirect(c, target))
                return kFollow;
            // A stream cannot be stored inside an object stream, so it remains a top-level object,
            // though its dictionary is still searched.
            if (grouping && num != _encrypt_number && !pdf_obj_num_is_stream(c, _doc, num)) {
                // Pages stay top-level; the walk from the catalog reaches them.
                if (pdf_is_dict(c, target) &&
                    pdf_name_eq(c, pdf_dict_get(c, target, PDF_NAME(Type)), PDF_NAME(Page)))
                    return kSkip;
                // Members of object streams have generation 0.
                const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(c, _doc, num);
                // An object that already sat in an object stream has generation 0 by definition.
                // One with a higher generation stays top-level and is still marked and searched.
                pending = entry->type != 'n' || entry->gen == 0;
            }
            return pdf_is_dict(c, target) || pdf_is_array(c, target) ? kDescend : kMark;
        });
        if (step == kSkip)
            continue;
        if (num > 0) {
            // Top-level for now; build_object_streams enters the real number for pending objects
            // afterwards.
            _object_stream_number[static_cast<std::size_t>(num)] = 0;
            if (pending)
                _pending_object_numbers.insert(num);
            _creator_mark[static_cast<std::size_t>(num)] = _creator_id;
        }
        if (step == kFollow) {
            items.push_back(fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept { return pdf_keep_obj(c, target); }));
            continue;
        }
        if (step == kVerbatim) {
            // What it refers to is written as well.
            std::string& text = _verbatim[num] = source_text(num);
            for (const std::pair<int, int>& ref : references_in(text))
                items.push_back(fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
                    return pdf_new_indirect(c, _doc, ref.first, ref.second);
                }));
            continue;
        }
        if (step != kDescend)
            continue;
        const int count = fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
            return pdf_is_dict(c, target) ? pdf_dict_len(c, target) : pdf_array_len(c, target);
        });
        if (count <= 0)
            continue;
        // The stack grows here, before the MuPDF block, because a vector that reallocates may
        // throw a C++ exception. Inside the block just the prepared slots are filled, so the
        // pointer stays valid. If MuPDF fails halfway, the destructor drops what was kept and
        // passes over the nulls.
        const std::size_t base = items.size();
        items.resize(base + static_cast<std::size_t>(count), nullptr);
        pdf_obj** slots = items.data() + base;
        // Only what can lead further goes on the stack.
        const int kept = fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
            const bool dict = pdf_is_dict(c, target);
            int k = 0;
            for (int i = 0; i < count; ++i) {
                pdf_obj* child = dict ? pdf_dict_get_val(c, target, i) : pdf_array_get(c, target, i);
                if (pdf_is_indirect(c, child) || pdf_is_dict(c, child) || pdf_is_array(c, child))
                    slots[k++] = pdf_keep_obj(c, child);
            }
            return k;
        });
        // Gives back the unused slots: of ten entries with three references among them, three
        // remain.
        items.resize(base + static_cast<std::size_t>(kept));
    }
}

void CPdfCreator::build_object_streams()
{
    // Each pass starts groups of its own, numbered on after the document's
    // last object and the groups before.
    ObjectStreamGroup* current = nullptr;
    // The members must come in ascending order, because write_xref_stream finds their positions by
    // binary search.
    for (const int num : _pending_object_numbers) {
        if (!current || current->members.size() >= kMaxObjectStreamMembers) {
            // With 100 as the document's last number, the first group becomes object 101 and the
            // next 102. write_xref_stream turns the number back into an index by the same
            // arithmetic, so both places must change together.
            ObjectStreamGroup group;
            group.number = static_cast<std::uint32_t>(_object_stream_groups.size()) +
                           static_cast<std::uint32_t>(_last_object_number) + 1;
            _object_stream_groups.push_back(std::move(group));
            // Taken anew after each push_back, since the vector may have moved its elements.
            current = &_object_stream_groups.back();
        }
        current->members.push_back(num);
        _object_stream_number[static_cast<std::size_t>(num)] = current->number;
    }
    // Emptied so that the next pass does not put the same objects into a second stream.
    _pending_object_numbers.clear();
}

std::int64_t CPdfCreator::tell()
{
    fz_context* c = _ctx;
    return fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept { return fz_tell_output(c, _out); });
}

void CPdfCreator::write_text(const std::string& text)
{
    fz_context* c = _ctx;
    // Uses the stored size and not a terminator, because write_xref_stream sends binary data with
    // zero bytes through here.
    fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept { fz_write_data(c, _out, text.data(), text.size()); });
}

void CPdfCreator::write_header()
{
    const int major = _version / 10;
    const int minor = _version % 10;
    // Version 17 gives "%PDF-1.7". The comment line after it holds four bytes above 127, the
    // customary sign to other programs that the file is binary.
    write_text("%PDF-" + decimal(major) + "." + decimal(minor) + "\r\n%\xA1\xB3\xC5\xD7\r\n");
}

void CPdfCreator::write_objects()
{
    for (int num = 1; num <= _last_object_number; ++num)
        if (is_marked(num) && _object_stream_number[static_cast<std::size_t>(num)] == 0)
            write_indirect_object(num);
}

void CPdfCreator::write_indirect_object(int num)
{
    fz_context* c = _ctx;
    // Taken before the object's first digit is written, because the cross-reference entry must
    // point exactly there.
    _offset[static_cast<std::size_t>(num)] = tell();
    const int gen = generation(num);
    // The encryption dictionary itself is never encrypted.
    pdf_crypt* crypt = num == _encrypt_number ? nullptr : _crypt;
    const bool compress = !(_save_flags & kSaveUncompressed);
    write_text(decimal(num) + " " + decimal(gen) + " obj\r\n");
    // Source text goes out unchanged between the header and "endobj". Its offset is already
    // recorded, so the early return leaves nothing undone.
    if (const auto found = _verbatim.find(num); found != _verbatim.end()) {
        write_text(found->second + "\r\nendobj\r\n");
        return;
    }
    // The object (a copy where a custom handler encrypts its strings) and a
    // stream's stored bytes (decrypted, still encoded); unfiltered data is
    // deflated, the XML metadata excepted.
    WrittenParts parts(c);
    bool stream = false;
    bool metadata = false;
    bool deflate = false;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        pdf_obj* loaded = pdf_load_object(c, _doc, num);
        // Stored before the copy is made: if the copy fails, WrittenParts still drops the loaded
        // object. The copy itself keeps encrypted strings out of the document in memory.
        parts.obj = loaded;
        if (_custom.handler) {
            parts.obj = pdf_deep_copy_obj(c, loaded);
            pdf_drop_obj(c, loaded);
        }
        stream = pdf_obj_num_is_stream(c, _doc, num) != 0;
        if (!stream)
            return;
        metadata = is_xml_metadata(c, parts.obj);
        pdf_crypt* read_crypt = _doc->crypt;
        parts.raw = metadata && read_crypt && !pdf_crypt_encrypt_metadata(c, read_crypt)
                        ? load_clear_stream(c, _doc, num, parts.obj)
                        : pdf_load_raw_stream_number(c, _doc, num);
        unsigned char* bytes = nullptr;
        // bytes points into parts.raw and is no copy, so that buffer has to live until the data is
        // written.
        size = fz_buffer_storage(c, parts.raw, &bytes);
        // Data of another length than its dictionary says may have been
        // read past a damaged end. Decrypted data is compared by its
        // encrypted length.
        pdf_obj* length_entry = pdf_dict_get(c, parts.obj, PDF_NAME(Length));
        // With AES, 100 plain bytes are stored as 128: 16 for the IV and 112 with padding.
        // Comparing 100 with a /Length of 128 would make every intact encrypted stream look
        // damaged.
        const std::size_t stored = read_crypt ? pdf_encrypted_len(c, read_crypt, num, gen, size) : size;
        if (!metadata &&
            (!pdf_is_int(c, length_entry) || pdf_to_int64(c, length_entry) != static_cast<std::int64_t>(stored)))
            size = overrun_end(bytes, size);
        // Compression has to come before any encryption, since encrypted bytes hardly shrink.
        deflate = compress && !metadata && !has_filter(c, parts.obj);
        if (deflate) {
            std::size_t packed_size = 0;
            parts.packed = fz_new_deflated_data(c, &packed_size, bytes, size, FZ_DEFLATE_DEFAULT);
            bytes = parts.packed;
            size = packed_size;
        }
        data = bytes;
    });
    // Outside MuPDF's try blocks: the procedures may call back into the
    // engine.
    std::vector<std::uint8_t> encrypted;
    if (_custom.handler && num != _custom.clear_object) {
        // An object that is itself a string has no container in which it could be replaced, so a
        // new string object takes its place. The old one is dropped after the new one exists; if
        // creating it fails, parts.obj still owns the old one.
        if (pdf_is_string(c, parts.obj)) {
            const auto* text = reinterpret_cast<const std::uint8_t*>(pdf_to_str_buf(c, parts.obj));
            if (!_custom.handler->encrypt_bytes(num, gen, text, pdf_to_str_len(c, parts.obj), encrypted))
                KV_PDF_RAISE(kWriting, kPdfErrorMalformedInput);
            pdf_obj* plain = parts.obj;
            parts.obj = fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
                return pdf_new_string(c, reinterpret_cast<const char*>(encrypted.data()), encrypted.size());
            });
            fz_attempt(c, [&]() noexcept { pdf_drop_obj(c, plain); });
        }
        _custom.handler->encrypt_strings(c, parts.obj, num, gen);
        // The handler receives the bytes as they will be stored, already deflated where that
        // applies. From here the size is the encrypted one, and _crypt is null, so /Length needs
        // no further adjustment.
        if (stream) {
            if (!_custom.handler->encrypt_bytes(num, gen, data, size, encrypted))
                KV_PDF_RAISE(kWriting, kPdfErrorMalformedInput);
            data = encrypted.data();
            size = encrypted.size();
        }
    }
    fz_output* out = _out;
    fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        ObjectPrinter printer(c, out, crypt, num, gen);
        if (!stream) {
            printer.print(parts.obj);
        } else {
            // Under /EncryptMetadata false just the data of the XML metadata stays in the clear.
            // Strings in its dictionary still go through the printer with crypt.
            pdf_crypt* data_crypt = metadata && crypt && !pdf_crypt_encrypt_metadata(c, crypt) ? nullptr : crypt;
            const std::size_t length = data_crypt ? pdf_encrypted_len(c, data_crypt, num, gen, size) : size;
            // /Length must stay first: without deflating, just the first entry is skipped and the
            // stream keeps its own filter. With deflating all three go, since the old filter
            // entries would no longer describe the data.
            pdf_obj* const skip[] = {PDF_NAME(Length), PDF_NAME(Filter), PDF_NAME(DecodeParms)};
            fz_write_string(c, out, "<<");
            printer.print_entries_except(parts.obj, skip, deflate ? 3 : 1);
            fz_write_string(c, out, deflate ? "/Filter/FlateDecode/Length " : "/Length ");
            write_number(c, out, static_cast<std::int64_t>(length));
            fz_write_string(c, out, ">>\r\nstream\r\n");
            write_stream_data(c, out, data_crypt, num, gen, data, size, _openssl_aes256);
            fz_write_string(c, out, "\r\nendstream");
        }
        fz_write_string(c, out, "\r\nendobj\r\n");
    });
}

void CPdfCreator::write_object_streams()
{
    // By reference, because write_object_stream stores the offset in the group for the
    // cross-reference stream.
    for (ObjectStreamGroup& group : _object_stream_groups)
        write_object_stream(group);
}

void CPdfCreator::write_object_stream(ObjectStreamGroup& group)
{
    fz_context* c = _ctx;
    const std::int64_t offset = tell();
    // Checked before the cast, which would otherwise drop the upper bits and record a wrong
    // position.
    if (offset >= kMaxOffset)
        KV_PDF_RAISE(kWriting, kPdfErrorCastPositiveOverflow);
    group.offset = static_cast<std::uint32_t>(offset);
    write_text(decimal(group.number) + " 0 obj\r\n");
    fz_output* out = _out;
    const int number = static_cast<int>(group.number);
    const int* members = group.members.data();
    const int count = static_cast<int>(group.members.size());
    WrittenParts parts(c);
    std::size_t first = 0;
    std::size_t size = 0;
    // The group's text, kept until it is compared or kept for the next save.
    struct TextHold {
        fz_context* ctx;
        fz_buffer* buffer = nullptr;
        ~TextHold() { fz_drop_buffer(ctx, buffer); }
    } text{c};
    const std::vector<std::uint8_t>* reused = nullptr;
    // Packed data from an earlier save is looked up by the number of the group's first member
    // together with the group's text.
    const int key = count > 0 ? members[0] : 0;
    CPdfPackedStreams* packs = _packs;
    fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        fz_buffer* header = nullptr;
        fz_buffer* data = nullptr;
        fz_output* data_out = nullptr;
        // These pointers are assigned inside fz_try and read in fz_always. Without fz_var their
        // values could be lost when an error jumps out.
        fz_var(header);
        fz_var(data);
        fz_var(data_out);
        fz_try(c)
        {
            // The header buffer belongs to TextHold from the start, as it is still needed after
            // the block. That is why fz_always drops just the other two.
            header = text.buffer = fz_new_buffer(c, 16 * static_cast<std::size_t>(count) + 16);
            data = fz_new_buffer(c, 4096);
            data_out = fz_new_output_with_buffer(c, data);
            // Each round adds a number and an offset to the header and the object to the data.
            // Members 5 and 9, with the first printed as 8 bytes and a line feed, give the header
            // "5 0 9 9 ". The object comes straight from its cross-reference entry, which relies
            // on the walk having resolved it.
            for (int i = 0; i < count; ++i) {
                // The output collects bytes before passing them on. Without the flush, the
                // buffer's size would lag behind and the offset would be too small.
                fz_flush_output(c, data_out);
                const std::int64_t at = static_cast<std::int64_t>(fz_buffer_storage(c, data, nullptr));
                char pair[48];
                char* end = std::to_chars(pair, pair + 20, members[i]).ptr;
                *end++ = ' ';
                end = std::to_chars(end, end + 20, at).ptr;
                *end++ = ' ';
                fz_append_data(c, header, pair, static_cast<std::size_t>(end - pair));
                // Inside an object stream nothing is encrypted on its own:
                // the stream as a whole is.
                ObjectPrinter(c, data_out, nullptr, members[i], 0).print(pdf_get_xref_entry_no_null(c, _doc, members[i])->obj);
                // Keeps neighbouring members apart: the integers 1 and 2 would otherwise read as
                // 12.
                fz_write_byte(c, data_out, '\n');
            }
            fz_close_output(c, data_out);
            // Measured before the data is appended. This is the value of /First, from which the
            // member offsets count.
            first = fz_buffer_storage(c, header, nullptr);
            fz_append_buffer(c, header, data);
            unsigned char* raw = nullptr;
            const std::size_t raw_size = fz_buffer_storage(c, header, &raw);
            reused = packs ? packs->find(key, raw, raw_size) : nullptr;
            if (reused)
                size = reused->size();
            else
                parts.packed = fz_new_deflated_data_from_buffer(c, &size, header, FZ_DEFLATE_DEFAULT);
        }
        fz_always(c)
        {
            fz_drop_output(c, data_out);
            fz_drop_buffer(c, data);
        }
        fz_catch(c) { fz_rethrow(c); }
    });
    if (packs && reused) {
        packs->carry(key);
    } else if (packs) {
        // What is kept is the packed data before encryption, along with the text it came from, so
        // it does not depend on the key of this save.
        unsigned char* raw = nullptr;
        const std::size_t raw_size = fz_buffer_storage(c, text.buffer, &raw);
        packs->keep(key, raw, raw_size, parts.packed, size);
    }
    // carry moves the kept bytes without copying: reused stays valid.
    const unsigned char* bytes = reused ? reused->data() : parts.packed;
    std::vector<std::uint8_t> encrypted;
    // The stream is encrypted as one object under its own number and generation 0.
    if (_custom.handler) {
        if (!_custom.handler->encrypt_bytes(number, 0, bytes, size, encrypted))
            KV_PDF_RAISE(kWriting, kPdfErrorMalformedInput);
        bytes = encrypted.data();
        size = encrypted.size();
    }
    fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        const std::size_t length = _crypt ? pdf_encrypted_len(c, _crypt, number, 0, size) : size;
        fz_write_string(c, out, "<</Type/ObjStm/N ");
        write_number(c, out, count);
        fz_write_string(c, out, "/First ");
        write_number(c, out, static_cast<std::int64_t>(first));
        fz_write_string(c, out, "/Filter/FlateDecode/Length ");
        write_number(c, out, static_cast<std::int64_t>(length));
        fz_write_string(c, out, ">>stream\r\n");
        write_stream_data(c, out, _crypt, number, 0, bytes, size, _openssl_aes256);
        fz_write_string(c, out, "\r\nendstream\r\nendobj\r\n");
    });
}

void CPdfCreator::write_xref_stream()
{
    const std::int64_t offset = tell();
    if (offset < 0)
        KV_PDF_RAISE(kXrefStream, kPdfErrorCastNegativeOverflow);
    if (offset >= kMaxOffset)
        KV_PDF_RAISE(kXrefStream, kPdfErrorCastPositiveOverflow);
    // The first number after the object streams. With 100 as the last object and two groups, 101
    // and 102, the cross-reference stream is object 103 and /Size is 104.
    const int x = _last_object_number + static_cast<int>(_object_stream_groups.size()) + 1;

    // field2 and field3 depend on the type: for 1 they are the offset and generation, for 2 the
    // object stream's number and the position within it.
    struct Entry {
        int number;
        std::uint8_t type;
        std::uint32_t field2;
        std::uint32_t field3;
    };
    std::vector<Entry> entries;
    // Object 0 heads the free list. Its 255 is the largest value that fits the usual last field of
    // one byte.
    entries.push_back({0, 0, 0, 255});
    std::uint32_t widest = 255;
    for (int num = 1; num <= _last_object_number; ++num) {
        const auto at = static_cast<std::size_t>(num);
        if (!is_marked(num))
            continue;
        if (const std::uint32_t group = _object_stream_number[at]; group != 0) {
            const auto& members =
                _object_stream_groups[group - static_cast<std::uint32_t>(_last_object_number) - 1].members;
            // The position must fit the last field too, whose width is chosen from the generations
            // alone. kMaxObjectStreamMembers therefore must not exceed 256.
            const auto found = std::lower_bound(members.begin(), members.end(), num);
            const auto index = found != members.end() && *found == num ? found - members.begin() : 255;
            entries.push_back({num, 2, group, static_cast<std::uint32_t>(index)});
        } else if (_offset[at] >= 0) {
            const auto gen = static_cast<std::uint32_t>(generation(num));
            widest = std::max(widest, gen);
            entries.push_back({num, 1, static_cast<std::uint32_t>(_offset[at]), gen});
        }
    }
    for (const ObjectStreamGroup& group : _object_stream_groups)
        entries.push_back({static_cast<int>(group.number), 1, group.offset, 0});
    // The stream lists itself. This works because its offset was taken before anything of it was
    // written. As the highest number, it also keeps the entries in ascending order.
    entries.push_back({x, 1, static_cast<std::uint32_t>(offset), 0});

    // Generations past 255 (rare, but kept) need a wider last field.
    const int third = widest > 255 ? 2 : 1;
    std::string bytes;
    std::string index = "[";
    int run_first = -1;
    int run_count = 0;
    // Closes a run of consecutive numbers as a pair of first number and count. Objects 0, 1, 2, 5
    // and 6 give "[0 3 5 2]".
    auto end_run = [&]() {
        if (run_count == 0)
            return;
        index += (index.size() > 1 ? " " : "") + decimal(run_first) + " " + decimal(run_count);
    };
    for (const Entry& entry : entries) {
        if (run_count > 0 && entry.number == run_first + run_count) {
            ++run_count;
        } else {
            end_run();
            run_first = entry.number;
            run_count = 1;
        }
        bytes += static_cast<char>(entry.type);
        // Most significant byte first, as the format requires: offset 4660, or 0x1234, becomes 00
        // 00 12 34. An entry takes 6 bytes in all, or 7 with the wider last field.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((entry.field2 >> shift) & 0xff);
        for (int shift = 8 * (third - 1); shift >= 0; shift -= 8)
            bytes += static_cast<char>((entry.field3 >> shift) & 0xff);
    }
    end_run();
    index += "]";

    write_text(decimal(x) + " 0 obj\r\n<<");
    // The trailer entries share the stream's dictionary. The stream goes out unencrypted even in
    // an encrypted file, because a reader needs it to find the encryption dictionary.
    write_trailer_entries(digest_of(bytes + index));
    write_text("\r\n/Size " + decimal(x + 1) + "\r\n/Type /XRef\r\n/W[1 4 " + decimal(third) + "]\r\n/Index" + index +
               "\r\n/Length " + decimal(static_cast<std::int64_t>(bytes.size())) + ">>stream\r\n");
    write_text(bytes);
    write_text("\r\nendstream\r\nendobj\r\nstartxref\r\n" + decimal(offset) + "\r\n%%EOF\r\n");
}

std::string CPdfCreator::digest_of(const std::string& layout)
{
    // A file without an identifier gets one made from what was written
    // (every offset is in the layout), so saving the same document twice
    // gives the same bytes.
    fz_md5 md5;
    unsigned char digest[16];
    fz_md5_init(&md5);
    fz_md5_update(&md5, reinterpret_cast<const unsigned char*>(layout.data()), layout.size());
    // Sixteen digest bytes become 32 hexadecimal digits, which write_trailer_entries places
    // between angle brackets.
    fz_md5_update_int64(&md5, _last_object_number);
    fz_md5_final(&md5, digest);
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

void CPdfCreator::write_trailer_entries(const std::string& new_id)
{
    fz_context* c = _ctx;
    fz_output* out = _out;
    const bool from_file = _from_file;
    const bool encrypted = _crypt != nullptr || _custom.handler != nullptr;
    fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        pdf_obj* trailer = pdf_trailer(c, _doc);
        // No crypt here: strings in the trailer, the identifier among them, are not encrypted.
        ObjectPrinter printer(c, out, nullptr, 0, 0);
        if (from_file) {
            // These entries describe the old file's cross-reference data or are written
            // separately, here or by the caller. Copying them would give duplicate keys or a /Prev
            // that leads to offsets of the old file.
            pdf_obj* const skip[] = {PDF_NAME(Encrypt), PDF_NAME(Size),    PDF_NAME(Filter), PDF_NAME(Index),
                                     PDF_NAME(Length),  PDF_NAME(Prev),    PDF_NAME(W),      PDF_NAME(XRefStm),
                                     PDF_NAME(ID),      PDF_NAME(Type),    PDF_NAME(DecodeParms)};
            printer.print_entries_except(trailer, skip, static_cast<int>(std::size(skip)));
            fz_write_byte(c, out, ' ');
        } else {
            fz_write_string(c, out, "\r\n/Root ");
            pdf_print_obj(c, out, pdf_dict_get(c, trailer, PDF_NAME(Root)), 1, 0);
            fz_write_string(c, out, "\r\n");
            pdf_obj* info = pdf_dict_get(c, trailer, PDF_NAME(Info));
            if (pdf_is_indirect(c, info)) {
                fz_write_string(c, out, "/Info ");
                pdf_print_obj(c, out, info, 1, 0);
                fz_write_string(c, out, "\r\n");
            }
        }
        pdf_obj* encrypt = _custom.handler ? _custom.encrypt
                           : _new.crypt     ? _new.encrypt
                                            : pdf_dict_get(c, trailer, PDF_NAME(Encrypt));
        // Without active encryption an /Encrypt left in the trailer is not copied, since the data
        // is written in the clear.
        if (encrypted && encrypt) {
            fz_write_string(c, out, "/Encrypt ");
            pdf_print_obj(c, out, encrypt, 1, 0);
            fz_write_byte(c, out, ' ');
        }
        pdf_obj* id = _custom.handler ? _custom.id : _new.crypt ? _new.id : pdf_dict_get(c, trailer, PDF_NAME(ID));
        // An existing pair is kept. An encrypted file without one gets none, because the older
        // security schemes mix the identifier into the key, and a new one would lock the reader
        // out.
        if (pdf_is_array(c, id) && pdf_array_len(c, id) == 2) {
            fz_write_string(c, out, "/ID");
            pdf_print_obj(c, out, id, 1, 0);
        } else if (!encrypted) {
            // Two equal halves.
            fz_write_string(c, out, "/ID[<");
            fz_write_string(c, out, new_id.c_str());
            fz_write_string(c, out, "><");
            fz_write_string(c, out, new_id.c_str());
            fz_write_string(c, out, ">]");
        }
    });
}

void CPdfCreator::write_xref_table()
{
    // The classic layout of files before PDF 1.5. Objects not written are
    // free; the free list runs through them in ascending order, and its
    // head, object 0, has the largest generation there is.
    constexpr int kMaxGeneration = 65535;
    const std::int64_t offset = tell();
    if (offset < 0)
        KV_PDF_RAISE(kXrefStream, kPdfErrorCastNegativeOverflow);
    if (offset >= kMaxOffset)
        KV_PDF_RAISE(kXrefStream, kPdfErrorCastPositiveOverflow);
    const int size = _last_object_number + 1;
    std::vector<int> next_free(static_cast<std::size_t>(size), 0);
    int following = 0;
    // Runs backwards so that each slot learns the next free number above it. If just 2 and 4 of 0
    // to 5 are unwritten, slot 4 gets 0, slot 2 gets 4 and slot 0 gets 2.
    for (int num = size - 1; num >= 0; --num) {
        next_free[static_cast<std::size_t>(num)] = following;
        if (num == 0 || _offset[static_cast<std::size_t>(num)] < 0)
            following = num;
    }
    std::string table = "xref\r\n0 " + decimal(size) + "\r\n";
    // Pads with zeros on the left, so 17 in width 10 gives 0000000017. Every entry must come to
    // exactly 20 bytes with its line end, because readers compute an entry's position. The offset
    // limit above keeps values within ten digits.
    auto field = [](std::int64_t value, std::size_t width) {
        std::string digits = decimal(value);
        return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
    };
    for (int num = 0; num < size; ++num) {
        const std::int64_t at = _offset[static_cast<std::size_t>(num)];
        if (num == 0)
            table += field(next_free[0], 10) + " " + field(kMaxGeneration, 5) + " f\r\n";
        else if (at >= 0)
            table += field(at, 10) + " " + field(std::min(generation(num), kMaxGeneration), 5) + " n\r\n";
        else
            table += field(next_free[static_cast<std::size_t>(num)], 10) + " 00000 f\r\n";
    }
    write_text(table);
    write_text("trailer\r\n<<");
    write_trailer_entries(digest_of(table));
    write_text("/Size " + decimal(size) + ">>\r\nstartxref\r\n" + decimal(offset) + "\r\n%%EOF\r\n");
}

std::string CPdfCreator::source_text(int num)
{
    // From the object's offset to the next object's (or 16 MiB at most):
    // the text between "obj" and the last "endobj", "null" when there is
    // none. Encrypted strings stay as stored, under the same key.
    constexpr std::int64_t kMaxText = 16 << 20;
    fz_context* c = _ctx;
    std::int64_t start = 0;
    std::int64_t end = 0;
    fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        start = pdf_get_xref_entry_no_null(c, _doc, num)->ofs;
        end = start + kMaxText;
        const int count = pdf_xref_len(c, _doc);
        // Looks for the nearest larger offset, as object numbers need not follow the order in the
        // file. With a start of 1000 and others at 400, 1600 and 1300, the end is 1300.
        for (int other = 1; other < count; ++other) {
            const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(c, _doc, other);
            if (entry->type == 'n' && entry->ofs > start && entry->ofs < end)
                end = entry->ofs;
        }
    });
    std::string text(static_cast<std::size_t>(end - start), '\0');
    const std::size_t got = fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept -> std::size_t {
        // volatile because it changes inside fz_try and is read after a possible longjmp. A failed
        // read counts as no bytes and so ends in "null".
        volatile std::size_t read = 0;
        fz_try(c)
        {
            fz_seek(c, _doc->file, start, SEEK_SET);
            read = fz_read(c, _doc->file, reinterpret_cast<unsigned char*>(text.data()), text.size());
        }
        fz_catch(c) { read = 0; }
        return read;
    });
    text.resize(got);
    // In "7 0 obj", "<</A 1>>" and "endobj" on three lines, the header is at 4 and the tail at 17,
    // which leaves the ten bytes between. If "endobj" alone is found, its own "obj" is taken as
    // the header, the tail lies before it, and the result is "null".
    const std::size_t header = text.find("obj");
    const std::size_t tail = text.rfind("endobj");
    if (header == std::string::npos || header > 40 || tail == std::string::npos || tail < header + 3)
        return "null";
    return text.substr(header + 3, tail - header - 3);
}

std::vector<std::pair<int, int>> CPdfCreator::references_in(const std::string& text) const
{
    // "num gen R" with R standing alone.
    std::vector<std::pair<int, int>> found;
    // The zero byte is caught by is_space_byte first; strchr would otherwise match it against the
    // terminator.
    auto regular = [](char ch) {
        return !is_space_byte(static_cast<unsigned char>(ch)) && std::strchr("()<>[]{}/%", ch) == nullptr;
    };
    // The scan knows nothing of strings or comments, so it may pick up a reference that is none.
    // At worst that adds an object to the file.
    for (std::size_t at = text.find('R'); at != std::string::npos; at = text.find('R', at + 1)) {
        if (at + 1 < text.size() && regular(text[at + 1]))
            continue;
        std::size_t p = at;
        // Reads leftwards from p and leaves p at the number's first digit, ready for the next
        // call. An eleventh digit counts as a regular character before the number and rejects it,
        // so stoll gets ten digits at most and cannot overflow.
        auto number_before = [&](long long& value) {
            while (p > 0 && is_space_byte(static_cast<unsigned char>(text[p - 1])))
                --p;
            const std::size_t digits_end = p;
            while (p > 0 && text[p - 1] >= '0' && text[p - 1] <= '9' && digits_end - p < 10)
                --p;
            if (p == digits_end || (p > 0 && regular(text[p - 1])))
                return false;
            value = std::stoll(text.substr(p, digits_end - p));
            return true;
        };
        long long gen = 0;
        long long ref = 0;
        // The generation stands nearer to the R, so it is read first: "12 0 R" yields 0 and then
        // 12.
        if (!number_before(gen) || !number_before(ref))
            continue;
        if (ref > 0 && ref <= _last_object_number && gen <= 65535)
            found.emplace_back(static_cast<int>(ref), static_cast<int>(gen));
    }
    return found;
}
