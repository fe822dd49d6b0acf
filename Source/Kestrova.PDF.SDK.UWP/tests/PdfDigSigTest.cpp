/*
 * Checks signature objects: loading a PFX file, the text setters, signing with no document and the
 * lifetime of a digest callback. A small fixture runs the openssl command line to make
 * certificates, and a test that needs them skips when that yields nothing. Each test creates its
 * own signature object. A refused call returns false, and the reason is then read from the shared
 * sdk object, so the error has to be read before the next call replaces it.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include <cstdlib>
#include <filesystem>

namespace Kestrova::Sdk::Testing {
namespace pdf_dig_sig_test {


namespace {

class PdfDigSigTest : public BindingTest
{
protected:
    // A key and self-signed certificate packed by openssl pkcs12 with the
    // password "secret"; legacy uses the older ciphers. Empty without openssl.
    QString MakePfx(const std::string& name, bool legacy)
    {
        // The three paths go into a shell command within single quotes, so a name passed here must
        // not hold a single quote itself.
        const std::string key = dir.file(name + ".key").string();
        const std::string cert = dir.file(name + ".crt").string();
        const std::string pfx = dir.file(name + ".pfx").string();
        // The export runs only if the key and certificate were made, because of the &&. All output
        // is discarded, which leaves the exit status as the only report.
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=Kestrova -days 2 -keyout '" + key +
                                 "' -out '" + cert + "' >/dev/null 2>&1 && openssl pkcs12 -export " +
                                 (legacy ? "-legacy " : "") + "-in '" + cert + "' -inkey '" + key + "' -out '" + pfx +
                                 "' -passout pass:secret >/dev/null 2>&1";
        // A null string tells the caller to skip. The file is checked as well as the status, so a
        // returned path names a file that exists.
        if (std::system(make.c_str()) != 0 || !std::filesystem::exists(pfx))
            return {};
        return QString::fromStdString(pfx);
    }

    std::optional<PdfDigSig> Create()
    {
        return sdk.CreateDigSig();
    }
};

} // namespace

TEST_F(PdfDigSigTest, PfxFailuresCarryTheirCodes)
{
    auto sig = Create();
    ASSERT_TRUE(sig) << LastError();
    EXPECT_FALSE(sig->SetPfxFile(QString::fromStdString(dir.file("missing.pfx").string()), QStringLiteral("secret")));
    EXPECT_EQ(sdk.GetErrorType(), 90);
    EXPECT_EQ(sdk.GetError(), QStringLiteral("Error opening PFX file."));
    // WritePdf writes whatever bytes it is given. With a file that exists, the failure moves from
    // opening (90) to reading its content (96).
    const QString notPfx = WritePdf("not.pfx", "this is no PKCS#12 file");
    EXPECT_FALSE(sig->SetPfxFile(notPfx, QStringLiteral("secret")));
    EXPECT_EQ(sdk.GetErrorType(), 96);
    // An empty path is a bad argument, not a file that fails to open, so the code differs from the
    // 90 above.
    EXPECT_FALSE(sig->SetPfxFile(QStringLiteral(""), QStringLiteral("secret")));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    // This file's content is bad too, yet the null password is what gets reported, not 96.
    EXPECT_FALSE(sig->SetPfxFile(notPfx, QString()));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

TEST_F(PdfDigSigTest, PfxOfBothCipherGenerationsLoadsWithItsPasswordOnly)
{
    auto sig = Create();
    ASSERT_TRUE(sig) << LastError();
    // One signature object serves both rounds, so a refused password must not stop a later load,
    // and a second PFX must load after the first.
    for (const bool legacy : {false, true}) {
        const QString pfx = MakePfx(legacy ? "legacy" : "default", legacy);
        if (pfx.isEmpty())
            GTEST_SKIP() << "openssl is not installed";
        EXPECT_FALSE(sig->SetPfxFile(pfx, QStringLiteral("wrong")));
        EXPECT_EQ(sdk.GetErrorType(), 97) << legacy;
        // The wrong password never shows in the engine's message.
        EXPECT_FALSE(sdk.GetError().contains(QStringLiteral("wrong")));
        EXPECT_TRUE(sig->SetPfxFile(pfx, QStringLiteral("secret"))) << legacy << " " << LastError();
    }
}

TEST_F(PdfDigSigTest, SettersRefuseMissingTextsAndSignDocAMissingDocument)
{
    auto sig = Create();
    ASSERT_TRUE(sig) << LastError();
    // A null string is refused as missing, while an empty one is a valid reason.
    EXPECT_FALSE(sig->SetReason(QString()));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_TRUE(sig->SetReason(QStringLiteral("")));
    EXPECT_TRUE(sig->SetLocation(QStringLiteral("Zürich")));
    EXPECT_TRUE(sig->SetContactInfo(QStringLiteral("a@example.org")));
    EXPECT_TRUE(sig->SetName(QStringLiteral("Signer")));
    EXPECT_TRUE(sig->SetTimeStampServer(QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_FALSE(sig->SetTimeStampServer(QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("u"), QString()));
    const auto out = dir.file("signed.pdf");
    EXPECT_FALSE(sig->SignDoc(nullptr, QString::fromStdString(out.string())));
    // The refused signing must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(out));
    sig->Destroy();
    EXPECT_THROW(sig->Destroy(), InvalidObjectException);
}

TEST_F(PdfDigSigTest, CustomDigestProcedureLivesUntilTheSignatureIsDestroyed)
{
    // The count is shared by all signature objects, so the test compares with its value at the
    // start and not with zero.
    const std::size_t before = PdfCustomDigSig::LiveProcs();
    auto sig = sdk.CreateCustomDigSig();
    ASSERT_TRUE(sig) << LastError();
    const bool registered = sig->RegisterDigestDataProc(
        [](int32_t, const uint8_t* const*, const int32_t*, uint8_t*, int32_t, const std::any&) { return 0; });
    ASSERT_TRUE(registered) << LastError();
    EXPECT_EQ(PdfCustomDigSig::LiveProcs(), before + 1);
    // Destroying the signature is what releases the registered callback, which brings the count
    // back.
    sig->Destroy();
    EXPECT_EQ(PdfCustomDigSig::LiveProcs(), before);
}

} // namespace pdf_dig_sig_test
} // namespace Kestrova::Sdk::Testing
