// A sound note as a user makes one, in the whole application, against a
// sound server of the binary's own whose default input plays a sine: the
// sound tool's recorder, the review, the note added and saved in the file.
// One server for the process: the media backend follows the devices of the
// first server it met and no other. Skipped where the server is not installed.
#include "Views/Workspace/WholeAppRoad.h"
#include "Views/Sound/PrivateSoundServer.h"

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Views/Sound/SoundViews.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"

#include "KvTesting/RecordingLoggingService.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

namespace Kestrova::App::whole_app_road {
namespace sound_note_road_test {

namespace {

using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Kestrova::Sound::Testing::SoundServer;

// Both programs are needed: pulseaudio is the server, and pactl is what the tests change its
// devices and volume with.
bool HasSoundServer()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty();
}

// The sine plays into a silent output and the input is made from that
// output's monitor: it hands over what a reader asks for as it comes, as a
// microphone does (a sine source of the server's own renders two seconds at
// a time). Monitors are not offered as inputs.
const QString kSineInput = QStringLiteral("module-remap-source master=null.monitor source_name=sine");

// The server is shared by the tests of the suite, while the application is set up for each test.
// Whatever a test changes with pactl stays for the next one, so it has to be put back.
class SoundNoteRoad : public WholeAppRoad
{
protected:
    static void SetUpTestSuite()
    {
        // Leaves server null, which SetUp turns into a skip. A server that is installed but fails
        // to start is a failure instead, reported through started and output.
        if (!HasSoundServer())
            return;
        server = new SoundServer;
        // The order matters: the null sink has to exist before the sine plays into it and before
        // the remapped source reads its monitor.
        started = server->Start({QStringLiteral("module-null-sink sink_name=null"),
                                 QStringLiteral("module-sine sink=null frequency=440"), kSineInput,
                                 QStringLiteral("module-default-device-restore"), QStringLiteral("module-always-sink")});
        output = server->Output();
    }
    static void TearDownTestSuite()
    {
        // The destructor stops the process. After a skipped suite the pointer is null and delete
        // does nothing.
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // The skip returns from here, so the application is not set up without a server.
        if (!server)
            GTEST_SKIP() << "no sound server installed";
        ASSERT_TRUE(started) << output.toStdString();
        WholeAppRoad::SetUp();
        // Entries logged from here on land in log, from which Texts() builds the failure messages.
        Shared::Diagnostics::Logging::Logger::Attach(log);
    }

    static inline SoundServer* server = nullptr;
    static inline bool started = false;
    static inline QString output;
    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> log =
        std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();

