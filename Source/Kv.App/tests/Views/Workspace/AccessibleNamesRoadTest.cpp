// The whole application in its window: every control a user can press that
// shows, in the workspace over a document, with its side menus, the tool
// catalogue, the learning hub and the settings screen open, and on the
// home screen, has a name a screen reader can say, which tells what it
// does: not empty, not a glyph standing for an icon, not a resource key
// that found no text; and no place a click sets off is hidden from readers.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include <QAccessible>
#include <QInputDevice>
#include <QRegularExpression>

#include <functional>

namespace Kestrova::App::whole_app_road {
namespace accessible_names_road_test {

namespace {

using Shared::Services::Controls::AccessibleItem;

bool IsPressable(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
    case QAccessible::ListItem:
    case QAccessible::TreeItem: return true;
    default: return false;
    }
}

// What is wrong with a name; empty when it says what the control does.
QString FaultOf(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("no name");
    if (AccessibleItem::NameOfText(name).isEmpty())
        return QStringLiteral("a glyph for a name");
    // A look-up that found no text answers its key ("CloseTabTooltip").
    static const QRegularExpression key(QStringLiteral("^[A-Z][a-z0-9]+(?:[A-Z][a-z0-9]*)+$"));
    if (key.match(name).hasMatch())
        return QStringLiteral("a resource key for a name");
    return {};
}

QString Step(const QQuickItem* item)
{
    if (!item->objectName().isEmpty())
        return item->objectName();
    QString type = QString::fromLatin1(item->metaObject()->className());
    return type.left(type.indexOf(QStringLiteral("_QML")));
}

QString PathOf(const QQuickItem* item)
{
    QStringList steps;
    for (const QQuickItem* at = item; at; at = at->parentItem())
        steps.prepend(Step(at));
    return steps.join(u'/');
}

bool Shows(const QQuickItem* item)
{
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (at->opacity() <= 0)
            return false;
    }
    const QRectF onWindow = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return onWindow.intersects(QRectF(QPointF(0, 0), item->window()->size()));
}

// Qt Quick Controls' buttons take their text as their name when a reader
// is there before they are made; the walk brings one in later, so it reads
// the text as they would have.
QString NameOf(const QQuickItem& item, QAccessibleInterface& face)
{
    const QString name = face.text(QAccessible::Name);
    if (name.isEmpty() && item.inherits("QQuickAbstractButton"))
        return item.property("text").toString();
    return name;
}

struct Offender
{
    QString Path;
    QString Role;
    QString Name;
    QString Fault;
};

// A mouse area or tap handler that a mouse's left click sets off (not a
// finger's or a pen's gesture).
bool TakesClicks(const QObject& taker)
{
    if (!taker.property("enabled").toBool())
        return false;
    const auto buttons = Qt::MouseButtons::fromInt(taker.property("acceptedButtons").toInt());
    const QVariant devices = taker.property("acceptedDevices");
    const bool mouse = !devices.isValid() || (devices.toInt() & int(QInputDevice::DeviceType::Mouse)) != 0;
    return buttons.testFlag(Qt::LeftButton) && mouse;
}

// A view marks a click area that is no control (a modal's shield, a
// pane's background) as ignored by screen readers.
bool IsIgnoredByReaders(const QQuickItem& item)
{
    for (const QObject* child : item.children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child->property("ignored").toBool();
    }
    return false;
}

bool TakesClicks(const QQuickItem& item)
{
    if (IsIgnoredByReaders(item))
        return false;
    if (item.inherits("QQuickMouseArea"))
        return TakesClicks(static_cast<const QObject&>(item));
    for (const QObject* child : item.children()) {
        if (child->inherits("QQuickTapHandler") && TakesClicks(*child))
            return true;
    }
    return false;
}

// A control a screen reader sees at or above the item, or below it: an
// area that only widens a control's reach (a page indicator around its
// number box) does what that control does.
bool ReaderSeesAControl(QQuickItem* item)
{
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(at);
        if (face && (IsPressable(face->role()) || face->role() == QAccessible::Grip))
            return true;
    }
    std::function<bool(QQuickItem*)> below = [&](QQuickItem* at) {
        for (QQuickItem* child : at->childItems()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
            if ((face && IsPressable(face->role())) || below(child))
                return true;
        }
        return false;
    };
    return below(item);
}

// Every pressable control that shows under root, with what is wrong with
// its name; and every place a click sets off that is part of no control a
// screen reader sees.
void Walk(QQuickItem* item, std::vector<Offender>& offenders, int& seen)
{
    if (!item->isVisible())
        return;
    if (TakesClicks(*item) && Shows(item)) {
        if (!ReaderSeesAControl(item))
            offenders.push_back({PathOf(item), QStringLiteral("-"), QString(), QStringLiteral("a click no reader sees")});
    }
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        face && IsPressable(face->role()) && Shows(item)) {
        ++seen;
        const QString name = NameOf(*item, *face);
        if (const QString fault = FaultOf(name); !fault.isEmpty()) {
            const QString role = QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(face->role()));
            offenders.push_back({PathOf(item), role, name, fault});
        }
    }
    for (QQuickItem* child : item->childItems())
        Walk(child, offenders, seen);
}

class AccessibleNamesRoadTest : public WholeAppRoad
{
protected:
    // Waits until the window drew what it shows now. Qt Quick Controls
    // name themselves only once a screen reader is there, as it is now.
    void Settle() const
    {
        app->MainWindow()->grabWindow();
        QuickWindow::ProcessEvents();
        QAccessible::setActive(true);
    }

