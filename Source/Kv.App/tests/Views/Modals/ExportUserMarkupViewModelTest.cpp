// The markup export modal's view model: reading a document's markups page
// by page, the kind filters and ticks with their count, closing while
// reading, a read that fails, and both exports with their failures.
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Views/Modals/ExportUserMarkupViewModel.h"
#include "Kv.App/Views/Modals/UserMarkupExportFormats.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ITestableContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "Kv.App/Views/Modals/ExportUserMarkupView.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"
#include "Services/RecordingDialogs.h"

#include <QTest>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace export_user_markup_view_model_test {

using namespace Kestrova;
using Kestrova::Views::Modals::ExportUserMarkupViewModel;
using Kestrova::Views::Modals::UserMarkupExportViewItem;
using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Async::SharedTask;
namespace Fake = Testing::Document;

// Plays the save picker without showing one. A test sets the file to hand back, or a failure, and
// afterwards reads what was asked for.
class Picker final : public Services::NullFileSystemService
{
public:
    using Services::NullFileSystemService::BrowseForSave;
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(Services::IFilePickerFacade::FileTypeChoices choices, QString name) override
    {
        // Joins the first file type, its extensions and the suggested name, for example "Text
        // Documents .txt / exported text reviews.txt". It is recorded before the failure below, so
        // a broken picker still shows what was requested. The choices must not be empty, because
        // the first one is read unchecked.
        Asked.append(choices.first().first + QStringLiteral(" ") + choices.first().second.join(QLatin1Char(' '))
                     + QStringLiteral(" / ") + name);
        // Inside a coroutine this exception is carried by the task and reaches the view model when
        // it awaits the result.
        if (Fails)
            throw Shared::Diagnostics::IOException(QStringLiteral("The picker broke."));
        // A null file stands for a user who cancelled the picker.
        co_return Chosen;
    }
    std::shared_ptr<IFile> Chosen;
    bool Fails = false;
    QStringList Asked;
};

// Records the use counts as plain integers in call order, so a test can compare the whole sequence
// with a list.
class Counts final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return {}; }
    void IncrementUseCountByType(CampaignUseCountType type) override { Counted.append(static_cast<int>(type)); }
    QList<int> Counted;
};

// Keeps the title of each message.
class Dialogs final : public ::Kestrova::Testing::RecordingDialogs
{
public:
    // Returns at once, as if the user had closed the message, so an export that reports a failure
    // does not block the test.
    SharedTask<void> ShowMessageOkOnly(QString title, QString) override
    {
        Shown.append(title);
        co_return;
    }
};

// Serves the in-memory document's pages to the view model and can be switched to fail, as if the
// document had become unreadable.
class Pages final : public Shared::Canvas::Model::Data::ContextDoc::ITestableContextDoc
{
public:
    explicit Pages(std::shared_ptr<Fake::MemoryDocument> document) : Document(std::move(document)) {}
    std::optional<QList<std::shared_ptr<Shared::Document::IPage>>> GetPages() override
    {
        if (Fails)
            throw Shared::Diagnostics::IOException(QStringLiteral("The document went away."));
        QList<std::shared_ptr<Shared::Document::IPage>> pages;
        // Pages are numbered from 1, so the loop includes PageCount itself.
        for (std::uint32_t i = 1; i <= Document->PageCount(); ++i)
            pages.append(Document->GetPage(i));
        return pages;
    }
    bool IsCorrupt() const override { return false; }
    bool IsPasswordProtected() const override { return false; }
    bool HasAccess() const override { return true; }
    void SetHasAccess(bool) override {}
    QList<Shared::Document::DocumentPageDetails> GetScratchPageDetails() override { return {}; }

    std::shared_ptr<Fake::MemoryDocument> Document;
    bool Fails = false;
};

// Fills the screen's modal slot. Closing can be observed only if something was open before.
class OpenModal final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

