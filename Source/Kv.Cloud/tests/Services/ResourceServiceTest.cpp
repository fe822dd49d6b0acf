/*
 * Checks how a page's image resources are downloaded, decoded, kept in memory, announced and
 * forgotten. Ensuring an image asks the download service, which puts bytes in the repository; the
 * service then decodes them, keeps the picture for GetImage and raises ResourceAdded. The
 * downloads are scripted, and time is virtual, so pauses between attempts are tested to the
 * millisecond without waiting. The time source and the logger are global, so the fixture installs
 * them before a service is made and restores them afterwards.
 */
#include "Kv.Cloud/Services/ResourceService.h"

#include "Services/CloudCacheFixture.h"
#include "Services/ScriptedDownloadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>

namespace Kestrova::Cloud::Services {
namespace resource_service_test {

namespace {

using namespace std::chrono_literals;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;
using Testing::Png;
using Testing::ScriptedDownloadService;

// The CRC-32 that PNG chunks use, worked out bit by bit without a table; speed does not matter for
// 17 bytes.
std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        // The subtraction gives a mask of all ones when the lowest bit is set and zero otherwise,
        // so the polynomial is applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG whose header claims the given size: decoding it honestly
// would take far more memory than any page picture.
QByteArray PngClaiming(std::uint32_t width, std::uint32_t height)
{
    // Starts from a real 1 by 1 picture, so apart from the size and its checksum the file stays as
    // the encoder wrote it.
    QByteArray bytes = Png(1, 1);
    auto put = [&](int at, std::uint32_t value) {
        // PNG numbers are big-endian: 60000 is 0xEA60 and is written as 00 00 EA 60.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (24 - 8 * i)) & 0xff);
    };
    // The 8-byte signature, the chunk's 4-byte length and its 4-byte type put the width at 16 and
    // the height at 20. The checksum at 29 covers the type and 13 bytes of data, 17 bytes from 12,
    // so it must be computed after both sizes are in place. A wrong one could get the file refused
    // for its checksum and not for its size.
    put(16, width);
    put(20, height);
    put(29, Crc32(bytes.mid(12, 17)));
    return bytes;
}

class ResourceServiceTest : public Testing::CloudCacheFixture
{
protected:
    void SetUp() override
    {
        CloudCacheFixture::SetUp();
        // The previous time source is kept so that TearDown can put it back for tests that run
        // later in the same process.
        _previousTime = TimeSource::SetCurrent(Time);
        Logger::Attach(Log);
    }
    void TearDown() override
    {
        Logger::Detach(Log);
        TimeSource::SetCurrent(_previousTime);
        CloudCacheFixture::TearDown();
    }

