#pragma once

#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <mutex>
#include <utility>
#include <vector>

namespace Kestrova::Services::Telemetry {

// One request a channel made or would have made.
struct TelemetryOutboxEntry
{
    QDateTime Time;
    TelemetryChannel Channel = TelemetryChannel::Events;
    QString Method = QStringLiteral("POST");
    QString Address;
    QByteArray Body;
    // Header names and values; the values of SecretHeaders are written "***".
    std::vector<std::pair<QByteArray, QByteArray>> Headers;
    std::vector<QByteArray> SecretHeaders;
    // Keys within the body, written "***".
    std::vector<QByteArray> SecretTexts;
    // "sent", "failed", "held: consent off", "held: no address",
    // "dropped: consent withdrawn".
    QString Disposition;
    // The answer's status of a sent request.
    int Status = 0;
};

// What reporting sends or holds, readable by the user: one JSON line per
// request in <folder>/outbox.jsonl, rolled over at RotateSize into
// outbox.1.jsonl and outbox.2.jsonl, so three files at most. Keys and
// secrets never reach it: secret header values, and any of their texts in
// the body, are written "***".
class TelemetryOutbox
{
public:
    static constexpr qint64 RotateSize = 1024 * 1024;
    static constexpr int KeptFiles = 3;

    explicit TelemetryOutbox(QString folder, qint64 rotateSize = RotateSize);

    // $XDG_STATE_HOME (default ~/.local/state) /Kestrova/Kestrova/telemetry.
    static QString DefaultFolder();

    const QString& Folder() const { return _folder; }
    QString CurrentPath() const;
    // Never throws: a line that cannot be written is lost.
    void Append(const TelemetryOutboxEntry& entry);
    // The line Append writes, without its line feed.
    static QByteArray ToLine(const TelemetryOutboxEntry& entry);

private:
    void RotateLocked();

    QString _folder;
    qint64 _rotateSize;
    std::mutex _mutex;
};

} // namespace Kestrova::Services::Telemetry
