// A 200 MB PDF up and down through the document service against the same
// transfer by a plain network access manager, over the reference service.
// Goal: the services keep at least 0.8 of the plain throughput, and the
// process's resident memory stays within 64 MB of where it started.
#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/DocumentService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

#include "KvTesting/Cloud/ReferenceCloudService.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/SharedTaskWait.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QUuid>

#include <fstream>
#include <stdexcept>

namespace pdf_transfer_bench {

namespace {

using namespace Kestrova;
using Cloud::Services::DocumentService;
using Shared::Services::Storage::ByteStream;

// 209,715,200 bytes. The constructor writes the file in whole 1 MB blocks and the download
// benchmarks compare byte counts with this value exactly, so it must stay a multiple of the block
// size.
constexpr qint64 FileSize = qint64(200) * 1024 * 1024;
// Limits growth over Bench::StartResidentMb, not the total size of the process.
constexpr double ResidentLimitMb = 64;

// The second field of statm counts resident pages, so the total size in front of it has to be read
// first. With 4096-byte pages, 25,600 resident pages come out as 100 MB.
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
    // The setters drop their values: after SetNumberOfAvailableReleaseNotes(3) the getter still
    // answers 0.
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
    // Being noreturn lets the getters above call it in place of a return statement, even where
    // they must return a reference.
    [[noreturn]] static void Unused() { throw std::logic_error("not used by the bench"); }
};
#pragma GCC diagnostic pop

// A signed-in user without a sign-in flow. Bench's constructor fills UserId and Token, and the
// same token then serves the services and the plain requests for the whole run.
class BenchAuthentication final : public Cloud::Services::IAuthenticationService
{
public:
    std::optional<Cloud::Data::AuthenticatedUser> User() const override
    {
        // Built from UserId on each call, so an id assigned after construction is picked up.
        return Cloud::Data::AuthenticatedUser(UserId, {}, {}, {}, {}, {}, {});
    }
    Shared::Types::Async::SharedTask<Cloud::Services::AuthenticationResult> AuthenticateAsync(bool) override
    {
        co_return Cloud::Services::AuthenticationResult{};
    }
    Shared::Types::Async::SharedTask<QString> GetAccessToken() override { co_return Token; }
    Shared::Types::Async::SharedTask<bool> TryAutoLogin() override { co_return true; }
    // Leaves UserId and Token in place, so the user stays signed in even if a service asks to
    // clear the session.
    Shared::Types::Async::SharedTask<void> Clear() override { co_return; }

    QString UserId;
    QString Token;
};

class OnlineDevice final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    bool HasInternetConnection() const override { return true; }
};

// One reference service, one user and one 200 MB file for the whole run.
struct Bench
{
    // The static is built on the first call. The benchmarks call this before their timed loop, so
    // starting the service and writing the file are not measured. If the constructor throws, the
    // next call tries again.
    static Bench& Instance()
    {
        static Bench bench;
        return bench;
    }

    // Order matters here: the service must run before a user and token can be requested, the
    // identity and address are set before the transfers need them, and the memory baseline comes
    // last.
    Bench()
    {
        if (!Server.Start())
            throw std::runtime_error(Server.Error().toStdString());
        const QString userId = Server.AddUser(QStringLiteral("bench@example.test"), QStringLiteral("pw")).value(QStringLiteral("id")).toString();
        // Asks the reference service's test endpoint for a token for the new user, so no login has
        // to be performed.
        const auto answer = Server.Send("POST", QStringLiteral("/__test__/tokens"),
                                        QJsonDocument(QJsonObject{{QStringLiteral("userId"), userId}}).toJson());
        Auth->UserId = userId;
        Auth->Token = QJsonDocument::fromJson(answer.Body).object().value(QStringLiteral("accessToken")).toString();
        auto api = std::make_shared<Cloud::Services::ApiVersionService>(
            std::make_shared<ProductionEnvironment>(), Cloud::Services::CloudDeployment::Parse(Server.DeploymentJson()));
        // The plain transfers build their addresses from this same base, so both sides of the
        // comparison talk to one service.
        Base = api->GetFullUrl();
        auto device = std::make_shared<OnlineDevice>();
        Web = std::make_shared<Cloud::Services::WebService>(device, Auth, std::make_shared<BenchApp>(),
                                                            std::make_shared<AppData::User::AppCloudState>(device));
        Documents = std::make_shared<DocumentService>(Web, api);
        FilePath = Folder.filePath(QStringLiteral("large.pdf"));
        QFile file(FilePath);
        file.open(QIODevice::WriteOnly);
        // Can stay uninitialized because the loop below writes each byte.
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        // A fixed pattern, so the file is the same in each run. The shifted part changes every 512
        // bytes: byte 0 is 0, while byte 512 is 1.
        for (qsizetype i = 0; i < block.size(); ++i)
            block[i] = char((i * 131) ^ (i >> 9));
        // Replaces nine bytes with nine, which keeps the block at exactly 1 MB; another length
        // would change the file size.
        block.replace(0, 9, "%PDF-1.7\n");
        for (qint64 written = 0; written < FileSize; written += block.size()) {
            file.write(block);
            block[0] = '%';
            // Stores the number of the block just written, so block 1 carries 0, block 2 carries 1
            // and block 199 carries 198. Neighbouring blocks therefore differ.
            block[9] = char(written >> 20);
        }
        file.close();
        // Taken after the setup, so memory used by the services and by writing the file does not
        // count as growth.
        StartResidentMb = ResidentMegabytes();
    }

