/*
 * Tests the Debugging helpers by redirecting Qt's message output into a list. The fixture installs
 * the capturing handler before each test and puts the previous one back afterwards, so
 * expectations compare the captured texts in the order they were written.
 */
#include "Kv.Shared.Diagnostics/Debugging.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <functional>
#include <vector>

namespace debugging_test {

using Kestrova::Shared::Diagnostics::ArgumentNullException;
using Kestrova::Shared::Diagnostics::Debugging;

namespace {

// Lives at namespace scope because a Qt message handler is a plain function and cannot carry
// state.
QStringList captured;

void Capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    captured.append(message);
}

class DebuggingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared per test, since the list outlives the fixture object.
        captured.clear();
        _previous = qInstallMessageHandler(Capture);
    }
    void TearDown() override { qInstallMessageHandler(_previous); }

private:
    QtMessageHandler _previous = nullptr;
};

struct Named {
    QString ToString() const { return QStringLiteral("named"); }
};

} // namespace

TEST_F(DebuggingTest, WriteJoinsTextForms)
{
    Debugging::Write(QStringLiteral("plain"));
    Debugging::Write(std::vector<int>{1, 2, 3}, QStringLiteral(", "));
    // Without a given separator the items are joined by a line break.
    Debugging::Write(QStringList{"a", "b"});
    Debugging::Write(Named());
    Debugging::Write(42);
    EXPECT_EQ(captured, (QStringList{"plain", "1, 2, 3", "a\nb", "named", "42"}));
}

TEST_F(DebuggingTest, BreakWithoutDebuggerDoesNothing)
{
    // Stops the test here under a debugger, where the Break calls below would not be without
    // effect.
    ASSERT_FALSE(Debugging::IsDebuggerAttached());
    int calls = 0;
    Debugging::Break();
    Debugging::Break(true);
    // The predicate runs even with no debugger attached, so its side effects happen: calls ends at
    // 1.
    Debugging::Break([&] { return ++calls > 0; });
    EXPECT_EQ(calls, 1);
}

TEST_F(DebuggingTest, EmptyPredicateIsRefused)
{
    try {
        Debugging::Break(std::function<bool()>());
        ADD_FAILURE() << "an empty predicate was called";
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "predicate");
    }
    // A null function pointer must be refused just like an empty std::function.
    bool (*none)() = nullptr;
    EXPECT_THROW(Debugging::Break(none), ArgumentNullException);
}

TEST_F(DebuggingTest, ReleaseBuildsDropTheCallAndItsArguments)
{
    int evaluated = 0;
    // The increment sits inside the argument to show whether the macro still evaluates it.
    KV_DEBUG_ONLY(Debugging::Write(QString::number(++evaluated)));
#ifdef NDEBUG
    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(captured.isEmpty());
#else
    EXPECT_EQ(evaluated, 1);
    EXPECT_EQ(captured, QStringList{"1"});
#endif
}

} // namespace debugging_test
