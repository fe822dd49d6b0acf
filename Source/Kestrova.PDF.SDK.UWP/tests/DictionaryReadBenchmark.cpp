/*
 * Measures what the C++ binding adds to a dictionary read by running the same 10000 lookups
 * through PdsDictionary and through the exported C function. Both benchmarks share one fixture, so
 * they read the same dictionary with the same prepared keys.
 */
#include "Kestrova.PDF.SDK.UWP/PdfSDK.h"
#include "kestrovapdfsdk.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

namespace dictionary_read_benchmark {

namespace {

using Kestrova::Sdk::PdfDoc;
using Kestrova::Sdk::PdfSDK;
using Kestrova::Sdk::PdsDictionary;

constexpr int kKeys = 10000;

struct Fixture
{
    // Members are destroyed in reverse order, so the sdk must stay first to outlive the document
    // and the dictionary.
    PdfSDK sdk;
    std::optional<PdfDoc> doc;
    std::optional<PdsDictionary> dict;
    std::vector<QString> keys;

    Fixture()
    {
        doc = sdk.CreateDoc();
        dict = doc->CreateDictObject(true);
        for (int i = 0; i < kKeys; ++i) {
            keys.push_back(QStringLiteral("Key%1").arg(i));
            dict->PutNumber(keys.back(), static_cast<float>(i));
        }
    }
};

Fixture& Shared()
{
    // Built on the first call, which comes before the timed loop, so filling the dictionary is not
    // measured.
    static Fixture fixture;
    return fixture;
}

void BM_DictionaryReadThroughBinding(benchmark::State& state)
{
    auto& f = Shared();
    for (auto _ : state) {
        float sum = 0;
        for (const auto& key : f.keys)
            sum += f.dict->GetNumber(key);
        // Keeps the compiler from dropping the reads because the sum is otherwise unused.
        benchmark::DoNotOptimize(sum);
    }
}

void BM_DictionaryReadThroughExports(benchmark::State& state)
{
    auto& f = Shared();
    auto* raw = static_cast<::PdsDictionary*>(f.dict->_obj());
    for (auto _ : state) {
        float sum = 0;
        for (const auto& key : f.keys)
            sum += PdsDictionaryGetNumber(raw, reinterpret_cast<const char16_t*>(key.utf16()));
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_DictionaryReadThroughExports);
BENCHMARK(BM_DictionaryReadThroughBinding);

} // namespace

} // namespace dictionary_read_benchmark
