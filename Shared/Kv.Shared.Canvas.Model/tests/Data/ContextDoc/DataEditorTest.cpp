/*
 * Tests the editor's undo history, its change notices and its handling of failures and threads on
 * an in-memory document of three pages. An edit goes from DataEditor through the delegate's GetPdf
 * to the document, and the outcome comes back as DocumentDataChanged or DataEditorCommandFailed,
 * which Context records. Setting failing or whileRunning on that delegate makes a command throw or
 * stop midway, which the failure and threading tests build on. The last part covers
 * GatedDataEditor, which sits in front of the editor and drops changes while the document is
 * read-only.
 */
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/MultiCommandOperation.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/RecordingLoggingService.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
namespace data_editor_test {

namespace {

namespace Doc = Shared::Document;
namespace Geo = Shared::Types::Geometry;
using Doc::Annotations::AnnotationType;
using Kestrova::Testing::Document::CreateMemoryAnnotation;
using Kestrova::Testing::Document::MemoryDocument;

// The author can be changed so that tests can empty it, which AddAnnotation refuses.
class Settings final : public Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return author; }
    QString author = QStringLiteral("Ada");
};

class Context final : public IDataEditorDelegate
{
public:
    explicit Context(std::shared_ptr<MemoryDocument> document) : document(std::move(document)) {}
    // Commands fetch the document here, so this is where a test can make one fail or hold it up.
    // The hook is taken out before it runs and thus works once, so later commands go through
    // unhindered.
    std::shared_ptr<Doc::IDocument> GetPdf() override
    {
        if (failing)
            throw Diagnostics::InvalidOperationException(QStringLiteral("The document is gone."));
        // Runs inside the command, as a cloud document's wait for its page would.
        if (auto running = std::exchange(whileRunning, nullptr))
            running();
        return document;
    }
    void InvalidatePageAppearance(const QList<std::uint32_t>&) override {}
    void InvalidateDocStructure(const Doc::StructureChangedArgs&) override {}
    // The editor tells from whichever thread made the edit, as the app's
    // delegate hears it.
    void DocumentDataChanged(bool unsaved) override
    {
        // Guards the two records below against edits from several threads. The tests read them
        // without the lock, which holds as long as no thread is still editing at that point.
        std::lock_guard lock(told);
        changes.push_back(unsaved);
    }
    void DataEditorCommandFailed() override
    {
        std::lock_guard lock(told);
        ++failures;
    }

    std::shared_ptr<MemoryDocument> document;
    // One entry per notice, in the order told, so the size tells how often the editor spoke and
    // the values whether the document was unsaved each time.
    std::vector<bool> changes;
    int failures = 0;
    bool failing = false;
    std::function<void()> whileRunning;
    std::mutex told;
};

// The editor is built from the context and the settings, so it has to stay the last member:
// members are built in the order of declaration and destroyed in reverse.
struct Fixture
{
    explicit Fixture(bool unsaved = false)
        : document(MemoryDocument::Create(QList<Geo::Rectangle2D>(3, Geo::Rectangle2D(0, 0, 612, 792))))
        , context(document)
        , editor(context, unsaved, settings)
    {
        // One annotation is seeded on page 1 directly in the document, past the editor. Counts
        // therefore start at 1 while the history is empty and the document unmodified.
        auto live = CreateMemoryAnnotation(AnnotationType::Rectangle);
        live->SetBounds(Geo::Rectangle2D(10, 10, 20, 20));
        live->SetId(QStringLiteral("a"));
        document->Seed(1, live);
    }

    // Copies the first annotation of page 1 and gives it new bounds, so that page must hold at
    // least one. It reads the document directly and not through GetPdf, so it works while the
    // context is failing and does not use up the whileRunning hook.
    std::shared_ptr<Doc::Data::DataMarkupBase> NewRecord(const Geo::Rectangle2D& bounds = Geo::Rectangle2D(40, 40, 50, 50))
    {
        const auto live = document->GetPage(1)->GetAllAnnotations()[0];
        auto record = std::dynamic_pointer_cast<Doc::Data::DataMarkupBase>(Doc::Data::DataPageElementBase::CreateCopy(live));
        record->SetBounds(bounds);
        return record;
    }
    // Counts page 1 with the seeded annotation included, so one added record gives 2.
    int Count() { return document->GetPage(1)->GetAnnotationCount(); }

