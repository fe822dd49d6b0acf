/*
 * Subscribes to both events of an observable when it is built and appends one text line per
 * notification to a single list, so a test can compare content and order across the two events.
 * Collection changes pass through the formatter and carry an "@" with their index, except a reset,
 * while property names go in bare, so filtering the lines on "@" leaves the indexed collection
 * changes. The handlers capture the log's own address, so the log has to stay where it was built
 * while they are connected.
 */
#pragma once

#include "Kv.Shared.Types/Collections/CollectionChangedEventArgs.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace Kestrova::Shared::Types::Collections::Testing {

// Writes every notification of an observable collection or set into one
// ordered list of lines, "Count" for a property change and
// "Add [a,b] @2" style lines for a collection change.
class ChangeLog
{
public:
    template <typename Observable>
    explicit ChangeLog(const Observable& observable)
    {
        using T = typename Observable::value_type;
        _connections.push_back(observable.CollectionChanged.Subscribe(
            [this](const CollectionChangedEventArgs<T>& e) { Lines << Describe(e); }));
        _connections.push_back(observable.PropertyChanged.Subscribe([this](const QString& name) { Lines << name; }));
    }

    template <typename T>
    static QString Describe(const CollectionChangedEventArgs<T>& e)
    {
        // Indexed by the numeric value of the action, so the order here must match the order of
        // the enumerators.
        static const char* names[] = {"Add", "Remove", "Replace", "Move", "Reset"};
        QString line = QString::fromLatin1(names[static_cast<int>(e.Action())]);
        switch (e.Action()) {
        case NotifyCollectionChangedAction::Add:
            return line + " " + Join(e.NewItems()) + " @" + QString::number(e.NewStartingIndex());
        case NotifyCollectionChangedAction::Remove:
            return line + " " + Join(e.OldItems()) + " @" + QString::number(e.OldStartingIndex());
        case NotifyCollectionChangedAction::Replace:
            return line + " " + Join(e.NewItems()) + " for " + Join(e.OldItems()) + " @" +
                   QString::number(e.NewStartingIndex());
        case NotifyCollectionChangedAction::Move:
            return line + " " + Join(e.NewItems()) + " @" + QString::number(e.OldStartingIndex()) + "->" +
                   QString::number(e.NewStartingIndex());
        // A reset carries no items or index, so its line is the bare action name.
        case NotifyCollectionChangedAction::Reset:
            break;
        }
        return line;
    }

    template <typename T>
    static QString Join(const QList<T>& items)
    {
        QStringList parts;
        for (const auto& item : items) {
            // Chosen at compile time, because numbers need QString::number while other items must
            // convert to QString themselves.
            if constexpr (std::is_arithmetic_v<T>)
                parts << QString::number(item);
            else
                parts << QString(item);
        }
        return "[" + parts.join(',') + "]";
    }

    QStringList Lines;

private:
    std::vector<Framework::EventConnection> _connections;
};

} // namespace Kestrova::Shared::Types::Collections::Testing
