// Finding items by name in a view under test and keeping its picture.
#pragma once

#include "KvTesting/Artifacts.h"
#include "KvTesting/ImageArtifacts.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing {

inline QQuickItem* Named(QQuickItem* under, const QString& name)
{
    if (!under)
        return nullptr;
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems()) {
        if (auto* found = Named(child, name))
            return found;
    }
    return nullptr;
}

// Shown: the item and everything above it visible.
inline int CountShown(QQuickItem* under, const QString& name)
{
    if (!under || !under->isVisible())
        return 0;
    int count = under->objectName() == name ? 1 : 0;
    for (auto* child : under->childItems())
        count += CountShown(child, name);
    return count;
}

inline bool Shows(QQuickItem* item)
{
    if (!item)
        return false;
    for (; item; item = item->parentItem()) {
        if (!item->isVisible())
            return false;
    }
    return true;
}

// The texts of the shown items of that name, in tree order.
inline QStringList ShownTexts(QQuickItem* under, const QString& name)
{
    QStringList texts;
    if (!under || !under->isVisible())
        return texts;
    if (under->objectName() == name)
        texts.append(under->property("text").toString());
    for (auto* child : under->childItems())
        texts.append(ShownTexts(child, name));
    return texts;
}

inline void KeepPicture(QQuickWindow& window, const QString& name)
{
    EXPECT_TRUE(::Kestrova::Testing::KeepImage(window.grabWindow(), QStringLiteral(KV_TEST_ARTIFACTS), name));
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing
