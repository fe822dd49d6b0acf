// A 200 MB PDF on its way to the reference service as an upload sends it:
// compressed by the upload's gzip stream (goal: at least 50 MB/s), sent by
// the upload step with the process's resident memory within 64 MB of where
// it started, and a cancel during the send honoured (goal: within 1 s). The
// PDF is made here.
#include "Services/DocumentOperations/UploadFakes.h"

#include "Kv.App/Services/DocumentOperations/GzipCompressor.h"
#include "Kv.App/Services/DocumentOperations/UploadHandler.h"
#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/DocumentDataService.h"
#include "Kv.Cloud/Services/DocumentService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"

#include "KvTesting/Cloud/ReferenceCloudService.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/SharedTaskWait.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace document_upload_bench {

namespace {

using namespace Kestrova;
using Shared::Services::Storage::ByteStream;

// Must stay a multiple of 1 MB: the PDF is written in whole 1 MB blocks, and both byte rates below
// assume the file is exactly this long, 209,715,200 bytes.
constexpr qint64 FileSize = qint64(200) * 1024 * 1024;
constexpr double ResidentLimitMb = 64;

// The first two numbers in statm are the total and the resident size, both in pages, so only the
// second one counts. A page is taken as 4096 bytes: 25,600 resident pages give 100 MB. If the file
// cannot be read, both stay 0 and so does the result.
double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * 4096.0 / (1024.0 * 1024.0);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Just enough of the app model to construct the web service and the model instance. Members with a
// plain answer return a constant and the setters drop their value, so nothing set here can be read
// back. The getters with nothing sensible to return throw through Unused, so an upload path that
// begins to need one fails at once.
class BenchApp final : public AppData::IAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    const std::shared_ptr<AppData::Configuration::IAppConfiguration>& Configuration() const override { Unused(); }
    const std::shared_ptr<AppData::Settings::AppSettings>& Settings() const override { Unused(); }
    const std::shared_ptr<AppData::IAppModelFeatureFlags>& FeatureFlags() const override { Unused(); }
    bool IsStartupComplete() const override { return true; }
    bool IsStartupDeferredTasksComplete() const override { return true; }
    int32_t NumberOfAvailableReleaseNotes() const override { return 0; }
    QString TermsAndConditionsUrl() const override { return {}; }
    ::Kestrova::Enumerations::MarketingScreen MarketingScreen() const override { Unused(); }
    bool IsXamlLayoutCycleExceptionFired() const override { return false; }
    bool IsSelectingDefaultApplication() const override { return false; }
    ::Kestrova::Enumerations::DistributionChannelType DistributionChannel() const override
    {
        return ::Kestrova::Enumerations::DistributionChannelType::Web;
    }
    QString MsixCampaignId() const override { return {}; }
    bool IsInkToShapeEnabled() const override { return false; }
    bool IsStoreAndShareAvailable() const override { return true; }
    bool IsWindowsStoreAvailable() const override { return false; }
    void SetStartupCompleted() override {}
    void SetStartupDeferredTasksCompleted() override {}
    void SetDistributionChannel(::Kestrova::Enumerations::DistributionChannelType channel) override {}
    void SetNumberOfAvailableReleaseNotes(int32_t count) override {}
    void SetTermsAndConditionsUrl(const QString& url) override {}
    void SetMarketingScreen(::Kestrova::Enumerations::MarketingScreen screen) override {}
    void SetMsixCampaignId(const QString& id) override {}
    void SetIsSelectingDefaultApplication(bool value) override {}
    void SetIsInkToShapeEnabled(bool value) override {}
    void SetXamlLayoutCycleExceptionFired() override {}

private:
    // Being noreturn lets the getters that return references have no return statement at all.
    [[noreturn]] static void Unused() { throw std::logic_error("not used by the bench"); }
};
#pragma GCC diagnostic pop

