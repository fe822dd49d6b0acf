/*
 * Produces the signature bytes for a PDF and finds the places in a written file where they go. The
 * covered bytes travel as a CPdfSignInput, whose feed streams file and memory ranges in order. One
 * signer pushes them through OpenSSL into a detached PKCS#7 structure, the other hands them to a
 * caller's procedure, and sign_stamped adds a time stamp when a server is set. CPdfSignDigestTap
 * digests bytes as they are written, so that signing can skip a prefix already digested. The two
 * find functions read the written file back: one locates an object by number, the other the
 * ByteRange and Contents inside it.
 */
#include "security/pdf_dig_sig.h"
#include "security/pdf_time_stamp.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_log.h"
#include "streams/ps_parser_stream.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

// 65536 bytes: the unit in which feed reads files, and the base size of the search window in
// find_object_offset.
constexpr std::size_t kBlock = 1 << 16;

// Logs OpenSSL's queued reasons and raises 1 under function.
[[noreturn]] void raise_openssl(const char* function, const char* what)
{
    std::string reasons;
    // ERR_get_error removes each entry it returns, so the loop also leaves the queue empty and no
    // stale reason turns up in a later failure.
    while (const unsigned long error = ERR_get_error()) {
        std::array<char, 256> text{};
        ERR_error_string_n(error, text.data(), text.size());
        if (!reasons.empty())
            reasons += "; ";
        reasons += text.data();
    }
    ps_log(PsLogLevel::Error, std::string(what) + (reasons.empty() ? std::string() : ": " + reasons));
    KV_PDF_RAISE(function, kPdfErrorUnknown);
}

// Wipes a secret copy when it goes.
struct SecretHold {
    // Holds a reference, not a copy. Declare the hold after the string it guards: locals are
    // destroyed in reverse order, so the wipe runs while the buffer still exists, also when an
    // exception unwinds the scope.
    std::string& secret;
    ~SecretHold() { OPENSSL_cleanse(secret.data(), secret.size()); }
};

void cleanse(std::u16string& text) noexcept
{
    // The size is counted in bytes: 8 characters wipe 16 bytes. Only the current length is
    // covered, so call this before the string is assigned or shortened.
    OPENSSL_cleanse(text.data(), text.size() * sizeof(char16_t));
}

// Files made with older ciphers (RC2-40) need OpenSSL's legacy provider;
// loaded once, on the first file the default one cannot read.
bool load_legacy_provider() noexcept
{
    // The static is initialised once per process, so a failed load is remembered as well and not
    // tried again. The last argument keeps OpenSSL's fallback default provider available beside
    // the legacy one.
    static OSSL_PROVIDER* legacy = OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
    return legacy != nullptr;
}

} // namespace

// Spends skip across the ranges before anything reaches sink. With ranges of 100 and 50 bytes and
// a skip of 120, the first range is passed over whole, skip drops to 20, and sink gets the last 30
// bytes of the second.
void CPdfSignInput::feed(const Sink& sink, std::int64_t skip) const
{
    std::vector<std::uint8_t> block;
    for (const Range& range : ranges) {
        const std::size_t skipped = skip > 0 ? static_cast<std::size_t>(std::min<std::int64_t>(
                                                   skip, static_cast<std::int64_t>(range.size)))
                                             : 0;
        skip -= static_cast<std::int64_t>(skipped);
        if (!range.file) {
            if (range.size > skipped)
                sink(range.memory + skipped, range.size - skipped);
            continue;
        }
        // The buffer is allocated at the first file range only; input made of memory ranges goes
        // to sink directly, each range in one call.
        if (block.empty())
            block.resize(kBlock);
        std::int64_t offset = range.offset + static_cast<std::int64_t>(skipped);
        std::size_t left = range.size - skipped;
        while (left > 0) {
            const std::size_t want = std::min(left, block.size());
            // A read may return less than asked for; the loop goes on from where it stopped, and
            // only a read that yields nothing counts as a failure.
            const std::int64_t got = range.file->read_some(offset, block.data(), want);
            if (got <= 0)
                KV_PDF_RAISE("CPdfDoc::sign_to_file", kPdfErrorReadSignature);
            sink(block.data(), static_cast<std::size_t>(got));
            offset += got;
            left -= static_cast<std::size_t>(got);
        }
    }
}

