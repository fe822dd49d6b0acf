/*
 * Measures the process's resident memory and rates it against a limit taken from the control group
 * or the machine. Read() loads the kernel's text files and hands their bytes to static parsers
 * that touch no file themselves. A text that is absent or malformed turns into nullopt, which
 * Read() replaces with a usage of 0 or with the physical memory as the limit. Nothing is kept
 * between calls.
 */
#include "Kv.App/Views/Diagnostics/System/AppMemoryUsage.h"

#include <QByteArray>
#include <QFile>

#include <unistd.h>

namespace Kestrova::Views::Diagnostics::System {

namespace {

// A file that cannot be opened gives an empty array, which the parsers treat like a text without
// the wanted value.
QByteArray ReadSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Both files are a few lines; a bound keeps a strange one harmless.
    return file.read(64 * 1024);
}

// The group's own limit under the unified hierarchy ("0::/path").
std::optional<uint64_t> OwnCgroupLimit()
{
    for (const QByteArray& line : ReadSmallFile(QStringLiteral("/proc/self/cgroup")).split('\n')) {
        if (!line.startsWith("0::"))
            continue;
        // "0::/app.slice/x" leaves "/app.slice/x", whose leading slash joins it to the mount path.
        const QString group = QString::fromUtf8(line.mid(3)).trimmed();
        if (group.contains(QLatin1String("..")))
            return std::nullopt;
        return ProcAppMemoryUsage::CgroupLimit(
            ReadSmallFile(QStringLiteral("/sys/fs/cgroup") + group + QStringLiteral("/memory.max")));
    }
    return std::nullopt;
}

uint64_t PhysicalMemory()
{
    // sysconf reports failure as -1, so the signs are checked before the casts; otherwise -1 would
    // become a huge limit.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(size) : 0;
}

} // namespace

AppMemoryReport ProcAppMemoryUsage::Read() const
{
    AppMemoryReport report;
    report.Usage = ResidentBytes(ReadSmallFile(QStringLiteral("/proc/self/status"))).value_or(0);
    report.Limit = OwnCgroupLimit().value_or(PhysicalMemory());
    report.Level = LevelOf(report.Usage, report.Limit);
    return report;
}

QString ProcAppMemoryUsage::LevelOf(uint64_t usage, uint64_t limit)
{
    // An unknown limit of 0 counts as exceeded, which also keeps the division below from dividing
    // by zero. Usage equal to the limit gives a share of 1.0 and is still High.
    if (limit == 0 || usage > limit)
        return QStringLiteral("OverLimit");
    const double share = static_cast<double>(usage) / static_cast<double>(limit);
    if (share < 0.5)
        return QStringLiteral("Low");
    if (share < 0.8)
        return QStringLiteral("Medium");
    return QStringLiteral("High");
}

std::optional<uint64_t> ProcAppMemoryUsage::ResidentBytes(const QByteArray& status)
{
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("VmRSS:"))
            continue;
        // "VmRSS:    1234 kB" becomes the parts "1234" and "kB", and the result is 1234 * 1024 =
        // 1263616 bytes.
        const QList<QByteArray> parts = line.mid(6).simplified().split(' ');
        if (parts.size() != 2 || parts[1] != "kB")
            return std::nullopt;
        bool ok = false;
        const qulonglong kilobytes = parts[0].toULongLong(&ok);
        // Checked before multiplying, since the product would otherwise wrap around to a small
        // figure.
        if (!ok || kilobytes > UINT64_MAX / 1024)
            return std::nullopt;
        return static_cast<uint64_t>(kilobytes) * 1024;
    }
    return std::nullopt;
}

std::optional<uint64_t> ProcAppMemoryUsage::CgroupLimit(const QByteArray& text)
{
    bool ok = false;
    // The word "max" fails to parse as a number and so means no limit, which sends Read() to the
    // physical memory.
    const qulonglong bytes = text.trimmed().toULongLong(&ok);
    if (!ok || bytes == 0)
        return std::nullopt;
    return static_cast<uint64_t>(bytes);
}

} // namespace Kestrova::Views::Diagnostics::System
