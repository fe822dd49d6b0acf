#include "KvTesting/CrashStack.h"

#include <gmock/gmock.h>

#include <clocale>
#include <locale>
#include <stdexcept>

int main(int argc, char** argv)
{
    // Take the user's locale as an application would, so the locale run of
    // the tests sees decimal commas wherever code wrongly follows it.
    std::setlocale(LC_ALL, "");
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        // The locale is not installed: the C locale stays.
    }
    Kestrova::Testing::PrintStackOnCrash();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
