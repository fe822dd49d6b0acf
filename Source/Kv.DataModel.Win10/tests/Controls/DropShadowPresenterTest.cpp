/*
 * Shows contents in a DropShadowPresenter inside a test window and checks the shadows it builds:
 * how many there are, where they sit, their shape, colour, radius and offset. A test hands QML to
 * the presenter through the fixture, then reads Item(), whose Shadows() carry the masks and whose
 * Visual() is the drawn item. Masks arrive later than the shadows themselves, so tests that look
 * at shapes wait for them first. Replacing the content or resizing a panel builds new shadow
 * objects, so shadow pointers must be fetched again after such a step.
 */
#include "Kv.DataModel.Win10/Controls/DropShadowPresenter.h"

#include "Kv.Shared.Canvas/Effects/DropShadow.h"

#include "KvTesting/QuickWindow.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace drop_shadow_presenter_test {

namespace {

using Kestrova::Controls::DropShadowPresenter;
using Kestrova::Shared::Canvas::Effects::DropShadow;
using Kestrova::Testing::QuickWindow;

// The square is encoded in memory and returned as a data URL, so the QML Image needs no file on
// disk. It is opaque throughout, which is why its finished mask should reach a share close to 1.
QByteArray RedSquareUrl()
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return "data:image/png;base64," + png.toBase64();
}

// Fraction of the mask's pixels that are opaque.
double OpaqueShare(const QImage& mask)
{
    // One known pixel format lets the loop read alpha the same way whatever format the mask came
    // in. A pixel counts from alpha 129 upwards, so 25 such pixels in a 10 by 10 mask give 0.25.
    const QImage argb = mask.convertToFormat(QImage::Format_ARGB32);
    qint64 opaque = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 128)
                ++opaque;
    // A null mask has no pixels and would give 0/0, which is NaN; it is reported as 0 instead.
    return argb.isNull() ? 0 : double(opaque) / (argb.width() * argb.height());
}

class DropShadowPresenterTest : public ::testing::Test
{
protected:
    // The presenter sits at 20,20 in the 400 by 300 window, which leaves a margin of bare
    // background that the pixel comparison relies on. Events are processed after parenting because
    // the template, and with it Item(), does not exist until then.
    DropShadowPresenterTest() : window(400, 300)
    {
        presenter = new DropShadowPresenter();
        presenter->setPosition({20, 20});
        presenter->setSize({300, 200});
        presenter->setParentItem(window.Root());
        QuickWindow::ProcessEvents();
    }

    // setParentItem sets the visual parent and not the owner, so the presenter has to be deleted
    // here. The destructor body runs before the members are destroyed, so the window is still
    // alive at that point.
    ~DropShadowPresenterTest() override { delete presenter; }

    // The import line is put in front, so a snippet starts straight with its root type. A root
    // that is not a QQuickItem comes back as null from the cast.
    QQuickItem* Content(const QByteArray& qml) { return qobject_cast<QQuickItem*>(window.Load("import QtQuick\n" + qml)); }

    // Polls until there is a shadow item and none of its shadows has a null mask. An empty shadow
    // list also passes, so callers check the count themselves. A mask that is there may still
    // change, as an image's does once it has loaded.
    bool WaitForMasks() const
    {
        return QuickWindow::WaitUntil([this] {
            if (!presenter->Item())
                return false;
            for (DropShadow* shadow : presenter->Item()->Shadows())
                if (shadow->Mask().isNull())
                    return false;
            return true;
        });
    }

    void SaveScreenshot(const QString& name) const
    {
        const QString path = QDir(QString::fromStdString(::testing::TempDir())).filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(window.Window->grabWindow().save(path));
    }

    QuickWindow window;
    DropShadowPresenter* presenter;
};

