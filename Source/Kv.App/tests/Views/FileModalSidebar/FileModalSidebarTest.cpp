// The file sidebar: the thumbnail's orientation, its frame and the badge.
#include "Kv.App/Views/FileModalSidebar/FileModalSidebar.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Views::FileModalSidebar {
namespace file_modal_sidebar_test {

namespace {

using ::Kestrova::Testing::QuickWindow;

// A plain fill will do, as the tests depend on the size of the picture and not on what it shows.
QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(70, 110, 200));
    return image;
}

// Searches the item itself and then its visual children, depth first, and returns the first match.
// Null means either no item to start from or no such name.
QQuickItem* FindPart(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (auto* child : item->childItems()) {
        if (auto* found = FindPart(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* Part(const FileModalSidebar& sidebar, const char* name)
{
    return FindPart(sidebar.Item(), QString::fromLatin1(name));
}

TEST(FileModalSidebarTest, TheThumbnailsShapeSetsPortrait)
{
    const struct
    {
        int Width;
        int Height;
        // The square case fixes the boundary: portrait means strictly higher than wide, so 120 x
        // 120 is not portrait.
        bool Portrait;
    } cases[] = {{100, 150, true}, {150, 100, false}, {120, 120, false}, {1, 2, true}};
    for (const auto& c : cases) {
        FileModalSidebar sidebar;
        // Starts from the wrong answer, so the check cannot pass on a default value; SetThumbnail
        // has to change it.
        sidebar.SetIsThumbnailPortrait(!c.Portrait);
        sidebar.SetThumbnail(Picture(c.Width, c.Height));
        EXPECT_EQ(sidebar.IsThumbnailPortrait(), c.Portrait) << c.Width << " x " << c.Height;
        // Clearing it keeps the answer.
        sidebar.SetThumbnail(QImage());
        EXPECT_EQ(sidebar.IsThumbnailPortrait(), c.Portrait) << c.Width << " x " << c.Height << " cleared";
    }
}

TEST(FileModalSidebarTest, ALargeThumbnailFitsTheFrameAndTheBadgeShowsOnlyForCloud)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    FileModalSidebar sidebar;
    ASSERT_NE(sidebar.Item(), nullptr);
    QuickWindow window(240, 300);
    // Puts the sidebar into the window's item tree, so that it is laid out and appears in the
    // grabbed picture.
    sidebar.Item()->setParentItem(window.Root());
    sidebar.SetTitle(QStringLiteral("Quarterly report.pdf"));
    sidebar.SetThumbnail(Picture(400, 600));
    // Lets the bindings and the layout catch up before the sizes are read.
    QuickWindow::ProcessEvents();
    auto* frame = Part(sidebar, "ThumbnailFrame");
    auto* badge = Part(sidebar, "CloudBadge");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(Part(sidebar, "ThumbnailImage"), nullptr);
    EXPECT_EQ(frame->height(), FileModalSidebarImageSizes::MaximumImageDimension);
    // The frame keeps the picture's proportions: at a height of 160, a 400 x 600 picture is 160 *
    // 400 / 600, about 106.7 wide. The tolerance of 1 leaves room for rounding to whole pixels.
    EXPECT_NEAR(frame->width(), 160.0 * 400 / 600, 1.0);
    EXPECT_FALSE(badge->isVisible()) << "never set: no badge";
    sidebar.SetIsCloud(true);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(Part(sidebar, "SidebarTitle")->property("text").toString(), QStringLiteral("Quarterly report.pdf"));
    // Saved in the temporary folder first and then handed to KeepArtifact, since the folder goes
    // away when the test ends.
    const QString shot = root.filePath(QStringLiteral("file-modal-sidebar.png"));
    ASSERT_TRUE(window.Window->grabWindow().save(shot));
    EXPECT_TRUE(::Kestrova::Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                  QStringLiteral("file-modal-sidebar.png")));
}

} // namespace

} // namespace file_modal_sidebar_test
} // namespace Kestrova::Views::FileModalSidebar
