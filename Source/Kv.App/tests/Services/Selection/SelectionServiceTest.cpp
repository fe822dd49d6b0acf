// The application's selection service over a real viewer: the selection's
// keyboard commands, taps on text boxes, callouts, notes and sound notes,
// and the frame over a text review mark.
#include "Services/Selection/SelectionServiceFakes.h"
#include "Services/Selection/UnavailableSoundNotePlayer.h"
#include "Services/Selection/NoMeasurementLabels.h"

#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"
#include "Services/SoundServiceFakes.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextInputFactory.h"
#include "Kv.App/Services/LegacyModalService.h"
#include "Kv.App/Services/SelectionService.h"
#include "Kv.App/Services/SelectionServiceFactory.h"

#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionVisual.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KestrovaCanvas/Controls/SelectionFakes.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/QuickWindow.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Services {
namespace selection_service_test {

namespace {

namespace Doc = Shared::Document;
using Keyboard::ShortcutKeyCommand;
using Keyboard::ShortcutKeyContext;
using Kestrova::Testing::Document::MemoryAnnotation;
using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Canvas::KestrovaCanvas::Controls::SelectionVisual;
using Shared::Canvas::Services::Selection::Testing::MemoryContextDoc;
using Shared::Canvas::Services::Selection::Testing::NoLabels;
using Shared::Canvas::Services::Selection::Testing::Settings;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
using Doc::Annotations::AnnotationType;

// Takes the place of the window's shortcut manager: it keeps the context pushed last and lets a
// test run a command without any key event.
class RecordingShortcuts final : public SelectionService::ShortcutManager
{
public:
    using Set = Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>;
    void SetDefaultFocusControl(QObject*) override {}
    void SetCurrentContext(const Set& set, bool allowFallback) override
    {
        ++pushed;
        // The set is copied, so the actions stay callable through Run after the call has returned.
        current = set;
        fallback = allowFallback;
    }
    // Only notes the removal. The current set stays as it was, so a test has to look at removed,
    // not at current, to see that a context is gone.
    void RemoveContext(ShortcutKeyContext context) override { removed.push_back(context); }
    void Disable() override {}
    void Enable() override {}
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}

    void Run(ShortcutKeyCommand command) const
    {
        // A context with actions has to be pushed first. The ASSERT leaves only this method, so
        // the test goes on after the failure is recorded.
        ASSERT_TRUE(current.ShortcutCommandActions());
        current.ShortcutCommandActions()->at(command)();
    }

    int pushed = 0;
    Set current;
    bool fallback = false;
    std::vector<ShortcutKeyContext> removed;
};

// Serves as both edit starters at once, so one log shows which kind of editing was started, on
// which page, and in what order. Page 0 in an entry means that no page was passed.
class RecordingEditing final : public IFreeTextEditStarter, public ICalloutEditStarter
{
public:
    void StartEditFreeText(const std::shared_ptr<Doc::Markup::IDocumentFreeText>&,
                           const std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page) override
    {
        log << QStringLiteral("FreeText@%1").arg(page ? page->PageNumber() : 0);
    }
    void StartEditCallout(const std::shared_ptr<Doc::Markup::IDocumentFreeTextCallout>&,
                          const std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page) override
    {
        log << QStringLiteral("Callout@%1").arg(page ? page->PageNumber() : 0);
    }
    QStringList log;
};

// Hands out the test's folder as the audio folder and records the files it is asked to play,
// without making a sound.
class RecordingPlayer final : public ISoundNotePlayer
{
public:
    explicit RecordingPlayer(QString folder) : _folder(std::move(folder)) {}
    const QStringList& SupportedFileFormats() const override { return _formats; }
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>>
    GetTemporaryAudioDirectory() override
    {
        // The coroutine reads the folder through this, so the player has to live until the task
        // has run.
        co_return std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
            _folder, Shared::Services::Storage::StorageType::TempState);
    }
    void PlaySound(std::shared_ptr<Shared::Services::Storage::IFile> file) override { played.push_back(file); }

    std::vector<std::shared_ptr<Shared::Services::Storage::IFile>> played;

private:
    // The formats are a member because SupportedFileFormats returns a reference, which stays valid
    // as long as the player does.
    QString _folder;
    QStringList _formats{QStringLiteral(".mp3"), QStringLiteral(".wav")};
};