TEST_F(DropShadowPresenterTest, ATextGetsOneShadowShapedLikeIt)
{
    presenter->SetShadowOffsetX(3);
    presenter->SetShadowOffsetY(3);
    presenter->SetContent(Content("Text { text: \"Shadow | I\"; font.pixelSize: 40 }"));
    ASSERT_TRUE(WaitForMasks());
    const auto shadows = presenter->Item()->Shadows();
    // An assertion and not an expectation, because the lines below index the first shadow.
    ASSERT_EQ(shadows.size(), 1u);
    // Glyphs, not their box: most of the box is clear.
    const double share = OpaqueShare(shadows[0]->Mask());
    // The lower bound rejects an empty mask, the upper one a filled rectangle, whose share would
    // be near 1.
    EXPECT_GT(share, 0.02);
    EXPECT_LT(share, 0.6);
    EXPECT_EQ(shadows[0]->Color(), QColor(Qt::black));
    EXPECT_EQ(shadows[0]->BlurRadius(), DropShadowPresenter::DefaultShadowRadius);
    QuickWindow::ProcessEvents();
    SaveScreenshot(QStringLiteral("DropShadowPresenter-text"));
    // The shadow is drawn under the content: a darker pixel beside a glyph.
    const QImage shot = window.Window->grabWindow();
    // The point 10,10 lies outside the presenter and shows plain background. The other point is 6
    // right and 24 down from the presenter's corner, within the 40 pixel text.
    EXPECT_NE(shot.pixelColor(10, 10), shot.pixelColor(20 + 6, 20 + 24)) << "nothing drawn under the text";
}

TEST_F(DropShadowPresenterTest, APanelOfAnImageAndATextGetsTwoShadowsAtTheChildrensPlaces)
{
    presenter->SetContent(Content("Item { width: 300; height: 200\n"
                                  "  Image { x: 10; y: 10; width: 40; height: 40; source: \"" + RedSquareUrl() + "\" }\n"
                                  "  Text { x: 80; y: 20; text: \"Hi\"; font.pixelSize: 30 }\n"
                                  "}"));
    ASSERT_TRUE(WaitForMasks());
    // The poll below reads through these pointers, so it also relies on the image's mask being
    // renewed on the same DropShadow object.
    const auto shadows = presenter->Item()->Shadows();
    ASSERT_EQ(shadows.size(), 2u);
    // A host takes its child's position within the panel, and the shadows come in the order of the
    // children: the image first, then the text.
    EXPECT_EQ(shadows[0]->Host()->position(), QPointF(10, 10));
    EXPECT_EQ(shadows[1]->Host()->position(), QPointF(80, 20));
    // The image's outline is taken again once it has loaded.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return OpaqueShare(shadows[0]->Mask()) > 0.95; }))
        << "the square image is opaque all over";
    SaveScreenshot(QStringLiteral("DropShadowPresenter-panel"));
}

// A colour or radius given to a panel's presenter reaches every child's
// shadow, nested panels included, and stays for shadows made afterwards.
TEST_F(DropShadowPresenterTest, APanelsColourAndRadiusReachEveryChildsShadow)
{
    // One text lies directly in the panel and two in the nested item, which makes three shadows;
    // neither of the two Item containers adds one of its own.
    QQuickItem* panel = Content("Item { width: 200; height: 100\n"
                                "  Text { x: 5; y: 5; text: \"a\"; font.pixelSize: 20 }\n"
                                "  Item { x: 50; y: 5; width: 100; height: 50\n"
                                "    Text { text: \"b\"; font.pixelSize: 20 }\n"
                                "    Text { x: 40; text: \"c\"; font.pixelSize: 20 }\n"
                                "  }\n"
                                "}");
    presenter->SetContent(panel);
    ASSERT_NE(presenter->Item(), nullptr);
    ASSERT_EQ(presenter->Item()->Shadows().size(), 3u);
    // The shadows exist already at this point, so both setters have to reach them and not just
    // store a value for later.
    presenter->SetShadowColor(Qt::blue);
    presenter->SetShadowRadius(7);
    EXPECT_EQ(presenter->Item()->Color(), QColor(Qt::blue));
    EXPECT_EQ(presenter->Item()->Radius(), 7.0f);
    for (DropShadow* shadow : presenter->Item()->Shadows()) {
        EXPECT_EQ(shadow->Color(), QColor(Qt::blue));
        EXPECT_EQ(shadow->BlurRadius(), 7.0);
    }
    // The new width makes the panel build its shadows again. The loop below therefore sees new
    // objects, which must have taken over the blue set earlier.
    panel->setWidth(260);
    ASSERT_EQ(presenter->Item()->Shadows().size(), 3u);
    for (DropShadow* shadow : presenter->Item()->Shadows())
        EXPECT_EQ(shadow->Color(), QColor(Qt::blue));
}

// The transparent rectangle casts nothing itself, so the single shadow belongs to the image inside
// it.
TEST_F(DropShadowPresenterTest, ABorderHoldingAnImageIsLookedThroughToTheImage)
{
    presenter->SetContent(Content("Rectangle { width: 60; height: 60; color: \"transparent\"\n"
                                  "  Image { width: 40; height: 40; source: \"" + RedSquareUrl() + "\" }\n"
                                  "}"));
    ASSERT_TRUE(WaitForMasks());
    EXPECT_EQ(presenter->Item()->Shadows().size(), 1u);
}

