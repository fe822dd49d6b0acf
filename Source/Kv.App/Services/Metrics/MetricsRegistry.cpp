/*
 * Collects metric values in memory and writes them out as one JSON document. Each metric name
 * leads to a map of series, found by a text built from the tags. Increment first looks for an
 * existing series under the shared lock and takes the exclusive lock if there is none, while
 * SetGauge and Record take the exclusive lock from the start. ToJson reads the whole state without
 * changing it, and Reset drops it.
 */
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

// Builds the lookup text as "name=value" and a newline for each tag, in the order given, so the
// same tags in another order make another series. Values are cut before they enter the text: two
// messages that agree in their first 125 characters count together. No tags give an empty text.
MetricsRegistry::SeriesKey MetricsRegistry::KeyOf(const MetricTags& tags)
{
    SeriesKey key;
    key.Tags.reserve(tags.size());
    for (const auto& [name, value] : tags) {
        key.Tags.emplace_back(name, value.left(MaxTagValueLength));
        key.Text.reserve(key.Text.size() + name.size() + key.Tags.back().second.size() + 2);
        key.Text += name;
        key.Text += QLatin1Char('=');
        key.Text += key.Tags.back().second;
        key.Text += QLatin1Char('\n');
    }
    return key;
}

// Finds or adds the series; the caller must hold the lock exclusively, since both maps may grow.
// The reference stays valid when other series are added, as std::map does not move its entries.
MetricsRegistry::Series& MetricsRegistry::SeriesOf(const MetricDefinition& metric, SeriesKey&& key)
{
    auto entry = _metrics.find(metric.Name);
    if (entry == _metrics.end())
        entry = _metrics.emplace(metric.Name, Metric{metric, {}}).first;
    entry->second.Definition = metric;
    auto& allSeries = entry->second.AllSeries;
    auto found = allSeries.find(key.Text);
    if (found != allSeries.end())
        return found->second;
    // With 200 series present, a new tagged key goes to the shared one, which is itself added as
    // the 201st. Its tags keep their names but have "(other)" for each value. A series without
    // tags is exempt from the bound.
    if (!key.Tags.empty() && allSeries.size() >= MaxSeries) {
        MetricTags other;
        for (const auto& [name, value] : key.Tags)
            other.emplace_back(name, OtherSeries);
        // This key cannot clash with a real one: the text of a tagged key ends in a newline and
        // that of an untagged key is empty.
        auto& series = allSeries[OtherSeries];
        series.Tags = std::move(other);
        return series;
    }
    auto& series = allSeries[key.Text];
    series.Tags = std::move(key.Tags);
    return series;
}

MetricsRegistry::Series* MetricsRegistry::Existing(const QString& metricName, const SeriesKey& key)
{
    const auto entry = _metrics.find(metricName);
    if (entry == _metrics.end())
        return nullptr;
    auto& allSeries = entry->second.AllSeries;
    auto found = allSeries.find(key.Text);
    // The same test as in SeriesOf, so once the shared series exists, keys past the bound are also
    // counted under the shared lock.
    if (found == allSeries.end() && !key.Tags.empty() && allSeries.size() >= MaxSeries)
        found = allSeries.find(OtherSeries);
    return found == allSeries.end() ? nullptr : &found->second;
}

void MetricsRegistry::Increment(const MetricDefinition& metric, const MetricTags& tags)
{
    // The key is made before any lock, and a series that exists is counted
    // under the shared one: writers on many threads do not wait in line.
    SeriesKey key = KeyOf(tags);
    {
        std::shared_lock read(_mutex);
        if (Series* series = Existing(metric.Name, key)) {
            series->Count.fetch_add(1, std::memory_order_relaxed);
            return;
        }
    }
    std::lock_guard lock(_mutex);
    // Another thread may have added the series between the two locks; SeriesOf searches again, so
    // no duplicate arises.
    SeriesOf(metric, std::move(key)).Count.fetch_add(1, std::memory_order_relaxed);
}

void MetricsRegistry::SetGauge(const MetricDefinition& metric, double value)
{
    std::lock_guard lock(_mutex);
    auto& series = SeriesOf(metric, SeriesKey());
    series.Value = value;
    // Stored rather than added: a gauge keeps its latest value, and its count stays 1 however
    // often it is set.
    series.Count.store(1, std::memory_order_relaxed);
}

void MetricsRegistry::Record(const MetricDefinition& metric, double value, const MetricTags& tags)
{
    SeriesKey key = KeyOf(tags);
    std::lock_guard lock(_mutex);
    auto& series = SeriesOf(metric, std::move(key));
    // Min and Max start at 0, which is no measured value, so the first one replaces both.
    // Recording 40 and then 25 gives min 25, max 40, sum 65 and count 2. The count must therefore
    // be read before it is raised.
    const bool firstValue = series.Count.load(std::memory_order_relaxed) == 0;
    series.Min = firstValue ? value : std::min(series.Min, value);
    series.Max = firstValue ? value : std::max(series.Max, value);
    series.Sum += value;
    series.Count.fetch_add(1, std::memory_order_relaxed);
}

std::size_t MetricsRegistry::SeriesCount(const QString& metricName) const
{
    std::shared_lock lock(_mutex);
    const auto found = _metrics.find(metricName);
    return found == _metrics.end() ? 0 : found->second.AllSeries.size();
}

QByteArray MetricsRegistry::ToJson(const MetricTags& globalTags) const
{
    // Held exclusively although nothing is changed, so that no Increment alters a count while the
    // report is built.
    std::lock_guard lock(_mutex);
    nlohmann::ordered_json root;
    // An ordered_json object keeps its members in a vector, so adding a key can invalidate
    // references to earlier ones. Each reference here is filled before its parent gets another
    // key; keep that order.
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
            one["count"] = s.Count.load(std::memory_order_relaxed);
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
