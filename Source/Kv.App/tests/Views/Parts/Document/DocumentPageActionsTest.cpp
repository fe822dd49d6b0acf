#include "Views/Parts/Document/DocumentViewFakes.h"
#include "Views/Parts/Document/DocumentEditFakes.h"

#include "Kv.App/Views/Parts/Document/DocumentPageActions.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Document {
namespace {

using Kestrova::Testing::WaitFor;
using Testing::FakeBanners;
using Testing::FakeCanvas;
using Testing::FakeClipboard;
using Testing::FakeEditDialogs;
using Testing::FakeEditSettings;
using Testing::MemoryContext;
using Testing::Point2D;
using Testing::Rectangle2D;
using Shared::Document::PageRotation;
using Shared::Types::Geometry::Enumerations::RotationDirection;
using Count = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;

class FakeDiskEditor final : public IDiskPageEditor
{
public:
    SharedTask<void> InsertPagesBefore(std::uint32_t page, std::uint32_t count, Shared::Document::PaperSize,
                                       Shared::Types::Color::ColorComponents, Shared::Document::Enumerations::PageOverlayMode) override
    {
        Calls.append(QStringLiteral("insert %1 x%2").arg(page).arg(count));
        if (Fail)
            throw std::runtime_error("insert failed");
        co_return;
    }
    SharedTask<void> DuplicatePage(std::uint32_t page) override
    {
        Calls.append(QStringLiteral("duplicate %1").arg(page));
        if (Fail)
            throw std::runtime_error("duplicate failed");
        co_return;
    }
    SharedTask<void> DeletePage(std::uint32_t page) override
    {
        Calls.append(QStringLiteral("delete %1").arg(page));
        co_return;
    }
    SharedTask<void> RotatePage(std::uint32_t page, PageRotation by, RotationDirection direction) override
    {
        Calls.append(QStringLiteral("rotate %1 by %2 dir %3").arg(page).arg(static_cast<int>(by)).arg(static_cast<int>(direction)));
        if (Fail)
            throw std::runtime_error("rotate failed");
        co_return;
    }
    SharedTask<void> ImportPages(std::uint32_t position, QList<std::uint32_t> pages, std::shared_ptr<Shared::Document::IDocument>) override
    {
        Calls.append(QStringLiteral("import at %1 of %2").arg(position).arg(pages.size()));
        co_return;
    }
    QStringList Calls;
    bool Fail = false;
};

struct PageRig
{
    explicit PageRig(bool onDisk = true)
    {
        DocumentPageServices services;
        services.ContextDoc = Context;
        services.CanvasModelUI = Canvas;
        services.Clipboard = Clipboard;
        services.Editor = Editor;
        services.IsOnDisk = onDisk;
        services.CanDoPageEdit = [this] { return Editable; };
        services.ContextPageNumber = [this] { return ContextPage; };
        services.PageSize = [](std::uint32_t) { return Shared::Document::PaperSize(Shared::Types::Numerics::UDouble(612.0), Shared::Types::Numerics::UDouble(792.0)); };
        services.FocusOnPageNumber = [this](std::uint32_t page) { Focused.append(page); };
        services.Banners = Banners;
        services.Settings = Settings;
        services.Dialogs = Dialogs;
        Actions = std::make_shared<DocumentPageActions>(std::move(services));
    }

    std::shared_ptr<MemoryContext> Context = std::make_shared<MemoryContext>(QList<Rectangle2D>{{0, 0, 612, 792}, {0, 0, 612, 792}, {0, 0, 612, 792}});
    std::shared_ptr<FakeCanvas> Canvas = std::make_shared<FakeCanvas>();
    std::shared_ptr<FakeClipboard> Clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeDiskEditor> Editor = std::make_shared<FakeDiskEditor>();
    std::shared_ptr<FakeBanners> Banners = std::make_shared<FakeBanners>();
    std::shared_ptr<FakeEditSettings> Settings = std::make_shared<FakeEditSettings>();
    std::shared_ptr<FakeEditDialogs> Dialogs = std::make_shared<FakeEditDialogs>();
    bool Editable = true;
    int ContextPage = 2;
    QList<std::uint32_t> Focused;
    std::shared_ptr<DocumentPageActions> Actions;
};

class PageActionsLogging : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    bool Logged(const std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>& sink, const QString& text)
    {
        for (const auto& entry : sink->Entries)
            if (entry.Message == text || entry.OtherInfo == text || entry.Line().contains(text))
                return true;
        return false;
    }
};

TEST(DocumentPageActions, AddPageBeforeAndAfterInsertAroundTheContextPageAndFocusIt)
{
    PageRig rig;
    rig.Canvas->MenuOpen = true;
    WaitFor(rig.Actions->DoAddPageBefore());
    WaitFor(rig.Actions->DoAddPageAfter());
    EXPECT_EQ(rig.Editor->Calls, (QStringList{QStringLiteral("insert 2 x1"), QStringLiteral("insert 3 x1")}));
    EXPECT_EQ(rig.Focused, (QList<std::uint32_t>{2, 3}));
    EXPECT_FALSE(rig.Canvas->MenuOpen);
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickAddPage)], 2);
}

