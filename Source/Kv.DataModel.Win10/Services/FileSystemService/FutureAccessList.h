#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace Kestrova::Services {

// The application's own list of files and folders outside its folders that
// the user opened, kept in one JSON file. Data files name such items by the
// token issued here, never by path. Tokens are braced GUIDs ("{...}").
class FutureAccessList
{
public:
    struct Entry
    {
        QString Token;
        QString Metadata;
        QString Path;
        int64_t LastUse = 0;
    };

    static constexpr int DefaultMaximumItemsAllowed = 1000;

    // Reads the table at filePath; a missing file is an empty table. A file
    // that cannot be read or parsed is moved aside ("<name>.corrupt") and the
    // table reports itself corrupted until it is cleared.
    explicit FutureAccessList(QString filePath, int maximumItemsAllowed = DefaultMaximumItemsAllowed);

    int MaximumItemsAllowed() const { return _maximumItemsAllowed; }
    bool IsCorrupted() const;

    // A copy of the entries in the order they were added; IOException while
    // the table is corrupted.
    std::vector<Entry> Entries() const;
    int Count() const;

    // Adds the item at path under metadata and returns its new token. A full
    // table first drops its least recently used entry.
    QString Add(const QString& path, const QString& metadata);
    // Adds the item under the given token, replacing that token's entry.
    void AddOrReplace(const QString& token, const QString& path, const QString& metadata);
    bool ContainsItem(const QString& token) const;
    // The token of the first entry naming exactly this path (canonical form).
    std::optional<QString> FindToken(const QString& path) const;
    // The item's path, its use recorded; none for an unknown token.
    // FileNotFoundException when the item is gone, UnauthorizedAccessException
    // when it cannot be read.
    std::optional<QString> GetPath(const QString& token);
    bool Remove(const QString& token);
    // Removes every listed token, writing the table once; the number removed.
    int Remove(const QStringList& tokens);
    // The uses counted so far: an entry added or used later has a greater
    // LastUse.
    int64_t UseMark() const;
    // Removes every entry whose token is not kept, sparing those added or
    // used after the mark; writes the table once. The tokens removed.
    // IOException while the table is corrupted.
    QStringList RemoveUnkept(const QStringList& tokensToKeep, int64_t useMark);
    void Clear();
    // Makes the table exactly these items (path, metadata), in order, with
    // new tokens returned in the same order; past the maximum the first ones
    // are dropped, as adding them one by one would. Written whole: when the
    // write fails the old table stays, in memory and on disk.
    std::vector<QString> ReplaceAll(const std::vector<std::pair<QString, QString>>& items);

    // Absolute, symbolic links resolved where the item exists; compared exactly.
    static QString CanonicalPath(const QString& path);

private:
    void Load();
    void Persist() const;
    std::vector<Entry>::iterator Find(const QString& token);
    std::vector<Entry>::const_iterator Find(const QString& token) const;

    const QString _filePath;
    const int _maximumItemsAllowed;
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
    int64_t _useCounter = 0;
    bool _isCorrupted = false;
};

} // namespace Kestrova::Services
