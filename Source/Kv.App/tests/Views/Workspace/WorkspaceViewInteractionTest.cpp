// What the workspace view does beside its chrome: the radial menu's place,
// the protractor's scale, dropped files, sound margins and the store's answer.
#include "Kv.App/Views/Workspace/RadialMenuPlacement.h"
#include "Kv.App/Views/Workspace/WorkspaceViewInteraction.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_view_interaction_test {

namespace {

using Enumerations::ToolbarDockState;
using Shared::Canvas::KestrovaCanvas::DoubleTapAction;
using I = WorkspaceViewInteraction;
using Kestrova::Testing::WaitFor;

TEST(WorkspaceViewInteractionTest, RadialMenuRestsBesideTheRightEdgeAndPadsByItsState)
{
    // The resting place is 200 left of the window's width at a fixed height: 1920 gives 1720. It
    // is not clamped, so a window 150 wide gives -50.
    const struct
    {
        double WindowWidth;
        QPointF Expected;
    } rows[] = {{1920, {1720, 155}}, {800, {600, 155}}, {150, {-50, 155}}};
    for (const auto& row : rows)
        EXPECT_EQ(I::RadialRestingPosition(row.WindowWidth), row.Expected) << row.WindowWidth;
    EXPECT_EQ(I::RadialFlickPadding(true), 121);
    EXPECT_EQ(I::RadialFlickPadding(false), 21);
}

// The menu once moved by the tap's offset from the container's centre, which
// put it away from the finger since its translation is its centre's place.
TEST(WorkspaceViewInteractionTest, AFingerDoubleTapPutsTheRadialMenuUnderTheFinger)
{
    QStringList calls;
    // The first callback shows the menu and the second closes it. Both write to one list, so their
    // order can be checked as well as their number.
    RadialMenuPlacement placement({[&] { calls << QStringLiteral("show"); }, [&] { calls << QStringLiteral("close"); }});
    // Loading puts the menu at its resting place: 1200 - 200 = 1000 across and 155 down.
    placement.OnRadialMenuLoaded(1200);
    EXPECT_EQ(QPointF(placement.TranslateX(), placement.TranslateY()), QPointF(1000, 155));
    placement.OnRadialOpenChanged(true);
    EXPECT_EQ(placement.FlickPadding(), 121);
    placement.OnRadialOpenChanged(false);
    EXPECT_EQ(placement.FlickPadding(), 21);

    // The flags say whether a finger tapped and whether the menu is already visible. A hidden menu
    // is shown and then closed, in that order, and its translation becomes the tapped point
    // itself.
    EXPECT_TRUE(placement.OnDoubleTapped(DoubleTapAction::Menu, true, false, QPointF(250, 170)));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("show"), QStringLiteral("close")}));
    EXPECT_EQ(QPointF(placement.TranslateX(), placement.TranslateY()), QPointF(250, 170));
    EXPECT_TRUE(placement.OnDoubleTapped(DoubleTapAction::Menu, true, true, QPointF(600, 40)));
    EXPECT_EQ(calls.count(QStringLiteral("show")), 1) << "already visible";
    EXPECT_EQ(QPointF(placement.TranslateX(), placement.TranslateY()), QPointF(600, 40));
    // Both refused taps are at (0, 0), a place the menu has never been, so a move made despite the
    // false result would show in the next check.
    EXPECT_FALSE(placement.OnDoubleTapped(DoubleTapAction::Menu, false, true, QPointF(0, 0)));
    EXPECT_FALSE(placement.OnDoubleTapped(DoubleTapAction::Zoom, true, true, QPointF(0, 0)));
    EXPECT_EQ(QPointF(placement.TranslateX(), placement.TranslateY()), QPointF(600, 40)) << "other taps are the viewer's";
}

TEST(WorkspaceViewInteractionTest, OnlyAFingerDoubleTapWithTheMenuSettingBringsTheMenu)
{
    EXPECT_TRUE(I::IsRadialMenuDoubleTap(DoubleTapAction::Menu, true));
    EXPECT_FALSE(I::IsRadialMenuDoubleTap(DoubleTapAction::Menu, false)) << "pen or mouse";
    for (auto other : {DoubleTapAction::None, DoubleTapAction::Zoom, DoubleTapAction::Bookmark})
        EXPECT_FALSE(I::IsRadialMenuDoubleTap(other, true));
}

