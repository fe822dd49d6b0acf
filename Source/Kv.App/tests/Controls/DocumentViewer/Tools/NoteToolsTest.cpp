/*
 * Taps with the note, sound and bookmark tools and follows each tap to the form or dialog it opens
 * and then to what is added, changed or logged. For notes and bookmarks the form is taken from the
 * modal fake's queue, and the test fills it in and submits, deletes or cancels it. For sounds the
 * test calls the callbacks that the tool left with the fake sound service. Changes take effect
 * after the call that starts them, so the tests run events until the expected state appears. The
 * campaign fake counts additions, and a log sink shows failures.
 */
#include "ViewerToolBench.h"

#include "AppStrings.h"
#include "Services/SoundServiceFakes.h"

#include "Kv.App/Controls/DocumentViewer/Tools/BookmarkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/NoteInsertTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SoundTool.h"
#include "Kv.App/Framework/Dialogs/BookmarkFormViewModel.h"
#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"

#include "KvTesting/RecordingLoggingService.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include <gtest/gtest.h>

#include <mutex>

namespace Kestrova::Controls::Testing {
namespace note_tools_test {

namespace {

using Shared::Diagnostics::Logging::Testing::LoggerFixture;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Annotations::IDocumentAnnotation;
using Shared::Document::Enumerations::AddSoundOption;
using Sound::Testing::FakeCampaign;
using Sound::Testing::FakeLegacyModal;
using Sound::Testing::FakeSoundService;
using ViewModels::Dialogs::BookmarkFormViewModel;
using ViewModels::Dialogs::TextEntryViewModel;

// The active page starts at 2 while the bookmark tests tap the first page. A form that offers page
// 1 has therefore taken it from the tap and not from the display. No change notifications are
// given: the subscription is null.
class DisplayAt final : public IActivePageDisplay
{
public:
    std::uint32_t ActivePageNumber() const override { return active; }
    void SetActivePageNumber(std::uint32_t value, bool) override { active = value; }
    std::shared_ptr<void> SubscribeActivePageChanged(std::function<void()>) override { return nullptr; }

    std::uint32_t active = 2;
};

// Records the bookmarks it is asked to add.
class BookmarkEditor final : public ::testing::NiceMock<Shared::Canvas::Testing::FakeDataEditor>
{
public:
    Ptr<Shared::Document::Objects::IDocumentBookmark> AddBookmark(const Shared::Document::Data::DataBookmark& data,
                                                                  const Ptr<Shared::Document::Objects::IDocumentBookmark>&) override
    {
        // The lock lets an add arrive on another thread while the test polls Added.
        std::lock_guard lock(mutex);
        added.push_back(data);
        return {};
    }
    // A copy is returned under the lock, so a polling condition can look at the list while a
    // further bookmark is being added.
    std::vector<Shared::Document::Data::DataBookmark> Added()
    {
        std::lock_guard lock(mutex);
        return added;
    }

    std::mutex mutex;
    std::vector<Shared::Document::Data::DataBookmark> added;
};

// Looks for the text in the formatted line, with case respected, and does not ask for the
// severity. Which entries are there to search depends on the level the fixture passed to
// AttachSink.
bool HasErrorAbout(const RecordingLoggingService& sink, const QString& part)
{
    for (const auto& entry : sink.Entries)
        if (entry.Line().contains(part))
            return true;
    return false;
}

class NoteInsertToolTest : public LoggerFixture
{
protected:
    void SetUp() override
    {
        // The tests compare labels such as "Update" and "Add note" word for word, so the app's
        // strings have to be in place before a form is built.
        Kestrova::Testing::UseAppStrings();
        sink = AttachSink(Shared::Diagnostics::Logging::SeverityLevel::Warning);
    }

    std::shared_ptr<NoteInsertTool> Make() { return std::make_shared<NoteInsertTool>(v.bench.icons, modal, campaign); }
    std::shared_ptr<Shared::Document::Markup::IDocumentMarkup> AddNote(Point2D at, const QString& text)
    {
        // The note goes straight to the editor without the tool. It thus has an undo step of its
        // own and is not counted by the campaign fake.
        auto record = Shared::Document::Data::DataNote::CreateNew(text, at, v.bench.Page()->DocumentPage(), false);
        return v.bench.Editor().AddAnnotation(record);
    }
    std::shared_ptr<TextEntryViewModel> Form()
    {
        // The form is queued some time after the tap. EXPECT does not stop the test, so on a
        // timeout null is returned, and callers assert on the result before using it. Null also
        // comes back when the queued dialog is of another type.
        EXPECT_TRUE(v.bench.RunUntil([&] { return !modal->queued.empty(); }));
        return modal->queued.empty() ? nullptr : std::dynamic_pointer_cast<TextEntryViewModel>(modal->queued.back());
    }
    QList<std::shared_ptr<IDocumentAnnotation>> Notes()
    {
        QList<std::shared_ptr<IDocumentAnnotation>> notes;
        // Filtering by type keeps other kinds of annotation out of the counts.
        for (const auto& a : v.bench.Annotations())
            if (a->Type() == AnnotationType::Note)
                notes.append(a);
        return notes;
    }

