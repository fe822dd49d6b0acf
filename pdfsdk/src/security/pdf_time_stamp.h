// Time stamps for signatures: an RFC 3161 request for the hash of the
// signature value, sent over HTTP to the signer's time-stamp server, and
// the reply's token added to the signature as an unsigned attribute.
#ifndef KESTROVA_PDFSDK_PDF_TIME_STAMP_H
#define KESTROVA_PDFSDK_PDF_TIME_STAMP_H

#include <cstdint>
#include <string>
#include <vector>

struct CPdfTimeStampServer {
    std::string url;
    std::string user_name; // empty: no authentication
    std::string password;
};

// The signature (a DER PKCS#7 signedData) with the server's token for its
// first signer. Raises 102 when the request cannot be sent or gets no
// answer, 101 for a reply that is no granted time stamp over this
// signature (status, imprint or nonce wrong), 1 for a signature that is no
// PKCS#7.
std::vector<std::uint8_t> add_time_stamp(const std::vector<std::uint8_t>& signature, const CPdfTimeStampServer& server);

#endif // KESTROVA_PDFSDK_PDF_TIME_STAMP_H
