// The 622 exported functions: each runs its operation's frame and forwards
// to the handle's virtual operation. Their prototypes are the public
// header's; a signature that differs from the table does not compile.
#include "api/pdf_api_frame.h"
#include "api/pdf_interfaces.h"

#define KV_UNPAREN(...) __VA_ARGS__
#define KV_CALL(M, ...) M(__VA_ARGS__)
#define KV_SELF_PARAMS(I, ...) (I* self __VA_OPT__(, ) __VA_ARGS__)

#define KV_EXPORT_OP(I, S, N, R, F, P, A) \
  extern "C" KV_PDFSDK_EXPORT R I##N KV_CALL(KV_SELF_PARAMS, I, KV_UNPAREN P) \
  { \
    return api_call<R, ApiFrame::F>([&]() -> R { return self->N A; }); \
  }
#define KV_EXPORT_OPS(I, ...) KV_PDFSDK_OPS_##I(KV_EXPORT_OP)

KV_PDFSDK_INTERFACES(KV_EXPORT_OPS, KV_EXPORT_OPS)

#undef KV_EXPORT_OPS
#undef KV_EXPORT_OP
#undef KV_SELF_PARAMS
#undef KV_CALL
#undef KV_UNPAREN