    ViewerBench v;
    std::shared_ptr<FakeLegacyModal> modal = std::make_shared<FakeLegacyModal>();
    std::shared_ptr<FakeCampaign> campaign = std::make_shared<FakeCampaign>();
    std::shared_ptr<RecordingLoggingService> sink;
};

TEST_F(NoteInsertToolTest, AnExistingNoteOpensWithItsTextAndDeleteRemovesItInOneUndoStep)
{
    AddNote(Point2D(100, 100), QStringLiteral("Check the totals"));
    auto tool = Make();
    // The tap is 10 to the right of and 10 below the point where the note was placed, so it has to
    // hit the note and not add a new one.
    ASSERT_TRUE(v.Tap(*tool, Point2D(110, 90)));
    auto form = Form();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Text(), QStringLiteral("Check the totals"));
    EXPECT_EQ(form->FormOptions().SubmitLabel, QStringLiteral("Update"));
    EXPECT_EQ(form->FormOptions().DeleteLabel, QStringLiteral("Delete note"));
    EXPECT_EQ(form->FormOptions().Title, QStringLiteral("Note from Bench"));
    EXPECT_TRUE(form->FormOptions().CanDelete);
    EXPECT_TRUE(form->FormOptions().AutoSelect);

    form->Delete();
    ASSERT_TRUE(v.bench.RunUntil([&] { return Notes().isEmpty(); }));
    // One undo must bring back the note together with its text. The step that then remains is the
    // add made by AddNote.
    v.bench.Undo();
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_EQ(Notes().first()->Contents(), QStringLiteral("Check the totals"));
    EXPECT_TRUE(v.bench.CanUndo()) << "the note's own add is the step before";
    // Only new notes count for the campaign; opening and deleting one does not.
    EXPECT_EQ(campaign->notes, 0);
}

TEST_F(NoteInsertToolTest, UpdatingAnExistingNoteChangesOnlyItsText)
{
    const auto note = AddNote(Point2D(100, 100), QStringLiteral("old"));
    auto tool = Make();
    v.Tap(*tool, Point2D(105, 95));
    auto form = Form();
    ASSERT_TRUE(form);
    form->SetText(QStringLiteral("new"));
    form->Submit();
    // The empty check comes first because first() must not be called on an empty list.
    ASSERT_TRUE(v.bench.RunUntil([&] { return !Notes().isEmpty() && Notes().first()->Contents() == "new"; }));
    EXPECT_EQ(Notes().size(), 1);
    // The position is compared with the note as it was first added, so an update that moved or
    // resized it would show.
    EXPECT_EQ(Notes().first()->Bounds(), note->Bounds());
}

TEST_F(NoteInsertToolTest, AnEmptySpotAddsANote31AcrossAtTheTap)
{
    auto tool = Make();
    v.Tap(*tool, Point2D(300, 400));
    auto form = Form();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->FormOptions().Title, QStringLiteral("Add note"));
    EXPECT_EQ(form->FormOptions().SubmitLabel, QStringLiteral("Save"));
    EXPECT_FALSE(form->FormOptions().CanDelete);
    EXPECT_TRUE(form->FormOptions().DeleteLabel.isEmpty());
    form->SetText(QStringLiteral("hello"));
    form->Submit();
    ASSERT_TRUE(v.bench.RunUntil([&] { return Notes().size() == 1; }));
    const auto bounds = Notes().first()->Bounds();
    EXPECT_DOUBLE_EQ(bounds.Width(), 31.0);
    EXPECT_DOUBLE_EQ(bounds.Height(), 31.0);
    // Y grows upwards, so the tap's 400 is the top edge and 400 - 31 = 369 the bottom. The right
    // edge is 300 + 31 = 331.
    EXPECT_EQ(bounds, Rectangle2D(300, 400 - 31, 300 + 31, 400)) << "its top-left corner at the tap";
    EXPECT_EQ(Notes().first()->Contents(), QStringLiteral("hello"));
    // The count is waited for separately, as it need not have changed yet when the note appears on
    // the page.
    ASSERT_TRUE(v.bench.RunUntil([&] { return campaign->notes == 1; }));
}

TEST_F(NoteInsertToolTest, CancellingChangesNothingAndLogsNothing)
{
    auto tool = Make();
    v.Tap(*tool, Point2D(300, 400));
    auto form = Form();
    ASSERT_TRUE(form);
    form->Cancel();
    // There is no event to wait for when nothing should happen, so events run for a fixed while to
    // give an unwanted add or log entry the chance to show up.
    v.bench.RunEvents(20);
    EXPECT_TRUE(Notes().isEmpty());
    EXPECT_FALSE(v.bench.CanUndo());
    EXPECT_TRUE(sink->Entries.empty());
}

TEST_F(NoteInsertToolTest, AFailedAddIsLogged)
{
    auto failing = std::make_shared<::testing::NiceMock<Shared::Canvas::Testing::FakeDataEditor>>();
    // The failure comes from the editor itself, so the tap, the form and the submit run as in a
    // normal add and only the last step throws.
    ON_CALL(*failing, AddAnnotation(::testing::_))
        .WillByDefault(::testing::Throw(Shared::Diagnostics::InvalidOperationException(QStringLiteral("disk full"))));
    // The failing editor is put in place before the tool is made and tapped, so the add goes to
    // it.
    v.world.realEditor = failing;
    auto tool = Make();
    v.Tap(*tool, Point2D(300, 400));
    auto form = Form();
    ASSERT_TRUE(form);
    // A blank note cannot be submitted.
    form->SetText(QStringLiteral("hello"));
    form->Submit();
    ASSERT_TRUE(v.bench.RunUntil([&] { return HasErrorAbout(*sink, QStringLiteral("note")); }));
    // A failed add must not be counted as a new note.
    EXPECT_EQ(campaign->notes, 0);
}

TEST_F(NoteInsertToolTest, APenEraserEndErasesOnlyNotesUnlessItErasesAll)
{
    auto tool = Make();
    for (const bool eraseAll : {false, true}) {
        // A fresh eraser for each pass keeps the note type set in the first from carrying over
        // into the second, where -1 is expected.
        Kestrova::Testing::Tools::BenchEraser eraser;
        tool->OnEraserCreated(eraser, eraseAll);
        EXPECT_EQ(eraser.targetType, eraseAll ? -1 : static_cast<int>(AnnotationType::Note));
    }
}

class SoundToolTest : public ::testing::Test
{
protected:
    std::shared_ptr<SoundTool> Make(std::optional<QString> choice)
    {
        // The remembered choice lives in the tool record as its display number and is set before
        // the tool receives the record.
        record->SetDisplayNumber(std::move(choice));
        // The tool takes the sound service that is current at this moment. A test that replaces
        // the fake has to do so before calling Make. The document id, by contrast, is read only
        // when the tool asks for it.
        auto tool = std::make_shared<SoundTool>(v.bench.icons, sound, [this](const auto&) { return docId; });
        tool->SetTool(record);
        return tool;
    }

