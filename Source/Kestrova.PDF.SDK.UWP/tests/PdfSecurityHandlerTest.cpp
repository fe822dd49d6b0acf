#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/SecretText.h"

#include <stdexcept>
#include <vector>

namespace Kestrova::Sdk::Testing {
namespace pdf_security_handler_test {


namespace {

class PdfSecurityHandlerTest : public BindingTest
{
protected:
    std::optional<PdfStandardSecurityHandler> Standard(const PdfStandardSecurityParams& params = {})
    {
        return sdk.CreateStandardSecurityHandler(QStringLiteral("user"), QStringLiteral("owner"), params);
    }

    // simple_pdf(2) encrypted with AES-128, user password "user".
    QString EncryptedPdf()
    {
        constexpr int kAes128 = 4;  // MuPDF's PDF_ENCRYPT_AES_128
        const auto bytes = kit_test::encrypted_pdf(kAes128, "user", "owner");
        return WritePdf("encrypted.pdf", std::string(bytes.begin(), bytes.end()));
    }
};

} // namespace

TEST(PdfStandardSecurityParamsTest, DefaultsAndTwinFollowTheEngineLayout)
{
    const PdfStandardSecurityParams params;
    EXPECT_EQ(params.permissions, -1);
    EXPECT_EQ(params.revision, 4);
    EXPECT_EQ(params.encrypt_method, kStandardEncryptionMethodAESv1);
    EXPECT_EQ(params.encrypt_metadata, 0);
    const PdfStandardSecurityParamsInt twin = PdfStandardSecurityParams(-44, 3, kStandardEncryptionMethodRC4v2, 1).GetIntStruct();
    EXPECT_EQ(twin.permissions, -44);
    EXPECT_EQ(twin.revision, 3);
    EXPECT_EQ(twin.encrypt_method, 1);
    EXPECT_EQ(twin.encrypt_metadata, 1);
    PdfStandardSecurityParams back;
    back.SetIntStruct(twin);
    EXPECT_EQ(back.permissions, -44);
    EXPECT_EQ(back.encrypt_method, kStandardEncryptionMethodRC4v2);
}

TEST(SecretTextTest, KeepsNullAndEmptyApartAndTheUnits)
{
    EXPECT_EQ(SecretText(QString()).Get(), nullptr);
    const SecretText empty(QStringLiteral(""));
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(empty.Get()[0], u'\0');
    const SecretText secret(QStringLiteral("pässwörd"));
    EXPECT_EQ(QString::fromUtf16(secret.Get()), QStringLiteral("pässwörd"));
}

TEST_F(PdfSecurityHandlerTest, StandardHandlerReportsItsFilterAndParameters)
{
    auto handler = Standard();
    ASSERT_TRUE(handler) << LastError();
    EXPECT_EQ(handler->GetFilter(), QStringLiteral("Standard"));
    const PdfStandardSecurityParams params = handler->GetParams();
    EXPECT_EQ(params.permissions, -1);
    EXPECT_EQ(params.revision, 4);
    EXPECT_EQ(params.encrypt_method, kStandardEncryptionMethodAESv1);
    EXPECT_EQ(params.encrypt_metadata, 0);
    auto rc4 = Standard(PdfStandardSecurityParams(-1, 4, kStandardEncryptionMethodRC4v2, 0));
    ASSERT_TRUE(rc4);
    EXPECT_EQ(rc4->GetParams().revision, 3);
}

TEST_F(PdfSecurityHandlerTest, PasswordLevelsOutsideUserAndOwnerAreRefused)
{
    auto handler = Standard();
    ASSERT_TRUE(handler) << LastError();
    handler->SetPassword(QStringLiteral("new owner"), kPermissionLevelOwner);
    EXPECT_TRUE(handler->HasPassword(kPermissionLevelOwner));
    EXPECT_FALSE(handler->HasPassword(2));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNotImplemented);
    EXPECT_EQ(sdk.GetError(), QStringLiteral("Method is not implemented."));
}

TEST_F(PdfSecurityHandlerTest, DestroyTwiceRaisesAndDisposeAfterDestroyDoesNothing)
{
    auto handler = Standard();
    ASSERT_TRUE(handler) << LastError();
    handler->Destroy();
    EXPECT_THROW(handler->Destroy(), InvalidObjectException);
    EXPECT_NO_THROW(handler->Dispose());
}

TEST_F(PdfSecurityHandlerTest, AFailedCustomCreationFreesItsProcedures)
{
    const std::size_t before = PdfCustomSecurityHandler::LiveProcs();
    auto handler = sdk.CreateCustomSecurityHandler(QString(), std::any(42));
    EXPECT_FALSE(handler);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfCustomSecurityHandler::LiveProcs(), before);
}

