/*
 * Adds an RFC 3161 time stamp to a finished PKCS#7 signature. add_time_stamp hashes the signer's
 * signature value, sends the hash with a random nonce through post, and accepts the reply only if
 * it was granted and carries the same hash and nonce. The token then goes into the signer's
 * unsigned attributes, so the signature value stays valid, and the whole structure is encoded
 * again. Failures found here go through fail, which logs and raises, while the Owned pointers
 * release the OpenSSL and curl objects on the way out.
 */
#include "security/pdf_time_stamp.h"

#include "api/pdf_exception.h"
#include "sdk/ps_log.h"

#include <curl/curl.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs7.h>
#include <openssl/rand.h>
#include <openssl/ts.h>
#include <openssl/err.h>

#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kTimeStampFunction = "CPdfDoc::sign_to_file";
// A reply larger than this is no time stamp.
constexpr std::size_t kMaxReply = 1 << 20;

// The free function is part of the type, so the deleter carries no state, and unique_ptr does not
// call it for a null pointer.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const noexcept { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

[[noreturn]] void fail(int code, const char* why)
{
    // OpenSSL queues errors per thread; entries left behind could be taken for the failure of a
    // later, unrelated call.
    ERR_clear_error();
    ps_log(PsLogLevel::Error, std::string("time stamp: ") + why);
    KV_PDF_RAISE(kTimeStampFunction, code);
}

// curl may call this many times for one reply, each time with the next piece. Returning fewer
// bytes than given aborts the transfer, so post reports an oversized reply as a send error. A
// total of exactly 1048576 bytes is still accepted.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) noexcept
{
    auto* reply = static_cast<std::vector<std::uint8_t>*>(user);
    const std::size_t bytes = size * count;
    if (reply->size() + bytes > kMaxReply)
        return 0; // curl stops with a write error
    // An exception must not pass through curl's C code, so a failed allocation also becomes a
    // write error.
    try {
        reply->insert(reply->end(), data, data + bytes);
    } catch (...) {
        return 0;
    }
    return bytes;
}

// POSTs the request; the reply's body, or 102.
std::vector<std::uint8_t> post(const CPdfTimeStampServer& server, const std::vector<std::uint8_t>& request)
{
    // The static makes the global setup run once per process, even with several threads, and
    // remembers its result for later calls.
    static const bool curl_ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!curl_ready)
        fail(kPdfErrorSendTimestamp, "the HTTP client could not start");
    Owned<CURL, curl_easy_cleanup> curl(curl_easy_init());
    if (!curl)
        fail(kPdfErrorSendTimestamp, "the HTTP client could not start");
    Owned<curl_slist, curl_slist_free_all> headers(curl_slist_append(nullptr, "Content-Type: application/timestamp-query"));
    std::vector<std::uint8_t> reply;
    long status = 0;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, server.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    // curl does not copy this data, so request must live until the transfer ends. The size is
    // given explicitly because DER may contain zero bytes, where curl would otherwise stop
    // counting.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
    if (!server.user_name.empty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(c, CURLOPT_USERNAME, server.user_name.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    }
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK)
        fail(kPdfErrorSendTimestamp, curl_easy_strerror(result));
    // A failed transfer is a send error, while an answer other than 200 is a read error. Redirects
    // are not followed, so a 302 fails here too.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
        fail(kPdfErrorReadTimestamp, "the server refused the request");
    return reply;
}

} // namespace

