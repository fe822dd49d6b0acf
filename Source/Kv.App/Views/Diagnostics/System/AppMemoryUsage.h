#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace Kestrova::Views::Diagnostics::System {

// The process's memory as the memory manager would report it.
struct AppMemoryReport
{
    uint64_t Usage = 0;
    uint64_t Limit = 0;
    // "Low", "Medium", "High" or "OverLimit".
    QString Level;
};

class IAppMemoryUsage
{
public:
    virtual ~IAppMemoryUsage() = default;
    // Any thread.
    virtual AppMemoryReport Read() const = 0;
};

// The resident set of /proc/self/status, against the control group's
// memory.max or else the physical memory.
class ProcAppMemoryUsage final : public IAppMemoryUsage
{
public:
    AppMemoryReport Read() const override;

    // The level of a share of the limit: under 50 % Low, under 80 % Medium,
    // up to 100 % High, beyond it OverLimit.
    static QString LevelOf(uint64_t usage, uint64_t limit);
    // "VmRSS:    1234 kB" of a status text, in bytes; none when absent or malformed.
    static std::optional<uint64_t> ResidentBytes(const QByteArray& status);
    // A memory.max text ("max" or a byte count); none when there is no limit.
    static std::optional<uint64_t> CgroupLimit(const QByteArray& text);
};

} // namespace Kestrova::Views::Diagnostics::System
