#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsObject.h"

#include <optional>

namespace Kestrova::Sdk {

class PdsDictionary;

// A stream object; reads deliver decoded data.
class PdsStream : public PdsObject
{
public:
    using PdsObject::PdsObject;

    std::optional<PdsDictionary> GetStreamDict() const;
    int32_t GetRawDataSize() const;
    bool IsEof() const;
    int32_t GetSize() const;
    // Fills _buffer (its length is the size asked) only on success.
    bool Read(int32_t _offset, QByteArray& _buffer) const;
    int32_t GetPos() const;
};

} // namespace Kestrova::Sdk