// A sound note whose media is written as "sound.mp3" into the folder given.
class SoundNote final : public Kestrova::Testing::Document::MemoryMarkup, public virtual Doc::Markup::IDocumentRichMedia
{
public:
    SoundNote() : MemoryMarkup(AnnotationType::RichMedia) {}
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    ExtractMediaFile(std::shared_ptr<Shared::Services::Storage::IDirectory> directory, QStringList formats) override
    {
        // Keeps the formats the service offered, so a test can compare them with those of the
        // player.
        asked = formats;
        // No sound data is produced here. The file object only carries the path in the folder
        // given, which is all that the tests compare.
        co_return std::make_shared<Shared::Services::Storage::FileWrapper>(
            directory->Path() + QStringLiteral("/sound.mp3"), Shared::Services::Storage::StorageType::TempState);
    }
    QStringList asked;
};

// A rectangle turned by its appearance.
class TurnedRectangle final : public Kestrova::Testing::Document::MemoryShape,
                              public virtual Doc::Markup::IDocumentRectangle
{
public:
    // The angle is in radians: half of pi is a quarter turn.
    explicit TurnedRectangle(double radians) : MemoryShape(AnnotationType::Rectangle), _radians(radians) {}
    Shared::Types::Numerics::Angle Rotation() const override { return Shared::Types::Numerics::Angle(_radians); }

private:
    double _radians;
};

