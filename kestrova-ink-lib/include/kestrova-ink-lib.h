/* kestrova-ink-lib: ink geometry's flat interface.
 *
 * Failed calls return 0 (null, false) and leave an error type to read with
 * KvInkGetErrorType.  Usable from C and C++.
 */
#ifndef KESTROVA_INK_LIB_H
#define KESTROVA_INK_LIB_H

#if defined(KV_INK_BUILDING)
#define KV_INK_EXPORT __attribute__((visibility("default")))
#else
#define KV_INK_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KvInk KvInk;

/* The library's root; always the same object. */
KV_INK_EXPORT KvInk* GetKvInk(void);

#ifdef __cplusplus
}
#endif

#endif /* KESTROVA_INK_LIB_H */
