/*
 * Covers the document information rows at each stage: the converters that turn sizes and dates
 * into text, the proxy's change notifications, the QML view bound to the proxy, and the options
 * view model that fills it from the selected document. The converters use the process's default
 * locale, so tests that compare their text set it through LocaleScope and register the converters
 * first. The last test uses the options fixture, while the others build the little they need
 * themselves.
 */
#include "Views/Parts/MainMenu/Options/DocumentOptionsFakes.h"

#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Views/Parts/MainMenu/Options/DocInfoProxy.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "KvTesting/ImageArtifacts.h"
#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QQmlComponent>
#include <QQuickItem>

namespace Kestrova::Views::Parts::MainMenu::Options {
namespace doc_info_proxy_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;

// The process's locale for one scope.
class LocaleScope
{
public:
    // The current default is saved in the initializer, before the body replaces it; the other way
    // round the new locale would be saved and nothing restored.
    explicit LocaleScope(const QLocale& locale) : _saved(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(_saved); }

private:
    QLocale _saved;
};

// Calls a converter by its registry key, as text. A result without a value becomes an empty
// string.
QString Convert(const char* key, const QVariant& value, const QVariant& parameter = {})
{
    return Converters::ConverterRegistry::Instance().convert(QString::fromLatin1(key), value, parameter).toString();
}

// A missing item gives a text such as <missing NameText>, so the failed comparison names the item
// and no null pointer is followed.
QString Text(QQuickItem* view, const char* name)
{
    auto* item = view->findChild<QQuickItem*>(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// A missing item counts as hidden, so a check that something is hidden does not prove that it
// exists.
bool Shows(QQuickItem* view, const char* name)
{
    auto* item = view->findChild<QQuickItem*>(QString::fromLatin1(name));
    return item && item->isVisible();
}

TEST(DocInfoProxySizes, ReadInTheCulturesDigits)
{
    // Repeated in each test that converts, so any of them can run alone.
    Converters::ConverterRegistry::Register();
    // The rows sit at the unit boundaries. 1023 is still bytes, 1536 / 1024 gives 1.5 KB, and
    // 1048575 / 1024 is just under 1024: the unit is chosen before rounding, so it reads 1,024 KB
    // and not 1 MB.
    const struct
    {
        quint64 bytes;
        const char* english;
        const char* german;
    } rows[] = {
        {0, "0 B", "0 B"},
        {1023, "1,023 B", "1.023 B"},
        {1024, "1 KB", "1 KB"},
        {1536, "1.5 KB", "1,5 KB"},
        {1048575, "1,024 KB", "1.024 KB"},
        {1073741824, "1 GB", "1 GB"},
    };
    for (const auto& row : rows) {
        {
            // The inner braces end the English locale before the German one begins, so each scope
            // saves and restores the process's own default.
            LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
            // Passed as a double, which is how QML holds such numbers; all the sizes in the table
            // are exact in it.
            EXPECT_EQ(Convert("Converters.FileSize", static_cast<double>(row.bytes)), QString::fromLatin1(row.english));
        }
        LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(Convert("Converters.FileSize", static_cast<double>(row.bytes)), QString::fromLatin1(row.german));
    }
}

TEST(DocInfoProxyDates, AreTheShortDayDateAndTimeInLocalTime)
{
    Converters::ConverterRegistry::Register();
    // 10:20:30 at one hour ahead of UTC is 09:20:30 UTC. The expected text is built from the local
    // time, so the test holds in whatever time zone it runs.
    const QDateTime at(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::OffsetFromUTC, 3600);
    const QDateTime local = at.toLocalTime();
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        LocaleScope scope(locale);
        const QString text = Convert("Converters.StringFormat", at, QStringLiteral("{0:ddd} {0:d} {0:t}"));
        // The three parts of the format stand for the short day name, the short date and the short
        // time, each written as the locale writes it.
        EXPECT_EQ(text, locale.dayName(local.date().dayOfWeek(), QLocale::ShortFormat) + u' ' +
                            locale.toString(local.date(), QLocale::ShortFormat) + u' ' +
                            locale.toString(local.time(), QLocale::ShortFormat))
            << locale.name().toStdString();
        // A separate check that the minutes are there, which does not lean on the locale's short
        // time format.
        EXPECT_TRUE(text.contains(locale.toString(local.time(), QStringLiteral("mm")))) << text.toStdString();
    }
    // An invalid date gives no text at all, not even the blanks between the three parts.
    EXPECT_EQ(Convert("Converters.StringFormat", QDateTime(), QStringLiteral("{0:ddd} {0:d} {0:t}")), QString());
}

TEST(DocInfoProxyValues, ANotificationOnlyForAChange)
{
    DocInfoProxy proxy;
    QStringList notified;
    auto connection = proxy.PropertyChanged.Subscribe([&](const QString& name) { notified << name; });
    proxy.SetPageCount(4);
    // The same value a second time must stay silent, so PageCount appears once in the list.
    proxy.SetPageCount(4);
    proxy.SetAuthor(QStringLiteral("Grace"));
    // SetAuthor notifies under the name DocAuthor, which is the name a binding has to listen for.
    EXPECT_EQ(notified, (QStringList{"PageCount", "DocAuthor"}));
}

TEST(DocInfoProxyView, ShowsTheRowsAndSwapsThePasswordMarkers)
{
    Converters::ConverterRegistry::Register();
    LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    QuickWindow window(460, 340);
    auto proxy = std::make_shared<DocInfoProxy>();
    QQmlComponent component(&window.Engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/ContextMenus/DocumentInfo.qml")));
    auto* view = qobject_cast<QQuickItem*>(component.create());
    ASSERT_TRUE(view) << component.errorString().toStdString();
    // This puts the view on screen but does not hand over ownership, so the test deletes it at the
    // end.
    view->setParentItem(window.Root());
    // The view is the bridge's parent object, so the bridge is destroyed with it.
    view->setProperty("viewModel", QVariant::fromValue<QObject*>(new Shared::Foundation::Qml::ViewModelBridge(proxy, view)));
    // The values are set after the view is bound, so they can reach the rows only through change
    // notifications.
    proxy->SetName(QStringLiteral("Quarterly.pdf"));
    proxy->SetFileFolder(QStringLiteral("/home/ada/Reports"));
    proxy->SetFileSize(1536);
    proxy->SetPageCount(3);
    proxy->SetDocumentTitle(QStringLiteral("Quarterly report"));
    proxy->SetAuthor(QStringLiteral("Grace"));
    proxy->SetDateCreated(QDateTime(QDate(2024, 3, 5), QTime(10, 20), Qt::OffsetFromUTC, 3600));
    proxy->SetDateModified(QDateTime(QDate(2024, 6, 7), QTime(8, 9), Qt::OffsetFromUTC, 3600));
    proxy->SetIsPasswordProtected(true);
    QuickWindow::ProcessEvents();

    EXPECT_EQ(Text(view, "NameText"), "Quarterly.pdf");
    EXPECT_EQ(Text(view, "FolderText"), "/home/ada/Reports");
    EXPECT_EQ(Text(view, "SizeText"), "1.5 KB");
    EXPECT_EQ(Text(view, "PageCountText"), "3");
    EXPECT_EQ(Text(view, "TitleText"), "Quarterly report");
    EXPECT_EQ(Text(view, "AuthorText"), "Grace");
    // Compared with the converter's own result, since the local time depends on the machine; the
    // dates test checks the format itself.
    EXPECT_EQ(Text(view, "CreatedText"),
              Convert("Converters.StringFormat", proxy->DateCreated(), QStringLiteral("{0:ddd} {0:d} {0:t}")));
    EXPECT_FALSE(Text(view, "ModifiedText").isEmpty());
    EXPECT_TRUE(Shows(view, "ProtectedMarker"));
    EXPECT_FALSE(Shows(view, "UnprotectedMarker"));
    EXPECT_TRUE(Kestrova::Testing::KeepImage(window.Window->grabWindow(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                             QStringLiteral("document-info.png")));

    proxy->SetIsPasswordProtected(false);
    QuickWindow::ProcessEvents();
    // The two markers exclude each other, so both are checked after the change as well as before
    // it.
    EXPECT_FALSE(Shows(view, "ProtectedMarker"));
    EXPECT_TRUE(Shows(view, "UnprotectedMarker"));

    proxy->Clear();
    QuickWindow::ProcessEvents();
    for (const char* row : {"NameText", "FolderText", "TitleText", "AuthorText", "CreatedText", "ModifiedText"})
        EXPECT_EQ(Text(view, row), QString()) << row;
    // A cleared size is the number zero, not a missing value, so this row reads 0 B while the text
    // rows become empty.
    EXPECT_EQ(Text(view, "SizeText"), "0 B");
    // Deleted here, while the window and its engine, which are locals of this test, still exist.
    delete view;
}

using DocInfoProxyDocument = Testing::OptionsFixture;

TEST_F(DocInfoProxyDocument, NoSelectedDocumentKeepsTheLastDocumentsRowsUnderTheCover)
{
    FakePdf pdf;
    pdf.pages = 2;
    const auto doc = OpenDoc(pdf, QStringLiteral("Kept.pdf"));
    // The view model finds its document through this id, so it is set before the load.
    owner->Selected = doc->DocId();
    auto vm = MakeViewModel();
    const auto info = vm->GetDocInfoProxy();
    WaitFor(vm->Load());
    Settle();
    EXPECT_EQ(info->Name(), "Kept.pdf");
    EXPECT_EQ(info->PageCount(), 2);
    // The document stays open; what goes away is the selection.
    owner->Selected.reset();
    vm->RefreshState();
    Settle();
    EXPECT_TRUE(vm->IsLocked()) << "the menu is covered";
    // The proxy is not cleared when the selection goes, so the rows keep the last document's
    // values beneath the cover instead of turning blank.
    EXPECT_EQ(info->Name(), "Kept.pdf");
    EXPECT_EQ(info->PageCount(), 2);
    // Unloading keeps them too.
    WaitFor(vm->Unload());
    EXPECT_EQ(info->Name(), "Kept.pdf");
    vm->Dispose();
}

} // namespace

} // namespace doc_info_proxy_test
} // namespace Kestrova::Views::Parts::MainMenu::Options
