// Digital signature objects: the signer's texts and a way to sign bytes.
// CPdfDigSig signs with the key and certificates of a PKCS#12 file (a
// detached PKCS#7 signature, through OpenSSL); CPdfCustomDigSig hands the
// bytes to the caller's digest procedure. SignDoc writes a signed copy of a
// document (CPdfDoc::sign_to_file).
#ifndef KESTROVA_PDFSDK_PDF_DIG_SIG_H
#define KESTROVA_PDFSDK_PDF_DIG_SIG_H

#include "api/pdf_interface_defaults.h"
#include "streams/ps_parser_stream.h"

#include <openssl/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CPsParserStream;

// The bytes a signature covers: ranges of a file, or of memory, in order.
struct CPdfSignInput {
    struct Range {
        CPsParserStream* file = nullptr; // null: the bytes at memory
        std::int64_t offset = 0;
        std::size_t size = 0;
        const std::uint8_t* memory = nullptr;
    };
    std::vector<Range> ranges;
    // The digest of the first `digested` bytes, when it is known already
    // (null: none); a signer of the same digest starts from it.
    const EVP_MD_CTX* digest_state = nullptr;
    std::int64_t digested = 0;

    using Sink = std::function<void(const std::uint8_t* data, std::size_t size)>;
    // Hands every byte after the first skip to sink in order, a block at a
    // time; raises 92 when a file range reads short.
    void feed(const Sink& sink, std::int64_t skip = 0) const;
};

// Digests what a writer writes from offset 0 on and keeps the state at every
// step of kStep bytes, so the signed save starts its digest from the last
// state before the bytes it patches instead of reading the copy again.
// Writes out of order leave it with nothing to offer.
class CPdfSignDigestTap final : public CPsWriteTap {
public:
    static constexpr std::int64_t kStep = std::int64_t{1} << 20;
    // md null: digests nothing.
    explicit CPdfSignDigestTap(const EVP_MD* md) noexcept;
    ~CPdfSignDigestTap() override;
    CPdfSignDigestTap(const CPdfSignDigestTap&) = delete;
    CPdfSignDigestTap& operator=(const CPdfSignDigestTap&) = delete;

    void written(std::int64_t offset, const std::uint8_t* data, std::size_t size) noexcept override;
    // The state after the most bytes kept, at most limit: sets at to their
    // number; null (at 0) when there is none.
    const EVP_MD_CTX* state_before(std::int64_t limit, std::int64_t& at) const noexcept;

private:
    void fail() noexcept;

    EVP_MD_CTX* _running = nullptr;
    std::int64_t _end = 0;
    std::vector<std::pair<std::int64_t, EVP_MD_CTX*>> _kept;
};

// What both kinds share; the root's list holds them by this type.
class CPdfBaseDigSigCore {
public:
    virtual ~CPdfBaseDigSigCore();

    virtual int kind() const noexcept = 0;
    // The signature over input, DER. Raises 96 without key material, 106
    // without a digest procedure, 1 when signing fails (the reason logged),
    // 3 for a size a digest procedure reports out of range.
    virtual std::vector<std::uint8_t> sign(const CPdfSignInput& input, std::size_t capacity) = 0;
    // The digest sign computes over the bytes, when a state of it made
    // beforehand can stand for the first of them (null: none can).
    virtual const EVP_MD* stream_digest() const noexcept { return nullptr; }

    const std::u16string& name() const noexcept { return _name; }
    const std::u16string& reason() const noexcept { return _reason; }
    const std::u16string& location() const noexcept { return _location; }
    const std::u16string& contact_info() const noexcept { return _contact_info; }
    bool has_time_stamp_server() const noexcept { return !_ts_url.empty(); }
    // The signature over input, with a time stamp when a server is set.
    std::vector<std::uint8_t> sign_stamped(const CPdfSignInput& input, std::size_t capacity);

protected:
    void set_text(std::u16string& field, const char16_t* text, const char* function);
    void set_time_stamp_server(const char16_t* url, const char16_t* user_name, const char16_t* password);
    void sign_doc(PdfDoc* doc, const char16_t* path);
    void destroy();

