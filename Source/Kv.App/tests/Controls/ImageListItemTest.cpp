/*
 * Checks an image list entry and the sound player controls by applying their templates and reading
 * the named parts and states, not by comparing pictures of them. Tests of plain states and colours
 * need no window; those that wait for an image request or for playback put the control in a
 * QuickWindow and process events so that queued work can run. The desktop mode, the current time
 * source and the UI thread registration outlive a single test, so a test that changes one sets it
 * back in its last steps. Playback runs against a private sound server and is skipped where that
 * program isn't installed.
 */
#include "Kv.App/Controls/ImageListItem.h"
#include "Kv.App/Controls/SoundPlayerControls.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/ThemePalette.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "Views/Sound/PrivateSoundServer.h"
#include "KvTesting/QuickWindow.h"

#include <QAudioOutput>
#include <QDataStream>
#include <QFile>
#include <QGlyphRun>
#include <QTextLayout>
#include <QMediaPlayer>
#include <QProcess>
#include <QQmlProperty>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stop_token>

namespace image_list_item_test {

namespace {

using namespace std::chrono_literals;
using Kestrova::CreateImageHandler;
using Kestrova::Controls::ImageListItem;
using Kestrova::Controls::SoundPlayerControls;
using Kestrova::Controls::SoundPlayerMinimalControls;
using Kestrova::Shared::Diagnostics::UIThreadRegistry;
using Kestrova::Shared::Types::Async::SharedTask;
using Kestrova::Shared::Types::Geometry::Dimensions;
using Kestrova::Testing::QuickWindow;
using Kestrova::Themes::KvThemeState;
using Kestrova::Themes::ThemePalette;

// The minimal player's test counts on null for a name its template lacks. The result is typed as
// an item, so the state groups, which are fetched as plain objects, don't come through here.
QQuickItem* Part(Kestrova::Shared::Services::Controls::TemplatedControl& control, const char* name)
{
    return control.GetTemplateChild<QQuickItem>(QString::fromLatin1(name));
}

TEST(ImageListItemTest, TheStatesShowFromTheTemplateWithoutTransitionsInThePalettesColours)
{
    struct Case
    {
        bool IsSelected, IsIncluded;
        const char *Selection, *Included;
        const char* FrameKey;
        double Opacity;
    };
    // Selection alone decides the frame's colour: both selected rows expect the accent and both
    // unselected rows the border colour, whether or not the entry is included.
    const Case cases[] = {
        {true, true, "Selected", "Included", "Theme.Colour.Accent", 1.0},
        {false, true, "Unselected", "Included", "Theme.Colour.Border", 1.0},
        {true, false, "Selected", "Excluded", "Theme.Colour.Accent", 0.4},
        {false, false, "Unselected", "Excluded", "Theme.Colour.Border", 0.4},
    };
    // QQmlProperty is needed because "border.color" is a path into a grouped property, which
    // QObject::property can't follow. The colours are compared as text with their alpha, so a
    // mismatch prints readably.
    const auto colour = [](QQuickItem* part, const char* name) {
        return QQmlProperty::read(part, QString::fromLatin1(name)).value<QColor>().name(QColor::HexArgb).toStdString();
    };
    const auto palette = [](bool dark, const char* key) {
        return ThemePalette::Colour(dark, QString::fromLatin1(key)).name(QColor::HexArgb).toStdString();
    };
    for (const bool dark : {false, true}) {
        KvThemeState::Instance().SetDesktopDark(dark);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Selection) + ", " + c.Included + (dark ? ", dark" : ", light"));
            // A new item for each row, with its states set before ApplyTemplate. That order is
            // what lets the template start in the state without a transition; a setter called
            // afterwards takes the other route, checked in the next test.
            ImageListItem item;
            item.SetIsSelected(c.IsSelected);
            item.SetIsIncluded(c.IsIncluded);
            item.setSize({160, 175});
            item.ApplyTemplate();
            EXPECT_EQ(item.SelectionState(), c.Selection);
            EXPECT_EQ(item.IncludedState(), c.Included);
            EXPECT_FALSE(item.UseTransitions()) << "applied without transitions";
            // No animation runs: the frame has its state's colour at once.
            EXPECT_EQ(colour(Part(item, "Frame"), "border.color"), palette(dark, c.FrameKey));
            EXPECT_EQ(colour(Part(item, "Frame"), "color"), palette(dark, "Theme.Colour.Surface"));
            EXPECT_EQ(colour(Part(item, "Title"), "color"), palette(dark, "Theme.Colour.Foreground"));
            // The group inside the template has to agree with the state name the control itself
            // reports, so both are compared with the same text.
            auto* group = item.GetTemplateChild<QObject>(ImageListItem::GROUP_SelectionStates);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->property("state").toString(), c.Selection);
        }
    }
    // A shown entry follows a change of the desktop's mode in its state.
    KvThemeState::Instance().SetDesktopDark(false);
    // The template is applied in light mode and the mode switches afterwards, so the item has to
    // take the dark palette's colours by itself, without a second ApplyTemplate.
    ImageListItem item;
    item.SetIsSelected(true);
    item.ApplyTemplate();
    KvThemeState::Instance().SetDesktopDark(true);
    EXPECT_EQ(colour(Part(item, "Frame"), "border.color"), palette(true, "Theme.Colour.Accent"));
    EXPECT_EQ(colour(Part(item, "Title"), "color"), palette(true, "Theme.Colour.Foreground"));
    // The theme state is one shared instance; later tests would otherwise start in dark mode.
    KvThemeState::Instance().SetDesktopDark(false);
}

