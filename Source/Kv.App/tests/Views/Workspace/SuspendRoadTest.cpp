// The whole application in this process, put away: the window's workspace
// writes the view settings of the document it shows at once, rather than
// after the throttle a page change starts, which a frozen process never
// reaches.
#include "WholeAppRoad.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsDto.h"
#include <QDirIterator>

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

} // namespace
} // namespace suspend_road_test
} // namespace Kestrova::App
