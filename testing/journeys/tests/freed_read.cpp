// A program that reads memory it has freed and then ends as if nothing
// happened: what the journeys' harness must still report.
#include <cstdio>

int main(int argc, char**)
{
    int* values = new int[4]{1, 2, 3, 4};
    delete[] values;
    // argc keeps the read from being folded away.
    std::printf("%d\n", values[argc % 4]);
    return 0;
}