    class ProductionEnvironment final : public Cloud::Services::ICloudEnvironmentSetting
    {
    public:
        QString CloudEnvironment() const override { return Cloud::Services::ApiVersionService::ProductionEnvironment; }
    };

    // A fresh id of 32 hex digits per call keeps repeated uploads from being sent under the same
    // document id. UploadPlainly spells out the single page again in its JSON, so a change to the
    // page belongs in both places.
    Cloud::Data::UploadPdfDto Record() const
    {
        Cloud::Data::UploadPdfDto record;
        record.Id = QUuid::createUuid().toString(QUuid::Id128);
        Cloud::Data::UploadPdfPageDto page;
        page.Number = 1;
        page.Id = QStringLiteral("page-1");
        record.Pages.append(page);
        return record;
    }

    // The stream takes over the open file, and WaitFor blocks until the upload task is done.
    // Compression is off so that the file's bytes go out as they are, like in the plain upload.
    // Callers treat an empty id as failure.
    QString UploadThroughService()
    {
        auto file = std::make_unique<QFile>(FilePath);
        file->open(QIODevice::ReadOnly);
        auto stream = std::make_shared<ByteStream>(std::move(file));
        const auto answer = Kestrova::Testing::WaitFor(Documents->UploadPdf(
            stream, ::Kestrova::Enumerations::FileCompressionType::None, QStringLiteral("large"), Record(), {}, {}, {}));
        return answer.DocumentId;
    }

    // Runs an event loop until the reply is done. A reply that has already finished will not emit
    // the signal again, so waiting without the check would never end. Errors are left to the
    // caller.
    static void Finish(QNetworkReply* reply)
    {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
    }

    QString UploadPlainly()
    {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart filePart;
        filePart.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"file\"; filename=\"large\""));
        filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/pdf"));
        auto* file = new QFile(FilePath, multipart);
        file->open(QIODevice::ReadOnly);
        // Hands over the device rather than its contents, so the 200 MB are read while sending and
        // not loaded up front.
        filePart.setBodyDevice(file);
        multipart->append(filePart);
        const auto record = Record();
        QHttpPart dataPart;
        dataPart.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"data\""));
        dataPart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        dataPart.setBody(QJsonDocument(QJsonObject{{QStringLiteral("id"), record.Id},
                                                   {QStringLiteral("pages"), QJsonArray{QJsonObject{{QStringLiteral("number"), 1},
                                                                                                    {QStringLiteral("id"), QStringLiteral("page-1")}}}}})
                             .toJson());
        multipart->append(dataPart);
        QNetworkRequest request(QUrl(Base + QStringLiteral("/documents")));
        request.setRawHeader("Authorization", "Bearer " + Auth->Token.toUtf8());
        QNetworkReply* reply = Manager.post(request, multipart);
        // The multipart must live until the request ends. Now the reply owns the multipart, which
        // owns the file, so deleting the reply frees all three.
        multipart->setParent(reply);
        Finish(reply);
        const bool ok = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        // The id is the one generated here, not one read from the answer; an empty string signals
        // a network or HTTP error.
        return ok ? record.Id : QString();
    }

    // Counts the bytes and reuses one 1 MB buffer, so the document is never gathered in memory
    // here. A read of zero or less ends the loop.
    qint64 DownloadThroughService(const QString& id)
    {
        const auto stream = Kestrova::Testing::WaitFor(Documents->DownloadPdf(id));
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        qint64 total = 0;
        for (qint64 read; (read = stream->Read(buffer.data(), buffer.size())) > 0;)
            total += read;
        return total;
    }

    // Takes two requests: the first, with the token, returns JSON holding the address of the
    // content; the second fetches that address without the token. Both fall within the measured
    // time.
    qint64 DownloadPlainly(const QString& id)
    {
        QNetworkRequest address(QUrl(Base + QStringLiteral("/documents/") + id + QStringLiteral("/uri")));
        address.setRawHeader("Authorization", "Bearer " + Auth->Token.toUtf8());
        QNetworkReply* record = Manager.get(address);
        Finish(record);
        const QUrl uri(QJsonDocument::fromJson(record->readAll()).object().value(QStringLiteral("uri")).toString());
        record->deleteLater();
        QNetworkReply* reply = Manager.get(QNetworkRequest(uri));
        qint64 total = 0;
        // Draining the reply as data arrives keeps the whole file from piling up in its buffer.
        // Capturing the local total by reference works because Finish does not return before the
        // reply has finished.
        QObject::connect(reply, &QIODevice::readyRead, reply, [&] { total += reply->readAll().size(); });
        Finish(reply);
        // Picks up what was still buffered when the reply finished.
        total += reply->readAll().size();
        reply->deleteLater();
        return total;
    }

    // Members are destroyed in reverse order, so the service declared first outlives the clients
    // that talk to it.
    Kestrova::Testing::Cloud::ReferenceCloudService Server;
    QTemporaryDir Folder;
    QString FilePath;
    QString Base;
    std::shared_ptr<BenchAuthentication> Auth = std::make_shared<BenchAuthentication>();
    std::shared_ptr<Cloud::Services::WebService> Web;
    std::shared_ptr<DocumentService> Documents;
    QNetworkAccessManager Manager;
    double StartResidentMb = 0;
    // Id of the last upload through the service, shared between benchmarks: both downloads fetch
    // this document, and upload it first if it is still empty, as when a filter runs them alone.
    QString Uploaded;
};

