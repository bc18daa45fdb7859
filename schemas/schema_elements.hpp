#pragma once
// What every schema does with its elements: each one is made into its slot and named at
// once, and the schema frees them in exactly the reverse order of their making (its
// destructor calls free_in_reverse).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SchemaElements {
 public:
  SchemaElements() = default;
  SchemaElements(const SchemaElements&) = delete;
  SchemaElements& operator=(const SchemaElements&) = delete;

 protected:
  ~SchemaElements() = default;

  // Puts a new element into its slot, names it and notes it for free_in_reverse.
  template <class Element, class... Args>
  Element& add(std::unique_ptr<Element>& slot, std::string name, Args&&... args) {
    slot = std::make_unique<Element>(std::forward<Args>(args)...);
    slot->set_name(std::move(name));
    made_.push_back([&slot] { slot.reset(); });
    return *slot;
  }

  // Frees the elements, the last made first.
  void free_in_reverse() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) (*it)();
    made_.clear();
  }

 private:
  std::vector<std::function<void()>> made_;
};
