#include "Kv.App/Controls/ArrowedBox.h"
#include "Kv.App/Controls/GridEx.h"
#include "Kv.App/Controls/IconConverter.h"
#include "Kv.App/Controls/IconPresenter.h"
#include "Kv.App/Controls/ShadowWrapper.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace small_controls_test {

namespace {

using Kestrova::Controls::ArrowedBox;
using Kestrova::Controls::ArrowPlacement;
using Kestrova::Controls::GridEx;
using Kestrova::Controls::IconConverter;
using Kestrova::Controls::IconPresenter;
using Kestrova::Controls::KestrovaIcon;
using Kestrova::Controls::ShadowWrapper;
using Kestrova::Shared::Diagnostics::InvalidOperationException;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Kestrova::Testing::QuickWindow;

TEST(GridExTest, MeasuredTwiceAtOneSizeKeepsTheFirstSize)
{
    auto log = std::make_shared<RecordingLoggingService>();
    Logger::Attach(log);
    GridEx grid;
    grid.setObjectName(QStringLiteral("Stable"));
    QQuickItem child(&grid);
    auto sized = [&child](double w, double h) {
        child.setImplicitWidth(w);
        child.setImplicitHeight(h);
    };
    sized(50, 20);
    EXPECT_EQ(grid.Measure({100, 100}), QSizeF(50, 20));
    sized(80, 30);
    EXPECT_EQ(grid.Measure({100, 100}), QSizeF(50, 20));
    EXPECT_EQ(grid.Measure({120, 100}), QSizeF(80, 30));
    sized(90, 40);
    grid.setSize({120, 100});
    EXPECT_EQ(grid.implicitWidth(), 80);
    grid.ForceMeasure(QStringLiteral("content changed"));
    EXPECT_EQ(grid.implicitWidth(), 90);
    EXPECT_EQ(grid.Arrange({120, 100}), QSizeF(120, 100));
    EXPECT_EQ(child.size(), QSizeF(120, 100));
    Logger::Detach(log);

    QStringList messages;
    for (const auto& entry : log->Entries)
        messages.append(entry.Message);
    EXPECT_TRUE(messages.contains("Measure"));
    EXPECT_TRUE(messages.contains("Arrange"));
    EXPECT_TRUE(messages.contains("Forcing Measure"));
    const auto measure = std::find_if(log->Entries.begin(), log->Entries.end(), [](const auto& e) { return e.Message == "Measure"; });
    ASSERT_NE(measure, log->Entries.end());
    EXPECT_TRUE(measure->Line().contains("Stable")) << measure->Line().toStdString();
    EXPECT_TRUE(measure->Line().contains("AvailableSize")) << measure->Line().toStdString();
}

class IconTest : public ::testing::Test
{
protected:
    QQmlComponent* Component(const QByteArray& qml)
    {
        auto* component = new QQmlComponent(&window.Engine, &window.Engine);
        component->setData("import QtQuick\n" + qml, QUrl(QStringLiteral("qrc:/icon.qml")));
        return component;
    }
    QuickWindow window;
};

TEST_F(IconTest, TheConverterGivesTheFirstMatchOrNone)
{
    IconConverter converter;
    QQmlComponent* first = Component("Rectangle { objectName: \"first\" }");
    QQmlComponent* second = Component("Rectangle { objectName: \"second\" }");
    converter.Map().append({KestrovaIcon::ArrowRight, first});
    converter.Map().append({KestrovaIcon::ArrowRight, second});
    EXPECT_EQ(converter.Convert(KestrovaIcon::ArrowRight), first);
    EXPECT_EQ(converter.Convert(KestrovaIcon::Blank), nullptr);
}

TEST_F(IconTest, ThePresenterSwapsInTheMappedComponent)
{
    IconConverter converter;
    converter.Map().append({KestrovaIcon::ArrowRight, Component("Rectangle { objectName: \"arrow\"; property Item control }")});
    IconPresenter presenter;
    presenter.setSize({16, 16});
    presenter.SetIcon(KestrovaIcon::ArrowRight);
    EXPECT_EQ(presenter.TemplateRoot(), nullptr) << "no converter yet";
    presenter.SetConverter(&converter);
    ASSERT_NE(presenter.TemplateRoot(), nullptr);
    EXPECT_EQ(presenter.TemplateRoot()->objectName(), "arrow");
    EXPECT_EQ(presenter.TemplateRoot()->size(), QSizeF(16, 16));
    EXPECT_EQ(presenter.TemplateRoot()->property("control").value<QObject*>(), &presenter);
    presenter.SetIcon(KestrovaIcon::Blank);
    EXPECT_EQ(presenter.TemplateRoot(), nullptr);
}

TEST_F(IconTest, TheAttachedValuesAreReadByTemplatesAndDefaultToWhiteOnBlack)
{
    QQuickItem element;
    EXPECT_EQ(IconPresenter::GetAttachedIcon(&element), KestrovaIcon::Blank);
    EXPECT_EQ(IconPresenter::GetIconSizeDips(&element), 0);
    EXPECT_EQ(IconPresenter::GetIconForeground(&element), QColor(Qt::white));
    EXPECT_EQ(IconPresenter::GetIconBackground(&element), QColor(Qt::black));
    EXPECT_EQ(IconPresenter::GetSelectedIconForeground(&element), QColor(Qt::white));
    EXPECT_EQ(IconPresenter::GetSelectedIconBackground(&element), QColor(Qt::black));
    IconPresenter::SetIconSizeDips(&element, 20);
    IconPresenter::SetSelectedIconBackground(&element, QColor("#2d7ff9"));
    EXPECT_EQ(IconPresenter::GetIconSizeDips(&element), 20);
    EXPECT_EQ(IconPresenter::GetSelectedIconBackground(&element), QColor("#2d7ff9"));

    IconPresenter::Register();
    QObject* item = window.Load("import QtQuick\nimport Kestrova.Controls\n"
                                "Rectangle { IconPresenter.iconSizeDips: 18; IconPresenter.iconForeground: \"red\"\n"
                                " width: IconPresenter.iconSizeDips; color: IconPresenter.iconForeground }");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(IconPresenter::GetIconSizeDips(item), 18);
    EXPECT_EQ(item->property("width").toDouble(), 18);
    EXPECT_EQ(item->property("color").value<QColor>(), QColor(Qt::red));
    delete item;
}

TEST(ArrowedBoxTest, PlacementBeforeTheTemplateChangesNothingUntilBothPartsExist)
{
    ArrowedBox box;
    box.SetPlacement(ArrowPlacement::Left);
    EXPECT_EQ(box.GetTemplateChild(QStringLiteral("PART_LeftArrow")), nullptr);
    box.ApplyTemplate();
    auto* left = box.GetTemplateChild<QQuickItem>(QStringLiteral("PART_LeftArrow"));
    auto* top = box.GetTemplateChild<QQuickItem>(QStringLiteral("PART_TopArrow"));
    ASSERT_TRUE(left && top);
    EXPECT_TRUE(left->isVisible());
    EXPECT_FALSE(top->isVisible());
    box.SetPlacement(ArrowPlacement::Top);
    EXPECT_FALSE(left->isVisible());
    EXPECT_TRUE(top->isVisible());
}

TEST(ArrowedBoxTest, ATemplateWithOneArrowIsLeftAlone)
{
    QuickWindow window;
    QObject* holder = window.Load("import QtQuick\nItem { property Component look: Component { Item { property Item control\n"
                                  "  Item { objectName: \"PART_TopArrow\"; visible: true } } } }");
    ASSERT_NE(holder, nullptr);
    ArrowedBox box;
    box.SetTemplate(qvariant_cast<QQmlComponent*>(holder->property("look")));
    box.ApplyTemplate();
    box.SetPlacement(ArrowPlacement::Left);
    auto* top = box.GetTemplateChild<QQuickItem>(QStringLiteral("PART_TopArrow"));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->property("visible").toBool());
}

