/*
 * Checks the root object through which everything else is made, and which keeps the last error.
 * Root wrappers share one engine handle; copies only borrow it, so disposing of a copy changes
 * nothing for the others, while Destroy ends the engine for them all. Other tests pin the error
 * codes and constants, and register a plug-in, a font folder, settings and a security handler with
 * the root. The plug-in test works in both directions, as the engine interface is implemented here
 * and then called through the binding's wrapper.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKPlugin.h"
#include "Kestrova.PDF.SDK.UWP/Utils.h"
#include "api/pdf_interfaces.h"

#include <vector>

namespace Kestrova::Sdk::Testing {
namespace pdf_sdk_test {

namespace {

using PdfSDKTest = BindingTest;

TEST_F(PdfSDKTest, EveryRootWrapsTheSameHandleAndVersionOneZeroZero)
{
    // A root made here on its own must still reach the engine the fixture is using, so the handles
    // are compared and not just the version.
    PdfSDK other;
    ASSERT_NE(sdk._obj(), nullptr);
    EXPECT_EQ(sdk._obj(), other._obj());
    EXPECT_EQ(sdk.GetVersionMajor(), 1);
    EXPECT_EQ(sdk.GetVersionMinor(), 0);
    EXPECT_EQ(sdk.GetVersionPatch(), 0);
    EXPECT_EQ(Kestrova::Utils::WCharSize(), 2);
    EXPECT_FALSE(Kestrova::Utils::IsWinPlatform());
}

TEST_F(PdfSDKTest, FailuresAreReadFromTheRoot)
{
    const QString missing = QString::fromStdString(dir.file("missing.pdf").string());
    EXPECT_FALSE(sdk.OpenDoc(missing).has_value());
    // The text is the error code followed by the engine's message.
    EXPECT_EQ(LastError(), "5 File or directory does not exist.");

    const auto bytes = kit_test::encrypted_pdf(4 /* AES-128 */, "user", "owner");
    // Built from the whole byte range, so zero bytes in the encrypted file do not cut it short.
    const QString locked = WritePdf("locked.pdf", std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(sdk.OpenDoc(locked, QStringLiteral("wrong")).has_value());
    EXPECT_EQ(sdk.GetErrorType(), 34);
    auto opened = sdk.OpenDoc(locked, QStringLiteral("user"));
    ASSERT_TRUE(opened.has_value()) << LastError();
    // A call that succeeds clears the failure left by the wrong password before it.
    EXPECT_EQ(LastError(), "0 No error.");

    // Only the code is kept. The message read back is the engine's own for code 7, and the text
    // passed in does not appear.
    sdk.SetError(7, QStringLiteral("my own text"));
    EXPECT_EQ(LastError(), "7 Failed to read data file.");
}