CPdfSignDigestTap::CPdfSignDigestTap(const EVP_MD* md) noexcept
{
    if (!md)
        return;
    // If the context can't be made, _running stays null, the same state as after fail: written
    // then ignores its input and state_before offers nothing.
    _running = EVP_MD_CTX_new();
    if (_running && EVP_DigestInit_ex(_running, md, nullptr) != 1)
        fail();
}

CPdfSignDigestTap::~CPdfSignDigestTap()
{
    // Frees the running and the kept contexts. Pointers handed out by state_before belong to this
    // object and end with it.
    fail();
    ERR_clear_error();
}

void CPdfSignDigestTap::fail() noexcept
{
    // Null in _running marks the tap as dead for good. The kept states go too, since a writer that
    // jumps back may have changed bytes they already cover.
    EVP_MD_CTX_free(_running);
    _running = nullptr;
    for (auto& kept : _kept)
        EVP_MD_CTX_free(kept.second);
    _kept.clear();
}

void CPdfSignDigestTap::written(std::int64_t offset, const std::uint8_t* data, std::size_t size) noexcept
{
    if (!_running)
        return;
    // Only a strictly sequential stream can be digested: each write has to begin exactly where the
    // last one ended.
    if (offset != _end) {
        fail();
        return;
    }
    while (size > 0) {
        // The next multiple of kStep above _end. With _end at 1,500,000 and steps of 1,048,576
        // this is 2,097,152, so at most 597,152 bytes are digested before a state is kept. An _end
        // already on a boundary aims at the following one.
        const std::int64_t step_end = (_end / kStep + 1) * kStep;
        const std::size_t part = static_cast<std::size_t>(std::min<std::int64_t>(step_end - _end, static_cast<std::int64_t>(size)));
        if (EVP_DigestUpdate(_running, data, part) != 1) {
            fail();
            return;
        }
        data += part;
        size -= part;
        _end += static_cast<std::int64_t>(part);
        if (_end == step_end) {
            EVP_MD_CTX* kept = EVP_MD_CTX_new();
            // Copies the state without finishing the running digest, which carries on with the
            // bytes after the boundary.
            if (!kept || EVP_MD_CTX_copy_ex(kept, _running) != 1) {
                EVP_MD_CTX_free(kept);
                fail();
                return;
            }
            // Growing the vector may throw, and this method is noexcept: the new context isn't
            // owned by _kept yet, so it is freed here before the tap gives up.
            try {
                _kept.emplace_back(_end, kept);
            } catch (...) {
                EVP_MD_CTX_free(kept);
                fail();
                return;
            }
        }
    }
}

const EVP_MD_CTX* CPdfSignDigestTap::state_before(std::int64_t limit, std::int64_t& at) const noexcept
{
    at = 0;
    if (!_running)
        return nullptr;
    // Everything written lies within the limit, so the running state itself is the longest one
    // usable. It changes with the next write, so use the result before writing more.
    if (_end <= limit) {
        at = _end;
        return _running;
    }
    const EVP_MD_CTX* found = nullptr;
    // _kept is in ascending order, so the last entry not past the limit wins. With 5,000,000 bytes
    // written and a limit of 2,500,000, the state at 2,097,152 is returned and the one at
    // 3,145,728 ends the search.
    for (const auto& [end, state] : _kept) {
        if (end > limit)
            break;
        at = end;
        found = state;
    }
    return found;
}

CPdfBaseDigSigCore::~CPdfBaseDigSigCore()
{
    cleanse(_ts_password);
}

void CPdfBaseDigSigCore::set_text(std::u16string& field, const char16_t* text, const char* function)
{
    // Only null is refused; an empty text is accepted and clears the field.
    if (!text)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    field = text;
}

void CPdfBaseDigSigCore::set_time_stamp_server(const char16_t* url, const char16_t* user_name, const char16_t* password)
{
    // All three are checked before any field changes, so a refused call leaves the earlier server
    // settings whole. An empty url is accepted and turns time stamping off, as sign_stamped tests
    // for it.
    if (!url || !user_name || !password)
        KV_PDF_RAISE("CPdfBaseDigSig::SetTimeStampServer", kPdfErrorMalformedInput);
    _ts_url = url;
    _ts_user = user_name;
    // Wiped before the assignment, which could otherwise free the old buffer or overwrite just
    // part of it, leaving the earlier password in memory.
    cleanse(_ts_password);
    _ts_password = password;
}