    ViewerBench v;
    std::shared_ptr<FakeSoundService> sound = std::make_shared<FakeSoundService>();
    std::shared_ptr<KvPdfTool> record = KvPdfTool::Create(
        Shared::Canvas::Tools::Model::KvPdfToolType::SoundInsert, Shared::Types::Numerics::ProportionF(1.0f),
        Shared::Types::Numerics::UFloat(1.0f), ColorComponents(0xFF000000u), {}, KvPdfTool::LineEndStyle::None,
        KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, ColorComponents(0u),
        Shared::Types::Numerics::ProportionF(1.0f));
    QUuid docId = QUuid::createUuid();
};

TEST_F(SoundToolTest, TheRememberedChoiceDecidesBetweenRecorderPickerAndQuestion)
{
    struct Case
    {
        std::optional<QString> choice;
        int recorders;
        int pickers;
        int questions;
    };
    // "1" opens the recorder and "2" the picker. No value, an empty one or one that is not a
    // number leads to the question. "7" is a number without a meaning here, so nothing opens at
    // all.
    for (const auto& c : {Case{QStringLiteral("1"), 1, 0, 0}, Case{QStringLiteral("2"), 0, 1, 0},
                          Case{QStringLiteral(""), 0, 0, 1}, Case{QStringLiteral("x"), 0, 0, 1},
                          Case{std::nullopt, 0, 0, 1}, Case{QStringLiteral("7"), 0, 0, 0}}) {
        SCOPED_TRACE(c.choice.value_or(QStringLiteral("<none>")).toStdString());
        // A new fake starts its counts from zero, so each row sees only its own tap.
        sound = std::make_shared<FakeSoundService>();
        auto tool = Make(c.choice);
        EXPECT_TRUE(v.Tap(*tool, Point2D(200, 300)));
        EXPECT_EQ(sound->recorders.size(), static_cast<size_t>(c.recorders));
        EXPECT_EQ(sound->pickers, c.pickers);
        EXPECT_EQ(sound->questions.size(), static_cast<size_t>(c.questions));
        // This holds for the "7" row too, where no dialog follows.
        ASSERT_TRUE(sound->addAudio) << "the delegate is set before any dialog";
    }
}

TEST_F(SoundToolTest, ThePreviewCarriesTheDocumentThePointAndThePage)
{
    auto tool = Make(QStringLiteral("1"));
    v.Tap(*tool, Point2D(200, 300));
    ASSERT_EQ(sound->recorders.size(), 1u);
    // The id comes from the callback given to the tool in Make, which returns the fixture's docId.
    EXPECT_EQ(sound->recorders[0].DocId(), docId);
    EXPECT_EQ(sound->recorders[0].Point(), Point2D(200, 300));
    EXPECT_EQ(sound->recorders[0].PageNumber(), 1u);
}

TEST_F(SoundToolTest, ARememberedAnswerIsStoredAsItsNumber)
{
    auto tool = Make(QStringLiteral(""));
    std::vector<QString> changes;
    // The subscription starts after Make, which sets the display number itself, so that only the
    // change caused by the answer is listed.
    auto connection = record->PropertyChanged.Subscribe([&](const QString& name) { changes.push_back(name); });
    v.Tap(*tool, Point2D(200, 300));
    ASSERT_EQ(sound->questions.size(), 1u);
    // The test answers in the user's place. Attach is stored as "2", the same value that opens the
    // picker directly in the table above.
    sound->questions[0](AddSoundOption::Attach);
    EXPECT_EQ(record->DisplayNumber(), QStringLiteral("2"));
    EXPECT_EQ(changes, std::vector<QString>{QStringLiteral("DisplayNumber")});
}

TEST_F(SoundToolTest, AReadySoundBecomesASoundNoteAtTheTappedPoint)
{
    auto tool = Make(QStringLiteral("2"));
    v.Tap(*tool, Point2D(200, 300));
    // The file is set before the delegate runs, as a finished picker would leave it. The tap alone
    // has added nothing yet.
    sound->mediaFile = sound->AnyFile();
    auto adding = sound->addAudio();
    // Completion alone could also mean failure, so success is checked separately before the page
    // is looked at.
    ASSERT_TRUE(v.bench.RunUntil([&] { return adding.IsCompleted(); }));
    ASSERT_TRUE(adding.IsCompletedSuccessfully());
    ASSERT_EQ(v.bench.Annotations().size(), 1);
    const auto note = v.bench.Annotations().first();
    EXPECT_EQ(note->Type(), AnnotationType::RichMedia);
    // The probe is 1 to the right of and 1 below the tap, so it lies inside only if the note
    // extends right and down from there.
    EXPECT_TRUE(note->Bounds().Contains(Point2D(201, 299), 0));
    v.bench.Undo();
    EXPECT_TRUE(v.bench.Annotations().isEmpty());
}

class BookmarkToolTest : public LoggerFixture
{
protected:
    void SetUp() override
    {
        Kestrova::Testing::UseAppStrings();
        sink = AttachSink(Shared::Diagnostics::Logging::SeverityLevel::Warning);
        // The recording editor takes the place of the document's own one before a tool is made, so
        // submitted bookmarks end up in its list and the pages stay as they are.
        v.world.realEditor = editor;
        // "Chapter one" from x 100, bottom 700, 10 high.
        v.SetText({{700, {"Chapter", "one"}}});
    }

