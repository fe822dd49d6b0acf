/*
 * Puts a QML item into an offscreen window and gathers the warnings logged meanwhile, for tests to
 * check in warnings. Qt's message handler is global, so it is swapped in the constructor and put
 * back in the destructor. The window is built before the swap and destroyed after the restore, so
 * messages from either moment are not collected.
 */
#pragma once

#include "Views/Dashboard/v2/Share/SharingFakes.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Testing::Sharing {

// A sharing page in a real offscreen window, collecting what QML warns.
class SharingViewFixture : public ::testing::Test
{
protected:
    SharingViewFixture()
    {
        UseAppStrings();
        Active() = this; _previous = qInstallMessageHandler(&SharingViewFixture::Collect);
    }
    ~SharingViewFixture() override
    {
        qInstallMessageHandler(_previous);
        Active() = nullptr;
    }

    void Show(QQuickItem* face)
    {
        ASSERT_NE(face, nullptr);
        face->setParentItem(window.Root());
        face->setSize(QSizeF(window.Root()->width(), window.Root()->height()));
        QuickWindow::ProcessEvents();
    }
    template <typename T = QQuickItem>
    static T* Find(QQuickItem* face, const char* name)
    {
        return face->findChild<T*>(QString::fromLatin1(name));
    }
    // Through the visual tree, which also holds the items views make.
    static QQuickItem* FindItem(QQuickItem* under, const QString& name)
    {
        // A null start gives null, so lookups can be chained; the start item's own name is not
        // compared.
        if (!under)
            return nullptr;
        for (QQuickItem* child : under->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = FindItem(child, name))
                return found;
        }
        return nullptr;
    }
    // Saves the window as build/test-artifacts/name.
    void Keep(const QString& name)
    {
        QuickWindow::ProcessEvents();
        const QImage shot = window.Window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        // The folder is deleted when this method returns, so the artifact has to be taken from it
        // before then.
        QTemporaryDir temporary;
        const QString file = temporary.filePath(name);
        ASSERT_TRUE(shot.save(file));
        EXPECT_TRUE(KeepArtifact(file, QStringLiteral(KV_TEST_ARTIFACTS), name));
    }

    QuickWindow window{760, 460};
    QStringList warnings;
    std::shared_ptr<SharingThemes> themes = std::make_shared<SharingThemes>();

private:
    // The handler is a plain function with no context argument, so it finds the fixture here.
    // There is one slot, so one fixture can collect at a time.
    static SharingViewFixture*& Active()
    {
        static SharingViewFixture* active = nullptr;
        return active;
    }
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Warnings and anything graver are kept. Nothing is passed on to the previous handler.
        if (type != QtDebugMsg && type != QtInfoMsg && Active())
            Active()->warnings.append(message);
    }
    QtMessageHandler _previous = nullptr;
};

} // namespace Kestrova::Testing::Sharing
