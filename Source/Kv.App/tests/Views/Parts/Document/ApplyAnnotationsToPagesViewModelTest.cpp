/*
 * Tests the copying of annotations to other pages in three layers: the view model alone, its QML
 * view in a small window, and the modal that shows that view. The rig makes an in-memory document
 * and a view model over it, and counts how often the view model asks to be closed. A choice of
 * pages becomes a list of page numbers, the copies go into the document as one undo step, and a
 * renderer supplies the preview picture. The later tests check that the view follows the view
 * model and that cancelling ends the modal's task.
 */
#include "Views/Parts/Document/DocumentEditFakes.h"

#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Parts/Document/ApplyAnnotationsToPagesModal.h"
#include "Kv.App/Views/Parts/Document/ApplyAnnotationsToPagesViewModel.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>

#include <QSet>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Document {
namespace apply_annotations_to_pages_view_model_test {

namespace {

using Kestrova::Testing::WaitFor;
using Testing::MemoryContext;
using Testing::Rectangle2D;
using Option = ApplyAnnotToPageOption;

const Rectangle2D Big(0, 0, 1000, 1000);

struct ApplyRig
{
    // Five equal pages unless a test gives its own; the position in the list, counted from 1, is
    // the page number.
    explicit ApplyRig(QList<Rectangle2D> pages = {Big, Big, Big, Big, Big}) : Context(std::make_shared<MemoryContext>(pages))
    {
        // The preview comes back to the window's thread, as in the app.
        static const bool registered = [] {
            // The static makes the registration happen once per process, on the thread that builds
            // the first rig.
            Shared::Diagnostics::UIThreadRegistry::Register();
            return true;
        }();
        (void)registered;
    }

    // The close callback holds a pointer to the rig, so the rig must outlive the view model. With
    // no renderer given, an empty one is passed on.
    std::shared_ptr<ApplyAnnotationsToPagesViewModel> Make(QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> elements,
                                                           MarkupPreviewRenderer renderer = {})
    {
        return std::make_shared<ApplyAnnotationsToPagesViewModel>([this] { ++Closes; },
                                                                  DuplicateToPagesArgs(Context, std::move(elements)),
                                                                  std::move(renderer));
    }