std::vector<std::uint8_t> CPdfBaseDigSigCore::sign_stamped(const CPdfSignInput& input, std::size_t capacity)
{
    std::vector<std::uint8_t> signature = sign(input, capacity);
    if (_ts_url.empty())
        return signature;
    CPdfTimeStampServer server{to_utf8_bytestring(_ts_url.c_str()), to_utf8_bytestring(_ts_user.c_str()),
                               to_utf8_bytestring(_ts_password.c_str())};
    // Wipes the UTF-8 copy of the password once the stamp is made or has failed; the UTF-16
    // original stays in the object for later signatures.
    SecretHold hold{server.password};
    return add_time_stamp(signature, server);
}

void CPdfBaseDigSigCore::destroy()
{
    CPdfSDK::instance().destroy_dig_sig(this);
}

CPdfDigSig::CPdfDigSig()
{
    // Loads the error texts that raise_openssl logs and registers the digests that stream_digest
    // looks up. Repeating the call for each signer does no harm.
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS | OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
}

CPdfDigSig::~CPdfDigSig()
{
    clear();
}

void CPdfDigSig::clear() noexcept
{
    // OpenSSL's free functions accept null, so this works on a partly filled or empty set.
    // Resetting the pointers allows a second call, and PKCS12_parse would append to a chain that
    // was left in place.
    EVP_PKEY_free(_key);
    X509_free(_cert);
    sk_X509_pop_free(_chain, X509_free);
    _key = nullptr;
    _cert = nullptr;
    _chain = nullptr;
}

bool CPdfDigSig::SetPfxFile(const char16_t* pfx_file, const char16_t* pfx_password)
{
    if (!pfx_file || !pfx_password)
        KV_PDF_RAISE("CPdfDigSig::SetPfxFile", kPdfErrorMalformedInput);
    std::string password = to_utf8_bytestring(pfx_password);
    SecretHold hold{password};
    load_pfx(to_utf8_bytestring(pfx_file), password);
    return true;
}

void CPdfDigSig::load_pfx(const std::string& path, const std::string& password)
{
    constexpr const char* kFunction = "CPdfDigSig::SetPfxFile";
    if (path.empty())
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    std::unique_ptr<BIO, decltype(&BIO_free)> in(BIO_new_file(path.c_str(), "rb"), &BIO_free);
    if (!in) {
        ERR_clear_error();
        KV_PDF_RAISE(kFunction, kPdfErrorOpenPfx);
    }
    // Placed after the open check, so a wrong path keeps the earlier key; from here on any failure
    // leaves the signer without one.
    clear();
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(d2i_PKCS12_bio(in.get(), nullptr), &PKCS12_free);
    if (!p12) {
        ERR_clear_error();
        KV_PDF_RAISE(kFunction, kPdfErrorImportPfx);
    }
    // A wrong password and an unsupported old cipher both fail here, so either leads to the second
    // attempt with the legacy provider. Whatever the first attempt filled in is cleared before
    // that.
    bool parsed = PKCS12_parse(p12.get(), password.c_str(), &_key, &_cert, &_chain) == 1;
    if (!parsed) {
        ERR_clear_error();
        clear();
        parsed = load_legacy_provider() && PKCS12_parse(p12.get(), password.c_str(), &_key, &_cert, &_chain) == 1;
    }
    ERR_clear_error();
    // A file can parse well and still hold no private key or no matching certificate; signing
    // needs both, so that is refused too.
    if (!parsed || !_key || !_cert) {
        clear();
        KV_PDF_RAISE(kFunction, kPdfErrorReadPfx);
    }
}

