// Tabs over PDFs the test writes, taken into the page-grid dialog: merged
// tabs of one name, a protected and a corrupt tab, a page filter past the
// end, the copies removed once the dialog closes, and the page menu's list
// of pages.
#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/PagesCombineExtractService.h"
#include "Kv.App/Views/Workspace/ExtractPagesPrompt.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "KvTesting/QuickWindow.h"

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace pages_combine_extract_service_test {

namespace {

using Kestrova::Testing::QuickWindow;

// Opens PDFs through the kit, as the files controller does.
class KitFiles final : public AppLaunch::NullServices::Files
{
public:
    // Only opening a PDF is real here; the rest of the files interface keeps the behaviour of the
    // null service it derives from.
    explicit KitFiles(std::shared_ptr<IPdfFileService> kit) : _kit(std::move(kit)) {}
    SharedTask<std::shared_ptr<IDocument>> OpenPdf(std::shared_ptr<IFile> file, bool autoFix) override
    {
        return _kit->Open(std::move(file), autoFix);
    }

private:
    std::shared_ptr<IPdfFileService> _kit;
};

// Keeps each dialog it opens; each stays open until Close.
class GridDialogs final : public Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Modal::IModalContent>, bool) override { co_return; }
    // Records the view and returns a task that stays pending until Close, so a test can look at
    // the build while the dialog counts as open.
    SharedTask<void> ShowExtractPagesView(std::shared_ptr<PagesViewBuild> buildPages) override
    {
        Shown.push_back(buildPages);
        return Open.Task();
    }
    // Try makes a second Close harmless.
    void Close() override { Open.TrySetResult(); }
    void GoBack() override {}
    std::vector<std::shared_ptr<PagesViewBuild>> Shown;
    // One source serves all dialogs of a test: once it is completed, a dialog shown later would be
    // over at once.
    Shared::Types::Async::TaskCompletionSource<void> Open;

protected:
    std::shared_ptr<Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

class PagesCombineExtractServiceTest : public PagesViewFixture
{
public:
    void SetUp() override
    {
        PagesViewFixture::SetUp();
        // Copies of the shared pointers, so that the factory below holds the services themselves
        // and not the fixture.
        auto f = files;
        auto k = kit;
        auto s = settings;
        auto d = dialog;
        // Two dialog services are in play: the service shows its grid through grids, while each
        // view it makes gets the fixture's own dialog.
        service = std::make_shared<PagesCombineExtractService>(
            files, grids, std::make_shared<InlineUIThreadService>(), std::make_shared<KitFiles>(kit),
            [f, k, s, d](std::shared_ptr<DocBuilderBuildModel> build) {
                return std::make_shared<PagesViewBuild>(f, k, d, s, std::move(build));
            });
    }
    void TearDown() override
    {
        // The recorded views are disposed and released first, then the service, and only then what
        // the base fixture holds.
        for (const auto& shown : grids->Shown)
            shown->Dispose();
        grids->Shown.clear();
        service.reset();
        PagesViewFixture::TearDown();
    }

    // The first name is that of the PDF and the mark on its pages, the second the title on the
    // tab, so two different files can share one title.
    std::shared_ptr<Host> Tab(const QString& file, const QString& shownName, int pages = 3)
    {
        const std::string bytes = MarkedPdf(file.toStdString(), pages);
        auto opened = Open(file, false, false, bytes);
        // A second host over the same document, only to give it another title.
        return std::make_shared<Host>(opened->Doc(), shownName);
    }

    // The PDFs in the temporary folder.
    QStringList Copies() const { return QDir(WorkPath("app")).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden, QDir::Name); }

    // "name:1,2 | ...": the dialog's runs, by tab name.
    static QStringList Pages(const PagesViewBuild& view)
    {
        // Page numbers only, in tile order and with no sign of where a run ends: 1,2,3,1,2 is a
        // tab of three pages followed by one of two.
        QStringList numbers;
        for (const auto& page : view.AllPages())
            numbers.push_back(QString::number(page->PageNumber()));
        return numbers;
    }

    std::shared_ptr<GridDialogs> grids = std::make_shared<GridDialogs>();
    std::shared_ptr<PagesCombineExtractService> service;
};

TEST_F(PagesCombineExtractServiceTest, TwoTabsOfOneNameAreCopiedUnderTwoNamesThatGoWithTheDialog)
{
    // A server's title: one name within the temporary folder.
    const QString name = QStringLiteral("../Minutes/Q3");
    // The call finishes while the dialog is still open, which is why the copies can be counted
    // before Close.
    WaitFor(service->ShowMergeView({Tab("alpha", name), Tab("beta", name, 2)}));
    ASSERT_EQ(grids->Shown.size(), 1u);
    const auto& view = *grids->Shown.front();
    ASSERT_EQ(view.Model()->Documents().size(), 2);
    EXPECT_EQ(Pages(view), (QStringList{"1", "2", "3", "1", "2"}));
    // Copies lists only files directly in the temporary folder. Finding both there shows that the
    // slashes and dots of the title led to no other folder.
    const QStringList copies = Copies();
    ASSERT_EQ(copies.size(), 2) << copies.join(u' ').toStdString();
    EXPECT_NE(copies[0], copies[1]);
    for (const auto& copy : copies)
        EXPECT_TRUE(copy.startsWith(QStringLiteral("_Minutes_Q3"))) << copy.toStdString();
    EXPECT_TRUE(QDir(WorkPath("app/DocumentBuilderThumbs")).exists());

    grids->Close();
    // The files go some time after the dialog's task completes, so the test polls for up to ten
    // seconds.
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Copies().isEmpty(); }, 10000)) << Copies().join(u' ').toStdString();
}

