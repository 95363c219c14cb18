/*
 * Calls members of automation objects by name. StartAutomationServer yields the first TDispatch,
 * and Get, Item and CallForObject lead from one object to the next. Each of these member calls
 * goes through Invoke, which looks up the name, converts the arguments and turns a failed result
 * into a TextError; ObjectOf then moves the returned reference into a new TDispatch. COM has to be
 * initialised on the thread first and stay so until the last TDispatch is released, so a
 * TComApartment must be declared before them.
 */
#include "ui/win32/office_export_dispatch.h"

#include <oleauto.h>

#include <utility>
#include <vector>

#include "common/text_error.h"
#include "platform/win32/system_error_text.h"

namespace qv::forms {

namespace {

// A null pointer gives an empty text, which lets ErrorTextOf pass a description the server never
// set.
std::u16string FromWide(const wchar_t* aText) {
  std::u16string text;
  for (; aText != nullptr && *aText != L'\0'; ++aText)
    text += static_cast<char16_t>(*aText);
  return text;
}

// The system's text for a result code; Wine has none for some of COM's own codes.
std::u16string ResultText(HRESULT aResult) {
  switch (aResult) {
    case CO_E_CLASSSTRING:
      return u"Invalid class string (the program is not installed).";
    case REGDB_E_CLASSNOTREG:
      return u"Class not registered.";
    default:
      return platform::SystemErrorText(static_cast<DWORD>(aResult));
  }
}

// The server's description of a DISP_E_EXCEPTION, or the system's text for the code.
std::u16string ErrorTextOf(HRESULT aResult, EXCEPINFO& aInfo) {
  std::u16string text;
  HRESULT code = aResult;
  if (aResult == DISP_E_EXCEPTION) {
    // A server may put off filling in the strings until asked, so this call has to come before the
    // description is read.
    if (aInfo.pfnDeferredFillIn != nullptr)
      aInfo.pfnDeferredFillIn(&aInfo);
    text = FromWide(aInfo.bstrDescription);
    // The server's own code says more than the general DISP_E_EXCEPTION, which stays only when
    // scode is 0.
    if (aInfo.scode != 0)
      code = aInfo.scode;
  }
  // The caller of Invoke owns these strings. They are freed once the description has been copied,
  // so an EXCEPINFO may pass through here only once; null strings are allowed.
  SysFreeString(aInfo.bstrSource);
  SysFreeString(aInfo.bstrDescription);
  SysFreeString(aInfo.bstrHelpFile);
  if (text.empty())
    text = ResultText(code);
  return text;
}

// Without an EXCEPINFO an empty one takes its place, and the text then comes from the result code.
[[noreturn]] void Fail(HRESULT aResult, EXCEPINFO* aInfo = nullptr) {
  EXCEPINFO empty{};
  throw TextError(ErrorTextOf(aResult, aInfo != nullptr ? *aInfo : empty));
}

// Owns the arguments of one call. All are initialised at once, so if converting one of them
// throws, the destructor can clear the filled and the unfilled alike.
class TVariants {
 public:
  explicit TVariants(std::size_t aCount) : F(aCount) {
    for (VARIANT& v : F)
      VariantInit(&v);
  }
  ~TVariants() {
    for (VARIANT& v : F)
      VariantClear(&v);
  }
  TVariants(const TVariants&) = delete;
  TVariants& operator=(const TVariants&) = delete;
  VARIANT* Data() { return F.empty() ? nullptr : F.data(); }
  VARIANT& operator[](std::size_t aIndex) { return F[aIndex]; }

 private:
  std::vector<VARIANT> F;
};

}  // namespace

TComApartment::TComApartment() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (SUCCEEDED(result))
    FInitialised = true;  // S_FALSE too: every successful call is matched
  else if (result != RPC_E_CHANGED_MODE)
    throw TextError(platform::SystemErrorText(static_cast<DWORD>(result)));
}

TComApartment::~TComApartment() {
  if (FInitialised)
    CoUninitialize();
}

TDispatchArg::TDispatchArg(int aValue) : FType(VT_I4), FInt(aValue) {}
TDispatchArg::TDispatchArg(bool aValue) : FType(VT_BOOL), FBool(aValue) {}
// Only the pointer is kept, so the text must outlive the call it is passed to.
TDispatchArg::TDispatchArg(const wchar_t* aValue) : FType(VT_BSTR), FText(aValue) {}

// Clears aVariant before filling it, so it must have been initialised.
void TDispatchArg::ToVariant(VARIANT& aVariant) const {
  VariantClear(&aVariant);
  aVariant.vt = FType;
  switch (FType) {
    case VT_I4:
      aVariant.lVal = FInt;
      break;
    case VT_BOOL:
      aVariant.boolVal = FBool ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    default:
      aVariant.bstrVal = SysAllocString(FText);
      // A null BSTR stands for an empty string, so null is a failure only when there was text to
      // copy. The type is then reset, leaving the VARIANT with nothing to free.
      if (aVariant.bstrVal == nullptr && FText != nullptr && *FText != L'\0') {
        aVariant.vt = VT_EMPTY;
        throw TextError(platform::SystemErrorText(static_cast<DWORD>(E_OUTOFMEMORY)));
      }
      break;
  }
}

TDispatch::~TDispatch() {
  if (F != nullptr)
    F->Release();
}

TDispatch::TDispatch(TDispatch&& aOther) noexcept : F(std::exchange(aOther.F, nullptr)) {}

