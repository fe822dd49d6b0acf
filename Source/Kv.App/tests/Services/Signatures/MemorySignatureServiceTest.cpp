// The in-memory signature bank: its default is what the signature tool
// places, chosen by id; removal announces the id and drops a removed
// default; adds announce whether to choose the signature.
#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Services/Signatures/MemorySignatureService.h"

#include <gtest/gtest.h>

namespace memory_signature_service_test {

using Kestrova::Services::Signatures::MemorySignatureService;
using Kestrova::Services::Signatures::Signature;

// Only the id is filled in, as the checks below compare nothing else; it is set before the return,
// which hands out a pointer to const.
std::shared_ptr<const Signature> Named(const char* id)
{
    auto signature = std::make_shared<Signature>();
    signature->Id = QString::fromLatin1(id);
    return signature;
}

TEST(MemorySignatureServiceTest, TheDefaultFollowsSetDefaultAndRemove)
{
    MemorySignatureService bank;
    int defaults = 0;
    QStringList removed;
    QList<bool> added;
    auto a = bank.DefaultSignatureChanged.Subscribe([&] { ++defaults; });
    auto b = bank.SignatureRemoved.Subscribe([&](const QString& id) { removed.append(id); });
    auto c = bank.SignatureAdded.Subscribe([&](const auto&, bool select) { added.append(select); });
    // There is no wait here: the task has to be complete as soon as the bank is constructed.
    EXPECT_TRUE(bank.InitializationTask().IsCompleted());

    bank.Add(Named("s1"), true);
    bank.Add(Named("s2"), false);
    // The select flag reaches the subscriber just as the caller gave it, once for each add.
    EXPECT_EQ(added, (QList<bool>{true, false}));
    EXPECT_EQ(bank.Signatures().size(), 2);

    // The rows share one bank and run in order, so changes is a running total: s2 makes it 1, S2
    // leaves it at 1 and s1 makes it 2.
    const struct { const char* id; const char* defaultAfter; int changes; } rows[] = {
        {"s2", "s2", 1}, {"S2", "s2", 1} /* ordinal: no such id */, {"s1", "s1", 2},
    };
    for (const auto& row : rows) {
        bank.SetDefault(QString::fromLatin1(row.id));
        ASSERT_TRUE(bank.DefaultSignature()) << row.id;
        EXPECT_EQ(bank.DefaultSignature()->Id, QString::fromLatin1(row.defaultAfter)) << row.id;
        EXPECT_EQ(defaults, row.changes) << row.id;
    }

    // The loop ended with s1 as the default, so removing s2 must leave the default alone; removing
    // s1 next is the case that clears it.
    bank.Remove(QStringLiteral("s2"));
    EXPECT_EQ(removed, QStringList{QStringLiteral("s2")});
    EXPECT_EQ(bank.DefaultSignature()->Id, QStringLiteral("s1"));
    bank.Remove(QStringLiteral("s1"));
    EXPECT_FALSE(bank.DefaultSignature()) << "a removed default is placed no more";
    bank.Remove(QStringLiteral("s1"));
    // Three removals were asked for, but the second one of s1 finds nothing, so the count stays at
    // 2.
    EXPECT_EQ(removed.size(), 2) << "an unknown id announces nothing";
    EXPECT_TRUE(bank.Signatures().isEmpty());

    EXPECT_TRUE(bank.StartListenForWebSignature().IsCompleted());
    EXPECT_TRUE(bank.IsListeningForWebSignature());
    bank.StopListenForWebSignature();
    EXPECT_FALSE(bank.IsListeningForWebSignature());
}

} // namespace memory_signature_service_test