// The middle of the run of drawn (non-background) pixels along a row or a
// column of the window's image; -1 when nothing is drawn there.
double DrawnMiddle(const QImage& image, int line, bool alongRow)
{
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int first = -1;
    int last = -1;
    const int length = alongRow ? image.width() : image.height();
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = alongRow ? image.pixel(i, line) : image.pixel(line, i);
        if (pixel == background)
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    return first < 0 ? -1 : (first + last + 1) / 2.0;
}

TEST(ArrowedBoxTest, TheArrowIsDrawnWhereItsAlignmentAndMarginPutIt)
{
    const struct
    {
        ArrowPlacement placement;
        Qt::Alignment alignment;
        double middle; // along the edge, in window pixels
    } cases[] = {
        // A 200 x 100 box at (40, 40), margins 10 before and 30 after, a 16-unit arrow.
        {ArrowPlacement::Top, Qt::AlignLeft, 40 + 10 + 8},
        {ArrowPlacement::Top, Qt::AlignHCenter, 40 + (200 - 16) / 2.0 + 10 - 30 + 8},
        {ArrowPlacement::Top, Qt::AlignRight, 40 + 200 - 16 - 30 + 8},
        {ArrowPlacement::Left, Qt::AlignTop, 40 + 10 + 8},
        {ArrowPlacement::Left, Qt::AlignVCenter, 40 + (100 - 16) / 2.0 + 10 - 30 + 8},
        {ArrowPlacement::Left, Qt::AlignBottom, 40 + 100 - 16 - 30 + 8},
    };
    for (const auto& row : cases) {
        QuickWindow window{300, 200};
        ArrowedBox box;
        box.setPosition({40, 40});
        box.setSize({200, 100});
        box.SetPlacement(row.placement);
        box.SetArrowMargin(QMarginsF(10, 10, 30, 30));
        if (row.placement == ArrowPlacement::Top)
            box.SetArrowHorizontalAlignment(row.alignment);
        else
            box.SetArrowVerticalAlignment(row.alignment);
        box.setParentItem(window.Root());
        QuickWindow::ProcessEvents();
        const QImage image = window.Window->grabWindow();
        const double scale = image.width() / 300.0;
        // Just outside the box's edge, through the arrow's tip half.
        const bool top = row.placement == ArrowPlacement::Top;
        const double drawn = DrawnMiddle(image, int(std::lround(36 * scale)), top) / scale;
        EXPECT_NEAR(drawn, row.middle, 2) << int(row.alignment);
        // The other edge carries no arrow.
        EXPECT_EQ(DrawnMiddle(image, int(std::lround(36 * scale)), !top), -1) << int(row.alignment);
    }
}

