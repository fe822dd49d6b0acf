// The bootstrapper of the whole application on a profile of the test's
// own: what a first launch and a later one leave in the local folder.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStoreOperations.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/IPackageService.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace Kestrova::App::bootstrapper_road_test {

namespace {

using whole_app_road::WholeAppRoad;
namespace Keys = AppData::Settings::Keys;

// Launches with the launch count and readme version a test gives.
class BootstrapperRoadTest : public WholeAppRoad
{
protected:
    // The settings must be written between creating the application and launching it, because the
    // launch decides from them what to copy.
    void BeforeLaunch() override
    {
        const auto settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
        settings->Set(Keys::TimesLaunched, timesLaunched);
        // Without a value the key is not written at all, which is the state a first launch finds.
        if (storedReadme)
            settings->Set(Keys::LatestReadmeVersion, *storedReadme);
    }

    // The getting-started documents found in the local folder's store.
    QStringList GettingStartedCopies() const
    {
        const auto folders = app->Container()->Resolve<Services::IFileSystemService>()->AppData();
        const QDir store(QDir(folders->LocalState()->Path())
                             .filePath(QString::fromLatin1(
                                 Services::ApplicationFileStoreOperations::TempStoreRelativePath)));
        QStringList found;
        // Names are collected in the package's own order, so the result can be compared directly
        // with the package's list or with its beginning.
        for (const QString& name : app->Container()->Resolve<Services::IPackageService>()->GettingStartedFileNames())
            if (QFile::exists(store.filePath(name)))
                found << name;
        return found;
    }

    // The count before the launch, which adds one: 0 becomes 1 on a first launch, and 4 becomes 5.
    std::uint32_t timesLaunched = 0;
    std::optional<int32_t> storedReadme;
};

TEST_F(BootstrapperRoadTest, AFirstLaunchWithNoRecentFilesCopiesEveryGettingStartedDocument)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const auto package = app->Container()->Resolve<Services::IPackageService>();
    EXPECT_EQ(GettingStartedCopies(), package->GettingStartedFileNames());
    const auto settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
    // Besides copying, the launch has to store the package's readme version, or the next start
    // would find no record of this copy.
    EXPECT_EQ(settings->Get(Keys::LatestReadmeVersion), package->LatestReadmeVersion());
    EXPECT_EQ(settings->Get(Keys::TimesLaunched), 1u);
}

TEST_F(BootstrapperRoadTest, ALaterLaunchCopiesTheReadmeAloneAndOnlyWhenTheStoredOneIsOlder)
{
    timesLaunched = 4;
    storedReadme = 1;
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const auto package = app->Container()->Resolve<Services::IPackageService>();
    // The stored version 1 must be older than the package's. Otherwise no copy would be due and
    // the test would prove nothing.
    ASSERT_GT(package->LatestReadmeVersion(), 1);
    // The readme is the first name in the package's list, and mid(0, 1) keeps just that name as a
    // list of one.
    EXPECT_EQ(GettingStartedCopies(), package->GettingStartedFileNames().mid(0, 1)) << "the readme alone";
    const auto settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
    EXPECT_EQ(settings->Get(Keys::LatestReadmeVersion), package->LatestReadmeVersion());
    EXPECT_EQ(settings->Get(Keys::TimesLaunched), 5u);
}

TEST_F(BootstrapperRoadTest, ALaterLaunchWithTheCurrentReadmeCopiesNothing)
{
    timesLaunched = 4;
    // Must not be lower than the package's version, or a copy would be due. The final check
    // expects the same 1000, so a launch that copies nothing also leaves the stored version as it
    // was.
    storedReadme = 1000;
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_TRUE(GettingStartedCopies().isEmpty());
    EXPECT_EQ(app->Container()->Resolve<AppData::Settings::AppSettings>()->Get(Keys::LatestReadmeVersion), 1000);
}

} // namespace

} // namespace Kestrova::App::bootstrapper_road_test
