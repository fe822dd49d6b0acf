#include "Kv.App/Services/Metrics/MetricsRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Kestrova::Services::Metrics {

namespace {

const char* MetricsRegistryKindName(MetricKind kind)
{
    switch (kind) {
    case MetricKind::Counter: return "counter";
    case MetricKind::Gauge: return "gauge";
    case MetricKind::Timer: return "timer";
    case MetricKind::Histogram: return "histogram";
    }
    return "counter";
}

} // namespace

MetricsRegistry::Series& MetricsRegistry::SeriesOf(const MetricDefinition& metric, const MetricTags& tags)
{
    auto& entry = _metrics[metric.Name];
    entry.Definition = metric;
    MetricTags cut;
    QString key;
    for (const auto& [name, value] : tags) {
        cut.emplace_back(name, value.left(MaxTagValueLength));
        key += name + QLatin1Char('=') + cut.back().second + QLatin1Char('\n');
    }
    auto found = entry.AllSeries.find(key);
    if (found != entry.AllSeries.end())
        return found->second;
    if (!tags.empty() && entry.AllSeries.size() >= MaxSeries) {
        MetricTags other;
        for (const auto& [name, value] : tags)
            other.emplace_back(name, OtherSeries);
        auto& series = entry.AllSeries[OtherSeries];
        series.Tags = std::move(other);
        return series;
    }
    auto& series = entry.AllSeries[key];
    series.Tags = std::move(cut);
    return series;
}

void MetricsRegistry::Increment(const MetricDefinition& metric, const MetricTags& tags)
{
    std::lock_guard lock(_mutex);
    ++SeriesOf(metric, tags).Count;
}

void MetricsRegistry::SetGauge(const MetricDefinition& metric, double value)
{
    std::lock_guard lock(_mutex);
    auto& series = SeriesOf(metric, {});
    series.Value = value;
    series.Count = 1;
}

void MetricsRegistry::Record(const MetricDefinition& metric, double value, const MetricTags& tags)
{
    std::lock_guard lock(_mutex);
    auto& series = SeriesOf(metric, tags);
    series.Min = series.Count == 0 ? value : std::min(series.Min, value);
    series.Max = series.Count == 0 ? value : std::max(series.Max, value);
    series.Sum += value;
    ++series.Count;
}

std::size_t MetricsRegistry::SeriesCount(const QString& metricName) const
{
    std::lock_guard lock(_mutex);
    const auto found = _metrics.find(metricName);
    return found == _metrics.end() ? 0 : found->second.AllSeries.size();
}

QByteArray MetricsRegistry::ToJson(const MetricTags& globalTags) const
{
    std::lock_guard lock(_mutex);
    nlohmann::ordered_json root;
    auto& tags = root["tags"] = nlohmann::ordered_json::object();
    for (const auto& [name, value] : globalTags)
        tags[name.toStdString()] = value.toStdString();
    auto& metrics = root["metrics"] = nlohmann::ordered_json::array();
    for (const auto& [name, metric] : _metrics) {
        nlohmann::ordered_json item;
        item["name"] = name.toStdString();
        item["kind"] = MetricsRegistryKindName(metric.Definition.Kind);
        item["unit"] = metric.Definition.Unit.toStdString();
        auto& series = item["series"] = nlohmann::ordered_json::array();
        for (const auto& [key, s] : metric.AllSeries) {
            nlohmann::ordered_json one;
            auto& seriesTags = one["tags"] = nlohmann::ordered_json::object();
            for (const auto& [tag, value] : s.Tags)
                seriesTags[tag.toStdString()] = value.toStdString();
            one["count"] = s.Count;
            if (metric.Definition.Kind == MetricKind::Gauge)
                one["value"] = s.Value;
            if (metric.Definition.Kind == MetricKind::Timer || metric.Definition.Kind == MetricKind::Histogram) {
                one["sum"] = s.Sum;
                one["min"] = s.Min;
                one["max"] = s.Max;
            }
            series.push_back(std::move(one));
        }
        metrics.push_back(std::move(item));
    }
    return QByteArray::fromStdString(root.dump());
}

void MetricsRegistry::Reset()
{
    std::lock_guard lock(_mutex);
    _metrics.clear();
}

} // namespace Kestrova::Services::Metrics