// A user who is already signed in. User builds its answer from UserId at each call and
// GetAccessToken hands out Token as it stands, so both fields must be filled before the first
// request. Bench does that once the server has issued them.
class BenchAuthentication final : public Cloud::Services::IAuthenticationService
{
public:
    std::optional<Cloud::Data::AuthenticatedUser> User() const override
    {
        return Cloud::Data::AuthenticatedUser(UserId, {}, {}, {}, {}, {}, {});
    }
    Shared::Types::Async::SharedTask<Cloud::Services::AuthenticationResult> AuthenticateAsync(bool) override
    {
        co_return Cloud::Services::AuthenticationResult{};
    }
    Shared::Types::Async::SharedTask<QString> GetAccessToken() override { co_return Token; }
    Shared::Types::Async::SharedTask<bool> TryAutoLogin() override { co_return true; }
    Shared::Types::Async::SharedTask<void> Clear() override { co_return; }

    QString UserId;
    QString Token;
};

class OnlineDevice final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    bool HasInternetConnection() const override { return true; }
};


// Only the environment's name is production; the deployment that Bench passes beside it is parsed
// from the reference server's own JSON.
class ProductionEnvironment final : public Cloud::Services::ICloudEnvironmentSetting
{
public:
    QString CloudEnvironment() const override { return Cloud::Services::ApiVersionService::ProductionEnvironment; }
};

// One reference service, one user, one 200 MB PDF and its gzip for the run.
struct Bench
{
    // Built by whichever benchmark asks first, before its timed loop, so making the PDF is never
    // part of a measurement. If the constructor throws, the static stays unbuilt and the next call
    // tries again.
    static Bench& Instance()
    {
        static Bench bench;
        return bench;
    }

    Bench()
    {
        if (!Server.Start())
            throw std::runtime_error(Server.Error().toStdString());
        const QString userId =
            Server.AddUser(QStringLiteral("bench@example.test"), QStringLiteral("pw")).value(QStringLiteral("id")).toString();
        // The token is requested for the id that AddUser returned, so the user has to exist before
        // this call.
        const auto answer = Server.Send("POST", QStringLiteral("/__test__/tokens"),
                                        QJsonDocument(QJsonObject{{QStringLiteral("userId"), userId}}).toJson());
        Auth->UserId = userId;
        Auth->Token = QJsonDocument::fromJson(answer.Body).object().value(QStringLiteral("accessToken")).toString();
        auto api = std::make_shared<Cloud::Services::ApiVersionService>(
            std::make_shared<ProductionEnvironment>(), Cloud::Services::CloudDeployment::Parse(Server.DeploymentJson()));
        auto device = std::make_shared<OnlineDevice>();
        auto cloud = std::make_shared<Testing::Uploads::UploadCloudState>(userId);
        auto web = std::make_shared<Cloud::Services::WebService>(device, Auth, std::make_shared<BenchApp>(), cloud);
        // Both settings files live in the temporary folder, so a run neither reads nor changes the
        // settings of the person running it.
        Settings = std::make_shared<AppData::Settings::AppSettings>(Folder.filePath(QStringLiteral("local.json")),
                                                                    Folder.filePath(QStringLiteral("roaming.json")));
        auto user = std::make_shared<AppData::User::AppUserState>();
        user->FinaliseConstruction(cloud, QStringLiteral("anonymous"));
        auto model = std::make_shared<AppData::AppModelInstance>(
            std::make_shared<BenchApp>(), std::make_shared<Services::Tools::ToolsState>(Settings), user,
            std::make_shared<AppData::Window::AppModelWindows>());
        // The handler, both document services' web service and the user state share the one cloud
        // object, so they all see the same signed-in state.
        Handler = std::make_shared<DocumentManagement::UploadHandler>(
            std::make_shared<Cloud::Services::DocumentService>(web, api),
            std::make_shared<Cloud::Services::DocumentDataService>(web, api, cloud, Settings),
            std::make_shared<Testing::Uploads::NoLogin>(), cloud, std::make_shared<Cloud::Services::DashboardDownloads>(),
            std::make_shared<Cloud::DashboardRepository>(), std::make_shared<Services::DashboardHosts>(),
            std::make_shared<Testing::RecordingDialogs>(), std::make_shared<Services::DashboardRecentFiles>(),
            std::make_shared<Services::DashboardFileSystem>(), std::make_shared<Testing::Uploads::PromptedSaves>(),
            model);

        PdfPath = Folder.filePath(QStringLiteral("large.pdf"));
        GzipPath = Folder.filePath(QStringLiteral("large.gz"));
        QFile file(PdfPath);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("the bench PDF cannot be written");
        // Page-content-like text with a varying number, as compressible as a real PDF's streams.
        QByteArray block;
        for (int line = 0; block.size() < 1024 * 1024; ++line)
            block += QByteArray("q 0.5 0 0 0.5 ") + QByteArray::number(line * 37 % 9973) + " 72 cm /Im" +
                     QByteArray::number(line % 17) + " Do Q BT /F1 12 Tf (" + QByteArray::number(line * 7919) + ") Tj ET\n";
        block.truncate(1024 * 1024);
        // Nine bytes replace nine bytes, so the block stays exactly 1 MB long.
        block.replace(0, 9, "%PDF-1.7\n");
        // 200 passes over the same block, so only 1 MB of the PDF is held in memory. The repeats
        // do not make it unrealistically compressible, because gzip looks back only 32 KB and the
        // previous copy is 1 MB away.
        for (qint64 written = 0; written < FileSize; written += block.size()) {
            file.write(block);
            // The byte after the header changes between blocks: the second block carries '0', the
            // third '1', and after '9' it starts again at '0'.
            block[9] = char('0' + (written >> 20) % 10);
        }
        file.close();
        // Taken last, so the server, the services and whatever making the PDF left behind belong
        // to the baseline and not to the growth.
        StartResidentMb = ResidentMegabytes();
    }

