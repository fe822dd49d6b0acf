#include "Kestrova.PDF.SDK.UWP/PdfCustomDigSig.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "kestrovapdfsdk.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace Kestrova::Sdk {

namespace {

struct DigestBox
{
    PdfDigestDataProc proc;
    std::any data;
};

struct DigestRegistry
{
    std::mutex mutex;
    std::unordered_map<void*, std::unique_ptr<DigestBox>> boxes;
};

DigestRegistry& DigestBoxes()
{
    static DigestRegistry registry;
    return registry;
}

extern "C" int DigestEntry(int count, const uint8_t* const* chunks, const int* sizes, uint8_t* output, int output_size,
                           void* client_data)
{
    return GuardedCallback("digest data", 0, [&] {
        auto* box = static_cast<DigestBox*>(client_data);
        return static_cast<int>(box->proc(count, chunks, sizes, output, output_size, box->data));
    });
}

} // namespace

bool PdfCustomDigSig::RegisterDigestDataProc(PdfDigestDataProc _proc, std::any _data) const
{
    auto* sig = reinterpret_cast<::PdfCustomDigSig*>(Sig());
    if (!_proc)
        return PdfCustomDigSigRegisterDigestDataProc(sig, nullptr, nullptr);
    auto box = std::make_unique<DigestBox>(DigestBox{std::move(_proc), std::move(_data)});
    if (!PdfCustomDigSigRegisterDigestDataProc(sig, &DigestEntry, box.get()))
        return false;
    auto& r = DigestBoxes();
    std::lock_guard lock(r.mutex);
    r.boxes[sig] = std::move(box);
    return true;
}

std::size_t PdfCustomDigSig::LiveProcs()
{
    auto& r = DigestBoxes();
    std::lock_guard lock(r.mutex);
    return r.boxes.size();
}

void PdfCustomDigSig::Destroyed(void* handle) noexcept
{
    auto& r = DigestBoxes();
    std::lock_guard lock(r.mutex);
    r.boxes.erase(handle);
}

} // namespace Kestrova::Sdk
