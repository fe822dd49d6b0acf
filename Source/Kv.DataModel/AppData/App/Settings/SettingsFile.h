#pragma once

#include "Kv.DataModel/AppData/App/Settings/SettingValue.h"

#include <QByteArray>
#include <QString>

#include <map>

namespace Kestrova::AppData::Settings {

using SettingsMap = std::map<QString, SettingValue>;

// One settings map as a JSON file. A file that does not parse is logged and
// moved aside (beside the original, with a ".corrupt" suffix) and the map
// starts empty; a single entry of an unknown type is skipped.
class SettingsFile
{
public:
    static SettingsMap Load(const QString& path);
    static SettingsMap Parse(const QByteArray& bytes, bool* wellFormed = nullptr);
    static QByteArray Serialize(const SettingsMap& map);
    // The whole map through a temporary file renamed over the old one; the
    // old file stays when anything fails.
    static void Save(const QString& path, const SettingsMap& map);
};

} // namespace Kestrova::AppData::Settings
