// Print rendering of engine documents: one letter page drawn at 300 dpi in
// bands, as a printed page is.
#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkPrintDocument.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <benchmark/benchmark.h>

namespace sdk_print_benchmark {

namespace {

using Kestrova::Sdk::SdkDocument;
using Kestrova::Sdk::SdkPrintDocument;

void BM_PrintPageAt300Dpi(benchmark::State& state)
{
    auto document = SdkDocument::OpenBytes(QByteArray::fromStdString(kit_test::marked_pdf()));
    SdkPrintDocument print(document->Doc(), 300);
    for (auto _ : state) {
        // A letter page in device-independent pixels.
        const QImage page = print.MakePage(1, 816, 1056);
        benchmark::DoNotOptimize(page.constBits());
    }
    print.Dispose();
    document->Dispose();
}
BENCHMARK(BM_PrintPageAt300Dpi)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace sdk_print_benchmark
