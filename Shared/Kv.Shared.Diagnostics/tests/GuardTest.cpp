/*
 * Checks Guard from both sides: a table of failing calls with the error each must raise, a list of
 * calls that must pass, and the thread checks. Each table row wraps its call in a function, so
 * ExpectFailure can run it inside a try block and compare the error's kind, message, name and
 * value with the row. The thread test relies on the process-wide UIThreadRegistry, so it registers
 * its own thread first and unregisters it last.
 */
#include "Kv.Shared.Diagnostics/Guard.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <typeinfo>

namespace Kestrova::Shared::Diagnostics {
namespace guard_test {

namespace {

// Ordered comparisons with it are false, so whether a check accepts it depends on how that check
// is written.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The virtual destructor makes the type polymorphic, which a run-time type test such as
// dynamic_cast needs.
struct Base
{
    virtual ~Base() = default;
};
struct Derived : Base
{
};

// The exact error type a row expects; a derived error does not pass for its base.
enum class Kind { ArgumentNull, Argument, OutOfRange, InvalidOperation, ObjectDisposed };

struct FailingCase
{
    const char* description;
    // Deferred so that the throw happens inside ExpectFailure and not while the table is built.
    std::function<void()> check;
    Kind kind;
    // Compared with Message() alone, not with the composed what() text. A null QString equals an
    // empty one, so a row cannot tell the two apart.
    QString message;
    QString name; // parameter name, or object name for ObjectDisposed
    // Looked at for out-of-range rows only. Left invalid, it demands that the error carries no
    // value either.
    QVariant actualValue = {};
};

// The expected bound text, computed the way a user's locale writes it.
QString UserNumber(double value)
{
    // Shortest digits that read back as the same double; 0.5 becomes "0.5" or "0,5" depending on
    // the default locale.
    return QLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

void ExpectFailure(const FailingCase& c)
{
    // Adds the row's description to failure messages, since all rows share the lines below.
    SCOPED_TRACE(c.description);
    // The first matching handler wins, so ObjectDisposedException must be caught before its base
    // InvalidOperationException.
    try {
        c.check();
        ADD_FAILURE() << "no error raised";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(c.kind, Kind::ArgumentNull);
        EXPECT_EQ(e.Message(), c.message);
        EXPECT_EQ(e.ParamName(), c.name);
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(c.kind, Kind::OutOfRange);
        EXPECT_EQ(e.Message(), c.message);
        EXPECT_EQ(e.ParamName(), c.name);
        // IsInRange raises this error without a value, so presence is compared before the numbers
        // are.
        EXPECT_EQ(e.ActualValue().isValid(), c.actualValue.isValid());
        if (c.actualValue.isValid()) {
            // Converting to double lets one comparison serve the int, unsigned, float and double
            // rows.
            const double actual = e.ActualValue().toDouble();
            const double expected = c.actualValue.toDouble();
            // NaN differs from itself, so a pair of NaNs is accepted explicitly. As -0.0 equals
            // 0.0, the sign of a zero goes unchecked.
            EXPECT_TRUE(actual == expected || (std::isnan(actual) && std::isnan(expected)))
                << actual << " vs " << expected;
        }
    } catch (const ArgumentException& e) {
        EXPECT_EQ(c.kind, Kind::Argument);
        // The handler would also take errors derived from ArgumentException; typeid insists on the
        // exact type.
        EXPECT_EQ(typeid(e), typeid(ArgumentException));
        EXPECT_EQ(e.Message(), c.message);
        EXPECT_EQ(e.ParamName(), c.name);
    } catch (const ObjectDisposedException& e) {
        EXPECT_EQ(c.kind, Kind::ObjectDisposed);
        EXPECT_EQ(e.Message(), c.message);
        EXPECT_EQ(e.ObjectName(), c.name);
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(c.kind, Kind::InvalidOperation);
        // Same exact-type test as for ArgumentException, here against derived errors.
        EXPECT_EQ(typeid(e), typeid(InvalidOperationException));
        EXPECT_EQ(e.Message(), c.message);
    }
}

TEST(GuardTest, EachFailingCheckRaisesItsKindWithMessageNameAndValue)
{
    const int* none = nullptr;
    Derived derived;
    // Static type Base but dynamic type Derived, the combination EnsureType has to accept.
    Base* base = &derived;
    // A real Base, so EnsureType must refuse it although the pointer is not null.
    Base plain;
    // The string checks separate null (ArgumentNull) from empty or blank (Argument), and blank
    // includes Unicode spaces such as U+2003. Bounds in messages follow the user's decimal sign
    // but are not grouped: 10000 stays "10000". A float bound is written with its own short
    // digits, so 0.1f reads as 0.1 and not as the longer double it widens to. NaN is rejected by
    // IsBetween, and by IsGreaterThanOrEqualTo when the bound is a number. The last row passes
    // null pointers for message and name, which must arrive as empty strings.
    const FailingCase cases[] = {
        {"IsNotNull", [&] { Guard::IsNotNull(none, "document"); }, Kind::ArgumentNull, QString(), "document"},
        {"IsNotNull function", [] { Guard::IsNotNull(std::function<void()>(), "callback"); }, Kind::ArgumentNull,
         QString(), "callback"},
        {"IsNotNullOrWhiteSpace null", [] { Guard::IsNotNullOrWhiteSpace(QString(), "name"); }, Kind::ArgumentNull,
         "Must be a valid non-whitespace string.", "name"},
        {"IsNotNullOrWhiteSpace empty", [] { Guard::IsNotNullOrWhiteSpace(QStringLiteral(""), "name"); },
         Kind::Argument, "Must be a valid non-whitespace string.", "name"},
        {"IsNotNullOrWhiteSpace spaces", [] { Guard::IsNotNullOrWhiteSpace(QStringLiteral("   "), "name"); },
         Kind::Argument, "Must be a valid non-whitespace string.", "name"},
        {"IsNotNullOrWhiteSpace unicode space",
         [] { Guard::IsNotNullOrWhiteSpace(QString::fromUtf16(u"\u2003\n\t\u00A0"), "name"); }, Kind::Argument,
         "Must be a valid non-whitespace string.", "name"},
        {"IsNotNullOrWhiteSpace own message", [] { Guard::IsNotNullOrWhiteSpace(QStringLiteral(" "), "n", "Own."); },
         Kind::Argument, "Own.", "n"},
        {"IsNotNullOrEmpty null", [] { Guard::IsNotNullOrEmpty(QString(), "path"); }, Kind::ArgumentNull,
         "Must be a valid non-empty string.", "path"},
        {"IsNotNullOrEmpty empty", [] { Guard::IsNotNullOrEmpty(QStringLiteral(""), "path"); }, Kind::Argument,
         "Must be a valid non-empty string.", "path"},
        {"IsTrue without name", [] { Guard::IsTrue(false, "Needs two points."); }, Kind::Argument,
         "Needs two points.", QString()},
        {"IsTrue with name", [] { Guard::IsTrue(false, "Needs two points.", "points"); }, Kind::Argument,
         "Needs two points.", "points"},
        {"IsInRange", [] { Guard::IsInRange(false, "index", "Index out of range."); }, Kind::OutOfRange,
         "Index out of range.", "index"},
        {"IsValid", [] { Guard::IsValid(false, "Not open."); }, Kind::InvalidOperation, "Not open.", QString()},
        {"IsNotNegative", [] { Guard::IsNotNegative(-0.001, "width"); }, Kind::OutOfRange,
         "Cannot be less than zero.", "width", -0.001},
        {"IsPositive unsigned", [] { Guard::IsPositive(0u, "count"); }, Kind::OutOfRange,
         "Must be greater than zero.", "count", 0},
        {"IsPositive signed", [] { Guard::IsPositive(-1, "count"); }, Kind::OutOfRange, "Must be greater than zero.",
         "count", -1},
        {"IsPositive double zero", [] { Guard::IsPositive(0.0, "scale"); }, Kind::OutOfRange,
         "Must be greater than zero.", "scale", 0.0},
        {"IsPositive negative zero", [] { Guard::IsPositive(-0.0, "scale"); }, Kind::OutOfRange,
         "Must be greater than zero.", "scale", -0.0},
        {"IsBetween own message", [] { Guard::IsBetween(11, 5, 10, "page", "Bad page."); }, Kind::OutOfRange,
         "Bad page.", "page", 11},
        {"IsBetween above", [] { Guard::IsBetween(11, 5, 10, "page"); }, Kind::OutOfRange, "Must be between 5 and 10",
         "page", 11},
        {"IsBetween below", [] { Guard::IsBetween(4, 5, 10, "page"); }, Kind::OutOfRange, "Must be between 5 and 10",
         "page", 4},
        {"IsBetween no group separator", [] { Guard::IsBetween(20000, 0, 10000, "size"); }, Kind::OutOfRange,
         "Must be between 0 and 10000", "size", 20000},
        {"IsBetween decimal bounds", [] { Guard::IsBetween(2.5, 0.5, 1.5, "opacity"); }, Kind::OutOfRange,
         "Must be between " + UserNumber(0.5) + " and " + UserNumber(1.5), "opacity", 2.5},
        {"IsBetween float bounds", [] { Guard::IsBetween(2.0f, 0.1f, 1.5f, "opacity"); }, Kind::OutOfRange,
         "Must be between " + UserNumber(0.1) + " and " + UserNumber(1.5), "opacity", 2.0},
        {"IsBetween not-a-number", [] { Guard::IsBetween(NaN, 0.0, 1.0, "opacity"); }, Kind::OutOfRange,
         "Must be between 0 and 1", "opacity", NaN},
        {"IsGreaterThanOrEqualTo", [] { Guard::IsGreaterThanOrEqualTo(-1.0, 0, "radius"); }, Kind::OutOfRange,
         "Must be greater than or equal to 0.", "radius", -1.0},
        {"IsGreaterThanOrEqualTo not-a-number", [] { Guard::IsGreaterThanOrEqualTo(NaN, 0.0, "radius"); },
         Kind::OutOfRange, "Must be greater than or equal to 0.", "radius", NaN},
        {"IsGreaterThanOrEqualTo decimal", [] { Guard::IsGreaterThanOrEqualTo(0.25, 0.75, "gap"); },
         Kind::OutOfRange, "Must be greater than or equal to " + UserNumber(0.75) + ".", "gap", 0.25},
        {"EnsureType absent", [] { Guard::EnsureType<Derived>(static_cast<Base*>(nullptr), "Not a derived."); },
         Kind::Argument, "Not a derived.", QString()},
        {"EnsureType wrong kind", [&] { Guard::EnsureType<Derived>(&plain, "Not a derived."); }, Kind::Argument,
         "Not a derived.", QString()},
        {"IsNotDisposed", [] { Guard::IsNotDisposed(true, "Document"); }, Kind::ObjectDisposed,
         "Cannot perform this operation. Object is already disposed.", "Document"},
        {"absent name and message", [] { Guard::IsTrue(false, nullptr, nullptr); }, Kind::Argument, QString(),
         QString()},
    };
    for (const auto& c : cases)
        ExpectFailure(c);
    // On success the same object comes back typed as Derived.
    EXPECT_EQ(Guard::EnsureType<Derived>(base, "x"), &derived);
}

TEST(GuardTest, PassingChecksRaiseNothing)
{
    int value = 1;
    EXPECT_NO_THROW(Guard::IsNotNull(&value, "value"));
    EXPECT_NO_THROW(Guard::IsNotNullOrWhiteSpace(QStringLiteral(" a "), "s"));
    // Blank text is enough here; only IsNotNullOrWhiteSpace looks at the characters.
    EXPECT_NO_THROW(Guard::IsNotNullOrEmpty(QStringLiteral("   "), "s"));
    EXPECT_NO_THROW(Guard::IsTrue(true, "m"));
    EXPECT_NO_THROW(Guard::IsInRange(true, "n", "m"));
    EXPECT_NO_THROW(Guard::IsValid(true, "m"));
    EXPECT_NO_THROW(Guard::IsNotNegative(0.0, "n"));
    // Negative zero compares equal to zero, so it is not negative, while the table has IsPositive
    // refusing it.
    EXPECT_NO_THROW(Guard::IsNotNegative(-0.0, "n"));
    // NaN passes here and in IsPositive, unlike in IsBetween.
    EXPECT_NO_THROW(Guard::IsNotNegative(NaN, "n"));
    EXPECT_NO_THROW(Guard::IsPositive(1u, "n"));
    EXPECT_NO_THROW(Guard::IsPositive(NaN, "n"));
    // Both bounds belong to the range: 5 and 10 pass, while 4 and 11 fail in the table.
    EXPECT_NO_THROW(Guard::IsBetween(5, 5, 10, "n"));
    EXPECT_NO_THROW(Guard::IsBetween(10, 5, 10, "n"));
    // Value and bound may have different types, here double and int.
    EXPECT_NO_THROW(Guard::IsGreaterThanOrEqualTo(0.0, 0, "n"));
    // NaN counts as equal to NaN, although it fails against the bound 0.0 in the table.
    EXPECT_NO_THROW(Guard::IsGreaterThanOrEqualTo(NaN, NaN, "n"));
    EXPECT_NO_THROW(Guard::IsNotDisposed(false, "o"));
}

TEST(GuardTest, ThreadChecksFollowTheUIThreadRegistry)
{
    // Makes the test's own thread the UI thread; the checks below depend on it.
    UIThreadRegistry::Register();
    // Chosen at compile time, so each build tests only the behaviour it has.
    if constexpr (Guard::ThreadChecksEnabled) {
        EXPECT_NO_THROW(Guard::IsUIThread());
        try {
            Guard::IsBackgroundThread();
            ADD_FAILURE() << "no error raised";
        } catch (const InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), "Operation must be executed in a background thread.");
        }
        // A new thread has an id that is not registered, so it counts as a background thread.
        // Joining at once keeps its checks ahead of the Unregister call.
        std::thread([] {
            try {
                Guard::IsUIThread();
                ADD_FAILURE() << "no error raised";
            } catch (const InvalidOperationException& e) {
                EXPECT_EQ(e.Message(), "Operation must be executed on the UI thread.");
            }
            EXPECT_NO_THROW(Guard::IsBackgroundThread());
        }).join();
    } else {
        // Release builds drop the thread checks.
        EXPECT_NO_THROW(Guard::IsBackgroundThread());
        // Both calls come from the wrong thread on purpose: with the checks dropped, neither may
        // throw.
        std::thread([] { EXPECT_NO_THROW(Guard::IsUIThread()); }).join();
    }
    // Balances the Register call, so that later tests in the same process don't inherit this UI
    // thread.
    UIThreadRegistry::Unregister();
}

} // namespace

} // namespace guard_test
} // namespace Kestrova::Shared::Diagnostics