TEST_F(PdfSecurityHandlerTest, CustomHandlerCallsBackWithItsCallerObject)
{
    auto handler = sdk.CreateCustomSecurityHandler(QStringLiteral("KvTest"), std::any(QStringLiteral("mine")));
    ASSERT_TRUE(handler) << LastError();
    EXPECT_EQ(handler->GetFilter(), QStringLiteral("KvTest"));
    int calls = 0;
    void* seen = nullptr;
    handler->SetSetAuthoziationDataProc([&](void* data, const std::any& client) {
        ++calls;
        seen = data;
        return std::any_cast<QString>(client) == QStringLiteral("mine");
    });
    int token = 0;
    EXPECT_TRUE(handler->SetAuthorizationData(&token));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &token);
    EXPECT_FALSE(handler->SetAuthorizationData(nullptr));
    EXPECT_EQ(calls, 1);
    handler->SetEncryptContentProc({});
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    // A throwing procedure answers false instead of unwinding into the engine.
    handler->SetSetAuthoziationDataProc([](void*, const std::any&) -> bool { throw std::runtime_error("no"); });
    EXPECT_FALSE(handler->SetAuthorizationData(&token));
}

TEST_F(PdfSecurityHandlerTest, CustomDestroyProcedureRunsOnceWhenTheLastDocumentLetsGo)
{
    const std::size_t before = PdfCustomSecurityHandler::LiveProcs();
    auto handler = sdk.CreateCustomSecurityHandler(QStringLiteral("KvTest"));
    ASSERT_TRUE(handler) << LastError();
    int destroyed = 0;
    handler->SetDestroyProc([&](const std::any&) { ++destroyed; });
    PdfDoc doc = OpenSimple(1);
    ASSERT_TRUE(doc.SetSecurityHandler(&*handler)) << LastError();
    handler->Destroy();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(PdfCustomSecurityHandler::LiveProcs(), before + 1);
    doc.Close();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(PdfCustomSecurityHandler::LiveProcs(), before);
}

TEST_F(PdfSecurityHandlerTest, OwnerAuthorisationOfAPlainDocumentNeedsNoProcedure)
{
    PdfDoc doc = OpenSimple(1);
    int calls = 0;
    const bool ok = doc.Authorize(kPermissionLevelOwner, [&](PdfDoc&, PdfSecurityHandler&, const std::any&) {
        ++calls;
        return true;
    });
    EXPECT_TRUE(ok) << LastError();
    EXPECT_EQ(calls, 0);
}

TEST_F(PdfSecurityHandlerTest, AuthorisationProcedureGetsBorrowedWrappers)
{
    // Without its password the file opens locked; the procedure unlocks it.
    auto doc = sdk.OpenDoc(EncryptedPdf());
    ASSERT_TRUE(doc) << LastError();
    int calls = 0;
    const bool ok = doc->Authorize(kPermissionLevelUser, [&](PdfDoc& d, PdfSecurityHandler& handler, const std::any&) {
        ++calls;
        EXPECT_FALSE(d.OwnsHandle());
        EXPECT_FALSE(handler.OwnsHandle());
        if (handler.GetFilter() != QStringLiteral("Standard"))
            return false;
        PdfStandardSecurityHandler standard(handler._obj(), handler.LifetimeToken());
        standard.SetPassword(QStringLiteral("user"), kPermissionLevelUser);
        // Nothing the procedure does to its wrappers frees the engine's objects.
        handler.Destroy();
        d.Dispose();
        return true;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok) << LastError();
    EXPECT_EQ(doc->GetNumPages(), 2);
    auto own = doc->GetSecurityHandler();
    if (own) {
        own->Destroy();
        EXPECT_EQ(doc->GetNumPages(), 2);
    }
    // Unlocked already: nothing more to ask.
    EXPECT_TRUE(doc->Authorize(kPermissionLevelUser, [](PdfDoc&, PdfSecurityHandler&, const std::any&) -> bool {
        throw std::runtime_error("not asked");
    }));
    // A throwing procedure fails the authorisation, not the process, and
    // leaves the file locked.
    auto locked = sdk.OpenDoc(EncryptedPdf());
    ASSERT_TRUE(locked) << LastError();
    const bool thrown = locked->Authorize(kPermissionLevelUser, [](PdfDoc&, PdfSecurityHandler&, const std::any&) -> bool {
        throw std::runtime_error("no");
    });
    EXPECT_FALSE(thrown);
    auto copy = sdk.CreateMemStream();
    ASSERT_TRUE(copy);
    EXPECT_FALSE(locked->SaveToStream(&*copy, kSaveFull));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorInvalidPassword);
}

