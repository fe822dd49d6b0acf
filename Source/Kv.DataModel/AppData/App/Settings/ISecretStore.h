#pragma once

#include <QString>

#include <optional>

namespace Kestrova::AppData::Settings {

// Where secret settings live instead of the settings files.
class ISecretStore
{
public:
    virtual ~ISecretStore() = default;

    // False when secrets only last for this run.
    virtual bool IsPersistent() const = 0;
    // None when nothing is stored or the store cannot be reached.
    virtual std::optional<QString> Read(const QString& key) = 0;
    // May finish later; failures are logged, never thrown.
    virtual void Write(const QString& key, const QString& value) = 0;
    virtual void Delete(const QString& key) = 0;
};

} // namespace Kestrova::AppData::Settings