    std::shared_ptr<BookmarkFormViewModel> Tap(Point2D at)
    {
        // The tool is kept in the fixture and not in a local, so it is still alive when the test
        // submits the form after this method has returned.
        tool = std::make_shared<BookmarkTool>(v.bench.icons, modal, display, campaign);
        v.Tap(*tool, at);
        EXPECT_TRUE(v.bench.RunUntil([&] { return !modal->queued.empty(); }));
        return modal->queued.empty() ? nullptr : std::dynamic_pointer_cast<BookmarkFormViewModel>(modal->queued.back());
    }

    // Two pages are enough to send a bookmark to a page other than the tapped one, and to make
    // page 5 a missing one.
    ViewerBench v{{BenchPageSize{}, BenchPageSize{}}};
    std::shared_ptr<BookmarkEditor> editor = std::make_shared<BookmarkEditor>();
    std::shared_ptr<FakeLegacyModal> modal = std::make_shared<FakeLegacyModal>();
    std::shared_ptr<DisplayAt> display = std::make_shared<DisplayAt>();
    std::shared_ptr<FakeCampaign> campaign = std::make_shared<FakeCampaign>();
    std::shared_ptr<BookmarkTool> tool;
    std::shared_ptr<RecordingLoggingService> sink;
};

TEST_F(BookmarkToolTest, ABookmarkOnALineTakesItsTextAndItsTop)
{
    // The line runs from y 700 to 710 and starts at x 100, so this tap falls on "Chapter". The
    // title still has to be the whole line, not the word under the tap.
    auto form = Tap(Point2D(110, 705));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->BookmarkTitle(), QStringLiteral("Chapter one"));
    EXPECT_EQ(form->BookmarkPageNumber(), 1u);
    EXPECT_EQ(form->FormOptions().PageNumber, 2u);
    EXPECT_EQ(form->FormOptions().Title, QStringLiteral("New bookmark"));
    EXPECT_EQ(form->FormOptions().SubmitLabel, QStringLiteral("Create bookmark"));
    EXPECT_FALSE(form->FormOptions().CanDelete);
    form->Submit();
    ASSERT_TRUE(v.bench.RunUntil([&] { return editor->Added().size() == 1; }));
    const auto added = editor->Added().front();
    EXPECT_EQ(added.Title(), QStringLiteral("Chapter one"));
    EXPECT_EQ(added.TargetPage(), v.bench.Page(0)->DocumentPage());
    // The offset is the top of the line, 700 + 10 = 710, and not the tapped 705. X is 0 wherever
    // on the line the tap falls.
    EXPECT_EQ(added.Offset(), Point2D(0, 710));
    EXPECT_EQ(added.FitMode(), Shared::Document::Enumerations::PageFitMode::Zoom);
    EXPECT_EQ(added.Index(), -1);
    EXPECT_DOUBLE_EQ(added.Scale(), v.bench.Page(0)->Scale());
    // The count may follow the add, so it is waited for on its own.
    ASSERT_TRUE(v.bench.RunUntil([&] { return campaign->bookmarks == 1; }));
}

