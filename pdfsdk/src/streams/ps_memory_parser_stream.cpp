/*
 * Keeps a stream's bytes in one vector whose size is the data size. A write checks its range,
 * obtains capacity through reserve_for, and only then grows the data, copies and moves _pos to the
 * end of the range. Growth may move the buffer, so a pointer taken from data() does not outlast a
 * write or resize that needs more capacity.
 */
#include "streams/ps_memory_parser_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// offset + size as a data end, or -1 when it does not fit.
std::int64_t end_of(std::int64_t offset, std::size_t size) noexcept
{
    // A valid end is never negative, which leaves -1 free to mark failure for the callers.
    if (offset < 0 || size > static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max() - offset))
        return -1;
    return offset + static_cast<std::int64_t>(size);
}

} // namespace

bool CPsMemoryParserStream::read_at(std::int64_t offset, std::uint8_t* buffer, std::size_t size)
{
    const std::int64_t end = end_of(offset, size);
    if (!buffer || size == 0 || end < 0 || end > get_size())
        return false;
    std::memcpy(buffer, _data.data() + offset, size);
    _pos = end;
    return true;
}

std::int64_t CPsMemoryParserStream::read_some(std::int64_t offset, std::uint8_t* buffer, std::size_t size)
{
    if (!buffer || offset < 0)
        return -1;
    if (offset >= get_size())
        return 0;
    // Unlike read_at, this clips: with 100 bytes of data, 64 asked at offset 90 yield 10 here,
    // while read_at refuses them.
    const std::size_t n = std::min(size, static_cast<std::size_t>(get_size() - offset));
    if (n > 0)
        std::memcpy(buffer, _data.data() + offset, n);
    _pos = offset + static_cast<std::int64_t>(n);
    return static_cast<std::int64_t>(n);
}

bool CPsMemoryParserStream::write_at(std::int64_t offset, const std::uint8_t* buffer, std::size_t size)
{
    const std::int64_t end = end_of(offset, size);
    if (!buffer || size == 0 || end < 0 || !reserve_for(end))
        return false;
    // Writing 4 bytes at offset 20 into 10 bytes of data makes the size 24; a write inside the
    // data leaves the size alone.
    if (end > get_size())
        _data.resize(static_cast<std::size_t>(end));
    std::memcpy(_data.data() + offset, buffer, size);
    _pos = end;
    return true;
}

bool CPsMemoryParserStream::resize(std::int64_t size)
{
    // Refusing sizes below _pos keeps the position within the data; truncate cuts regardless and
    // pulls the position back instead.
    if (size < 0 || size < _pos || !reserve_for(size))
        return false;
    _data.resize(static_cast<std::size_t>(size));
    return true;
}

bool CPsMemoryParserStream::truncate(std::int64_t size)
{
    if (size < 0)
        return false;
    if (size < get_size())
        _data.resize(static_cast<std::size_t>(size));
    _pos = std::min(_pos, get_size());
    return true;
}

bool CPsMemoryParserStream::reserve_for(std::int64_t end)
{
    if (end <= capacity())
        return true;
    std::int64_t wanted = 0;
    // For an end of 40000, doubling gives 80000, adding 65535 gives 145535, and dropping the
    // remainder leaves 131072. The builtins return true on overflow, which refuses the request.
    if (__builtin_mul_overflow(end, 2, &wanted) || __builtin_add_overflow(wanted, kGrowthUnit - 1, &wanted))
        return false;
    wanted -= wanted % kGrowthUnit;
    // Beyond max_size, reserve would throw a length error, so such a request is answered with
    // false.
    if (static_cast<std::uint64_t>(wanted) > _data.max_size())
        return false;
    _data.reserve(static_cast<std::size_t>(wanted));
    return true;
}