// A ratio that is zero, negative or not a number counts as 1, so the zoom comes back unchanged: 3
// over 0 gives 3, not infinity. Valid ratios divide, as 1 over 2 gives 0.5.
TEST(WorkspaceViewInteractionTest, ProtractorScaleIsZoomOverDevicePixelRatio)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double Zoom, Ratio, Expected;
    } rows[] = {{2, 1.5, 2 / 1.5}, {1, 1, 1}, {1, 2, 0.5}, {3, 0, 3}, {3, -2, 3}, {3, nan, 3}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(I::ProtractorScaleFactor(row.Zoom, row.Ratio), row.Expected) << row.Zoom << "/" << row.Ratio;
}

TEST(WorkspaceViewInteractionTest, SoundControlMarginsFollowTheToolbar)
{
    // Margins are left, top, right, bottom. Most states share 60, 60 for the recorder and 0, 60
    // for the player. Both top states move the player down to 120, but the recorder goes to 120
    // when floating and 96 when docked. DockedLeft moves both sideways, while FloatingLeft keeps
    // the common values.
    const struct
    {
        ToolbarDockState State;
        QMarginsF Recorder, Player;
    } rows[] = {
        {ToolbarDockState::FloatingTop, {60, 120, 0, 0}, {0, 120, 0, 0}},
        {ToolbarDockState::DockedTop, {60, 96, 0, 0}, {0, 120, 0, 0}},
        {ToolbarDockState::DockedLeft, {96, 60, 0, 0}, {32, 60, 0, 0}},
        {ToolbarDockState::DockedRight, {60, 60, 0, 0}, {0, 60, 0, 0}},
        {ToolbarDockState::DockedBottom, {60, 60, 0, 0}, {0, 60, 0, 0}},
        {ToolbarDockState::FloatingLeft, {60, 60, 0, 0}, {0, 60, 0, 0}},
        {ToolbarDockState::Dragging, {60, 60, 0, 0}, {0, 60, 0, 0}},
        {ToolbarDockState::None, {60, 60, 0, 0}, {0, 60, 0, 0}},
    };
    for (const auto& row : rows) {
        const auto margins = I::SoundControlMargins(row.State);
        EXPECT_EQ(margins.Recorder, row.Recorder) << static_cast<int>(row.State);
        EXPECT_EQ(margins.Player, row.Player) << static_cast<int>(row.State);
    }
}

class DropTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // Creates an empty file, so a row that counts as droppable does so without any PDF content.
    // The check is an EXPECT because the ASSERT macros need a function that returns void.
    QUrl Make(const QString& name)
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QUrl::fromLocalFile(path);
    }
    // Creates a real directory, so that a name ending in .pdf can be tried on something that is
    // not a file.
    QUrl Folder(const QString& name)
    {
        QDir(folder.path()).mkdir(name);
        return QUrl::fromLocalFile(QDir(folder.path()).filePath(name));
    }

    QTemporaryDir folder;
};

