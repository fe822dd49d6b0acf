/*
 * Drives a live Quick window from a test: items are looked up by object name in the visual tree,
 * clicked or typed at through the window, and the rendered scene is saved as an artifact. The
 * message list is shared by the whole process, so a test installs the handler, empties the list
 * and restores the handler itself. An ASSERT in these helpers ends only the helper, not the test
 * that called it.
 */
#pragma once

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// What the account views' tests share: names looked up inside one view,
// the warnings Qt prints, and the picture kept where a person looks.
namespace Kestrova::Testing::Account {

inline QStringList& Warnings()
{
    static QStringList warnings;
    return warnings;
}

inline void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        Warnings().append(message);
}

inline QQuickItem* Named(QQuickItem* under, const QString& name)
{
    if (!under)
        return nullptr;
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems())
        if (auto* found = Named(child, name))
            return found;
    return nullptr;
}

inline bool Shows(QQuickItem* under, const char* name)
{
    auto* item = Named(under, QLatin1String(name));
    return item && item->isVisible();
}

inline void Click(QuickWindow& window, QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    // The centre is worked out in the item's own coordinates and then mapped, so the offsets of
    // its parents are counted in.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre.toPoint());
}

inline void TypeText(QuickWindow& window, const QString& text)
{
    // Text has to be Latin-1, because a character outside it becomes 0.
    for (const QChar c : text)
        QTest::keyClick(window.Window.get(), c.toLatin1());
}

inline void KeepPicture(QuickWindow& window, const QString& name)
{
    QImage shot;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { shot = window.Window->grabWindow(); return !shot.isNull(); }, 15000));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(name);
    ASSERT_TRUE(shot.save(path));
    EXPECT_TRUE(KeepArtifact(path, QString::fromLatin1(KV_TEST_ARTIFACTS), name));
}

} // namespace Kestrova::Testing::Account
