// The engine's interface classes, generated from pdf_interface_table.h.
//
// Each interface holds nothing but its virtual operations, declared in slot
// order after its base's, so the vtable slot of an operation is its table
// slot. These are the types the public header names: a handle is a pointer
// to one of them.
#ifndef KESTROVA_PDFSDK_INTERFACES_H
#define KESTROVA_PDFSDK_INTERFACES_H

#include "kestrovapdfsdk.h"
#include "api/pdf_interface_table.h"

#define KV_DECLARE_PURE(I, S, N, R, F, P, A) virtual R N P = 0;
#define KV_DECLARE_ROOT(I) \
  struct I { \
    KV_PDFSDK_OPS_##I(KV_DECLARE_PURE) \
  protected: \
    ~I() = default; \
  };
#define KV_DECLARE_DERIVED(I, B) \
  struct I : B { \
    KV_PDFSDK_OPS_##I(KV_DECLARE_PURE) \
  protected: \
    ~I() = default; \
  };

KV_PDFSDK_INTERFACES(KV_DECLARE_ROOT, KV_DECLARE_DERIVED)

// Slot numbers: each interface's operations count on from its base's, and
// every row of the table must sit in the slot its declaration takes.
#define KV_SLOT_ENUM(I, S, N, R, F, P, A) N,
#define KV_SLOTS_ROOT(I) \
  struct KvSlots_##I { \
    enum : int { kBeforeFirst = -1, KV_PDFSDK_OPS_##I(KV_SLOT_ENUM) kCount }; \
  };
#define KV_SLOTS_DERIVED(I, B) \
  struct KvSlots_##I { \
    enum : int { kBeforeFirst = KvSlots_##B::kCount - 1, KV_PDFSDK_OPS_##I(KV_SLOT_ENUM) kCount }; \
  };
KV_PDFSDK_INTERFACES(KV_SLOTS_ROOT, KV_SLOTS_DERIVED)

#define KV_SLOT_CHECK(I, S, N, R, F, P, A) \
  static_assert(KvSlots_##I::N == S, #I #N " is not declared in slot " #S);
#define KV_SLOT_CHECKS(I, ...) KV_PDFSDK_OPS_##I(KV_SLOT_CHECK)
KV_PDFSDK_INTERFACES(KV_SLOT_CHECKS, KV_SLOT_CHECKS)

#endif // KESTROVA_PDFSDK_INTERFACES_H
