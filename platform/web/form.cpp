#include "platform/form.hpp"

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <utility>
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

// Keeps a window where it can be reached in the visible part of the page (its rectangle in
// the page's coordinates, the visual viewport's). `whole`: all of the window when it fits,
// else its top left corner; otherwise (after a drag) enough of its caption bar to grab it
// again: its top edge on the screen and 40 px of the bar across.
// clang-format off
EM_JS(void, rc_visible_area, (int* area), {
  const v = window.visualViewport;
  const box = v ? [v.pageLeft, v.pageTop, v.width, v.height]
                : [scrollX, scrollY, document.documentElement.clientWidth, innerHeight];
  for (let i = 0; i < 4; ++i) HEAP32[(area >> 2) + i] = Math.floor(box[i]);
});

// A change of the page's size (the browser's window resized, a phone turned, its keyboard
// shown) calls Module.rc_viewport_changed; a Tab or Shift+Tab with the focus outside every
// window (after a click on the background) calls Module.rc_tab_into_windows, so the
// keyboard reaches the windows again.
EM_JS(void, rc_watch_page, (), {
  addEventListener("resize", () => Module.rc_viewport_changed());
  if (window.visualViewport) visualViewport.addEventListener("resize", () => Module.rc_viewport_changed());
  document.addEventListener("keydown", (event) => {
    if (event.key !== "Tab" || event.ctrlKey || event.altKey || event.defaultPrevented) return;
    const inside = event.target instanceof Element && event.target.closest(".rc-form");
    if (inside) return;
    if (Module.rc_tab_into_windows(!event.shiftKey)) event.preventDefault();
  });
});
// The numbered elements under `root`, and the numbers of those on show and enabled (0 in
// place of the others), in one call each, where embind would take several calls for each
// element: the Tab order is read at every Tab.
EM_JS(int, rc_count_numbered, (emscripten::EM_VAL root), {
  return Emval.toValue(root).querySelectorAll("[data-rc]").length;
});
EM_JS(void, rc_numbers_on_show, (emscripten::EM_VAL root, int* numbers, int count), {
  const all = Emval.toValue(root).querySelectorAll("[data-rc]");
  for (let i = 0; i < count; ++i) {
    const e = all[i];
    const usable = e !== undefined && e.style.display !== "none" && e.disabled !== true;
    HEAP32[(numbers >> 2) + i] = usable ? Number(e.dataset.rc) : 0;
  }
});

// A window's frame and client area placed and sized in one call.
EM_JS(void, rc_place_form, (emscripten::EM_VAL element, emscripten::EM_VAL client, int left,
                            int top, int width, int height, int client_width, int client_height), {
  const style = Emval.toValue(element).style;
  style.left = left + "px";
  style.top = top + "px";
  style.width = width + "px";
  style.height = height + "px";
  const inner = Emval.toValue(client).style;
  inner.width = client_width + "px";
  inner.height = client_height + "px";
});
// clang-format on

