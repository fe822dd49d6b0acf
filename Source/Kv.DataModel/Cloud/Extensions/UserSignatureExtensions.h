#pragma once

#include "Kv.DataModel/Cloud/Data/UserSignatureDto.h"
#include "Kv.DataModel/Cloud/Signatures/Signature.h"

#include <memory>

namespace Kestrova {

// Signatures to and from the cloud service's records. The cloud keeps
// geometry with y pointing down, so it is flipped both ways.
class UserSignatureExtensions
{
public:
    // One ink element carrying the path.
    static Cloud::Data::User::UserSignatureDto ToCloudDto(const Signature& signature);
    // From the record's first element; throws ArgumentOutOfRangeException
    // when it has none, ArgumentOutOfRangeException ("value") for a negative
    // stroke thickness. Figures whose ends meet are closed.
    static std::shared_ptr<Signature> ToSignature(const Cloud::Data::User::UserSignatureDto& dto);
    static Cloud::Data::User::CreateUserSignatureDto ToCreateSignatureDto(const Cloud::Data::User::UserSignatureDto& dto);
};

} // namespace Kestrova