    // Sets the tool in the window's UI model instead of clicking through a tool bar. Only the type
    // varies between calls; width, colours and line styles are fixed. Events run afterwards so
    // that the views can follow the change.
    void UseTool(KvPdfToolType type) const
    {
        app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->SetCurrentTool(KvPdfTool::Create(
            type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(1.0f),
            Shared::Types::Color::ColorComponents(0xFF0000FFu), nullptr, KvPdfTool::LineEndStyle::None,
            KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
            Shared::Types::Numerics::ProportionF(0.0f)));
        QuickWindow::ProcessEvents();
    }
    // Takes window coordinates; a position on the page goes through WindowAt first. Fractions are
    // rounded to whole pixels.
    void ClickAt(QPointF at) const
    {
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QuickWindow::ProcessEvents();
    }
    // The review's Save: the side bar has a save button of its own.
    QQuickItem* ReviewSave() const
    {
        // Climbs from the visible PlayButton to the nearest ancestor that holds a ReviewPlayer and
        // looks for SaveButton below that one. The result is null as long as no review is shown,
        // so the function can be polled.
        for (auto* at = Shown(Content(), QStringLiteral("PlayButton")); at; at = at->parentItem())
            if (at->findChild<QObject*>(QStringLiteral("ReviewPlayer")))
                return Shown(at, QStringLiteral("SaveButton"));
        return nullptr;
    }
    QQuickItem* WaitShown(const QString& name, int milliseconds = 10000) const
    {
        QQuickItem* found = nullptr;
        // The assignment inside the condition is meant: found keeps the result of the last look,
        // which is null after a timeout, so callers check it before use.
        QuickWindow::WaitUntil([&] { return (found = Shown(Content(), name)) != nullptr; }, milliseconds);
        return found;
    }
    QString AudioFolder() const
    {
        auto folders = app->MainWindowScope()->Resolve<Services::IFileSystemService>()->AppData();
        return QDir(folders->TempState()->Path()).filePath(QStringLiteral("AudioFiles"));
    }
    int SoundNotes() const
    {
        // No host or no document counts as no notes, which lets a test poll this at any moment.
        // Only page 1 is searched, and a sound note is recognised by the RichMedia type.
        auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(
            app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>()->DocumentHost());
        auto doc = host ? host->Doc() : nullptr;
        if (!doc)
            return 0;
        int count = 0;
        for (const auto& annotation : doc->GetPage(1)->GetAllAnnotations())
            count += annotation->Type() == Shared::Document::Annotations::AnnotationType::RichMedia ? 1 : 0;
        return count;
    }
    // Every text shown, for a failure's message.
    std::string Texts() const
    {
        QStringList texts;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            // Children of an invisible item are not visible either, so the whole branch is left
            // out.
            if (!item->isVisible())
                return;
            // An item without a text property gives an invalid value, which turns into an empty
            // string and is dropped.
            const QString text = item->property("text").toString();
            if (!text.isEmpty())
                texts.append(text);
            for (auto* child : item->childItems())
                walk(child);
        };
        walk(Content());
        texts.append(QStringLiteral("status %1").arg(static_cast<int>(app->MainWindowScope()->Resolve<Services::ISoundService>()->AudioStatus())));
        if (auto* start = Shown(Content(), QStringLiteral("StartButton")))
            texts.append(QStringLiteral("start enabled %1 size %2x%3").arg(start->isEnabled()).arg(start->width()).arg(start->height()));
        for (const auto& entry : log->Entries)
            if (entry.IsError || entry.Level >= Shared::Diagnostics::Logging::SeverityLevel::Information)
                texts.append(entry.Line());
        return texts.join(QStringLiteral(" | ")).toStdString();
    }
    // Output and errors come back as one text. A crash is reported as -1 in exitCode, so a caller
    // that expects 0 notices it as well.
    static QString Run(const QString& program, const QStringList& arguments, int* exitCode)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(30000);
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromLocal8Bit(process.readAll());
    }
};

