#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace Kestrova::Services::Metrics {

enum class MetricKind
{
    Counter,
    Gauge,
    Timer,
    Histogram,
};

struct MetricDefinition
{
    MetricKind Kind;
    QString Name;
    QString Unit;
};

using MetricTags = std::vector<std::pair<QString, QString>>;

// The application's metrics: counters, a gauge, timers and a histogram, each
// kept per set of tags. Messages make tags, so the series of one metric are
// bounded: past MaxSeries the rest count under "(other)", and tag values are
// cut to MaxTagValueLength.
class MetricsRegistry
{
public:
    static constexpr std::size_t MaxSeries = 200;
    static constexpr qsizetype MaxTagValueLength = 125;
    static inline const QString OtherSeries = QStringLiteral("(other)");

    static MetricDefinition AppCrash() { return {MetricKind::Counter, QStringLiteral("AppCrash"), QStringLiteral("calls")}; }
    static MetricDefinition AppStartup() { return {MetricKind::Gauge, QStringLiteral("AppStartup"), QStringLiteral("Milliseconds")}; }
    static MetricDefinition UploadDocument() { return {MetricKind::Timer, QStringLiteral("UploadDocument"), QStringLiteral("calls")}; }
    static MetricDefinition OpenDocument() { return {MetricKind::Timer, QStringLiteral("OpenDocument"), QStringLiteral("calls")}; }
    static MetricDefinition OpenDocumentFileSize()
    {
        return {MetricKind::Histogram, QStringLiteral("OpenDocument.FileSize"), QStringLiteral("B")};
    }
    static MetricDefinition WarningCounter() { return {MetricKind::Counter, QStringLiteral("Warnings"), QStringLiteral("warn")}; }
    static MetricDefinition UploadCounter() { return {MetricKind::Counter, QStringLiteral("UploadAttempts"), QStringLiteral("calls")}; }
    static MetricDefinition ErrorCounter() { return {MetricKind::Counter, QStringLiteral("Errors"), QStringLiteral("err")}; }
    static MetricDefinition ExceptionCounter() { return {MetricKind::Counter, QStringLiteral("Exceptions"), QStringLiteral("err")}; }
    static MetricDefinition UnhandledExceptionCounter()
    {
        return {MetricKind::Counter, QStringLiteral("UnhandledExceptions"), QStringLiteral("err")};
    }

    void Increment(const MetricDefinition& metric, const MetricTags& tags = {});
    void SetGauge(const MetricDefinition& metric, double value);
    // A timer's duration in milliseconds, or a histogram's value.
    void Record(const MetricDefinition& metric, double value, const MetricTags& tags = {});

    std::size_t SeriesCount(const QString& metricName) const;
    // One JSON object: the global tags and every metric with its series.
    QByteArray ToJson(const MetricTags& globalTags) const;
    void Reset();

private:
    struct Series
    {
        MetricTags Tags;
        // Counted under the shared lock by writers on many threads.
        std::atomic<std::uint64_t> Count{0};
        double Value = 0;
        double Sum = 0;
        double Min = 0;
        double Max = 0;
    };
    struct Metric
    {
        MetricDefinition Definition;
        std::map<QString, MetricsRegistry::Series> AllSeries;
    };

    // The cut tags of a series and the text it is found by.
    struct SeriesKey
    {
        MetricTags Tags;
        QString Text;
    };

    static SeriesKey KeyOf(const MetricTags& tags);
    // The series a key counts in, if it exists already; under either lock.
    Series* Existing(const QString& metricName, const SeriesKey& key);
    Series& SeriesOf(const MetricDefinition& metric, SeriesKey&& key);

    // Shared by writers that count in a series that exists, held alone to
    // add a series or to record a value.
    mutable std::shared_mutex _mutex;
    std::map<QString, Metric> _metrics;
};

} // namespace Kestrova::Services::Metrics
