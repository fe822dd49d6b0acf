// The markup export's list entries and its two files, byte for byte: the
// text's page headings, the CSV's header, byte-order mark, CR LF rows,
// quoting and invariant numbers.
#include "Kv.App/Views/Modals/CsvWriter.h"
#include "Kv.App/Views/Modals/UserMarkupExportFormats.h"
#include "Kv.App/Views/Modals/UserMarkupExportViewItem.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace markup_export_formats_test {

using namespace Kestrova;
using Kestrova::Views::Modals::CsvWriter;
using Kestrova::Views::Modals::UserMarkupExportFormats;
using Kestrova::Views::Modals::UserMarkupExportViewItem;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Color::ColorComponents;

// The UTF-8 form of U+FEFF. It is kept as bytes, like the header, because the CSV is compared
// after encoding.
const QByteArray Bom("\xEF\xBB\xBF");
const QByteArray Header("Contents,Author,Page,Tool,Date Created,Color\r\n");

// Every entry gets the same local date and time, so one entry's date label is valid for all the
// others in a test. The color is written alpha first: 0x80FFFF00 has alpha 80.
std::shared_ptr<UserMarkupExportViewItem> Entry(const QString& contents, int page,
                                                KvPdfToolType tool = KvPdfToolType::NoteInsert,
                                                const QString& author = QStringLiteral("Ann"),
                                                std::uint32_t color = 0xFF000000u)
{
    UserMarkupContextData record(contents, ColorComponents(color), tool);
    record.Author = author;
    record.PageNumber = page;
    record.DateCreated = QDateTime(QDate(2026, 3, 4), QTime(17, 6), Qt::LocalTime);
    return std::make_shared<UserMarkupExportViewItem>(record);
}

class MarkupExportFormatsTest : public ::testing::Test
{
protected:
    // The date label is the locale's; the rest of the files is not.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Also undoes a locale that a test set in its own body.
    void TearDown() override { QLocale::setDefault(_previous); }

private:
    // A default-constructed QLocale copies the default in force at that moment. The fixture is
    // constructed before SetUp runs, so this holds the locale from before the switch to US
    // English.
    QLocale _previous;
};

TEST_F(MarkupExportFormatsTest, NothingToExportGivesAnEmptyTextAndAHeaderOnlyCsv)
{
    EXPECT_EQ(UserMarkupExportFormats::ToText({}).toUtf8(), QByteArray());
    // With no rows the byte-order mark and header are still written, so the file keeps its
    // columns.
    EXPECT_EQ(UserMarkupExportFormats::ToCsv({}), Bom + Header);
}

TEST_F(MarkupExportFormatsTest, TheTextHeadsEachNewPageOnce)
{
    const auto first = Entry(QStringLiteral("alpha"), 2);
    const QString date = first->DateLabel();
    // Only the date part is spelled out; the time part is taken from the label itself, so the
    // expected text does not depend on how the locale writes it.
    ASSERT_TRUE(date.startsWith(QStringLiteral("Wednesday, March 4, 2026 "))) << date.toStdString();
    // Pages 2, 2, 5 give two headings, since the second entry repeats the page before it. The
    // entry with no contents still gets its empty line, which is why the expected text ends in
    // three line breaks: after the date, after the empty contents, and the separator.
    const QString text = UserMarkupExportFormats::ToText({first, Entry(QStringLiteral("beta"), 2), Entry(QString(), 5)});
    const QString expected = QStringLiteral("Page 2:\r\n") + date + QStringLiteral("\r\nalpha\r\n\r\n") + date
                             + QStringLiteral("\r\nbeta\r\n\r\n") + QStringLiteral("Page 5:\r\n") + date
                             + QStringLiteral("\r\n\r\n\r\n");
    EXPECT_EQ(text, expected);
}