    std::shared_ptr<MemoryDocument> document;
    Settings settings;
    Context context;
    DataEditor editor;
};

// The editor starts at its saved position. Leaving it by an edit or a redo tells true and
// returning by undo tells false, which gives the three notices in this order.
TEST(DataEditorTest, AnEditMarksTheDocumentAndUndoToTheSavedPositionClearsIt)
{
    Fixture f;
    f.editor.AddAnnotation(f.NewRecord());
    EXPECT_TRUE(f.editor.IsModified());
    EXPECT_EQ(f.Count(), 2);

    f.editor.Undo();
    EXPECT_FALSE(f.editor.IsModified());
    EXPECT_EQ(f.Count(), 1);
    f.editor.Redo();
    EXPECT_TRUE(f.editor.IsModified());
    EXPECT_EQ(f.Count(), 2);
    EXPECT_EQ(f.context.changes, (std::vector<bool>{true, false, true}));
}

// After ForceHasChanges, being back at the saved position is no longer enough to count as
// unmodified.
TEST(DataEditorTest, ForcedChangesSurviveUndo)
{
    Fixture f;
    f.editor.AddAnnotation(f.NewRecord());
    f.editor.ForceHasChanges();
    f.editor.Undo();
    EXPECT_TRUE(f.editor.IsModified());
}

// A document opened unsaved has no saved state to go back to, so the empty history does not clear
// the mark.
TEST(DataEditorTest, OpenedUnsavedStaysModifiedAfterUndoingEverything)
{
    Fixture f(true);
    EXPECT_TRUE(f.editor.IsModified());
    f.editor.AddAnnotation(f.NewRecord());
    f.editor.Undo();
    EXPECT_TRUE(f.editor.IsModified());
}

// Page deletion changes the document but leaves no history entry. Undo takes back the annotation
// added before it, from 2 to 1, while the page count stays at 2, and then nothing is left to undo.
TEST(DataEditorTest, ANonUndoableEditIsNotRecordedSoUndoRevertsTheEditBefore)
{
    Fixture f;
    f.editor.AddAnnotation(f.NewRecord());
    f.editor.SetSavePoint();
    // The temporary unique_ptr lives until the end of the whole statement, so the raw pointer is
    // valid throughout the call.
    f.editor.DeletePages(std::make_unique<Doc::PagesDeleteArgs>(QList<std::uint32_t>{3}).get());
    EXPECT_TRUE(f.editor.IsModified());
    EXPECT_EQ(f.document->PageCount(), 2u);

    f.editor.Undo();
    EXPECT_EQ(f.Count(), 1);
    EXPECT_EQ(f.document->PageCount(), 2u);
    EXPECT_FALSE(f.editor.CanUndo());
}

// The deletion stays when the edit before it is undone, so the document is
// not back at its saved state and the next save must write the file.
TEST(DataEditorTest, UndoingToTheSavedPositionPastANonUndoableEditStaysUnsaved)
{
    Fixture f;
    f.editor.SetSavePoint();
    f.editor.AddAnnotation(f.NewRecord());
    f.editor.DeletePages(std::make_unique<Doc::PagesDeleteArgs>(QList<std::uint32_t>{3}).get());
    f.editor.Undo();
    EXPECT_EQ(f.document->PageCount(), 2u);
    EXPECT_TRUE(f.editor.IsModified());
    EXPECT_EQ(f.context.changes.back(), true);
    // Going forward and back once more must not clear the mark either: the deletion is still in
    // the document each time the saved position is reached.
    f.editor.Redo();
    f.editor.Undo();
    EXPECT_TRUE(f.editor.IsModified());
}