TEST_F(SoundNoteRoad, ARecordedNoteIsReviewedAddedAndSavedInTheFile)
{
    int code = 0;
    // Done before the application starts, so that the recorder finds the sine as its default input
    // and no device has to be chosen.
    Run(QStringLiteral("pactl"), {QStringLiteral("set-default-source"), QStringLiteral("sine")}, &code);
    ASSERT_EQ(code, 0) << "the sine as the default input";

    // A failed ASSERT inside a helper only leaves that helper; the wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());

    // The sound tool asks how to add the sound; record.
    UseTool(KvPdfToolType::SoundInsert);
    ClickAt(WindowAt(100, 700));
    ASSERT_NE(WaitShown(QStringLiteral("RecordButton")), nullptr) << "the option picker shows";
    Click(Shown(Content(), QStringLiteral("RecordButton")));
    ASSERT_NE(WaitShown(QStringLiteral("StartButton")), nullptr) << "the recorder shows";
    // The recorder can show while the picker's modal is still up, and a click on Start could then
    // land on the modal.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("ModalViewContainer")) == nullptr; }, 5000))
        << "the option picker's modal went";
    Click(Shown(Content(), QStringLiteral("StartButton")));
    ASSERT_NE(WaitShown(QStringLiteral("StopButton"), 15000), nullptr) << "recording: " << Texts();

    // Two seconds of the sine, quieter for a moment: the bar moves between
    // the quietest and the loudest level heard.
    double highest = 0;
    // The condition never holds, so this lets the recording run for 400 ms at full level before
    // the volume drops.
    QuickWindow::WaitUntil([] { return false; }, 400);
    // The input is made from this output's monitor, so the output's volume sets the level the
    // recorder hears. It goes back to 100% below, as the server outlives the test.
    Run(QStringLiteral("pactl"), {QStringLiteral("set-sink-volume"), QStringLiteral("null"), QStringLiteral("20%")}, &code);
    QuickWindow::WaitUntil([] { return false; }, 400);
    Run(QStringLiteral("pactl"), {QStringLiteral("set-sink-volume"), QStringLiteral("null"), QStringLiteral("100%")}, &code);
    auto* timer = Shown(Content(), QStringLiteral("TimerText"));
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // The height is gathered on each poll, since the bar moves and a single reading at the
            // end could catch it at its lowest.
            if (auto* bar = FindItem(Content(), QStringLiteral("InputLevelBar")))
                highest = std::max(highest, bar->height());
            return timer->property("text").toString() == QStringLiteral("00:00:02");
        },
        15000));
    // Returns at once if the bar has already risen, and otherwise gives it up to three more
    // seconds.
    QuickWindow::WaitUntil([&] {
        if (auto* bar = FindItem(Content(), QStringLiteral("InputLevelBar")))
            highest = std::max(highest, bar->height());
        return highest > 0;
    }, 3000);
    EXPECT_GT(highest, 0) << "the bar follows the input";
    Shot(QStringLiteral("sound-recorder.png"));

    Click(Shown(Content(), QStringLiteral("StopButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ReviewSave() != nullptr; }, 20000)) << "the review shows: " << Texts();

    // The recording waits in the temporary folder under its pattern.
    const QStringList files = QDir(AudioFolder()).entryList(QDir::Files);
    // Exactly one file: a second would mean that a recording was left behind or made twice.
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    // Eight digits, a T, six digits and the fixed ending, as in 12345678T123456UserRecording.mp3.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}T\\d{6}UserRecording\\.mp3$")).match(files[0]).hasMatch())
        << files[0].toStdString();
    EXPECT_GT(QFileInfo(QDir(AudioFolder()).filePath(files[0])).size(), 1000);

    // The review plays it to its end.
    auto* review = ReviewSave()->parentItem();
    // Finds the same ancestor as ReviewSave(), this time to reach the player itself. The climb
    // ends with null if no ancestor holds one.
    while (review && !review->findChild<QObject*>(QStringLiteral("ReviewPlayer")))
        review = review->parentItem();
    ASSERT_NE(review, nullptr);
    auto* player = review->findChild<QObject*>(QStringLiteral("ReviewPlayer"));
    Click(Shown(Content(), QStringLiteral("PlayButton")));
    // The player is known here only as a QObject, so its status is read as a number by property
    // name. EndOfMedia comes only after playback has run through.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return player->property("mediaStatus").toInt() == QMediaPlayer::EndOfMedia; }, 20000))
        << "status " << player->property("mediaStatus").toInt();
    // The capture starts a moment after the timer on a busy machine, so
    // the recording is shorter than the two seconds shown, never empty.
    EXPECT_GT(player->property("duration").toLongLong(), 0);

    // Added, then saved with the file.
    Click(ReviewSave());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return SoundNotes() == 1; }, 10000));
    // Noted before Ctrl+S so that the write can be recognised. Either a new time or a new size
    // will do, since a quick save may fall within the same time step or leave the size as it was.
    const QDateTime before = QFileInfo(DocumentPath()).lastModified();
    const qint64 sizeBefore = QFileInfo(DocumentPath()).size();
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const QFileInfo now(DocumentPath());
            return now.lastModified() != before || now.size() != sizeBefore;
        },
        15000))
        << "saved";
    // The first change seen may come from a file still being written, so half a second passes
    // before other programs read it.
    QuickWindow::WaitUntil([] { return false; }, 500);
    // qpdf leaves with 0 only if it found neither errors nor warnings, so this covers the
    // structure of the whole saved file.
    const QString check = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), DocumentPath()}, &code);
    EXPECT_EQ(code, 0) << check.toStdString();
    // The grep form prints each object on a line of its own, which makes a plain text search
    // enough.
    const QString shown = Run(QStringLiteral("mutool"), {QStringLiteral("show"), DocumentPath(), QStringLiteral("grep")}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shown.contains(QStringLiteral("/RichMedia"))) << shown.left(4000).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("UserRecording.mp3"))) << "its sound is in the file";

    // Selected on the page, the note plays from its menu: its sound is
    // taken out of the file into the workspace's player.
    const auto note = [&]() -> std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> {
        // The lambda is called on the spot, so the search can return from inside its loop and note
        // can be const.
        auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(
            app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>()->DocumentHost());
        for (const auto& annotation : host->Doc()->GetPage(1)->GetAllAnnotations())
            if (annotation->Type() == Shared::Document::Annotations::AnnotationType::RichMedia)
                return annotation;
        return nullptr;
    }();
    ASSERT_TRUE(note);
    // With the sound tool still active the click would ask for another sound instead of selecting
    // the note.
    UseTool(KvPdfToolType::Pan);
    // The bounds are in page coordinates, so their centre goes through WindowAt before the click.
    const auto centre = note->Bounds().Center();
    ClickAt(WindowAt(centre.X(), centre.Y()));
    auto* menu = WaitShown(QStringLiteral("SelectionMenuView"));
    ASSERT_NE(menu, nullptr) << "the note is selected: " << Texts();
    // Searched for under the menu, because the review has used the name PlayButton too.
    auto* play = Shown(menu, QStringLiteral("PlayButton"));
    ASSERT_NE(play, nullptr) << "a sound offers Play";
    Click(play);
    auto* slot = FindItem(Content(), QStringLiteral("soundPlayerControlContainer"));
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !slot->childItems().isEmpty(); }, 15000))
        << "the player shows: " << Texts();
    // value(0) gives null for an empty list where an index would be out of range, so the check
    // below can report it.
    auto* controls = slot->childItems().value(0);
    ASSERT_NE(controls, nullptr);
    auto* view = qobject_cast<Views::Sound::SoundPlayerView*>(controls->property("player").value<QObject*>());
    ASSERT_NE(view, nullptr) << "the player's panel holds its view";
    // A duration above 0 means that the player has loaded the sound, not merely that its panel is
    // shown.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return view->Duration() > 0; }, 15000))
        << "the sound taken out of the file plays: " << Texts();
    Shot(QStringLiteral("sound-note-played.png"));
}

