// CPsMemoryParserStream: a growable byte buffer with a data size and a
// position. Reads are all or nothing; a write past the end grows the data,
// the gap reading as zero bytes.
#ifndef KESTROVA_PDFSDK_PS_MEMORY_PARSER_STREAM_H
#define KESTROVA_PDFSDK_PS_MEMORY_PARSER_STREAM_H

#include "streams/ps_parser_stream.h"

#include <vector>

class CPsMemoryParserStream final : public CPsParserStream {
public:
    // Capacity grows in one step to twice what a write or resize needs,
    // rounded up to this many bytes.
    static constexpr std::int64_t kGrowthUnit = 65536;

    std::int64_t get_size() override { return static_cast<std::int64_t>(_data.size()); }
    std::int64_t get_pos() override { return _pos; }
    // Refused for a null buffer, a negative offset, a size of 0 or a range
    // past the data; a refused read changes nothing.
    bool read_at(std::int64_t offset, std::uint8_t* buffer, std::size_t size) override;
    std::int64_t read_some(std::int64_t offset, std::uint8_t* buffer, std::size_t size) override;
    // Refused for a null buffer, a negative offset, a size of 0, or a
    // capacity that cannot be had.
    bool write_at(std::int64_t offset, const std::uint8_t* buffer, std::size_t size) override;
    bool flush() override { return true; }
    // Keeps the first size bytes; the position stays within them.
    bool truncate(std::int64_t size) override;

    // Sets the data size; refused below the position or when the capacity
    // cannot be had. The position stays.
    bool resize(std::int64_t size);
    std::int64_t capacity() const noexcept { return static_cast<std::int64_t>(_data.capacity()); }
    const std::uint8_t* data() const noexcept { return _data.data(); }

private:
    bool reserve_for(std::int64_t end);

    std::vector<std::uint8_t> _data;
    std::int64_t _pos = 0;
};

#endif // KESTROVA_PDFSDK_PS_MEMORY_PARSER_STREAM_H