std::vector<std::uint8_t> CPdfDigSig::sign(const CPdfSignInput& input, std::size_t capacity)
{
    constexpr const char* kFunction = "CPdfDigSig::sign_data";
    if (input.ranges.empty())
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    if (!_key || !_cert)
        KV_PDF_RAISE(kFunction, kPdfErrorImportPfx);
    // PARTIAL leaves the structure open, so the data can be streamed in and finished below;
    // without it PKCS7_sign would finish at once. BINARY keeps line endings as they are, because
    // the digest must match the file's exact bytes.
    std::unique_ptr<PKCS7, decltype(&PKCS7_free)> p7(
        PKCS7_sign(_cert, _key, _chain, nullptr, PKCS7_DETACHED | PKCS7_BINARY | PKCS7_PARTIAL), &PKCS7_free);
    if (!p7)
        raise_openssl(kFunction, "signing failed");
    // Detached: the data BIO only digests, so the ranges stream through it.
    std::unique_ptr<BIO, decltype(&BIO_free_all)> bio(PKCS7_dataInit(p7.get(), nullptr), &BIO_free_all);
    if (!bio)
        raise_openssl(kFunction, "signing failed");
    // A digest of the first bytes made while they were written stands for
    // them when it is of the signer's kind.
    std::int64_t skip = 0;
    // digest_state must cover exactly the first digested bytes of the ranges. It replaces the
    // still empty context inside the digest BIO, and feed then skips that many bytes. If the
    // digest kinds differ, skip stays 0 and all the bytes are read.
    if (input.digest_state && input.digested > 0) {
        EVP_MD_CTX* digest = nullptr;
        BIO* md = BIO_find_type(bio.get(), BIO_TYPE_MD);
        const EVP_MD* kind = md && BIO_get_md_ctx(md, &digest) == 1 && digest ? EVP_MD_CTX_get0_md(digest) : nullptr;
        const EVP_MD* made = EVP_MD_CTX_get0_md(input.digest_state);
        if (kind && made && EVP_MD_get_type(kind) == EVP_MD_get_type(made) &&
            EVP_MD_CTX_copy_ex(digest, input.digest_state) == 1)
            skip = input.digested;
        ERR_clear_error();
    }
    input.feed(
        [&](const std::uint8_t* data, std::size_t size) {
        while (size > 0) {
            // BIO_write takes an int length, and a memory range arrives in one piece.
            // 3,000,000,000 bytes are written as 2,147,483,647 and then 852,516,353.
            const int part = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
            if (BIO_write(bio.get(), data, part) != part)
                raise_openssl(kFunction, "signing failed");
            data += part;
            size -= static_cast<std::size_t>(part);
        }
        },
        skip);
    // Signs the digest gathered in the BIO, so it has to follow the last byte fed.
    if (PKCS7_dataFinal(p7.get(), bio.get()) != 1)
        raise_openssl(kFunction, "signing failed");
    const int length = i2d_PKCS7(p7.get(), nullptr);
    if (length <= 0)
        raise_openssl(kFunction, "signing failed");
    // A capacity of 0 means no limit, which lets a caller learn the length; otherwise a signature
    // larger than the space reserved for it is refused rather than cut.
    if (capacity && static_cast<std::size_t>(length) > capacity)
        KV_PDF_RAISE(kFunction, kPdfErrorOutOfMemory);
    std::vector<std::uint8_t> der(static_cast<std::size_t>(length));
    // i2d_PKCS7 moves the pointer it is given past the bytes written, so it gets a copy and der
    // keeps its start.
    std::uint8_t* cursor = der.data();
    if (i2d_PKCS7(p7.get(), &cursor) != length)
        raise_openssl(kFunction, "signing failed");
    return der;
}

const EVP_MD* CPdfDigSig::stream_digest() const noexcept
{
    // The digest PKCS7_sign takes for the key when it is given none.
    int nid = 0;
    // Without a key or a default digest the answer is null. A CPdfSignDigestTap built on null
    // digests nothing, and sign then reads all the bytes itself.
    if (!_key || EVP_PKEY_get_default_digest_nid(_key, &nid) <= 0) {
        ERR_clear_error();
        return nullptr;
    }
    return EVP_get_digestbynid(nid);
}

bool CPdfCustomDigSig::RegisterDigestDataProc(PdfDigestDataProc proc, void* data)
{
    // A null procedure is accepted here and refused only by sign. data is passed back untouched
    // with each call and stays the caller's.
    _proc = proc;
    _data = data;
    return true;
}

