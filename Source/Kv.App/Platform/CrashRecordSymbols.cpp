/*
 * Turns the text record a crash left behind into a JSON report with named frames. The record is
 * read line by line into head fields, frame addresses and file mappings; each address is then
 * matched to the mapping that holds it, which gives its module and offset. When libdw is built in,
 * the mapped files are reported to it at their load addresses to add build id, function, file and
 * line. Without it, or where a lookup finds nothing, those fields stay empty and the report is
 * still written.
 */
#include "Kv.App/Platform/CrashReport.h"

#include "Kv.App/BuildConfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <vector>

#if defined(KV_HAVE_LIBDW)
#include <elfutils/libdwfl.h>
#endif

namespace Kestrova::App::Platform {

namespace {

// Records are read from disk: every field is checked, nothing trusted.
constexpr qint64 kCrashRecordLimit = 4 * 1024 * 1024;
// Further frame lines are dropped without an error. The signal handler writes at most 65: the
// fault address and 64 from backtrace.
constexpr int kCrashRecordFrames = 128;

struct CrashRecordMapping
{
    // The range is half open: End is the first address after it. Offset is the position in the
    // file that Start maps.
    quint64 Start = 0;
    quint64 End = 0;
    quint64 Offset = 0;
    QString Path;
};

// Address comes from the record, Module and Offset from the mappings, the rest from libdw; what
// stays unknown is empty or 0.
struct CrashRecordFrame
{
    quint64 Address = 0;
    QString Module;
    QString BuildId;
    quint64 Offset = 0;
    QString Function;
    QString File;
    int Line = 0;
};

// Takes hex with or without "0x", so "0x7f" and "7f" both give 127. Empty, malformed or
// overflowing text gives nullopt, which keeps it apart from a real 0.
std::optional<quint64> CrashRecordHex(const QByteArray& text)
{
    QByteArray digits = text.trimmed();
    if (digits.startsWith("0x"))
        digits = digits.mid(2);
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok, 16);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

std::optional<CrashRecordMapping> CrashRecordParseMapping(const QByteArray& line)
{
    // start-end perms offset dev inode path
    const QList<QByteArray> fields = line.simplified().split(' ');
    // An anonymous mapping has no path and so only five fields; an entry such as [heap] has six
    // but fails the '/' test below.
    if (fields.size() < 6)
        return std::nullopt;
    const qsizetype dash = fields[0].indexOf('-');
    if (dash < 0)
        return std::nullopt;
    const auto start = CrashRecordHex(fields[0].left(dash));
    const auto end = CrashRecordHex(fields[0].mid(dash + 1));
    const auto offset = CrashRecordHex(fields[2]);
    if (!start || !end || !offset || *end <= *start || !fields[5].startsWith('/'))
        return std::nullopt;
    // A path with spaces was split as well, so everything from the sixth field on is joined again.
    QByteArray path = fields.mid(5).join(' ');
    return CrashRecordMapping{*start, *end, *offset, QString::fromUtf8(path)};
}

#if defined(KV_HAVE_LIBDW)
// Null makes libdwfl look for separate debug files in its default places.
char* kCrashRecordDebugPath = nullptr;
const Dwfl_Callbacks kCrashRecordCallbacks = {
    dwfl_build_id_find_elf,
    dwfl_standard_find_debuginfo,
    dwfl_offline_section_address,
    &kCrashRecordDebugPath,
};

// Each module of the crashed run at the address it was loaded at.
void CrashRecordName(std::vector<CrashRecordFrame>& frames, const std::vector<CrashRecordMapping>& maps,
                     const std::map<QString, quint64>& bases)
{
    Dwfl* dwfl = dwfl_begin(&kCrashRecordCallbacks);
    if (!dwfl)
        return;
    dwfl_report_begin(dwfl);
    for (const auto& [path, base] : bases) {
        const QByteArray file = QFile::encodeName(path);
        dwfl_report_elf(dwfl, file.constData(), file.constData(), -1, base, false);
    }
    // Addresses can be looked up only after the reporting has ended.
    dwfl_report_end(dwfl, nullptr, nullptr);
    // On x86-64 the handler writes the faulting instruction first, so index 0 is looked up as it
    // stands. A return address may already belong to the next line or function, so the others are
    // looked up one byte earlier.
    for (std::size_t index = 0; index < frames.size(); ++index) {
        auto& frame = frames[index];
        // A return address points after its call; the fault itself does not.
        const Dwarf_Addr lookup = index == 0 ? frame.Address : frame.Address - 1;
        Dwfl_Module* module = dwfl_addrmodule(dwfl, lookup);
        if (!module)
            continue;
        const unsigned char* id = nullptr;
        GElf_Addr idAddress = 0;
        const int idLength = dwfl_module_build_id(module, &id, &idAddress);
        if (idLength > 0)
            frame.BuildId = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(id), idLength).toHex());
        // A symbol table is enough for a name, while the source line below needs debug
        // information, so a frame can have the first without the second.
        if (const char* name = dwfl_module_addrname(module, lookup))
            frame.Function = QString::fromUtf8(name);
        if (Dwfl_Line* line = dwfl_module_getsrc(module, lookup)) {
            int lineNumber = 0;
            if (const char* source = dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr)) {
                frame.File = QString::fromUtf8(source);
                frame.Line = lineNumber;
            }
        }
    }
    // The id, name and source pointers belong to this session, so they had to be copied into the
    // frames before it ends.
    dwfl_end(dwfl);
    Q_UNUSED(maps);
}
#endif

} // namespace

