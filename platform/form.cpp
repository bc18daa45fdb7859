// What a form keeps the same on every backend: the list of the program's forms and who
// owns whom.
#include "platform/form.hpp"

#include <algorithm>

namespace platform {

namespace {

std::vector<Form*>& all_forms() {
  static std::vector<Form*> forms;  // creation order
  return forms;
}

}  // namespace

void Form::join_forms() { all_forms().push_back(this); }

void Form::leave_forms() {
  auto& forms = all_forms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  for (Form* f : forms) {
    if (f->owner_ == this) f->owner_ = nullptr;
  }
}

std::vector<Form*> Form::owned_forms() const {
  std::vector<Form*> owned;
  for (Form* f : all_forms()) {
    if (f->owner_ == this) owned.push_back(f);
  }
  return owned;
}

}  // namespace platform
