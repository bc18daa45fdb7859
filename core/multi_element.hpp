#pragma once
// Sub-schema containers. A TPLMultiElement holds one instance of a generated sub-schema
// class (derived from TClassMultiBase), made through a factory, and makes the sub-schema's
// points look like its own: `input k` and `data output k` lead inside through the inner
// end TPLEditMulti, whose `output j` and `data input j` lead back out. Neither end copies
// records, and both mark unconnected reads, so the reader's own fallback applies.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/element.hpp"
#include "core/link.hpp"

namespace platform {
class Control;  // the window the sub-schema's windows belong to; never used here
}

struct TData;
class TPLMultiElement;
class TPLEditMulti;

// Base of every generated sub-schema class. The container that made an instance owns it;
// a sub-schema with windows puts them in the container's parent window.
class TClassMultiBase {
 public:
  TClassMultiBase() = default;
  TClassMultiBase(const TClassMultiBase&) = delete;
  TClassMultiBase& operator=(const TClassMultiBase&) = delete;
  virtual ~TClassMultiBase() = default;

  TPLElement* own_window = nullptr;  // the sub-schema's window element, if it has one
  TPLEditMulti* inner_end = nullptr;
};

// Creates a sub-schema instance for `container`, its inner end wired to it.
using SubSchemaFactory = std::unique_ptr<TClassMultiBase> (*)(TPLMultiElement& container);

class TPLMultiElement : public TPLElement {
 public:
  explicit TPLMultiElement(platform::Control* parent_window) : parent_window_(parent_window) {}
  ~TPLMultiElement() override;

  bool create_on_first_use = false;
  std::vector<Link> outputs;      // output events `output j`
  std::vector<Link> data_inputs;  // data inputs `data input j`

  // Stores the factory; without `create on first use` the instance is made at once.
  void set_factory(SubSchemaFactory factory);
  void ensure_instance();

  void input(TData& record, uint16_t k);        // input points `input k`
  void data_output(TData& record, uint16_t k);  // data outputs `data output k`

  // Empty until the instance is made.
  TPLEditMulti* inner_end() const { return instance_ != nullptr ? instance_->inner_end : nullptr; }
  platform::Control* parent_window() const { return parent_window_; }

 private:
  std::unique_ptr<TClassMultiBase> instance_;
  SubSchemaFactory factory_ = nullptr;
  platform::Control* parent_window_;
};

class TPLEditMulti : public TPLElement {
 public:
  TPLEditMulti(std::size_t container_inputs, std::size_t container_data_outputs)
      : to_inside(container_inputs), data_sources(container_data_outputs) {}

  TPLMultiElement* container = nullptr;
  // The instance this end belongs to, for reaching its elements; the container owns it.
  TClassMultiBase* sub_schema = nullptr;
  std::vector<Link> to_inside;     // what the container's `input k` triggers inside
  std::vector<Link> data_sources;  // where the container's `data output k` is read inside

  void output(TData& record, uint16_t j);      // input points `output j`
  void data_input(TData& record, uint16_t j);  // data outputs `data input j`
};
