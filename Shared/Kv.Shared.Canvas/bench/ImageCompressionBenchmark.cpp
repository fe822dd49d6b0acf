// A 12-megapixel photo brought under 2 MiB by the image service (the goal:
// under 2 s). The picture is smooth colour with fine grain, as a camera's.
#include "Kv.Shared.Canvas/Services/Image/ImageService.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

#include <cmath>

namespace image_compression_benchmark {

namespace {

using Kestrova::Shared::Canvas::Services::Image::ImageService;

// The fixed seed gives the same picture on each run, so that results can be compared.
QByteArray Photo()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = static_cast<int>(random.bounded(24));
            // The grain is 0 to 23, so red and green stay between 27 and 250 and the later cap at
            // 255 does not flatten them.
            const int r = static_cast<int>(127 + 100 * std::sin(x / 300.0)) + grain;
            const int g = static_cast<int>(127 + 100 * std::cos(y / 250.0)) + grain;
            // Integer division gives diagonal bands 30 pixels wide, from 0 up to 233 at the far
            // corner.
            const int b = (x + y) / 30 % 256;
            line[x] = qRgb(std::min(r, 255), std::min(g, 255), b);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", 100);
    return bytes;
}

void CompressPhoto(benchmark::State& state)
{
    // Static, so drawing and encoding the photo happens once and outside the timed loop.
    static const QByteArray photo = Photo();
    ImageService service;
    for (auto _ : state) {
        // Decoding is inside the loop, so the reported time covers it as well as the compression.
        const auto [image, encoder] = ImageService::DecodeImage(photo);
        const auto compressed = service.CompressToImageAnnotationLimit(image, encoder, true);
        benchmark::DoNotOptimize(compressed);
        // An empty result shows up as 0 output bytes instead of stopping the run.
        state.counters["output_bytes"] = compressed ? static_cast<double>(compressed->first.size()) : 0;
    }
    state.counters["input_bytes"] = static_cast<double>(photo.size());
    // Read once after the loop, so it reflects the progress value left by the last iteration; 6
    // percent would count as 2 attempts.
    state.counters["attempts"] = service.CompressProgressPercent() / 3.0;
}
BENCHMARK(CompressPhoto)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace image_compression_benchmark