QString CrashReport::WriteSymbolisedReport(const QString& recordPath)
{
    QFile record(recordPath);
    // The size is checked before readAll, so an oversized file is not loaded.
    if (!record.open(QIODevice::ReadOnly) || record.size() > kCrashRecordLimit)
        return {};
    nlohmann::ordered_json report;
    std::vector<CrashRecordFrame> frames;
    std::vector<CrashRecordMapping> maps;
    enum class Section { Head, Frames, Maps } section = Section::Head;
    for (const QByteArray& raw : record.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line == "Frames:") {
            section = Section::Frames;
            continue;
        }
        if (line == "Maps:") {
            section = Section::Maps;
            continue;
        }
        // This leaves the loop, unlike the breaks inside the switch. A record cut off before "End"
        // is still used as far as it goes.
        if (line == "End")
            break;
        switch (section) {
        case Section::Head: {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                break;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            // Text that is not a number is stored as 0.
            if (name == "Signal" || name == "Code" || name == "Thread" || name == "Process")
                report[name.toLower().toStdString()] = value.toLongLong();
            else if (name == "Address")
                report["address"] = value.toStdString();
            else if (name == "Version")
                report["version"] = value.left(64).toStdString();
            else if (name == "Registers") {
                auto& registers = report["registers"] = nlohmann::ordered_json::object();
                for (const QByteArray& pair : value.split(' ')) {
                    const qsizetype equals = pair.indexOf('=');
                    // Names of 1 to 7 characters pass. The 18 characters kept of a value hold "0x"
                    // and 16 hex digits, a full 64-bit register.
                    if (equals > 0 && equals < 8)
                        registers[pair.left(equals).toStdString()] = pair.mid(equals + 1).left(18).toStdString();
                }
            }
            break;
        }
        case Section::Frames:
            if (const auto address = CrashRecordHex(line); address && frames.size() < kCrashRecordFrames)
                frames.push_back({*address});
            break;
        case Section::Maps:
            if (auto mapping = CrashRecordParseMapping(line))
                maps.push_back(std::move(*mapping));
            break;
        }
    }
    // The signal is the first thing the handler writes, so a record without it holds nothing to
    // report.
    if (!report.contains("signal"))
        return {};

    // Where each file was loaded: its mapping at file offset 0.
    std::map<QString, quint64> bases;
    // If a file is mapped at offset 0 more than once, the first mapping in the record gives the
    // base.
    for (const auto& mapping : maps)
        if (mapping.Offset == 0 && !bases.count(mapping.Path))
            bases[mapping.Path] = mapping.Start;
    for (auto& frame : frames) {
        for (const auto& mapping : maps) {
            if (frame.Address >= mapping.Start && frame.Address < mapping.End) {
                frame.Module = mapping.Path;
                const auto base = bases.find(mapping.Path);
                // With a base of 0x7f0000, address 0x7f1234 gives offset 0x1234. If no mapping at
                // offset 0 was recorded, one that starts at 0x7f1000 with file offset 0x1000 leads
                // to the same base by subtraction.
                frame.Offset = frame.Address - (base != bases.end() ? base->second : mapping.Start - mapping.Offset);
                break;
            }
        }
    }
#if defined(KV_HAVE_LIBDW)
    CrashRecordName(frames, maps, bases);
#endif

    // ordered_json keeps its members in a vector, so adding a key to report can invalidate this
    // reference. The list is therefore filled before "modules" is added.
    auto& list = report["frames"] = nlohmann::ordered_json::array();
    for (const auto& frame : frames) {
        nlohmann::ordered_json item;
        item["address"] = QStringLiteral("0x%1").arg(frame.Address, 0, 16).toStdString();
        item["module"] = frame.Module.toStdString();
        item["buildId"] = frame.BuildId.toStdString();
        item["offset"] = QStringLiteral("0x%1").arg(frame.Offset, 0, 16).toStdString();
        item["function"] = frame.Function.toStdString();
        item["file"] = frame.File.toStdString();
        item["line"] = frame.Line;
        list.push_back(std::move(item));
    }
    auto& modules = report["modules"] = nlohmann::ordered_json::array();
    for (const auto& mapping : maps) {
        nlohmann::ordered_json item;
        item["start"] = QStringLiteral("0x%1").arg(mapping.Start, 0, 16).toStdString();
        item["end"] = QStringLiteral("0x%1").arg(mapping.End, 0, 16).toStdString();
        item["offset"] = QStringLiteral("0x%1").arg(mapping.Offset, 0, 16).toStdString();
        item["path"] = mapping.Path.toStdString();
        modules.push_back(std::move(item));
    }

    QString target = recordPath;
    // "report-a.txt" becomes "report-a.json"; a name with another ending just gets ".json"
    // appended.
    if (target.endsWith(QStringLiteral(".txt")))
        target.chop(4);
    target += QStringLiteral(".json");
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    // Text from the record may hold invalid UTF-8, for example a version cut in the middle of a
    // character. The replace handler substitutes such bytes where dump would otherwise throw.
    out.write(QByteArray::fromStdString(report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)));
    // QSaveFile puts the target in place only on commit, so a failed write leaves no half-written
    // JSON and returns an empty path.
    return out.commit() ? target : QString();
}

} // namespace Kestrova::App::Platform