TEST_F(PageActionsLogging, AFailedAddPageStillCountsFocusesAndTellsTheUser)
{
    auto sink = AttachSink();
    PageRig rig(false);
    WaitFor(rig.Actions->DoAddPageAfter());
    EXPECT_TRUE(rig.Editor->Calls.isEmpty());
    EXPECT_EQ(rig.Focused, (QList<std::uint32_t>{3}));
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickAddPage)], 1);
    EXPECT_EQ(rig.Dialogs->Messages, (QStringList{QStringLiteral("AddPageFailed/AddPageFailedContactSupport")}));
    EXPECT_TRUE(Logged(sink, QStringLiteral("Storage media of Cloud is not supported")));
}

TEST(DocumentPageActions, OnlyAPdfOnDiskTakesPageEdits)
{
    PageRig rig;
    EXPECT_NO_THROW(rig.Actions->ThrowWhenNotDiskPdf());
    PageRig cloud(false);
    try {
        cloud.Actions->ThrowWhenNotDiskPdf();
        FAIL();
    } catch (const Shared::Diagnostics::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Storage media of Cloud is not supported"));
    }
}

TEST_F(PageActionsLogging, DuplicateAndCopyObeyThePageEditRuleAndPageZeroDoesNothing)
{
    auto sink = AttachSink();
    PageRig rig;
    rig.Editable = false;
    WaitFor(rig.Actions->DoDuplicatePage());
    WaitFor(rig.Actions->DoCopyPage());
    EXPECT_TRUE(rig.Editor->Calls.isEmpty());
    EXPECT_TRUE(rig.Clipboard->CopiedPages.isEmpty());
    rig.Editable = true;
    rig.ContextPage = 0;
    WaitFor(rig.Actions->DoAddPageAfter());
    WaitFor(rig.Actions->DoDuplicatePage());
    WaitFor(rig.Actions->DoRotatePageClockwise());
    WaitFor(rig.Actions->DoDeleteActivePage());
    EXPECT_TRUE(rig.Editor->Calls.isEmpty());
    EXPECT_TRUE(rig.Focused.isEmpty());

    rig.ContextPage = 2;
    WaitFor(rig.Actions->DoCopyPage());
    EXPECT_EQ(rig.Clipboard->CopiedPages, (QList<std::uint32_t>{2}));
    EXPECT_EQ(rig.Banners->Shown.at(QStringLiteral("Clipboard")).Background, 0xFF009BE6u);
    rig.Editor->Fail = true;
    WaitFor(rig.Actions->DoDuplicatePage());
    EXPECT_TRUE(Logged(sink, QStringLiteral("Failed to duplicate page")));
}

TEST_F(PageActionsLogging, RotationIsAQuarterTurnEitherWayAndFailuresAreShown)
{
    auto sink = AttachSink();
    PageRig rig;
    WaitFor(rig.Actions->DoRotatePageCounterClockwise());
    EXPECT_EQ(rig.Editor->Calls, (QStringList{QStringLiteral("rotate 2 by 90 dir 1")}));
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickRotatePage)], 1);
    rig.Editor->Fail = true;
    WaitFor(rig.Actions->DoRotatePageClockwise());
    EXPECT_EQ(rig.Editor->Calls.last(), QStringLiteral("rotate 2 by 90 dir -1"));
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickRotatePage)], 1);
    EXPECT_EQ(rig.Dialogs->Messages, (QStringList{QStringLiteral("RotationFailed/RotationFailedContactSupport")}));
    EXPECT_TRUE(Logged(sink, QStringLiteral("Failed to rotate pages from page context menu")));
}

TEST(DocumentPageActions, DeleteAsksAndANoChangesNothing)
{
    PageRig rig;
    rig.Canvas->MenuOpen = true;
    rig.Dialogs->Yes = false;
    WaitFor(rig.Actions->DoDeleteActivePage());
    EXPECT_TRUE(rig.Editor->Calls.isEmpty());
    EXPECT_TRUE(rig.Canvas->MenuOpen);
    rig.Dialogs->Yes = true;
    WaitFor(rig.Actions->DoDeleteActivePage());
    EXPECT_EQ(rig.Editor->Calls, (QStringList{QStringLiteral("delete 2")}));
    EXPECT_FALSE(rig.Canvas->MenuOpen);
}