namespace {

// What the round trip below counts; one per process, as the engine keeps the
// filter's registration and handlers until it ends.
struct XorCounts
{
    int creates = 0;
    int encrypted = 0;
    int decrypted = 0;
    int updates = 0;
};

XorCounts& Counts()
{
    static XorCounts counts;
    return counts;
}

// A scheme of the caller's own, through the binding's procedures only: every
// byte XORed with a key that depends on the object number.
void InstallXor(const PdfCustomSecurityHandler& handler)
{
    auto cipher = [](int* counter) {
        return [counter](int32_t num, int32_t, const uint8_t* data, int32_t size, uint8_t* dest, int32_t dest_size,
                         const std::any&) {
            ++*counter;
            for (int32_t i = 0; i < size && i < dest_size; ++i)
                dest[i] = static_cast<uint8_t>(data[i] ^ (0x5A ^ num));
            return size;
        };
    };
    auto sameSize = [](const uint8_t*, int32_t size, const std::any&) { return size; };
    handler.SetSetAuthoziationDataProc([](void*, const std::any&) { return true; });
    handler.SetOnInitProc([](::PdsDictionary*, const std::any&) { return true; });
    handler.SetGetPermissionsProc([](const std::any&) { return -44; });
    handler.SetIsMetadataEncryptedProc([](const std::any&) { return true; });
    handler.SetAuthorizeOwnerProc([](const std::any&) { return false; });
    handler.SetGetDecryptSizeProc(sameSize);
    handler.SetDecryptContentProc(cipher(&Counts().decrypted));
    handler.SetGetEncryptSizeProc(sameSize);
    handler.SetEncryptContentProc(cipher(&Counts().encrypted));
    handler.SetUpdateEncryptDictProc([](::PdsDictionary* encrypt, ::PdsArray*, const std::any&) {
        ++Counts().updates;
        PdsDictionary(encrypt).PutNumber(QStringLiteral("KvRound"), static_cast<float>(Counts().updates));
    });
}

::PdfSecurityHandler* CreateXor(void*)
{
    ++Counts().creates;
    auto handler = PdfSDK().CreateCustomSecurityHandler(QStringLiteral("KvBindingXor"));
    if (!handler)
        return nullptr;
    InstallXor(*handler);
    // The caller's hold must outlast the open: the engine takes the handler
    // only once the document uses it. Kept to the process end, as the engine
    // keeps what the root made.
    static auto* const made = new std::vector<PdfCustomSecurityHandler>();
    made->push_back(std::move(*handler));
    return static_cast<::PdfSecurityHandler*>(made->back()._obj());
}

} // namespace

TEST_F(PdfSecurityHandlerTest, ACustomSchemeSavesAndReopensThroughTheBindingsProcedures)
{
    // Registered once: the engine keeps a filter's registration for good.
    static const bool registered = sdk.RegisterSecurityHandler(&CreateXor, QStringLiteral("KvBindingXor"), nullptr);
    ASSERT_TRUE(registered) << LastError();
    const XorCounts before = Counts();

    const QString saved = QString::fromStdString(dir.file("xor.pdf").string());
    {
        PdfDoc doc = OpenSimple(1, "/Title (Secret title)");
        auto handler = sdk.CreateCustomSecurityHandler(QStringLiteral("KvBindingXor"));
        ASSERT_TRUE(handler) << LastError();
        InstallXor(*handler);
        ASSERT_TRUE(doc.SetSecurityHandler(&*handler)) << LastError();
        ASSERT_TRUE(doc.Save(saved, PdfSDK::kSaveFull)) << LastError();
    }
    EXPECT_GT(Counts().encrypted, before.encrypted);
    EXPECT_EQ(Counts().updates, before.updates + 1);
    const std::string bytes = kit_test::read_file(saved.toStdString());
    EXPECT_EQ(bytes.find("Secret title"), std::string::npos);
    EXPECT_NE(bytes.find("/KvBindingXor"), std::string::npos);

    auto reopened = sdk.OpenDoc(saved);
    ASSERT_TRUE(reopened.has_value()) << LastError();
    EXPECT_GT(Counts().creates, before.creates);
    EXPECT_TRUE(reopened->IsSecured());
    EXPECT_EQ(reopened->GetInfo(QStringLiteral("Title")), QStringLiteral("Secret title"));
    EXPECT_GT(Counts().decrypted, before.decrypted);
    EXPECT_EQ(reopened->GetUserPermissions(), -44);
    auto handler = reopened->GetSecurityHandler();
    ASSERT_TRUE(handler.has_value());
    EXPECT_EQ(handler->GetFilter(), QStringLiteral("KvBindingXor"));
    auto trailer = reopened->GetTrailerObject();
    ASSERT_TRUE(trailer.has_value());
    auto encrypt = trailer->GetDictionary(QStringLiteral("Encrypt"));
    ASSERT_TRUE(encrypt.has_value());
    EXPECT_EQ(encrypt->GetInteger(QStringLiteral("KvRound"), 0), Counts().updates);
}

} // namespace pdf_security_handler_test
} // namespace Kestrova::Sdk::Testing
