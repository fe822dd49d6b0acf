/*
 * Turns each telemetry request into one line of JSON with its secrets masked, and appends it to a
 * size-limited set of files. Append builds the line before taking the mutex, then checks the size,
 * rotates if needed and writes while holding it. Failures to create the folder or open the file
 * end the call quietly.
 */
#include "Kv.DataModel/Services/Telemetry/TelemetryOutbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

namespace Kestrova::Services::Telemetry {

namespace {

const QString kOutboxMask = QStringLiteral("***");

bool TelemetryOutboxIsSecret(const TelemetryOutboxEntry& entry, const QByteArray& name)
{
    for (const auto& secret : entry.SecretHeaders)
        if (secret.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TelemetryOutboxPath(const QString& folder, int index)
{
    return index == 0 ? folder + QStringLiteral("/outbox.jsonl")
                      : folder + QStringLiteral("/outbox.%1.jsonl").arg(index);
}

} // namespace

TelemetryOutbox::TelemetryOutbox(QString folder, qint64 rotateSize)
    : _folder(std::move(folder))
    , _rotateSize(rotateSize)
{
}

QString TelemetryOutbox::DefaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path counts as unset, so the folder never depends on the working directory.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Kestrova/Kestrova/telemetry");
}

QString TelemetryOutbox::CurrentPath() const { return TelemetryOutboxPath(_folder, 0); }

QByteArray TelemetryOutbox::ToLine(const TelemetryOutboxEntry& entry)
{
    QString body = QString::fromUtf8(entry.Body);
    for (const auto& [name, value] : entry.Headers)
        if (TelemetryOutboxIsSecret(entry, name) && !value.isEmpty())
            body.replace(QString::fromUtf8(value), kOutboxMask);
    for (const auto& secret : entry.SecretTexts)
        if (!secret.isEmpty())
            body.replace(QString::fromUtf8(secret), kOutboxMask);

    // The ordered variant keeps members in the order they are added, so lines read alike.
    nlohmann::ordered_json line;
    line["time"] = entry.Time.toUTC().toString(Qt::ISODateWithMs).toStdString();
    line["channel"] = TelemetryChannelName(entry.Channel).toStdString();
    line["method"] = entry.Method.toStdString();
    line["address"] = entry.Address.toStdString();
    auto& headers = line["headers"] = nlohmann::ordered_json::object();
    for (const auto& [name, value] : entry.Headers)
        headers[name.toStdString()] = TelemetryOutboxIsSecret(entry, name) ? kOutboxMask.toStdString() : value.toStdString();
    // A JSON body stays readable as JSON; anything else as text.
    const std::string text = body.toStdString();
    // With exceptions off, text that is not JSON gives a discarded value and is stored as a
    // string; an empty body becomes "".
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    line["body"] = parsed.is_discarded() ? nlohmann::ordered_json(text) : std::move(parsed);
    line["disposition"] = entry.Disposition.toStdString();
    if (entry.Disposition == QStringLiteral("sent"))
        line["status"] = entry.Status;
    // Without indentation the dump holds no raw line feeds, which keeps one request to one line.
    // Header bytes that are not valid UTF-8 are replaced instead of throwing.
    return QByteArray::fromStdString(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void TelemetryOutbox::Append(const TelemetryOutboxEntry& entry)
{
    const QByteArray line = ToLine(entry) + '\n';
    std::lock_guard lock(_mutex);
    if (!QDir().mkpath(_folder))
        return;
    const QFileInfo current(CurrentPath());
    // With a limit of 1000, a file of 900 bytes and a line of 150 rotate first, while a line of
    // 100 still fits. A line longer than the limit is written whole into a fresh file.
    if (current.exists() && current.size() + line.size() > _rotateSize)
        RotateLocked();
    QFile file(CurrentPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line);
}

void TelemetryOutbox::RotateLocked()
{
    // The oldest file goes first and the rest move from the highest index down, because
    // QFile::rename does not overwrite: with three files, 2 is removed, 1 becomes 2, and 0 becomes
    // 1.
    QFile::remove(TelemetryOutboxPath(_folder, KeptFiles - 1));
    for (int index = KeptFiles - 2; index >= 0; --index)
        QFile::rename(TelemetryOutboxPath(_folder, index), TelemetryOutboxPath(_folder, index + 1));
}

} // namespace Kestrova::Services::Telemetry
