/*
 * Builds a walkthrough menu entry from markup and passes title, description and icon straight
 * through to named parts of that markup, keeping no copies of them. The lookups start at _face, so
 * when the markup did not load, the getters answer empty values and the setters change nothing on
 * screen. Visual states go through GoToState, which finds the item named after a state group and
 * sets its state. The constructor applies a first state to both groups; later ones come from the
 * enabled flag and from SetIsInverted.
 */
#include "Kv.App/Views/Parts/Walkthrough/MenuItem.h"

#include "Kv.App/Controls/IconPresenter.h"
#include "Kv.App/UIContainer.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QQmlComponent>
#include <QQmlProperty>

#include <cstring>

namespace Kestrova::Views::Parts::Walkthrough {

namespace {

// Collects the presenters in name order, so the front one is _Icon0 when the markup has both. A
// missing one is left out, and a null face gives an empty list.
QList<QQuickItem*> MenuItemIconPresenters(QQuickItem* face)
{
    QList<QQuickItem*> presenters;
    if (!face)
        return presenters;
    for (const char* name : {"_Icon0", "_Icon1"}) {
        if (auto* presenter = face->findChild<QQuickItem*>(QString::fromLatin1(name)))
            presenters.append(presenter);
    }
    return presenters;
}

} // namespace

MenuItem::MenuItem(QQuickItem* parent) : QQuickItem(parent)
{
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(this),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Walkthrough/MenuItem.qml")));
    // A component that is not ready leaves this null and takes the same error path as a root that
    // is no QQuickItem; deleting null there does nothing.
    QObject* created = component.isReady() ? component.create() : nullptr;
    _face = qobject_cast<QQuickItem*>(created);
    if (!_face) {
        delete created;
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("The walkthrough menu item could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
    } else {
        // C++ ownership keeps the QML engine from collecting the face. The QObject parent deletes
        // it, while the parent item puts it into the scene.
        QQmlEngine::setObjectOwnership(_face, QQmlEngine::CppOwnership);
        _face->setParent(this);
        _face->setParentItem(this);
        QQmlProperty(_face, QStringLiteral("anchors.fill")).write(QVariant::fromValue(static_cast<QQuickItem*>(this)));
        setImplicitWidth(_face->implicitWidth());
        setImplicitHeight(_face->implicitHeight());
        // Without the application's artwork a presenter draws no icon.
        for (auto* item : MenuItemIconPresenters(_face)) {
            if (auto* presenter = qobject_cast<Controls::IconPresenter*>(item); presenter && !presenter->Converter())
                presenter->SetConverter(&UIContainer::Icons());
        }
    }
    // The starting states are applied without transitions, and need _face to be set by now. The
    // enabled flag is followed only from its next change on.
    GoToState(VisibilityStates, QStringLiteral("Normal"), false);
    GoToState(PositioningStates, QStringLiteral("Down"), false);
    connect(this, &QQuickItem::enabledChanged, this, [this] { OnIsEnabledChanged(); });
}

MenuItem::~MenuItem() = default;

// findChild searches below the face only, so the face's own name is compared first.
QQuickItem* MenuItem::Part(const char* name) const
{
    return _face ? (_face->objectName() == QLatin1String(name) ? _face.data()
                                                                : _face->findChild<QQuickItem*>(QString::fromLatin1(name)))
                 : nullptr;
}

QString MenuItem::Title() const
{
    const auto* title = Part("_Title");
    return title ? title->property("text").toString() : QString();
}

void MenuItem::SetTitle(const QString& value)
{
    if (auto* title = Part("_Title"))
        title->setProperty("text", value);
}

QString MenuItem::Description() const
{
    const auto* description = Part("_Description");
    return description ? description->property("text").toString() : QString();
}

void MenuItem::SetDescription(const QString& value)
{
    if (auto* description = Part("_Description"))
        description->setProperty("text", value);
}

Controls::KestrovaIcon MenuItem::Icon() const
{
    const auto presenters = MenuItemIconPresenters(_face);
    if (presenters.isEmpty())
        return Controls::KestrovaIcon::Blank;
    return static_cast<Controls::KestrovaIcon>(presenters.front()->property("icon").toInt());
}

void MenuItem::SetIcon(Controls::KestrovaIcon value)
{
    for (auto* presenter : MenuItemIconPresenters(_face))
        presenter->setProperty("icon", QVariant::fromValue(value));
}

// There is no check for an equal value: false on a new item applies "Down" a second time and takes
// the positioning count from 1 to 2.
void MenuItem::SetIsInverted(bool value)
{
    _isInverted = value;
    GoToState(PositioningStates, value ? QStringLiteral("Up") : QStringLiteral("Down"), true);
}

void MenuItem::OnIsEnabledChanged()
{
    GoToState(VisibilityStates, isEnabled() ? QStringLiteral("Pressed") : QStringLiteral("Normal"), true);
}

// The count goes up before the holder is looked up, so it also grows when there is no face. A
// group name other than VisibilityStates counts as positioning.
void MenuItem::GoToState(const char* group, const QString& state, bool useTransitions)
{
    if (std::strcmp(group, VisibilityStates) == 0)
        ++_visibilityApplications;
    else
        ++_positioningApplications;
    auto* holder = Part(group);
    if (!holder)
        return;
    // Written before the state, so the flag already has its new value when the state changes.
    holder->setProperty("useTransitions", useTransitions);
    // The same state again is applied anew: leave it first.
    if (holder->state() == state)
        holder->setState(QString());
    holder->setState(state);
}

QString MenuItem::CurrentState(const char* group) const
{
    const auto* holder = Part(group);
    return holder ? holder->state() : QString();
}

bool MenuItem::LastChangeUsedTransitions(const char* group) const
{
    const auto* holder = Part(group);
    return holder && holder->property("useTransitions").toBool();
}

int MenuItem::StateApplications(const char* group) const
{
    return std::strcmp(group, VisibilityStates) == 0 ? _visibilityApplications : _positioningApplications;
}

} // namespace Kestrova::Views::Parts::Walkthrough