// These numbers are part of the binding's interface, so a changed one must fail here. Two field
// flags share 33554432, as they apply to different kinds of field. The permission mask 3900 is
// 2048 + 1024 + 512 + 256 + 32 + 16 + 8 + 4, eight bits for the eight names combined at the end.
// kUserPermissionAll is -1, every bit set, and so is a different value from the mask.
TEST_F(PdfSDKTest, ConstantsKeepTheirValues)
{
    struct Case { int32_t value, expected; };
    const std::vector<Case> cases = {
        {PdfSDK::kSaveFull, 1}, {PdfSDK::kSaveIncludeComments, 256}, {PdfSDK::kDocIsClosing, 8},
        {PdfSDK::kAnnotFlagLockedContents, 512}, {PdfSDK::kRemoveAnnotReply, 2}, {PdfSDK::kTextFlagUnicode, 512},
        {PdfSDK::kFieldFlagMultiSelect, 2097152}, {PdfSDK::kFieldFlagCombo, 131072},
        {PdfSDK::kFieldFlagRichText, 33554432}, {PdfSDK::kFieldFlagRadiosInUnison, 33554432},
        {PdfSDK::kRenderBorder, 512}, {PdfSDK::kFontForceBold, 262144}, {PdfSDK::kContentTextStroke, 256},
        {PdfSDK::kFontCreateEmbedOpenType, 256}, {PdfSDK::kWordFlagLetter, 131072},
        {PdfSDK::kTextLineFlagAllCaps, 64}, {PdfSDK::kTextFlagTableCaption, 1}, {PdfSDK::kElemTable, 128},
        {PdfSDK::kPageInsertAll, 2}, {PdfSDK::kContentToCharproc, 4}, {PdfSDK::kStateExclude, 2},
        {PdfSDK::kInsertAfterLast, -1}, {PdfSDK::kUserPermissionAll, -1}, {PdfSDK::kUserPermissionMask, 3900},
        {PdfSDK::kUserPermissionPrintHighRes, 2048}, {PdfSDK::kContentMarkAny, 65535}, {PdfSDK::kPdfStandardPDFUA, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected);
    EXPECT_NE(PdfSDK::kFieldFlagMultiSelect, PdfSDK::kFieldFlagCombo);
    // The named bits of the permission mask are exactly the mask.
    EXPECT_EQ(PdfSDK::kUserPermissionPrint | PdfSDK::kUserPermissionModify | PdfSDK::kUserPermissionExtract
                  | PdfSDK::kUserPermissionModifyAnnots | PdfSDK::kUserPermissionFillForms
                  | PdfSDK::kUserPermissionExtractAccessibility | PdfSDK::kUserPermissionAssembleDoc
                  | PdfSDK::kUserPermissionPrintHighRes,
              PdfSDK::kUserPermissionMask);
}

TEST_F(PdfSDKTest, ReadImageInfoOfAMissingStreamSaysItFailed)
{
    EXPECT_FALSE(sdk.ReadImageInfo(nullptr, kImageFormatPng).has_value());
    EXPECT_EQ(LastError(), "3 Malformed input parameter.");
}

TEST_F(PdfSDKTest, PluginLookupOfAnUnknownNameGivesNothing)
{
    EXPECT_FALSE(sdk.GetPluginByName(QStringLiteral("none")).has_value());
    // Not finding a name is an ordinary answer and leaves no error, whereas registering a null
    // plug-in is a malformed input, code 3.
    EXPECT_EQ(sdk.GetErrorType(), 0);
    EXPECT_FALSE(sdk.RegisterPlugin(nullptr, QStringLiteral("none")));
    EXPECT_EQ(sdk.GetErrorType(), 3);
}

TEST_F(PdfSDKTest, DestroyEndsTheRootAndEverythingMadeBefore)
{
    // One object of each kind is made before the engine ends, so that both their calls and their
    // destructors can be tried against a root that is gone.
    PdfSDK owner = PdfSDK::Start();
    // A copy shares the handle without owning the engine, and must notice the end brought about
    // through owner.
    PdfSDK borrowed = owner;
    auto doc = owner.CreateDoc();
    auto stream = owner.CreateMemStream();
    ASSERT_TRUE(doc && stream);
    auto root = doc->GetInfoObject();
    ASSERT_TRUE(root.has_value());
    auto custom = owner.CreateCustomSecurityHandler(QStringLiteral("KvGone"));
    auto standard = owner.CreateStandardSecurityHandler(QStringLiteral("u"), QStringLiteral("o"), PdfStandardSecurityParams());
    auto regex = owner.CreateRegex();
    auto signature = owner.CreateDigSig();
    ASSERT_TRUE(custom && standard && regex && signature) << LastError();
    custom->SetDestroyProc([](const std::any&) {});

    owner.Destroy();
    EXPECT_THROW(custom->GetFilter(), InvalidObjectException);
    // These wrappers are destroyed while no engine is running, so their destructors must manage
    // without calling into it.
    custom.reset();
    standard.reset();
    regex.reset();
    signature.reset();
    EXPECT_THROW(owner.GetVersionMajor(), InvalidObjectException);
    EXPECT_THROW(borrowed.GetErrorType(), InvalidObjectException);
    EXPECT_THROW(doc->GetNumPages(), InvalidObjectException);
    EXPECT_THROW(stream->GetSize(), InvalidObjectException);
    EXPECT_THROW(root->GetNumKeys(), InvalidObjectException);
    // A second Destroy throws like any other call on an ended root; it is not quietly ignored.
    EXPECT_THROW(owner.Destroy(), InvalidObjectException);
    // Their destructors only forget the dead handles.
    doc.reset();
    stream.reset();

    // The end is not final for the process: a root made afterwards works and can create documents.
    PdfSDK fresh;
    EXPECT_EQ(fresh.GetVersionMajor(), 1);
    EXPECT_TRUE(fresh.CreateDoc().has_value());
}

TEST_F(PdfSDKTest, ABorrowedRootNeverDestroysTheEngine)
{
    auto doc = sdk.CreateDoc();
    ASSERT_TRUE(doc.has_value());
    {
        PdfSDK copy = sdk;
        // Disposing empties this copy alone. The document and the fixture's root, used after the
        // block, must go on working.
        copy.Dispose();
        EXPECT_THROW(copy.GetErrorType(), InvalidObjectException);
    }
    EXPECT_EQ(doc->GetNumPages(), 0);
    EXPECT_EQ(sdk.GetVersionMajor(), 1);
}

// A plug-in of another library: an object of the engine's plug-in
// interface, which the engine calls through.
struct OutsidePlugin final : ::PdfSDKPlugin {
    // Counts the call and frees nothing, since the object used below is static.
    void Destroy() override { ++destroyed; }
    // The comma expression stores the root and then yields true, so one line both records the call
    // and reports success.
    bool Initialize(::PdfSDK* root) override { return initialisedWith = root, true; }
    // The version parts 3, 2 and 1 all differ, so a wrapper that mixed them up would be caught.
    int GetVersionMajor() override { return 3; }
    int GetVersionMinor() override { return 2; }
    int GetVersionPatch() override { return 1; }
    int GetPdfSDKVersionMajor() override { return 1; }
    int GetPdfSDKVersionMinor() override { return 0; }
    int GetPdfSDKVersionPatch() override { return 0; }
    ::PdfSDK* GetPdfSDK() override { return initialisedWith; }
    int destroyed = 0;
    ::PdfSDK* initialisedWith = nullptr;
};

TEST_F(PdfSDKTest, APluginRegisteredByNameAnswersThroughItsWrapper)
{
    // The root keeps a registered plug-in through the process.
    static OutsidePlugin outside;
    // The leading :: selects the engine's interface, as the plain name means the binding's wrapper
    // here.
    const PdfSDKPlugin registering(static_cast<::PdfSDKPlugin*>(&outside));
    ASSERT_TRUE(sdk.RegisterPlugin(&registering, QStringLiteral("kestrova outside plug-in"))) << LastError();
    auto plugin = sdk.GetPluginByName(QStringLiteral("kestrova outside plug-in"));
    ASSERT_TRUE(plugin.has_value()) << LastError();
    // The cast to the interface comes before the one to void*, so that the address compared is
    // that of the interface part, which is what the wrapper was given.
    EXPECT_EQ(plugin->_obj(), static_cast<void*>(static_cast<::PdfSDKPlugin*>(&outside)));

    // Until Initialize is called the plug-in answers with a null root, which the wrapper turns
    // into an empty optional.
    EXPECT_EQ(plugin->GetPdfSDK(), std::nullopt);
    EXPECT_TRUE(plugin->Initialize(&sdk));
    // The plug-in receives the engine's root behind the wrapper, not the address of the wrapper
    // itself.
    EXPECT_EQ(outside.initialisedWith, sdk._obj());
    auto root = plugin->GetPdfSDK();
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->_obj(), sdk._obj());
    EXPECT_EQ(plugin->GetVersionMajor(), 3);
    EXPECT_EQ(plugin->GetVersionMinor(), 2);
    EXPECT_EQ(plugin->GetVersionPatch(), 1);
    EXPECT_EQ(plugin->GetPdfSDKVersionMajor(), 1);
    EXPECT_EQ(plugin->GetPdfSDKVersionMinor(), 0);
    EXPECT_EQ(plugin->GetPdfSDKVersionPatch(), 0);

    auto lookedUp = sdk.GetPluginByName(QStringLiteral("kestrova outside plug-in"));
    lookedUp->Dispose();
    // A wrapper from a lookup only borrows the plug-in, so disposing of it must not reach the
    // plug-in's Destroy.
    EXPECT_EQ(outside.destroyed, 0);
    // An explicit Destroy is passed on to the plug-in once and empties this wrapper, so the call
    // after it throws.
    plugin->Destroy();
    EXPECT_EQ(outside.destroyed, 1);
    EXPECT_EQ(plugin->_obj(), nullptr);
    EXPECT_THROW(plugin->GetVersionMajor(), InvalidObjectException);
}

