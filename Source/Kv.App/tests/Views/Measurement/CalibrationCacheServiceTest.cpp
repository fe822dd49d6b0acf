/*
 * Runs the calibration cache service against a real file in a temporary folder and checks both the
 * value Get returns and the exact bytes on disk. Make builds a service over the fixture's folder
 * and waits until it has initialized, so a later Make acts as a restart over whatever the earlier
 * one left. WriteFile puts hand-made content there before a start, and FileBytes reads the result
 * without going through the service. The last test sets reads on a worker against saves on the
 * test thread.
 */
#include "Kv.App/Views/Measurement/CalibrationCacheService.h"

#include "Kv.DataModel/Services/NewCacheService/CacheService.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace calibration_cache_service_test {

using Kestrova::Cloud::Data::CalibrationDto;
using Kestrova::Shared::Services::Storage::DirectoryWrapper;
using Kestrova::Shared::Services::Storage::StorageType;
using Kestrova::Shared::Types::Async::SharedTask;
using Kestrova::Shared::Types::Numerics::LengthUnit;
using Kestrova::Testing::WaitFor;
using Kestrova::Views::Measurement::CalibrationCacheService;

CalibrationDto Record(double from, LengthUnit fromUnit, double to, LengthUnit toUnit, double precision,
                      LengthUnit display)
{
    CalibrationDto dto;
    dto.FromUnit = fromUnit;
    dto.FromValue = from;
    dto.ToUnit = toUnit;
    dto.ToValue = to;
    dto.Precision = precision;
    dto.DisplayUnit = display;
    return dto;
}