TEST_F(DropShadowPresenterTest, AnEmptyBorderGetsNoShadow)
{
    presenter->SetContent(Content("Rectangle { width: 50; height: 50; color: \"white\" }"));
    // Gives a shadow item that might be created late the chance to appear before its absence is
    // checked.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(presenter->Item(), nullptr);
}

TEST_F(DropShadowPresenterTest, AnOffsetComponentKeepsTheOtherTwo)
{
    presenter->SetShadowOffsetX(2);
    presenter->SetShadowOffsetY(2);
    presenter->SetContent(Content("Text { text: \"z\"; font.pixelSize: 20 }"));
    ASSERT_NE(presenter->Item(), nullptr);
    // The component that was not set stays 0, and later setters replace one component each: 2,2,0
    // becomes 2,2,3 and then 5,2,3.
    EXPECT_EQ(presenter->Item()->Offset(), QVector3D(2, 2, 0));
    presenter->SetShadowOffsetZ(3);
    EXPECT_EQ(presenter->Item()->Offset(), QVector3D(2, 2, 3));
    // The third component doubles as the visual's stacking order.
    EXPECT_EQ(presenter->Item()->Visual()->z(), 3);
    presenter->SetShadowOffsetX(5);
    EXPECT_EQ(presenter->Item()->Offset(), QVector3D(5, 2, 3));
}

TEST_F(DropShadowPresenterTest, ValuesSetBeforeTheTemplateApplyWhenItArrives)
{
    // Built without a parent item, so it has no template yet and SetContent leaves Item() null.
    // The values must be kept until parenting brings the template.
    auto* early = new DropShadowPresenter();
    early->SetShadowRadius(9);
    early->SetShadowColor(Qt::blue);
    early->SetShadowOpacity(0.5);
    QQuickItem* text = Content("Text { text: \"early\"; font.pixelSize: 20 }");
    early->SetContent(text);
    EXPECT_EQ(early->Item(), nullptr);
    early->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    ASSERT_NE(early->Item(), nullptr);
    EXPECT_EQ(early->Item()->Radius(), 9.0f);
    EXPECT_EQ(early->Item()->Color(), QColor(Qt::blue));
    // Opacity is applied to the visual as a whole, while radius and colour are held by the shadow
    // item.
    EXPECT_EQ(early->Item()->Visual()->opacity(), 0.5);
    delete early;
}

TEST_F(DropShadowPresenterTest, AReplacedShadowItemIsDisposed)
{
    QQuickItem* first = Content("Text { text: \"one\"; font.pixelSize: 20 }");
    presenter->SetContent(first);
    ASSERT_NE(presenter->Item(), nullptr);
    // A QPointer turns null when its object is destroyed. No events are processed between
    // replacing the content and the check, so the old visual must go within SetContent and not
    // through a deferred deletion.
    QPointer<QQuickItem> oldVisual = presenter->Item()->Visual();
    presenter->SetContent(Content("Text { text: \"two\"; font.pixelSize: 20 }"));
    EXPECT_TRUE(oldVisual.isNull());
    // The old content's size no longer reaches a shadow.
    first->setWidth(first->width() + 50);
    QuickWindow::ProcessEvents();
    ASSERT_EQ(presenter->Item()->Shadows().size(), 1u);
}

TEST_F(DropShadowPresenterTest, APanelRegeneratesItsShadowsWhenItsSizeChanges)
{
    QQuickItem* panel = Content("Item { width: 200; height: 100\n"
                                "  Text { x: 5; y: 5; text: \"a\"; font.pixelSize: 20 }\n"
                                "  Text { x: 50; y: 5; text: \"b\"; font.pixelSize: 20 }\n"
                                "  Text { x: 100; y: 5; text: \"c\"; font.pixelSize: 20 }\n"
                                "}");
    presenter->SetContent(panel);
    ASSERT_EQ(presenter->Item()->Shadows().size(), 3u);
    // Watches one of the three old shadows. It must be gone as soon as setWidth returns, which
    // shows that the panel's size change is handled directly and not on a later event.
    QPointer<DropShadow> before = presenter->Item()->Shadows()[0];
    panel->setWidth(250);
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(presenter->Item()->Shadows().size(), 3u);
    EXPECT_EQ(presenter->Item()->Visual()->width(), 250);
}

} // namespace

} // namespace drop_shadow_presenter_test