TDispatch& TDispatch::operator=(TDispatch&& aOther) noexcept {
  // Without this check, assigning an object to itself would release its reference and then keep
  // the pointer.
  if (this != &aOther) {
    if (F != nullptr)
      F->Release();
    F = std::exchange(aOther.F, nullptr);
  }
  return *this;
}

// Throws on an empty object, on an unknown name and on a failed call alike, so callers carry on
// only after success.
void TDispatch::Invoke(const wchar_t* aName, WORD aFlags, TDispatchArgs aArgs,
                       VARIANT* aResult) const {
  if (F == nullptr)
    throw TextError(u"No automation object.");
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR name = const_cast<LPOLESTR>(aName);
  HRESULT result = F->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(result))
    Fail(result);

  // COM takes the arguments last first.
  TVariants arguments(aArgs.size());
  // Filled from the back: the arguments {2, 1} are stored as 1, then 2.
  std::size_t i = aArgs.size();
  for (const TDispatchArg& arg : aArgs)
    arg.ToVariant(arguments[--i]);
  DISPID namedPut = DISPID_PROPERTYPUT;
  DISPPARAMS parameters{arguments.Data(), nullptr, static_cast<UINT>(aArgs.size()), 0};
  // The name applies to the first stored argument, which for Put is the only one, the new value.
  if (aFlags & DISPATCH_PROPERTYPUT) {
    parameters.rgdispidNamedArgs = &namedPut;
    parameters.cNamedArgs = 1;
  }
  // Zeroed, so that a server that fails without filling it in leaves null strings for ErrorTextOf.
  EXCEPINFO info{};
  UINT wrongArgument = 0;
  result = F->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, aFlags, &parameters, aResult, &info,
                     &wrongArgument);
  if (FAILED(result))
    Fail(result, &info);
}

// Takes the object out of aResult and leaves aResult cleared, whether it returns or throws.
TDispatch TDispatch::ObjectOf(VARIANT& aResult, const wchar_t* aName) {
  IDispatch* object = nullptr;
  if (aResult.vt == VT_DISPATCH) {
    object = std::exchange(aResult.pdispVal, nullptr);
    // The reference now belongs to object; marking the VARIANT empty keeps VariantClear from
    // releasing it.
    aResult.vt = VT_EMPTY;
  } else if (aResult.vt == VT_UNKNOWN && aResult.punkVal != nullptr) {
    // QueryInterface adds a reference of its own, so clearing the VARIANT below releases just the
    // original one.
    aResult.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
  }
  VariantClear(&aResult);
  if (object == nullptr)
    throw TextError(u"The automation server gave no object for \"" + FromWide(aName) + u"\".");
  return TDispatch(object);
}

TDispatch TDispatch::Get(const wchar_t* aName) const {
  VARIANT result;
  VariantInit(&result);
  Invoke(aName, DISPATCH_PROPERTYGET, {}, &result);
  return ObjectOf(result, aName);
}

long TDispatch::GetInteger(const wchar_t* aName) const {
  VARIANT result;
  VariantInit(&result);
  Invoke(aName, DISPATCH_PROPERTYGET, {}, &result);
  // Converted in place, so a number the server returns as a double is accepted too. The value is
  // read before the VARIANT is cleared, and Fail comes last because it throws.
  const HRESULT converted = VariantChangeType(&result, &result, 0, VT_I4);
  const long value = SUCCEEDED(converted) ? result.lVal : 0;
  VariantClear(&result);
  if (FAILED(converted))
    Fail(converted);
  return value;
}

TDispatch TDispatch::Item(const wchar_t* aName, TDispatchArgs aArgs) const {
  VARIANT result;
  VariantInit(&result);
  Invoke(aName, DISPATCH_METHOD | DISPATCH_PROPERTYGET, aArgs, &result);
  return ObjectOf(result, aName);
}

TDispatch TDispatch::CallForObject(const wchar_t* aName, TDispatchArgs aArgs) const {
  VARIANT result;
  VariantInit(&result);
  Invoke(aName, DISPATCH_METHOD, aArgs, &result);
  return ObjectOf(result, aName);
}

void TDispatch::Call(const wchar_t* aName, TDispatchArgs aArgs) const {
  Invoke(aName, DISPATCH_METHOD, aArgs, nullptr);
}

void TDispatch::Put(const wchar_t* aName, const TDispatchArg& aValue) const {
  Invoke(aName, DISPATCH_PROPERTYPUT, {aValue}, nullptr);
}

TDispatch StartAutomationServer(const wchar_t* aProgId, const std::u16string& aProgramName) {
  // Always throws, so the code after a call to it runs only on success.
  const auto fail = [&](HRESULT aResult) {
    throw TextError(aProgramName + u" cannot be started (" + FromWide(aProgId) + u"): " +
                    ResultText(aResult));
  };
  CLSID clsid{};
  HRESULT result = CLSIDFromProgID(aProgId, &clsid);
  if (FAILED(result))
    fail(result);
  IUnknown* unknown = nullptr;
  // IUnknown is asked for first, which tells a server that cannot start, an error, from one
  // without IDispatch, which gives an empty object.
  result = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IUnknown,
                            reinterpret_cast<void**>(&unknown));
  if (FAILED(result) || unknown == nullptr)
    fail(FAILED(result) ? result : E_NOINTERFACE);
  IDispatch* dispatch = nullptr;
  if (FAILED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
    dispatch = nullptr;
  // dispatch holds its own reference, which the returned TDispatch adopts without adding another.
  unknown->Release();
  return TDispatch(dispatch);
}

}  // namespace qv::forms
