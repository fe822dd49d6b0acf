// Signing a copy of a 1 MB and a 100 MB document, beside `openssl dgst
// -sha256` over the same bytes: the signed save hashes both ranges in
// blocks, so its throughput should stay near the digest's. And an AES-256
// save of the same files beside `qpdf --encrypt`.
#include "PdfTestFiles.h"

#include "kestrovapdfsdk.h"
#include "sdk/pdf_text.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace pdf_security_benchmark {

namespace {

using namespace kv_test;

// Holds the signing key and the test documents for all benchmarks here. dir must stay the first
// member: pfx is initialized from it, and members are built in order of declaration and destroyed
// in reverse.
struct Fixture {
    TempDir dir;
    std::string pfx = dir.file("signer.pfx");
    std::map<long, std::string> files;
    Fixture()
    {
        const std::string key = dir.file("signer.key");
        const std::string crt = dir.file("signer.crt");
        // Makes a self-signed certificate with an unencrypted RSA key, then packs both into the
        // PFX. The && runs the second command only if the first succeeded. The export password has
        // to match the one SignDoc passes.
        std::system(("openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + key + "' -out '" + crt +
                     "' -subj /CN=Kv -days 2 >/dev/null 2>&1 && openssl pkcs12 -export -inkey '" + key + "' -in '" +
                     crt + "' -out '" + pfx + "' -passout pass:pw >/dev/null 2>&1")
                        .c_str());
    }
    // A one-page file of about mb megabytes: the bulk is one stream.
    const std::string& file(long mb)
    {
        // The lookup inserts an empty path for a new size, and empty means not yet written, so
        // each size is generated once and the benchmarks share the file. The returned reference
        // stays good when other sizes are added, because std::map does not move its elements.
        auto& path = files[mb];
        if (path.empty()) {
            path = dir.file("doc-" + std::to_string(mb) + ".pdf");
            // mb << 20 is mebibytes: 1 gives 1,048,576 bytes and 100 gives 104,857,600. The file
            // is slightly larger, by its other objects.
            const std::string bulk(static_cast<std::size_t>(mb) << 20, 'x');
            write_file(path, make_pdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
                                       "<< /Length " + std::to_string(bulk.size()) + " >>\nstream\n" + bulk +
                                           "\nendstream"}));
        }
        return path;
    }
};

Fixture& fixture()
{
    // Created at the first call and kept until the program exits. The benchmarks call it before
    // their loops, so neither key generation nor file writing is timed, and repeated runs by the
    // library reuse the result.
    static Fixture f;
    return f;
}

void SignDoc(benchmark::State& state)
{
    const std::string& source = fixture().file(state.range(0));
    const std::u16string path = utf8_to_utf16(source);
    const std::string signed_path = fixture().dir.file("signed.pdf");
    const std::u16string target = utf8_to_utf16(signed_path);
    // One signer, loaded with the key once, serves all rounds; loading the key is not part of the
    // measured time. Opening and closing the document are.
    PdfDigSig* sig = PdfSDKCreateDigSig(GetPdfSDK());
    if (!sig || !PdfDigSigSetPfxFile(sig, utf8_to_utf16(fixture().pfx).c_str(), u"pw")) {
        state.SkipWithError("no signing key");
        return;
    }
    for (auto _ : state) {
        // The digest reads and writes nothing else: the last copy goes
        // untimed, not when the new one replaces it.
        state.PauseTiming();
        std::remove(signed_path.c_str());
        state.ResumeTiming();
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), nullptr);
        if (!doc || !PdfBaseDigSigSignDoc(reinterpret_cast<PdfBaseDigSig*>(sig), doc, target.c_str())) {
            state.SkipWithError("signing failed");
            break;
        }
        PdfDocClose(doc);
    }
    // Counts the nominal size, not the exact file size. The four benchmarks use the same formula,
    // so their throughputs compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (state.range(0) << 20));
    PdfBaseDigSigDestroy(reinterpret_cast<PdfBaseDigSig*>(sig));
}
BENCHMARK(SignDoc)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpensslDgst(benchmark::State& state)
{
    // Building the command here also creates the file, before the clock starts. Each round then
    // includes starting a shell and openssl, which weighs more at 1 MB than at 100 MB.
    const std::string command = "openssl dgst -sha256 '" + fixture().file(state.range(0)) + "' >/dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("openssl failed");
            break;
        }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (state.range(0) << 20));
}
// Wall-clock time is needed here: the hashing happens in a child process, whose work the default
// CPU time of this process would not show.
BENCHMARK(OpensslDgst)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void Aes256Save(benchmark::State& state)
{
    const std::u16string path = utf8_to_utf16(fixture().file(state.range(0)));
    const std::u16string target = utf8_to_utf16(fixture().dir.file("encrypted.pdf"));
    const PdfStandardSecurityParams aes{-4, 6, 3, 1};
    for (auto _ : state) {
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), nullptr);
        PdfStandardSecurityHandler* handler = PdfSDKCreateStandardSecurityHandler(GetPdfSDK(), u"user", u"owner", &aes);
        // The tests short-circuit, so a null document or handler is caught before either is used.
        // The target is a separate file, which leaves the source unencrypted for the next round.
        if (!doc || !handler || !PdfDocSetSecurityHandler(doc, reinterpret_cast<PdfSecurityHandler*>(handler)) ||
            !PdfDocSave(doc, target.c_str(), kSaveFull)) {
            state.SkipWithError("saving failed");
            break;
        }
        PdfDocClose(doc);
        // The handler still belongs to this function after being set on the document. It is
        // destroyed only once the document using it is closed.
        PdfSecurityHandlerDestroy(reinterpret_cast<PdfSecurityHandler*>(handler));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (state.range(0) << 20));
}
BENCHMARK(Aes256Save)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void QpdfEncrypt(benchmark::State& state)
{
    // The user and owner passwords are those of Aes256Save; 256 is the key length and -- ends the
    // encryption options. Any nonzero exit stops the run, including the 3 qpdf returns for
    // warnings.
    const std::string command = "qpdf --encrypt user owner 256 -- '" + fixture().file(state.range(0)) + "' '" +
                                fixture().dir.file("qpdf-encrypted.pdf") + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("qpdf failed");
            break;
        }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (state.range(0) << 20));
}
BENCHMARK(QpdfEncrypt)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace pdf_security_benchmark
