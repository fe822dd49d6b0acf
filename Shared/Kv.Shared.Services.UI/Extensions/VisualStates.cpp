/*
 * Finds QML StateGroup objects below a root and reads their states through Qt's meta-object
 * system, because the class behind StateGroup is private. The searches build on each other:
 * GroupOfState goes through GroupsOf and asks FindState, which walks StatesOf. Nothing is cached,
 * so each call sees the current tree, and null arguments give empty results.
 */
#include "Kv.Shared.Services.UI/Extensions/VisualStates.h"

#include <QQmlListReference>
#include <QVariant>

#include <cstring>

namespace Kestrova::Shared::Services::Extensions {

bool VisualStates::IsStateGroup(const QObject* object)
{
    // Compares the exact class name, so a derived class does not count.
    return object && std::strcmp(object->metaObject()->className(), "QQuickStateGroup") == 0;
}

QList<QObject*> VisualStates::GroupsOf(const QObject* root)
{
    QList<QObject*> groups;
    if (!root)
        return groups;
    // findChildren descends through all levels, so groups of nested controls are found too; the
    // root itself is not tested.
    for (QObject* child : root->findChildren<QObject*>())
        if (IsStateGroup(child))
            groups.append(child);
    return groups;
}

QList<QObject*> VisualStates::StatesOf(const QObject* group)
{
    QList<QObject*> states;
    if (!group)
        return states;
    QQmlListReference list(const_cast<QObject*>(group), "states");
    for (qsizetype i = 0; i < list.count(); ++i)
        states.append(list.at(i));
    return states;
}

QObject* VisualStates::FindState(const QObject* group, const QString& stateName)
{
    // With duplicate names the first state in the list wins.
    for (QObject* state : StatesOf(group))
        if (state->property("name").toString() == stateName)
            return state;
    return nullptr;
}

QObject* VisualStates::GroupOfState(const QObject* root, const QString& stateName)
{
    for (QObject* group : GroupsOf(root))
        if (FindState(group, stateName))
            return group;
    return nullptr;
}

QString VisualStates::CurrentState(const QObject* group)
{
    return group ? group->property("state").toString() : QString();
}

} // namespace Kestrova::Shared::Services::Extensions