// A step is waiting to be undone when the previews are applied, so the empty history afterwards is
// the work of that call. Even an empty list clears the history and marks the document modified.
TEST(DataEditorTest, ApplyingRedactionPreviewsEmptiesTheHistory)
{
    Fixture f;
    f.editor.AddAnnotation(f.NewRecord());
    f.editor.Undo();
    ASSERT_TRUE(f.editor.CanRedo());
    f.editor.AddAnnotation(f.NewRecord());

    f.editor.ApplyRedactionPreviews({});

    EXPECT_FALSE(f.editor.CanUndo());
    EXPECT_FALSE(f.editor.CanRedo());
    EXPECT_TRUE(f.editor.IsModified());
}

// The save point clears the mark first, so the modified state comes from the flattening alone.
// Flattening adds no step of its own: one undo uses up the annotation's step and leaves the
// history empty.
TEST(DataEditorTest, FlatteningMarksModifiedButUndoRevertsTheEditBefore)
{
    Fixture f;
    f.editor.AddAnnotation(f.NewRecord());
    f.editor.SetSavePoint();
    f.editor.FlattenAnnotations(false);
    EXPECT_TRUE(f.editor.IsModified());
    f.editor.Undo();
    EXPECT_FALSE(f.editor.CanUndo());
}

// Undo and redo on an empty history are allowed and stay silent, so callers need not ask CanUndo
// first.
TEST(DataEditorTest, UndoWithNothingToUndoTellsNothing)
{
    Fixture f;
    f.editor.Undo();
    f.editor.Redo();
    EXPECT_TRUE(f.context.changes.empty());
}

// The inner block ends the operation, so the third edit is a step of its own. From 4 annotations
// the first undo gives 3, and the second takes both grouped ones and gives 1.
TEST(DataEditorTest, EditsInsideAScopedOperationUndoTogether)
{
    Fixture f;
    {
        MultiCommandOperation operation(f.editor);
        f.editor.AddAnnotation(f.NewRecord());
        f.editor.AddAnnotation(f.NewRecord(Geo::Rectangle2D(60, 60, 70, 70)));
    }
    f.editor.AddAnnotation(f.NewRecord(Geo::Rectangle2D(80, 80, 90, 90)));
    EXPECT_EQ(f.Count(), 4);
    f.editor.Undo();
    EXPECT_EQ(f.Count(), 3);
    f.editor.Undo();
    EXPECT_EQ(f.Count(), 1);
}

// Starts a second thread in the middle of a step and has it add an annotation. The edit must wait
// until the step is over, otherwise it would be undone together with edits it has nothing to do
// with.
TEST(DataEditorTest, AnotherThreadsEditWaitsForAStepRunAsOneInsteadOfJoiningIt)
{
    Fixture f;
    std::mutex mutex;
    std::condition_variable changed;
    bool otherDone = false;
    std::thread other;
    // Made before the step begins, because NewRecord reads page 1 and would otherwise do so on the
    // other thread while this one is changing the page.
    const auto otherRecord = f.NewRecord(Geo::Rectangle2D(80, 80, 90, 90));
    f.editor.RunAsOneStep([&] {
        f.editor.AddAnnotation(f.NewRecord());
        other = std::thread([&] {
            f.editor.AddAnnotation(otherRecord);
            std::lock_guard lock(mutex);
            otherDone = true;
            changed.notify_all();
        });
        // Time for the other edit to land inside the step, were it let in.
        std::unique_lock lock(mutex);
        // Expected to run out after 500 ms, since the other thread is held back. The result is not
        // checked here; an edit let in too early shows in the undo counts below.
        changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return otherDone; });
        lock.unlock();
        f.editor.AddAnnotation(f.NewRecord(Geo::Rectangle2D(60, 60, 70, 70)));
    });
    // Joining has to wait until the step has ended. Inside it, both threads would wait for each
    // other.
    other.join();
    ASSERT_EQ(f.Count(), 4);

    f.editor.Undo();
    EXPECT_EQ(f.Count(), 3) << "the other thread's edit is its own step, after the one it waited for";
    f.editor.Undo();
    EXPECT_EQ(f.Count(), 1);
}

