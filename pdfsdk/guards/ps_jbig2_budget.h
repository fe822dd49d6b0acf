#pragma once

#include <cstddef>

// Every JBIG2 decoder MuPDF starts (a page's, or the globals shared by
// pages) gets a memory budget of its own: its symbols, regions and page
// bitmap together stay below kJbig2DecoderBudget, and an allocation past it
// fails, so MuPDF drops the image with a memory error. A few hundred hostile
// bytes can otherwise declare symbols of gigapixels, each decoded pixel by
// pixel for minutes, under MuPDF's per-block limit.
//
// Linked with --wrap=jbig2_ctx_new_imp, --wrap=jbig2_ctx_free and
// --wrap=jbig2_global_ctx_free (kv_mupdf and the kit do).
namespace ps_jbig2 {

// 64 MiB: a page of a quarter gigapixel at one bit a pixel (some 16000
// pixels square, a large drawing scanned at 400 dpi) beside a region
// bitmap as large.
constexpr std::size_t kJbig2DecoderBudget = std::size_t{64} << 20;

} // namespace ps_jbig2