// Sets up a viewer in a real window over a two-page document in memory, with a selection service
// on top and recording fakes around it. A test seeds an annotation, selects it through the model,
// taps it through the service, and reads what the fakes recorded. Settle stands between these
// steps, because much of the work runs in tasks and events.
class SelectionServiceTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since Settle needs the clock it provides.
        AsyncTest::SetUp();
        Memory = Kestrova::Testing::Document::MemoryDocument::Create(
            {Rectangle2D(0, 0, 612, 792), Rectangle2D(0, 0, 612, 792)});
        Doc = std::make_shared<MemoryContextDoc>(Memory);
        Viewer = std::make_unique<DocumentViewer>();
        // An item made in C++ has no QML context of its own. It gets the one of the window's
        // engine before it is put to use.
        QQmlEngine::setContextForObject(Viewer.get(), Window.Engine.rootContext());
        Viewer->SetViewModel(Services.ViewModel());
        Viewer->setSize(QSizeF(400, 300));
        // Without hover events, a mouse pointer that happens to lie over the window does not reach
        // the viewer.
        Viewer->setAcceptHoverEvents(false);
        Viewer->SetDocument(Doc);
        // Shows the viewer in the window. It is only the visual parent, so the unique pointer
        // stays the owner.
        Viewer->setParentItem(Window.Root());
        Settle();
        Player = std::make_shared<RecordingPlayer>(Folder.path());
        // Comes last, because Make reads the viewer's view model and falls back to Player.
        Service = Make();
    }
    void TearDown() override
    {
        // The service was given a plain pointer to the viewer, so it is disposed of and released
        // while the viewer still exists.
        Service->Dispose();
        Service.reset();
        Viewer.reset();
        AsyncTest::TearDown();
    }
    // Builds a service over the fixture's objects. A null player means the fixture's own, so a
    // missing player cannot be tested this way, while withRegistrar set to false really passes a
    // null registrar.
    std::shared_ptr<SelectionService> Make(std::shared_ptr<ISoundNotePlayer> sound = {}, bool withRegistrar = true)
    {
        // The lambda that makes the frames holds its own shared pointer to the model and so does
        // not depend on the fixture itself.
        auto model = Model;
        return std::make_shared<SelectionService>(
            Model, CanvasSettings,
            withRegistrar ? Registrar : std::shared_ptr<AppData::Window::AppModelWindowRegistrar>(), Modal,
            Viewer->ViewModel()->VisualLayerManagerFactoryService(), Shortcuts, Services.Dispatcher, Editing, Editing,
            Snapping, sound ? sound : Player, Services.TextContainer, Labels, Viewer.get(),
            [model] { return new SelectionVisual(model); });
    }
    // Lets pending work finish in two ways. The test clock moves on by 40 steps of 5 ms, 200 ms in
    // all, with posted work run after each step, so that work started by one timer can start the
    // next.
    void Settle()
    {
        for (int i = 0; i < 40; ++i) {
            Time->Advance(std::chrono::milliseconds(5));
            ProcessPosted();
        }
        // Then Qt's own events get 200 ms of real time. The wait does not end early, so each call
        // costs at least that long.
        QDeadlineTimer wait(200);
        while (!wait.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    template <typename T>
    std::shared_ptr<T> Seed(std::uint32_t page, std::shared_ptr<T> annotation, Rectangle2D bounds)
    {
        // The bounds are set before the page gets the annotation, so it is never on the page
        // without them. Pages count from 1.
        annotation->SetBounds(bounds);
        Memory->Seed(page, annotation);
        return annotation;
    }
    void Select(const std::shared_ptr<MemoryAnnotation>& annotation)
    {
        // Adds to the selection and does not replace it. A test that changes from one annotation
        // to another has to clear the model first.
        Model->SelectedAnnotations().Add(annotation);
        Settle();
    }
    void Tap(const std::shared_ptr<MemoryAnnotation>& annotation, Rectangle2D tap)
    {
        // The task is held in a variable until Settle has run, so it is not dropped while its work
        // is still under way.
        auto task = Service->HandleElementSelection({annotation}, tap);
        Settle();
        (void)task;
    }
    ViewModels::Dialogs::TextEntryViewModel* ShownNote() const
    {
        // Null when no dialog is open or when it is of another kind. The modal service owns the
        // dialog, so the pointer should be fetched again after a dialog has closed.
        return dynamic_cast<ViewModels::Dialogs::TextEntryViewModel*>(Modal->Current().Value().get());
    }

    // Declared before Viewer and so destroyed after it, which keeps the window and its QML engine
    // alive as long as the viewer.
    Kestrova::Testing::QuickWindow Window{400, 300};
    Shared::Canvas::KestrovaCanvas::Testing::ViewerServices Services;
    std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> Memory;
    std::shared_ptr<MemoryContextDoc> Doc;
    std::unique_ptr<DocumentViewer> Viewer;
    std::shared_ptr<Shared::Canvas::Testing::SelectionModelUI> Model =
        std::make_shared<Shared::Canvas::Testing::SelectionModelUI>();
    std::shared_ptr<Settings> CanvasSettings = std::make_shared<Settings>();
    std::shared_ptr<AppData::Window::AppModelWindowRegistrar> Registrar =
        std::make_shared<AppData::Window::AppModelWindowRegistrar>();
    std::shared_ptr<LegacyModalService> Modal = std::make_shared<LegacyModalService>();
    std::shared_ptr<RecordingShortcuts> Shortcuts = std::make_shared<RecordingShortcuts>();
    std::shared_ptr<RecordingEditing> Editing = std::make_shared<RecordingEditing>();
    std::shared_ptr<Shared::Canvas::Testing::RecordingSnapping> Snapping =
        std::make_shared<Shared::Canvas::Testing::RecordingSnapping>();
    std::shared_ptr<NoLabels> Labels = std::make_shared<NoLabels>();
    // QTemporaryDir removes the folder with its contents when the fixture is destroyed.
    QTemporaryDir Folder;
    std::shared_ptr<RecordingPlayer> Player;
    std::shared_ptr<SelectionService> Service;
};

TEST_F(SelectionServiceTest, ItsOwnServicesAreCheckedFirstByName)
{
    try {
        // Only the registrar is null here, so the name in the exception has to be its own. The
        // FAIL below is reached only if nothing was thrown.
        Make(nullptr, false);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("appWindowRegistrar"));
    }
}

TEST_F(SelectionServiceTest, TheSelectionContextIsPushedOnceAndRemoved)
{
    Service->SetKeyboardShortcutContext();
    Service->SetKeyboardShortcutContext();
    // The second call finds the context already set and must not push it again. After the removal
    // the next call does push, which makes two.
    EXPECT_EQ(Shortcuts->pushed, 1);
    EXPECT_TRUE(Shortcuts->fallback);
    EXPECT_EQ(Shortcuts->current.Context(), ShortcutKeyContext::Selection);
    // The number of commands the selection handles. It has to be changed here when a command is
    // added or taken away.
    EXPECT_EQ(Shortcuts->current.ShortcutCommandActions()->size(), 14u);
    Service->RemoveKeyboardShortcutContext();
    EXPECT_EQ(Shortcuts->removed, std::vector<ShortcutKeyContext>{ShortcutKeyContext::Selection});
    Service->SetKeyboardShortcutContext();
    EXPECT_EQ(Shortcuts->pushed, 2);
}

