/*
 * Keeps the user's shortcut changes in memory and mirrors them to a JSON file through the disk
 * store. Load reads the file through Deserialize and appends to the list; UpdateShortcutKey and
 * RemoveAll change the list first and then start Save, which writes the whole list through
 * Serialize. Load and Save both log a failed read or write instead of passing it on, and both
 * raise CustomShortcutsChanged afterwards. Listeners therefore hear of an edit only once its write
 * has ended, while Find and CustomKeys see it at once.
 */
#include "Kv.App/Services/Keyboard/CustomKeyboardShortcutService.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskStoreOperations.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Services {

using Shared::Diagnostics::FormatException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

ShortcutKeyConverter::ShortcutKey ShortcutKeyConverter::ReadJson(const nlohmann::json& token)
{
    // Both integer forms end up as 64 bits before the cut, so a negative code survives: -1 becomes
    // all ones, its low 32 bits are 0xFFFFFFFF, and the cast gives -1 again. The unsigned test
    // must come first, as is_number_integer is also true for unsigned values. A fraction such as
    // 27.5 or a quoted number throws.
    uint64_t value = 0;
    if (token.is_number_unsigned())
        value = token.get<uint64_t>();
    else if (token.is_number_integer())
        value = static_cast<uint64_t>(token.get<int64_t>());
    else
        throw FormatException(QStringLiteral("A shortcut key is not an integer."));
    return ShortcutKey(static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFFu)));
}

CustomKeyboardShortcutService::CustomKeyboardShortcutService(std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores)
    : _diskStores(std::move(diskStores))
{
}

CustomKeyboardShortcutService::Entry CustomKeyboardShortcutService::Find(const ShortcutKey& shortcutKey)
{
    for (const Entry& entry : _customKeys) {
        if (entry.Shortcut() == shortcutKey)
            return entry;
    }
    return {};
}

// The change's Default is the key being replaced, which may itself come from an earlier change.
// Say a command moved from F1 to F2, stored as Shortcut F2, Default F1. A change to F4 then
// arrives with Default F2 and is stored as Shortcut F4, Default F1. A change from F2 back to F1
// removes the entry and adds none.
void CustomKeyboardShortcutService::UpdateShortcutKey(const Entry& customShortcutKey)
{
    Entry change = customShortcutKey;
    bool append = true;
    for (auto it = _customKeys.begin(); it != _customKeys.end(); ++it) {
        if (it->Shortcut() != change.Default() || it->Command() != change.Command())
            continue;
        // An earlier change made the key being replaced: keep pointing at
        // the command's default, or drop the entry when that is the new key.
        if (change.Shortcut() == it->Default())
            append = false;
        else
            change.SetDefault(it->Default());
        // The old entry's default has to be read before this, and the loop must end after it, as
        // erasing invalidates the iterator.
        _customKeys.erase(it);
        break;
    }
    if (append)
        _customKeys.push_back(change);
    FireAndForget(Save(shared_from_this()), QStringLiteral("Unable to save custom keyboard shortcuts file"));
}

void CustomKeyboardShortcutService::RemoveAll()
{
    // The file is not deleted: an empty list is written as [], which loads again as no entries.
    _customKeys.clear();
    FireAndForget(Save(shared_from_this()), QStringLiteral("Unable to save custom keyboard shortcuts file"));
}

QByteArray CustomKeyboardShortcutService::Serialize(const std::vector<Entry>& entries)
{
    // The ordered type writes the members in the order they are set here; the plain json type
    // would sort them by name.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const Entry& entry : entries) {
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        item["Shortcut"] = ShortcutKeyConverter::WriteJson(entry.Shortcut());
        item["Default"] = ShortcutKeyConverter::WriteJson(entry.Default());
        item["Command"] = static_cast<int32_t>(entry.Command());
        array.push_back(std::move(item));
    }
    return QByteArray::fromStdString(array.dump());
}

std::vector<CustomKeyboardShortcutService::Entry> CustomKeyboardShortcutService::Deserialize(const QByteArray& text)
{
    // With exceptions switched off, malformed text gives a discarded value, so it ends in the same
    // FormatException as valid JSON that is not an array.
    const auto array = nlohmann::json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (array.is_discarded() || !array.is_array())
        throw FormatException(QStringLiteral("The custom keyboard shortcuts are not a JSON array."));
    std::vector<Entry> entries;
    for (const auto& item : array) {
        if (!item.is_object())
            throw FormatException(QStringLiteral("A custom keyboard shortcut is not a JSON object."));
        // A member that is absent leaves the entry's initial value in place, while one of the
        // wrong type throws and so rejects the whole list, good entries included.
        Entry entry;
        if (const auto found = item.find("Shortcut"); found != item.end())
            entry.SetShortcut(ShortcutKeyConverter::ReadJson(*found));
        if (const auto found = item.find("Default"); found != item.end())
            entry.SetDefault(ShortcutKeyConverter::ReadJson(*found));
        if (const auto found = item.find("Command"); found != item.end()) {
            if (!found->is_number_integer())
                throw FormatException(QStringLiteral("A shortcut command is not an integer."));
            entry.SetCommand(static_cast<Keyboard::ShortcutKeyCommand>(found->get<int32_t>()));
        }
        entries.push_back(entry);
    }
    return entries;
}

QCoro::Task<void> CustomKeyboardShortcutService::Load()
{
    // Declared outside the try so that the log can show the text that failed to parse; it is still
    // empty if the read itself failed.
    QString text;
    try {
        auto reading = _diskStores->GetFileTextFromLocal(QString::fromLatin1(CustomKeyboardShortcutsRelativePath));
        text = co_await std::move(reading);
        // Empty text is not valid JSON, so it is skipped here rather than logged as an error.
        if (!text.isEmpty()) {
            // Parsed into a local list first, so a bad item late in the file leaves the list in
            // memory untouched.
            auto entries = Deserialize(text.toUtf8());
            _customKeys.insert(_customKeys.end(), entries.begin(), entries.end());
        }
    } catch (...) {
        Logger::AsError(QStringLiteral("Unable to read custom keyboard shortcuts file"))
            .WithException(std::current_exception())
            .WithProperty(QStringLiteral("json"), text)
            .Write();
    }
    CustomShortcutsChanged.Raise();
}

// Static, with the service passed by value: the coroutine's frame holds its own shared_ptr, which
// keeps the service alive while the write is suspended.
SharedTask<void> CustomKeyboardShortcutService::Save(std::shared_ptr<CustomKeyboardShortcutService> self)
{
    // The text is fixed before the first suspension, so an edit made during the write does not
    // alter what this save writes or logs.
    const QString content = QString::fromUtf8(Serialize(self->_customKeys));
    try {
        auto writing = self->_diskStores->WriteFileTextToLocal(QString::fromLatin1(CustomKeyboardShortcutsRelativePath),
                                                               content);
        co_await std::move(writing);
    } catch (...) {
        Logger::AsError(QStringLiteral("Unable to save custom keyboard shortcuts file"))
            .WithException(std::current_exception())
            .WithProperty(QStringLiteral("content"), content)
            .Write();
    }
    self->CustomShortcutsChanged.Raise();
}

} // namespace Kestrova::Services