TEST_F(PagesCombineExtractServiceTest, UnreadableTabsAreLeftOutAndAloneOpenNoDialog)
{
    const auto encrypted = kit_test::encrypted_pdf(4 /* AES 128 */, "user", "owner");
    // The length is passed along because encrypted bytes can contain zeros, which would otherwise
    // end the string early.
    auto locked = Open(QStringLiteral("locked"), false, false,
                       std::string(reinterpret_cast<const char*>(encrypted.data()), encrypted.size()));
    auto corrupt = Open(QStringLiteral("corrupt"), false, false, "not a pdf at all");
    ASSERT_TRUE(locked->Doc()->IsPasswordProtected());

    // The readable tab stands between the two others, so neither a failure before it nor one after
    // it may stop the merge.
    WaitFor(service->ShowMergeView({locked, Tab("alpha", QStringLiteral("Alpha")), corrupt}));
    ASSERT_EQ(grids->Shown.size(), 1u);
    EXPECT_EQ(grids->Shown.front()->Model()->Documents().size(), 1);
    EXPECT_EQ(grids->Shown.front()->TotalPageCount(), 3);
    // One copy for the one tab taken in; the two left out leave no file behind.
    EXPECT_EQ(Copies().size(), 1);

    for (const auto& alone : {corrupt, locked}) {
        WaitFor(service->ShowExtractView(alone, {1}));
        WaitFor(service->ShowMergeView({alone}));
    }
    // Still the one dialog and the one copy from the merge above, after four calls with nothing
    // readable in them.
    EXPECT_EQ(grids->Shown.size(), 1u);
    EXPECT_EQ(Copies().size(), 1);
}

TEST_F(PagesCombineExtractServiceTest, AFilterPastTheEndKeepsThePagesThatExist)
{
    auto tab = Tab("alpha", QStringLiteral("Alpha"), 5);
    auto build = std::make_shared<DocBuilderBuildModel>();
    auto copies = std::make_shared<QList<std::shared_ptr<IFile>>>();
    // Called directly to see the run itself. The filter is a set, so the pages come in document
    // order, 2 then 4, and 9 is dropped because the tab has five pages.
    const auto run = WaitFor(service->GetDocumentModel(tab, build, QSet<std::uint32_t>{4, 2, 9}, copies));
    ASSERT_NE(run, nullptr);
    QStringList kept;
    for (const auto& page : run->Pages())
        kept.push_back(QString::number(page->PageNumber()));
    EXPECT_EQ(kept, (QStringList{"2", "4"}));
    EXPECT_EQ(run->PdfId().size(), 32);
    EXPECT_EQ(copies->size(), 1);
    // When the filter matches no page there is no run at all, and callers have to expect null.
    EXPECT_EQ(WaitFor(service->GetDocumentModel(tab, build, QSet<std::uint32_t>{9}, copies)), nullptr);

    WaitFor(service->ShowExtractView(tab, {4, 2, 9}));
    ASSERT_EQ(grids->Shown.size(), 1u);
    EXPECT_EQ(Pages(*grids->Shown.front()), (QStringList{"2", "4"}));
}

TEST(ExtractPageList, PagesAreReadInTheOrderTypedAndOnlyWithinTheDocument)
{
    using Kestrova::Views::Workspace::ParseExtractPageList;
    struct Case
    {
        const char* text;
        // No value means that the text was refused, which is different from an empty list.
        std::optional<QList<std::uint32_t>> pages;
    };
    using L = QList<std::uint32_t>;
    // The document has six pages. A range can run backwards, and a repeated page keeps its first
    // position, so "3,3,2-3" gives 3, 2. One bad part refuses the whole text. The last case is
    // 2^32 + 1, which would pass as page 1 if it were cut to 32 bits.
    const Case cases[] = {
        {"2, 4", L{2, 4}},     {"2, 4-6", L{2, 4, 5, 6}}, {" 5 - 3 ,1", L{5, 4, 3, 1}}, {"3,3,2-3", L{3, 2}},
        {"0", std::nullopt},   {"7", std::nullopt},       {"2, x", std::nullopt},       {"1-2-3", std::nullopt},
        {"", std::nullopt},    {" , ", std::nullopt},     {"-1", std::nullopt},         {"4294967297", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseExtractPageList(QString::fromLatin1(c.text), 6), c.pages);
    }
}

} // namespace

} // namespace pages_combine_extract_service_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
