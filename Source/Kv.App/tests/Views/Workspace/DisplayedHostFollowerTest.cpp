// The shown tab names its window and tells the recording state about its
// waiting sound note.
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Views/Workspace/DisplayedHostFollower.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/UI/IAppRecordingState.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include "KvTesting/QuickWindow.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace Kestrova::Views::Workspace::Testing {
namespace displayed_host_follower_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Types::Async::SharedTask;

// A window that only remembers its titles. The list begins with the one given to the constructor
// and grows with each SetTitle, so Title() can take the last entry without a check for an empty
// list. The other members answer with the least the interface allows, as the follower's tests look
// at nothing else of the window.
class TitledWindow final : public ::Kestrova::Services::WindowManagement::IApplicationWindowFacade
{
public:
    explicit TitledWindow(QString title) : Titles{std::move(title)} {}
    QQuickItem* Content() const override { return nullptr; }
    void SetContent(QQuickItem*) override {}
    SharedTask<void> Close() override { co_return; }
    void RegisterCloseWindowHandler(CloseWindowHandler) override {}
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return _fullScreen; }
    SharedTask<bool> TryEnterFullScreenMode(int) override { co_return false; }
    void ExitFullScreenMode() override {}
    QString Title() const override { return Titles.back(); }
    void SetTitle(const QString& title) override { Titles << title; }

    QStringList Titles;

private:
    // A member because IsFullScreenMode hands out a reference, which has to outlive the call.
    Shared::Foundation::Observable<bool> _fullScreen{false};
};

// Keeps the audio values in the order they were set and not just the latest, so a test can tell
// {false, true} from a lone true.
class NotedRecording final : public AppData::UI::IAppRecordingState
{
public:
    Enumerations::RecordingState RecordingState() const override { return Enumerations::RecordingState::StopRecording; }
    // back() on an empty vector is undefined, so before the first value the answer is false.
    bool IsDocumentAudioInRecording() const override { return Values.empty() ? false : Values.back(); }
    void SetRecordingState(Enumerations::RecordingState) override {}
    void SetIsAudioRecording(bool value) override { Values.push_back(value); }
    std::vector<bool> Values;
};

// The three services a follower needs, each held by shared pointer, so a test can change the
// display and read the window and the recording while the follower uses the same objects.
struct Rig
{
    explicit Rig(QString title = QStringLiteral("Kestrova")) : window(std::make_shared<TitledWindow>(std::move(title))) {}
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    std::shared_ptr<TitledWindow> window;
    std::shared_ptr<NotedRecording> recording = std::make_shared<NotedRecording>();
};

TEST(DisplayedHostFollowerTest, TheWindowIsNamedAfterTheShownDocumentAndKeepsItsOwnNameWithoutOne)
{
    Rig rig;
    // Made while no document is shown. The title the window has at this moment is the one it gets
    // back later.
    DisplayedHostFollower follower({rig.display, rig.window, rig.recording});
    EXPECT_EQ(rig.window->Title(), "Kestrova");

    auto report = std::make_shared<StatusHost>(QStringLiteral("Report.pdf"));
    rig.display->SetDocumentHost(report);
    EXPECT_EQ(rig.window->Title(), "Report.pdf");
    // Renamed on the window's own thread, the new title is there at once, with no events run in
    // between.
    report->SetName(QStringLiteral("Report (2).pdf"));
    EXPECT_EQ(rig.window->Title(), "Report (2).pdf") << "a rename reaches the window";
    // The join makes sure that the rename has happened before the title is read. The title is
    // still the old one because the change waits in the event queue until ProcessEvents two lines
    // on.
    std::thread([&report] { report->SetName(QStringLiteral("Renamed.pdf")); }).join();
    EXPECT_EQ(rig.window->Title(), "Report (2).pdf") << "a rename elsewhere waits for the window's thread";
    QuickWindow::ProcessEvents();
    EXPECT_EQ(rig.window->Title(), "Renamed.pdf");

    auto unnamed = std::make_shared<StatusHost>(QString());
    rig.display->SetDocumentHost(unnamed);
    EXPECT_EQ(rig.window->Title(), "Kestrova") << "a document without a name leaves the window its own";
    // The test still holds the first document, so its rename really takes place; the unchanged
    // title shows that the follower no longer listens to it.
    report->SetName(QStringLiteral("Old tab.pdf"));
    EXPECT_EQ(rig.window->Title(), "Kestrova") << "a tab no longer shown names nothing";
    rig.display->SetDocumentHost(nullptr);
    EXPECT_EQ(rig.window->Title(), "Kestrova");

    // With an empty title there is nothing to fall back on, so the application's name takes its
    // place.
    Rig untitled{QString()};
    DisplayedHostFollower named({untitled.display, untitled.window, untitled.recording});
    EXPECT_EQ(named.DefaultTitle(), QCoreApplication::applicationName()) << "a window is never left unnamed";
}

TEST(DisplayedHostFollowerTest, TheRecordingStateFollowsTheShownTabsWaitingSoundNote)
{
    struct Row
    {
        const char* Name;
        std::optional<::Kestrova::Services::AudioPreviewIconData> Preview;
        // The whole sequence expected, not just the final value.
        std::vector<bool> Values;
    };
    // Showing a tab first writes false, and true follows only for a note that has a page: page 0
    // counts as none and gives {false}, page 2 gives {false, true}.
    const Row rows[] = {
        {"no note", std::nullopt, {false}},
        {"a note without a page", ::Kestrova::Services::AudioPreviewIconData(QUuid::createUuid(), {}, 0), {false}},
        {"a note on page 2", ::Kestrova::Services::AudioPreviewIconData(QUuid::createUuid(), {}, 2), {false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Rig rig;
        DisplayedHostFollower follower({rig.display, rig.window, rig.recording});
        auto host = std::make_shared<StatusHost>(QStringLiteral("Notes.pdf"));
        host->Preview = row.Preview;
        // Drops whatever was written while the follower was made, so that only the values caused
        // by showing the tab are compared. The note is put on the host before that, so it is
        // already waiting when the tab is shown.
        rig.recording->Values.clear();
        rig.display->SetDocumentHost(host);
        EXPECT_EQ(rig.recording->Values, row.Values);
    }
}

TEST(DisplayedHostFollowerTest, NamesTheMissingService)
{
    Rig rig;
    // Each line leaves out one of the three services and keeps the other two, so a throw can be
    // put down to the missing one.
    EXPECT_THROW(DisplayedHostFollower({nullptr, rig.window, rig.recording}), Shared::Diagnostics::ArgumentException);
    EXPECT_THROW(DisplayedHostFollower({rig.display, nullptr, rig.recording}), Shared::Diagnostics::ArgumentException);
    EXPECT_THROW(DisplayedHostFollower({rig.display, rig.window, nullptr}), Shared::Diagnostics::ArgumentException);
}

} // namespace

} // namespace displayed_host_follower_test
} // namespace Kestrova::Views::Workspace::Testing
