#include "platform/form.hpp"

#include <algorithm>
#include <vector>

#include "platform/loop.hpp"
#include "platform/picture.hpp"
#include "platform/web/native.hpp"

using emscripten::val;

namespace platform {

bool WindowRef::empty() const {
  return impl_ == nullptr || impl_->element.isUndefined() ||
         !impl_->element["isConnected"].isTrue();
}

bool operator==(const WindowRef& a, const WindowRef& b) {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  return a.impl()->element.strictlyEquals(b.impl()->element);
}

WindowRef WindowRef::of(const Control& control) {
  return web::window_ref(control.native()->element);
}

namespace {

WindowRef& last_focused() {
  static WindowRef ref;
  return ref;
}

int g_top_z = 100;

bool shown(const NativeWindow& native) {
  return native.element["style"]["display"].as<std::string>() != "none";
}

// The form's controls that take part in Tab navigation, in creation order.
std::vector<NativeWindow*> tab_order(const NativeWindow& form) {
  std::vector<NativeWindow*> order;
  const val found = form.client.call<val>("querySelectorAll", std::string("[data-rc]"));
  const int n = found["length"].as<int>();
  for (int i = 0; i < n; ++i) {
    NativeWindow* control = web::native_of(found[i]);
    if (control == nullptr || control->form != nullptr || !control->tab_stop || !shown(*control) ||
        control->element["disabled"].isTrue())
      continue;
    order.push_back(control);
  }
  std::sort(order.begin(), order.end(),
            [](const NativeWindow* a, const NativeWindow* b) { return a->number < b->number; });
  return order;
}

NativeWindow* focused_control() { return web::native_of(web::document()["activeElement"]); }

void set_title_and_icon_of_page(const Form& form) {
  // The page is the main window: its title is the caption, as the taskbar entry's is.
  if (form.owner() == nullptr) web::document().set("title", web::js_text(form.caption()));
}

}  // namespace

WindowRef last_focused_window() { return last_focused(); }

void WindowRef::post_activate() const {
  if (!impl_) return;
  post([impl = impl_] {
    const val element = impl->element;
    if (!element["isConnected"].isTrue()) return;
    NativeWindow* native = web::native_of(element);
    if (native == nullptr) return;
    // Only a window on show can be activated.
    for (val e = element; !e.isNull(); e = e["parentElement"]) {
      if (e["style"]["display"].as<std::string>() == "none") return;
    }
    element.call<void>("focus");
  });
}

// The page's events handed to the form's private handlers.
struct FormEvents {
  static void handle_show(Form& form) { form.handle_show(); }
  static void navigate(Form& form, bool forward) { form.navigate(forward); }
  static void restore_focus(Form& form) { form.restore_focus(); }
  static void activated(Form& form) { form.activated(); }
  static void remember(Form& form, NativeWindow* control) {
    form.remembered_ = web::window_ref(control->element);
  }
  static bool navigation(const Form& form) { return form.navigation_; }
};

void web::form_shown(Form& form) {
  // Pictures are drawn once their window is on show.
  const val canvases = form.native()->client.call<val>("querySelectorAll", std::string("canvas"));
  for (int i = 0; i < canvases["length"].as<int>(); ++i) {
    NativeWindow* image = web::native_of(canvases[i]);
    if (image != nullptr && image->repaint) image->repaint();
  }
  FormEvents::handle_show(form);
}

namespace {

// Moving the window by its caption bar: the pointer is captured, so the moves keep coming
// when it leaves the caption.
struct Drag {
  bool on = false;
  int pointer_x = 0, pointer_y = 0, left = 0, top = 0;
};

}  // namespace

Form::Form(Form* owner)
    : Control(web::adopt(web::make_element("div", "rc-form", web::document()["body"]), nullptr)),
      owner_(owner) {
  NativeWindow& n = *native();
  n.form = this;
  n.element["style"].set("display", std::string("none"));
  val caption = web::make_element("div", "rc-caption", n.element);
  web::make_element("span", "rc-title", caption);
  val close_box = web::make_element("button", "rc-close", caption);
  close_box.set("type", std::string("button"));
  close_box.set("tabIndex", -1);
  close_box.call<void>("setAttribute", std::string("aria-label"), std::string("Close"));
  n.client = web::make_element("div", "rc-client", n.element);
  n.client.set("tabIndex", -1);
  n.element.call<void>("setAttribute", std::string("role"), std::string("dialog"));
  if (owner == nullptr) n.element["classList"].call<void>("add", std::string("rc-main"));
  join_forms();

  auto drag = std::make_shared<Drag>();
  n.on_event = [this, drag, caption, close_box](const std::string& type, const val& event) {
    NativeWindow& self = *native();
    if (type == "keydown") {
      const std::string key = event["key"].as<std::string>();
      if (key == "Tab" && FormEvents::navigation(*this) && !event["ctrlKey"].isTrue() &&
          !event["altKey"].isTrue()) {
        FormEvents::navigate(*this, !event["shiftKey"].isTrue());
        return true;
      }
      return false;
    }
    if (type == "focusin") {
      const val target = event["target"];
      last_focused() = web::window_ref(target);
      NativeWindow* control = web::native_of(target);
      if (control != nullptr && control->form == nullptr) FormEvents::remember(*this, control);
      const val from = event["relatedTarget"];
      const bool from_outside = from.isNull() || !self.element.call<bool>("contains", from);
      if (from_outside) {
        // The window itself got the focus: it goes on to the remembered control.
        if ((control == nullptr || control->form != nullptr) && FormEvents::navigation(*this))
          FormEvents::restore_focus(*this);
        if (focus_received) focus_received();
      }
      return false;
    }
    if (type == "pointerdown") {
      bring_to_front();
      if (!caption.call<bool>("contains", event["target"]) ||
          close_box.call<bool>("contains", event["target"]) || event["button"].as<int>() != 0)
        return false;
      drag->on = true;
      drag->pointer_x = event["clientX"].as<int>();
      drag->pointer_y = event["clientY"].as<int>();
      drag->left = self.left;
      drag->top = self.top;
      caption.call<void>("setPointerCapture", event["pointerId"]);
      return true;
    }
    if (type == "pointermove") {
      if (!drag->on) return false;
      set_position(drag->left + event["clientX"].as<int>() - drag->pointer_x,
                   drag->top + event["clientY"].as<int>() - drag->pointer_y);
      return true;
    }
    if (type == "pointerup" || type == "pointercancel") {
      drag->on = false;
      return false;
    }
    if (type == "click" && close_box.call<bool>("contains", event["target"])) {
      close(false);
      return true;
    }
    return false;
  };
  for (const char* type : {"keydown", "focusin", "pointerdown", "click"}) web::listen(n, type);
  for (const char* type : {"pointermove", "pointerup", "pointercancel"})
    web::listen(n, caption, type);
}

Form::~Form() { leave_forms(); }

void Form::set_border_style(int style) { border_style_ = style; }

void Form::set_caption(std::string_view cp1251_text) {
  native()
      ->element.call<val>("querySelector", std::string(".rc-title"))
      .set("textContent", web::js_text(cp1251_text));
  native()->element.call<void>("setAttribute", std::string("aria-label"),
                               web::js_text(cp1251_text));
  set_title_and_icon_of_page(*this);
}

std::string Form::caption() const {
  return web::cp1251_text(
      native()->element.call<val>("querySelector", std::string(".rc-title"))["textContent"]);
}

void Form::set_icon(const Icon& icon) {
  // The page's one icon is the main window's: the favicon.
  if (owner_ != nullptr || icon.empty()) return;
  val link = web::document().call<val>("querySelector", std::string("link[rel=icon]"));
  if (link.isNull()) link = web::make_element("link", "", web::document()["head"]);
  link.set("rel", std::string("icon"));
  link.set("href", icon.native()->get().call<val>("toDataURL", std::string("image/png")));
}

void Form::set_opacity(uint8_t alpha) { native()->element["style"].set("opacity", alpha / 255.0); }

// A page has no minimised or maximised windows: the state is kept as normal.
void Form::set_window_state(int) {}

namespace {

void place_form(NativeWindow& n) {
  val style = n.element["style"];
  // The main window centred on a viewport narrower than itself (a phone's 390 px against
  // its 545) would start left of the page, where no scrolling reaches: its client area is
  // kept on the page, and the page scrolls to the rest.
  const bool main = n.form != nullptr && n.form->owner() == nullptr;
  const int left = main ? std::max(n.left, -3) : n.left;
  const int top = main ? std::max(n.top, -22) : n.top;
  style.set("left", std::to_string(left) + "px");
  style.set("top", std::to_string(top) + "px");
  style.set("width", std::to_string(n.width + Form::kFrameWidth) + "px");
  style.set("height", std::to_string(n.height + Form::kFrameHeight) + "px");
  val client = n.client["style"];
  client.set("width", std::to_string(n.width) + "px");
  client.set("height", std::to_string(n.height) + "px");
}

}  // namespace

void Form::set_position(int left, int top) {
  native()->left = left;
  native()->top = top;
  place_form(*native());
}

void Form::set_size(int width, int height) {
  // 0 keeps the current value.
  set_client_size(width != 0 ? std::max(0, width - kFrameWidth) : client_width(),
                  height != 0 ? std::max(0, height - kFrameHeight) : client_height());
}

void Form::set_client_size(int width, int height) {
  native()->width = width;
  native()->height = height;
  place_form(*native());
}

int Form::left() const { return native()->left; }
int Form::top() const { return native()->top; }
int Form::width() const { return native()->width + kFrameWidth; }
int Form::height() const { return native()->height + kFrameHeight; }
int Form::client_width() const { return native()->width; }
int Form::client_height() const { return native()->height; }

// The page draws the classic frame itself, so the nominal one is the real one.
Form::FrameExtents Form::frame_extents() const { return {3, 22, 3, 3}; }

void Form::bring_to_front() { native()->element["style"].set("zIndex", ++g_top_z); }

void Form::set_focus() {
  if (navigation_ && !remembered_focus().empty()) {
    restore_focus();
    return;
  }
  // A window with no control to focus (the information window) takes the focus itself.
  native()->client.call<void>("focus");
}

void Form::close(bool forced) {
  if (close_requested) {
    close_requested(forced);
  } else {
    set_visible(false);
  }
}

void Form::enable_keyboard_navigation() { navigation_ = true; }

void Form::navigate(bool forward) {
  const std::vector<NativeWindow*> order = tab_order(*native());
  if (order.empty()) return;
  const auto current = std::find(order.begin(), order.end(), focused_control());
  const std::size_t n = order.size();
  std::size_t next;
  if (current == order.end()) {
    next = forward ? 0 : n - 1;
  } else {
    const auto at = static_cast<std::size_t>(current - order.begin());
    next = forward ? (at + 1) % n : (at + n - 1) % n;
  }
  order[next]->element.call<void>("focus");
}

WindowRef Form::remembered_focus() const {
  const std::vector<NativeWindow*> order = tab_order(*native());
  for (NativeWindow* control : order) {
    if (!remembered_.empty() && remembered_.impl()->element.strictlyEquals(control->element))
      return remembered_;
  }
  // Nothing had the focus yet: the first tab-stop control created.
  return order.empty() ? WindowRef() : web::window_ref(order.front()->element);
}

void Form::restore_focus() {
  const WindowRef target = remembered_focus();
  if (target.empty()) return;
  if (!target.impl()->element.strictlyEquals(web::document()["activeElement"]))
    target.impl()->element.call<void>("focus");
}

void Form::activated() {
  if (navigation_) restore_focus();
}

void Form::handle_show() {
  bring_to_front();
  if (!shown_before_) {
    shown_before_ = true;
    if (first_shown) first_shown();
  }
  if (shown) shown();
}

}  // namespace platform