    std::u16string _name, _reason, _location, _contact_info;
    std::u16string _ts_url, _ts_user, _ts_password;
};

// The public operations of PdfBaseDigSig over the shared core.
template <class Base>
class CPdfDigSigOps : public Base, public CPdfBaseDigSigCore {
public:
    void Destroy() override { destroy(); }
    bool SetReason(const char16_t* reason) override
    {
        set_text(_reason, reason, "CPdfBaseDigSig::SetReason");
        return true;
    }
    bool SetLocation(const char16_t* location) override
    {
        set_text(_location, location, "CPdfBaseDigSig::SetLocation");
        return true;
    }
    bool SetContactInfo(const char16_t* contact) override
    {
        set_text(_contact_info, contact, "CPdfBaseDigSig::SetContactInfo");
        return true;
    }
    bool SetName(const char16_t* name) override
    {
        set_text(_name, name, "CPdfBaseDigSig::SetName");
        return true;
    }
    bool SetTimeStampServer(const char16_t* url, const char16_t* user_name, const char16_t* password) override
    {
        set_time_stamp_server(url, user_name, password);
        return true;
    }
    bool SignDoc(PdfDoc* doc, const char16_t* path) override
    {
        sign_doc(doc, path);
        return true;
    }
};

class CPdfDigSig final : public CPdfDigSigOps<CPdfDigSigBase> {
public:
    enum : int { kKind = 0 };
    CPdfDigSig();
    ~CPdfDigSig() override;
    CPdfDigSig(const CPdfDigSig&) = delete;
    CPdfDigSig& operator=(const CPdfDigSig&) = delete;

    int kind() const noexcept override { return kKind; }
    bool SetPfxFile(const char16_t* pfx_file, const char16_t* pfx_password) override;
    // Raises 3 (empty path), 90 (unreadable file; the earlier material
    // stays), 96 (no PKCS#12), 97 (password or contents refused; the
    // earlier material is gone).
    void load_pfx(const std::string& path, const std::string& password);
    std::vector<std::uint8_t> sign(const CPdfSignInput& input, std::size_t capacity) override;
    const EVP_MD* stream_digest() const noexcept override;

private:
    void clear() noexcept;

    EVP_PKEY* _key = nullptr;
    X509* _cert = nullptr;
    STACK_OF(X509)* _chain = nullptr;
};

class CPdfCustomDigSig final : public CPdfDigSigOps<CPdfCustomDigSigBase> {
public:
    enum : int { kKind = 2 };
    int kind() const noexcept override { return kKind; }
    bool RegisterDigestDataProc(PdfDigestDataProc proc, void* data) override;
    std::vector<std::uint8_t> sign(const CPdfSignInput& input, std::size_t capacity) override;

private:
    PdfDigestDataProc _proc = nullptr;
    void* _data = nullptr;
};

// The signing time as PDF writes dates, in local time with the offset's
// hours and minutes ("D:20260101093000+05'30'").
std::string pdf_signing_time(std::int64_t unix_time);

// Where the signed save patches a written file.
struct CPdfSignaturePlaces {
    std::int64_t byte_range_start = 0; // just after "["
    std::int64_t byte_range_width = 0; // bytes up to "]"
    std::int64_t contents_start = 0;   // at "<"
    std::int64_t contents_end = 0;     // just after ">"
};

// Scans the object at offset for its ByteRange and Contents, in either
// order, skipping strings; raises 98 when the object ends first.
CPdfSignaturePlaces find_signature_places(CPsParserStream& file, std::int64_t offset);
// The offset of "num 0 obj" at a line start at or after from; -1 if none.
std::int64_t find_object_offset(CPsParserStream& file, std::int64_t from, int num);

#endif // KESTROVA_PDFSDK_PDF_DIG_SIG_H
