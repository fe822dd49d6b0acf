/*
 * Turns batches of upload commands into checksummed text lines and reads them back up to the first
 * line that does not hold. Header and Record both build their lines through Line, and Read takes
 * them apart through Payload, so both directions share one format. Read compares the first line
 * with the snapshot's own bytes before it takes a command from any later one. No state is kept
 * between calls.
 */
#include "Kv.Cloud/Services/Private/PendingCommandJournal.h"

#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"
#include "Kv.Shared.Diagnostics/FormatException.h"

#include <algorithm>

namespace Kestrova::Cloud::Services {

namespace {

constexpr qint64 kMinimumFoldBytes = 64 * 1024;
constexpr int kChecksumDigits = 16;

// Padded to a fixed width because Payload expects the space at index 16: the value 31 becomes
// fourteen zeros and "1f".
QByteArray Hex(std::uint64_t value)
{
    return QByteArray::number(qulonglong(value), 16).rightJustified(kChecksumDigits, '0');
}

QByteArray Line(const QByteArray& payload)
{
    return Hex(PendingCommandJournal::Checksum(payload)) + ' ' + payload + '\n';
}

// The payload of a whole line whose checksum holds; none otherwise.
std::optional<QByteArrayView> Payload(QByteArrayView line)
{
    // Checked before the slices below, which need at least 17 bytes; a line of exactly 17 passes
    // with an empty payload.
    if (line.size() < kChecksumDigits + 1 || line[kChecksumDigits] != ' ')
        return std::nullopt;
    const QByteArrayView payload = line.sliced(kChecksumDigits + 1);
    if (line.first(kChecksumDigits) != Hex(PendingCommandJournal::Checksum(payload)))
        return std::nullopt;
    return payload;
}

} // namespace

// 64-bit FNV-1a: stable across builds and platforms, which a stored
// checksum needs; it guards against torn and stale lines, not against tampering.
std::uint64_t PendingCommandJournal::Checksum(QByteArrayView bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char byte : bytes) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, and
        // the sum would differ between platforms.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

QByteArray PendingCommandJournal::Header(qint64 snapshotLength, std::uint64_t snapshotChecksum)
{
    nlohmann::ordered_json header = nlohmann::ordered_json::object();
    header["snapshotLength"] = snapshotLength;
    header["snapshotChecksum"] = Hex(snapshotChecksum).toStdString();
    return Line(QByteArray::fromStdString(header.dump()));
}

QByteArray PendingCommandJournal::Record(const QList<Data::UploadAnnotationDto>& commands)
{
    // Compact: the dump escapes every line break inside strings, so a
    // record is one line.
    return Line(QByteArray::fromStdString(Serialization::ToJson(commands, Serialization::JsonStyle::Cache).dump()));
}

PendingCommandJournal::Replay PendingCommandJournal::Read(const QByteArray& journal, QByteArrayView snapshot)
{
    Replay replay;
    qsizetype start = 0;
    bool header = true;
    while (start < journal.size()) {
        const qsizetype end = journal.indexOf('\n', start);
        if (end < 0)
            return replay;   // a torn last line
        const auto payload = Payload(QByteArrayView(journal).sliced(start, end - start));
        if (!payload)
            return replay;
        try {
            const nlohmann::json json = Serialization::Parse(payload->toByteArray());
            if (header) {
                // An absent field falls back to -1 or an empty string, which no snapshot can
                // match: a size is never negative and Hex gives 16 digits.
                const bool continues = json.is_object() && json.value("snapshotLength", qint64(-1)) == snapshot.size() &&
                                       json.value("snapshotChecksum", std::string()) ==
                                           Hex(Checksum(snapshot)).toStdString();
                if (!continues)
                    return replay;
                replay.Continues = true;
                header = false;
            } else {
                replay.Commands.append(
                    Serialization::RecordReader::Value<QList<Data::UploadAnnotationDto>>(json, "journal"));
            }
        } catch (const Shared::Diagnostics::FormatException&) {
            // Commands of the earlier lines stay in the result; only Clean remains false.
            return replay;
        } catch (const nlohmann::json::exception&) {
            return replay;
        }
        start = end + 1;
    }
    // An empty journal also gets here, but with no header read, so it is neither Clean nor
    // Continues.
    replay.Clean = !header;
    return replay;
}

bool PendingCommandJournal::Outgrown(qint64 journalBytes, qint64 snapshotBytes)
{
    // Beside a 10 KB snapshot the limit is 65536 bytes, beside a 1 MB one it is the snapshot's
    // size; a journal exactly at the limit is kept.
    return journalBytes > std::max(kMinimumFoldBytes, snapshotBytes);
}

} // namespace Kestrova::Cloud::Services
