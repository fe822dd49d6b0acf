/*
 * Checks the converter that turns a page background mode into the URL of its picture. The first
 * two tests fill a converter by hand and try values that have a picture, have none or are refused.
 * The last one loads the chooser's QML and reads the converter declared there, so a picture left
 * out of the QML shows up as well.
 */
#include "Kv.App/Components/ComponentTypes.h"
#include "Kv.App/Components/PageBackgroundConverter.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>

#include <gtest/gtest.h>

namespace page_background_converter_test {

namespace {

using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::NotSupportedException;
using Kestrova::Shared::Document::Enumerations::PageOverlayMode;
using Kestrova::Components::PageBackgroundConverter;

TEST(PageBackgroundConverterTest, EachBackgroundGivesThePictureNamedAfterIt)
{
    PageBackgroundConverter converter;
    converter.SetNone(QUrl(QStringLiteral("image://pageoverlay/0/full")));
    converter.SetCornellNotes(QUrl(QStringLiteral("image://pageoverlay/4/full")));
    // Goes through the property system as QML does. A misspelt name would only create a dynamic
    // property, and Convert would then give an empty URL.
    converter.setProperty("HexagonalGridOneEigthInch", QUrl(QStringLiteral("image://pageoverlay/19/full")));
    struct Row
    {
        PageOverlayMode mode;
        QString expected;
    };
    // Notebook was given no picture: a valid mode without one converts to an empty URL and doesn't
    // throw.
    const Row rows[] = {
        {PageOverlayMode::CornellNotes, "image://pageoverlay/4/full"},
        {PageOverlayMode::None, "image://pageoverlay/0/full"},
        {PageOverlayMode::HexagonalGridOneEigthInch, "image://pageoverlay/19/full"},
        {PageOverlayMode::Notebook, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(converter.Convert(QVariant::fromValue(row.mode)).toUrl().toString(), row.expected)
            << static_cast<int>(row.mode);
}

TEST(PageBackgroundConverterTest, AnythingElseFailsWithItsText)
{
    PageBackgroundConverter converter;
    struct Row
    {
        QVariant value;
        QString message;
    };
    // The variant has to hold the enum itself. A name as text is refused, and so is a plain 4,
    // though CornellNotes has the picture with that number. 23 has the right type but lies outside
    // the modes.
    const Row rows[] = {
        {QStringLiteral("Notebook"), "Invalid PageOverlayMode Notebook"},
        {QVariant::fromValue(static_cast<PageOverlayMode>(23)), "Invalid PageOverlayMode 23"},
        {4, "Invalid PageOverlayMode 4"},
    };
    for (const auto& row : rows) {
        try {
            converter.Convert(row.value);
            // Reached only when nothing was thrown; the text tells which row it was. Catching by
            // hand lets the message be checked as well as the type.
            ADD_FAILURE() << row.message.toStdString();
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.Message(), row.message);
        }
    }
    EXPECT_THROW(converter.ConvertBack(QUrl()), NotSupportedException);
}

TEST(PageBackgroundConverterTest, TheChooserDeclaresTheProvidersPictures)
{
    Kestrova::Components::RegisterComponentTypes();
    Kestrova::Testing::QuickWindow window;
    QQmlComponent component(&window.Engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Components/ChoosePageBackgroundComponent.qml")));
    // Declared after the window, so the chooser is destroyed before the engine that made it.
    std::unique_ptr<QObject> chooser(component.create());
    ASSERT_TRUE(chooser) << component.errorString().toStdString();
    auto* converter = chooser->findChild<PageBackgroundConverter*>(QStringLiteral("PageBackgroundPictures"));
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converter->CornellNotes(), QUrl(QStringLiteral("image://pageoverlay/4/full")));
    EXPECT_EQ(converter->BlankStaveSheet(), QUrl(QStringLiteral("image://pageoverlay/22/full")));
    // Compares the pictures set with the number of modes, so a mode added without a picture in the
    // QML fails here.
    EXPECT_EQ(converter->PictureCount(), PageBackgroundConverter::ModeCount);
}

} // namespace

} // namespace page_background_converter_test