TEST_F(BookmarkToolTest, OnEmptySpaceTheTitleIsNewBookmarkAndTheOffsetTheTapsHeight)
{
    auto form = Tap(Point2D(300, 200));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->BookmarkTitle(), QStringLiteral("New bookmark"));
    // The page is changed in the form after the tap. The bookmark must follow the form to the
    // second page, index 1 on the bench, while its offset keeps the tap's height of 200.
    form->SetBookmarkPageNumber(2);
    form->Submit();
    ASSERT_TRUE(v.bench.RunUntil([&] { return editor->Added().size() == 1; }));
    EXPECT_EQ(editor->Added().front().Offset(), Point2D(0, 200));
    EXPECT_EQ(editor->Added().front().TargetPage(), v.bench.Page(1)->DocumentPage());
}

TEST_F(BookmarkToolTest, AMissingPageAddsNothingAndIsLogged)
{
    auto form = Tap(Point2D(300, 200));
    ASSERT_TRUE(form);
    // The form takes the number although the document has two pages. The missing page comes to
    // light only after the submit, and the log entry is how the test sees it.
    form->SetBookmarkPageNumber(5);
    form->Submit();
    ASSERT_TRUE(v.bench.RunUntil([&] { return HasErrorAbout(*sink, QStringLiteral("Page 5")); }));
    EXPECT_TRUE(editor->Added().empty());
    // As with notes, a failed add is not counted.
    EXPECT_EQ(campaign->bookmarks, 0);
}

TEST_F(BookmarkToolTest, CancellingAddsNothingAndLogsNothing)
{
    auto form = Tap(Point2D(300, 200));
    ASSERT_TRUE(form);
    form->Cancel();
    // As in the cancelled note test, events run for a fixed while because there is no result to
    // wait for.
    v.bench.RunEvents(20);
    EXPECT_TRUE(editor->Added().empty());
    EXPECT_TRUE(sink->Entries.empty());
}

} // namespace

} // namespace note_tools_test
} // namespace Kestrova::Controls::Testing