    std::shared_ptr<Shared::Services::Storage::IFile> File(const QString& path) const
    {
        return std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External);
    }
    // New ids at each call, so every iteration uploads a new document instead of sending an
    // earlier one again.
    static Cloud::Data::UploadPdfDto Record()
    {
        Cloud::Data::UploadPdfDto record;
        record.Id = Cloud::Data::NewCloudId();
        Cloud::Data::UploadPdfPageDto page;
        page.Number = 1;
        page.Id = Cloud::Data::NewCloudId();
        record.Pages.append(page);
        return record;
    }

    // Members are destroyed in reverse order: the handler is released first, then the folder
    // deletes its files, and the server goes last. Keep Server at the top so that it outlives what
    // talks to it.
    Testing::Cloud::ReferenceCloudService Server;
    QTemporaryDir Folder;
    QString PdfPath;
    QString GzipPath;
    std::shared_ptr<BenchAuthentication> Auth = std::make_shared<BenchAuthentication>();
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<DocumentManagement::UploadHandler> Handler;
    double StartResidentMb = 0;
};

// Growth is measured from the one baseline in Bench, not from the start of the calling benchmark,
// so memory kept by an earlier benchmark counts in a later one too. With a baseline of 90 MB, 130
// MB now is a growth of 40 and passes, while 160 MB is 70 and marks the run as failed.
void ReportResident(benchmark::State& state, const Bench& bench)
{
    const double growth = ResidentMegabytes() - bench.StartResidentMb;
    state.counters["resident_growth_mb"] = growth;
    if (growth > ResidentLimitMb)
        state.SkipWithError("resident memory grew by more than 64 MB");
}

