#pragma once

#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.App/Views/Dashboard/v2/DashboardPartTypes.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Testing::DashboardHome {

// One of the home screen's parts in a real offscreen window, made as its
// host makes it (from markup, with its first properties), and every QML
// warning of the window's engine kept.
class PartWindow
{
public:
    PartWindow(int width, int height) : Window(width, height)
    {
        Themes::RegisterThemeTypes();
        Views::Dashboard::v2::RegisterDashboardPartTypes();
        QObject::connect(&Window.Engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
            for (const auto& e : errors)
                Warnings << e.toString();
        });
    }

    // A bridge that lives as long as the window's root.
    QObject* Bridge(Shared::Foundation::Qml::BoundViewModel model)
    {
        auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(std::move(model), Window.Root());
        QQmlEngine::setObjectOwnership(bridge, QQmlEngine::CppOwnership);
        return bridge;
    }

    // body holds the host's own bindings, as its markup would.
    template <typename T>
    T* Create(const char* type, const QVariantMap& initial, const QByteArray& body = {})
    {
        QQmlComponent component(&Window.Engine);
        component.setData(QByteArray("import QtQuick\nimport Kestrova.DashboardHome\n") + type + " {\n" + body + "\n}\n",
                          QUrl(QStringLiteral("qrc:/part.qml")));
        QObject* made = component.createWithInitialProperties(initial);
        auto* part = qobject_cast<T*>(made);
        if (!part) {
            ADD_FAILURE() << component.errorString().toStdString();
            delete made;
            return nullptr;
        }
        part->setParent(Window.Root());
        part->setParentItem(Window.Root());
        return part;
    }

    // Waits for the next frame so bindings and layouts have settled.
    bool Settle(const std::function<bool()>& done = [] { return true; })
    {
        return QuickWindow::WaitUntil([&] {
            Window.Window->grabWindow();
            return done();
        }, 15000);
    }

    static QQuickItem* Find(QQuickItem* under, const QString& name)
    {
        if (!under)
            return nullptr;
        for (auto* child : under->childItems()) {
            if (child->objectName() == name)
                return child;
            if (auto* found = Find(child, name))
                return found;
        }
        return nullptr;
    }

    static QList<QQuickItem*> FindAll(QQuickItem* under, const QString& name)
    {
        QList<QQuickItem*> found;
        if (!under)
            return found;
        for (auto* child : under->childItems()) {
            if (child->objectName() == name)
                found << child;
            found << FindAll(child, name);
        }
        return found;
    }

    static bool Shows(QQuickItem* under, const char* name)
    {
        QQuickItem* item = Find(under, QLatin1String(name));
        return item && item->isVisible();
    }

    void Click(QQuickItem* item, Qt::KeyboardModifiers modifiers = {})
    {
        ASSERT_TRUE(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(Window.Window.get(), Qt::LeftButton, modifiers, centre.toPoint());
    }

    // Keeps the window's picture under name in the test artifacts.
    void KeepPicture(const char* name)
    {
        const QImage shot = Window.Window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString drawn = scratch.filePath(QLatin1String(name));
        ASSERT_TRUE(shot.save(drawn));
        EXPECT_TRUE(KeepArtifact(drawn, QStringLiteral(KV_TEST_ARTIFACTS), QLatin1String(name)));
    }

    QuickWindow Window;
    QStringList Warnings;
};

} // namespace Kestrova::Testing::DashboardHome
