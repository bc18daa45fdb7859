#include "core/element.hpp"

// Reports the element while its name is still readable.
TPLElement::~TPLElement() {
  if (destroy_observer != nullptr) destroy_observer(*this);
}
