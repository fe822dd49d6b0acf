/*
 * Drives the C interface through small test documents and checks what the layer around an
 * operation does with its outcome. A call ends in a result, an engine raise or a foreign
 * exception, and the layer turns this into a return value plus a last error kept per thread. That
 * error has two faces: PdfSDKGetError gives the fixed text for the code, api_error_message the
 * message recorded with it. Tests plant a known error first, or use a new thread, so that what
 * they read must come from the call under test. The last tests cover the lock held while an
 * operation runs.
 */
#include "api/pdf_api_frame.h"
#include "api/pdf_interface_defaults.h"

#include <gtest/gtest.h>

#include <future>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace pdf_api_frame_test {

namespace {

// Each override takes one way out of an operation: a plain result, an engine raise with code 9, a
// foreign exception and a nested interface call. What it leaves out falls to the base, whose
// operations report code 4.
struct TestDoc final : CPdfDocBase {
    int GetNumPages() override { return 3; }
    PdfPage* AcquirePage(int) override { KV_PDF_RAISE("CPdfDoc::AcquirePage", 9); }
    int GetNumFormFields() override { throw std::runtime_error("library failure"); }
    // An operation that calls the interface again on the same thread.
    int GetNumUndos() override { return PdfDocGetNumPages(this) + 1; }
};

struct TestAnnot final : CPdfAnnotBase {
    bool IsValid() override { return true; }
};

class PdfApiFrameTest : public testing::Test {
protected:
    PdfSDK* sdk = GetPdfSDK();
    TestDoc doc;