// Besides measuring, this leaves the compressed copy at GzipPath that UploadOfTheCompressedPdf
// sends.
void GzipOfTheUpload(benchmark::State& state)
{
    auto& bench = Bench::Instance();
    for (auto _ : state) {
        auto source = std::make_unique<QFile>(bench.PdfPath);
        auto target = std::make_unique<QFile>(bench.GzipPath);
        // WriteOnly empties an existing target, so the second iteration writes the whole gzip
        // again rather than adding to the first.
        if (!source->open(QIODevice::ReadOnly) || !target->open(QIODevice::WriteOnly))
            state.SkipWithError("the bench files cannot be opened");
        // The streams take over the files and end with the iteration, so the next iteration opens
        // its own pair.
        ByteStream in(std::move(source));
        ByteStream out(std::move(target));
        DocumentManagement::GzipCompressor::Compress(in, out);
    }
    // Counts PDF bytes going in, not gzip bytes coming out: two iterations in 8 s are 400 MB, or
    // 50 MB/s.
    state.SetBytesProcessed(state.iterations() * FileSize);
    ReportResident(state, bench);
}
// Real time makes the rate a wall-clock one. Benchmarks run in the order they are registered, so
// this one has to stay above the upload that needs its output.
BENCHMARK(GzipOfTheUpload)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void UploadOfTheCompressedPdf(benchmark::State& state)
{
    auto& bench = Bench::Instance();
    // A filter can select this benchmark without the gzip one, and then there is no file to send.
    if (!QFile::exists(bench.GzipPath)) {
        state.SkipWithError("no compressed copy: run GzipOfTheUpload first");
        return;
    }
    bool uploaded = true;
    for (auto _ : state) {
        // The file is compressed already and is passed with the matching GZip type, so the send is
        // timed apart from the compression.
        const auto answer = Testing::WaitFor(bench.Handler->UploadDocument(
            bench.File(bench.GzipPath), Enumerations::FileCompressionType::GZip, QStringLiteral("large"), Bench::Record(),
            Cloud::Data::NewCloudId(), {}, {}));
        uploaded = uploaded && answer.has_value();
    }
    if (!uploaded)
        state.SkipWithError("the upload failed");
    // The rate is in bytes of the original PDF, which makes it comparable with the gzip rate; the
    // bytes actually sent are fewer.
    state.SetBytesProcessed(state.iterations() * FileSize);
    ReportResident(state, bench);
}
BENCHMARK(UploadOfTheCompressedPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Sends the uncompressed PDF, so that there is a long transfer to interrupt, and reports the
// slowest cancel rather than an average: 300 ms and 1,200 ms give 1,200 and fail the goal.
void CancelDuringTheSend(benchmark::State& state)
{
    auto& bench = Bench::Instance();
    double longest = 0;
    for (auto _ : state) {
        std::stop_source stop;
        // Atomic because the progress callback may run on another thread than the loop that reads
        // it.
        std::atomic<int> percent = 0;
        auto upload = bench.Handler->UploadDocument(bench.File(bench.PdfPath), Enumerations::FileCompressionType::None,
                                                    QStringLiteral("large"), Bench::Record(), Cloud::Data::NewCloudId(),
                                                    [&percent](int value) { percent = value; }, stop.get_token());
        QDeadlineTimer started(60000);
        // Waits until at least 5 percent is reported, so that the cancel lands in the middle of
        // the send. Events are pumped meanwhile, as this thread would otherwise hold up any work
        // queued to it. An upload that ends early, or 60 s without progress, also ends the wait.
        while (percent.load() < 5 && !upload.IsCompleted() && !started.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QElapsedTimer sinceCancel;
        // Started before the request because stop callbacks run inside request_stop, and their
        // time belongs to the cancel.
        sinceCancel.start();
        stop.request_stop();
        // Far beyond the 1 s goal, so a slow cancel is still measured: one of 1,400 ms shows up in
        // cancel_ms, and only one past 20 s is reported as not ending.
        QDeadlineTimer ending(20000);
        while (!upload.IsCompleted() && !ending.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, double(sinceCancel.elapsed()));
        if (!upload.IsCompleted())
            state.SkipWithError("the cancelled upload did not end");
    }
    state.counters["cancel_ms"] = longest;
    if (longest > 1000)
        state.SkipWithError("a cancel took longer than 1 s");
}
BENCHMARK(CancelDuringTheSend)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

} // namespace document_upload_bench