class ShadowWrapperTest : public ::testing::Test
{
protected:
    ShadowWrapper* Wrap(const QByteArray& contentQml, double radiusX = 0)
    {
        auto* wrapper = new ShadowWrapper();
        wrappers.emplace_back(wrapper);
        wrapper->setPosition({40, 40});
        wrapper->setSize({120, 60});
        wrapper->SetRadiusX(radiusX);
        wrapper->SetContent(qobject_cast<QQuickItem*>(window.Load("import QtQuick\n" + contentQml)));
        wrapper->setParentItem(window.Root());
        QuickWindow::ProcessEvents();
        return wrapper;
    }

    QuickWindow window{300, 200};
    std::vector<std::unique_ptr<ShadowWrapper>> wrappers;
};

TEST_F(ShadowWrapperTest, TheRadiusComesFromABordersCornerRadius)
{
    ShadowWrapper* wrapper = Wrap("Rectangle { width: 120; height: 60; radius: 6 }");
    EXPECT_EQ(wrapper->RadiusX(), 6);
    EXPECT_EQ(wrapper->RadiusY(), 6);
    ASSERT_NE(wrapper->Shadow(), nullptr);
    EXPECT_EQ(wrapper->Shadow()->BlurRadius(), ShadowWrapper::DefaultBlurRadius);
    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("ShadowWrapper.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
}

TEST_F(ShadowWrapperTest, AnExplicitRadiusOrAContentWithoutCornersKeepsTheRadii)
{
    ShadowWrapper* explicitRadius = Wrap("Rectangle { width: 120; height: 60; radius: 6 }", 2);
    EXPECT_EQ(explicitRadius->RadiusX(), 2);
    EXPECT_EQ(explicitRadius->RadiusY(), 0);
    ShadowWrapper* canvas = Wrap("Item { width: 120; height: 60 }");
    EXPECT_EQ(canvas->RadiusX(), 0);
    EXPECT_EQ(canvas->RadiusY(), 0);
}

TEST_F(ShadowWrapperTest, HoverTriplesTheBlurUnlessTheEffectIsOff)
{
    ShadowWrapper* wrapper = Wrap("Rectangle { width: 120; height: 60 }");
    QTest::mouseMove(window.Window.get(), QPoint(100, 70));
    QuickWindow::ProcessEvents();
    ASSERT_NE(wrapper->BlurAnimation(), nullptr);
    EXPECT_EQ(wrapper->BlurAnimation()->endValue().toDouble(), 12);
    EXPECT_EQ(wrapper->BlurAnimation()->duration(), 350);
    wrapper->BlurAnimation()->setCurrentTime(350);
    EXPECT_EQ(wrapper->Shadow()->BlurRadius(), 12);
    QTest::mouseMove(window.Window.get(), QPoint(280, 180));
    QuickWindow::ProcessEvents();
    ASSERT_NE(wrapper->BlurAnimation(), nullptr);
    EXPECT_EQ(wrapper->BlurAnimation()->endValue().toDouble(), 4);

    ShadowWrapper* still = Wrap("Rectangle { width: 120; height: 60 }");
    still->setPosition({160, 120});
    still->SetAllowHoverEffect(false);
    QTest::mouseMove(window.Window.get(), QPoint(200, 140));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(still->BlurAnimation(), nullptr);
    EXPECT_EQ(still->Shadow()->BlurRadius(), 4);
}

TEST_F(ShadowWrapperTest, TheGlowEndsWhenAnItemInsideLosesThePointersGrab)
{
    // The pointer stays over the control: no hover leave comes.
    struct Case
    {
        const char* name;
        std::function<void(QQuickWindow*, QQuickItem*)> loseGrab;
    };
    const Case cases[] = {
        {"released", [](QQuickWindow* w, QQuickItem*) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(100, 70)); }},
        {"taken away", [](QQuickWindow*, QQuickItem* area) { area->setEnabled(false); }},
    };
    for (const auto& c : cases) {
        ShadowWrapper* wrapper = Wrap("Rectangle { width: 120; height: 60; MouseArea { objectName: \"Area\"; anchors.fill: parent } }");
        auto* area = wrapper->Content()->findChild<QQuickItem*>(QStringLiteral("Area"));
        ASSERT_NE(area, nullptr);
        QTest::mouseMove(window.Window.get(), QPoint(100, 70));
        QTest::mousePress(window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 70));
        QuickWindow::ProcessEvents();
        ASSERT_NE(wrapper->BlurAnimation(), nullptr) << c.name;
        ASSERT_EQ(wrapper->BlurAnimation()->endValue().toDouble(), 12) << c.name;
        c.loseGrab(window.Window.get(), area);
        QuickWindow::ProcessEvents();
        ASSERT_NE(wrapper->BlurAnimation(), nullptr) << c.name;
        EXPECT_EQ(wrapper->BlurAnimation()->endValue().toDouble(), 4) << c.name;
        if (!area->isEnabled())
            QTest::mouseRelease(window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 70));
        QTest::mouseMove(window.Window.get(), QPoint(290, 190));
        QuickWindow::ProcessEvents();
        wrappers.clear();
    }
}

