/*
 * Walks one SidebarButton through pointer and enabled states with real mouse events, and after
 * each step compares the pointer state, the panel, icon and label colours and the opacity. The
 * steps form one sequence on one button, so each starts from the pointer position and button state
 * the last one left. A screenshot of the final hovered state is kept as an artifact. A second
 * test, without a window, checks that an empty label on a fresh button creates and signals
 * nothing.
 */
#include "Kv.App/Controls/SidebarButton.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace sidebar_button_states_test {

namespace {

using Kestrova::Controls::PointerState;
using Kestrova::Controls::SidebarButton;
using Kestrova::Testing::QuickWindow;

// Hover and pressed colours differ from the resting ones and from each other, so a mixed-up brush
// shows in the comparison.
const QColor Background(Qt::white);
const QColor BackgroundHover(0, 0, 255);
const QColor Foreground(Qt::black);
const QColor ForegroundPressed(255, 0, 0);

} // namespace

TEST(SidebarButtonStatesTest, PointerAndEnabledStatesPickColoursAndOpacity)
{
    QuickWindow window(300, 100);
    auto* button = new SidebarButton(window.Root());
    button->setPosition({10, 10});
    button->setSize({200, 40});
    button->SetIcon(Kestrova::Controls::KestrovaIcon::Search);
    button->SetLabel(QStringLiteral("Search"));
    button->SetBackground(Background);
    button->SetBackgroundHover(BackgroundHover);
    button->SetForeground(Foreground);
    button->SetForegroundPressed(ForegroundPressed);
    button->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    ASSERT_NE(button->Canvas(), nullptr);
    ASSERT_NE(button->LabelElement(), nullptr);

    // The button covers (10, 10) to (210, 50), so this point hits it and (290, 90) misses it.
    const QPoint inside(100, 30);
    QWindow* w = window.Window.get();
    struct Step
    {
        const char* Name;
        std::function<void()> Act;
        PointerState State;
        QColor Panel;
        QColor Icon;
        QColor Label;
        double Opacity;
    };
    // Reordering the rows changes their meaning. "released" needs the press before it, and the
    // last two rows expect Hover because the pointer is still resting on the button. Disabling
    // changes the opacity alone: the hover state and its panel colour stay.
    const Step steps[] = {
        {"away", [w] { QTest::mouseMove(w, QPoint(290, 90)); }, PointerState::None, Background, Foreground, Foreground, 1.0},
        {"hovered", [w, inside] { QTest::mouseMove(w, inside); }, PointerState::Hover, BackgroundHover, Foreground,
         Foreground, 1.0},
        {"pressed", [w, inside] { QTest::mousePress(w, Qt::LeftButton, {}, inside); }, PointerState::HoverPressed,
         BackgroundHover, ForegroundPressed, ForegroundPressed, 1.0},
        {"released", [w, inside] { QTest::mouseRelease(w, Qt::LeftButton, {}, inside); }, PointerState::Hover,
         BackgroundHover, Foreground, Foreground, 1.0},
        {"disabled while hovered", [button] { button->setEnabled(false); }, PointerState::Hover, BackgroundHover,
         Foreground, Foreground, SidebarButton::OpacityDisabled},
        {"enabled again", [button] { button->setEnabled(true); }, PointerState::Hover, BackgroundHover, Foreground,
         Foreground, 1.0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Act();
        QuickWindow::ProcessEvents();
        EXPECT_EQ(button->GetPointerState(), s.State);
        EXPECT_EQ(button->Canvas()->property("color").value<QColor>(), s.Panel);
        EXPECT_EQ(button->IconElement()->Foreground(), s.Icon);
        EXPECT_EQ(button->LabelElement()->property("color").value<QColor>(), s.Label);
        // Compared as float, since Qt holds the opacity as a double and a rounded constant would
        // not match exactly.
        EXPECT_FLOAT_EQ(static_cast<float>(button->Canvas()->opacity()), static_cast<float>(s.Opacity));
    }

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString shot = folder.filePath(QStringLiteral("button.png"));
    ASSERT_TRUE(window.Window->grabWindow().save(shot));
    // The temporary folder is deleted when the test ends, so the picture has to be kept before
    // then.
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("sidebar-button-hovered.png")));
}

TEST(SidebarButtonStatesTest, AnEmptyLabelOnAButtonThatNeverHadOneChangesNothing)
{
    SidebarButton button;
    button.setSize({200, 40});
    button.ApplyTemplate();
    int changes = 0;
    QObject::connect(&button, &SidebarButton::labelChanged, [&changes] { ++changes; });
    // A null string counts as no label, the same as the button's starting state, so there must be
    // neither a text block nor a labelChanged signal.
    button.SetLabel(QString());
    EXPECT_EQ(button.LabelElement(), nullptr);
    EXPECT_EQ(changes, 0);
}

} // namespace sidebar_button_states_test