TEST_F(SoundNoteRoad, WithoutAnInputTheRecorderSaysSo)
{
    // The input goes, as a microphone unplugged; it comes back afterwards.
    int code = 0;
    Run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), QStringLiteral("module-remap-source")}, &code);
    ASSERT_EQ(code, 0) << "the input goes";
    // Runs however the test ends, including an early return from a failed ASSERT. It is set up
    // only after the unload succeeded, so the input is not loaded a second time.
    const auto restore = qScopeGuard([] {
        int loaded = 0;
        // Splitting at the spaces gives the module's name and then each argument, as pactl expects
        // them. Using kSineInput again brings back the very input the server was started with.
        Run(QStringLiteral("pactl"), QStringList{QStringLiteral("load-module")} + kSineInput.split(QLatin1Char(' ')), &loaded);
    });
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());

    UseTool(KvPdfToolType::SoundInsert);
    ClickAt(WindowAt(100, 700));
    ASSERT_NE(WaitShown(QStringLiteral("RecordButton")), nullptr);
    Click(Shown(Content(), QStringLiteral("RecordButton")));
    ASSERT_NE(WaitShown(QStringLiteral("StartButton")), nullptr);
    // Start can be clicked only once the picker's modal has gone, as in the recording test.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("ModalViewContainer")) == nullptr; }, 5000));
    Click(Shown(Content(), QStringLiteral("StartButton")));
    // The message names the missing input; the recorder stays idle.
    const auto textShown = [&](const QString& text) {
        // Searches depth first and stops at the first visible item whose whole text matches; part
        // of a message is not enough. The wording here therefore has to follow the application's
        // own text exactly.
        std::function<bool(QQuickItem*)> find = [&](QQuickItem* item) {
            if (item->isVisible() && item->property("text").toString() == text)
                return true;
            for (auto* child : item->childItems())
                if (find(child))
                    return true;
            return false;
        };
        return find(Content());
    };
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return textShown(QStringLiteral("No sound input was found. Connect a microphone and try again.")); }, 10000))
        << Texts();
    // StopButton is what the recording test waits for as the sign of a running recording, so its
    // absence shows that none began.
    EXPECT_EQ(Shown(Content(), QStringLiteral("StopButton")), nullptr);
}

} // namespace

} // namespace sound_note_road_test
} // namespace Kestrova::App::whole_app_road