    std::shared_ptr<MemoryContext> Context;
    int Closes = 0;
};

// One case: its name, the option, the text typed as a range, and the page numbers expected in
// their order. The text is empty for the options that do not use it.
struct TargetRow
{
    const char* name;
    Option option;
    const char* custom;
    QList<std::uint32_t> pages;
};

class ApplyTargets : public ::testing::TestWithParam<TargetRow>
{
};

// The source is page 2 of five, so All gives 1, 3, 4, 5 and Even gives 4 alone; typing 2 as a
// custom range does allow it.
TEST_P(ApplyTargets, NeverTheSourcePageUnlessTyped)
{
    const auto& row = GetParam();
    ApplyRig rig;
    auto vm = rig.Make({rig.Context->AddRectangle(2, {10, 10, 50, 50})});
    vm->SetSelectedOption(row.option);
    vm->SetCustomPageRange(QString::fromUtf8(row.custom));
    EXPECT_EQ(vm->GetPageNumbers(), row.pages);
}

// Custom ranges keep their order and repeats: "3, 1,,3" gives 3, 1, 3, the empty part being
// skipped. Numbers off the five pages fall out, so "0, 9" gives nothing. A part counts only as a
// whole number: "+4" is read as 4, while "2-5", "4.5" and "1e1" are skipped.
INSTANTIATE_TEST_SUITE_P(
    Rows, ApplyTargets,
    ::testing::Values(TargetRow{"All", Option::All, "", {1, 3, 4, 5}}, TargetRow{"Even", Option::Even, "", {4}},
                      TargetRow{"Odd", Option::Odd, "", {1, 3, 5}}, TargetRow{"CustomInItsOrder", Option::Custom, "5,1", {5, 1}},
                      TargetRow{"CustomSourcePage", Option::Custom, "2", {2}},
                      TargetRow{"CustomDuplicatesKept", Option::Custom, "3, 1,,3", {3, 1, 3}},
                      TargetRow{"CustomOutsideThePages", Option::Custom, "0, 9", {}},
                      TargetRow{"CustomNotWholeNumbersSkipped", Option::Custom, "2-5, x, 4.5, +4, 1e1, 3", {4, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ApplyAnnotationsToPagesViewModel, ApplyNeedsACustomNumber)
{
    ApplyRig rig;
    auto vm = rig.Make({rig.Context->AddRectangle(2, {10, 10, 50, 50})});
    EXPECT_TRUE(vm->CanApply());
    int refreshes = 0;
    // Counts how often the command asks its button to look again, without which a button would
    // keep its old state.
    auto connection = vm->ApplyCommand.CanExecuteChanged.Subscribe([&refreshes] { ++refreshes; });
    vm->SetSelectedOption(Option::Custom);
    EXPECT_FALSE(vm->CanApply());
    for (const char* text : {",,", " , ", "a,b", "2-5"}) {
        vm->SetCustomPageRange(QString::fromUtf8(text));
        EXPECT_FALSE(vm->CanApply()) << text;
    }
    // Apply asks for a number, not for a page that exists: this text enables it although it leads
    // to an empty list of pages.
    vm->SetCustomPageRange(QStringLiteral("0, 9"));
    EXPECT_TRUE(vm->CanApply()) << "a number, even one off the pages, enables Apply";
    // The option changed once and the range five times, so six changes stand behind the five
    // refreshes asked for.
    EXPECT_GE(refreshes, 5);
    EXPECT_EQ(vm->CurrentPageNumber(), 2);
    EXPECT_EQ(vm->PageCount(), 5);
}

TEST(ApplyAnnotationsToPagesViewModel, ArgumentsWithoutElementsAreRefused)
{
    // The exception may come from the arguments or from the view model, as both are built inside
    // Make.
    ApplyRig rig;
    EXPECT_THROW(rig.Make({}), Shared::Diagnostics::ArgumentException);
}

TEST(ApplyAnnotationsToPagesViewModel, CopiesAndShiftsAreOneStepAndGoToThePagesOwnCorner)
{
    // Page 3 is small and does not start at the origin.
    ApplyRig rig({Big, Big, Rectangle2D(100, 100, 300, 300), Big});
    // The two rectangles together begin at (400, 400), which lies outside page 3, a page reaching
    // only from 100 to 300.
    const auto a = rig.Context->AddRectangle(1, {400, 400, 450, 450});
    const auto b = rig.Context->AddRectangle(1, {500, 420, 520, 470});
    auto vm = rig.Make({a, b});
    WaitFor(vm->DoApplyElements());
    EXPECT_EQ(rig.Closes, 1);
    EXPECT_TRUE(vm->PendingShifts().isEmpty());
    // The large pages have room, so the copies stay where the originals are.
    for (std::uint32_t page : {2u, 4u}) {
        const auto annotations = rig.Context->Annotations(page);
        ASSERT_EQ(annotations.size(), 2);
        EXPECT_DOUBLE_EQ(annotations[0]->Bounds().MinX(), 400);
    }
    const auto shifted = rig.Context->Annotations(3);
    ASSERT_EQ(shifted.size(), 2);
    // Both copies move by the same -300 in each direction, which keeps their distance: 400, 400
    // becomes 100, 100 and 500, 420 becomes 200, 120.
    EXPECT_DOUBLE_EQ(shifted[0]->Bounds().MinX(), 100);
    EXPECT_DOUBLE_EQ(shifted[0]->Bounds().MinY(), 100);
    EXPECT_DOUBLE_EQ(shifted[1]->Bounds().MinX(), 200);
    EXPECT_DOUBLE_EQ(shifted[1]->Bounds().MinY(), 120);

    // A single undo must take back the copies on three pages and the shift on page 3 together, and
    // leave the two originals alone.
    rig.Context->Real.Undo();
    for (std::uint32_t page : {2u, 3u, 4u})
        EXPECT_TRUE(rig.Context->Annotations(page).isEmpty()) << page;
    EXPECT_EQ(rig.Context->Annotations(1).size(), 2);
}

TEST(ApplyAnnotationsToPagesViewModel, GroupedCopiesFormANewGroupPerPage)
{
    ApplyRig rig({Big, Big, Big});
    const auto a = rig.Context->AddRectangle(1, {10, 10, 20, 20});
    const auto b = rig.Context->AddRectangle(1, {30, 10, 40, 20});
    rig.Context->Real.GroupElements({std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(a),
                                     std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(b)},
                                    false);
    auto vm = rig.Make({a, b});
    WaitFor(vm->DoApplyElements());
    // Gives the group id of the annotation at a position on a page. The cast is not checked, so it
    // suits markup only.
    const auto id = [&](std::uint32_t page, int i) {
        return std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(rig.Context->Annotations(page)[i])
            ->PrimaryGroupMemberId();
    };
    // The ids agree within a page and differ between pages and from the original, so moving one
    // page's group cannot take another's along.
    EXPECT_EQ(id(2, 0), id(2, 1));
    EXPECT_EQ(id(3, 0), id(3, 1));
    EXPECT_NE(id(2, 0), id(3, 0));
    EXPECT_NE(id(2, 0), id(1, 0));
    // Every copy is an annotation of its own.
    QSet<QString> ids;
    for (std::uint32_t page = 1; page <= 3; ++page) {
        for (const auto& annotation : rig.Context->Annotations(page))
            ids.insert(annotation->Id());
    }
    // Two annotations on each of three pages, with no id used twice.
    EXPECT_EQ(ids.size(), 6);
}

TEST(ApplyAnnotationsToPagesViewModel, ThePreviewIsDrawnAtScaleTwo)
{
    ApplyRig rig;
    double scale = 0;
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    auto vm = rig.Make({rig.Context->AddRectangle(2, {10, 10, 50, 50})},
                       [&scale, png](const auto& markups, const Rectangle2D&, double s) {
                           // The scale is noted by reference, while the picture is a copy. It is
                           // returned only for exactly one markup; otherwise the preview stays
                           // empty and the wait below fails.
                           scale = s;
                           return markups.size() == 1 ? png : QByteArray();
                       });
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&vm] { return !vm->PreviewImage().isNull(); }));
    EXPECT_EQ(scale, 2.0);
    EXPECT_EQ(vm->PreviewImage().size(), QSize(8, 4));
    EXPECT_TRUE(vm->PreviewImageSource().startsWith(QStringLiteral("data:image/png;base64,")));
}

// Qt takes a plain function as message handler, which can capture nothing, so the list and the
// previous handler are kept in globals.
QStringList* g_applyWarnings = nullptr;
QtMessageHandler g_applyPrevious = nullptr;

// The markup's own warnings (qrc: lines) fail the test.
void CollectApplyWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info messages are left out, and so are warnings that do not name a qrc: file.
    if (g_applyWarnings && type != QtDebugMsg && type != QtInfoMsg && message.contains(QStringLiteral("qrc:")))
        g_applyWarnings->append(message);
    // The message is passed on to the handler that was there before, so the normal output is not
    // lost.
    if (g_applyPrevious)
        g_applyPrevious(type, context, message);
}

// Searches depth first and returns the first match, hidden items included. That is needed here
// because the range box is hidden at first.
QQuickItem* FindNamed(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (auto* child : root->childItems())
        if (auto* found = FindNamed(child, name))
            return found;
    return nullptr;
}

TEST(ApplyAnnotationsToPagesView, BindsTheChoiceTheRangeAndTheButtons)
{
    QStringList warnings;
    g_applyWarnings = &warnings;
    g_applyPrevious = qInstallMessageHandler(CollectApplyWarnings);
    {
        // The window lives in an inner block, so warnings given while it is torn down are still
        // collected before the old handler returns.
        Kestrova::Testing::QuickWindow window(400, 300);
        ApplyRig rig;
        auto vm = rig.Make({rig.Context->AddRectangle(2, {10, 10, 50, 50})});
        auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(vm);
        QQmlComponent component(&window.Engine,
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Document/ApplyAnnotationsToPagesView.qml")));
        auto* view = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}}));
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        // Ties the bridge to the view's lifetime; it is parented only after the view is known to
        // exist.
        bridge->setParent(view);
        view->setParentItem(window.Root());
        view->setSize({360, 260});
        Kestrova::Testing::QuickWindow::ProcessEvents();

        auto* range = FindNamed(view, QStringLiteral("CustomPageRangeBox"));
        auto* apply = FindNamed(view, QStringLiteral("ApplyButton"));
        auto* options = FindNamed(view, QStringLiteral("OptionsComboBox"));
        ASSERT_TRUE(range && apply && options);
        // The options read in the user's language, keyed by the option.
        EXPECT_EQ(options->property("model").toStringList(), ApplyAnnotationsToPagesViewModel::OptionTexts());
        // Position 1 must be Even, since the combo box works by position; position 3 is checked as
        // Custom further down.
        EXPECT_EQ(ApplyAnnotationsToPagesViewModel::OptionTexts().value(1),
                  Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(
                      QStringLiteral("ApplyAnnotToPageOptionEven")));
        EXPECT_TRUE(apply->inherits("Kestrova::Themes::Controls::ButtonEx")) << "the application's themed button";
        EXPECT_FALSE(range->isVisible());
        EXPECT_TRUE(apply->property("enabled").toBool());
        // The change is made on the view model and read from the items, with events handled in
        // between so the bindings can follow.
        vm->SetSelectedOption(ApplyAnnotToPageOption::Custom);
        Kestrova::Testing::QuickWindow::ProcessEvents();
        EXPECT_TRUE(range->isVisible());
        EXPECT_EQ(options->property("currentIndex").toInt(), 3);
        EXPECT_FALSE(apply->property("enabled").toBool()) << "no number yet";
        vm->SetCustomPageRange(QStringLiteral("5,1"));
        Kestrova::Testing::QuickWindow::ProcessEvents();
        EXPECT_TRUE(apply->property("enabled").toBool());
        const QString shot =
            QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("ApplyAnnotationsToPagesView.png"));
        EXPECT_TRUE(window.Window->grabWindow().save(shot));
        // The parent item set above places the view in the scene but does not own it, so it is
        // deleted by hand while the window and its engine are still alive.
        delete view;
        Kestrova::Testing::QuickWindow::ProcessEvents();
    }
    qInstallMessageHandler(g_applyPrevious);
    g_applyWarnings = nullptr;
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

} // namespace
// One modal at a time, shown until Close.
class ShownModal final : public Kestrova::Services::Modal::IModalService
{
public:
    // Keeps the content and makes a new completion source for each showing, so the returned task
    // stays open until Close.
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Kestrova::Services::Modal::IModalContent> content,
                                                     bool) override
    {
        Shown = std::move(content);
        Done = Shared::Types::Async::TaskCompletionSource<void>();
        return Done.Task();
    }
    // The content is let go before the task completes, so whoever waits on the task finds nothing
    // shown any more.
    void Close() override
    {
        Shown.reset();
        Done.TrySetResult();
    }
    void GoBack() override {}

    std::shared_ptr<Kestrova::Services::Modal::IModalContent> Shown;
    Shared::Types::Async::TaskCompletionSource<void> Done;

