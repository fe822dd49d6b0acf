// The document area's bitmap on a display with two device pixels per unit:
// at the actual size times the ratio, B, G, R, A bytes, the window's pixels.
#include "Kv.App/Views/Workspace/WorkspaceViewInteraction.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace Kestrova::Views::Workspace::Testing {
namespace document_bitmap_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;

// Read by the application object the test main makes after this.
const bool g_scaled = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

// A page as the viewer shows it: white paper, a title, rules and a stroke.
constexpr const char* PageScene = R"(
import QtQuick
Rectangle {
    objectName: "Document"
    width: 1920; height: 1080
    color: "#3c3c3c"
    Rectangle {
        x: 660; y: 40; width: 600; height: 1000
        color: "#ffffff"
        Text { x: 48; y: 40; text: "Quarterly report"; font.pixelSize: 36; color: "#202020" }
        Repeater {
            model: 30
            Rectangle { x: 48; y: 120 + index * 28; width: 480 - (index % 5) * 40; height: 6; color: "#9e9e9e" }
        }
        Rectangle { x: 120; y: 500; width: 300; height: 200; radius: 40; color: "transparent"
                    border.color: "#1a73e8"; border.width: 5; rotation: 12 }
    }
}
)";

TEST(DocumentBitmapTest, TheBitmapIsTheDocumentAtItsActualSizeTimesTheRatio)
{
    ASSERT_TRUE(g_scaled);
    QuickWindow window(1920, 1080);
    auto* document = qobject_cast<QQuickItem*>(window.Load(PageScene));
    ASSERT_NE(document, nullptr);
    QuickWindow::ProcessEvents();
    ASSERT_EQ(window.Window->effectiveDevicePixelRatio(), 2.0);

    const auto bitmap = WaitFor(WorkspaceViewInteraction::GetDocumentAsBitmap(document));
    EXPECT_EQ(bitmap.Width, 3840);
    EXPECT_EQ(bitmap.Height, 2160);
    ASSERT_EQ(bitmap.Bytes.size(), qsizetype(3840) * 2160 * 4);

    const QImage frame = window.Window->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(frame.size(), QSize(3840, 2160));
    const auto* bytes = reinterpret_cast<const uchar*>(bitmap.Bytes.constData());
    // The paper's corner is white, the background gray: B, G, R, A in that order.
    const auto at = [&](int x, int y) { return bytes + (qsizetype(y) * 3840 + x) * 4; };
    EXPECT_EQ(at(1400, 200)[0], 0xff);
    EXPECT_EQ(at(1400, 200)[3], 0xff);
    EXPECT_EQ(at(10, 10)[0], 0x3c);
    EXPECT_EQ(at(10, 10)[2], 0x3c);
    // The title's ink sits where the frame has it.
    qsizetype differing = 0;
    for (int y = 0; y < 2160; ++y) {
        const uchar* row = frame.constScanLine(y);
        for (int x = 0; x < 3840 * 4; ++x) {
            if (std::abs(int(row[x]) - int(at(0, y)[x])) > 2)
                ++differing;
        }
    }
    EXPECT_LE(differing, qsizetype(3840) * 2160 * 4 / 1000) << "the frame and the bitmap differ";

    QImage saved(reinterpret_cast<const uchar*>(bitmap.Bytes.constData()), bitmap.Width, bitmap.Height,
                 QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(saved.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("DocumentBitmap.png"))));
    delete document;
}

// The bytes of a released bitmap are written again; one still held keeps its pixels.
TEST(DocumentBitmapTest, AHeldBitmapKeepsItsPixelsWhenTheDocumentChanges)
{
    QuickWindow window(1920, 1080);
    auto* document = qobject_cast<QQuickItem*>(window.Load(PageScene));
    ASSERT_NE(document, nullptr);
    QuickWindow::ProcessEvents();
    const auto pixel = [](const Shared::Foundation::LightweightBitmap& b) {
        return QByteArray(b.Bytes.constData() + (qsizetype(b.Width) * 10 + 10) * 4, 4);
    };
    const QByteArray grey("\x3c\x3c\x3c\xff", 4);
    const QByteArray red("\x00\x00\xff\xff", 4);
    {
        const auto released = WaitFor(WorkspaceViewInteraction::GetDocumentAsBitmap(document));
        EXPECT_EQ(pixel(released), grey);
    }
    const auto held = WaitFor(WorkspaceViewInteraction::GetDocumentAsBitmap(document));
    document->setProperty("color", QColor(Qt::red));
    QuickWindow::ProcessEvents();
    const auto changed = WaitFor(WorkspaceViewInteraction::GetDocumentAsBitmap(document));
    EXPECT_EQ(pixel(held), grey);
    EXPECT_EQ(pixel(changed), red);
    delete document;
}

// The document inside the window under a panel that covers part of it: the
// bitmap holds the document's own pixels, the same as a stock item grab's,
// grab after grab.
constexpr const char* CoveredScene = R"(
import QtQuick
Rectangle {
    width: 1920; height: 1080
    color: "#101010"
    Rectangle {
        objectName: "Document"
        x: 200; y: 100; width: 800; height: 600
        color: "#3c3c3c"
        Rectangle { x: 100; y: 50; width: 400; height: 500; color: "#ffffff"
                    Text { x: 20; y: 20; text: "Minutes"; font.pixelSize: 30; color: "#202020" } }
    }
    Rectangle { x: 500; y: 300; width: 300; height: 200; color: "#00ff00"; opacity: 0.8 }
}
)";

TEST(DocumentBitmapTest, ACoveredDocumentGivesItsOwnPixelsGrabAfterGrab)
{
    QuickWindow window(1920, 1080);
    auto* root = qobject_cast<QQuickItem*>(window.Load(CoveredScene));
    ASSERT_NE(root, nullptr);
    auto* document = root->findChild<QQuickItem*>(QStringLiteral("Document"));
    ASSERT_NE(document, nullptr);
    QuickWindow::ProcessEvents();

    auto stock = document->grabToImage(QSize(1600, 1200));
    ASSERT_TRUE(stock);
    bool ready = false;
    QObject::connect(stock.data(), &QQuickItemGrabResult::ready, [&ready] { ready = true; });
    // The grab is made by a frame; draw frames until its result arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(document->window(), &request);
        QuickWindow::ProcessEvents();
        return ready;
    }));
    const QImage expected = stock->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(expected.size(), QSize(1600, 1200));

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const auto bitmap = WaitFor(WorkspaceViewInteraction::GetDocumentAsBitmap(document));
        ASSERT_EQ(bitmap.Width, 1600);
        ASSERT_EQ(bitmap.Height, 1200);
        const QImage got(reinterpret_cast<const uchar*>(bitmap.Bytes.constData()), bitmap.Width, bitmap.Height,
                         QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(got == expected) << "the bitmap differs from the item's own grab";
        // Under the panel: the paper, not the panel's green.
        EXPECT_EQ(got.pixel(700, 500), 0xffffffffu);
    }
    delete root;
}

TEST(DocumentBitmapTest, AnItemThatIsNotShownFails)
{
    QQuickItem alone;
    alone.setSize(QSizeF(100, 100));
    EXPECT_ANY_THROW(WaitFor(WorkspaceViewInteraction::GetDocumentAsBitmap(&alone)));
    EXPECT_ANY_THROW(WaitFor(WorkspaceViewInteraction::GetDocumentAsBitmap(nullptr)));
}

} // namespace

} // namespace document_bitmap_test
} // namespace Kestrova::Views::Workspace::Testing
