#pragma once

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"

#include <QHash>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

namespace Kestrova::Cloud {

// Commands by command id, walked in the order they were first put in, as the
// caller collected them (the order they were made), not in the ids' order.
class AnnotationCommandMap
{
public:
    struct Entry
    {
        QString Id;
        Data::AnnotationCommand Command;
    };

    // Read as it.key() and it.value(), as on Qt's maps.
    class const_iterator
    {
    public:
        explicit const_iterator(QList<Entry>::const_iterator at) : _at(at) {}
        const QString& key() const { return _at->Id; }
        const Data::AnnotationCommand& value() const { return _at->Command; }
        const Entry& operator*() const { return *_at; }
        const Entry* operator->() const { return &*_at; }
        const_iterator& operator++()
        {
            ++_at;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return _at == other._at; }
        bool operator!=(const const_iterator& other) const { return _at != other._at; }

    private:
        QList<Entry>::const_iterator _at;
    };

    AnnotationCommandMap() = default;
    AnnotationCommandMap(std::initializer_list<std::pair<QString, Data::AnnotationCommand>> entries)
    {
        for (const auto& [id, command] : entries)
            insert(id, command);
    }

    // A command already held under the id is replaced in its place.
    void insert(const QString& id, Data::AnnotationCommand command)
    {
        if (const auto found = _index.constFind(id); found != _index.cend()) {
            _entries[*found].Command = std::move(command);
            return;
        }
        _index.insert(id, _entries.size());
        _entries.append(Entry{id, std::move(command)});
    }
    bool contains(const QString& id) const { return _index.contains(id); }
    Data::AnnotationCommand value(const QString& id) const
    {
        const auto found = _index.constFind(id);
        return found == _index.cend() ? nullptr : _entries[*found].Command;
    }
    bool isEmpty() const { return _entries.isEmpty(); }
    qsizetype size() const { return _entries.size(); }
    QList<QString> keys() const
    {
        QList<QString> ids;
        for (const auto& entry : _entries)
            ids.append(entry.Id);
        return ids;
    }

    const_iterator cbegin() const { return const_iterator(_entries.cbegin()); }
    const_iterator cend() const { return const_iterator(_entries.cend()); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }

private:
    QList<Entry> _entries;
    QHash<QString, qsizetype> _index;
};

} // namespace Kestrova::Cloud
