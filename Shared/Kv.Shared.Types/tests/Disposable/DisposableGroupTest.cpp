/*
 * Pins that a DisposableGroup disposes its members in the order given and does so again on every
 * Dispose, while the destructor makes a round only if none was made before. Members write their
 * names to a log they hold by reference, so the log is declared before the group and outlives it.
 * DisposableContainer is checked for keeping its item apart from the members it releases.
 */
#include "Kv.Shared.Types/Disposable/DisposableContainer.h"
#include "Kv.Shared.Types/Disposable/DisposableGroup.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace Kestrova::Shared::Types::Disposable {
namespace disposable_group_test {

namespace {

// Records every disposal; throws when asked to.
class Member : public IDisposable
{
public:
    Member(QStringList& log, QString name, bool throws = false) : _log(log), _name(std::move(name)), _throws(throws) {}
    void Dispose() override
    {
        // Logged before the throw, so that a failing member still shows up in the log.
        _log.append(_name);
        if (_throws)
            throw std::runtime_error("member failed");
    }

private:
    QStringList& _log;
    QString _name;
    bool _throws;
};

TEST(DisposableGroupTest, DisposesMembersInOrderEveryTime)
{
    QStringList log;
    {
        DisposableGroup group({std::make_shared<Member>(log, "a"), std::make_shared<Member>(log, "b"),
                               std::make_shared<Member>(log, "c")});
        group.Dispose();
        group.Dispose();
    }
    // Two rounds, not three: the destructor adds none after an explicit Dispose.
    EXPECT_EQ(log, QStringList({"a", "b", "c", "a", "b", "c"}));
}

TEST(DisposableGroupTest, AFailingMemberEndsTheRoundAndReachesTheCaller)
{
    QStringList log;
    DisposableGroup group({std::make_shared<Member>(log, "a"), std::make_shared<Member>(log, "b", true),
                           std::make_shared<Member>(log, "c")});
    EXPECT_THROW(group.Dispose(), std::runtime_error);
    // The error from b leaves Dispose at once, so c is not reached in this round.
    EXPECT_EQ(log, QStringList({"a", "b"}));
}

TEST(DisposableGroupTest, AnUndisposedGroupDisposesOnceOnDestruction)
{
    QStringList log;
    { DisposableGroup group({std::make_shared<Member>(log, "a"), std::make_shared<Member>(log, "b")}); }
    EXPECT_EQ(log, QStringList({"a", "b"}));
    EXPECT_NO_THROW({ DisposableGroup group; });
}

TEST(DisposableGroupTest, AContainerKeepsItsItemAndReleasesOnlyItsMembers)
{
    QStringList log;
    auto item = std::make_shared<Member>(log, "item");
    // The item is a Member on the same log, so its name would appear there if the container
    // disposed it.
    DisposableContainer<std::shared_ptr<Member>> container(item, {std::make_shared<Member>(log, "lock")});
    container.Dispose();
    EXPECT_EQ(log, QStringList({"lock"}));
    EXPECT_EQ(container.Item(), item);
}

} // namespace

} // namespace disposable_group_test
} // namespace Kestrova::Shared::Types::Disposable