TEST(DocumentPageActions, CopiedPagesArePastedAfterTheTargetOrTheFailureIsTold)
{
    PageRig rig;
    auto source = std::make_shared<MemoryContext>(QList<Rectangle2D>{{0, 0, 100, 100}, {0, 0, 100, 100}});
    auto list = std::make_shared<const IDocumentClipboard::ClipboardPageList>(
        QList<std::shared_ptr<Shared::Document::IPage>>{source->GetPage(1), source->GetPage(2)}, source);
    rig.Clipboard->PageResult = {IDocumentClipboard::ClipboardError::None, list};
    WaitFor(rig.Actions->DoPastePagesAt(3));
    EXPECT_EQ(rig.Editor->Calls, (QStringList{QStringLiteral("import at 4 of 2")}));

    rig.Clipboard->PageResult = {IDocumentClipboard::ClipboardError::PasswordProtectedDocument, nullptr};
    WaitFor(rig.Actions->DoPastePagesAt(3));
    EXPECT_EQ(rig.Dialogs->Messages,
              (QStringList{QStringLiteral("PastePageFailed/PastePageFailedDocumentPasswordProtected")}));
    EXPECT_EQ(rig.Editor->Calls.size(), 1);

    rig.Context->Memory->SetIsOnline(true);
    rig.Clipboard->PageResult = {IDocumentClipboard::ClipboardError::None, list};
    WaitFor(rig.Actions->DoPastePagesAt(3));
    EXPECT_EQ(rig.Editor->Calls.size(), 1) << "a cloud document takes no pages";
}

TEST(DocumentPageActions, SelectAllAsksTheViewerForTheContextPageAndCounts)
{
    PageRig rig;
    QList<std::uint32_t> annotations;
    QList<std::uint32_t> texts;
    DocumentPageServices services;
    services.ContextDoc = rig.Context;
    services.CanvasModelUI = rig.Canvas;
    services.Clipboard = rig.Clipboard;
    services.CanDoPageEdit = [] { return true; };
    services.ContextPageNumber = [] { return 3; };
    services.Settings = rig.Settings;
    services.SelectAllAnnotationsOnPage = [&annotations](std::uint32_t page) { annotations.append(page); };
    services.SelectAllTextOnPage = [&texts](std::uint32_t page) { texts.append(page); };
    auto actions = std::make_shared<DocumentPageActions>(std::move(services));
    rig.Canvas->MenuOpen = true;
    actions->DoSelectAllAnnotations();
    actions->DoSelectAllText();
    EXPECT_EQ(annotations, (QList<std::uint32_t>{3}));
    EXPECT_EQ(texts, (QList<std::uint32_t>{3}));
    EXPECT_FALSE(rig.Canvas->MenuOpen);
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickSelectAllAnnotations)], 1);
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickSelectAllText)], 1);
}

struct TextBoxRow
{
    const char* name;
    PageRotation rotation;
    Point2D pointer;
    Rectangle2D expected;
};

class NewTextBox : public ::testing::TestWithParam<TextBoxRow>
{
};

TEST_P(NewTextBox, GrowsAwayFromThePointerAndStaysOnThePage)
{
    const auto& row = GetParam();
    const Rectangle2D crop(0, 0, 612, 792);
    const auto box = DocumentEditActions::NewTextBoxBounds(row.pointer, 12, 0, 0, row.rotation, crop);
    EXPECT_DOUBLE_EQ(box.MinX(), row.expected.MinX());
    EXPECT_DOUBLE_EQ(box.MinY(), row.expected.MinY());
    EXPECT_DOUBLE_EQ(box.MaxX(), row.expected.MaxX());
    EXPECT_DOUBLE_EQ(box.MaxY(), row.expected.MaxY());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NewTextBox,
    ::testing::Values(TextBoxRow{"None", PageRotation::None, {100, 500}, {100, 452, 220, 500}},
                      TextBoxRow{"NoneRightEdge", PageRotation::None, {600, 500}, {492, 452, 612, 500}},
                      TextBoxRow{"NoneBottomEdge", PageRotation::None, {100, 20}, {100, 0, 220, 48}},
                      TextBoxRow{"Quarter", PageRotation::Clockwise90, {100, 500}, {100, 500, 148, 620}},
                      TextBoxRow{"QuarterTopEdge", PageRotation::Clockwise90, {100, 700}, {100, 672, 148, 792}},
                      TextBoxRow{"Half", PageRotation::Clockwise180, {300, 500}, {180, 500, 300, 548}},
                      TextBoxRow{"HalfLeftEdge", PageRotation::Clockwise180, {50, 500}, {0, 500, 120, 548}},
                      TextBoxRow{"ThreeQuarters", PageRotation::Clockwise270, {300, 500}, {252, 380, 300, 500}},
                      TextBoxRow{"ThreeQuartersBottomEdge", PageRotation::Clockwise270, {300, 50}, {252, 0, 300, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentPageActions, AStoredLastSizeWins)
{
    const auto box = DocumentEditActions::NewTextBoxBounds({100, 500}, 12, 200, 30, PageRotation::None, {0, 0, 612, 792});
    EXPECT_DOUBLE_EQ(box.MaxX() - box.MinX(), 200);
    EXPECT_DOUBLE_EQ(box.MaxY() - box.MinY(), 30);
}

} // namespace
} // namespace Kestrova::Views::Parts::Document