std::vector<std::uint8_t> add_time_stamp(const std::vector<std::uint8_t>& signature, const CPdfTimeStampServer& server)
{
    // The d2i functions advance the pointer they are given, so a separate cursor is passed.
    const unsigned char* cursor = signature.data();
    Owned<PKCS7, PKCS7_free> p7(d2i_PKCS7(nullptr, &cursor, static_cast<long>(signature.size())));
    if (!p7 || !PKCS7_type_is_signed(p7.get()))
        fail(kPdfErrorUnknown, "the signature is no PKCS#7 signedData");
    // The signer list and its entries belong to p7 and must not be freed here. Only the first
    // signer is stamped; an empty list gives nullptr.
    STACK_OF(PKCS7_SIGNER_INFO)* signers = PKCS7_get_signer_info(p7.get());
    PKCS7_SIGNER_INFO* signer = signers ? sk_PKCS7_SIGNER_INFO_value(signers, 0) : nullptr;
    if (!signer || !signer->enc_digest)
        fail(kPdfErrorUnknown, "the signature has no signer");

    // The imprint: SHA-256 of the signature value.
    std::array<unsigned char, 32> hash{};
    unsigned int hash_size = 0;
    if (!EVP_Digest(signer->enc_digest->data, static_cast<std::size_t>(signer->enc_digest->length), hash.data(),
                    &hash_size, EVP_sha256(), nullptr))
        fail(kPdfErrorUnknown, "hashing failed");

    Owned<TS_REQ, TS_REQ_free> request(TS_REQ_new());
    Owned<TS_MSG_IMPRINT, TS_MSG_IMPRINT_free> imprint(TS_MSG_IMPRINT_new());
    Owned<X509_ALGOR, X509_ALGOR_free> algorithm(X509_ALGOR_new());
    // The nonce ties the answer to this request; without it an older reply for the same hash would
    // also match.
    std::array<unsigned char, 8> nonce_bytes{};
    Owned<BIGNUM, BN_free> nonce_number(BN_new());
    if (!request || !imprint || !algorithm || !nonce_number || RAND_bytes(nonce_bytes.data(), nonce_bytes.size()) != 1 ||
        !BN_bin2bn(nonce_bytes.data(), nonce_bytes.size(), nonce_number.get()))
        fail(kPdfErrorOutOfMemory, "out of memory");
    Owned<ASN1_INTEGER, ASN1_INTEGER_free> nonce(BN_to_ASN1_INTEGER(nonce_number.get(), nullptr));
    X509_ALGOR_set0(algorithm.get(), OBJ_nid2obj(NID_sha256), V_ASN1_NULL, nullptr);
    // The setters store copies, so the Owned originals are still freed here. The last call asks
    // the server to include its certificate in the token.
    if (!nonce || !TS_REQ_set_version(request.get(), 1) || !TS_MSG_IMPRINT_set_algo(imprint.get(), algorithm.get()) ||
        !TS_MSG_IMPRINT_set_msg(imprint.get(), hash.data(), static_cast<int>(hash_size)) ||
        !TS_REQ_set_msg_imprint(request.get(), imprint.get()) || !TS_REQ_set_nonce(request.get(), nonce.get()) ||
        !TS_REQ_set_cert_req(request.get(), 1))
        fail(kPdfErrorOutOfMemory, "out of memory");
    unsigned char* encoded = nullptr;
    // With a null output pointer OpenSSL allocates the buffer itself, which is why it is released
    // with OPENSSL_free after copying.
    const int encoded_size = i2d_TS_REQ(request.get(), &encoded);
    if (encoded_size <= 0)
        fail(kPdfErrorOutOfMemory, "out of memory");
    std::vector<std::uint8_t> body(encoded, encoded + encoded_size);
    OPENSSL_free(encoded);

    const std::vector<std::uint8_t> reply = post(server, body);
    cursor = reply.data();
    Owned<TS_RESP, TS_RESP_free> response(d2i_TS_RESP(nullptr, &cursor, static_cast<long>(reply.size())));
    if (!response)
        fail(kPdfErrorReadTimestamp, "the reply is no time stamp response");
    const long status = ASN1_INTEGER_get(TS_STATUS_INFO_get0_status(TS_RESP_get_status_info(response.get())));
    if (status != 0 && status != 1) // granted, granted with modifications
        fail(kPdfErrorReadTimestamp, "the server did not grant the time stamp");
    // Both pointers belong to response, which has to outlive their use below.
    TS_TST_INFO* info = TS_RESP_get_tst_info(response.get());
    PKCS7* token = TS_RESP_get_token(response.get());
    if (!info || !token)
        fail(kPdfErrorReadTimestamp, "the reply holds no token");
    TS_MSG_IMPRINT* stamped = TS_TST_INFO_get_msg_imprint(info);
    ASN1_OCTET_STRING* stamped_hash = stamped ? TS_MSG_IMPRINT_get_msg(stamped) : nullptr;
    X509_ALGOR* stamped_algorithm = stamped ? TS_MSG_IMPRINT_get_algo(stamped) : nullptr;
    const ASN1_INTEGER* stamped_nonce = TS_TST_INFO_get_nonce(info);
    // Algorithm and length are compared before the bytes, so memcmp does not read past a shorter
    // hash.
    if (!stamped_hash || !stamped_algorithm || OBJ_obj2nid(stamped_algorithm->algorithm) != NID_sha256 ||
        stamped_hash->length != static_cast<int>(hash_size) ||
        std::memcmp(stamped_hash->data, hash.data(), hash_size) != 0)
        fail(kPdfErrorReadTimestamp, "the token stamps other data");
    if (!stamped_nonce || ASN1_INTEGER_cmp(stamped_nonce, nonce.get()) != 0)
        fail(kPdfErrorReadTimestamp, "the token answers another request");

    unsigned char* token_der = nullptr;
    const int token_size = i2d_PKCS7(token, &token_der);
    if (token_size <= 0)
        fail(kPdfErrorReadTimestamp, "the token cannot be encoded");
    // The token is stored as its encoded bytes under a SEQUENCE tag. ASN1_STRING_set copies them,
    // so token_der can be freed before the result is checked.
    ASN1_STRING* attribute = ASN1_STRING_type_new(V_ASN1_SEQUENCE);
    const bool set = attribute && ASN1_STRING_set(attribute, token_der, token_size);
    OPENSSL_free(token_der);
    // On success the signer owns attribute, so it is freed only on the failure path.
    if (!set || !PKCS7_add_attribute(signer, NID_id_smime_aa_timeStampToken, V_ASN1_SEQUENCE, attribute)) {
        ASN1_STRING_free(attribute);
        fail(kPdfErrorOutOfMemory, "out of memory");
    }
    unsigned char* out = nullptr;
    // The result is larger than the input by about the token's size, which has to fit in the room
    // reserved for Contents.
    const int out_size = i2d_PKCS7(p7.get(), &out);
    if (out_size <= 0)
        fail(kPdfErrorOutOfMemory, "out of memory");
    std::vector<std::uint8_t> stamped_signature(out, out + out_size);
    OPENSSL_free(out);
    return stamped_signature;
}