class CalibrationCacheServiceTest : public ::testing::Test
{
protected:
    QString FilePath() const { return root.filePath(QStringLiteral("Calibration/DefaultCalibration.json")); }
    QByteArray FileBytes() const
    {
        QFile file(FilePath());
        // The marker tells a file that cannot be opened from an empty one, which is what a first
        // start leaves.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void WriteFile(const QByteArray& bytes) const
    {
        // QFile creates a file but not its folder, and before the first case no service has run to
        // make it. mkpath also succeeds when the folder already exists.
        QDir(root.path()).mkpath(QStringLiteral("Calibration"));
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    std::shared_ptr<CalibrationCacheService> Make() const
    {
        // Each instance gets its own CacheService and DirectoryWrapper, so two instances are
        // linked by the folder and not by a shared cache object.
        auto service = std::make_shared<CalibrationCacheService>(
            std::make_shared<Kestrova::Services::CacheService>(),
            std::make_shared<DirectoryWrapper>(root.path(), StorageType::LocalState));
        WaitFor(service->InitializationTask());
        return service;
    }

    QTemporaryDir root;
};

TEST_F(CalibrationCacheServiceTest, FirstStartMakesTheFolderAndAnEmptyFileAndHasNoDefault)
{
    const auto service = Make();
    EXPECT_TRUE(QFile::exists(FilePath()));
    // Zero bytes, not an empty list: "[]" is what Clear writes.
    EXPECT_EQ(FileBytes(), QByteArray());
    EXPECT_FALSE(WaitFor(service->Get()));
}

TEST_F(CalibrationCacheServiceTest, ASavedDefaultIsWrittenAsOneLineAndReadBack)
{
    const auto service = Make();
    int changes = 0;
    auto connection = service->Changed().Subscribe([&] { ++changes; });
    const auto custom = Record(1, LengthUnit::Millimeters, 100, LengthUnit::Millimeters, 2, LengthUnit::Millimeters);
    WaitFor(service->Save(custom));
    EXPECT_EQ(changes, 1);
    // The exact text is pinned: a list of one record, units by name, and whole numbers with a
    // trailing ".0".
    EXPECT_EQ(FileBytes(), QByteArray(R"([{"FromUnit":"Millimeters","FromValue":1.0,"ToUnit":"Millimeters",)"
                                      R"("ToValue":100.0,"Precision":2.0,"DisplayUnit":"Millimeters"}])"));
    EXPECT_EQ(WaitFor(service->Get()), custom);

    const auto imperial = Record(0.03125, LengthUnit::Inches, 1, LengthUnit::Feet, 5, LengthUnit::FeetFractionalInch);
    WaitFor(service->Save(imperial));
    EXPECT_EQ(FileBytes(), QByteArray(R"([{"FromUnit":"Inches","FromValue":0.03125,"ToUnit":"Feet","ToValue":1.0,)"
                                      R"("Precision":5.0,"DisplayUnit":"FeetFractionalInch"}])"));
    // Another instance reads what this one wrote.
    EXPECT_EQ(WaitFor(Make()->Get()), imperial);

    // Clear leaves an empty list rather than removing the file, and the change count stays at the
    // two saves.
    WaitFor(service->Clear());
    EXPECT_EQ(FileBytes(), QByteArray("[]"));
    EXPECT_FALSE(WaitFor(service->Get()));
    EXPECT_EQ(changes, 2) << "clearing announces nothing";
}

TEST_F(CalibrationCacheServiceTest, HandWrittenFilesAreReadOrRefusedWithoutFailing)
{
    struct Case
    {
        const char* name;
        const char* content;
        std::optional<CalibrationDto> expected;
    };
    // The display unit is Unknown because the first content below leaves the key out and the
    // second sets it to null.
    const auto mm = Record(1, LengthUnit::Millimeters, 50, LengthUnit::Millimeters, 2, LengthUnit::Unknown);
    // The first two contents must give the same record, so 5 is read as Millimeters. The others
    // must give no default without a throw; 1e999 is beyond the range of a double, which makes it
    // the infinite case.
    const Case cases[] = {
        {"two records, the first counts",
         R"([{"FromUnit":"Millimeters","FromValue":1,"ToUnit":"Millimeters","ToValue":50,"Precision":2},)"
         R"({"FromUnit":"Inches","FromValue":1,"ToUnit":"Feet","ToValue":10,"Precision":4}])",
         mm},
        {"a unit as its number, a null display unit",
         R"([{"FromUnit":5,"FromValue":1.0,"ToUnit":"Millimeters","ToValue":50.0,"Precision":2.0,"DisplayUnit":null}])",
         mm},
        {"not JSON", "[{\"FromUnit\":", std::nullopt},
        {"not a list", "{}", std::nullopt},
        {"a value that is no number", R"([{"FromUnit":5,"FromValue":"NaN","ToUnit":5,"ToValue":50,"Precision":2}])",
         std::nullopt},
        {"a real length of 0", R"([{"FromUnit":5,"FromValue":1,"ToUnit":5,"ToValue":0,"Precision":2}])", std::nullopt},
        {"an infinite page length", R"([{"FromUnit":5,"FromValue":1e999,"ToUnit":5,"ToValue":5,"Precision":2}])",
         std::nullopt},
        {"an empty list", "[]", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(QByteArray(c.content));
        const auto service = Make();
        const auto read = WaitFor(service->Get());
        // Presence is compared first, so a wrong refusal or a wrong acceptance fails here and the
        // optionals are read only when both hold a value.
        EXPECT_EQ(read.has_value(), c.expected.has_value());
        if (read && c.expected) {
            EXPECT_EQ(*read, *c.expected);
            EXPECT_EQ(read->DisplayUnit, LengthUnit::Unknown);
        }
        // The file stays as it was until a save replaces it.
        EXPECT_EQ(FileBytes(), QByteArray(c.content));
    }
    // The file still holds the last case's "[]" when this service starts.
    const auto service = Make();
    WaitFor(service->Save(mm));
    EXPECT_EQ(WaitFor(service->Get()), mm);
    EXPECT_EQ(FileBytes().count("FromUnit"), 1) << "only the new record is written";
}

TEST_F(CalibrationCacheServiceTest, ReadsOnAWorkerDuringSavesSeeWholeRecords)
{
    const auto service = Make();
    const auto a = Record(1, LengthUnit::Millimeters, 100, LengthUnit::Millimeters, 2, LengthUnit::Millimeters);
    const auto b = Record(0.25, LengthUnit::Inches, 1, LengthUnit::Feet, 4, LengthUnit::FeetFractionalInch);
    // The service and both records are parameters, not captures: a coroutine copies its parameters
    // into its frame, while captures would die with this temporary lambda at the end of the
    // statement.
    auto reader = [](std::shared_ptr<CalibrationCacheService> service, CalibrationDto a,
                     CalibrationDto b) -> SharedTask<int> {
        co_await Kestrova::Shared::Types::Async::ResumeOnThreadPool();
        int wrong = 0;
        for (int i = 0; i < 40; ++i) {
            auto getting = service->Get();
            const auto read = co_await std::move(getting);
            // An empty result is no error, since a read may come before the first save. A mixture
            // of the two records would match neither and be counted.
            if (read && !(*read == a) && !(*read == b))
                ++wrong;
        }
        co_return wrong;
    }(service, a, b);
    // Even rounds save b and odd ones a, so round 39 leaves a as the value the last check expects.
    for (int i = 0; i < 40; ++i)
        WaitFor(service->Save(i % 2 ? a : b));
    EXPECT_EQ(WaitFor(std::move(reader)), 0);
    EXPECT_EQ(WaitFor(service->Get()), a);
}

} // namespace calibration_cache_service_test
