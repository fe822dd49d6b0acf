#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"

#include "Kv.Shared.Services.UI/Keyboard/ICustomKeyboardShortcutService.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace Kestrova::FileManagement {
class IDiskStoreOperations;
}

namespace Kestrova::Services {

// A shortcut key in the custom shortcuts file: its key code as an integer.
class ShortcutKeyConverter
{
public:
    using ShortcutKey = Shared::Services::Keyboard::ShortcutKey;

    static nlohmann::ordered_json WriteJson(const ShortcutKey& key) { return key.ToKeycode(); }
    // The low 32 bits of the value as a key code. Throws FormatException for
    // anything but an integer.
    static ShortcutKey ReadJson(const nlohmann::json& token);
};

// The user's own shortcuts, kept in "v2/KeyboardShortcuts.json" of the local
// folder. Used on the UI thread; must be held by a shared_ptr, as saves run
// on after the call that started them.
class CustomKeyboardShortcutService final
    : public Shared::Services::Keyboard::ICustomKeyboardShortcutService<Keyboard::ShortcutKeyCommand>,
      public std::enable_shared_from_this<CustomKeyboardShortcutService>
{
public:
    using Entry = Shared::Services::Keyboard::CustomShortcutKey<Keyboard::ShortcutKeyCommand>;
    using ShortcutKey = Shared::Services::Keyboard::ShortcutKey;

    static constexpr const char* CustomKeyboardShortcutsRelativePath = "v2/KeyboardShortcuts.json";

    explicit CustomKeyboardShortcutService(std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores);

    // The first entry for the key; an empty entry when there is none.
    Entry Find(const ShortcutKey& shortcutKey) override;
    // Records the change and starts writing the file.
    void UpdateShortcutKey(const Entry& customShortcutKey) override;
    void RemoveAll() override;
    // Appends the file's entries; an unreadable file is logged and adds none.
    QCoro::Task<void> Load() override;
    std::vector<Entry> CustomKeys() const override { return _customKeys; }

    // The file's bytes for the entries: a compact array.
    static QByteArray Serialize(const std::vector<Entry>& entries);
    // Throws FormatException when the text is no array of entries.
    static std::vector<Entry> Deserialize(const QByteArray& text);

private:
    static Shared::Types::Async::SharedTask<void> Save(std::shared_ptr<CustomKeyboardShortcutService> self);

    std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> _diskStores;
    std::vector<Entry> _customKeys;
};

} // namespace Kestrova::Services
