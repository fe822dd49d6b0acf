/*
 * Checks what the application learns about its device, network and default PDF application, with
 * replaceable sources in place of the real machine. The fixture supplies a temporary folder for
 * the firmware fields, fixed host and processor names, and one fake network. A test adjusts
 * Sources first and then calls Create; the network object is shared with the created instance, so
 * changes to it afterwards show up in later answers. The rules for the device model, the user
 * agent and the adapter id are free or static functions and are called directly.
 */
#include "Kv.DataModel.Win10/Services/Network/NetworkWrappers.h"
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/OperatingSystemInfo.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

namespace Kestrova::Services {
namespace operating_system_info_test {

namespace {

using Kestrova::Testing::WaitFor;
using Level = NetworkConnectivityLevel;

class FakeAdapter final : public INetworkAdapterWrapper
{
public:
    QString NetworkAdapterId() const override { return QStringLiteral("adapter-1"); }
};

class FakeProfile final : public IConnectionProfileWrapper
{
public:
    // Without the flag the profile has a null adapter, a case the network id has to cope with.
    FakeProfile(Level level, bool withAdapter) : _level(level), _withAdapter(withAdapter) {}
    Level GetNetworkConnectivityLevel() const override { return _level; }
    std::shared_ptr<INetworkAdapterWrapper> NetworkAdapter() const override
    {
        return _withAdapter ? std::make_shared<FakeAdapter>() : nullptr;
    }

private:
    Level _level;
    bool _withAdapter;
};

// Plays both network interfaces in one object, which is why Create passes it twice. A test changes
// what it reports through the public fields and raises its status event by hand.
class FakeNetwork final : public INetworkInterfaceWrapper, public INetworkInformationWrapper
{
public:
    bool GetIsNetworkAvailable() const override
    {
        // Counted in each of the three queries, so a test can prove that the network was not asked
        // at all. The counter is mutable because the queries are const.
        ++Queries;
        return Available;
    }
    std::vector<std::shared_ptr<IConnectionProfileWrapper>> GetConnectionProfiles() const override
    {
        ++Queries;
        return Profiles;
    }
    std::shared_ptr<IConnectionProfileWrapper> GetInternetConnectionProfile() const override
    {
        ++Queries;
        return InternetProfile;
    }

    bool Available = true;
    std::vector<std::shared_ptr<IConnectionProfileWrapper>> Profiles;
    std::shared_ptr<IConnectionProfileWrapper> InternetProfile;
    mutable int Queries = 0;
};

class OperatingSystemInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_root.isValid());
        QDir(_root.path()).mkpath(QStringLiteral("dmi"));
        Sources.DmiFolder = _root.filePath(QStringLiteral("dmi"));
        Sources.HostName = QStringLiteral("studio");
        Sources.ProcessorArchitecture = QStringLiteral("X64");
    }