    int code() { return PdfSDKGetErrorType(sdk); }
    // The fixed text for the current code. For code 77, which has no row, this is empty while
    // api_error_message() still returns the recorded text.
    std::string table_text() { return PdfSDKGetError(sdk); }
};

TEST_F(PdfApiFrameTest, BeforeAnyOperationTheErrorIsUnknown)
{
    int initial = 0;
    std::string text;
    // A new thread starts with no error of its own; the test's thread may carry one from an
    // earlier test.
    std::thread([&] {
        initial = PdfSDKGetErrorType(sdk);
        text = PdfSDKGetError(sdk);
    }).join();
    EXPECT_EQ(initial, 1);
    EXPECT_EQ(text, "Unknown error.");
}

TEST_F(PdfApiFrameTest, AStepTheCallerSurvivesLeavesTheLastErrorAsItWas)
{
    set_api_error(kPdfErrorNone, "No error");
    // Inside api_attempt the raise becomes a false result, and neither code nor message of the
    // last error changes.
    EXPECT_FALSE(api_attempt([] { KV_PDF_RAISE("CPdfColorSpace::load", kPdfErrorColorSpace); }));
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    EXPECT_EQ(api_error_message(), "No error");
    EXPECT_TRUE(api_attempt([] {}));
    // Out of memory is no step's own failure: the operation fails with it.
    EXPECT_THROW(api_attempt([] { throw std::bad_alloc(); }), std::bad_alloc);

    // Outside an attempt a raise records at once again.
    EXPECT_THROW(KV_PDF_RAISE("CPdfDoc::AcquirePage", kPdfErrorIndexOutOfBounds), PdfException);
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
}

TEST_F(PdfApiFrameTest, SuccessRecordsNoError)
{
    // Planted so that the None below must be written by the successful call.
    PdfSDKSetError(sdk, 12, "earlier");
    EXPECT_EQ(PdfDocGetNumPages(&doc), 3);
    EXPECT_EQ(code(), kPdfErrorNone);
    EXPECT_EQ(api_error_message(), "No error");
    EXPECT_EQ(table_text(), "No error.");
}

TEST_F(PdfApiFrameTest, EngineExceptionRecordsItsCodeAndText)
{
    // The override raises whatever the page number, so 7 has no meaning here.
    EXPECT_EQ(PdfDocAcquirePage(&doc, 7), nullptr);
    EXPECT_EQ(code(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(table_text(), "Index out of bounds of array.");
    // rfind from position 0 matches only at the start, so this checks a prefix and leaves the rest
    // of the message open.
    EXPECT_EQ(api_error_message().rfind("Error: 9, CPdfDoc::AcquirePage, ", 0), 0u) << api_error_message();
    EXPECT_EQ(api_error_message().back(), '\n');
}

TEST_F(PdfApiFrameTest, ForeignExceptionIsAGeneralError)
{
    EXPECT_EQ(PdfDocGetNumFormFields(&doc), 0);
    EXPECT_EQ(code(), kPdfErrorUnknown);
    EXPECT_EQ(table_text(), "Unknown error.");
    EXPECT_EQ(api_error_message().rfind("General error: pdfsdk/src/", 0), 0u) << api_error_message();
}

TEST_F(PdfApiFrameTest, OperationsNotBuiltYetReportCode4WithTheirFailureValue)
{
    EXPECT_FALSE(PdfDocSave(&doc, u"out.pdf", kSaveFull));
    EXPECT_EQ(code(), kPdfErrorNotImplemented);
    EXPECT_EQ(table_text(), "Method is not implemented.");
    EXPECT_NE(api_error_message().find("CPdfDoc::Save"), std::string::npos);

    EXPECT_EQ(PdfDocClose(&doc), -1); // index results fail with -1
    EXPECT_EQ(PdfDocGetRootObject(&doc), nullptr);
    EXPECT_EQ(code(), kPdfErrorNotImplemented);
}

TEST_F(PdfApiFrameTest, SomeOperationsKeepTheLastErrorOnSuccess)
{
    TestAnnot annot;
    // Code 12 is kPdfErrorWriteData. It has to survive the calls below, unlike with
    // PdfDocGetNumPages, which resets the error when it succeeds.
    PdfSDKSetError(sdk, 12, "kept");
    EXPECT_TRUE(PdfAnnotIsValid(&annot));
    EXPECT_EQ(code(), kPdfErrorWriteData);
    EXPECT_EQ(PdfSDKGetVersionMajor(sdk), 1);
    EXPECT_EQ(PdfSDKGetVersionMinor(sdk), 0);
    EXPECT_EQ(PdfSDKGetVersionPatch(sdk), 0);
    EXPECT_EQ(code(), kPdfErrorWriteData);
}

TEST_F(PdfApiFrameTest, AnOperationMayCallTheInterfaceOnTheSameThread)
{
    // The override asks for the page count while the outer call is still running: 3 + 1 = 4. A
    // lock that one thread can't take twice would hang here.
    EXPECT_EQ(PdfDocGetNumUndos(&doc), 4);
    EXPECT_EQ(code(), kPdfErrorNone);
}

TEST_F(PdfApiFrameTest, SetErrorIgnoresNegativeCodesAndNullTexts)
{
    PdfSDKSetError(sdk, 3, "bad");
    // This call and the next are dropped whole, so code 3 stays.
    PdfSDKSetError(sdk, -1, "ignored");
    PdfSDKSetError(sdk, 5, nullptr);
    EXPECT_EQ(code(), kPdfErrorMalformedInput);

    PdfSDKSetError(sdk, 77, "own failure");
    EXPECT_EQ(code(), 77);
    EXPECT_EQ(table_text(), ""); // no row for 77
    EXPECT_EQ(api_error_message(), "own failure");

    // An empty text is accepted, unlike null, and the message is then made from the code.
    PdfSDKSetError(sdk, 77, "");
    EXPECT_EQ(api_error_message(), "PdfSDK error 77");
}

TEST_F(PdfApiFrameTest, OneThreadsErrorIsNotSeenByAnother)
{
    PdfSDKSetError(sdk, 77, "main thread");
    int other_before = 0;
    int other_after = 0;
    std::thread([&] {
        other_before = PdfSDKGetErrorType(sdk);
        PdfSDKSetError(sdk, 6, "worker");
        other_after = PdfSDKGetErrorType(sdk);
    }).join();
    EXPECT_EQ(other_before, 1);
    EXPECT_EQ(other_after, 6);
    EXPECT_EQ(code(), 77);
}

// An operation that holds on until the test lets it go.
struct HeldDoc final : CPdfDocBase {
    std::promise<void> entered;
    std::shared_future<void> go;
    int GetNumPages() override
    {
        // A promise can be set only once, so a HeldDoc serves a single GetNumPages call; a second
        // would throw.
        entered.set_value();
        go.wait();
        return 2;
    }
};

TEST_F(PdfApiFrameTest, AnotherThreadFindsTheLockTakenWhileAnOperationRuns)
{
    HeldDoc held;
    std::promise<void> release;
    held.go = release.get_future().share();
    std::future<void> entered = held.entered.get_future();
    int pages = 0;
    std::thread caller([&] { pages = PdfDocGetNumPages(&held); });
    // Wait until the operation is inside, or try_lock could run before the caller has the lock.
    entered.wait();
    // This thread would wait for the lock: the operation holds it.
    const bool taken_meanwhile = get_api_mutex().try_lock();
    if (taken_meanwhile)
        get_api_mutex().unlock();
    // The lock-free last-error reads still answer at once.
    PdfSDKGetErrorType(sdk);
    release.set_value();
    caller.join();
    EXPECT_FALSE(taken_meanwhile);
    EXPECT_EQ(pages, 2);
    // The lock must be free once the operation has returned. This ASSERT comes after the join
    // because leaving the test with a joinable thread would end the process.
    ASSERT_TRUE(get_api_mutex().try_lock());
    get_api_mutex().unlock();
}

TEST_F(PdfApiFrameTest, TheRootIsOneObject)
{
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(GetPdfSDK(), sdk);
}

} // namespace

} // namespace pdf_api_frame_test