    std::shared_ptr<ResourceService> MakeService()
    {
        // Uses whatever Downloads points to at this moment, so a test that replaces it must do so
        // before calling this.
        auto service = std::make_shared<ResourceService>(Repository, Downloads, QStringLiteral("doc"),
                                                         QStringLiteral("page"));
        // A test may make several services, and they all report into the same Added list. Tests
        // that do so compare with an earlier count or expect none at all.
        _added.emplace_back(service->ResourceAdded.Subscribe(
            [this](const std::shared_ptr<IResourceService>& sender, const QString& id) {
                // The event may be raised on another thread than the test's, so Added is written
                // and counted under the mutex.
                std::lock_guard lock(_mutex);
                Added.emplace_back(sender.get(), id);
            }));
        return service;
    }
    // Stores the bytes as the download of that resource would.
    void StoreOnDownload(const QString& resourceId, QByteArray bytes)
    {
        // Captures by value, as the function stays in Downloads after this call has returned. A
        // request for another id succeeds but stores nothing.
        Downloads->Do = [repository = Repository, resourceId, bytes](const CloudResource& resource) -> SharedTask<void> {
            if (resource.ResourceId == resourceId) {
                // The store is awaited before the download ends, so the bytes are in the
                // repository when the service looks for them.
                auto storing = repository->SetResource(resourceId, bytes);
                co_await std::move(storing);
            }
        };
    }
    // Ensures, keeping a failure as its message.
    std::optional<QString> Ensure(ResourceService& service, const QString& resourceId)
    {
        // An empty result means only that nothing was thrown. A call that was skipped during a
        // pause gives it too, so tests look at GetImage or Requests as well.
        try {
            Wait(service.EnsureImageResource(resourceId, QStringLiteral("annot-") + resourceId));
            return std::nullopt;
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
    std::size_t AddedCount()
    {
        std::lock_guard lock(_mutex);
        return Added.size();
    }
    std::size_t Requests() const { return Downloads->Requests().size(); }

    std::shared_ptr<ScriptedDownloadService> Downloads = std::make_shared<ScriptedDownloadService>();
    // This clock moves only through Advance, which makes the edges of a pause exact.
    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<RecordingLoggingService> Log = std::make_shared<RecordingLoggingService>();
    // The sender is kept as a bare pointer for comparing identity, not for use.
    std::vector<std::pair<const IResourceService*, QString>> Added;

private:
    std::mutex _mutex;
    std::vector<Shared::Types::Framework::EventConnection> _added;
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previousTime;
};

TEST_F(ResourceServiceTest, RefusesAMissingCacheOrDownloadServiceByName)
{
    EXPECT_THROW(ResourceService(nullptr, Downloads, "d", "p"), Shared::Diagnostics::ArgumentNullException);
    // The exception is caught by hand because its parameter name is to be checked, to show that
    // the download service was blamed and not the cache.
    try {
        ResourceService(Repository, nullptr, "d", "p");
        FAIL() << "no download service was accepted";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("downloadService"));
    }
}

TEST_F(ResourceServiceTest, DownloadsAMissingImageOnceAnnouncesItAndKeepsItForLaterRenders)
{
    auto service = MakeService();
    StoreOnDownload(QStringLiteral("r1"), Png(4, 3));
    EXPECT_TRUE(service->GetImage(QStringLiteral("r1")).isNull()) << "never loaded";

    EXPECT_EQ(Ensure(*service, QStringLiteral("r1")), std::nullopt);

    ASSERT_EQ(Requests(), 1u);
    // The annotation id is the one Ensure derives from the resource id: r1 gives annot-r1.
    EXPECT_EQ(Downloads->Requests()[0],
              CloudResource::CreateAnnotationDownloadResource("doc", "page", "r1", "annot-r1"));
    EXPECT_EQ(service->GetImage(QStringLiteral("r1")).size(), QSize(4, 3));
    ASSERT_EQ(AddedCount(), 1u);
    EXPECT_EQ(Added[0].first, service.get());
    EXPECT_EQ(Added[0].second, QStringLiteral("r1"));

    EXPECT_EQ(Ensure(*service, QStringLiteral("r1")), std::nullopt);
    EXPECT_EQ(Requests(), 1u) << "an image in hand is not asked for again";
    EXPECT_EQ(AddedCount(), 1u) << "nor announced again";
}

TEST_F(ResourceServiceTest, AFailedDownloadAddsNothingAndIsAskedForAgainOnlyAfterAPause)
{
    struct Case
    {
        const char* Name;
        bool Fails;
        std::optional<QByteArray> Stored;
        // A download that stores nothing is no exception for the caller, yet it starts the same
        // pause as the cases that throw.
        bool Throws;
    };
    // The last row claims 60000 by 60000, which is 3.6 billion pixels, or over 14 GB at four bytes
    // each. It must be refused, not allocated.
    const Case cases[] = {
        {"the download fails", true, std::nullopt, true},
        {"nothing is stored", false, std::nullopt, false},
        {"the bytes are no picture", false, QByteArray("not a picture"), true},
        {"the picture is too large to decode", false, PngClaiming(60000, 60000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The name with dashes serves as the id, so the cases do not meet each other's bytes in
        // the shared repository.
        const QString id = QString::fromLatin1(c.Name).replace(QLatin1Char(' '), QLatin1Char('-'));
        // A new download service starts its request count at zero for each case.
        Downloads = std::make_shared<ScriptedDownloadService>();
        Downloads->Fails = c.Fails;
        if (c.Stored)
            StoreOnDownload(id, *c.Stored);
        auto service = MakeService();
        const std::size_t addedBefore = AddedCount();

        EXPECT_EQ(Ensure(*service, id).has_value(), c.Throws);
        EXPECT_TRUE(service->GetImage(id).isNull());
        EXPECT_EQ(AddedCount(), addedBefore) << "nothing announced";
        EXPECT_EQ(Requests(), 1u);

        EXPECT_EQ(Ensure(*service, id), std::nullopt) << "a render during the pause asks nothing";
        // At 999 ms the pause still holds, and one more millisecond ends it.
        Time->Advance(999ms);
        EXPECT_EQ(Ensure(*service, id), std::nullopt);
        EXPECT_EQ(Requests(), 1u);
        Time->Advance(1ms);
        EXPECT_EQ(Ensure(*service, id).has_value(), c.Throws);
        EXPECT_EQ(Requests(), 2u) << "asked again after 1 s";
        // The second pause is counted from the second failure: 1999 ms are still too early and
        // 2000 ms are enough.
        Time->Advance(1999ms);
        Ensure(*service, id);
        EXPECT_EQ(Requests(), 2u) << "the second pause is 2 s";
        Time->Advance(1ms);
        Ensure(*service, id);
        EXPECT_EQ(Requests(), 3u);
    }
}

TEST_F(ResourceServiceTest, ThePauseDoublesUpToAMinuteAndASuccessEndsIt)
{
    auto service = MakeService();
    const QString id = QStringLiteral("r1");
    // With no action set, a download ends without storing anything, so each attempt counts as
    // failed.
    Downloads->Do = {};
    std::size_t asked = 0;
    // Doubling 32 s would give 64 s, which is cut to 60 s; the second 60 shows that it stays
    // there.
    for (const auto pause : {1s, 2s, 4s, 8s, 16s, 32s, 60s, 60s}) {
        SCOPED_TRACE(testing::Message() << "pause of " << pause.count() << " s");
        Ensure(*service, id);
        EXPECT_EQ(Requests(), ++asked);
        // Each round asks once, finds silence one millisecond before the pause ends, and steps
        // onto its end, where the next round asks again.
        Time->Advance(pause - 1ms);
        Ensure(*service, id);
        EXPECT_EQ(Requests(), asked) << "still waiting";
        Time->Advance(1ms);
    }

    StoreOnDownload(id, Png(2, 2));
    EXPECT_EQ(Ensure(*service, id), std::nullopt);
    EXPECT_FALSE(service->GetImage(id).isNull());

    // Once it was had, a later failure starts from the first pause again.
    service->RemoveResource(id);
    Downloads->Fails = true;
    // The first call fails and starts a pause, and the second is made 1 s later. Both must reach
    // the download service; had the minute's pause been kept, only one would.
    const std::size_t before = Requests();
    EXPECT_NE(Ensure(*service, id), std::nullopt);
    Time->Advance(1s);
    Ensure(*service, id);
    EXPECT_EQ(Requests(), before + 2);
}

TEST_F(ResourceServiceTest, TwoLoadsAtOnceKeepTheFirstImageAndBothAnnounceIt)
{
    auto service = MakeService();
    StoreOnDownload(QStringLiteral("r1"), Png(5, 5));
    // Holding the downloads keeps both loads waiting at the same point, so neither can find the
    // other's image when it starts.
    Downloads->Held = true;
    auto first = service->EnsureImageResource(QStringLiteral("r1"), QStringLiteral("a"));
    auto second = service->EnsureImageResource(QStringLiteral("r1"), QStringLiteral("a"));
    ASSERT_TRUE(WaitUntil([&] { return Downloads->HeldCount() == 2; }));
    Downloads->Release();
    Wait(first);
    Wait(second);
    EXPECT_EQ(service->GetImage(QStringLiteral("r1")).size(), QSize(5, 5));
    EXPECT_EQ(AddedCount(), 2u) << "each caller is told";
}

TEST_F(ResourceServiceTest, SetResourceDecodesHeldBytesQuietlyAndLogsWhatDoesNotDecode)
{
    struct Case
    {
        const char* Name;
        std::shared_ptr<Shared::Services::Storage::ByteStream> Stream;
        std::optional<QSize> Image;
    };
    const Case cases[] = {
        {"a picture", Shared::Services::Storage::ByteStream::FromBytes(Png(6, 2)), QSize(6, 2)},
        {"no picture", Shared::Services::Storage::ByteStream::FromBytes("<svg"), std::nullopt},
        {"an empty stream", Shared::Services::Storage::ByteStream::FromBytes(), std::nullopt},
        {"no stream", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto service = MakeService();
        // The log is shared by the cases, so the entries of the previous one are cleared before
        // counting.
        Log->Entries.clear();
        // Bytes that cannot be decoded, an empty stream and a null one are not errors for the
        // caller; they show up as one logged error each and leave no image.
        EXPECT_NO_THROW(Wait(service->SetResource(QStringLiteral("held"), c.Stream)));
        const QImage image = service->GetImage(QStringLiteral("held"));
        EXPECT_EQ(image.isNull() ? std::nullopt : std::optional(image.size()), c.Image);
        EXPECT_EQ(AddedCount(), 0u) << "SetResource announces nothing";
        const auto logged = std::count_if(Log->Entries.begin(), Log->Entries.end(), [](const auto& entry) {
            return entry.IsError && entry.OtherInfo == QStringLiteral("Failed to set resource") && entry.Properties &&
                   entry.Properties->Value(QStringLiteral("resourceId")) == QStringLiteral("held");
        });
        EXPECT_EQ(logged, c.Image ? 0 : 1);
    }
    EXPECT_EQ(Requests(), 0u) << "held bytes need no download";
}

TEST_F(ResourceServiceTest, AnImageInHandIsNeitherReplacedNorDownloadedAgain)
{
    auto service = MakeService();
    Wait(service->SetResource(QStringLiteral("r1"), Shared::Services::Storage::ByteStream::FromBytes(Png(3, 3, Qt::red))));
    // The second picture has another size, so the size alone tells which of the two was kept.
    Wait(service->SetResource(QStringLiteral("r1"), Shared::Services::Storage::ByteStream::FromBytes(Png(7, 7, Qt::blue))));
    EXPECT_EQ(service->GetImage(QStringLiteral("r1")).size(), QSize(3, 3)) << "the first stays";
    EXPECT_EQ(Ensure(*service, QStringLiteral("r1")), std::nullopt);
    EXPECT_EQ(Requests(), 0u);
    EXPECT_EQ(AddedCount(), 0u);
}

TEST_F(ResourceServiceTest, RemoveForgetsOnlyTheGivenImageAndANewLoadFetchesItAgain)
{
    auto service = MakeService();
    Wait(service->SetResource(QStringLiteral("a"), Shared::Services::Storage::ByteStream::FromBytes(Png(1, 1))));
    Wait(service->SetResource(QStringLiteral("b"), Shared::Services::Storage::ByteStream::FromBytes(Png(1, 1))));

    // Removing an id that was never loaded does nothing.
    EXPECT_NO_THROW(service->RemoveResource(QStringLiteral("never-loaded")));
    service->RemoveResource(QStringLiteral("a"));

    EXPECT_TRUE(service->GetImage(QStringLiteral("a")).isNull());
    EXPECT_FALSE(service->GetImage(QStringLiteral("b")).isNull());
    // The download offers 2 by 2 where the removed picture was 1 by 1, so the size shows that the
    // new one was really fetched.
    StoreOnDownload(QStringLiteral("a"), Png(2, 2));
    EXPECT_EQ(Ensure(*service, QStringLiteral("a")), std::nullopt);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(service->GetImage(QStringLiteral("a")).size(), QSize(2, 2));
}

TEST_F(ResourceServiceTest, DisposeTwiceIsHarmlessAndNothingIsHandedOutOrLoadedAfterIt)
{
    auto service = MakeService();
    Wait(service->SetResource(QStringLiteral("a"), Shared::Services::Storage::ByteStream::FromBytes(Png(1, 1))));
    StoreOnDownload(QStringLiteral("late"), Png(2, 2));
    Downloads->Held = true;
    // This load is held inside its download while the service is disposed, and ends only after
    // that. It must finish without an exception, an image or an announcement.
    auto late = service->EnsureImageResource(QStringLiteral("late"), QStringLiteral("x"));
    ASSERT_TRUE(WaitUntil([&] { return Downloads->HeldCount() == 1; }));

    service->Dispose();
    EXPECT_NO_THROW(service->Dispose());
    Downloads->Release();
    EXPECT_NO_THROW(Wait(late));

    EXPECT_TRUE(service->GetImage(QStringLiteral("a")).isNull());
    EXPECT_TRUE(service->GetImage(QStringLiteral("late")).isNull()) << "a load that ends after disposal is dropped";
    EXPECT_EQ(AddedCount(), 0u);
    Wait(service->EnsureImageResource(QStringLiteral("b"), QStringLiteral("y")));
    // The one request is the held one from before the disposal; the call for b added none.
    EXPECT_EQ(Requests(), 1u) << "a disposed service downloads nothing";
}

} // namespace
} // namespace resource_service_test
} // namespace Kestrova::Cloud::Services
