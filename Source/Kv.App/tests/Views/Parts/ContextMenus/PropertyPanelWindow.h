/*
 * Loads one property panel's markup into a QuickWindow and drives it with simulated input. The
 * constructor registers the panel types, creates the component from the application's resources
 * and hangs its root item in the window; Find and Panel then give access to the parts, and the
 * input methods act on them. Each input method processes events before it returns, so its effect
 * can be checked on the next line. A load that fails is reported by the constructor and leaves
 * view null, which Find and Panel answer with null.
 */
#pragma once

// One property panel's markup in an offscreen window, as the property
// editor shows it, with the user's mouse and keys.
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelTypes.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/ImageArtifacts.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::ContextMenus::Testing {

// Searches depth first along the visual children, testing the item before its descendants. When
// two items share a name the first one met wins. The item must not be null.
inline QQuickItem* FindPanelItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (auto* child : item->childItems()) {
        if (auto* found = FindPanelItem(child, name))
            return found;
    }
    return nullptr;
}

struct PropertyPanelWindow
{
    PropertyPanelWindow(const char* file, int width, int height) : window(width, height)
    {
        Views::Parts::ContextMenus::RegisterPanelTypes();
        QQmlComponent component(&window.Engine,
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/ContextMenus/EditAnnotations/")
                                     + QString::fromLatin1(file)));
        QObject* created = component.create();
        view = qobject_cast<QQuickItem*>(created);
        // The cast gives null both when nothing was created and when the root is not a QQuickItem.
        // In the second case an object does exist and has no owner yet, hence the delete; on null
        // the delete does nothing.
        if (!view) {
            ADD_FAILURE() << component.errorString().toStdString();
            delete created;
            return;
        }
        view->setParentItem(window.Root());
        view->setPosition(QPointF(8, 8));
        // Leaves a margin of 8 on each side: a window 200 wide gives a panel 184 wide.
        view->setSize(QSizeF(width - 16, height - 16));
        window.Window->requestActivate();
        Kestrova::Testing::QuickWindow::ProcessEvents();
    }
    // The body runs before the members are destroyed, so the panel goes while its engine and
    // window still exist.
    ~PropertyPanelWindow() { delete view; }

    QQuickItem* Find(const QString& name) const { return view ? FindPanelItem(view, name) : nullptr; }
    template <typename T>
    T* Panel() const
    {
        return view ? qobject_cast<T*>(view->property("panel").value<QObject*>()) : nullptr;
    }
    // fx is a fraction of the width, while the height is always halved. An unscaled item of 100 by
    // 20 at the scene's origin gives (25, 10) for fx 0.25.
    QPoint CentreOf(QQuickItem* item, double fx = 0.5) const
    {
        return item->mapToScene(QPointF(item->width() * fx, item->height() / 2)).toPoint();
    }
    void Click(const QString& name)
    {
        auto* item = Find(name);
        // A failed ASSERT leaves Click only; the calling test goes on.
        ASSERT_TRUE(item) << name.toStdString();
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, CentreOf(item));
        Kestrova::Testing::QuickWindow::ProcessEvents();
    }
    // Presses at one place of the item, moves and lets go at another.
    void Drag(QQuickItem* item, double from, double to)
    {
        auto* w = window.Window.get();
        QTest::mousePress(w, Qt::LeftButton, {}, CentreOf(item, from));
        Kestrova::Testing::QuickWindow::ProcessEvents();
        // From 0.2 to 0.6 the pointer passes 0.3, 0.4, 0.5 and 0.6. The position is worked out
        // anew at each step, so an item that moves under the drag carries the target along.
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(w, CentreOf(item, from + (to - from) * step / 4));
            Kestrova::Testing::QuickWindow::ProcessEvents();
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, CentreOf(item, to));
        Kestrova::Testing::QuickWindow::ProcessEvents();
    }
    void Key(int key)
    {
        QTest::keyPress(window.Window.get(), static_cast<Qt::Key>(key));
        // Handlers of the press get to run before the release arrives.
        Kestrova::Testing::QuickWindow::ProcessEvents();
        QTest::keyRelease(window.Window.get(), static_cast<Qt::Key>(key));
        Kestrova::Testing::QuickWindow::ProcessEvents();
    }
    void Type(QQuickItem* input, const QString& text)
    {
        // Keys go to the window, which passes them to the focused item, so focus has to come
        // first. The text may hold only Latin-1 characters, because each is sent as one such byte.
        input->forceActiveFocus();
        input->setProperty("text", QString());
        for (const QChar c : text)
            QTest::keyClick(window.Window.get(), c.toLatin1());
        QTest::keyClick(window.Window.get(), Qt::Key_Return);
        Kestrova::Testing::QuickWindow::ProcessEvents();
    }
    // Keeps a screenshot in build/test-artifacts under name.
    void Shot(const char* name)
    {
#ifdef KV_TEST_ARTIFACTS
        EXPECT_TRUE(Kestrova::Testing::KeepImage(window.Window->grabWindow(), QStringLiteral(KV_TEST_ARTIFACTS),
                                                 QString::fromLatin1(name)));
#endif
    }

    // Declared before view and set up in the initialiser list, so the engine exists when the
    // constructor body builds the component.
    Kestrova::Testing::QuickWindow window;
    QQuickItem* view = nullptr;
};

} // namespace Kestrova::Views::Parts::ContextMenus::Testing
