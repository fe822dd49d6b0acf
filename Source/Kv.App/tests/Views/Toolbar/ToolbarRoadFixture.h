/*
 * Drives a running application by sending pointer events to its main window and by searching the
 * items it shows. Points are in window coordinates, and the searches start afresh at each call, so
 * a wait loop sees items that appear or go. The application must be started first, since the main
 * window and its scope are used unchecked. Adding a tool joins the two halves: it clicks and
 * types, then waits for what the searches find.
 */
#pragma once

#include "../Workspace/WholeAppRoad.h"

#include "Kv.App/Controls/Toolbar/Toolbar.h"
#include "Kv.App/Controls/Toolbar/ToolbarItem.h"

#include <QList>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>

#include <functional>

namespace Kestrova::App::whole_app_road {

// The whole application met through its toolbar: the mouse on the main
// window, the shown strip, its items of a kind, the "+" button and the
// catalogue's entries.
class ToolbarWholeAppRoad : public WholeAppRoad
{
protected:
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;

    void Mouse(QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // Qt tells the button that caused an event from the buttons held after it. A press has
        // Left for both, a move has none and Left, a release has Left and none; each move sent
        // here is therefore a drag, not a hover.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, app->MainWindow()->mapToGlobal(at), button, buttons, modifiers,
                          QPointingDevice::primaryPointingDevice());
        // The event is delivered before this returns, so a handler that runs its own loop on a
        // press holds the caller here until that loop ends.
        QCoreApplication::sendEvent(app->MainWindow(), &event);
    }
    void Drag(QPointF from, QPointF to, int steps = 12) const
    {
        Mouse(QEvent::MouseButtonPress, from);
        // Starts at 1 because the press already covered the start, and ends exactly on the target:
        // from x 0 to 120 in 12 steps the moves fall on 10, 20 and so on to 120. The difference is
        // multiplied before it is divided, as i / steps alone would be an integer division giving
        // 0 until the last step.
        for (int i = 1; i <= steps; ++i)
            Mouse(QEvent::MouseMove, from + (to - from) * i / steps);
        Mouse(QEvent::MouseButtonRelease, to);
        Testing::QuickWindow::ProcessEvents();
    }
    // The pen on the main window, as the tablet reports it.
    void Tablet(QEvent::Type type, QPointF at, qreal pressure)
    {
        // The buttons follow the same rule as for the mouse. Of the pen's own values only the
        // pressure varies; tilt, tangential pressure, rotation and height stay zero.
        const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
        QTabletEvent event(type, &pen, at, app->MainWindow()->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           button, buttons);
        QCoreApplication::sendEvent(app->MainWindow(), &event);
    }
    void DoubleClick(QQuickItem* item) const
    {
        // The item must not be null. An unscaled item of 40 by 20 at (100, 50) in the scene is hit
        // at (120, 60).
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseDClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, at);
        Testing::QuickWindow::ProcessEvents();
    }
    Controls::Toolbar::Toolbar* Strip() const
    {
        // The vertical strip is tried first, then the horizontal one; null means that neither is
        // shown.
        auto* vertical = qobject_cast<Controls::Toolbar::Toolbar*>(Shown(Content(), QStringLiteral("_verticalToolbar")));
        return vertical ? vertical
                        : qobject_cast<Controls::Toolbar::Toolbar*>(Shown(Content(), QStringLiteral("_horizontalToolbar")));
    }
    // The strip's shown items of that kind.
    QList<Controls::Toolbar::ToolbarItem*> Slots(KvPdfToolType type) const
    {
        QList<Controls::Toolbar::ToolbarItem*> found;
        auto* strip = Strip();
        if (!strip)
            return found;
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
            // A hidden item ends the walk for its whole subtree, so slots below it are not
            // counted.
            if (!at->isVisible())
                return;
            if (auto* item = qobject_cast<Controls::Toolbar::ToolbarItem*>(at); item && item->Tool() == type)
                found.append(item);
            for (auto* child : at->childItems())
                visit(child);
        };
        visit(strip);
        return found;
    }
    // value(0) gives null for an empty list, where first() would need at least one item.
    Controls::Toolbar::ToolbarItem* Slot(KvPdfToolType type) const { return Slots(type).value(0); }
    QQuickItem* AddButton() const
    {
        auto* strip = Strip();
        if (!strip)
            return nullptr;
        // Goes through the QObject children at any depth, unlike the visual walk for the slots, so
        // visibility is asked of each match.
        for (auto* item : strip->findChildren<QQuickItem*>()) {
            if (item->objectName() == QLatin1String("AddButton") && item->isVisible())
                return item;
        }
        return nullptr;
    }
    QQuickItem* CatalogueEntry(KvPdfToolType type) const
    {
        QQuickItem* found = nullptr;
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
            // Once an entry is found the remaining branches return at once, so the first match in
            // depth-first order stands.
            if (found || !at->isVisible())
                return;
            if (at->objectName() == QLatin1String("catalogueEntry") &&
                at->property("toolType").value<KvPdfToolType>() == type) {
                found = at;
                return;
            }
            for (auto* child : at->childItems())
                visit(child);
        };
        if (auto* grid = Shown(Content(), QStringLiteral("_addToolGridView")))
            visit(grid);
        return found;
    }
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> CurrentTool() const
    {
        return app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->CurrentTool();
    }
    // The annotations of that kind on page 1 of the shown document.
    int Count(Shared::Document::Annotations::AnnotationType type) const
    {
        auto doc = Workspace().ActiveContextDoc();
        // No document gives -1 rather than 0, so a wait for zero annotations cannot pass merely
        // because nothing is open.
        if (!doc || !doc->Document())
            return -1;
        int count = 0;
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations()) {
            if (annotation && annotation->Type() == type)
                ++count;
        }
        return count;
    }
    // "+", a search and a double tap make a tool a favourite and current.
    void AddTool(KvPdfToolType type, const QString& search)
    {
        // Call this under ASSERT_NO_FATAL_FAILURE: a failed step leaves only this method.
        ASSERT_NO_FATAL_FAILURE(Click(AddButton()));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("addToolPanel")) != nullptr; }, 5000));
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("addToolSearchBox"))));
        Type(search);
        // The search result arrives later than the keys, and the double click needs an entry that
        // is not null.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CatalogueEntry(type) != nullptr; }, 5000));
        DoubleClick(CatalogueEntry(type));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Slots(type).isEmpty() && CurrentTool()->Type() == type; }, 5000));
        QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
        QuickWindow::ProcessEvents();
        // Escape may or may not have closed the panel, so the close button is clicked only if the
        // panel still shows.
        if (Shown(Content(), QStringLiteral("addToolPanel"))) {
            ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("addToolCloseButton"))));
        }
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("addToolPanel")) == nullptr; }, 5000));
    }

    // One device for the fixture's life, so that a stroke's press, moves and release come from the
    // same pen. The last two numbers are one touch point and three buttons.
    QPointingDevice pen{QStringLiteral("toolbar road pen"), 7301, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen,
                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3};
};

} // namespace Kestrova::App::whole_app_road