TEST_F(SelectionServiceTest, ANudgeTurnsWithTheOneAnnotationsRotation)
{
    // Turned by a quarter: a step of (1, 0) to the right becomes (0, 1) along the rectangle's own
    // direction.
    auto turned = Seed(1, std::make_shared<TurnedRectangle>(std::numbers::pi / 2), Rectangle2D(100, 100, 200, 150));
    Select(turned);
    ASSERT_NE(Service->GetSelectionVisual(), nullptr);
    Service->SetKeyboardShortcutContext();
    // Goes through the pushed context and not straight to Nudge, so the link from the command to
    // its step of 1 is covered too.
    Shortcuts->Run(ShortcutKeyCommand::ScrollRight);
    const Point2D offset = Service->GetSelectionVisual()->TargetOffset();
    // The cosine of a quarter turn is not exactly 0 in floating point, hence the tolerance.
    EXPECT_NEAR(offset.X(), 0, 1e-9);
    EXPECT_NEAR(offset.Y(), 1, 1e-9);
}

TEST_F(SelectionServiceTest, ANudgeOnAPageTurnedBy90IgnoresTheRotationOfSeveral)
{
    std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(Memory->GetPage(1))
        ->SetRotation(Doc::PageRotation::Clockwise90);
    // Both have the same rotation of 1 radian. If the service used it for several annotations, the
    // offset would leave the horizontal, so the result tells the two rules apart.
    auto first = Seed(1, std::make_shared<TurnedRectangle>(1.0), Rectangle2D(100, 100, 200, 150));
    auto second = Seed(1, std::make_shared<TurnedRectangle>(1.0), Rectangle2D(300, 100, 400, 150));
    // Both are added in one call, so the service meets them as a selection of two.
    Model->SelectedAnnotations().AddRangeIfUnique({first, second});
    Settle();
    ASSERT_NE(Service->GetSelectionVisual(), nullptr);
    // Takes a direction in radians and a distance.
    Service->Nudge(-std::numbers::pi / 2, 10);
    // −π/2 − π/2 = −π: ten to the left.
    const Point2D offset = Service->GetSelectionVisual()->TargetOffset();
    EXPECT_NEAR(offset.X(), -10, 1e-9);
    EXPECT_NEAR(offset.Y(), 0, 1e-9);
}

TEST_F(SelectionServiceTest, ExitClearsTheSelectionAndGroupGoesToTheWindow)
{
    int groups = 0;
    int ungroups = 0;
    // The handlers refer to local counters, so they may only run within this test.
    Registrar->RegisterGroupAnnotations([&] { ++groups; });
    Registrar->RegisterUngroupAnnotations([&] { ++ungroups; });
    auto rectangle = Seed(1, std::make_shared<TurnedRectangle>(0), Rectangle2D(100, 100, 200, 150));
    Select(rectangle);
    Service->SetKeyboardShortcutContext();
    // Group and Ungroup are passed on to the window's registered handlers. The counts of 1 show
    // that each command reaches its own handler, and only once.
    Shortcuts->Run(ShortcutKeyCommand::Group);
    Shortcuts->Run(ShortcutKeyCommand::Ungroup);
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(ungroups, 1);
    Shortcuts->Run(ShortcutKeyCommand::Exit);
    // Exit empties the shared selection model itself and does not only take the frame away.
    EXPECT_EQ(Model->SelectedAnnotations().Count(), 0);
}

TEST_F(SelectionServiceTest, ATapOnATextBoxStartsItsEditingAndDropsTheFrame)
{
    auto text = Seed(1, std::make_shared<Kestrova::Testing::Document::MemoryFreeText>(), Rectangle2D(100, 100, 200, 150));
    Select(text);
    // The frame has to exist before the tap, or its absence at the end would prove nothing.
    ASSERT_NE(Service->GetSelectionVisual(), nullptr);
    Tap(text, Rectangle2D(120, 120, 130, 130));
    EXPECT_EQ(Editing->log, QStringList{QStringLiteral("FreeText@1")});
    // The frame goes once editing starts, while the edit itself is left to the starter, which
    // noted page 1.
    EXPECT_EQ(Service->GetSelectionVisual(), nullptr);
}