TEST(ImageListItemTest, ChangesGoToTheirStateWithTransitions)
{
    ImageListItem item;
    // The template comes first here, the reverse of the order above, so both setters act on a
    // template already in place and must ask for transitions.
    item.ApplyTemplate();
    item.SetIsSelected(true);
    EXPECT_EQ(item.SelectionState(), "Selected");
    EXPECT_TRUE(item.UseTransitions());
    item.SetIsIncluded(false);
    EXPECT_EQ(item.IncludedState(), "Excluded");
    EXPECT_EQ(item.GetTemplateChild<QObject>(ImageListItem::GROUP_IncludedStates)->property("state").toString(), "Excluded");
}

TEST(ImageListItemTest, HandsItsHandlerAndDelayToItsPicture)
{
    UIThreadRegistry::Register();
    QuickWindow window(200, 200);
    int calls = 0;
    auto* item = new ImageListItem();
    // Delay and handler are set before the item has a window or has seen any events, so the item
    // must keep them and pass them on to the picture checked below.
    item->SetUpdateDelay(200ms);
    item->SetImageHandler([&calls](Dimensions, std::stop_token) -> SharedTask<std::shared_ptr<QIODevice>> {
        ++calls;
        co_return nullptr;
    });
    item->setSize({160, 175});
    item->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    ASSERT_NE(item->Picture(), nullptr);
    EXPECT_TRUE(item->Picture()->ImageHandler());
    EXPECT_EQ(item->Picture()->UpdateDelay(), 200ms);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return calls > 0; })) << "the picture asks the handler";
    // setParentItem makes the root a visual parent but not the owner, so the test deletes the item
    // itself. It does so while calls, which the handler holds by reference, still exists.
    delete item;
    QuickWindow::ProcessEvents();
    UIThreadRegistry::Unregister();
}