// Builds a list row without a document. The tool decides which filter governs the row; the
// contents and the black colour are the same for each row.
std::shared_ptr<UserMarkupExportViewItem> Row(KvPdfToolType tool, bool selected = true)
{
    UserMarkupContextData record(QStringLiteral("c"), Shared::Types::Color::ColorComponents(0xFF000000u), tool);
    auto item = std::make_shared<UserMarkupExportViewItem>(record);
    item->SetSelected(selected);
    return item;
}

// Sets up a three-page document, a screen with an open modal and a view model that has not read
// anything yet. Tests seed markups first and load afterwards, since the list is filled by the
// read.
class ExportUserMarkupViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As in the application: rows are added on the thread that shows them.
        Shared::Diagnostics::UIThreadRegistry::Register();
        // The logger is global, so the recorder attached here has to be detached in TearDown.
        Shared::Diagnostics::Logging::Logger::Attach(Logging);
        Document = Fake::MemoryDocument::Create({{0, 0, 600, 800}, {0, 0, 600, 800}, {0, 0, 600, 800}});
        Source = std::make_shared<Pages>(Document);
        Screen = std::make_shared<AppData::UI::ActiveScreenState>();
        (void)Screen->SetActiveModalView(std::make_shared<OpenModal>());
        // Construction does not start the read; it begins with OnLoaded, called by a test or
        // through the view.
        Model = std::make_shared<ExportUserMarkupViewModel>(Files, Screen, Settings, Messages, Source);
    }
    void TearDown() override
    {
        // The model goes first, while the recorder is still attached to the logger.
        Model.reset();
        Shared::Diagnostics::Logging::Logger::Detach(Logging);
    }

    // Puts one markup on a page, a note by default or a callout on request. The two kinds answer
    // to different filters.
    void Seed(std::uint32_t page, const QString& contents, bool callout = false)
    {
        std::shared_ptr<Fake::MemoryAnnotation> annotation;
        if (callout) {
            auto c = std::make_shared<Fake::MemoryFreeTextCallout>();
            c->SetContents(contents);
            annotation = c;
        } else {
            auto n = std::make_shared<Fake::MemoryNote>();
            n->SetContents(contents);
            annotation = n;
        }
        annotation->SetBounds(Shared::Types::Geometry::Rectangle2D(10, 10, 20, 20));
        Document->Seed(page, annotation);
    }
    // Gives each row as page and contents, such as "1:a", so one comparison covers the order, the
    // page and the text.
    QStringList Contents() const
    {
        QStringList contents;
        for (const auto& item : Model->AllMarkup)
            contents.append(QStringLiteral("%1:%2").arg(item->PageNumber()).arg(item->Contents()));
        return contents;
    }
    bool Closed() const { return Screen->ActiveModalView() == nullptr; }
    // Looks for a part of a line, so the expected text need not include whatever else the entry
    // holds.
    bool Logged(const QString& text) const
    {
        for (const auto& entry : Logging->Entries) {
            if (entry.Line().contains(text))
                return true;
        }
        return false;
    }

    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Logging =
        std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    std::shared_ptr<Fake::MemoryDocument> Document;
    std::shared_ptr<Pages> Source;
    std::shared_ptr<Picker> Files = std::make_shared<Picker>();
    std::shared_ptr<Counts> Settings = std::make_shared<Counts>();
    std::shared_ptr<Dialogs> Messages = std::make_shared<Dialogs>();
    // Not created here but in SetUp; the export test replaces it together with the model for each
    // of its rows.
    std::shared_ptr<AppData::UI::ActiveScreenState> Screen;
    std::shared_ptr<ExportUserMarkupViewModel> Model;
    // The directory and the files exported into it are removed with the fixture.
    QTemporaryDir Folder;
};

