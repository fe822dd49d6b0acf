#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace Kestrova::Shared::Services::Extensions {

// A visual-state group is a QML StateGroup of a control's template whose
// objectName is the group's name; its states carry the state names.
class VisualStates
{
public:
    static bool IsStateGroup(const QObject* object);
    static QList<QObject*> GroupsOf(const QObject* root);
    static QList<QObject*> StatesOf(const QObject* group);
    static QObject* FindState(const QObject* group, const QString& stateName);
    static QObject* GroupOfState(const QObject* root, const QString& stateName);
    static QString CurrentState(const QObject* group);
};

} // namespace Kestrova::Shared::Services::Extensions