std::vector<std::uint8_t> CPdfCustomDigSig::sign(const CPdfSignInput& input, std::size_t capacity)
{
    constexpr const char* kFunction = "CPdfCustomDigSig::sign_data";
    if (!_proc)
        KV_PDF_RAISE(kFunction, kPdfErrorDigSigCallbacks);
    // The procedure takes every chunk at once.
    std::vector<std::vector<std::uint8_t>> held;
    std::vector<const std::uint8_t*> chunks;
    std::vector<int> sizes;
    for (const auto& range : input.ranges) {
        if (range.size > static_cast<std::size_t>(INT_MAX))
            KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
        if (range.file) {
            CPdfSignInput one;
            one.ranges.push_back(range);
            // chunks keeps pointers into these inner vectors. When held grows, the inner vectors
            // are moved and their buffers stay put, so earlier pointers remain valid. A pointer
            // may be taken only after its vector has been filled.
            auto& bytes = held.emplace_back();
            bytes.reserve(range.size);
            one.feed([&](const std::uint8_t* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); });
            chunks.push_back(bytes.data());
        } else {
            chunks.push_back(range.memory);
        }
        sizes.push_back(static_cast<int>(range.size));
    }
    const int count = static_cast<int>(chunks.size());
    // Capacity 0 asks for the size alone: the procedure gets a null buffer of length 0 and answers
    // with the bytes it wants, from 1 to 16,777,216. The vector returned is all zeros; only its
    // length means something.
    if (capacity == 0) {
        const int wanted = _proc(count, chunks.data(), sizes.data(), nullptr, 0, _data);
        if (wanted <= 0 || wanted > (1 << 24))
            KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
        return std::vector<std::uint8_t>(static_cast<std::size_t>(wanted));
    }
    if (capacity > static_cast<std::size_t>(INT_MAX))
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    std::vector<std::uint8_t> out(capacity, 0);
    const int written = _proc(count, chunks.data(), sizes.data(), out.data(), static_cast<int>(capacity), _data);
    // A size past the buffer means the procedure wrote or wants more than it got.
    if (written <= 0 || static_cast<std::size_t>(written) > capacity)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    // Drops the unused tail: a capacity of 8192 with 6000 bytes written returns 6000 bytes.
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string pdf_signing_time(std::int64_t unix_time)
{
    const std::time_t now = static_cast<std::time_t>(unix_time);
    std::tm local{};
    localtime_r(&now, &local);
    const long offset = local.tm_gmtoff;
    // The sign is printed on its own, so the hours and minutes come from the absolute value. An
    // offset of -12600 seconds gives 210 minutes and ends the text with -03'30'.
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "D:%04d%02d%02d%02d%02d%02d%c%02ld'%02ld'", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                  minutes / 60, minutes % 60);
    return text.data();
}

std::int64_t find_object_offset(CPsParserStream& file, std::int64_t from, int num)
{
    // Matches generation 0 only. The line start demanded below keeps a search for 12 from matching
    // inside "112 0 obj".
    const std::string wanted = std::to_string(num) + " 0 obj";
    std::vector<std::uint8_t> block(kBlock + wanted.size() + 1);
    const std::int64_t size = file.get_size();
    // The byte before the match (a line end) is read with the block.
    std::int64_t offset = from > 0 ? from - 1 : 0;
    while (offset < size) {
        const std::int64_t got = file.read_some(offset, block.data(), block.size());
        if (got <= 0)
            return -1;
        const std::size_t n = static_cast<std::size_t>(got);
        for (std::size_t i = 0; i + wanted.size() <= n; ++i) {
            const std::int64_t at = offset + static_cast<std::int64_t>(i);
            const bool line_start = at == 0 || (i > 0 && (block[i - 1] == '\n' || block[i - 1] == '\r'));
            if (at >= from && line_start && std::memcmp(block.data() + i, wanted.data(), wanted.size()) == 0)
                return at;
        }
        if (n <= wanted.size())
            return -1;
        // Windows overlap by the length of the pattern, so a match across the border isn't lost.
        // For "12 0 obj", 8 bytes, a full window of 65545 moves on by 65537: its first byte was
        // the last position tested and now serves as the byte before the next candidate.
        offset += static_cast<std::int64_t>(n - wanted.size());
    }
    return -1;
}

namespace {

// Reads one byte after another; raises 98 at the end of the file.
class ByteScanner {
public:
    ByteScanner(CPsParserStream& file, std::int64_t offset) : _file(file), _pos(offset), _size(file.get_size()) {}

