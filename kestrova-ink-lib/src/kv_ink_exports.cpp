#include "kestrova-ink-lib.h"

struct KvInk {
};

extern "C" KvInk* GetKvInk(void)
{
    static KvInk root;
    return &root;
}
