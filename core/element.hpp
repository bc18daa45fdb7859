#pragma once
// TPLElement: the root of every element kind. Schemas own their elements through it, and
// it carries the instance name so that tests can watch the order of destruction.

#include <string>

class TPLElement {
 public:
  TPLElement() = default;
  TPLElement(const TPLElement&) = delete;
  TPLElement& operator=(const TPLElement&) = delete;
  virtual ~TPLElement();

  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& name() const { return name_; }

  // Called from every element's destructor while it is set; tests hook it.
  static inline void (*destroy_observer)(const TPLElement& element) = nullptr;

 private:
  std::string name_;
};