TEST_F(ShadowWrapperTest, OffsetsReplaceOneComponentEach)
{
    ShadowWrapper* wrapper = Wrap("Rectangle { width: 120; height: 60 }");
    wrapper->SetOffsetX(2);
    wrapper->SetOffsetY(3);
    wrapper->SetOffsetZ(1);
    EXPECT_EQ(wrapper->Shadow()->Offset(), QVector3D(2, 3, 1));
}

TEST_F(ShadowWrapperTest, ATemplateWithoutTheShapeNamesTheMissingPart)
{
    QObject* holder = window.Load("import QtQuick\nItem { property Component look: Component { Item { property Item control } } }");
    ASSERT_NE(holder, nullptr);
    auto log = std::make_shared<RecordingLoggingService>();
    Logger::Attach(log);
    auto wrapper = std::make_unique<ShadowWrapper>();
    wrapper->SetTemplate(qvariant_cast<QQmlComponent*>(holder->property("look")));
    wrapper->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    Logger::Detach(log);
    EXPECT_EQ(wrapper->Shadow(), nullptr);
    try {
        wrapper->GetRequiredTemplateChild(QStringLiteral("ShadowShape"));
        ADD_FAILURE() << "no error for a missing part";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "ShadowShape should not be null! Check the default Generic.xaml.");
    }
    ASSERT_FALSE(log->Entries.empty());
    EXPECT_TRUE(log->Entries.front().IsError);
}

} // namespace

} // namespace small_controls_test
