#include "event_module.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

#include "codes/formats.hpp"

namespace cli {

void load_event_module() {
  // Found from the executable's own place, so that a build tree and any install prefix
  // work without a search path.
  std::string self(4096, '\0');
  const ssize_t size = ::readlink("/proc/self/exe", self.data(), self.size());
  if (size <= 0 || static_cast<std::size_t>(size) >= self.size()) return;
  self.resize(static_cast<std::size_t>(size));
  const std::string folder = self.substr(0, self.rfind('/') + 1);
  for (const std::string& place : {folder + RC_EVENT_MODULE_DIR "/", folder}) {
    void* module = ::dlopen((place + RC_EVENT_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) continue;
    if (void* reader = ::dlsym(module, "rc_read_event_fields")) {
      codes::use_event_fields_reader(reinterpret_cast<RcEventFieldsReader>(reader));
      return;
    }
    ::dlclose(module);
  }
}

}  // namespace cli