// Growth is counted from the end of setup, so it includes what earlier benchmarks in the process
// left behind. Starting at 40 MB and standing at 110 MB gives 70, which marks the benchmark as
// failed.
void ReportResident(benchmark::State& state, const Bench& bench)
{
    const double growth = ResidentMegabytes() - bench.StartResidentMb;
    state.counters["resident_growth_mb"] = growth;
    if (growth > ResidentLimitMb)
        state.SkipWithError("resident memory grew by more than 64 MB");
}

void UploadThroughDocumentService(benchmark::State& state)
{
    auto& bench = Bench::Instance();
    for (auto _ : state)
        bench.Uploaded = bench.UploadThroughService();
    if (bench.Uploaded.isEmpty())
        state.SkipWithError("the upload failed");
    // Two iterations make 419,430,400 bytes, from which the library derives the throughput to set
    // against the plain upload.
    state.SetBytesProcessed(state.iterations() * FileSize);
    ReportResident(state, bench);
}
// Wall-clock time is used because a transfer mostly waits, which CPU time would not show.
BENCHMARK(UploadThroughDocumentService)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The yardstick for the upload. It leaves bench.Uploaded alone and does not check memory, since
// the limit applies to the services.
void UploadPlainNetworkAccessManager(benchmark::State& state)
{
    auto& bench = Bench::Instance();
    QString id;
    for (auto _ : state)
        id = bench.UploadPlainly();
    if (id.isEmpty())
        state.SkipWithError("the upload failed");
    state.SetBytesProcessed(state.iterations() * FileSize);
}
BENCHMARK(UploadPlainNetworkAccessManager)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void DownloadThroughDocumentService(benchmark::State& state)
{
    auto& bench = Bench::Instance();
    // Happens before the timed loop, so a needed upload does not slow the measured download.
    if (bench.Uploaded.isEmpty())
        bench.Uploaded = bench.UploadThroughService();
    qint64 received = 0;
    for (auto _ : state)
        received = bench.DownloadThroughService(bench.Uploaded);
    // Compares the size received in the last iteration, so a download cut short counts as an error
    // rather than as a fast result.
    if (received != FileSize)
        state.SkipWithError("the download was not whole");
    state.SetBytesProcessed(state.iterations() * FileSize);
    ReportResident(state, bench);
}
BENCHMARK(DownloadThroughDocumentService)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Fetches the same stored document as the service benchmark, so the two throughputs differ by the
// client path and not by the content.
void DownloadPlainNetworkAccessManager(benchmark::State& state)
{
    auto& bench = Bench::Instance();
    if (bench.Uploaded.isEmpty())
        bench.Uploaded = bench.UploadThroughService();
    qint64 received = 0;
    for (auto _ : state)
        received = bench.DownloadPlainly(bench.Uploaded);
    if (received != FileSize)
        state.SkipWithError("the download was not whole");
    state.SetBytesProcessed(state.iterations() * FileSize);
}
BENCHMARK(DownloadPlainNetworkAccessManager)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

} // namespace pdf_transfer_bench
