/*
 * Gives the geometry tests printers for failure messages, comparisons within a tolerance, and a
 * default locale that lasts for one scope. GoogleTest finds the PrintTo overloads by
 * argument-dependent lookup, so they must stay in the namespace of the types they print.
 */
#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <ostream>

namespace Kestrova::Shared::Types::Geometry {

// Readable failures.
inline void PrintTo(Point2D point, std::ostream* os)
{
    *os << '(' << point.X() << ", " << point.Y() << ')';
}

inline void PrintTo(const Rectangle2D& r, std::ostream* os)
{
    *os << '(' << r.MinX() << ", " << r.MinY() << ", " << r.MaxX() << ", " << r.MaxY() << ')';
}

inline void PrintTo(const Line2D& line, std::ostream* os)
{
    // Delegates to the point overload, so both ends read the same as single points do.
    PrintTo(line.Point1(), os);
    *os << " => ";
    PrintTo(line.Point2(), os);
}

namespace Testing {

inline constexpr double Tolerance = 1e-9;

// Returning an AssertionResult lets EXPECT_TRUE report both values and the tolerance, where a bool
// would only print false.
inline ::testing::AssertionResult Near(Point2D actual, Point2D expected, double tolerance = Tolerance)
{
    if (actual.EqualTo(expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '(' << actual.X() << ", " << actual.Y() << ") is not within " << tolerance
                                         << " of (" << expected.X() << ", " << expected.Y() << ')';
}

inline ::testing::AssertionResult Near(const Rectangle2D& actual, const Rectangle2D& expected,
                                       double tolerance = Tolerance)
{
    if (actual.Equals(expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '(' << actual.MinX() << ", " << actual.MinY() << ", " << actual.MaxX()
                                         << ", " << actual.MaxY() << ") is not within " << tolerance << " of ("
                                         << expected.MinX() << ", " << expected.MinY() << ", " << expected.MaxX()
                                         << ", " << expected.MaxY() << ')';
}

// The user's number format for the scope of a test.
class ScopedDefaultLocale
{
public:
    // A default-constructed QLocale is the current default. It is saved in the initialiser, before
    // the body replaces it; the other order would save the new locale.
    explicit ScopedDefaultLocale(const QLocale& locale) : _saved(QLocale()) { QLocale::setDefault(locale); }
    // The default is shared by the whole process. Nested scopes must end in reverse order, as
    // local objects do, for the first locale to return.
    ~ScopedDefaultLocale() { QLocale::setDefault(_saved); }
    // A copy would restore the saved locale a second time, possibly in the middle of another
    // scope.
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

private:
    QLocale _saved;
};

inline QLocale English()
{
    // The territory is fixed as well, so the number format does not depend on the machine.
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

inline QLocale German()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

} // namespace Testing
} // namespace Kestrova::Shared::Types::Geometry
