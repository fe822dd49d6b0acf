#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <chrono>
#include <memory>

namespace Kestrova::Themes::Behaviours {

// What a group of tool tips shares: when one of them last began closing, so
// that moving quickly to the next skips both animations.
class FauxToolTipGroupState
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds SkipStoryboardMaxiumumTime{750};

    // Throws ArgumentNullException ("groupName") for a missing or blank name.
    explicit FauxToolTipGroupState(const QString& groupName);

    QString Name() const { return _name; }
    Clock::time_point LastClosed() const { return _lastClosed; }
    QObject* LastCloseStoryboard() const { return _lastCloseStoryboard.data(); }
    bool IsSkipStoryboardAnimationsRequired() const;
    void SetSkipAnimationProperties(QObject* closeStoryboard);
    void ResetSkipAnimationProperties();

private:
    QString _name;
    Clock::time_point _lastClosed;
    QPointer<QObject> _lastCloseStoryboard;
};

// The process-wide groups; entries live for the rest of the process.
class FauxToolTipGlobalState
{
public:
    // Null for a missing, empty or blank name. UI threads only.
    static FauxToolTipGroupState* GetGroupState(const QString& groupName);

private:
    static QHash<QString, std::shared_ptr<FauxToolTipGroupState>>& StateByGroup();
};

// Shows a popup of the view's making as the element's tool tip: on mouse
// hover, or on a touch or pen tap (then with light dismiss). The view's
// storyboards (QML animations) carry every delay; the popup closes when the
// close storyboard finishes.
class FauxToolTipBehaviour : public Behaviors::Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(QString groupName READ GroupName WRITE SetGroupName NOTIFY groupNameChanged)
    Q_PROPERTY(QObject* popup READ Popup WRITE SetPopup NOTIFY popupChanged)
    Q_PROPERTY(double offsetX MEMBER _offsetX NOTIFY offsetChanged)
    Q_PROPERTY(double offsetY MEMBER _offsetY NOTIFY offsetChanged)
    Q_PROPERTY(QObject* openStoryboard MEMBER _openStoryboard NOTIFY storyboardsChanged)
    Q_PROPERTY(QObject* closeStoryboard MEMBER _closeStoryboard NOTIFY storyboardsChanged)

public:
    using Behavior::Behavior;
    ~FauxToolTipBehaviour() override;

    QString GroupName() const { return _groupName; }
    void SetGroupName(const QString& value);
    QObject* Popup() const { return _popup.data(); }
    void SetPopup(QObject* popup);
    FauxToolTipGroupState* GroupState() const { return _groupState; }

    // The element's pointer, as its handlers report it; public for the
    // handlers made in OnAttached.
    Q_INVOKABLE void OnPointerEntered(bool isMouse);
    Q_INVOKABLE void OnPointerExited(bool isMouse);
    Q_INVOKABLE void OnTapped(bool isMouse);
    Q_INVOKABLE void OnPressed();

Q_SIGNALS:
    void groupNameChanged();
    void popupChanged();
    void offsetChanged();
    void storyboardsChanged();

protected:
    void OnAttached() override;
    void OnDetaching() override;

private Q_SLOTS:
    void OnPopupClosed();
    void OnCloseStoryboardCompleted();

private:
    void DoOpen();
    void DoClose();
    bool IsPopupOpen() const;
    bool IsLightDismissOn() const;
    void SetLightDismiss(bool on);

    QString _groupName;
    QPointer<QObject> _popup;
    double _offsetX = 0;
    double _offsetY = 0;
    QPointer<QObject> _openStoryboard;
    QPointer<QObject> _closeStoryboard;
    FauxToolTipGroupState* _groupState = nullptr;
    QPointer<QObject> _handlers;
    QMetaObject::Connection _popupClosed;
    QMetaObject::Connection _closeCompleted;
    bool _dismissPending = false;
    bool _swallowTap = false;
};

} // namespace Kestrova::Themes::Behaviours