// Two edits in one step give a single notice. In the second part a step throws halfway, and the
// editor must still close it so that later edits do not join it.
TEST(DataEditorTest, AStepRunAsOneTellsItsChangeOnceAndAFailureEndsIt)
{
    Fixture f;
    f.editor.RunAsOneStep([&] {
        f.editor.AddAnnotation(f.NewRecord());
        f.editor.AddAnnotation(f.NewRecord(Geo::Rectangle2D(60, 60, 70, 70)));
    });
    EXPECT_EQ(f.context.changes, std::vector<bool>{true});

    EXPECT_ANY_THROW(f.editor.RunAsOneStep([&] {
        f.editor.AddAnnotation(f.NewRecord(Geo::Rectangle2D(80, 80, 90, 90)));
        f.context.failing = true;
        f.editor.AddAnnotation(f.NewRecord(Geo::Rectangle2D(100, 100, 110, 110)));
    }));
    f.context.failing = false;
    EXPECT_EQ(f.context.failures, 1);
    f.editor.AddAnnotation(f.NewRecord(Geo::Rectangle2D(120, 120, 130, 130)));
    // The failed step keeps the edit that had succeeded: 1 seeded, 2 from the first step, 1 from
    // the failed one and 1 after it make 5. Undo then gives 4; with the step still open it would
    // have taken two and given 3.
    ASSERT_EQ(f.Count(), 5);
    f.editor.Undo();
    EXPECT_EQ(f.Count(), 4) << "the failed step was closed";
}

// One refused call with the exact error it must give. An empty paramName stands for an error that
// is not tied to a parameter.
struct MessageCase
{
    const char* name;
    std::function<void(Fixture&)> call;
    QString message;
    QString paramName;
};

// GoogleTest finds this by its name and argument type and prints the case's name when a test
// fails, instead of the raw bytes of the struct.
void PrintTo(const MessageCase& value, std::ostream* os)
{
    *os << value.name;
}

class DataEditorMessages : public ::testing::TestWithParam<MessageCase>
{
};

// Arguments are checked before a command runs, so a refusal leaves pages, annotations, history and
// modified flag alone and is not reported to the delegate as a failed command.
TEST_P(DataEditorMessages, RefusesBeforeAnyChange)
{
    Fixture f;
    try {
        GetParam().call(f);
        FAIL() << "no error";
    } catch (const Diagnostics::ArgumentException& error) {
        // The more specific exception has to be caught first, because handlers are tried in order.
        // The general branch accepts just those cases that expect no parameter name.
        EXPECT_EQ(error.Message(), GetParam().message);
        EXPECT_EQ(error.ParamName(), GetParam().paramName);
    } catch (const Diagnostics::Exception& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
        EXPECT_TRUE(GetParam().paramName.isEmpty());
    }
    EXPECT_EQ(f.document->PageCount(), 3u);
    EXPECT_EQ(f.Count(), 1);
    EXPECT_FALSE(f.editor.IsModified());
    EXPECT_FALSE(f.editor.CanUndo());
    EXPECT_EQ(f.context.failures, 0);
}

