#include "Kv.DataModel/AppData/App/Settings/SettingsFile.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Storage/FileContent.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Kestrova::AppData::Settings {

using Shared::Diagnostics::Logging::Logger;

SettingsMap SettingsFile::Parse(const QByteArray& bytes, bool* wellFormed)
{
    SettingsMap map;
    const auto document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    const bool ok = !document.is_discarded() && document.is_object();
    if (wellFormed)
        *wellFormed = ok;
    if (!ok)
        return map;
    for (const auto& [key, entry] : document.items()) {
        if (auto value = FromJson(entry))
            map.emplace(QString::fromStdString(key), std::move(*value));
        else
            Logger::AsWarning(QStringLiteral("Skipped a setting of an unknown type"))
                .WithProperty(QStringLiteral("key"), QString::fromStdString(key))
                .Write();
    }
    return map;
}

SettingsMap SettingsFile::Load(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        Logger::AsError(QStringLiteral("Unable to read the settings file")).WithProperty(QStringLiteral("path"), path).Write();
        return {};
    }
    const QByteArray bytes = file.readAll();
    file.close();
    bool wellFormed = false;
    auto map = Parse(bytes, &wellFormed);
    if (wellFormed)
        return map;
    const QString aside = path + QStringLiteral(".corrupt-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const bool kept = QFile::rename(path, aside);
    Logger::AsError(QStringLiteral("The settings file does not parse; starting from defaults"))
        .WithProperty(QStringLiteral("path"), path)
        .WithProperty(QStringLiteral("keptAs"), kept ? aside : QStringLiteral("<not kept>"))
        .Write();
    return {};
}

QByteArray SettingsFile::Serialize(const SettingsMap& map)
{
    auto document = nlohmann::json::object();
    for (const auto& [key, value] : map)
        document[key.toStdString()] = ToJson(value);
    return QByteArray::fromStdString(document.dump(1));
}

void SettingsFile::Save(const QString& path, const SettingsMap& map)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    Shared::Services::Storage::FileContent::Replace(path, Serialize(map), 3, 50);
}

} // namespace Kestrova::AppData::Settings