TEST_F(SelectionServiceTest, ACalloutEditsOnlyWhenTheTapMeetsItsTextBox)
{
    auto callout = Seed(1, std::make_shared<Kestrova::Testing::Document::MemoryFreeTextCallout>(),
                        Rectangle2D(100, 100, 300, 200));
    // The text box is only the lower right quarter of the callout's bounds, which leaves room to
    // tap the callout outside its text.
    callout->SetTextContainer(Rectangle2D(200, 150, 300, 200));
    Select(callout);
    ASSERT_NE(Service->GetSelectionVisual(), nullptr);
    // From (100, 100) to (110, 110) lies inside the bounds but misses the text box, so nothing is
    // edited and the frame stays.
    Tap(callout, Rectangle2D(100, 100, 110, 110));
    EXPECT_TRUE(Editing->log.isEmpty());
    EXPECT_NE(Service->GetSelectionVisual(), nullptr);
    // From (250, 160) to (260, 170) lies inside the text box, so editing starts and the frame is
    // dropped.
    Tap(callout, Rectangle2D(250, 160, 260, 170));
    EXPECT_EQ(Editing->log, QStringList{QStringLiteral("Callout@1")});
    EXPECT_EQ(Service->GetSelectionVisual(), nullptr);
}

TEST_F(SelectionServiceTest, ANoteOpensWithItsTextAndIsDeletedOrUpdated)
{
    auto note = Seed(1, std::make_shared<Kestrova::Testing::Document::MemoryNote>(), Rectangle2D(100, 100, 131, 131));
    note->SetContents(QStringLiteral("Check the figures"));
    note->SetAuthor(QStringLiteral("Ada"));

    // The note is tapped without being selected first: HandleElementSelection is given the
    // annotation directly.
    Tap(note, Rectangle2D(110, 110, 112, 112));
    auto* shown = ShownNote();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Text(), QStringLiteral("Check the figures"));
    // Only the presence of a title and a button label is checked, so their wording may change
    // freely.
    EXPECT_FALSE(shown->FormOptions().Title.isEmpty());
    EXPECT_FALSE(shown->FormOptions().SubmitLabel.isEmpty());
    EXPECT_TRUE(shown->FormOptions().CanDelete);
    shown->Delete();
    Settle();
    // The editor's log is the proof here: the deletion reaches the document through its editor, as
    // one entry.
    EXPECT_EQ(Doc->Editor.Log, QStringList{QStringLiteral("Delete:1")});

    Tap(note, Rectangle2D(110, 110, 112, 112));
    // Fetched again, because the first dialog was closed by the deletion and the old pointer must
    // not be used.
    shown = ShownNote();
    ASSERT_NE(shown, nullptr);
    shown->SetText(QStringLiteral("Figures checked"));
    shown->Submit();
    Settle();
    ASSERT_EQ(Doc->Editor.Log.size(), 2);
    // The second entry of the log; the first is still the deletion from above.
    EXPECT_EQ(Doc->Editor.Log[1], QStringLiteral("Contents:Figures checked"));
}

TEST_F(SelectionServiceTest, ACancelledNoteChangesNothing)
{
    auto note = Seed(1, std::make_shared<Kestrova::Testing::Document::MemoryNote>(), Rectangle2D(100, 100, 131, 131));
    Tap(note, Rectangle2D(110, 110, 112, 112));
    ASSERT_NE(ShownNote(), nullptr);
    // The note has no text set, and closing its dialog this way must neither write empty contents
    // nor delete it.
    ShownNote()->Cancel();
    Settle();
    EXPECT_TRUE(Doc->Editor.Log.isEmpty());
}

TEST_F(SelectionServiceTest, ATappedSoundNoteIsExtractedIntoTheAudioFolderAndPlayed)
{
    auto sound = Seed(1, std::make_shared<SoundNote>(), Rectangle2D(100, 100, 131, 131));
    Tap(sound, Rectangle2D(110, 110, 112, 112));
    ASSERT_EQ(Player->played.size(), 1u);
    // The path joins the player's audio folder with the name chosen by the note, so the service
    // passed the folder on and played the very file it got back.
    EXPECT_EQ(Player->played[0]->Path(), Folder.path() + QStringLiteral("/sound.mp3"));
    // The formats come from the player, in its order.
    EXPECT_EQ(sound->asked, (QStringList{QStringLiteral(".mp3"), QStringLiteral(".wav")}));
}