    // Clicks the control of that name and waits until the item of the other
    // name shows.
    void Open(const char* control, const char* shows)
    {
        QQuickItem* item = Shown(Content(), QString::fromLatin1(control));
        ASSERT_NE(item, nullptr) << control;
        Click(item);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QString::fromLatin1(shows)) != nullptr; }, 15000))
            << shows << " after " << control;
    }
    // Closes the pop-up that shows the item of that name, and waits until
    // it is gone.
    void ClosePopupOf(const char* shown)
    {
        QQuickItem* at = Shown(Content(), QString::fromLatin1(shown));
        while (at && !at->inherits("QQuickPopupItem"))
            at = at->parentItem();
        ASSERT_NE(at, nullptr) << shown << " is in no pop-up";
        QMetaObject::invokeMethod(at->parent(), "close");
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QString::fromLatin1(shown)) == nullptr; }, 15000))
            << shown << " after its pop-up closed";
    }

    void ExpectEveryControlNamed(const char* scene, int atLeast)
    {
        SCOPED_TRACE(scene);
        Settle();
        std::vector<Offender> offenders;
        int seen = 0;
        Walk(app->MainWindow()->contentItem(), offenders, seen);
        EXPECT_GE(seen, atLeast) << "the walk met the scene's controls";
        for (const Offender& o : offenders)
            ADD_FAILURE() << o.Fault.toStdString() << ": " << o.Role.toStdString() << " \"" << o.Name.toStdString()
                          << "\" at " << o.Path.toStdString();
    }
};

TEST_F(AccessibleNamesRoadTest, EveryControlOfTheWorkspaceOverADocumentAndOfTheHomeScreenIsNamed)
{
    struct Scene
    {
        const char* Name;
        std::function<void()> Reach;
        int AtLeast;
    };
    const Scene scenes[] = {
        {"the workspace over a document", [this] { ASSERT_NO_FATAL_FAILURE(StartWithTheDocument()); }, 20},
        {"the pages menu", [this] { ASSERT_NO_FATAL_FAILURE(Open("ShowPagesButton", "pagesMenu")); }, 20},
        {"the documents menu", [this] { ASSERT_NO_FATAL_FAILURE(Open("ShowOpenDocumentsButton", "documentsMenu")); }, 20},
        {"the navigation menu", [this] { ASSERT_NO_FATAL_FAILURE(Open("ShowLegacyNavigationButton", "NavigationView")); }, 20},
        {"the options menu", [this] { ASSERT_NO_FATAL_FAILURE(Open("ShowOtherOptionsButton", "OptionsPanel")); }, 20},
        {"the tool catalogue", [this] { ASSERT_NO_FATAL_FAILURE(Open("AddButton", "addToolPanel")); }, 20},
        {"the learning hub",
         [this] {
             ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("addToolCloseButton"))));
             ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("addToolPanel")); }, 15000));
             ASSERT_NO_FATAL_FAILURE(Open("LearningHubButton", "LearningHubBalloon"));
         },
         5},
        {"the settings screen",
         [this] {
             ASSERT_NO_FATAL_FAILURE(ClosePopupOf("LearningHubBalloon"));
             ASSERT_NO_FATAL_FAILURE(Open("SettingsButton", "SettingsMenuListView"));
         },
         5},
        {"the home screen",
         [this] {
             app->MainWindowScope()->Resolve<Services::Modal::IModalService>()->Close();
             ASSERT_TRUE(QuickWindow::WaitUntil(
                 [&] { return Shown(Content(), QStringLiteral("SettingsMenuListView")) == nullptr; }, 15000));
             auto workspace = app->MainWindowScope()->Resolve<Services::IWorkspaceService>();
             workspace->ShowDashboard();
             ASSERT_TRUE(QuickWindow::WaitUntil(
                 [&] { return workspace->IsDashboardActive() && Shown(Content(), QStringLiteral("DashboardView")); },
                 15000));
         },
         5},
    };
    for (const Scene& scene : scenes) {
        ASSERT_NO_FATAL_FAILURE(scene.Reach()) << scene.Name;
        ExpectEveryControlNamed(scene.Name, scene.AtLeast);
    }
}

// A new user's first start: the welcome step's controls are named too.
class AccessibleNamesOfAFirstStartRoadTest : public AccessibleNamesRoadTest
{
protected:
    bool StartsAsANewUser() const override { return true; }
};

TEST_F(AccessibleNamesOfAFirstStartRoadTest, EveryControlOfTheWelcomeStepIsNamed)
{
    engine = std::make_unique<QQmlEngine>();
    app = std::make_unique<App>(*engine);
    // The launch waits for the step.
    auto launching = app->DoLaunch(CommandLineActivation::Classify({}, root.path()));
    QQuickItem* skip = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        QQuickItem* page = app->MainWindow() ? Shown(Content(), QStringLiteral("page1")) : nullptr;
        skip = page ? Shown(page, QStringLiteral("btnSkip")) : nullptr;
        return skip != nullptr && page->opacity() >= 1.0;
    }, 30000)) << "the step has faded in";
    ExpectEveryControlNamed("the welcome step", 3);
    Click(skip);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return launching.IsCompleted(); }, 30000));
    WaitFor(launching);
}

} // namespace

} // namespace accessible_names_road_test
} // namespace Kestrova::App::whole_app_road
