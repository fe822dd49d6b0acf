#pragma once

#include "Kv.DataModel/Signatures/SignatureLocalStorageDto.h"

#include "Kv.DataModel/Cloud/Signatures/Signature.h"

#include <memory>

namespace Kestrova {

// Signatures to and from the local signature file's records.
class SignatureLocalDataExtensions
{
public:
    // The path text keeps curves; Data keeps only each segment's end point.
    static SignatureLocalStorageDto ToSignatureLocalStorage(const Signature& signature);
    // Rebuilds an older record from Data (closed, filled figures, hyphens
    // dropped from its id). Company and size are carried over. A negative
    // stroke thickness, width or height throws ArgumentOutOfRangeException
    // ("value").
    static std::shared_ptr<Signature> ToSignature(const SignatureLocalStorageDto& dto);
};

} // namespace Kestrova
