/*
 * Checks that the hand-written JSON output in JsonText gives the same bytes as a slower reference.
 * Strings and tables are compared with what nlohmann's ordered_json dumps, and times with Qt's own
 * ISO text in quotes. The cases append to an empty QByteArray, so a stray byte before or after the
 * value fails the comparison.
 */
#include "Kv.App/Services/Logging/JsonText.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace json_text_test {

using Kestrova::Services::Logging::JsonText;

QByteArray Library(const nlohmann::ordered_json& json)
{
    return QByteArray::fromStdString(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The collectors read these bytes as the JSON library wrote them before:
// every escape, control characters, quotes, non-Latin text and an unpaired
// surrogate come out the same.
TEST(JsonTextTest, StringsAreTheBytesTheLibraryWrites)
{
    const QString cases[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("quote \" back\\slash / slash"),
        QStringLiteral("tab\tnew\nline\rcr\bbs\fff"),
        QString::fromUtf16(u"\u0001\u001f\u007f end"),
        QString::fromUtf16(u"Gr\u00fc\u00dfe \u65e5\u672c \U0001F58A"),
        QString(QChar(0xD800)) + QStringLiteral("x"),
        QString::fromUtf16(u"ascii \"first\" then \u00e4\t\"\\ \u0002 \U0001F58A\n end"),
        QStringLiteral("x") + QChar(0xDC00) + QStringLiteral("\n"),
    };
    for (const auto& text : cases) {
        QByteArray ours;
        JsonText::AppendString(ours, text);
        EXPECT_EQ(ours, Library(nlohmann::ordered_json(text.toStdString()))) << text.toStdString();
    }
}

TEST(JsonTextTest, ATableKeepsAFirstPlaceAndTheLastValueOfANameGivenTwice)
{
    const std::vector<std::pair<QString, QString>> entries{
        {QStringLiteral("a"), QStringLiteral("1")},
        {QStringLiteral("b\"q"), QStringLiteral("2")},
        {QStringLiteral("a"), QStringLiteral("3")},
    };
    // Assigning to a name already in an ordered_json overwrites it in place, so the entries give
    // {"a":"3","b\"q":"2"}: "a" stays first but holds the later value.
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (const auto& [name, value] : entries)
        table[name.toStdString()] = value.toStdString();
    QByteArray ours;
    JsonText::AppendTable(ours, entries);
    EXPECT_EQ(ours, Library(table));

    QByteArray empty;
    JsonText::AppendTable(empty, std::vector<std::pair<QString, QString>>{});
    EXPECT_EQ(empty, "{}");
}

TEST(JsonTextTest, UtcTimesAreWrittenAsTheDateTypeWritesThem)
{
    // The third case has an offset of 3600 seconds, so 23:59:59.999 must come out as 22:59:59.999
    // UTC. The last has a five-digit year, outside the 0 to 9999 that Qt's ISO format covers.
    const QDateTime cases[] = {
        QDateTime(QDate(2026, 12, 30), QTime(2, 46, 38, 123), Qt::UTC),
        QDateTime(QDate(1999, 1, 2), QTime(0, 0, 0, 7), Qt::UTC),
        QDateTime(QDate(2026, 6, 1), QTime(23, 59, 59, 999), Qt::OffsetFromUTC, 3600),
        QDateTime(QDate(12000, 1, 1), QTime(0, 0), Qt::UTC),
    };
    for (const auto& time : cases) {
        QByteArray ours;
        JsonText::AppendUtcTime(ours, time);
        EXPECT_EQ(ours, '"' + time.toUTC().toString(Qt::ISODateWithMs).toUtf8() + '"') << ours.toStdString();
    }
}

} // namespace json_text_test
