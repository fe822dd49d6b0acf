/*
 * Checks that an ImageAsync control on a display scaled by 2 asks its handler for device pixels
 * and not for its logical size. The scale is put into the environment during static
 * initialisation, because Qt reads it when the application object is made. The handler records the
 * requested size and answers with a PNG of just that size.
 */
#include "Kv.DataModel.Win10/Controls/ImageAsync.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/QuickWindow.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <optional>

namespace image_async_dpi_test {

namespace {

using Kestrova::Controls::ImageAsync;
using Kestrova::Shared::Diagnostics::UIThreadRegistry;
using Kestrova::Shared::Types::Async::SharedTask;
using Kestrova::Shared::Types::Geometry::Dimensions;
using Kestrova::Testing::QuickWindow;

// Read by the application object the test main makes after this.
const bool g_imageAsyncScaled = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

TEST(ImageAsyncDpiTest, ATileAsksForItsSizeInDevicePixels)
{
    UIThreadRegistry::Register();
    QuickWindow window(400, 400);
    // Stops here if the scale factor did not take effect, since the sizes below would then mean
    // nothing.
    ASSERT_EQ(window.Window->effectiveDevicePixelRatio(), 2.0);
    std::optional<Dimensions> asked;
    auto* control = new ImageAsync();
    control->setSize({160, 120});
    control->SetImageHandler([&asked](Dimensions size, std::stop_token) -> SharedTask<std::shared_ptr<QIODevice>> {
        asked = size;
        QImage image(static_cast<int>(size.Width()), static_cast<int>(size.Height()), QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        auto buffer = std::make_shared<QBuffer>();
        buffer->open(QIODevice::ReadWrite);
        image.save(buffer.get(), "PNG");
        // Saving leaves the position at the end of the PNG, so the reader would find nothing
        // without going back to the start.
        buffer->seek(0);
        co_return buffer;
    });
    control->setParentItem(window.Root());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return control->State() == QStringLiteral("LoadSuccessful"); }));
    ASSERT_TRUE(asked);
    // 160 by 120 logical units times the ratio of 2 gives 320 by 240.
    EXPECT_EQ(asked->Width(), 320);
    EXPECT_EQ(asked->Height(), 240);
    EXPECT_EQ(control->ActualPixelWidth(), 320u);
    EXPECT_EQ(control->ActualPixelHeight(), 240u);
    delete control;
    QuickWindow::ProcessEvents();
    UIThreadRegistry::Unregister();
}

} // namespace

} // namespace image_async_dpi_test
