// The dashboard's ten file orders, their ties and an option outside them.
#include "Kv.App/Comparers/FileComparer.h"

#include "Kv.DataModel/Services/IPackageService.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace Kestrova::Comparers {
namespace file_comparer_test {

namespace {

using Options = FileComparer::SortOptions;

// Gives the comparer its list of getting-started names, here a single one. The other overrides
// return neutral values and serve only to make the class concrete.
class GettingStartedPackage final : public Services::IPackageService
{
public:
    QString ProcessorArchitecture() const override { return {}; }
    QString AppId() const override { return {}; }
    QVersionNumber AppVersion() const override { return {}; }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return {}; }
    // The rows built on gettingStarted depend on this literal matching the name given to that
    // stub, so change both together.
    QStringList GettingStartedFileNames() const override { return {QStringLiteral("Getting Started.pdf")}; }
    int LatestReadmeVersion() const override { return 0; }
};

// Noon UTC on a day of March 2026, so two stamps differ by their day number alone and not by the
// machine's time zone. The day must lie between 1 and 31, otherwise QDate is invalid.
QDateTime Day(int day)
{
    return QDateTime(QDate(2026, 3, day), QTime(12, 0), Qt::UTC);
}

// Made in place: a file entry notifies, so it is not copied.
struct FileModelStub final : Views::Dashboard::v2::Files::IDashboardFileModel
{
    // One day fills all three times, so they agree until a test overwrites one of them to single
    // it out.
    FileModelStub(QString name, int modifiedDay)
        : NameValue(std::move(name))
        , Modified(Day(modifiedDay))
        , ModifiedByMe(Day(modifiedDay))
        , Accessed(Day(modifiedDay))
    {
    }

    QString NameValue;
    QString AuthorValue;
    QDateTime Modified;
    QDateTime ModifiedByMe;
    QDateTime Accessed;
    bool Online = false;
    QString Folder;

