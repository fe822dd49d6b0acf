#pragma once

#include "Kv.DataModel/AppData/App/Settings/ISecretStore.h"

#include <atomic>
#include <memory>

namespace Kestrova::AppData::Settings {

// Secrets in the desktop's Secret Service. The keyring library answers on
// the application's main thread, so every job is started there: reads wait
// for their answer (turning the main loop when called on it), writes and
// deletes are left running. When no keyring answers (no session bus, no
// service) the store says so and keeps nothing.
class KeyringSecretStore final : public ISecretStore
{
public:
    explicit KeyringSecretStore(QString service);
    ~KeyringSecretStore() override;

    // Whether a Secret Service answered a probe read.
    bool IsPersistent() const override { return _available; }
    std::optional<QString> Read(const QString& key) override;
    void Write(const QString& key, const QString& value) override;
    void Delete(const QString& key) override;
    // Turns the main loop until every write and delete has finished; only
    // on the main thread.
    void WaitForWrites();

private:
    const QString _service;
    bool _available = false;
    std::shared_ptr<std::atomic<int>> _pending = std::make_shared<std::atomic<int>>(0);
};

// Secrets for this run only: the user signs in again next time.
class MemorySecretStore final : public ISecretStore
{
public:
    bool IsPersistent() const override { return false; }
    std::optional<QString> Read(const QString&) override { return std::nullopt; }
    void Write(const QString&, const QString&) override {}
    void Delete(const QString&) override {}
};

} // namespace Kestrova::AppData::Settings