TEST_F(MarkupExportFormatsTest, TheCsvQuotesOnlyTheFieldsThatNeedIt)
{
    // A comma, a quote, CR, LF, or a space at either end forces quotes; an inner space, a tab or
    // an empty field does not. Inner quotes are doubled, so say "hi" grows by two quotes inside
    // and two around it.
    const struct { const char* field; const char* written; } rows[] = {
        {"plain words", "plain words"},
        {"", ""},
        {"a, b", "\"a, b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {" leading", "\" leading\""},
        {"trailing ", "\"trailing \""},
        {"in side", "in side"},
        {"tab\tkept", "tab\tkept"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CsvWriter::Field(QString::fromUtf8(row.field)), QString::fromUtf8(row.written)) << row.field;
}

TEST_F(MarkupExportFormatsTest, TheCsvHasOneRowPerEntryInColumnOrder)
{
    // Combines a comma, quotes and a line break in one field, and an author whose outer spaces
    // must survive, which is why that field is quoted too.
    const auto highlight = Entry(QStringLiteral("marked, \"quoted\"\r\ntext"), 12, KvPdfToolType::TextHighlight,
                                 QStringLiteral(" Bo "), 0x80FFFF00u);
    // The accented letters check the UTF-8 encoding, and the empty author must come out as N/A.
    const auto stroke = Entry(QStringLiteral("résumé"), 3, KvPdfToolType::HighlightPen, QString(), 0xFF2F80EDu);
    // The label contains commas, as in "Wednesday, March 4, 2026", so the writer has to quote it.
    const QString date = QLatin1Char('"') + highlight->DateLabel() + QLatin1Char('"');
    // The tool column holds TextHighlight, not the spaced label "Text Highlight" that the list
    // entry shows. The mark and header are joined as bytes, outside the part converted to UTF-8.
    const QByteArray expected = Bom + Header
                                + (QStringLiteral("\"marked, \"\"quoted\"\"\r\ntext\",\" Bo \",12,TextHighlight,") + date
                                   + QStringLiteral(",80FFFF00\r\n") + QStringLiteral("résumé,N/A,3,HighlightPen,") + date
                                   + QStringLiteral(",FF2F80ED\r\n"))
                                      .toUtf8();
    EXPECT_EQ(UserMarkupExportFormats::ToCsv({highlight, stroke}), expected);

    // Page numbers stay plain digits whatever the locale's grouping.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Index 2 is the Page column. German grouping would turn 12345 into 12.345.
    EXPECT_EQ(UserMarkupExportFormats::CsvFields(*Entry(QStringLiteral("x"), 12345))[2], QStringLiteral("12345"));
}

TEST_F(MarkupExportFormatsTest, EntriesTakeTheirLabelsColoursAndAuthorFromTheRecord)
{
    // One row per tool, with the expected results beside the inputs. The color 0x0000000A shows
    // that the hex text is padded to eight digits, Pen1 has an empty header, and only
    // TextHighlight gets the clear foreground; HighlightPen does not.
    const struct {
        KvPdfToolType tool; std::uint32_t color; const char* author;
        const char* header; const char* hex; bool clearForeground; const char* shownAuthor; bool hasAuthor;
    } rows[] = {
        {KvPdfToolType::TextHighlight, 0x80FFFF00u, "Ann", "Text Highlight", "80FFFF00", true, "Ann", true},
        {KvPdfToolType::TextSquiggly, 0xFF00FF00u, "", "Text Squiggle", "FF00FF00", false, "N/A", false},
        {KvPdfToolType::TextUnderline, 0x0000000Au, "Ann", "Text Underline", "0000000A", false, "Ann", true},
        {KvPdfToolType::TextStrikeout, 0xFFFF0000u, "Ann", "Text Strikethrough", "FFFF0000", false, "Ann", true},
        {KvPdfToolType::TextInsert, 0xFF000000u, "Ann", "Text Box", "FF000000", false, "Ann", true},
        {KvPdfToolType::NoteInsert, 0xFF000000u, "Ann", "Note", "FF000000", false, "Ann", true},
        {KvPdfToolType::Callout, 0xFF000000u, "Ann", "Callout", "FF000000", false, "Ann", true},
        {KvPdfToolType::HighlightPen, 0x7FABCDEFu, "Ann", "Freehand Highlight", "7FABCDEF", false, "Ann", true},
        {KvPdfToolType::Pen1, 0xFF000000u, "Ann", "", "FF000000", false, "Ann", true},
    };
    for (const auto& row : rows) {
        const auto item = Entry(QStringLiteral("c"), 1, row.tool, QString::fromLatin1(row.author), row.color);
        // Used only to name the failing row in the messages, since the header can be empty.
        const QString label = UserMarkupExportViewItem::ToolName(row.tool);
        EXPECT_EQ(item->HeaderLabel(), QString::fromLatin1(row.header)) << label.toStdString();
        EXPECT_EQ(item->HexColor(), QString::fromLatin1(row.hex)) << label.toStdString();
        // 0 is fully transparent; 0xFF000000 is opaque black.
        EXPECT_EQ(item->ForegroundColor().Value(), row.clearForeground ? 0u : 0xFF000000u) << label.toStdString();
        EXPECT_EQ(item->Author(), QString::fromLatin1(row.shownAuthor)) << label.toStdString();
        EXPECT_EQ(item->HasAuthor(), row.hasAuthor) << label.toStdString();
        EXPECT_TRUE(item->Selected()) << label.toStdString();
        EXPECT_FALSE(item->Visible()) << "hidden until the filters first run";
    }
    // An item made without a record has the black foreground too, but starts unselected, whereas
    // the items built from records above start selected.
    EXPECT_EQ(UserMarkupExportViewItem().ForegroundColor().Value(), 0xFF000000u);
    EXPECT_FALSE(UserMarkupExportViewItem().Selected());
}

} // namespace markup_export_formats_test