    // Writes one firmware field as a file of that name. A field a test does not write stays
    // missing, which is itself a case under test. The fields have to be in place before Create.
    void Dmi(const char* name, const QByteArray& value) const
    {
        QFile file(_root.filePath(QStringLiteral("dmi/")) + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(value);
    }

    std::shared_ptr<OperatingSystemInfo> Create() const
    {
        return OperatingSystemInfo::CreateInstance(Sources, Network, Network);
    }

    QString Root(const QString& name) const { return _root.filePath(name); }

    // Passed on by Create, so a test that needs other values sets them before that call.
    OperatingSystemInfoSources Sources;
    std::shared_ptr<FakeNetwork> Network = std::make_shared<FakeNetwork>();

private:
    QTemporaryDir _root;
};

struct ModelCase
{
    const char* productName;
    const char* sku;
    const char* pnpModelName;
    const char* modelNumber;
    const char* expected;
};

TEST(DeviceModelRule, PicksTheFirstValidCandidateOrTheSurfaceName)
{
    // The candidates are tried in order: product name, SKU with its underscores turned into
    // spaces, plug-and-play name. An empty one or one containing "surface" in any case is passed
    // over. If none is left, the model number decides: after a "surface" product name, 1866 gives
    // "Surface 1866", while "model" or 0 gives plain "Surface"; otherwise the number's text is
    // returned as it stands. "Surface Pro" with "Desk" gives "Desk", since a later valid candidate
    // wins over the number.
    const ModelCase cases[] = {
        {"ThinkPad X1", "SKU_1", "Pnp", "7", "ThinkPad X1"},
        {"  ThinkPad X1 \n", "", "", "", "ThinkPad X1"},
        {"", "Latitude_7440_Laptop", "Pnp", "", "Latitude 7440 Laptop"},
        {"", "", "Pnp Model", "", "Pnp Model"},
        {"Surface Book", "", "", "1866", "Surface 1866"},
        {"my SURFACE", "", "", "model", "Surface"},
        {"surface", "", "", "0", "Surface"},
        {"Surface Pro", "", "Desk", "1866", "Desk"},
        {"", "", "", "(Unknown)", "(Unknown)"},
        {"", "", "", "1866", "1866"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseDeviceModel(QString::fromUtf8(c.productName), QString::fromUtf8(c.sku),
                                    QString::fromUtf8(c.pnpModelName), [&] { return QString::fromUtf8(c.modelNumber); }),
                  QString::fromUtf8(c.expected))
            << c.productName << " / " << c.sku << " / " << c.pnpModelName;
    }
}

TEST(DeviceModelRule, ReadsTheModelNumberOnlyWhenNoCandidateIsValid)
{
    int reads = 0;
    // The model number is passed as a function, so it is read only when needed; the counter shows
    // that a valid product name leaves it unread.
    const auto number = [&] {
        ++reads;
        return QStringLiteral("1");
    };
    ChooseDeviceModel(QStringLiteral("Precision"), {}, {}, number);
    EXPECT_EQ(reads, 0);
    ChooseDeviceModel({}, {}, {}, number);
    EXPECT_EQ(reads, 1);
}

TEST_F(OperatingSystemInfoTest, ReadsTheFirmwareDescriptionAndHostName)
{
    Dmi("sys_vendor", "LENOVO\n");
    // A lone line break counts as empty once trimmed, so the choice moves on to the SKU below.
    Dmi("product_name", "\n");
    Dmi("product_sku", "LENOVO_MT_21HM_BU_Think_FM_ThinkPad X1\n");

    const auto info = Create();

    EXPECT_EQ(info->DeviceManufacturer(), "LENOVO");
    EXPECT_EQ(info->DeviceModel(), "LENOVO MT 21HM BU Think FM ThinkPad X1");
    EXPECT_EQ(info->DeviceName(), "studio");
    EXPECT_EQ(info->DeviceFamily(), "Linux.Desktop");
    EXPECT_FALSE(info->IsPreInstalledDeviceType());
}

TEST_F(OperatingSystemInfoTest, OnlyTheThreeModelsItComesInstalledOnArePreInstalledDevices)
{
    // The whole name has to match, without regard to case: "SURFACE PRO 4" counts, while "Surface"
    // and "Surface Pro 5" do not.
    const std::pair<const char*, bool> models[] = {
        {"Surface 3", true}, {"SURFACE PRO 4", true}, {"surface book", true},
        {"Surface", false},  {"Surface Pro 5", false}, {"ThinkPad X1", false},
    };
    for (const auto& [model, preInstalled] : models) {
        SCOPED_TRACE(model);
        // This constructor takes maker, model and host name directly, so no firmware files are
        // needed.
        const OperatingSystemInfo info(QStringLiteral("Maker"), QString::fromLatin1(model), QStringLiteral("studio"),
                                       Sources, Network, Network);
        EXPECT_EQ(info.IsPreInstalledDeviceType(), preInstalled);
    }
}

TEST_F(OperatingSystemInfoTest, MissingFirmwareFieldsReadUnknown)
{
    // A Surface name with no valid candidate falls to the plug-and-play
    // model name, which the desktop cannot tell.
    Dmi("product_name", "Surface Laptop 5");

    const auto info = Create();

    // No sys_vendor was written, and a missing field reads as this text, not as an empty string.
    EXPECT_EQ(info->DeviceManufacturer(), "(Unknown)");
    EXPECT_EQ(info->DeviceModel(), "(Unknown)");
}

TEST_F(OperatingSystemInfoTest, NullNetworkWrappersAreRefused)
{
    // Each of the two network parameters is refused on its own, hence one call for each.
    EXPECT_THROW(OperatingSystemInfo::CreateInstance(Sources, nullptr, Network),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(OperatingSystemInfo::CreateInstance(Sources, Network, nullptr),
                 Shared::Diagnostics::ArgumentNullException);
}

TEST_F(OperatingSystemInfoTest, ConnectivityFollowsTheProfileLevels)
{
    struct Case
    {
        bool available;
        std::optional<Level> internetProfile;
        std::vector<Level> profiles;
        bool expected;
    };
    // With an internet profile its level decides, and constrained access is enough. Without one
    // the list of profiles is searched, and there only full internet access counts: local plus
    // constrained gives false, local plus full gives true. An unavailable network gives false
    // whatever the profiles say.
    const Case cases[] = {
        {false, Level::InternetAccess, {Level::InternetAccess}, false},
        {true, Level::None, {}, false},
        {true, Level::LocalAccess, {}, false},
        {true, Level::ConstrainedInternetAccess, {}, true},
        {true, Level::InternetAccess, {}, true},
        {true, std::nullopt, {Level::LocalAccess, Level::InternetAccess}, true},
        {true, std::nullopt, {Level::LocalAccess, Level::ConstrainedInternetAccess}, false},
        {true, std::nullopt, {}, false},
    };
    for (const auto& c : cases) {
        Network->Available = c.available;
        Network->InternetProfile = c.internetProfile ? std::make_shared<FakeProfile>(*c.internetProfile, true) : nullptr;
        Network->Profiles.clear();
        for (const auto level : c.profiles)
            Network->Profiles.push_back(std::make_shared<FakeProfile>(level, true));
        // A new instance for each row, so the answer comes from this row's network and not from a
        // flag kept since the previous one.
        EXPECT_EQ(Create()->HasInternetConnection(), c.expected)
            << c.available << " " << (c.internetProfile ? static_cast<int>(*c.internetProfile) : -1);
    }
}

TEST_F(OperatingSystemInfoTest, TheTestingOverrideAnswersWithoutAskingTheNetwork)
{
    Network->InternetProfile = std::make_shared<FakeProfile>(Level::InternetAccess, true);
    Sources.InternetConnectionOverride = [] { return std::optional<bool>(false); };

    const auto info = Create();

    EXPECT_FALSE(info->HasInternetConnection());
    // Covers the creation as well as the question: with an override set, neither touches the
    // network.
    EXPECT_EQ(Network->Queries, 0);
}

TEST_F(OperatingSystemInfoTest, AStatusChangeIsAnnouncedOnlyWhenTheFlagFlips)
{
    const auto info = Create();
    // The fake starts as available but without profiles, so the flag begins as false and the first
    // profile added below makes it flip.
    ASSERT_FALSE(info->HasInternetConnection());
    int raised = 0;
    const auto connection = info->HasInternetConnectionChanged.Subscribe([&](IOperatingSystemInfo* sender) {
        EXPECT_EQ(sender, info.get());
        ++raised;
    });

    // Nothing has changed since the creation, so the flag is worked out again as false and nobody
    // is told.
    Network->NetworkStatusChanged.Raise();
    EXPECT_EQ(raised, 0);
    Network->InternetProfile = std::make_shared<FakeProfile>(Level::InternetAccess, true);
    Network->NetworkStatusChanged.Raise();
    // The first of these two raises turns the flag to true and is announced. The second finds it
    // true already, so the count stays at 1.
    Network->NetworkStatusChanged.Raise();

    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(info->HasInternetConnection());
    // Setting the flag directly announces a change too: true to false brings the count to 2,
    // although the network itself reports nothing new.
    info->SetHasInternetConnection(false);
    EXPECT_EQ(raised, 2);
}

TEST(OperatingSystemUserAgent, NamesLinuxTheVersionTouchAndTheDevice)
{
    // Only major and minor version are shown, so 6.1.0 becomes "6.1" and 10.0.7 becomes "10.0". Of
    // the family "Linux.Desktop" only the part before the dot is used. Without touch, that entry
    // disappears together with its separator.
    EXPECT_EQ(OperatingSystemInfo::FormatUserAgent(QStringLiteral("Linux.Desktop"), QVersionNumber(6, 1, 0), true,
                                                   QStringLiteral("X64"), QStringLiteral("LENOVO"),
                                                   QStringLiteral("ThinkPad X1")),
              "Mozilla/5.0 (Linux 6.1; Touch; X64; LENOVO; ThinkPad X1)");
    EXPECT_EQ(OperatingSystemInfo::FormatUserAgent(QStringLiteral("Linux.Desktop"), QVersionNumber(10, 0, 7), false,
                                                   QStringLiteral("Arm64"), QStringLiteral("A"), QStringLiteral("B")),
              "Mozilla/5.0 (Linux 10.0; Arm64; A; B)");
}

TEST_F(OperatingSystemInfoTest, TheUserAgentCarriesTheDeviceStrings)
{
    Dmi("sys_vendor", "Acme");
    Dmi("product_name", "Slate");
    // Only the end is compared, because the beginning holds the system version and the touch
    // entry, which this test does not set.
    EXPECT_TRUE(Create()->UserAgent().endsWith(QLatin1String("; X64; Acme; Slate)")));
}

TEST_F(OperatingSystemInfoTest, TheNetworkIdIsTheFirstProfilesAdapter)
{
    const auto info = Create();
    // Asked anew on each call: the profiles change below while the instance stays the same. Having
    // no profile and having a first profile without an adapter both give an empty id, not an
    // error.
    EXPECT_EQ(info->NetworkId(), "");
    Network->Profiles = {std::make_shared<FakeProfile>(Level::InternetAccess, false)};
    EXPECT_EQ(info->NetworkId(), "");
    Network->Profiles = {std::make_shared<FakeProfile>(Level::InternetAccess, true)};
    EXPECT_EQ(info->NetworkId(), "adapter-1");
}

TEST(NetworkAdapterId, IsANameBasedIdentifierThatHidesTheAddress)
{
    const QString id = NetworkAdapterIdOf(QStringLiteral("aa:bb:cc:dd:ee:ff"));
    const QUuid uuid(id);
    // QUuid is null for text it cannot parse, so this shows that the id is a well-formed
    // identifier; the next check shows that it was derived by SHA-1 from a name.
    EXPECT_FALSE(uuid.isNull());
    EXPECT_EQ(uuid.version(), QUuid::Sha1);
    // The case of the address must not matter, while a change in its last pair has to give another
    // id.
    EXPECT_EQ(NetworkAdapterIdOf(QStringLiteral("AA:BB:CC:DD:EE:FF")), id);
    EXPECT_NE(NetworkAdapterIdOf(QStringLiteral("aa:bb:cc:dd:ee:00")), id);
    EXPECT_FALSE(id.contains(QLatin1String("aabbcc"), Qt::CaseInsensitive));
}

TEST_F(OperatingSystemInfoTest, TheDefaultApplicationIsTheOneTheUsersListNames)
{
    QDir(Root(QString())).mkpath(QStringLiteral("data/applications"));
    QDir(Root(QString())).mkpath(QStringLiteral("config"));
    // Both applications are installed before either is chosen, because the lookup passes over a
    // list entry that has no desktop file.
    for (const char* id : {"org.kestrova.Kestrova.desktop", "viewer.desktop"}) {
        QFile entry(Root(QStringLiteral("data/applications/")) + QLatin1String(id));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nExec=true\n");
    }
    MimeAppsFolders folders;
    folders.ConfigFolders = {Root(QStringLiteral("config"))};
    folders.DataFolders = {Root(QStringLiteral("data"))};
    Sources.MimeApps = folders;
    const auto info = Create();
    // Opening for writing cuts the old list off, so after each call the file names exactly one
    // default.
    const auto choose = [&](const QByteArray& id) {
        QFile list(Root(QStringLiteral("config/mimeapps.list")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\napplication/pdf=" + id + "\n");
    };

    // At this point there is no list at all, which gives an empty name and the answer that the
    // application is not the default.
    EXPECT_EQ(WaitFor(info->GetDefaultPDFApplicationName()), "");
    EXPECT_FALSE(WaitFor(info->IsKestrovaDefaultApp()));
    choose("viewer.desktop");
    EXPECT_EQ(WaitFor(info->GetDefaultPDFApplicationName()), "viewer.desktop");
    EXPECT_FALSE(WaitFor(info->IsKestrovaDefaultApp()));
    // Asked again each time: the user may have chosen since.
    choose("org.kestrova.Kestrova.desktop");
    EXPECT_EQ(WaitFor(info->GetDefaultPDFApplicationName()), "org.kestrova.Kestrova.desktop");
    EXPECT_TRUE(WaitFor(info->IsKestrovaDefaultApp()));
}

TEST_F(OperatingSystemInfoTest, FileInfoGivesSizeAndDatesOnly)
{
    Sources.SampleFilePath = Root(QStringLiteral("sample.pdf"));
    {
        // The inner scope closes the file, so its 9 bytes are written out before the size is asked
        // for.
        QFile sample(Sources.SampleFilePath);
        ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
        sample.write("%PDF-1.7\n");
    }
    const auto info = Create();

    EXPECT_EQ(WaitFor(info->GetFileInfo(QStringLiteral("System.Size"))), "9");
    // Parsing gives an invalid date for empty or malformed text, so this checks the ISO format
    // without fixing a time.
    EXPECT_TRUE(QDateTime::fromString(WaitFor(info->GetFileInfo(QStringLiteral("System.DateModified"))), Qt::ISODate)
                    .isValid());
    EXPECT_TRUE(QDateTime::fromString(WaitFor(info->GetFileInfo(QStringLiteral("System.DateCreated"))), Qt::ISODate)
                    .isValid());
    // A property other than size and dates gives an empty string instead of an exception.
    EXPECT_EQ(WaitFor(info->GetFileInfo(QStringLiteral("System.Author"))), "");

    // Removed after the instance was created: the file is looked up at the time of the call, and a
    // missing one throws.
    QFile::remove(Sources.SampleFilePath);
    EXPECT_THROW(WaitFor(info->GetFileInfo(QStringLiteral("System.Size"))), Shared::Diagnostics::FileNotFoundException);
}

} // namespace

} // namespace operating_system_info_test
} // namespace Kestrova::Services
