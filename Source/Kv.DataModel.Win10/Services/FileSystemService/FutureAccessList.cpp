/*
 * Keeps a table of tokens and the paths they stand for, in memory and in a JSON file. The
 * constructor loads the file, and methods that add or remove entries write the whole table back
 * while holding the mutex. A running use count stamps entries as they are added or looked up,
 * which decides what a full table drops and what a cleansing spares. An unreadable file marks the
 * table as corrupted; reading the entries then throws until an addition, a clearing or a
 * replacement starts it afresh.
 */
#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessList.h"

#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Services.UI/Storage/FileContent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Kestrova::Services {

using namespace Shared::Diagnostics;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Storage::FileContent;

namespace {

// Load refuses a file with another version, so changing this number makes existing tables
// unreadable.
constexpr int TableVersion = 1;

std::string Utf8(const QString& text) { return text.toStdString(); }
QString FromUtf8(const nlohmann::json& value) { return QString::fromStdString(value.get<std::string>()); }

} // namespace

// The limit is at least 1, so there is always room for the entry being added.
FutureAccessList::FutureAccessList(QString filePath, int maximumItemsAllowed)
    : _filePath(std::move(filePath)), _maximumItemsAllowed(std::max(1, maximumItemsAllowed))
{
    Load();
}

void FutureAccessList::Load()
{
    QFile file(_filePath);
    // No file yet is the normal first start: the table is empty and not corrupted.
    if (!file.exists())
        return;
    try {
        if (!file.open(QIODevice::ReadOnly))
            throw IOException("Unable to open the future access list.");
        const QByteArray bytes = file.readAll();
        file.close();
        const auto document = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size());
        // A missing version reads as 0 and is refused like a wrong one.
        if (!document.is_object() || document.value("Version", 0) != TableVersion)
            throw IOException("The future access list has an unknown form.");
        // Filled aside and moved over at the end, so a bad entry halfway leaves no partial table.
        std::vector<Entry> entries;
        for (const auto& item : document.at("Entries")) {
            Entry entry{FromUtf8(item.at("Token")), FromUtf8(item.at("Metadata")), FromUtf8(item.at("Path")),
                        item.at("LastUse").get<int64_t>()};
            if (entry.Token.isEmpty() || entry.Path.isEmpty())
                throw IOException("The future access list holds an incomplete entry.");
            // Continues the count from the highest stored use: entries with 4 and 9 make the next
            // use 10.
            _useCounter = std::max(_useCounter, entry.LastUse);
            entries.push_back(std::move(entry));
        }
        _entries = std::move(entries);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to read the future access list"));
        // Kept aside rather than overwritten: the recovery rebuilds the table.
        const QString aside = _filePath + QStringLiteral(".corrupt");
        // QFile::rename does not overwrite, so an earlier copy has to go first.
        QFile::remove(aside);
        if (!QFile::rename(_filePath, aside))
            Logger::AsError(QStringLiteral("Unable to move the unreadable future access list aside")).Write();
        _entries.clear();
        _isCorrupted = true;
    }
}

// Takes no lock itself; callers hold the mutex, which is not recursive and would block on a second
// lock.
void FutureAccessList::Persist() const
{
    nlohmann::json entries = nlohmann::json::array();
    for (const Entry& entry : _entries)
        entries.push_back({{"Token", Utf8(entry.Token)},
                           {"Metadata", Utf8(entry.Metadata)},
                           {"Path", Utf8(entry.Path)},
                           {"LastUse", entry.LastUse}});
    const nlohmann::json document{{"Version", TableVersion}, {"Entries", std::move(entries)}};
    // The folder may not exist before the first write.
    QDir().mkpath(QFileInfo(_filePath).absolutePath());
    FileContent::Replace(_filePath, QByteArray::fromStdString(document.dump(2)), 3, 50);
}

bool FutureAccessList::IsCorrupted() const
{
    std::lock_guard lock(_mutex);
    return _isCorrupted;
}

// Returns a copy, which stays usable after the lock is released. It throws on a corrupted table,
// so that an unreadable list is not mistaken for an empty one.
std::vector<FutureAccessList::Entry> FutureAccessList::Entries() const
{
    std::lock_guard lock(_mutex);
    if (_isCorrupted)
        throw IOException("The future access list could not be read.");
    return _entries;
}

int FutureAccessList::Count() const
{
    std::lock_guard lock(_mutex);
    return static_cast<int>(_entries.size());
}

// The caller must hold the mutex for as long as it uses the iterator.
std::vector<FutureAccessList::Entry>::iterator FutureAccessList::Find(const QString& token)
{
    return std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Token == token; });
}

std::vector<FutureAccessList::Entry>::const_iterator FutureAccessList::Find(const QString& token) const
{
    return std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Token == token; });
}

QString FutureAccessList::Add(const QString& path, const QString& metadata)
{
    const QString token = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    AddOrReplace(token, path, metadata);
    return token;
}

void FutureAccessList::AddOrReplace(const QString& token, const QString& path, const QString& metadata)
{
    std::lock_guard lock(_mutex);
    Entry entry{token, metadata, CanonicalPath(path), ++_useCounter};
    // A known token is overwritten in place, so the table does not grow and nothing is dropped for
    // it.
    if (auto it = Find(token); it != _entries.end()) {
        *it = std::move(entry);
    } else {
        // With a limit of 3 and uses 7, 2 and 5, the entry with 2 makes room.
        if (static_cast<int>(_entries.size()) >= _maximumItemsAllowed) {
            // The least recently used entry, not the oldest: an open tab may still use that one.
            _entries.erase(std::min_element(_entries.begin(), _entries.end(),
                                            [](const Entry& a, const Entry& b) { return a.LastUse < b.LastUse; }));
        }
        _entries.push_back(std::move(entry));
    }
    _isCorrupted = false;
    Persist();
}

