/*
 * Gives the cloud tests surroundings that they can steer and read back: the connection, the
 * campaign calls, the secrets and the chosen environment. The classes keep what they are told in
 * public members without a lock, so a test can set or inspect them directly but should do so from
 * one thread.
 */
#pragma once

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/ISecretStore.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include "KvTesting/Cloud/ReferenceCloudService.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace Kestrova::Cloud::Testing {

class SwitchableDevice final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    bool HasInternetConnection() const override { return Online; }
    void SetHasInternetConnection(bool value) override
    {
        // Set before the event is raised, so a listener that asks back gets the new value. Setting
        // the same value again raises the event too.
        Online = value;
        HasInternetConnectionChanged.Raise(this);
    }
    QVersionNumber OperatingSystemVersion() const override { return QVersionNumber({6, 1, 2, 3}); }

    bool Online = true;
};

class RecordingCampaign final : public ::Kestrova::Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(::Kestrova::Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    void AliasUser(const QString& id) override { Aliases.push_back(id); }

    std::vector<QString> Aliases;
};

// A keyring that keeps its secrets in memory.
class MemorySecretStore final : public AppData::Settings::ISecretStore
{
public:
    // Answers true although the values end with the object, so the code under test takes its path
    // for a lasting store.
    bool IsPersistent() const override { return true; }
    std::optional<QString> Read(const QString& key) override
    {
        const auto found = Values.find(key);
        // A missing key gives nullopt, while a stored empty string comes back as a value, so the
        // two stay distinct.
        return found == Values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void Write(const QString& key, const QString& value) override { Values[key] = value; }
    void Delete(const QString& key) override { Values.erase(key); }

    std::map<QString, QString> Values;
};

class ProductionEnvironment final : public Services::ICloudEnvironmentSetting
{
public:
    QString CloudEnvironment() const override { return Services::ApiVersionService::ProductionEnvironment; }
};

} // namespace Kestrova::Cloud::Testing
