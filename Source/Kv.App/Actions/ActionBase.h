#pragma once

#include <QObject>
#include <QVariant>

namespace Kestrova::Actions {

// One operation a trigger runs with its element as sender.
class IAction : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual QVariant Execute(QObject* sender, const QVariant& parameter) = 0;
};

class ActionBase : public IAction
{
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ IsEnabled WRITE SetIsEnabled NOTIFY isEnabledChanged)

public:
    using IAction::IAction;
    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool value)
    {
        if (_isEnabled == value)
            return;
        _isEnabled = value;
        Q_EMIT isEnabledChanged();
    }
    QVariant Execute(QObject*, const QVariant&) override { return {}; }

Q_SIGNALS:
    void isEnabledChanged();

private:
    bool _isEnabled = true;
};

// An action on senders of type T: disabled or another sender gives false
// without running OnExecute.
template <typename T>
class ActionOf : public ActionBase
{
public:
    using ActionBase::ActionBase;
    QVariant Execute(QObject* sender, const QVariant& parameter) override
    {
        if (!IsEnabled())
            return false;
        auto* typed = qobject_cast<T*>(sender);
        if (!typed)
            return false;
        return OnExecute(typed, parameter);
    }

protected:
    virtual bool OnExecute(T* sender, const QVariant& parameter) = 0;
};

} // namespace Kestrova::Actions
