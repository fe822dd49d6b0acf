/*
 * Checks how reachability becomes a connectivity level and how a list of interface facts becomes
 * connection profiles. The functions get plain values, so the results do not depend on the network
 * of the machine running the tests. The wrappers' refusal of a missing adapter or identifier is
 * checked as well.
 */
#include "Kv.DataModel.Win10/Services/Network/NetworkWrappers.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

namespace network_wrappers_test {

namespace {

using Kestrova::Services::ConnectionProfilesOf;
using Kestrova::Services::ConnectionProfileWrapper;
using Kestrova::Services::ConnectivityLevelOf;
using Kestrova::Services::NetworkAdapterIdOf;
using Kestrova::Services::NetworkAdapterWrapper;
using Kestrova::Services::NetworkInterfaceFacts;
using Level = Kestrova::Services::NetworkConnectivityLevel;
using Reachability = QNetworkInformation::Reachability;
using Kestrova::Shared::Diagnostics::ArgumentNullException;

TEST(NetworkWrappersTest, ReachabilityBecomesAConnectivityLevel)
{
    // The usable flag decides where the reachability is Unknown or absent: true then gives
    // InternetAccess, false None. A known reachability is followed instead, so Online gives
    // InternetAccess even with the flag false.
    const struct { std::optional<Reachability> reachability; bool usable; Level level; } table[] = {
        {Reachability::Disconnected, true, Level::None},
        {Reachability::Local, true, Level::LocalAccess},
        {Reachability::Site, true, Level::ConstrainedInternetAccess},
        {Reachability::Online, false, Level::InternetAccess},
        {Reachability::Unknown, true, Level::InternetAccess},
        {Reachability::Unknown, false, Level::None},
        {std::nullopt, true, Level::InternetAccess},
        {std::nullopt, false, Level::None},
    };
    for (const auto& row : table)
        EXPECT_EQ(ConnectivityLevelOf(row.reachability, row.usable), row.level)
            << (row.reachability ? static_cast<int>(*row.reachability) : -1) << " " << row.usable;
}

TEST(NetworkWrappersTest, AProfilePerUsableInterfaceAndNoneForOneWithoutAnAdapter)
{
    // The second flag, false, drops wlan0 and the third, true, drops lo. The nameless row has
    // neither name nor address to identify an adapter by, which leaves eth0 and wg0.
    const std::vector<NetworkInterfaceFacts> interfaces = {
        {QStringLiteral("lo"), QString(), true, true, true},
        {QString(), QString(), true, true, false},
        {QStringLiteral("eth0"), QStringLiteral("aa:bb:cc:dd:ee:ff"), true, true, false},
        {QStringLiteral("wlan0"), QStringLiteral("aa:bb:cc:dd:ee:00"), true, false, false},
        {QStringLiteral("wg0"), QString(), true, true, false},
    };
    const auto profiles = ConnectionProfilesOf(interfaces, Level::InternetAccess);
    ASSERT_EQ(profiles.size(), 2u) << "loopback, not running and adapter-less interfaces are left out";
    // The profiles keep the order of the interfaces. eth0 is identified by its hardware address;
    // wg0 has none, so its name is used instead.
    EXPECT_EQ(profiles[0]->NetworkAdapter()->NetworkAdapterId(), NetworkAdapterIdOf(QStringLiteral("aa:bb:cc:dd:ee:ff")));
    EXPECT_EQ(profiles[1]->NetworkAdapter()->NetworkAdapterId(), NetworkAdapterIdOf(QStringLiteral("wg0")));
    for (const auto& profile : profiles)
        EXPECT_EQ(profile->GetNetworkConnectivityLevel(), Level::InternetAccess);
}

TEST(NetworkWrappersTest, WrappersNeedAnAdapter)
{
    EXPECT_THROW(ConnectionProfileWrapper(Level::InternetAccess, nullptr), ArgumentNullException);
    // The braces matter: with parentheses the statement would parse as a declaration, construct
    // nothing and never throw.
    EXPECT_THROW(NetworkAdapterWrapper{QString()}, ArgumentNullException);
}

} // namespace

} // namespace network_wrappers_test