TEST_F(SelectionServiceTest, OverTheWindowsSoundServiceATappedSoundNoteIsPlayedByIt)
{
    auto sounds = std::make_shared<Kestrova::Sound::Testing::FakeSoundService>();
    // Set before the tap, since the audio folder is asked for when the note is extracted.
    sounds->audioDirectory = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
        Folder.path(), Shared::Services::Storage::StorageType::TempState);
    // TearDown disposes only of the service held at the end, so the first one has to be disposed
    // of before it is replaced.
    Service->Dispose();
    // Here the real adapter stands between the selection service and the window's sound service,
    // and the fake lies one layer deeper than in the test above.
    Service = Make(std::make_shared<SoundServiceNotePlayer>(sounds));
    auto sound = Seed(1, std::make_shared<SoundNote>(), Rectangle2D(100, 100, 131, 131));
    Tap(sound, Rectangle2D(110, 110, 112, 112));
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0]->Path(), Folder.path() + QStringLiteral("/sound.mp3"));
    EXPECT_EQ(sound->asked, sounds->SupportedFileFormats());
}

TEST_F(SelectionServiceTest, ATextReviewMarkGetsAFrameOverItsBoundsUntilDetached)
{
    auto mark = Seed(1, std::make_shared<Kestrova::Testing::Document::MemoryTextHighlight>(),
                     Rectangle2D(100, 100, 200, 120));
    Select(mark);
    // The selection has to have given the service a page before the frame for the mark is made.
    ASSERT_NE(Service->Page(), nullptr);
    Service->CreateTextReviewSelection(mark);
    auto* visual = Service->TextReviewVisual();
    ASSERT_NE(visual, nullptr);
    // Having a parent item shows that the frame was put into the scene and not merely created.
    EXPECT_NE(visual->parentItem(), nullptr);
    EXPECT_GT(visual->width(), 0);
    Service->DetachCustomVisuals();
    // After detaching, the service must no longer give out the frame, so the pointer read above is
    // not used again.
    EXPECT_EQ(Service->TextReviewVisual(), nullptr);
}

// Records the page of each text box it is asked to edit. The other two methods answer with
// nothing, since a tap on an existing text box does not need them.
class RecordingFreeTextEditor final : public Controls::IFreeTextInputFactory
{
public:
    std::shared_ptr<Controls::FreeTextInput> Create() override { return nullptr; }
    Shared::Types::Async::SharedTask<bool> StartEditFreeText(std::shared_ptr<Doc::Markup::IDocumentFreeText>,
                                                             std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) override
    {
        // The number is read through the tool page's document page, and 0 stands for either of
        // them being absent.
        pages.push_back(page && page->DocumentPage() ? page->DocumentPage()->PageNumber() : 0);
        co_return true;
    }
    bool TryStartTextInputAtPoint(Shared::Types::Geometry::Point2D, std::shared_ptr<Shared::Canvas::Tools::IToolPage>) override
    {
        return false;
    }
    std::vector<std::uint32_t> pages;
};

// Records callouts only. A plain text box sent here is answered with false and leaves no entry, so
// the two editors cannot be mistaken for each other in the test.
class RecordingCalloutEditor final : public Controls::ITextInputFactory
{
public:
    Shared::Types::Async::SharedTask<bool> StartEditFreeText(std::shared_ptr<Doc::Markup::IDocumentFreeText>,
                                                             std::shared_ptr<Shared::Canvas::Tools::IToolPage>) override
    {
        co_return false;
    }
    Shared::Types::Async::SharedTask<bool> StartEditCallout(std::shared_ptr<Doc::Markup::IDocumentFreeTextCallout>,
                                                            std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) override
    {
        pages.push_back(page && page->DocumentPage() ? page->DocumentPage()->PageNumber() : 0);
        co_return true;
    }
    bool TryStartTextInputAtPoint(Shared::Types::Geometry::Point2D, std::shared_ptr<Shared::Canvas::Tools::IToolPage>) override
    {
        return false;
    }
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::Helpers::TextInput> Create() override { return nullptr; }
    std::vector<std::uint32_t> pages;
};

