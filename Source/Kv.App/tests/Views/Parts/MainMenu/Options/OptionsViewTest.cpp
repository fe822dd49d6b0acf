/*
 * Builds the real OptionsView in a small QuickWindow and checks which of its named items are
 * visible or enabled for a cloud document and for a locked one. Each test opens a fake document,
 * selects it on the fixture's owner, makes the view model and waits until it reports loaded before
 * reading the item tree. Shows and Enabled look items up by objectName through Find. The view
 * lives in an inner block, so it is gone before the view model is disposed.
 */
#include "Views/Parts/MainMenu/Options/DocumentOptionsFakes.h"

#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsView.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QQuickItem>

namespace Kestrova::Views::Parts::MainMenu::Options {
namespace options_view_test {

namespace {

using Kestrova::Testing::QuickWindow;

// Depth-first search over the visual children, starting with the given item itself; the first
// match wins and null means no item has the name.
QQuickItem* Find(QQuickItem* under, const QString& name)
{
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems()) {
        if (auto* found = Find(child, name))
            return found;
    }
    return nullptr;
}

// Shown: the item and every item above it up to the view.
bool Shows(QQuickItem* view, const char* name)
{
    auto* item = Find(view, QString::fromLatin1(name));
    // The walk tests the view itself last and then stops. A name that is not found skips the loop
    // and gives false through the last line.
    for (auto* at = item; at; at = at == view ? nullptr : at->parentItem()) {
        if (!at->isVisible())
            return false;
    }
    return item != nullptr;
}

// A missing item reads as disabled, so only a true result also proves that the name exists.
bool Enabled(QQuickItem* view, const char* name)
{
    auto* item = Find(view, QString::fromLatin1(name));
    return item && item->isEnabled();
}

class OptionsViewLayout : public Testing::OptionsFixture
{
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        Converters::ConverterRegistry::Register();
    }
};

TEST_F(OptionsViewLayout, ACloudDocumentHidesTheSavesAndShowsTheNotice)
{
    const auto doc = OpenDoc(FakePdf{}, QStringLiteral("Shared.pdf"), true);
    owner->Selected = doc->DocId();
    auto vm = MakeViewModel();
    QuickWindow window(320, 700);
    {
        // The block destroys the view while the window that supplies its engine and root is still
        // alive.
        OptionsView view(window.Engine, vm, window.Root());
        view.Item()->setSize(QSizeF(300, 680));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return vm->IsLoaded() && vm->IsOnline(); }));
        QuickWindow::ProcessEvents();
        for (const char* hidden :
             {"SaveAndCloseButton", "SaveAsButton", "SaveAsAdvancedButton", "SaveAsTemplateButton", "PageManipulationButton"})
            EXPECT_FALSE(Shows(view.Item(), hidden)) << hidden;
        for (const char* shown : {"PrintButton", "ShareButton", "ExportUserMarkupButton", "HelpCenterButton",
                                  "ReportIssueButton", "CloudNotice", "AnnotationsButton", "DocumentInfoButton"})
            EXPECT_TRUE(Shows(view.Item(), shown)) << shown;
        EXPECT_FALSE(Shows(view.Item(), "lockOverlay"));
    }
    vm->Dispose();
}

TEST_F(OptionsViewLayout, ALockedDocumentIsCoveredAndItsFlyoutsAndCommandsAreOff)
{
    FakePdf pdf;
    pdf.password = QStringLiteral("secret");
    owner->Selected = OpenDoc(pdf)->DocId();
    auto vm = MakeViewModel();
    QuickWindow window(320, 700);
    {
        OptionsView view(window.Engine, vm, window.Root());
        view.Item()->setSize(QSizeF(300, 680));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return vm->IsLoaded(); }));
        QuickWindow::ProcessEvents();
        // The overlay covers the view but does not disable everything: the three buttons checked
        // last stay enabled under it.
        EXPECT_TRUE(Shows(view.Item(), "lockOverlay"));
        for (const char* off : {"DocumentInfoButton", "PageManipulationButton", "AnnotationsButton", "SaveAndCloseButton",
                                "SaveAsButton", "SaveAsAdvancedButton", "PrintButton", "ShareButton",
                                "ExportUserMarkupButton"})
            EXPECT_FALSE(Enabled(view.Item(), off)) << off;
        for (const char* on : {"SaveAsTemplateButton", "HelpCenterButton", "ReportIssueButton"})
            EXPECT_TRUE(Enabled(view.Item(), on)) << on;

        // A flyout opened and closed again is told so.
        auto* flyout = view.Item()->findChild<QObject*>(QStringLiteral("AnnotationsFlyout"));
        ASSERT_TRUE(flyout);
        QMetaObject::invokeMethod(flyout, "open");
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return vm->IsFlyoutOpen(); }));
        EXPECT_EQ(vm->ActiveFlyoutBase(), flyout);
        QMetaObject::invokeMethod(flyout, "close");
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !vm->IsFlyoutOpen(); }));
        // The whole list is compared, so opening and closing must each report once, in that order;
        // a repeated report would fail here.
        EXPECT_EQ(flyouts->Calls, (QStringList{"1@1", "0@1"}));
    }
    // Waited for before Dispose, so the fall of IsLoaded comes from the view's destruction and not
    // from disposing the view model.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !vm->IsLoaded(); })) << "unloaded with its view";
    vm->Dispose();
}

} // namespace

} // namespace options_view_test
} // namespace Kestrova::Views::Parts::MainMenu::Options
