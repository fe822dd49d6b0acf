# Flags shared by every target of the project.

# ccache with a base_dir hands the compiler source paths relative to the
# build directory; both spellings map to the repository root.
file(RELATIVE_PATH kv_source_from_build ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
string(REGEX REPLACE "/$" "" kv_source_from_build "${kv_source_from_build}")

add_compile_options(
  -Wall -Wextra -Wpedantic
  -Wno-missing-field-initializers
  # Source locations in logs and exceptions read relative to the repository.
  -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=
  -fmacro-prefix-map=${kv_source_from_build}/=
)

if(KV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

option(KV_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
if(KV_SANITIZE_THREAD)
  if(KV_SANITIZE)
    message(FATAL_ERROR "KV_SANITIZE and KV_SANITIZE_THREAD cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Hidden by default: each shared library exports only its version script.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
