#pragma once

#include <QAccessible>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QUrl>

#include <optional>

namespace Kestrova::Shared::Services::Controls {

// A lookless control: the C++ item holds the logic, its look is a QML
// template created as its only visual child. The default template is a
// file of the assembly's Themes/Generic/; a `controlTemplate` set before the
// control enters a window (or before ApplyTemplate) replaces it. The
// template sees the control as its `control` property. A control a user
// presses gives itself a role and a default name for screen readers, and
// its template shows `visualFocus` (focus that came by the keyboard).
class TemplatedControl : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQmlComponent* controlTemplate READ Template WRITE SetTemplate NOTIFY controlTemplateChanged)
    Q_PROPERTY(bool useTransitions READ UseTransitions NOTIFY useTransitionsChanged)
    Q_PROPERTY(bool isLoaded READ IsLoaded NOTIFY isLoadedChanged)
    Q_PROPERTY(bool visualFocus READ VisualFocus NOTIFY visualFocusChanged)

public:
    explicit TemplatedControl(QUrl defaultTemplate, QQuickItem* parent = nullptr);
    ~TemplatedControl() override;

    QQmlComponent* Template() const { return _template; }
    void SetTemplate(QQmlComponent* value);

    // Creates the template once (a missing or broken template leaves the
    // control without one, logged) and runs OnApplyTemplate.
    void ApplyTemplate();
    bool IsTemplateApplied() const { return _templateApplied; }
    QQuickItem* TemplateRoot() const { return _root; }

    // The template's part of that objectName, or null when there is none.
    QObject* GetTemplateChild(const QString& name) const;
    template <typename T>
    T* GetTemplateChild(const QString& name) const
    {
        return qobject_cast<T*>(GetTemplateChild(name));
    }

    // The part a control cannot work without: InvalidOperationException with
    // message, or "<name> should not be null! ..." when none is given.
    QQuickItem* GetRequiredTemplateChild(const QString& name, const std::optional<QString>& message = std::nullopt) const;

    // Moves the state group that holds stateName to it; false for an
    // unknown name (nothing changes).
    bool GoToState(const QString& stateName, bool useTransitions = true);

    bool UseTransitions() const { return _useTransitions; }
    bool IsLoaded() const { return _loaded; }
    bool VisualFocus() const { return _visualFocus; }

Q_SIGNALS:
    void controlTemplateChanged();
    void useTransitionsChanged();
    void isLoadedChanged();
    void visualFocusChanged();
    void templateApplied();
    void Loaded();
    void Unloaded();

protected:
    // For a large face that may never show: while the control is hidden
    // (itself or an ancestor) the template waits, and it is made when the
    // control first shows or ApplyTemplate is called. Parts read null till then.
    void DeferTemplateWhileHidden() { _deferWhileHidden = true; }

    // What a screen reader hears of the control. Kept until the control is
    // complete or in a window, where Qt Quick's types surely exist; what the
    // markup sets on the control's Accessible wins over them.
    void SetAccessibleRole(QAccessible::Role role);
    void SetAccessibleDefaultName(const QString& name);
    void SetAccessibleChecked(bool checked);
    void SetAccessibleSelected(bool selected);

    virtual void OnApplyTemplate() {}
    virtual void OnLoaded() {}
    virtual void OnUnloaded() {}

    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static QQmlComponent* DefaultTemplate(QQmlEngine* engine, const QUrl& url);
    void LayoutRoot();
    void FollowRootImplicitSize();
    void EnterOrLeaveWindow();
    void EnterOrLeaveWindow(QQuickWindow* current);
    bool Shows() const;
    void ApplyAccessible();
    void SetVisualFocus(bool value);

    QUrl _defaultTemplate;
    QPointer<QQmlComponent> _template;
    QPointer<QQuickItem> _root;
    bool _templateApplied = false;
    // The implicit size is the template's, so it follows the template's.
    bool _implicitSizeFromRoot = false;
    bool _useTransitions = true;
    bool _loaded = false;
    bool _deferWhileHidden = false;
    bool _visualFocus = false;
    bool _accessibleReady = false;
    QAccessible::Role _accessibleRole = QAccessible::NoRole;
    std::optional<QString> _accessibleName;
    std::optional<bool> _accessibleChecked;
    std::optional<bool> _accessibleSelected;
};

} // namespace Kestrova::Shared::Services::Controls
