// Default operations for every interface: each fails through the operation
// frame with code 4 ("Method is not implemented.") until a real class
// overrides it. Real classes derive from C<Interface>Base and override what
// they build:
//
//   class CPdfDoc final : public CPdfDocBase {
//       int GetNumPages() override;
//   };
//
// A derived interface's defaults include its base's, so CPdsArrayBase also
// answers the PdsObject operations.
#ifndef KESTROVA_PDFSDK_INTERFACE_DEFAULTS_H
#define KESTROVA_PDFSDK_INTERFACE_DEFAULTS_H

#include "api/pdf_interfaces.h"

template <class... Args>
constexpr void kv_unused(const Args&...) noexcept
{
}

// Raises code 4 under the operation's name.
[[noreturn]] void throw_not_implemented(const char* function);

#define KV_DEFAULT_OP(I, S, N, R, F, P, A) \
  R N P override \
  { \
    kv_unused A; \
    throw_not_implemented("C" #I "::" #N); \
  }
#define KV_DEFAULT_ROOT(I) \
  template <class Interface> \
  struct KvDefault##I : Interface { \
    KV_PDFSDK_OPS_##I(KV_DEFAULT_OP) \
  };
#define KV_DEFAULT_DERIVED(I, B) \
  template <class Interface> \
  struct KvDefault##I : KvDefault##B<Interface> { \
    KV_PDFSDK_OPS_##I(KV_DEFAULT_OP) \
  };
KV_PDFSDK_INTERFACES(KV_DEFAULT_ROOT, KV_DEFAULT_DERIVED)

#define KV_DEFAULT_ALIAS(I, ...) using C##I##Base = KvDefault##I<I>;
KV_PDFSDK_INTERFACES(KV_DEFAULT_ALIAS, KV_DEFAULT_ALIAS)

#endif // KESTROVA_PDFSDK_INTERFACE_DEFAULTS_H