TEST_F(SelectionServiceTest, TheWindowsTextEditorsEditATappedTextBoxAndCalloutOnTheirPage)
{
    auto editor = std::make_shared<RecordingFreeTextEditor>();
    auto calloutEditor = std::make_shared<RecordingCalloutEditor>();
    // The values are given by position, so their order has to follow the members of the structure.
    // The starters are the unavailable ones while the two editors are real recorders, so an entry
    // in pages shows that the tap went through an editor.
    SelectionServiceServices services{Model,
                                      CanvasSettings,
                                      Registrar,
                                      Modal,
                                      Shortcuts,
                                      Services.Dispatcher,
                                      std::make_shared<UnavailableTextEditing>(),
                                      editor,
                                      std::make_shared<UnavailableTextEditing>(),
                                      calloutEditor,
                                      Snapping,
                                      std::make_shared<UnavailableSoundNotePlayer>(),
                                      Services.TextContainer,
                                      std::make_shared<NoMeasurementLabels>()};
    // The fixture's service is disposed of before the factory makes another for the same viewer.
    Service->Dispose();
    Service = std::dynamic_pointer_cast<SelectionService>(AppSelectionServiceFactory(services).CreateSelectionService(*Viewer));
    ASSERT_TRUE(Service);
    // On page 2, while the callout below is on page 1, so the recorded numbers show that the
    // annotation's own page is passed and not a fixed one.
    auto text = Seed(2, std::make_shared<Kestrova::Testing::Document::MemoryFreeText>(), Rectangle2D(100, 100, 200, 150));
    Select(text);
    ASSERT_NE(Service->GetSelectionVisual(), nullptr);
    Tap(text, Rectangle2D(120, 120, 130, 130));
    EXPECT_EQ(editor->pages, std::vector<std::uint32_t>{2});
    EXPECT_EQ(Service->GetSelectionVisual(), nullptr);

    auto callout = Seed(1, std::make_shared<Kestrova::Testing::Document::MemoryFreeTextCallout>(),
                        Rectangle2D(100, 100, 300, 200));
    callout->SetTextContainer(Rectangle2D(200, 150, 300, 200));
    // Select only adds, so without this the text box would stay selected beside the callout.
    Model->SelectedAnnotations().Clear();
    Select(callout);
    // This tap lies inside the text box set above, which a callout needs for editing to start.
    Tap(callout, Rectangle2D(250, 160, 260, 170));
    EXPECT_EQ(calloutEditor->pages, std::vector<std::uint32_t>{1});
}

TEST_F(SelectionServiceTest, TheWindowsFactoryMakesOneServicePerViewerAndNamesWhatIsMissing)
{
    // Both text editors are null here and the factory still accepts the set, so they are optional,
    // unlike the sound service further down.
    SelectionServiceServices services{Model,
                                      CanvasSettings,
                                      Registrar,
                                      Modal,
                                      Shortcuts,
                                      Services.Dispatcher,
                                      std::make_shared<UnavailableTextEditing>(),
                                      nullptr,
                                      std::make_shared<UnavailableTextEditing>(),
                                      nullptr,
                                      Snapping,
                                      std::make_shared<UnavailableSoundNotePlayer>(),
                                      Services.TextContainer,
                                      std::make_shared<NoMeasurementLabels>()};
    AppSelectionServiceFactory factory(services);
    auto first = factory.CreateSelectionService(*Viewer);
    auto second = factory.CreateSelectionService(*Viewer);
    EXPECT_NE(std::dynamic_pointer_cast<SelectionService>(first), nullptr);
    // Two calls for one viewer give two separate services; the factory keeps none back to share.
    EXPECT_NE(first, second);
    // Both are disposed of here, because TearDown knows only the fixture's own service.
    first->Dispose();
    second->Dispose();
    // Everything else in the set stays as it was when the first factory accepted it, so the
    // refusal can only come from this member.
    services.SoundService = nullptr;
    try {
        // The check is made when the factory is built, before any viewer asks for a service.
        AppSelectionServiceFactory missing(services);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("soundService"));
    }
}

} // namespace

} // namespace selection_service_test
} // namespace Kestrova::Services