TEST_F(ExportUserMarkupViewModelTest, ReadsEveryPageInOrderAndEndsLoading)
{
    // Until the read ends, the modal reports loading and refuses to export.
    EXPECT_TRUE(Model->IsLoading());
    EXPECT_FALSE(Model->IsExportPermitted());
    Seed(1, QStringLiteral("a"));
    Seed(1, QStringLiteral("b"), true);
    // Page 2 is left empty on purpose: a page without markups must not end the read or shift the
    // page numbers after it.
    Seed(3, QStringLiteral("c"));
    Testing::WaitFor(Model->OnLoaded());
    EXPECT_EQ(Contents(), (QStringList{QStringLiteral("1:a"), QStringLiteral("1:b"), QStringLiteral("3:c")}));
    EXPECT_FALSE(Model->IsLoading());
    EXPECT_TRUE(Model->IsExportPermitted());
    // Rows arrive ticked, so the count equals the number of markups without a click.
    EXPECT_EQ(Model->AnnotationsSelectedCount(), 3);
    EXPECT_TRUE(Model->AnyItemsSelected());

    // Loaded again: the list is rebuilt, not doubled.
    Testing::WaitFor(Model->OnLoaded());
    EXPECT_EQ(Contents().size(), 3);
}

TEST_F(ExportUserMarkupViewModelTest, ADocumentWithoutMarkupsStillExports)
{
    Testing::WaitFor(Model->OnLoaded());
    EXPECT_TRUE(Model->AllMarkup.IsEmpty());
    EXPECT_EQ(Model->AnnotationsSelectedCount(), 0);
    EXPECT_FALSE(Model->AnyItemsSelected());
    // Permission depends on the finished read, not on having rows or ticks.
    EXPECT_TRUE(Model->IsExportPermitted());
    Files->Chosen = std::make_shared<Shared::Services::Storage::FileWrapper>(Folder.filePath(QStringLiteral("none.csv")),
                                                                            Shared::Services::Storage::StorageType::External);
    Testing::WaitFor(Model->OnExportCSV());
    QFile written(Folder.filePath(QStringLiteral("none.csv")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // An empty export still has the UTF-8 byte order mark and the header line. The literal is
    // split after the mark because a hex escape takes as many hex digits as follow, and the C of
    // Contents is one.
    EXPECT_EQ(written.readAll(), QByteArray("\xEF\xBB\xBF" "Contents,Author,Page,Tool,Date Created,Color\r\n"));
}

TEST_F(ExportUserMarkupViewModelTest, FiltersTicksAndTheHeaderBoxKeepTheCount)
{
    // The digits in the tables below follow this order. Rows 0, 2 and 3 are ticked, so the count
    // starts at 3. The pen row answers to no filter and stays visible throughout.
    const QList<std::shared_ptr<UserMarkupExportViewItem>> rows{
        Row(KvPdfToolType::TextHighlight), Row(KvPdfToolType::TextHighlight, false), Row(KvPdfToolType::NoteInsert),
        Row(KvPdfToolType::Pen1) /* no filter of its own */, Row(KvPdfToolType::Callout, false)};
    // The rows bypass the read, so the filters have to be applied by hand once to set visibility
    // and the count.
    Model->AllMarkup.AddRange(rows);
    Model->UpdateActiveFilters();
    ASSERT_EQ(Model->AnnotationsSelectedCount(), 3);

    using VM = ExportUserMarkupViewModel;
    // The steps build on each other, as one model runs through them all. In the two strings 1
    // means visible or ticked, one digit for each row.
    const struct {
        const char* step; std::function<void(VM&)> act; int count; const char* visible; const char* selected;
    } steps[] = {
        {"highlights off", [](VM& m) { m.SetIncludeHighlightTextReviews(false); }, 2, "00111", "10110"},
        {"every other kind off",
         [](VM& m) {
             // With all eight kinds off, just the pen row is left. It is ticked, so the count is
             // 1, while the hidden rows keep their ticks.
             m.SetIncludeNoteAnnotations(false);
             m.SetIncludeCalloutAnnotations(false);
             m.SetIncludeFreeTextAnnotations(false);
             m.SetIncludeFreehandHighlightAnnotations(false);
             m.SetIncludeSquiggleTextReviews(false);
             m.SetIncludeUnderlineTextReviews(false);
             m.SetIncludeStrikeoutTextReviews(false);
         },
         1, "00010", "10110"},
        {"notes and callouts back", [](VM& m) { m.SetIncludeNoteAnnotations(true); m.SetIncludeCalloutAnnotations(true); },
         2, "00111", "10110"},
        {"header box with ticks unticks all", [](VM& m) { m.HeaderCheckBoxClicked(); }, 0, "00111", "00000"},
        {"header box without ticks ticks all, hidden too", [](VM& m) { m.HeaderCheckBoxClicked(); }, 5, "00111", "11111"},
        {"the next filter change counts visible ticks only", [](VM& m) { m.SetIncludeCalloutAnnotations(false); }, 2,
         "00110", "11111"},
        {"highlights back with their ticks", [](VM& m) { m.SetIncludeHighlightTextReviews(true); }, 4, "11110", "11111"},
        {"a row click unticks it", [&rows](VM& m) { m.OnTextReviewListViewItemClicked(rows[0]); }, 3, "11110", "01111"},
        {"a tick through the row alone does not recount", [&rows](VM&) { rows[1]->SetSelected(false); }, 3, "11110",
         "00111"},
    };
    // Two rules for the count meet here. A filter change counts rows that are both visible and
    // ticked: highlights off leaves rows 2 and 3, so 2. The header box ticks hidden rows too and
    // counts them, which gives 5 with three rows in view; the next filter change brings that down
    // to 2.
    for (const auto& step : steps) {
        step.act(*Model);
        QString visible, selected;
        for (const auto& row : rows) {
            visible += row->Visible() ? QLatin1Char('1') : QLatin1Char('0');
            selected += row->Selected() ? QLatin1Char('1') : QLatin1Char('0');
        }
        // In the last step a row is unticked behind the model's back. Two visible ticks remain,
        // but the count stays at 3, because a row does not tell the model. Code that changes ticks
        // has to go through the model's click handler.
        EXPECT_EQ(Model->AnnotationsSelectedCount(), step.count) << step.step;
        EXPECT_EQ(Model->AnyItemsSelected(), step.count > 0) << step.step;
        EXPECT_EQ(visible, QString::fromLatin1(step.visible)) << step.step;
        EXPECT_EQ(selected, QString::fromLatin1(step.selected)) << step.step;
    }
}

TEST_F(ExportUserMarkupViewModelTest, ClosingWhileReadingStopsItAndAFailedReadIsShown)
{
    // Closed before the pool's read comes back: nothing is listed.
    Seed(1, QStringLiteral("a"));
    // Closing comes before the load on purpose, so the outcome does not depend on how fast the
    // read is.
    Model->OnCancelByClosableModal();
    // The disabled command is the visible sign that the modal has been cancelled; the view test
    // below relies on the same sign.
    EXPECT_FALSE(Model->CommandCancelByClosableModal.IsEnabled());
    Testing::WaitFor(Model->OnLoaded());
    EXPECT_TRUE(Model->IsLoading()) << "a closed modal stays loading";
    EXPECT_TRUE(Model->AllMarkup.IsEmpty());
    EXPECT_FALSE(Model->IsLoadFailed());

    // A closed model lists nothing any more, so the failing read needs a new one.
    auto other = std::make_shared<ExportUserMarkupViewModel>(Files, Screen, Settings, Messages, Source);
    Source->Fails = true;
    Testing::WaitFor(other->OnLoaded());
    EXPECT_TRUE(other->IsLoadFailed());
    // A failed read must not leave the export enabled, or the user could write a file that lacks
    // the markups.
    EXPECT_FALSE(other->IsExportPermitted());
    EXPECT_TRUE(Logged(QStringLiteral("The document went away.")));
}

TEST_F(ExportUserMarkupViewModelTest, ExportsWriteTheTickedRowsCountAndCloseOrTellTheFailure)
{
    const QString target = Folder.filePath(QStringLiteral("out"));
    // The parent folder does not exist, so opening this path for writing fails on any platform.
    const QString missing = Folder.filePath(QStringLiteral("no-such-folder/out"));
    // One row for each outcome of a text or CSV export. A success counts 151 and then 152 for text
    // or 153 for CSV, and closes the modal. A cancelled picker does nothing and stays silent. A
    // failure counts nothing, keeps the modal open, and both logs and shows it.
    const struct {
        const char* name; bool csv; int choose; /* 0 none, 1 file, 2 unwritable */ bool pickerFails;
        const char* asked; QList<int> counts; bool closed; const char* logged;
    } rows[] = {
        {"text", false, 1, false, "Text Documents .txt / exported text reviews.txt", {151, 152}, true, nullptr},
        {"csv", true, 1, false, "Comma Separated Value Files .csv / exported text reviews.csv", {151, 153}, true, nullptr},
        {"text picker cancelled", false, 0, false, "Text Documents .txt / exported text reviews.txt", {}, false, nullptr},
        {"csv picker cancelled", true, 0, false, "Comma Separated Value Files .csv / exported text reviews.csv", {}, false,
         nullptr},
        {"text unwritable", false, 2, false, "Text Documents .txt / exported text reviews.txt", {}, false,
         "Failed to export highlights to text."},
        {"csv unwritable", true, 2, false, "Comma Separated Value Files .csv / exported text reviews.csv", {}, false,
         "Failed to export highlights to csv."},
        {"csv picker broken", true, 1, true, "Comma Separated Value Files .csv / exported text reviews.csv", {}, false,
         "The picker broke."},
    };
    // The document is shared by all the rows, so seeding once is enough; each new model reads it
    // again.
    Seed(2, QStringLiteral("kept"));
    Seed(2, QStringLiteral("dropped"));
    for (const auto& row : rows) {
        // A successful export closes the modal, so each row starts with a newly opened screen and
        // a model bound to it.
        Screen = std::make_shared<AppData::UI::ActiveScreenState>();
        (void)Screen->SetActiveModalView(std::make_shared<OpenModal>());
        Model = std::make_shared<ExportUserMarkupViewModel>(Files, Screen, Settings, Messages, Source);
        Testing::WaitFor(Model->OnLoaded());
        // Rows load ticked, so this click unticks the second one, "dropped".
        Model->OnTextReviewListViewItemClicked(Model->AllMarkup[1]);
        // The recorders outlive the row. Without clearing them, the exact comparisons below would
        // also see earlier rows.
        Files->Asked.clear();
        Files->Fails = row.pickerFails;
        Settings->Counted.clear();
        Messages->Shown.clear();
        Logging->Entries.clear();
        // Old content of 500 bytes serves two checks: it must survive a cancelled or failed
        // export, and none of it may trail behind a shorter new one.
        const QByteArray before = QByteArray(500, 'x');
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write(before);
        }
        // With the broken picker a file is set as well, but the picker throws before it gets to
        // return it.
        Files->Chosen = row.choose == 0 ? nullptr
                                        : std::make_shared<Shared::Services::Storage::FileWrapper>(
                                              row.choose == 1 ? target : missing, Shared::Services::Storage::StorageType::External);

        Testing::WaitFor(row.csv ? Model->OnExportCSV() : Model->OnExportText());

        EXPECT_EQ(Files->Asked, QStringList{QString::fromLatin1(row.asked)}) << row.name;
        EXPECT_EQ(Settings->Counted, row.counts) << row.name;
        EXPECT_EQ(Closed(), row.closed) << row.name;
        // The user sees one message for a failure and none for a cancel or a success.
        EXPECT_EQ(Messages->Shown.size(), row.logged ? 1 : 0) << row.name;
        if (row.logged) {
            EXPECT_TRUE(Logged(QString::fromLatin1(row.logged))) << row.name;
        }
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // The modal stays open exactly where nothing was exported, so in those rows the target
        // must still hold the old bytes. There is no new content to compare after that.
        if (!row.closed) {
            EXPECT_EQ(bytes, before) << row.name << ": the chosen file is left alone";
            continue;
        }
        // The expected bytes come from the same formatter, given just the ticked row. This checks
        // which rows are written and that the file is replaced, not the layout of the format
        // itself.
        const QList<ExportUserMarkupViewModel::Item> kept{Model->AllMarkup[0]};
        const QByteArray expected = row.csv ? Views::Modals::UserMarkupExportFormats::ToCsv(kept)
                                            : Views::Modals::UserMarkupExportFormats::ToText(kept).toUtf8();
        EXPECT_EQ(bytes, expected) << row.name << ": only the ticked row, the old content gone";
        // Guards against a formatter that gives the same wrong result on both sides: the texts
        // themselves must be present and absent.
        EXPECT_TRUE(bytes.contains("kept") && !bytes.contains("dropped")) << row.name;
    }
}

// Collects the visible items with a name, parents before children. A hidden item cuts off its
// whole subtree, so rows inside a hidden container do not count. A null item gives an empty list,
// which lets callers poll before the view is complete.
QList<QQuickItem*> Shown(QQuickItem* under, const QString& name)
{
    QList<QQuickItem*> found;
    if (!under || !under->isVisible())
        return found;
    if (under->objectName() == name)
        found.append(under);
    for (auto* child : under->childItems())
        found.append(Shown(child, name));
    return found;
}

TEST_F(ExportUserMarkupViewModelTest, TheViewListsTheMarkupsAndFollowsTheFilters)
{
    Seed(1, QStringLiteral("Check the totals on this page"));
    Seed(1, QStringLiteral("Signed off by the committee"), true);
    Seed(2, QStringLiteral("Move this paragraph up"));
    // The test does not call OnLoaded. It waits for loading to end, so the view has to start the
    // read.
    auto view = std::make_unique<Views::Modals::ExportUserMarkupView>(Model);
    ASSERT_NE(view->Item(), nullptr);
    Testing::QuickWindow window(760, 560);
    view->Item()->setParentItem(window.Root());
    view->Item()->setSize(QSizeF(760, 560));
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return !Model->IsLoading(); }, 15000));
    // The end of loading does not mean that the rows are drawn; they appear while events are
    // processed, so they need a wait of their own.
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return Shown(view->Item(), QStringLiteral("MarkupRow")).size() == 3; }, 15000));
    Model->SetIncludeCalloutAnnotations(false);
    // The callout was one of three markups, so hiding its kind leaves the two notes.
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return Shown(view->Item(), QStringLiteral("MarkupRow")).size() == 2; }, 15000));
    // Each row shows its markup's colour (notes and callouts: black).
    const auto swatches = Shown(view->Item(), QStringLiteral("MarkupColour"));
    ASSERT_EQ(swatches.size(), 2);
    for (const auto* swatch : swatches)
        EXPECT_EQ(swatch->property("color").value<QColor>(), QColor(0, 0, 0, 255));
    const auto counts = Shown(view->Item(), QStringLiteral("SelectedCount"));
    ASSERT_EQ(counts.size(), 1);
    // The hidden callout keeps its tick but drops out of the count, so the text says 2 and not 3.
    EXPECT_EQ(counts[0]->property("text").toString(), QStringLiteral("2 annotations selected"));
    for (const char* button : {"ExportTextButton", "ExportCsvButton"}) {
        const auto found = Shown(view->Item(), QString::fromLatin1(button));
        ASSERT_EQ(found.size(), 1) << button;
        EXPECT_TRUE(found[0]->isEnabled()) << button;
    }
    Testing::QuickWindow::ProcessEvents();

    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    const QString taken = pictures.filePath(QStringLiteral("markup-export.png"));
    ASSERT_TRUE(window.Window->grabWindow().save(taken));
    // The picture is taken into a temporary directory that vanishes with the test, so a copy goes
    // to the artifacts folder.
    EXPECT_TRUE(Testing::KeepArtifact(taken, QStringLiteral(KV_TEST_ARTIFACTS), QStringLiteral("markup-export.png")));

    // The view going away stops nothing it still owns.
    view.reset();
    EXPECT_FALSE(Model->CommandCancelByClosableModal.IsEnabled());
}

