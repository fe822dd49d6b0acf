#pragma once

#include "Kv.App/Controls/Enums.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace Kestrova::Views::Parts::Walkthrough {

// A walkthrough menu entry with icon, title and description. Its look
// follows two groups of visual states: "Normal" or "Pressed" with the
// enabled flag, "Down" or "Up" with IsInverted. Markup: MenuItem.qml.
class MenuItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(Kestrova::Controls::KestrovaIcon Icon READ Icon WRITE SetIcon)
    Q_PROPERTY(bool IsInverted READ IsInverted WRITE SetIsInverted)

public:
    static constexpr const char* VisibilityStates = "VisibilityStates";
    static constexpr const char* PositioningStates = "PositioningStates";

    explicit MenuItem(QQuickItem* parent = nullptr);
    ~MenuItem() override;

    QString Title() const;
    void SetTitle(const QString& value);
    QString Description() const;
    void SetDescription(const QString& value);
    // Writing sets both icon presenters; reading answers the first one's.
    Controls::KestrovaIcon Icon() const;
    void SetIcon(Controls::KestrovaIcon value);
    bool IsInverted() const { return _isInverted; }
    // Applies "Up" or "Down" again even for the same value.
    void SetIsInverted(bool value);

    // The state of a group ("VisibilityStates", "PositioningStates"), and
    // whether its last change was animated.
    QString CurrentState(const char* group) const;
    bool LastChangeUsedTransitions(const char* group) const;
    // How often a group's state has been applied.
    int StateApplications(const char* group) const;

    QQuickItem* Part(const char* name) const;

private:
    void GoToState(const char* group, const QString& state, bool useTransitions);
    void OnIsEnabledChanged();

    QPointer<QQuickItem> _face;
    bool _isInverted = false;
    int _visibilityApplications = 0;
    int _positioningApplications = 0;
};

} // namespace Kestrova::Views::Parts::Walkthrough