    std::int64_t pos() const noexcept { return _pos; }
    std::uint8_t next()
    {
        // Refills when the position lies outside the buffered block; the first call does so
        // because _count starts at 0.
        if (_pos < _start || _pos >= _start + _count) {
            if (_pos >= _size)
                KV_PDF_RAISE("CPdfDoc::sign_to_file", kPdfErrorSignatureByteRange);
            const std::int64_t got = _file.read_some(_pos, _block.data(), _block.size());
            if (got <= 0)
                KV_PDF_RAISE("CPdfDoc::sign_to_file", kPdfErrorSignatureByteRange);
            _start = _pos;
            _count = got;
        }
        return _block[static_cast<std::size_t>(_pos++ - _start)];
    }
    std::uint8_t peek()
    {
        const std::uint8_t c = next();
        // Stepping back stays inside the block, since next has just served that byte from it. At
        // the end of the file a peek raises just as next does.
        --_pos;
        return c;
    }
    void skip_to(std::uint8_t wanted)
    {
        // The wanted byte is consumed, so pos() afterwards is just past it; the places computed
        // below rely on that.
        while (next() != wanted) {
        }
    }

private:
    CPsParserStream& _file;
    std::int64_t _pos;
    std::int64_t _size;
    std::array<std::uint8_t, 4096> _block{};
    std::int64_t _start = 0;
    std::int64_t _count = 0;
};

bool is_delimiter(std::uint8_t c) noexcept
{
    return std::strchr(" \t\r\n\f/[]<>()%{}", c) != nullptr || c == 0;
}

} // namespace

CPdfSignaturePlaces find_signature_places(CPsParserStream& file, std::int64_t offset)
{
    ByteScanner scan(file, offset);
    CPdfSignaturePlaces places;
    bool range_found = false;
    bool contents_found = false;
    std::string token;
    while (!range_found || !contents_found) {
        const std::uint8_t c = scan.next();
        if (c == '(') {
            // A string: the signer's texts may hold any key's spelling.
            int depth = 1;
            while (depth > 0) {
                // Nested parentheses are balanced and an escaped byte is passed over. In "(a\) (b)
                // c)" the escaped one is ignored, the inner pair takes depth to 2 and back, and
                // the last one closes the string.
                const std::uint8_t s = scan.next();
                if (s == '\\')
                    scan.next();
                else if (s == '(')
                    ++depth;
                else if (s == ')')
                    --depth;
            }
        } else if (c == '<') {
            // "<<" opens a dictionary, whose keys must be scanned, so only the two brackets are
            // consumed. A single "<" starts a hex string, which is skipped whole.
            if (scan.peek() == '<')
                scan.next();
            else
                scan.skip_to('>');
        } else if (c == '/') {
            std::string name;
            // Peeking leaves the delimiter unread, so the "<" in "/Contents<" is still there for
            // the value.
            while (!is_delimiter(scan.peek()) && name.size() < 64)
                name += static_cast<char>(scan.next());
            if (name == "ByteRange" && !range_found) {
                scan.skip_to('[');
                places.byte_range_start = scan.pos();
                scan.skip_to(']');
                // pos() is one past "]", hence the minus 1. With "[0 0 0 0]" opening at 200, the
                // start is 201, pos() is 209 and the width is 7, the room a replacement text has.
                places.byte_range_width = scan.pos() - 1 - places.byte_range_start;
                range_found = true;
            } else if (name == "Contents" && !contents_found) {
                std::uint8_t d = scan.next();
                while (d == ' ' || d == '\r' || d == '\n' || d == '\t')
                    d = scan.next();
                if (d != '<')
                    KV_PDF_RAISE("CPdfDoc::sign_to_file", kPdfErrorSignatureByteRange);
                // Both angle brackets lie between the two places. With "<" at 500 and 4096 digits,
                // contents_end is 4598, and the digits number end minus start minus 2.
                places.contents_start = scan.pos() - 1;
                scan.skip_to('>');
                places.contents_end = scan.pos();
                contents_found = true;
            }
        } else if (c == 'e') {
            // "endobj": the signature dictionary ended without both keys.
            token = "e";
            // Stops at six bytes, enough to recognise "endobj". Without this stop the scan would
            // run on into the next object and could return places belonging to another dictionary.
            while (token.size() < 6 && !is_delimiter(scan.peek()))
                token += static_cast<char>(scan.next());
            if (token == "endobj")
                KV_PDF_RAISE("CPdfDoc::sign_to_file", kPdfErrorSignatureByteRange);
        }
    }
    return places;
}