namespace {

int g_top_z = 100;
constexpr int kCaptionHeight = 22;
constexpr int kCaptionGrip = 48;

struct Area {
  int left, top, width, height;
};

Area visible_area() {
  int area[4] = {0, 0, 0, 0};
  rc_visible_area(area);
  return {area[0], area[1], area[2], area[3]};
}

void place_form(NativeWindow& n);

void keep_on_screen(NativeWindow& n, bool whole) {
  const Area a = visible_area();
  if (a.width <= 0 || a.height <= 0) return;
  // The size on the screen: a phone's page lays its windows out again (index.html).
  const int width = web::int_of(n.element["offsetWidth"]) > 0
                        ? web::int_of(n.element["offsetWidth"])
                        : n.width + Form::kFrameWidth;
  const int height = web::int_of(n.element["offsetHeight"]) > 0
                         ? web::int_of(n.element["offsetHeight"])
                         : n.height + Form::kFrameHeight;
  int left = n.left, top = n.top;
  if (whole) {
    left = std::max(std::min(left, a.left + a.width - width), a.left);
    top = std::max(std::min(top, a.top + a.height - height), a.top);
  } else {
    left = std::clamp(left, a.left + kCaptionGrip - width, a.left + a.width - kCaptionGrip);
    top = std::clamp(top, a.top, std::max(a.top, a.top + a.height - kCaptionHeight));
  }
  if (left == n.left && top == n.top) return;
  n.left = left;
  n.top = top;
  place_form(n);
}

// The windows of the page on show, with their records.
std::vector<NativeWindow*> forms_on_show() {
  std::vector<NativeWindow*> found;
  const val all = web::document().call<val>("querySelectorAll", std::string(".rc-form[data-rc]"));
  for (int i = 0; i < all["length"].as<int>(); ++i) {
    NativeWindow* n = web::native_of(all[i]);
    if (n != nullptr && n->form != nullptr && n->form->visible()) found.push_back(n);
  }
  return found;
}

void viewport_changed() {
  for (NativeWindow* n : forms_on_show()) keep_on_screen(*n, true);
}

void set_title_and_icon_of_page(const Form& form) {
  // The page is the main window: its title is the caption, as the taskbar entry's is.
  if (form.owner() == nullptr) web::document().set("title", web::js_text(form.caption()));
}

}  // namespace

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
  static void focus_arrived(Form& form) { form.focus_arrived(); }
  static void focus_moved(const val& target, Form& form, NativeWindow* control) {
    Form::focus_moved(web::window_ref(target), &form,
                      control != nullptr ? web::window_ref(control->element) : WindowRef());
  }
  static bool navigation(const Form& form) { return form.navigation_; }
  static std::vector<WindowRef> tab_stops(const Form& form) { return form.tab_stops(); }
  // Tab from outside every window: into the top window on show, to its first control (its
  // last with Shift), or to the window itself when it has no Tab order of its own.
  static bool tab_into_windows(bool forward) {
    NativeWindow* top = nullptr;
    int top_z = -1;
    for (NativeWindow* n : forms_on_show()) {
      const int z = web::int_of(val::global("Number")(n->element["style"]["zIndex"]), 0);
      if (z >= top_z) top = n, top_z = z;
    }
    if (top == nullptr) return false;
    if (top->form->navigation_ && !top->form->tab_stops().empty()) {
      top->form->navigate(forward);
    } else {
      top->form->set_focus();
    }
    return true;
  }
};

namespace {

EMSCRIPTEN_BINDINGS(rc_form_page) {
  emscripten::function("rc_viewport_changed", &viewport_changed);
  emscripten::function("rc_tab_into_windows", &FormEvents::tab_into_windows);
}

}  // namespace

