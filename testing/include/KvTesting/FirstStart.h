// A profile whose first start is behind it, as a user's own first start
// leaves it once its welcome step is passed: written into the settings file
// the app reads at its next start. Tests that are not about the first start
// begin from such a profile instead of walking the welcome step each time.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>

namespace Kestrova::Testing {

// folder: where the app keeps its roaming settings file.
inline bool PassFirstStartIn(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    const QString path = QDir(folder).filePath(QStringLiteral("settings.json"));
    QJsonObject settings;
    if (QFile existing(path); existing.open(QIODevice::ReadOnly))
        settings = QJsonDocument::fromJson(existing.readAll()).object();
    settings.insert(QStringLiteral("KestrovaPDFHasSeenGettingStartedSignupForm"),
                    QJsonObject{{QStringLiteral("type"), QStringLiteral("bool")}, {QStringLiteral("value"), true}});
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(settings).toJson());
    return file.commit();
}

// The app in this process, over the data roots the environment names now.
inline bool PassFirstStart()
{
    return PassFirstStartIn(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

// An app process started with XDG_CONFIG_HOME at configHome.
inline bool PassFirstStartOfProcess(const QString& configHome)
{
    return PassFirstStartIn(QDir(configHome).filePath(QStringLiteral("Kestrova/Kestrova")));
}

} // namespace Kestrova::Testing
