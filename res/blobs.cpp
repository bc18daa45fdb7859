// The generated resource files, linked in as read-only data. The assembler copies each
// file verbatim (.incbin), so the 1 MB diagram costs no compile time; each blob gets a
// begin and an end symbol that resources.cpp turns into a span.

#include "res/blobs.hpp"

#if defined(__wasm__)
// WebAssembly objects want a section of their own per blob and the size of each symbol.
#define RC_RES_BLOB(symbol, file)                   \
  asm(".section .rodata." #symbol                   \
      ",\"\",@\n"                                   \
      ".balign 16\n"                                \
      ".globl " #symbol                             \
      "\n"                                          \
      ".type " #symbol ",@object\n" #symbol         \
      ":\n"                                         \
      ".incbin \"" file                             \
      "\"\n"                                        \
      ".globl " #symbol "_end\n" #symbol            \
      "_end:\n"                                     \
      ".size " #symbol ", " #symbol "_end-" #symbol \
      "\n"                                          \
      ".size " #symbol                              \
      "_end, 0\n"                                   \
      ".text\n");
#else
#define RC_RES_BLOB(symbol, file)            \
  asm(".pushsection .rodata\n"               \
      ".balign 16\n"                         \
      ".globl " #symbol                      \
      "\n"                                   \
      ".type " #symbol ", @object\n" #symbol \
      ":\n"                                  \
      ".incbin \"" file                      \
      "\"\n"                                 \
      ".globl " #symbol "_end\n" #symbol     \
      "_end:\n"                              \
      ".popsection\n");
#endif

RC_RES_BLOB(rc_res_icon_image, RC_RES_FILE_ICON_IMAGE)
RC_RES_BLOB(rc_res_icon0_group, RC_RES_FILE_ICON0)
RC_RES_BLOB(rc_res_icon1_group, RC_RES_FILE_ICON1)
#if !RC_RES_BITMAP0_APART
RC_RES_BLOB(rc_res_bitmap0, RC_RES_FILE_BITMAP0)
#endif
RC_RES_BLOB(rc_res_manifest, RC_RES_FILE_MANIFEST)
#if RC_RES_WITH_TEXT
RC_RES_BLOB(rc_res_text, RC_RES_FILE_TEXT)
#endif