void web::form_shown(Form& form) {
  // Pictures are drawn once their window is on show; one whose file failed to come is
  // asked for again.
  web::retry_awaited_resources();
  const val canvases = form.native()->client.call<val>("querySelectorAll", std::string("canvas"));
  for (int i = 0; i < canvases["length"].as<int>(); ++i) {
    NativeWindow* image = web::native_of(canvases[i]);
    if (image != nullptr && image->repaint) image->repaint();
  }
  // Raised before the check of its place, so that the layout the check reads is the one
  // the focus that follows needs too.
  form.bring_to_front();
  keep_on_screen(*form.native(), true);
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
  web::set_style(n.element, "display", "none");
  val caption = web::make_element("div", "rc-caption", n.element);
  web::make_element("span", "rc-title", caption);
  val close_box = web::make_element("button", "rc-close", caption);
  close_box.set("type", std::string("button"));
  close_box.set("tabIndex", -1);
  close_box.call<void>("setAttribute", std::string("aria-label"), std::string(web::kCloseName));
  n.client = web::make_element("div", "rc-client", n.element);
  n.client.set("tabIndex", -1);
  web::set_attribute(n.element, "role", "dialog");
  if (owner == nullptr) web::toggle_class(n.element, "rc-main", true);
  join_forms();
  static const bool watching = (rc_watch_page(), true);
  (void)watching;

  auto drag = std::make_shared<Drag>();
  n.on_event = [this, drag, caption, close_box](const std::string& type, const val& event) {
    NativeWindow& self = *native();
    if (type == "keydown") {
      const std::string key = web::key_of(event);
      const bool plain = !event["ctrlKey"].isTrue() && !event["altKey"].isTrue();
      if (key == "Tab" && plain && FormEvents::navigation(*this) &&
          !FormEvents::tab_stops(*this).empty()) {
        FormEvents::navigate(*this, !event["shiftKey"].isTrue());
        return true;
      }
      // A window without controls in its Tab order (the information window): Tab goes
      // between the window and its close box, and Escape closes it, as the desktop's Alt+F4
      // does.
      if (key == "Tab" && plain && owner_ != nullptr) {
        const bool on_close_box = web::document()["activeElement"].strictlyEquals(close_box);
        (on_close_box ? self.client : close_box).call<void>("focus");
        return true;
      }
      if (key == "Escape" && owner_ != nullptr) {
        close(false);
        return true;
      }
      return false;
    }
    if (type == "focusin") {
      const val target = event["target"];
      NativeWindow* control = web::native_of(target);
      if (control != nullptr && control->form != nullptr) control = nullptr;
      // The client area taking the focus is the window itself taking it.
      FormEvents::focus_moved(target.strictlyEquals(self.client) ? self.element : target, *this,
                              control);
      const val from = event["relatedTarget"];
      const bool from_outside = from.isNull() || !self.element.call<bool>("contains", from);
      if (from_outside) {
        // The window itself got the focus: it goes on to the remembered control.
        if (control == nullptr) {
          FormEvents::focus_arrived(*this);
        } else if (focus_received) {
          focus_received();
        }
      }
      return false;
    }
    if (type == "mousedown") {
      // A press where no control takes the focus (the window's face, a label, a panel)
      // leaves the focus on the window's control, as a desktop window does; into a window
      // without the focus it brings the focus to the control the window remembers.
      const NativeWindow* under = web::native_of(event["target"]);
      if (under == nullptr || under->tab_stop) return false;
      if (!self.element.call<bool>("contains", web::document()["activeElement"]))
        self.client.call<void>("focus");
      return true;
    }
    if (type == "pointerdown") {
      bring_to_front();
      if (!caption.call<bool>("contains", event["target"]) ||
          close_box.call<bool>("contains", event["target"]) || web::int_of(event["button"]) != 0)
        return false;
      drag->on = true;
      drag->pointer_x = web::int_of(event["clientX"]);
      drag->pointer_y = web::int_of(event["clientY"]);
      drag->left = self.left;
      drag->top = self.top;
      caption.call<void>("setPointerCapture", event["pointerId"]);
      return true;
    }
    if (type == "pointermove") {
      if (!drag->on) return false;
      self.left = drag->left + web::int_of(event["clientX"], drag->pointer_x) - drag->pointer_x;
      self.top = drag->top + web::int_of(event["clientY"], drag->pointer_y) - drag->pointer_y;
      place_form(self);
      keep_on_screen(self, false);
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
  for (const char* type : {"keydown", "focusin", "pointerdown", "mousedown", "click"})
    web::listen(n, type);
  for (const char* type : {"pointermove", "pointerup", "pointercancel"})
    web::listen(n, caption, type);
}

Form::~Form() {
  // The windows it owns go with it, as a desktop window's owned windows do: their elements
  // leave the page, and their controls read as not visible.
  std::vector<Form*> owned = owned_forms();
  while (!owned.empty()) {
    Form* f = owned.back();
    owned.pop_back();
    f->native()->element.call<void>("remove");
    for (Form* g : f->owned_forms()) owned.push_back(g);
  }
  leave_forms();
}

void Form::set_border_style(BorderStyle style) { border_style_ = style; }

void Form::set_caption(std::string_view cp1251_text) {
  web::set_text(native()->element.call<val>("querySelector", std::string(".rc-title")),
                cp1251_text);
  web::set_attribute(native()->element, "aria-label", cp1251_text);
  set_title_and_icon_of_page(*this);
}

std::string Form::caption() const {
  return web::cp1251_text(
      native()->element.call<val>("querySelector", std::string(".rc-title"))["textContent"]);
}

namespace {

Icon& favicon_to_show() {
  static Icon icon;
  return icon;
}

void show_favicon() {
  const Icon icon = std::exchange(favicon_to_show(), Icon());
  if (icon.empty()) return;
  val link = web::document().call<val>("querySelector", std::string("link[rel=icon]"));
  if (link.isNull()) link = web::make_element("link", "", web::document()["head"]);
  link.set("rel", std::string("icon"));
  link.set("href", icon.native()->get().call<val>("toDataURL", std::string("image/png")));
}

EMSCRIPTEN_BINDINGS(rc_form) { emscripten::function("rc_show_favicon", &show_favicon); }

}  // namespace

void Form::set_icon(const Icon& icon) {
  // The page's one icon is the main window's: the favicon. Encoding its PNG waits until the
  // page has shown itself, so that it is no part of the main window's making.
  if (owner_ != nullptr || icon.empty()) return;
  const bool planned = !favicon_to_show().empty();
  favicon_to_show() = icon;
  if (!planned) web::when_idle("rc_show_favicon");
}

void Form::set_opacity(uint8_t alpha) { native()->element["style"].set("opacity", alpha / 255.0); }

// A page has no minimised or maximised windows: the state is kept as normal.
void Form::set_window_state(WindowState) {}

namespace {

void place_form(NativeWindow& n) {
  // The main window centred on a viewport narrower than itself (a phone's 390 px against
  // its 545) would start left of the page, where no scrolling reaches: its client area is
  // kept on the page, and the page scrolls to the rest.
  const bool main = n.form != nullptr && n.form->owner() == nullptr;
  const int left = main ? std::max(n.left, -3) : n.left;
  const int top = main ? std::max(n.top, -22) : n.top;
  rc_place_form(n.element.as_handle(), n.client.as_handle(), left, top, n.width + Form::kFrameWidth,
                n.height + Form::kFrameHeight, n.width, n.height);
  // A docked status bar keeps to the client area's bottom edge and width, as the desktop's
  // bar follows its window's size.
  const val docked = n.client.call<val>("querySelectorAll", std::string(":scope > .rc-docked"));
  for (int i = 0; i < docked["length"].as<int>(); ++i) {
    NativeWindow* bar = web::native_of(docked[i]);
    if (bar == nullptr) continue;
    bar->left = 0;
    bar->top = n.height - bar->height;
    bar->width = n.width;
    web::place(*bar);
  }
}

}  // namespace

void Form::set_position(int left, int top) {
  native()->left = left;
  native()->top = top;
  place_form(*native());
  // A window on show is kept where it can be reached (one being shown is, in form_shown).
  if (visible()) keep_on_screen(*native(), true);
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

void Form::bring_to_front() {
  // Raised among the windows of its owner only: the windows it owns go up with it and stay
  // above it, as owned windows do on the desktop.
  web::set_style(native()->element, "zIndex", std::to_string(++g_top_z));
  for (Form* owned : owned_forms()) owned->bring_to_front();
}

void Form::set_focus() {
  if (navigation_ && !remembered_focus().empty()) {
    restore_focus();
    return;
  }
  // A window with no control to focus (the information window) takes the focus itself.
  native()->client.call<void>("focus");
}

std::vector<WindowRef> Form::tab_stops() const {
  std::vector<NativeWindow*> found;
  std::vector<int> numbers(
      static_cast<std::size_t>(rc_count_numbered(native()->client.as_handle())));
  rc_numbers_on_show(native()->client.as_handle(), numbers.data(),
                     static_cast<int>(numbers.size()));
  for (const int number : numbers) {
    NativeWindow* control = number != 0 ? web::native_of(number) : nullptr;
    if (control == nullptr || control->form != nullptr || !control->tab_stop) continue;
    found.push_back(control);
  }
  std::sort(found.begin(), found.end(),
            [](const NativeWindow* a, const NativeWindow* b) { return a->number < b->number; });
  std::vector<WindowRef> order;
  for (const NativeWindow* control : found) order.push_back(web::window_ref(control->element));
  return order;
}

WindowRef Form::focused_control() {
  const NativeWindow* control = web::native_of(web::document()["activeElement"]);
  return control != nullptr && control->form == nullptr ? web::window_ref(control->element)
                                                        : WindowRef();
}

void Form::focus_control(const WindowRef& control, FocusReason) {
  if (!control.empty()) control.impl()->element.call<void>("focus");
}

}  // namespace platform
