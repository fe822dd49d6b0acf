/*
 * Checks how MuPDF errors and warnings cross into the engine. fz_guard runs a callable and turns a
 * MuPDF error into a PdfException with the given function name and code, while fz_attempt reports
 * the failure as false and leaves the recorded API error alone. The fixture swaps the engine's log
 * sink for one that collects into a vector, so tests can see which message reached the log, and
 * hands the old sink back afterwards.
 */
#include "api/pdf_api_frame.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ps_fz_context_test {

namespace {

class PsFzContextTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this and writes into logged, so it must not outlive the fixture;
        // TearDown puts the previous one back.
        previous = ps_set_log_sink([this](PsLogLevel level, std::string_view message) {
            logged.emplace_back(level, std::string(message));
        });
    }
    void TearDown() override { ps_set_log_sink(std::move(previous)); }

    PsLogSink previous;
    std::vector<std::pair<PsLogLevel, std::string>> logged;
};

TEST_F(PsFzContextTest, AMupdfErrorBecomesAnEngineExceptionAfterTheTryBlock)
{
    fz_context* ctx = CPsFzContext::base();
    ASSERT_NE(ctx, nullptr);
    try {
        // fz_throw leaves by longjmp, which runs no destructors, so the callable is noexcept and
        // holds nothing but a plain pointer.
        fz_guard(ctx, "CPdfSDK::open_doc", 31, [ctx]() noexcept { fz_throw(ctx, FZ_ERROR_GENERIC, "broken xref"); });
        FAIL();
    } catch (const PdfException& e) {
        EXPECT_EQ(e.get_error_code(), 31);
        EXPECT_EQ(e.function(), "CPdfSDK::open_doc");
    }
    EXPECT_EQ(api_error_code(), kPdfErrorOpenDocument);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back().second, "broken xref");
}

TEST_F(PsFzContextTest, AFailedAttemptIsLoggedAndRecordsNoError)
{
    fz_context* ctx = CPsFzContext::base();
    // A known starting value, so the check after the attempt shows that the failure recorded no
    // error of its own.
    set_api_error(kPdfErrorNone, "No error");
    FzCaught caught;
    EXPECT_FALSE(fz_attempt(
        ctx, [ctx]() noexcept { fz_throw(ctx, FZ_ERROR_GENERIC, "unknown crypt filter"); }, &caught));
    EXPECT_STREQ(caught.message, "unknown crypt filter");
    EXPECT_EQ(caught.code, FZ_ERROR_GENERIC);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back().second, "unknown crypt filter");

    int value = 0;
    EXPECT_TRUE(fz_attempt(ctx, [&]() noexcept { value = fz_atoi("7"); }));
    EXPECT_EQ(value, 7);
}

TEST_F(PsFzContextTest, ResultsPassThroughWhenMupdfSucceeds)
{
    fz_context* ctx = CPsFzContext::base();
    const int value = fz_guard(ctx, "test", 1, [ctx]() noexcept { return fz_atoi("42") + (ctx ? 0 : 1); });
    EXPECT_EQ(value, 42);
}

TEST_F(PsFzContextTest, WarningsGoToTheEngineLog)
{
    fz_warn(CPsFzContext::base(), "odd object %d", 7);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back().first, PsLogLevel::Warning);
    EXPECT_EQ(logged.back().second, "odd object 7");
}

TEST_F(PsFzContextTest, ClonesServeOtherThreads)
{
    FzContextPtr clone = CPsFzContext::clone();
    EXPECT_NE(clone.get(), nullptr);
    EXPECT_NE(clone.get(), CPsFzContext::base());
}

} // namespace

} // namespace ps_fz_context_test