// The view's boxes clicked with the mouse reach the view model: a filter
// box hides and shows its kind, the header box clears and ticks every row,
// and a row's box takes that row out of the count.
TEST_F(ExportUserMarkupViewModelTest, TheViewsBoxesClickedWithTheMouseFilterAndTick)
{
    Seed(1, QStringLiteral("Check the totals on this page"));
    Seed(1, QStringLiteral("Signed off by the committee"), true);
    Seed(2, QStringLiteral("Move this paragraph up"));
    auto view = std::make_unique<Views::Modals::ExportUserMarkupView>(Model);
    ASSERT_NE(view->Item(), nullptr);
    Testing::QuickWindow window(760, 560);
    view->Item()->setParentItem(window.Root());
    view->Item()->setSize(QSizeF(760, 560));
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return !Model->IsLoading(); }, 15000));
    // Counts the rows on screen and not those in the model, so it also covers the path from a
    // filter to the drawn list.
    const auto rows = [&] { return Shown(view->Item(), QStringLiteral("MarkupRow")).size(); };
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return rows() == 3; }, 15000));
    // The clicks below go to computed positions, so the layout has to be at rest; a row still
    // moving would be missed.
    ASSERT_TRUE(window.Settle());
    // Finds the item anew for each click, as rows may be rebuilt when a filter changes. A failed
    // ASSERT leaves just this lambda and the test goes on, so the checks after it fail as well.
    const auto click = [&](const QString& name, int index = 0) {
        const auto found = Shown(view->Item(), name);
        ASSERT_GT(found.size(), static_cast<std::size_t>(index)) << name.toStdString();
        QQuickItem* box = found[static_cast<std::size_t>(index)];
        // Aims at the middle of the box, translated from its own coordinates to those of the
        // scene, so the event takes the same route as a real click.
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                          box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint());
        Testing::QuickWindow::ProcessEvents();
    };
    // Gives an empty string while the label is not shown, so a wait keeps polling instead of
    // reading from an empty list.
    const auto count = [&] {
        const auto found = Shown(view->Item(), QStringLiteral("SelectedCount"));
        return found.empty() ? QString() : found[0]->property("text").toString();
    };

    click(QStringLiteral("FilterIncludeCalloutAnnotations"));
    EXPECT_FALSE(Model->IncludeCalloutAnnotations());
    // The model changes at once, as checked above, but the drawn list follows later and is
    // therefore polled.
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return rows() == 2; }, 10000)) << rows();
    click(QStringLiteral("FilterIncludeCalloutAnnotations"));
    EXPECT_TRUE(Model->IncludeCalloutAnnotations());
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return rows() == 3; }, 10000)) << rows();

    // The count has to be back at 3 before the header box is clicked, because that box acts on the
    // ticks it finds: with ticks it clears them, without it sets them.
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return count() == u"3 annotations selected"; }, 10000))
        << count().toStdString();
    click(QStringLiteral("HeaderCheckBox"));
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return count() == u"0 annotations selected"; }, 10000))
        << count().toStdString();
    // No row is ticked now, so the same click ticks all three again.
    click(QStringLiteral("HeaderCheckBox"));
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] { return count() == u"3 annotations selected"; }, 10000))
        << count().toStdString();
    // Index 0 is the first visible row's box. This goes through the view to the model, so the
    // count drops to 2, unlike a tick set on the row object alone.
    click(QStringLiteral("RowCheckBox"), 0);
    EXPECT_TRUE(Testing::QuickWindow::WaitUntil([&] { return count() == u"2 annotations selected"; }, 10000))
        << count().toStdString();
}

} // namespace export_user_markup_view_model_test