    QString Name() const override { return NameValue; }
    QString Author() const override { return AuthorValue; }
    QDateTime LastModified() const override { return Modified; }
    QDateTime LastModifiedByMe() const override { return ModifiedByMe; }
    QDateTime LastAccessed() const override { return Accessed; }
    bool IsOnline() const override { return Online; }
    QString FileLocationFolder() const override { return Folder; }
};

// The returned temporary initialises the caller's variable directly, so no copy of the entry is
// made. Files whose time doesn't matter share day 1.
FileModelStub MakeFileModel(QString name, int modifiedDay = 1)
{
    return FileModelStub(std::move(name), modifiedDay);
}

// Reduces a result to -1, 0 or 1, because a comparison promises only a sign: 7 gives 1 - 0 = 1,
// and -7 gives 0 - 1 = -1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(FileComparerTest, EachOptionComparesByItsChain)
{
    const FileModelStub gettingStarted = MakeFileModel(QStringLiteral("Getting Started.pdf"));
    const FileModelStub a = MakeFileModel(QStringLiteral("a.pdf"), 1);
    const FileModelStub b = MakeFileModel(QStringLiteral("b.pdf"), 2);
    // Same day as a, so in the time order only the name can separate the two.
    const FileModelStub bSameTime = MakeFileModel(QStringLiteral("b.pdf"), 1);
    const FileModelStub aNewer = MakeFileModel(QStringLiteral("a.pdf"), 5);
    // Named z so that falling back to the name would put it after a. The expected -1 can then come
    // only from the access time. byMe works the same way for its own time.
    FileModelStub opened = MakeFileModel(QStringLiteral("z.pdf"), 1);
    opened.Accessed = Day(9);
    FileModelStub byMe = MakeFileModel(QStringLiteral("z.pdf"), 1);
    byMe.ModifiedByMe = Day(9);
    // Has no folder, just like nowhere, yet is expected first: the online flag decides, not the
    // missing folder.
    FileModelStub cloud = MakeFileModel(QStringLiteral("c.pdf"));
    cloud.Online = true;
    FileModelStub cloud2 = MakeFileModel(QStringLiteral("d.pdf"));
    cloud2.Online = true;
    FileModelStub inDocs = MakeFileModel(QStringLiteral("e.pdf"));
    inDocs.Folder = QStringLiteral("Documents");
    FileModelStub inWork = MakeFileModel(QStringLiteral("f.pdf"));
    inWork.Folder = QStringLiteral("Work");
    const FileModelStub nowhere = MakeFileModel(QStringLiteral("g.pdf"));
    FileModelStub ann = MakeFileModel(QStringLiteral("h.pdf"));
    ann.AuthorValue = QStringLiteral("Ann");
    FileModelStub bob = MakeFileModel(QStringLiteral("i.pdf"));
    bob.AuthorValue = QStringLiteral("Bob");
    const FileModelStub anonymous = MakeFileModel(QStringLiteral("j.pdf"));

    // Rows point at the locals above, which must therefore outlive the loop. Expected is the sign
    // of Compare(X, Y), with -1 meaning that X comes first.
    const struct
    {
        Options Option;
        const FileModelStub* X;
        const FileModelStub* Y;
        int Expected;
        const char* Why;
    } cases[] = {
        {Options::Name, &gettingStarted, &a, -1, "getting started first"},
        {Options::Name, &a, &gettingStarted, 1, "getting started first, either side"},
        {Options::Name, &a, &b, -1, "by name"},
        {Options::Name, &aNewer, &a, -1, "same name: newest modified first"},
        {Options::NameReversed, &gettingStarted, &b, 1, "getting started last"},
        {Options::NameReversed, &a, &b, 1, "by name, reversed"},
        {Options::NameReversed, &aNewer, &a, -1, "the tie-break is not reversed"},
        {Options::LastModified, &b, &a, -1, "newest first"},
        {Options::LastModified, &a, &b, 1, "older after"},
        {Options::LastModified, &a, &bSameTime, -1, "same time: by name"},
        {Options::LastModifiedByMe, &byMe, &a, -1, "newest of mine first"},
        {Options::LastOpenedByMe, &opened, &a, -1, "most recently opened first"},
        {Options::LastOpenedByMeReversed, &opened, &a, 1, "oldest opened first"},
        {Options::Location, &cloud, &inDocs, -1, "cloud first"},
        {Options::Location, &inDocs, &cloud, 1, "cloud first, either side"},
        {Options::Location, &cloud, &cloud2, -1, "two cloud files: -1"},
        {Options::Location, &cloud2, &cloud, -1, "two cloud files: -1 both ways"},
        {Options::Location, &inWork, &inDocs, -1, "folders in descending order"},
        {Options::Location, &nowhere, &inDocs, 1, "no folder last"},
        {Options::LocationReversed, &inDocs, &cloud, -1, "local first when reversed"},
        {Options::LocationReversed, &inDocs, &inWork, -1, "folders ascending when reversed"},
        {Options::Author, &ann, &bob, -1, "by author"},
        {Options::Author, &anonymous, &bob, 1, "no author last"},
        {Options::Author, &bob, &anonymous, -1, "no author last, either side"},
        {Options::AuthorReversed, &anonymous, &ann, -1, "no author first when reversed"},
        {static_cast<Options>(10), &b, &a, 0, "outside the ten: all equal"},
        {static_cast<Options>(-1), &gettingStarted, &a, 0, "outside the ten: all equal"},
    };
    FileComparer comparer(std::make_shared<GettingStartedPackage>());
    for (const auto& c : cases) {
        // A single comparer serves all rows, so each one also shows that a changed option takes
        // effect at once.
        comparer.SetOption(c.Option);
        // The option's number is printed as well, since some rows share the same reason text.
        EXPECT_EQ(Sign(comparer.Compare(c.X, c.Y)), c.Expected)
            << c.Why << " (" << static_cast<int>(c.Option) << ")";
    }
}

// Relies on two cloud files comparing -1 in both directions. That is no strict ordering, so
// std::sort must not be given it, but it suits an insertion that stops at the first entry not
// lower.
TEST(FileComparerTest, InsertionKeepsCloudFilesInArrivalOrderBeforeLocalOnes)
{
    FileComparer comparer(std::make_shared<GettingStartedPackage>());
    comparer.SetOption(Options::Location);
    FileModelStub first = MakeFileModel(QStringLiteral("first.pdf"));
    first.Online = true;
    FileModelStub second = MakeFileModel(QStringLiteral("second.pdf"));
    second.Online = true;
    FileModelStub local = MakeFileModel(QStringLiteral("local.pdf"));
    local.Folder = QStringLiteral("Documents");
    // Where the dashboard puts a new entry: before the first that does not compare lower.
    std::vector<const FileModelStub*> list;
    // Trace: local enters the empty list. first meets local, gets 1 and goes in front. second
    // passes first on -1, then stops at local on 1. If two cloud files compared 0, second would
    // land before first.
    for (const auto* entry : {&local, &first, &second}) {
        auto at = list.begin();
        while (at != list.end() && comparer.Compare(*at, entry) < 0)
            ++at;
        list.insert(at, entry);
    }
    // Compares pointers, so it checks which entries stand where, not merely equal names.
    EXPECT_EQ(list, (std::vector<const FileModelStub*>{&first, &second, &local}));
}

// Names order as the collator of the language in use says, also when the
// language changes between two sorts.
TEST(FileComparerTest, NamesFollowTheCurrentLanguage)
{
    // Captures the default locale, which is process-wide and has to be put back for later tests.
    const QLocale original;
    // Positions 2 and 3 are read by index below, so keep them in place.
    const QStringList names{"", "a.pdf", "\u00e4.pdf", "z.pdf", "B.pdf", "b.pdf", "\u00d6l", "Ol", "a10.pdf", "a9.pdf"};
    std::vector<std::unique_ptr<FileModelStub>> files;
    // All files share one day, so the tie-break by time can't add an order the collator doesn't
    // give.
    for (const auto& name : names)
        files.push_back(std::make_unique<FileModelStub>(name, 1));
    // Built before the first language change and kept throughout, so an order fixed at
    // construction would fail.
    FileComparer comparer(std::make_shared<GettingStartedPackage>());
    comparer.SetOption(Options::Name);
    QList<int> umlautAgainstZ;
    // German comes again at the end to check the way back as well.
    for (const char* language : {"de_DE", "sv_SE", "C", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        // Must follow setDefault, because QLocale() takes the default in force at that moment.
        const QCollator collator{QLocale()};
        for (const auto& x : files)
            for (const auto& y : files)
                EXPECT_EQ(Sign(comparer.Compare(x.get(), y.get())), Sign(collator.compare(x->NameValue, y->NameValue)))
                    << language << ' ' << x->NameValue.toStdString() << ' ' << y->NameValue.toStdString();
        umlautAgainstZ.append(Sign(comparer.Compare(files[2].get(), files[3].get())));
    }
    // The checks above are EXPECT, which carry on after a failure. An ASSERT there could return
    // early and leave the wrong locale set.
    QLocale::setDefault(original);
    // The a-umlaut sorts before z in German and after it in Swedish and by code point. Without
    // this check the loop would also pass where the collator ignores the language.
    EXPECT_EQ(umlautAgainstZ, (QList<int>{-1, 1, 1, -1})) << "the languages differ here";
}

} // namespace

} // namespace file_comparer_test
} // namespace Kestrova::Comparers
