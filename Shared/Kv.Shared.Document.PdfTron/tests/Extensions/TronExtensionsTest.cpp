/*
 * Checks how kit errors end up in the log and how PDF date text turns into date values. In the
 * tests that expect log entries, a ScopedLog is created before the call under test, and its
 * entries are inspected afterwards. The date cases go straight through ToPortable, while the last
 * test goes through an annotation dictionary to show the fallback between two entries.
 */
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "../PdfTronTestSupport.h"

#include "kit_pc_dictionary.h"

#include <gtest/gtest.h>

namespace tron_extensions_test {

namespace {

using Kestrova::Shared::Document::PdfTron::Extensions::TronExtensions;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;

TEST(TronExtensionsTest, KitErrorsAreLoggedWithTheirDetails)
{
    PdfTronTest::ScopedLog log;
    try {
        // If this call did not throw, nothing would be logged and the entry count below would
        // fail.
        kit::Document::open("/nonexistent/file.pdf");
    } catch (const kit::Error& error) {
        TronExtensions::Log(error);
    }
    const auto entries = log->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, SeverityLevel::Error);
    EXPECT_TRUE(entries[0].message.startsWith("PDFNetException - ")) << entries[0].message.toStdString();
    ASSERT_TRUE(entries[0].properties);
    QStringList names;
    for (const auto& [name, value] : *entries[0].properties)
        names << name;
    // The lists are compared position by position, so the order of the properties is fixed as well
    // as their names.
    EXPECT_EQ(names, (QStringList{"Code", "File", "Func", "Line", "Expr", "Message"}));
    EXPECT_EQ(entries[0].properties->Value("Func"), "open");
}

TEST(TronExtensionsTest, PdfDatesBecomeDatesWithTheirOffset)
{
    struct Case {
        std::optional<std::string> text;
        std::optional<QDateTime> expected;
    };
    const QDate day(2024, 1, 31);
    const QTime time(17, 45, 0);
    // An offset of +10'30' is 37800 seconds, and its closing apostrophe is optional. A missing
    // offset counts as UTC and missing fields take their lowest value, while February 30 and an
    // offset of 15 hours give no date.
    const std::vector<Case> cases{
        {"D:20240131174500+10'30'", QDateTime(day, time, Qt::OffsetFromUTC, 10 * 3600 + 1800)},
        {"D:20240131174500-03'30", QDateTime(day, time, Qt::OffsetFromUTC, -(3 * 3600 + 1800))},
        {"D:20240131174500Z", QDateTime(day, time, Qt::OffsetFromUTC, 0)},
        {"D:20240131174500", QDateTime(day, time, Qt::OffsetFromUTC, 0)},
        {"D:2024", QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 0)},
        {"D:20240230", std::nullopt},
        {"D:20240131174500+15'00'", std::nullopt},
        {"yesterday", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        const std::optional<QDateTime> date = TronExtensions::ToPortable(c.text);
        ASSERT_EQ(date.has_value(), c.expected.has_value());
        if (date) {
            EXPECT_EQ(*date, *c.expected);
            // QDateTime equality compares instants, so 17:45+10:30 would equal 07:15Z. The offset
            // needs its own check.
            EXPECT_EQ(date->offsetFromUtc(), c.expected->offsetFromUtc());
        }
    }
}

TEST(TronExtensionsTest, AnUnreadableModificationDateIsLoggedAndTheCreationDateStandsIn)
{
    kit::Document doc = kit::Document::create();
    kit::PcDictionary annot(doc, doc.new_dict());
    annot.put_string("CreationDate", "D:20240131174500-03'30'");
    // Hour 25 makes this entry unreadable.
    annot.put_string("M", "D:20240131250000Z");
    PdfTronTest::ScopedLog log;
    const auto date = TronExtensions::GetModificationDate(annot);
    ASSERT_TRUE(date);
    // The offset of -03:30 can only come from CreationDate, since M is written with Z.
    EXPECT_EQ(date->offsetFromUtc(), -(3 * 3600 + 30 * 60));
    const auto entries = log->Entries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(entries[0].properties);
    EXPECT_EQ(entries[0].properties->Value("Member"), "GetModificationDate");

    // A missing M leads to the same fallback but is no error, so the log stays at one entry.
    annot.erase("M");
    EXPECT_EQ(TronExtensions::GetModificationDate(annot), date);
    EXPECT_EQ(log->Entries().size(), 1u);
}

} // namespace

} // namespace tron_extensions_test
