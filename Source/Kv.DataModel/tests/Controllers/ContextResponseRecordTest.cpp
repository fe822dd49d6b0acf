/*
 * Checks what the response records hold after default construction, Create and CreateSuccess. The
 * plain record carries a status and a message; the generic one adds a result and can be read
 * through its base. No controller runs here: records are built directly and read back.
 */
#include "Kv.DataModel/Controllers/ContextResponse.h"

#include <gtest/gtest.h>

#include <memory>

namespace context_response_record_test {

using namespace Kestrova::Controllers;

// Stand-alone result type; the tests compare the pointer to it, not its contents.
struct Doc
{
    int Pages = 0;
};

// A default record has status None and a null message. The result is value-initialised: a null
// pointer, or 0 for an int.
TEST(ContextResponseRecordTest, NewRecordsHaveNoOutcome)
{
    const ContextResponse plain;
    EXPECT_EQ(plain.Status(), ContextResponseType::None);
    EXPECT_TRUE(plain.Message().isNull());

    const ContextResponseOf<std::shared_ptr<Doc>> pointer;
    EXPECT_EQ(pointer.Status(), ContextResponseType::None);
    EXPECT_TRUE(pointer.Message().isNull());
    EXPECT_EQ(pointer.Result(), nullptr);

    const ContextResponseOf<int> number;
    EXPECT_EQ(number.Result(), 0);
}

// The cases include pairs that seem to contradict each other, such as success with a message or
// failure without one, and 42, which is cast in. Create must return each unchanged.
TEST(ContextResponseRecordTest, CreateTakesAnyStatusAndMessageUnchecked)
{
    const struct
    {
        ContextResponseType status;
        QString message;
    } cases[] = {
        {ContextResponseType::Successful, QString()},
        {ContextResponseType::Successful, QStringLiteral("done anyway")},
        {ContextResponseType::Failed, QString()},
        {ContextResponseType::Unauthorized, QStringLiteral("")},
        {ContextResponseType::NotFound, QStringLiteral("gone")},
        {ContextResponseType::AlreadyExists, QString()},
        {ContextResponseType::Canceled, QStringLiteral("stopped")},
        {ContextResponseType::None, QString()},
        {static_cast<ContextResponseType>(42), QStringLiteral("unknown")},
    };
    for (const auto& c : cases) {
        const auto plain = ContextResponse::Create(c.status, c.message);
        EXPECT_EQ(plain.Status(), c.status);
        EXPECT_EQ(plain.Message(), c.message);
        // A null and an empty QString compare equal, so the equality above cannot tell them apart
        // and this check is needed.
        EXPECT_EQ(plain.Message().isNull(), c.message.isNull());

        auto doc = std::make_shared<Doc>(Doc{3});
        const auto generic = ContextResponseOf<std::shared_ptr<Doc>>::Create(c.status, doc, c.message);
        EXPECT_EQ(generic.Status(), c.status);
        EXPECT_EQ(generic.Result(), doc) << "a result passes with any status";
        EXPECT_EQ(generic.Message(), c.message);
        EXPECT_EQ(generic.Message().isNull(), c.message.isNull());
    }
}

TEST(ContextResponseRecordTest, SuccessCarriesTheResultEvenWhenNull)
{
    const auto none = ContextResponseOf<std::shared_ptr<Doc>>::CreateSuccess(nullptr);
    EXPECT_EQ(none.Status(), ContextResponseType::Successful);
    EXPECT_EQ(none.Result(), nullptr);
    EXPECT_TRUE(none.Message().isNull());

    const auto plain = ContextResponse::CreateSuccess();
    EXPECT_EQ(plain.Status(), ContextResponseType::Successful);
    EXPECT_TRUE(plain.Message().isNull());

    // With the status alone, the result falls back to a null pointer.
    const auto failed = ContextResponseOf<std::shared_ptr<Doc>>::Create(ContextResponseType::Failed);
    EXPECT_EQ(failed.Result(), nullptr);
}

TEST(ContextResponseRecordTest, AGenericRecordReadsTheSameAsItsBase)
{
    const auto generic = ContextResponseOf<int>::Create(ContextResponseType::NotFound, 7, QStringLiteral("no file"));
    const ContextResponse& base = generic;
    EXPECT_EQ(base.Status(), ContextResponseType::NotFound);
    EXPECT_EQ(base.Message(), QStringLiteral("no file"));
    // Copying into the base type drops the result 7 and keeps the status.
    const ContextResponse copied = generic;
    EXPECT_EQ(copied.Status(), ContextResponseType::NotFound);
}

} // namespace context_response_record_test
