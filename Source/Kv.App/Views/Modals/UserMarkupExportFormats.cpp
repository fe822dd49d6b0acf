/*
 * Turns markup entries into a plain-text listing or CSV bytes, keeping the order given; the CSV
 * path builds a header row and then one row per entry.
 */
#include "Kv.App/Views/Modals/UserMarkupExportFormats.h"

#include "Kv.App/Views/Modals/CsvWriter.h"
#include "Kv.App/Views/Modals/UserMarkupExportViewItem.h"

namespace Kestrova::Views::Modals {

const QStringList& UserMarkupExportFormats::CsvHeaders()
{
    static const QStringList headers{QStringLiteral("Contents"), QStringLiteral("Author"),       QStringLiteral("Page"),
                                     QStringLiteral("Tool"),     QStringLiteral("Date Created"), QStringLiteral("Color")};
    return headers;
}

QStringList UserMarkupExportFormats::CsvFields(const UserMarkupExportViewItem& item)
{
    // The order must match CsvHeaders, as nothing else ties a value to its column.
    return {item.Contents(),
            item.Author(),
            QString::number(item.PageNumber()),
            UserMarkupExportViewItem::ToolName(item.AnnotationTool()),
            item.DateLabel(),
            item.HexColor()};
}

QString UserMarkupExportFormats::ToText(const QList<Item>& items)
{
    const QString end = QStringLiteral("\r\n");
    QString text;
    int lastPage = 0;
    for (const Item& item : items) {
        // Entries are expected in ascending page order: pages 2, 2, 5 give headings before the
        // first and third entries, while a lower page after a higher one gets none.
        if (item->PageNumber() > lastPage) {
            text += QStringLiteral("Page ") + QString::number(item->PageNumber()) + QLatin1Char(':') + end;
            lastPage = item->PageNumber();
        }
        text += item->DateLabel() + end;
        text += item->Contents() + end;
        text += end;
    }
    return text;
}

QByteArray UserMarkupExportFormats::ToCsv(const QList<Item>& items)
{
    CsvWriter writer;
    writer.WriteRow(CsvHeaders());
    for (const Item& item : items)
        writer.WriteRow(CsvFields(*item));
    return writer.Bytes();
}

} // namespace Kestrova::Views::Modals
