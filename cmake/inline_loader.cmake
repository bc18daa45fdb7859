# Writes the page: the hand-written index.html with the linker's loader put inside it in
# place of its <script src>, so the page needs one request fewer before the module can
# start (the loader came in 50 to 60 ms after the page on two busy cores, with the .wasm
# already on its way). cmake -DPAGE=... -DLOADER=... -DOUTPUT=... -P inline_loader.cmake
file(READ "${PAGE}" page)
file(READ "${LOADER}" loader)
get_filename_component(loader_name "${LOADER}" NAME)
set(tag "<script src=\"${loader_name}\"></script>")
string(FIND "${page}" "${tag}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no ${tag}")
endif()
# Inside <script> only "</script" would end the loader early.
string(TOLOWER "${loader}" lower)
string(FIND "${lower}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${LOADER} holds \"</script\" and cannot go inside the page")
endif()
string(REPLACE "${tag}" "<script>\n${loader}</script>" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