// The name of each case becomes part of the test's name, where GoogleTest allows no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Editor, DataEditorMessages,
    ::testing::Values(
        MessageCase{"ImportAtPageZero",
                    [](Fixture& f) { f.editor.ImportPages(Doc::PagesImportArgs(0, 1, {1}, f.document)); },
                    "Must be greater than zero.", "StartPage"},
        MessageCase{"DeleteNull", [](Fixture& f) { f.editor.DeletePages(nullptr); }, "Arguments must not be null.",
                    "pagesDeletions"},
        MessageCase{"DeleteEveryPage",
                    [](Fixture& f) {
                        const Doc::PagesDeleteArgs args({1, 2, 3});
                        f.editor.DeletePages(&args);
                    },
                    "Cannot delete all of the document's pages.", "pagesDeletions"},
        MessageCase{"DeleteEveryPageWithRepeatsAndStrays",
                    [](Fixture& f) {
                        // Four entries, but the distinct ones are 1, 2 and 3, which is the whole
                        // document. Comparing the length of the list with the page count would not
                        // recognise this.
                        const Doc::PagesDeleteArgs args({3, 1, 1, 2});
                        f.editor.DeletePages(&args);
                    },
                    "Cannot delete all of the document's pages.", "pagesDeletions"},
        MessageCase{"AddFlatAnnotation",
                    [](Fixture& f) {
                        // Both the author and the height are missing here, as 40 to 40 leaves no
                        // height. The error about the bounds shows that they are checked before
                        // the author.
                        f.settings.author = QString();
                        f.editor.AddAnnotation(f.NewRecord(Geo::Rectangle2D(40, 40, 50, 40)));
                    },
                    "Bounds must have dimensions.", "annotation"},
        MessageCase{"AddWithoutAuthor",
                    [](Fixture& f) {
                        f.settings.author = QString();
                        f.editor.AddAnnotation(f.NewRecord());
                    },
                    "CurrentAuthor must be set.", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The list has four entries for three pages, but just page 2 exists among them. It is deleted
// once, the unknown page 9 is ignored, and two pages remain.
TEST(DataEditorTest, RepeatedPageNumbersDoNotCountAsEveryPage)
{
    Fixture f;
    const Doc::PagesDeleteArgs args({2, 2, 2, 9});
    f.editor.DeletePages(&args);
    EXPECT_EQ(f.document->PageCount(), 2u);
}

// Unlike AddAnnotation, the call for several records accepts a missing author. It writes the
// current author into the record passed in, so the name that was set there before is lost.
TEST(DataEditorTest, AddAnnotationsStampsANullAuthor)
{
    Fixture f;
    f.settings.author = QString();
    const auto record = f.NewRecord();
    record->SetAuthor(QStringLiteral("someone"));
    EXPECT_EQ(f.editor.AddAnnotations({record}).size(), 1);
    EXPECT_TRUE(record->Author().isEmpty());
}

using LoggedDataEditorTest = Diagnostics::Logging::Testing::LoggerFixture;

// The first rotation succeeds and the second one fails, which separates their traces: one notice,
// one failure, one log entry and one step to undo. The exception still reaches the caller after it
// has been logged.
TEST_F(LoggedDataEditorTest, AFailingApplyIsLoggedReportedRethrownAndNotRecorded)
{
    const auto sink = AttachSink();
    Fixture f;
    const Doc::PagesRotateArgs args({1}, Doc::PageRotation::Clockwise90, Geo::Enumerations::RotationDirection::Clockwise);
    f.editor.RotatePages(args);
    f.context.failing = true;
    EXPECT_THROW(f.editor.RotatePages(args), Diagnostics::InvalidOperationException);
    EXPECT_EQ(f.context.failures, 1);
    EXPECT_EQ(f.context.changes.size(), 1u);
    ASSERT_EQ(sink->Entries.size(), 1u);
    const auto& entry = sink->Entries[0];
    EXPECT_TRUE(entry.IsError);
    EXPECT_EQ(entry.OtherInfo, QStringLiteral("Failed to apply command"));
    EXPECT_EQ(entry.Member, QStringLiteral("Apply"));
    ASSERT_TRUE(entry.Properties);
    EXPECT_EQ(entry.Properties->Value(QStringLiteral("commandType")), QStringLiteral("CommandRotatePages"));
    // The document cannot be reached, so its state is logged as absent.
    EXPECT_EQ(entry.Properties->Value(QStringLiteral("isOnline")), QStringLiteral("<null>"));
    f.context.failing = false;
    // Just the successful rotation is in the history, so a single undo empties it.
    EXPECT_TRUE(f.editor.CanUndo());
    f.editor.Undo();
    EXPECT_FALSE(f.editor.CanUndo());
}

// Two steps are recorded, so an earlier one would still be there after the failing undo. The
// editor drops them all, because after a half-done undo the history can no longer be relied on to
// match the document.
TEST_F(LoggedDataEditorTest, AFailingUndoEmptiesTheHistoryAndIsLogged)
{
    const auto sink = AttachSink();
    Fixture f;
    f.editor.AddAnnotation(f.NewRecord());
    f.editor.AddAnnotation(f.NewRecord(Geo::Rectangle2D(60, 60, 70, 70)));
    f.context.failing = true;
    EXPECT_THROW(f.editor.Undo(), Diagnostics::InvalidOperationException);
    EXPECT_FALSE(f.editor.CanUndo());
    EXPECT_FALSE(f.editor.CanRedo());
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].OtherInfo, QStringLiteral("Failed to undo command"));
    EXPECT_EQ(sink->Entries[0].Member, QStringLiteral("Undo"));
}