protected:
    std::shared_ptr<Kestrova::Services::Modal::IModalContent> VisibleContent() const override { return Shown; }
};

TEST(ApplyAnnotationsToPagesModal, ShowsTheDialogWithAPreviewAndItsCancelClosesIt)
{
    Kestrova::Testing::QuickWindow window(400, 300);
    ApplyRig rig;
    auto modal = std::make_shared<ShownModal>();
    // The window's engine makes the face: it goes with the window.
    QObject engineContext;
    // Ties a plain object to the window's QML context, which is how the modal helper can reach the
    // engine through it.
    QQmlEngine::setContextForObject(&engineContext, window.Engine.rootContext());
    ApplyAnnotationsToPagesModal dialogs(modal, &engineContext);
    // The task is kept and not awaited yet, as it completes only after the cancel below.
    auto showing = dialogs.ShowApplyAnnotationsToPagesView(
        DuplicateToPagesArgs(rig.Context, {rig.Context->AddRectangle(2, {10, 10, 50, 50})}));
    auto view = std::dynamic_pointer_cast<ApplyAnnotationsToPagesView>(modal->Shown);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Item(), nullptr);
    EXPECT_EQ(view->Item()->objectName(), QStringLiteral("ApplyAnnotationsToPagesView"));
    EXPECT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&view] { return !view->ViewModel()->PreviewImage().isNull(); }))
        << "the markup renderer draws the preview";
    // The cancel has to reach the modal's Close within this call, since the next line checks at
    // once and handles no events.
    view->ViewModel()->CancelCommand.Execute({});
    EXPECT_EQ(modal->Shown, nullptr);
    // Gives up the test's own hold on the view before the task is awaited, so the view is not kept
    // alive from here.
    view.reset();
    WaitFor(showing);
}

} // namespace apply_annotations_to_pages_view_model_test
} // namespace Kestrova::Views::Parts::Document
