// The small controls' members the settings and feedback views share.
#include "Kv.App/Controls/RangeInput.h"
#include "Kv.App/Controls/SidebarToggle.h"
#include "Kv.App/Controls/ViewTemplateSelector.h"
#include "Kv.App/Services/ProgressState.h"

#include "KvTesting/QuickWindow.h"

#include <QLocale>
#include <QQmlEngine>
#include <QTest>

#include <gtest/gtest.h>

namespace small_control_members_test {

namespace {

using Kestrova::Controls::RangeInput;
using Kestrova::Testing::QuickWindow;

struct Identified : Kestrova::Shared::Foundation::IIdentifiableViewModel
{
    explicit Identified(int id) : id(id) {}
    int Id() const override { return id; }
    int id;
};

struct Anonymous
{
    virtual ~Anonymous() = default;
};

enum class Leave { Enter, Escape, ClickElsewhere };

TEST(SmallControlMembersTest, RangeInputCommitsOnlyOnEnterAndBoundsTheNumber)
{
    struct Row
    {
        const char* Typed;
        Leave How;
        int Expected;
    };
    // The current locale reads the number: the run under de_DE reads it too.
    const Row rows[] = {
        {"25", Leave::Enter, 10},        {"0", Leave::Enter, 1},          {"abc", Leave::Enter, 4},
        {"", Leave::Enter, 4},           {"7", Leave::Escape, 4},         {"8", Leave::ClickElsewhere, 4},
    };
    QuickWindow window(300, 200);
    auto* input = new RangeInput();
    input->setParentItem(window.Root());
    input->setPosition({20, 20});
    input->setSize({120, 30});
    input->SetMax(10);
    input->SetMin(1);
    QuickWindow::ProcessEvents();
    auto* box = input->GetTemplateChild<QQuickItem>("PART_InputBox");
    ASSERT_NE(box, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Typed);
        input->SetValue(4);
        input->SetIsEditMode(true);
        ASSERT_TRUE(box->hasActiveFocus());
        box->setProperty("text", QString());
        for (const char* c = row.Typed; *c; ++c)
            QTest::keyClick(window.Window.get(), *c);
        switch (row.How) {
        case Leave::Enter: QTest::keyClick(window.Window.get(), Qt::Key_Return); break;
        case Leave::Escape: QTest::keyClick(window.Window.get(), Qt::Key_Escape); break;
        case Leave::ClickElsewhere: QuickWindow::FocusElsewhere(window.Root()); break;
        }
        EXPECT_FALSE(input->IsEditMode());
        EXPECT_EQ(input->Value(), row.Expected);
    }
    // The commit step on its own: a number in the current locale's digits.
    input->SetIsEditMode(true);
    box->setProperty("text", QLocale().toString(9));
    input->SetValueFromTextBox();
    EXPECT_EQ(input->Value(), 9);
    input->OnLostFocus();
    EXPECT_FALSE(input->IsEditMode());
    delete input;
}

TEST(SmallControlMembersTest, ViewTemplateSelectorTakesTheFirstOfTwoMappingsAndFallsBackForOthers)
{
    QQmlEngine engine;
    QQmlComponent first(&engine), second(&engine), fallback(&engine);
    Kestrova::Controls::ViewTemplateSelector selector;
    selector.SetFallbackTemplate(&fallback);
    for (auto* view : {&first, &second}) {
        auto mapping = std::make_shared<Kestrova::Controls::ViewMappingBase>();
        mapping->SetId(27);
        mapping->SetTemplate(view);
        selector.Mappings().append(mapping);
    }
    const Identified layout(27);
    const Anonymous plain;
    EXPECT_EQ(selector.SelectTemplateCore(&layout), &first);
    EXPECT_EQ(selector.SelectTemplateCore(&plain), &fallback);
    EXPECT_EQ(selector.SelectTemplateCore(static_cast<const Identified*>(nullptr)), &fallback);
}

TEST(SmallControlMembersTest, ProgressStateAndSidebarToggleAnswerTheirMembers)
{
    const Kestrova::Services::ProgressState progress(QStringLiteral("Copying"), QStringLiteral("Slow"), 2, 5);
    EXPECT_EQ(progress.Description(), QStringLiteral("Copying"));
    EXPECT_EQ(progress.Warning(), QStringLiteral("Slow"));
    EXPECT_EQ(progress.CurrentItem(), 2);

    Kestrova::Controls::SidebarToggle toggle;
    toggle.SetIcon(Kestrova::Controls::KestrovaIcon::Blank);
    EXPECT_EQ(toggle.Icon(), toggle.IconElement()->Icon());
}

} // namespace

} // namespace small_control_members_test
