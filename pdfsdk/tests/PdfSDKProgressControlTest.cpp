// The progress control: positions, child controls, progress events and the
// caller's cancel procedure.
#include "api/pdf_api_frame.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_pdfsdk_progress_control.h"

#include <gtest/gtest.h>

#include <vector>

namespace pdf_sdk_progress_control_test {

namespace {

// One Caller serves both callbacks: its address is the data pointer of the cancel procedure and of
// the event registration. It must therefore outlive every control and the registration.
struct Caller {
    int answer = 0; // non-zero stops the work
    int asked = 0;
    std::vector<float> reported;
};

int cancel(void* data)
{
    auto* caller = static_cast<Caller*>(data);
    ++caller->asked;
    return caller->answer;
}

// The procedure receives only its data pointer, so it has to fetch the event being delivered from
// the root to learn the position.
void on_progress(void* data)
{
    PsEvent* event = PdfSDKGetEvent(GetPdfSDK());
    static_cast<Caller*>(data)->reported.push_back(PsEventGetProgress(event));
}

class PdfSDKProgressControlTest : public testing::Test {
protected:
    // The root is shared by the whole process, so the registration is undone in TearDown with the
    // same procedure and data. Left in place, it would keep pointing at the caller of a finished
    // fixture.
    void SetUp() override { PdfSDKRegisterEvent(sdk, kEventProgressDidChange, on_progress, &caller); }
    void TearDown() override { PdfSDKUnregisterEvent(sdk, kEventProgressDidChange, on_progress, &caller); }

    PdfSDK* sdk = GetPdfSDK();
    Caller caller;
};

TEST_F(PdfSDKProgressControlTest, APlainControlRunsFrom0To1InOneStep)
{
    CPdfSDKProgressControl plain;
    EXPECT_EQ(plain.position(), 0.0f);
    EXPECT_EQ(plain.end(), 1.0f);
    EXPECT_EQ(plain.step_size(), 1.0f);
    // Without a cancel procedure there is nobody to ask, so this returns instead of throwing.
    plain.check_cancel("CPdfDoc::DeletePages");
    plain.step();
    // A step past the end is held at 1.0 but still sends its event, which is why 1.0 is reported
    // twice.
    plain.step();
    EXPECT_EQ(plain.position(), 1.0f);
    EXPECT_EQ(caller.reported, (std::vector<float>{1.0f, 1.0f}));
}

TEST_F(PdfSDKProgressControlTest, StepsReportTheirPositionAndStopAtTheEnd)
{
    // The arguments after the data are start, length and step count: 0.5 / 4 gives 0.125 a step.
    // These fractions are exact in binary, so the floats can be compared with EXPECT_EQ.
    CPdfSDKProgressControl progress(cancel, &caller, 0.5f, 0.5f, 4);
    EXPECT_EQ(progress.step_size(), 0.125f);
    for (int i = 0; i < 5; ++i)
        progress.step();
    EXPECT_EQ(caller.reported, (std::vector<float>{0.625f, 0.75f, 0.875f, 1.0f, 1.0f}));
    EXPECT_EQ(caller.asked, 5);
}

TEST_F(PdfSDKProgressControlTest, AChildCoversOneStepOfItsParent)
{
    CPdfSDKProgressControl parent(cancel, &caller, 0, 1, 4);
    parent.step();
    // After one step the parent stands at 0.25 with steps of 0.25. The child spans 0.25 to 0.5,
    // and its two steps are 0.125 each.
    const CPdfSDKProgressControl child = parent.child(2);
    EXPECT_EQ(child.position(), 0.25f);
    EXPECT_EQ(child.end(), 0.5f);
    EXPECT_EQ(child.step_size(), 0.125f);
    // A step count of zero acts like one step over the full length, so nothing is divided by zero.
    CPdfSDKProgressControl zero_steps(cancel, &caller, 0, 1, 0);
    EXPECT_EQ(zero_steps.step_size(), 1.0f);
}

TEST_F(PdfSDKProgressControlTest, ACallerThatSaysStopCancelsWithCode6)
{
    caller.answer = 1;
    CPdfSDKProgressControl progress(cancel, &caller, 0, 1, 4);
    try {
        progress.check_cancel("CPdfDoc::DeletePages");
        FAIL();
    } catch (const PdfException& e) {
        EXPECT_EQ(e.get_error_code(), 6);
        EXPECT_EQ(e.function(), "CPdfDoc::DeletePages");
    }
    try {
        // A step asks the cancel procedure before it sends its event, so a refused step leaves the
        // reported list empty. The exception names the internal function, not one passed in by the
        // caller.
        progress.step();
        FAIL();
    } catch (const PdfException& e) {
        EXPECT_EQ(e.get_error_code(), 6);
        EXPECT_EQ(e.function(), "CPdfSDKProgressControl::emit_did_change_event");
    }
    EXPECT_TRUE(caller.reported.empty());
    EXPECT_STREQ(PdfSDKGetError(sdk), "Operation was cancelled.");
}

} // namespace

} // namespace pdf_sdk_progress_control_test
