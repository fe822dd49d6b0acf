#pragma once

#include "Kestrova.PDF.SDK.UWP/Enums.h"
#include "kestrovapdfsdk_types.h"

namespace Kestrova::Sdk {

using PdfStandardSecurityParamsInt = ::PdfStandardSecurityParams;
static_assert(sizeof(PdfStandardSecurityParamsInt) == 16);

// The parameters of a standard (password) security handler.
class PdfStandardSecurityParams
{
public:
    int32_t permissions = -1;
    int32_t revision = 4;
    PdfStandardEncryptionMethod encrypt_method = kStandardEncryptionMethodAESv1;
    int32_t encrypt_metadata = 0;

    PdfStandardSecurityParams() = default;
    PdfStandardSecurityParams(int32_t _permissions, int32_t _revision, PdfStandardEncryptionMethod _encrypt_method,
                              int32_t _encrypt_metadata)
        : permissions(_permissions), revision(_revision), encrypt_method(_encrypt_method),
          encrypt_metadata(_encrypt_metadata)
    {
    }

    PdfStandardSecurityParamsInt GetIntStruct() const { return {permissions, revision, encrypt_method, encrypt_metadata}; }
    void SetIntStruct(const PdfStandardSecurityParamsInt& inStruct)
    {
        permissions = inStruct.permissions;
        revision = inStruct.revision;
        encrypt_method = inStruct.encrypt_method;
        encrypt_metadata = inStruct.encrypt_metadata;
    }
};

} // namespace Kestrova::Sdk