bool FutureAccessList::ContainsItem(const QString& token) const
{
    std::lock_guard lock(_mutex);
    return Find(token) != _entries.end();
}

std::optional<QString> FutureAccessList::FindToken(const QString& path) const
{
    // Entries hold canonical paths, so the argument has to be put in the same form before
    // comparing.
    const QString canonical = CanonicalPath(path);
    std::lock_guard lock(_mutex);
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Path == canonical; });
    return it == _entries.end() ? std::nullopt : std::optional(it->Token);
}

std::optional<QString> FutureAccessList::GetPath(const QString& token)
{
    QString path;
    {
        std::lock_guard lock(_mutex);
        auto it = Find(token);
        if (it == _entries.end())
            return std::nullopt;
        // Counts as a use even if the checks below fail. It is changed in memory only and reaches
        // the file with the next write.
        it->LastUse = ++_useCounter;
        path = it->Path;
    }
    // The disk is checked after the lock is released, so a slow drive does not hold up other
    // callers.
    const QFileInfo info(path);
    if (!info.exists())
        throw FileNotFoundException(QStringLiteral("The item of this token no longer exists."), path);
    if (!info.isReadable())
        throw UnauthorizedAccessException(QStringLiteral("Access to the item of this token is denied."));
    return path;
}

bool FutureAccessList::Remove(const QString& token)
{
    std::lock_guard lock(_mutex);
    auto it = Find(token);
    if (it == _entries.end())
        return false;
    _entries.erase(it);
    Persist();
    return true;
}

int FutureAccessList::Remove(const QStringList& tokens)
{
    const QSet<QString> removing(tokens.begin(), tokens.end());
    std::lock_guard lock(_mutex);
    const auto before = _entries.size();
    std::erase_if(_entries, [&](const Entry& e) { return removing.contains(e.Token); });
    const int removed = static_cast<int>(before - _entries.size());
    // One write covers all the tokens, and none is made when nothing matched.
    if (removed > 0)
        Persist();
    return removed;
}

// Entries added or looked up after this call get a higher use than the value returned.
int64_t FutureAccessList::UseMark() const
{
    std::lock_guard lock(_mutex);
    return _useCounter;
}

QStringList FutureAccessList::RemoveUnkept(const QStringList& tokensToKeep, int64_t useMark)
{
    const QSet<QString> keep(tokensToKeep.begin(), tokensToKeep.end());
    std::lock_guard lock(_mutex);
    if (_isCorrupted)
        throw IOException("The future access list could not be read.");
    QStringList removed;
    std::erase_if(_entries, [&](const Entry& e) {
        // With a mark of 8, an entry last used at 9 stays even if it is not in keep, while one at
        // 8 goes unless it is kept.
        if (keep.contains(e.Token) || e.LastUse > useMark)
            return false;
        removed.append(e.Token);
        return true;
    });
    if (!removed.isEmpty())
        Persist();
    return removed;
}

void FutureAccessList::Clear()
{
    std::lock_guard lock(_mutex);
    _entries.clear();
    // Clearing also ends the corrupted state. The use count runs on, so marks taken earlier stay
    // below later entries.
    _isCorrupted = false;
    Persist();
}

// Swaps in a whole new table with fresh tokens, returned in the order of items. If the write
// fails, the old table and count come back and the exception goes on to the caller.
std::vector<QString> FutureAccessList::ReplaceAll(const std::vector<std::pair<QString, QString>>& items)
{
    std::vector<QString> tokens;
    std::vector<Entry> entries;
    int64_t useCounter = 0;
    for (const auto& [path, metadata] : items) {
        tokens.push_back(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
        entries.push_back(Entry{tokens.back(), metadata, CanonicalPath(path), ++useCounter});
    }
    // Drops from the front, so the last items given stay: with a limit of 2, the first of three
    // goes.
    if (static_cast<int>(entries.size()) > _maximumItemsAllowed)
        entries.erase(entries.begin(), entries.end() - _maximumItemsAllowed);
    std::lock_guard lock(_mutex);
    // The count goes on from the old table's: marks taken before stay below every new entry's use.
    for (Entry& entry : entries)
        entry.LastUse += _useCounter;
    // With an old count of 20, three items get uses 21, 22 and 23, and the count becomes 23.
    useCounter += _useCounter;
    // After the swap the locals hold the old state, ready to be swapped back.
    std::swap(_entries, entries);
    std::swap(_useCounter, useCounter);
    try {
        Persist();
    } catch (...) {
        std::swap(_entries, entries);
        std::swap(_useCounter, useCounter);
        throw;
    }
    // Reached only once the new table is written, so a failed replacement leaves a corrupted list
    // marked as such.
    _isCorrupted = false;
    return tokens;
}

QString FutureAccessList::CanonicalPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // Qt gives an empty canonical path for an item that does not exist. The cleaned absolute path
    // stands in then, so "/a/../b" becomes "/b" with no links resolved.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace Kestrova::Services
