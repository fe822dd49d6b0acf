#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Kestrova::Shared::Document::Cloud {

// The ids annotations had and the ids the service gave them instead.
class AnnotationIdChangedEventArgs
{
public:
    explicit AnnotationIdChangedEventArgs(QList<QPair<QString, QString>> changes) : _changes(std::move(changes)) {}

    // (old id, new id) pairs.
    const QList<QPair<QString, QString>>& Changes() const { return _changes; }

private:
    QList<QPair<QString, QString>> _changes;
};

} // namespace Kestrova::Shared::Document::Cloud
