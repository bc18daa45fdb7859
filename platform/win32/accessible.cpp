// What a screen reader hears for a control: the name of its own where it has one (an edit
// by the caption above it, a box by its pin, the diagram by a description), a box's item
// as its value and a box's or a button's role where the system's object lacks them. The
// window answers Active Accessibility's WM_GETOBJECT with the system's standard object for
// its class, wrapped so; UI Automation reads Active Accessibility objects too.
// Not oleacc's dynamic annotation (IAccPropServices::SetHwndPropStr): Wine 8's oleacc
// answers it with E_NOTIMPL, while WM_GETOBJECT works on both.
#include <ole2.h>
// <ole2.h> first: <oleacc.h> needs the COM types.
#include <oleacc.h>

#include <string>

#include "platform/win32/native.hpp"

namespace platform::win32 {

namespace {

// The standard object with another name for the window itself (CHILDID_SELF); everything
// else, a list's items included, is the standard object's. Interfaces other than
// IAccessible (IEnumVARIANT, IOleWindow) are the standard object's too.
class NamedAccessible final : public IAccessible {
 public:
  NamedAccessible(HWND hwnd, IAccessible* standard, std::wstring name)
      : hwnd_(hwnd), standard_(standard), name_(std::move(name)) {}
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return standard_->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF || name_.empty())
      return standard_->get_accName(child, name);
    *name = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* bad_argument) override {
    return standard_->Invoke(id, iid, locale, flags, params, result, exception, bad_argument);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return standard_->get_accChild(child, out);
  }
  // A drop-down list's value is its selected item. Wine 8's standard object for a combo box
  // has no value (S_FALSE); the item's text is what the box shows, so it is answered here.
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    const HRESULT standard = standard_->get_accValue(child, value);
    if (standard == S_OK || value == nullptr || child.vt != VT_I4 || child.lVal != CHILDID_SELF ||
        !is_combo_box())
      return standard;
    SysFreeString(*value);
    std::wstring item(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    item.resize(static_cast<std::size_t>(
        GetWindowTextW(hwnd_, item.data(), static_cast<int>(item.size()))));
    *value = SysAllocStringLen(item.data(), static_cast<UINT>(item.size()));
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return standard_->get_accDescription(child, text);
  }
  // Wine 8's standard objects for a combo box and a push button say only "client"; the
  // window's class says what it is, as Windows' own objects do.
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    const HRESULT standard = standard_->get_accRole(child, role);
    if (standard != S_OK || role == nullptr || child.vt != VT_I4 || child.lVal != CHILDID_SELF ||
        role->vt != VT_I4 || role->lVal != ROLE_SYSTEM_CLIENT)
      return standard;
    if (is_combo_box()) role->lVal = ROLE_SYSTEM_COMBOBOX;
    if (is_push_button()) role->lVal = ROLE_SYSTEM_PUSHBUTTON;
    return standard;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return standard_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  ~NamedAccessible() { standard_->Release(); }

  bool is_class(const wchar_t* name) const {
    wchar_t own[16] = {};
    GetClassNameW(hwnd_, own, 16);
    return lstrcmpiW(own, name) == 0;
  }
  bool is_combo_box() const { return is_class(L"ComboBox"); }
  bool is_push_button() const {
    const auto type = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)) & BS_TYPEMASK;
    return is_class(L"Button") && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
  }

  HWND hwnd_;
  IAccessible* standard_;
  std::wstring name_;
  LONG references_ = 1;
};

}  // namespace

LRESULT accessible_object(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  // The object id arrives in the low 32 bits; OBJID_CLIENT is -4.
  if (static_cast<LONG>(lparam) != OBJID_CLIENT) return 0;
  const NativeWindow* record = record_of(hwnd);
  if (record == nullptr || record->control == nullptr) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&standard))))
    return 0;
  auto* named = new NamedAccessible(hwnd, standard, record->accessible_name);
  // The result holds its own reference until the client has taken the object.
  const LRESULT result = LresultFromObject(__uuidof(IAccessible), wparam, named);
  named->Release();
  return result > 0 ? result : 0;
}

}  // namespace platform::win32