TEST_F(PdfSDKTest, FontFoldersSettingsAndSecurityFiltersAreTakenByTheRoot)
{
    EXPECT_TRUE(sdk.AddFontSearchPath(QString::fromStdString(dir.file("").string()))) << LastError();
    EXPECT_FALSE(sdk.AddFontSearchPath(QString()));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);

    auto settings = sdk.CreateMemStream();
    ASSERT_TRUE(settings.has_value());
    // The settings are written at offset 0 as JSON text, matching the format named in the load
    // call.
    ASSERT_TRUE(settings->Write(0, QByteArray("{\"render\": {\"annots\": true}}")));
    EXPECT_TRUE(sdk.LoadSettingsFromStream(&*settings, kDataFormatJson)) << LastError();
    EXPECT_FALSE(sdk.LoadSettingsFromStream(nullptr, kDataFormatJson));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);

    // Static, so the address handed over with the registration stays valid after the test returns.
    static int callerData = 0;
    // Returns no handler, as this test covers only the registration under a filter name.
    const PdfSecurityCreateHandlerProc create = [](void*) -> ::PdfSecurityHandler* { return nullptr; };
    EXPECT_TRUE(sdk.RegisterSecurityHandler(create, QStringLiteral("KestrovaProbe"), &callerData)) << LastError();
    // The filter name was accepted just before, so it is the null procedure that is refused. The
    // next call shows the same for a null name with a good procedure.
    EXPECT_FALSE(sdk.RegisterSecurityHandler(nullptr, QStringLiteral("KestrovaProbe"), &callerData));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_FALSE(sdk.RegisterSecurityHandler(create, QString(), &callerData));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

} // namespace

} // namespace pdf_sdk_test
} // namespace Kestrova::Sdk::Testing
