// The report-issue dialog's attachments over a local help desk: three 20 MB
// logs copied, attached and uploaded after the "logs only" answer, and a
// cloud document's 50 MB of cached data copied, zipped, attached and
// uploaded after the "logs and document" answer. The counter
// LongestUIStallMs is the longest gap between ticks of a 1 ms timer on the
// UI thread from the answer to the last upload's end (goal: under 16 ms,
// printed beside it as GoalMs). The UI runs on the main thread.
#include "Services/Ticket/TicketDialogFakes.h"
#include "Services/Ticket/TicketFakes.h"
#include "Services/Ticket/TicketWaits.h"

#include "Kv.App/Services/Ticket/TicketDialog/TicketAttachmentViewModel.h"
#include "Kv.App/Services/Ticket/TicketDialog/TicketDialogViewModel.h"

#include "Kv.DataModel/Services/Ticket/TicketData.h"

#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include "KvTesting/TelemetryCollector.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace ticket_attachments_benchmark {

namespace {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Services::Ticket::Testing;
using Kestrova::Testing::TelemetryCollector;

constexpr qint64 LogBytes = 20'000'000;
constexpr int CloudFiles = 50;
constexpr qint64 CloudFileBytes = 1'000'000;
constexpr double GoalMs = 16;

// Text that deflate has to work at: lines of varying numbers.
QByteArray Filler(qint64 size, std::uint32_t seed)
{
    QByteArray bytes;
    bytes.reserve(size + 64);
    std::uint32_t x = seed | 1u;
    while (bytes.size() < size) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes += "{\"t\":" + QByteArray::number(x) + ",\"v\":" + QByteArray::number(x % 9973) + "}\n";
    }
    bytes.truncate(size);
    return bytes;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The cloud cache copies the document's files off the UI thread, as the
// shipped one does through its file wrappers.
class PoolRepository final : public ::Kestrova::Cloud::Testing::UnusedDataRepository
{
public:
    explicit PoolRepository(QString source) : _source(std::move(source)) {}

    SharedTask<void> CopyDocumentDataToDirectory(std::shared_ptr<Shared::Services::Storage::IDirectory> directory,
                                                 QString) override
    {
        const QString target = directory->Path();
        const QString source = _source;
        co_await Shared::Types::Async::ResumeOnThreadPool();
        const QDir from(source);
        for (const QString& name : from.entryList(QDir::Files))
            QFile::copy(from.filePath(name), QDir(target).filePath(name));
    }

private:
    QString _source;
};

// Counts the longest the UI thread went without serving a 1 ms timer.
class StallWatch
{
public:
    StallWatch()
    {
        _tick.setInterval(1);
        _tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_tick, &QTimer::timeout, [this] { Mark(); });
    }

    void Start()
    {
        _clock.start();
        _last = 0;
        _longest = 0;
        _tick.start();
    }
    double StopMs()
    {
        Mark();
        _tick.stop();
        return static_cast<double>(_longest) / 1e6;
    }
    double ElapsedSeconds() const { return static_cast<double>(_clock.nsecsElapsed()) / 1e9; }

private:
    void Mark()
    {
        const qint64 now = _clock.nsecsElapsed();
        _longest = std::max(_longest, now - _last);
        _last = now;
    }

    QTimer _tick;
    QElapsedTimer _clock;
    qint64 _last = 0;
    qint64 _longest = 0;
};

// Answers the upload question, then uploads every attachment as their
// views do once shown; true when each reached the help desk.
bool AttachAndUpload(TicketDialogWorld& world, const std::shared_ptr<Ticket::TicketDialog::TicketDialogViewModel>& dialog,
                     ManagedDialogResult answer, int expected)
{
    world.Dialogs->Managed.Answers = {answer};
    WaitTicket(dialog->Initialize());
    auto& attachments = dialog->AttachmentElement();
    if (attachments.Count() != expected)
        return false;
    for (int i = 0; i < attachments.Count(); ++i)
        attachments[i]->DoFileUpload();
    const bool ended = TicketUntil(
        [&] {
            for (int i = 0; i < attachments.Count(); ++i)
                if (attachments[i]->IsUploadRunning())
                    return false;
            return true;
        },
        120000);
    if (!ended)
        return false;
    for (int i = 0; i < attachments.Count(); ++i)
        if (attachments[i]->State() != Ticket::TicketDialog::AttachmentState::UploadCompleted)
            return false;
    return true;
}

TelemetryCollector::Reply Token()
{
    return {200, QByteArrayLiteral(R"({"upload":{"token":"tok"}})")};
}

void AttachThreeLogs(benchmark::State& state)
{
    StallWatch watch;
    double longest = 0;
    for (auto _ : state) {
        TelemetryCollector helpDesk;
        helpDesk.SetDefault(Token());
        TicketDialogWorld world(helpDesk.Address().chopped(1));
        for (int i = 1; i <= 3; ++i)
            Write(world.LogsFolder() + QStringLiteral("/Log2026010%1.dat").arg(i), Filler(LogBytes, 17u * i));
        auto dialog = world.Dialog(std::make_shared<TicketData>(Enumerations::TicketDialogType::Issue));

        watch.Start();
        const bool sent = AttachAndUpload(world, dialog, ManagedDialogResult::OptionButton1, 3);
        state.SetIterationTime(watch.ElapsedSeconds());
        longest = std::max(longest, watch.StopMs());

        if (!sent || helpDesk.BytesReceived() < 3 * LogBytes) {
            state.SkipWithError("the logs did not reach the help desk");
            return;
        }
        dialog->Deactivate();
        WaitTicket(dialog->CleanedUp());
    }
    state.counters["LongestUIStallMs"] = benchmark::Counter(longest);
    state.counters["GoalMs"] = benchmark::Counter(GoalMs);
}
BENCHMARK(AttachThreeLogs)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void ZipCloudData(benchmark::State& state)
{
    StallWatch watch;
    double longest = 0;
    for (auto _ : state) {
        TelemetryCollector helpDesk;
        helpDesk.SetDefault(Token());
        TicketDialogWorld world(helpDesk.Address().chopped(1));
        const QString cache = world.Folder.filePath(QStringLiteral("cloud-cache"));
        for (int i = 0; i < CloudFiles; ++i)
            Write(cache + QStringLiteral("/page-%1.json").arg(i), Filler(CloudFileBytes, 31u * (i + 1)));
        auto repository = std::make_shared<PoolRepository>(cache);
        auto services = world.Services();
        services.DataRepository = repository;
        auto host = std::make_shared<TicketHost>(QStringLiteral("Plans"), true, QStringLiteral("cloud-7"));
        auto dialog = std::make_shared<Ticket::TicketDialog::TicketDialogViewModel>(services, std::make_shared<TicketData>(host));

        watch.Start();
        const bool sent = AttachAndUpload(world, dialog, ManagedDialogResult::OptionButton1, 1);
        state.SetIterationTime(watch.ElapsedSeconds());
        longest = std::max(longest, watch.StopMs());

        if (!sent || helpDesk.BytesReceived() == 0) {
            state.SkipWithError("the cloud data did not reach the help desk");
            return;
        }
        dialog->Deactivate();
        WaitTicket(dialog->CleanedUp());
    }
    state.counters["LongestUIStallMs"] = benchmark::Counter(longest);
    state.counters["GoalMs"] = benchmark::Counter(GoalMs);
}
BENCHMARK(ZipCloudData)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace ticket_attachments_benchmark