TEST_F(DropTest, OnlyLocalPdfFilesInAnyCaseAreDroppable)
{
    // The last suffix decides, in any case of letters, so archive.pdf.zip is refused. A suffix
    // alone is not enough: the directory Folder.pdf and the remote address have the right one and
    // are refused too.
    const struct
    {
        QUrl Url;
        bool Droppable;
    } rows[] = {
        {Make(QStringLiteral("Plan.pdf")), true},
        {Make(QStringLiteral("LOUD.PDF")), true},
        {Make(QStringLiteral("Mixed.PdF")), true},
        {Make(QStringLiteral("notes.txt")), false},
        {Make(QStringLiteral("archive.pdf.zip")), false},
        {Folder(QStringLiteral("Folder.pdf")), false},
        {QUrl(QStringLiteral("https://example.org/remote.pdf")), false},
        {QUrl(), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(I::IsDroppablePdf(row.Url), row.Droppable) << row.Url.toString().toStdString();
}

TEST_F(DropTest, DroppedFilesOpenInOrderTheLastSelectedAndAFailureSkipsOnlyItsFile)
{
    auto sink = AttachSink();
    // Five items, of which a.pdf, broken.pdf and C.PDF are candidates. The middle one throws, so
    // two opens are counted. Its place between the others shows that the loop goes on after a
    // failure.
    const QList<QUrl> dropped = {Make(QStringLiteral("a.pdf")), Folder(QStringLiteral("folder")),
                                 Make(QStringLiteral("broken.pdf")), Make(QStringLiteral("b.txt")),
                                 Make(QStringLiteral("C.PDF"))};
    QStringList opened;
    const int started = I::OnDrop(dropped, [&](std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserFile> file,
                                               bool select) {
        if (file->Name() == QLatin1String("broken.pdf"))
            throw std::runtime_error("unreadable");
        // The star marks the file opened with selection, so one list shows both the order and
        // which file was selected.
        opened << file->Name() + (select ? QStringLiteral("*") : QString());
    });
    EXPECT_EQ(opened, (QStringList{QStringLiteral("a.pdf"), QStringLiteral("C.PDF*")}));
    EXPECT_EQ(started, 2);
    int failures = 0;
    // Looks for the one message about a failed drop and passes over other log entries. The skipped
    // folder and text file must not be logged as failures, or the count would exceed 1.
    for (const auto& entry : sink->Entries) {
        if (entry.IsError && entry.OtherInfo == QLatin1String("Failed to drag and drop file.")) {
            ++failures;
            EXPECT_TRUE(entry.IsHandled);
            EXPECT_TRUE(entry.Member.contains(QStringLiteral("OnDrop"))) << entry.Member.toStdString();
        }
    }
    EXPECT_EQ(failures, 1);
}

TEST(WorkspaceViewInteractionTest, TheStoreAnswerIsClassifiedAndTextThatIsNoJsonCountsAsAborted)
{
    using R = I::InAppRatingStoreFlowResponse;
    // A reported error outweighs the status: the same success text is Submitted without one and
    // AbortedOrError with one. The details "internal" lead to ErrorGeneric, the answer that allows
    // another try. The array is valid JSON but not an object, so it is treated like unreadable
    // text.
    const struct
    {
        const char* Text;
        bool ExtendedError;
        R Expected;
    } rows[] = {
        {R"({"status":"success"})", false, R::Submitted},
        {R"({"status":"success"})", true, R::AbortedOrError},
        {R"({"status":"aborted","errorDetails":"internal"})", true, R::ErrorGeneric},
        {R"({"status":"aborted"})", false, R::AbortedOrError},
        {R"(not json at all)", false, R::AbortedOrError},
        {R"(["status","success"])", false, R::AbortedOrError},
        {"", false, R::AbortedOrError},
    };
    for (const auto& row : rows)
        EXPECT_EQ(I::ClassifyStoreResponse(QString::fromUtf8(row.Text), row.ExtendedError), row.Expected) << row.Text;
    QString details;
    // The details are also handed out through an optional pointer; the rows above leave it out.
    // The classification itself does not matter here.
    I::ClassifyStoreResponse(QStringLiteral(R"({"status":"aborted","errorDetails":"code 7"})"), false, &details);
    EXPECT_EQ(details, "code 7");
    EXPECT_EQ(WaitFor(I::ShowStoreRatingReviewDialog()), R::AbortedOrError) << "no store here";
}

// Wraps a ready answer in a task, as the store flow expects one. The value is taken by copy and
// lives in the coroutine's frame.
Shared::Types::Async::SharedTask<I::InAppRatingStoreFlowResponse> Answer(I::InAppRatingStoreFlowResponse response)
{
    co_return response;
}

TEST(WorkspaceViewInteractionTest, TheStoreDialogShowsAgainOnlyOnceAfterAnInternalError)
{
    using R = I::InAppRatingStoreFlowResponse;
    // ErrorGeneric is the answer that brings the dialog back, and it does so once. In the third
    // row the second answer ends the flow; in the fourth a third error is waiting but is never
    // fetched, so the count stays at 2.
    const struct
    {
        QList<R> Answers;
        int Shown;
    } rows[] = {
        {{R::Submitted}, 1},
        {{R::AbortedOrError}, 1},
        {{R::ErrorGeneric, R::Submitted}, 2},
        {{R::ErrorGeneric, R::ErrorGeneric, R::ErrorGeneric}, 2},
    };
    for (const auto& row : rows) {
        int asked = 0;
        const int shown = WaitFor(
            I::RunStoreRatingReview([&] { return Answer(row.Answers.value(asked++, R::Submitted)); }));
        EXPECT_EQ(shown, row.Shown);
        // Compares the number returned with the requests really made, so the flow cannot report a
        // figure of its own.
        EXPECT_EQ(asked, row.Shown);
    }
}

// Across, the form is centred in the given width and then moved by the sum of the columns before
// it: (1000 - 480) / 2 + 150 + 50 = 460. Down, it is centred as well, (800 - 628) / 2 = 86, unless
// the last argument is true, which puts it at 24 whatever its height. No columns means no shift.
TEST(WorkspaceViewInteractionTest, RatingFormsCentreOnTheDocumentColumn)
{
    EXPECT_EQ(I::RatingFormTranslate({200}, QSizeF(1000, 800), QSizeF(300, 0), true), QPointF(550, 24));
    EXPECT_EQ(I::RatingFormTranslate({150, 50}, QSizeF(1000, 800), QSizeF(480, 628), false), QPointF(460, 86));
    EXPECT_EQ(I::RatingFormTranslate({}, QSizeF(1000, 800), QSizeF(432, 236), false), QPointF(284, 282));
}

TEST(WorkspaceViewInteractionTest, PopOverRules)
{
    // A fixed moment, so the limits below are exact and do not depend on the clock.
    const QDateTime now(QDate(2026, 6, 10), QTime(12, 0), Qt::UTC);
    const QDateTime end = now.addDays(30);
    I::PopOverState base;
    base.Now = now;
    base.CampaignEnd = end;
    // Changes a copy of the base state, so no case carries over into the next. The base has never
    // been shown, its campaign is running and nobody has interacted with it.
    const auto with = [&](auto change) {
        I::PopOverState state = base;
        change(state);
        return I::IsPopOverShowAllowed(state);
    };
    EXPECT_TRUE(with([](I::PopOverState&) {})) << "first opportunity";
    // Forcing wins over both refusals at once: the wish never to see it again and a campaign that
    // has ended.
    EXPECT_TRUE(with([&](I::PopOverState& s) { s.IsForcedToShow = true; s.NeverShowAgain = true; s.CampaignEnd = now.addDays(-1); }));
    EXPECT_FALSE(with([&](I::PopOverState& s) { s.CampaignEnd = now.addSecs(-1); }));
    EXPECT_FALSE(with([](I::PopOverState& s) { s.NeverShowAgain = true; }));
    // Having been shown a day ago does not hold it back by itself; the waiting time applies once
    // the user has interacted with it, as the next case shows.
    EXPECT_TRUE(with([&](I::PopOverState& s) { s.LastShown = now.addDays(-1); })) << "not interacted with";
    EXPECT_FALSE(with([&](I::PopOverState& s) { s.LastShown = now.addDays(-1); s.WasInteractedWith = true; }));
    // The waiting time is three days and its end is included: 259140 seconds, one minute short, is
    // still refused, while exactly three days in the next case is allowed.
    EXPECT_FALSE(with([&](I::PopOverState& s) { s.LastShown = now.addSecs(-(3 * 86400 - 60)); s.WasInteractedWith = true; }));
    EXPECT_TRUE(with([&](I::PopOverState& s) { s.LastShown = now.addDays(-3); s.WasInteractedWith = true; }));
}

} // namespace

} // namespace workspace_view_interaction_test
} // namespace Kestrova::Views::Workspace::Testing