TEST(ImageListItemTest, AShowDelayAsksOnlyForAHandlerKeptThatLongAndPoolingCancelsTheFetch)
{
    using Kestrova::Shared::Types::Async::TimeSource;
    using Kestrova::Shared::Types::Async::VirtualTimeSource;
    UIThreadRegistry::Register();
    // The virtual clock goes in before the item is made, so its delays are measured on a time that
    // moves only through Advance. The source in use before is kept for the end of the test.
    auto time = std::make_shared<VirtualTimeSource>();
    const auto previous = TimeSource::SetCurrent(time);
    {
        // The inner block makes the window go while the virtual clock is still the current one.
        QuickWindow window(200, 200);
        int calls = 0;
        std::optional<std::stop_token> asked;
        // A picture that never arrives on its own: only its cancellation ends it.
        auto handler = [&calls, &asked](Dimensions, std::stop_token token) -> SharedTask<std::shared_ptr<QIODevice>> {
            ++calls;
            asked = token;
            // The test advances the clock by 1.26 s in all, far short of this hour, so the fetch
            // is still waiting when the entry is pooled. The delay shares the token, and so ends
            // with it.
            co_await Kestrova::Shared::Types::Async::Delay(1h, token);
            co_return nullptr;
        };
        auto advance = [&](std::chrono::milliseconds by) {
            time->Advance(by);
            QuickWindow::ProcessEvents();
        };
        auto* item = new ImageListItem();
        item->SetShowDelay(150ms);
        item->SetImageHandler(handler);
        item->setSize({160, 175});
        item->setParentItem(window.Root());
        QuickWindow::ProcessEvents();
        ASSERT_NE(item->Picture(), nullptr);
        advance(100ms);
        EXPECT_EQ(calls, 0);
        // Setting the handler again at 100 ms restarts the 150 ms delay. At 200 ms only 100 ms
        // have passed since then, so nothing is asked; at 260 ms it is 160 ms, and the one call
        // comes.
        item->SetImageHandler(handler);
        advance(100ms);
        EXPECT_EQ(calls, 0) << "a new handler waits the whole delay again";
        advance(60ms);
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return calls == 1; }, 2000)) << calls;
        ASSERT_TRUE(asked.has_value());
        EXPECT_FALSE(asked->stop_requested());

        item->OnPooled();
        QuickWindow::ProcessEvents();
        EXPECT_TRUE(asked->stop_requested()) << "leaving the view cancels the fetch under way";
        EXPECT_FALSE(item->Picture()->ImageHandler());

        // This handler is pooled at once, before its 150 ms are over. The clock then moves a whole
        // second, so a request that was still pending would show as a second call.
        item->SetImageHandler(handler);
        item->OnPooled();
        advance(1s);
        EXPECT_EQ(calls, 1) << "a fetch not yet asked for is dropped";
        // The handler refers to calls and asked by reference, so the item goes before those locals
        // do.
        delete item;
        QuickWindow::ProcessEvents();
    }
    // The system source is put back as null and not as the pointer itself; any other source is
    // restored as it was.
    TimeSource::SetCurrent(previous == TimeSource::System() ? nullptr : previous);
    UIThreadRegistry::Unregister();
}

TEST(ImageListItemTest, TheSoundPlayerShowsItsCloseButtonOnlyWithACommand)
{
    SoundPlayerControls without;
    without.ApplyTemplate();
    ASSERT_NE(Part(without, "CloseButton"), nullptr);
    EXPECT_FALSE(Part(without, "CloseButton")->isVisible());

    int closed = 0;
    // Declared before the player that keeps its address, so it is destroyed after that player.
    Kestrova::Shared::Foundation::DelegateCommand<> close([&closed] { ++closed; });
    SoundPlayerControls with;
    // Command and colours go in before ApplyTemplate, because the panel's background is taken over
    // at that moment: the later change to black leaves the part at the first colour.
    with.SetCloseCommand(&close);
    with.SetControlPanelBackground(QColor("#336699"));
    with.SetControlPanelBorderBrush(QColor("#ff8800"));
    with.ApplyTemplate();
    EXPECT_TRUE(Part(with, "CloseButton")->property("visible").toBool());
    EXPECT_EQ(Part(with, "ControlPanelGrid")->property("color").value<QColor>(), QColor("#336699"));
    EXPECT_EQ(Part(with, "ControlPanel_ControlPanelVisibilityStates_Border")->property("borderColor").value<QColor>(), QColor("#ff8800"));
    // Calling the signal by name stands in for a mouse click, which would need a window.
    QMetaObject::invokeMethod(Part(with, "CloseButton"), "clicked");
    EXPECT_EQ(closed, 1);
    with.SetControlPanelBackground(QColor("#000000"));
    EXPECT_EQ(Part(with, "ControlPanelGrid")->property("color").value<QColor>(), QColor("#336699")) << "read only at template time";

    // The minimal template has no close button at all, whereas the full one has the part and hides
    // it.
    SoundPlayerMinimalControls minimal;
    minimal.ApplyTemplate();
    EXPECT_EQ(Part(minimal, "CloseButton"), nullptr);
    EXPECT_NE(Part(minimal, "PlayPauseButton"), nullptr);
}

// Whether every character of text draws with a glyph of some font, the
// fallbacks included, rather than the empty box of a missing one.
bool DrawsWithRealGlyphs(const QString& text, const QFont& font)
{
    // Glyph runs can be read only from a finished layout, so the line is created between
    // beginLayout and endLayout first.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const auto runs = layout.glyphRuns();
    // Without this check text that yields no runs would pass, since the loop below would find
    // nothing to object to.
    if (runs.isEmpty())
        return false;
    // A run belongs to one font, so text that needs a fallback font comes as further runs. Glyph
    // index 0 is the missing-glyph box by font convention, in whichever font.
    for (const QGlyphRun& run : runs)
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return false;
    return true;
}

