// The whole application in this process and what putting it away keeps:
// the window's workspace writes the view settings of the document it shows
// at once, rather than after the throttle a page change starts, which a
// frozen process never reaches; and the session's counts of presses and
// keys, which the put-away application stores, are made in the window.
#include "WholeAppRoad.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsDto.h"
#include "Kv.Shared.Canvas/Services/Input/IInputCounterService.h"
#include <QDirIterator>
#include <QPointingDevice>
#include <QTabletEvent>

namespace Kestrova::App {
namespace suspend_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Services::FileManagement::DocumentViewSettingsCacheService;
using Services::FileManagement::DocumentViewSettingsDto;

class SuspendRoad : public whole_app_road::WholeAppRoad
{
protected:
    // The page the stored view settings name; 0 while none are written.
    int StoredPage() const
    {
        QDirIterator files(root.path(), {QString::fromLatin1(DocumentViewSettingsCacheService::CacheFilename)},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            try {
                if (const auto stored = DocumentViewSettingsDto::Deserialize(file.readAll()))
                    return stored->CurrentPage;
            } catch (...) {
                // Half written: not stored yet.
            }
        }
        return 0;
    }
};

TEST_F(SuspendRoad, PuttingTheAppAwayWritesTheShownDocumentsPageAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    QTest::keyClick(app->MainWindow(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().ActiveDocumentActivePageNumber() == 2; }, 10000));
    EXPECT_NE(StoredPage(), 2) << "the page change alone waits for its throttle";

    WaitFor(app->OnApplicationStateChanged(Qt::ApplicationSuspended));
    EXPECT_EQ(StoredPage(), 2) << "written while the app was put away";
    WaitFor(app->OnApplicationStateChanged(Qt::ApplicationActive));
    Stop();
}

// The presses and keys a user makes anywhere in the window count for the
// session, whichever control takes them.
TEST_F(SuspendRoad, TheWindowsPressesAndKeysAreCountedForTheSession)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    const auto counter = app->Container()->Resolve<Shared::Canvas::Services::Input::IInputCounterService>();
    const int mouse = counter->MouseUseCount();
    const int keys = counter->PhysicalKeyboardUseCount();
    auto* window = app->MainWindow();
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, WindowAt(300, 300).toPoint());
    QTest::keyClick(window, Qt::Key_Shift);
    QTest::keyClick(window, Qt::Key_Shift);
    EXPECT_EQ(counter->MouseUseCount() - mouse, 3) << "presses on the page";
    EXPECT_EQ(counter->PhysicalKeyboardUseCount() - keys, 2) << "keys to the focused control";
    EXPECT_EQ(counter->TouchUseCount(), 0);
    EXPECT_EQ(counter->PenUseCount(), 0);

    // Pen taps on the page count too, though the viewer's pen router takes
    // them on the window before anything else there sees them.
    QPointingDevice pen(QStringLiteral("suspend road pen"), 7401, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                        1, 3);
    const QPointF at = WindowAt(300, 300);
    for (int i = 0; i < 2; ++i) {
        for (const auto type : {QEvent::TabletPress, QEvent::TabletRelease}) {
            const bool press = type == QEvent::TabletPress;
            QTabletEvent event(type, &pen, at, window->mapToGlobal(at), press ? 0.5 : 0.0, 0, 0, 0, 0, 0, Qt::NoModifier,
                               Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton);
            QCoreApplication::sendEvent(window, &event);
        }
        Testing::QuickWindow::ProcessEvents();
    }
    EXPECT_EQ(counter->PenUseCount(), 2) << "pen taps on the page";
    EXPECT_EQ(counter->MouseUseCount() - mouse, 3) << "a pen's tap is no mouse press";
    Stop();
}

} // namespace
} // namespace suspend_road_test
} // namespace Kestrova::App