// The builder reads the document through the delegate and turns flags into text. For isInitialized
// it is enough that the entry exists.
TEST(DataEditorTest, TheLogEntryCarriesTheDocumentsState)
{
    Fixture f;
    const auto properties = f.editor.GetLogBuilder().Properties();
    EXPECT_EQ(properties.Value(QStringLiteral("isDisposed")), QStringLiteral("false"));
    EXPECT_EQ(properties.Value(QStringLiteral("isCorrupt")), QStringLiteral("false"));
    EXPECT_EQ(properties.Value(QStringLiteral("isOnline")), QStringLiteral("false"));
    EXPECT_TRUE(properties.Contains(QStringLiteral("isInitialized")));
}

// The editor behind the gate has one step to undo, so a CanUndo of false comes from the gate.
// Dropped edits give null or an empty list and no exception, so callers have to expect those
// results.
TEST(GatedDataEditorTest, WhileReadOnlyChangesAreDroppedAndNothingCanBeUndone)
{
    Fixture f;
    f.editor.AddAnnotation(f.NewRecord());
    GatedDataEditor gate(f.editor);
    gate.SetIsReadOnly(true);

    EXPECT_EQ(gate.AddAnnotation(f.NewRecord()), nullptr);
    EXPECT_TRUE(gate.AddAnnotations({f.NewRecord()}).isEmpty());
    EXPECT_TRUE(gate.AddElements({f.NewRecord()}).isEmpty());
    EXPECT_FALSE(gate.CanUndo());
    EXPECT_FALSE(gate.CanRedo());
    gate.Undo();
    // Dropped as well: had it reached the editor, IsModified would be false below.
    gate.SetSavePoint();
    gate.ImportXfdf(QString());
    const auto all = f.document->GetPage(1)->GetAllAnnotations();
    gate.DeleteElements(IDataEditor::ElementList(all.begin(), all.end()));
    EXPECT_EQ(f.Count(), 2);
    EXPECT_TRUE(gate.IsModified());

    // The gate hid the history without clearing it. Once writing is allowed, the step made before
    // is offered again and undoing it brings the count from 2 to 1.
    gate.SetIsReadOnly(false);
    EXPECT_TRUE(gate.CanUndo());
    gate.Undo();
    EXPECT_EQ(f.Count(), 1);
}

// A dropped edit would otherwise vanish without a trace, so it leaves a warning that names the
// edit. A save point changes no content and is not worth an entry.
TEST_F(LoggedDataEditorTest, AnEditDroppedOnAReadOnlyDocumentIsLogged)
{
    const auto sink = AttachSink();
    Fixture f;
    GatedDataEditor gate(f.editor);
    gate.SetIsReadOnly(true);
    gate.AddAnnotation(f.NewRecord());
    gate.ImportXfdf(QString());
    gate.SetSavePoint();
    ASSERT_EQ(sink->Entries.size(), 2u) << "one entry per dropped edit, none for the save point";
    for (const auto& entry : sink->Entries) {
        EXPECT_EQ(entry.Level, Diagnostics::Logging::SeverityLevel::Warning);
        ASSERT_TRUE(entry.Properties);
    }
    EXPECT_EQ(sink->Entries[0].Properties->Value(QStringLiteral("edit")), QStringLiteral("AddAnnotation"));
    EXPECT_EQ(sink->Entries[1].Properties->Value(QStringLiteral("edit")), QStringLiteral("ImportXfdf"));

    gate.SetIsReadOnly(false);
    gate.AddAnnotation(f.NewRecord());
    EXPECT_EQ(sink->Entries.size(), 2u) << "a writable document logs nothing";
}