// The pause sign once drew as an empty box: no font on the system had it.
TEST(ImageListItemTest, ThePlayAndPauseSymbolsDrawWithRealGlyphs)
{
    SoundPlayerControls full;
    full.ApplyTemplate();
    SoundPlayerMinimalControls minimal;
    minimal.ApplyTemplate();
    // The list's type is spelled out because the two addresses have different types, from which no
    // common one would be deduced.
    for (auto* control : std::initializer_list<Kestrova::Shared::Services::Controls::TemplatedControl*>{&full, &minimal}) {
        QQuickItem* button = Part(*control, "PlayPauseButton");
        ASSERT_NE(button, nullptr);
        const QFont font = button->property("font").value<QFont>();
        for (const char* symbol : {"playSymbol", "pauseSymbol"}) {
            const QString text = button->property(symbol).toString();
            // A property missing from the button also reads as an empty string, so this catches a
            // renamed symbol as well.
            ASSERT_FALSE(text.isEmpty()) << symbol;
            EXPECT_TRUE(DrawsWithRealGlyphs(text, font)) << symbol << " " << text.toStdString();
        }
    }
}

// A private sound server with a null sink, so playback needs no device.
class SoundServer : public Kestrova::Sound::Testing::SoundServer
{
public:
    // Hides the base's Start, which takes the list of modules to load, and calls it with the null
    // sink alone.
    bool Start() { return Kestrova::Sound::Testing::SoundServer::Start({QStringLiteral("module-null-sink sink_name=null")}); }
};

// Two seconds of a quiet 440 Hz tone, 16-bit mono at 8 kHz.
bool WriteWav(const QString& path)
{
    // Gives 16000 samples, or 32000 bytes of sound at two bytes a sample.
    constexpr int rate = 8000, samples = rate * 2;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // QDataStream writes big-endian by default while WAV numbers are little-endian, so this comes
    // before the first number. The tags use writeRawData because the stream operator would put a
    // length before the text.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus
    // 32000 bytes of sound makes 32036.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    // In order: the length of the format block, PCM, one channel, samples per second, bytes per
    // second (16000), bytes per sample frame and bits per sample. The casts fix each field's width
    // in the file, so they matter as much as the values.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    // The peak of 3000 is under a tenth of the 16-bit range. Without the cast to qint16 the stream
    // would write an eight-byte double for each sample.
    for (int i = 0; i < samples; ++i)
        out << qint16(3000 * std::sin(2 * M_PI * 440 * i / rate));
    return out.status() == QDataStream::Ok;
}

TEST(ImageListItemTest, TheSoundPlayerPlaysAndPausesAShortWav)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        GTEST_SKIP() << "no sound server installed";
    // Started before the player and its output exist and declared ahead of them, so it also
    // outlives them. An installed server that doesn't start fails the test instead of skipping it.
    SoundServer server;
    ASSERT_TRUE(server.Start()) << server.Output().toStdString();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(WriteWav(path));

    QuickWindow window(400, 60);
    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    player.setSource(QUrl::fromLocalFile(path));
    auto* controls = new SoundPlayerControls();
    controls->SetMediaPlayer(&player);
    controls->setSize({400, 48});
    controls->setParentItem(window.Root());
    QuickWindow::ProcessEvents();

    controls->PlayPause();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return player.playbackState() == QMediaPlayer::PlayingState; }, 10000))
        << player.errorString().toStdString();
    // The playing state alone doesn't show that sound is being consumed; the position has to move
    // as well. The button's text names the next action, so it is the pause sign while playing and
    // the play sign once paused.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return player.position() > 0; }, 10000)) << "the sound advances";
    EXPECT_EQ(Part(*controls, "PlayPauseButton")->property("text").toString(), QStringLiteral("\u275A\u275A"));
    controls->PlayPause();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return player.playbackState() == QMediaPlayer::PausedState; }, 10000));
    EXPECT_EQ(Part(*controls, "PlayPauseButton")->property("text").toString(), QStringLiteral("\u25B6"));
    // The controls hold the player's address, so they go first.
    delete controls;
    player.stop();
    QuickWindow::ProcessEvents();
}

} // namespace

} // namespace image_list_item_test