// The reader ignores the answers, since any of them can be right at that moment. What counts is
// that asking during edits neither blocks nor disturbs them: each of the 50 rounds leaves one
// annotation more, which with the seeded one makes 51.
TEST(DataEditorTest, StateCanBeReadWhileAnotherThreadEdits)
{
    Fixture f;
    std::atomic<bool> done = false;
    std::thread reader([&] {
        while (!done.load()) {
            (void)f.editor.CanUndo();
            (void)f.editor.CanRedo();
            (void)f.editor.IsModified();
        }
    });
    for (int i = 0; i < 50; ++i) {
        f.editor.AddAnnotation(f.NewRecord());
        f.editor.Undo();
        f.editor.Redo();
    }
    done = true;
    reader.join();
    EXPECT_EQ(f.Count(), 51);
}

// The next command, held inside its run on its own thread until released.
class HeldCommand
{
public:
    // Sets a hook that refers to this object, so the object must outlive the command it holds. The
    // hook works once, for the next command that fetches the document; edits that should run
    // freely have to be made before this is constructed.
    explicit HeldCommand(Fixture& f)
    {
        f.context.whileRunning = [this] {
            // Waiting gives the mutex up, so WaitUntilRunning and Release can take it while the
            // command is held.
            std::unique_lock lock(_mutex);
            _running = true;
            _changed.notify_all();
            // Generous: the release is due at once; without it the command ends anyway.
            _changed.wait_for(lock, std::chrono::seconds(30), [this] { return _released; });
            _releasedWhileRunning = _released;
        };
    }

    void WaitUntilRunning()
    {
        std::unique_lock lock(_mutex);
        // The condition is checked before waiting, so it does not matter if the command got there
        // first.
        _changed.wait(lock, [this] { return _running; });
    }

    void Release()
    {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

    // Read once the command's thread has ended.
    bool ReleasedWhileRunning() const { return _releasedWhileRunning; }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _running = false;
    bool _released = false;
    bool _releasedWhileRunning = false;
};

// A command that waits on another thread (a cloud page's upload queue, whose
// flows resume on the UI thread) must not stop the UI thread's questions
// about the history, or neither could ever go on.
TEST(DataEditorTest, UndoAndRedoAreAnsweredWhileACommandRunsOnAnotherThread)
{
    Fixture f;
    f.editor.AddAnnotation(f.NewRecord());
    HeldCommand held(f);
    std::thread editing([&] { f.editor.AddAnnotation(f.NewRecord()); });
    held.WaitUntilRunning();
    // Asked while the command is held. If an answer had to wait for the command's end, Release
    // would come too late, the hold would run out and ReleasedWhileRunning would be false, so the
    // test fails instead of hanging.
    const bool canUndo = f.editor.CanUndo();
    const bool canRedo = f.editor.CanRedo();
    held.Release();
    editing.join();
    EXPECT_TRUE(held.ReleasedWhileRunning());
    EXPECT_TRUE(canUndo);
    EXPECT_FALSE(canRedo);
    // One seeded annotation and two added ones make 3, so the held command did finish its work
    // after the release.
    EXPECT_EQ(f.Count(), 3);
    f.editor.Undo();
    EXPECT_EQ(f.Count(), 2);
}

// Ctrl+Z pressed the moment a mark shows, while its command still ends on
// another thread: the undo is offered, and undoes that mark once it ended.
TEST(DataEditorTest, AnEditStillRunningCanBeUndoneAndIsOnceItEnds)
{
    Fixture f;
    const int before = f.Count();
    // The empty history matters: when CanUndo is true later on, the running command must be the
    // reason.
    ASSERT_FALSE(f.editor.CanUndo());
    HeldCommand held(f);
    std::thread editing([&] { f.editor.AddAnnotation(f.NewRecord()); });
    held.WaitUntilRunning();
    const bool canUndo = f.editor.CanUndo();
    held.Release();
    editing.join();
    // Called after the join, so the command has ended and its step is in the history, ready to be
    // undone and redone like another.
    f.editor.Undo();
    EXPECT_TRUE(canUndo);
    EXPECT_EQ(f.Count(), before);
    EXPECT_FALSE(f.editor.CanUndo());
    EXPECT_TRUE(f.editor.CanRedo());
}

} // namespace

} // namespace data_editor_test
} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
