// An in-process automation server that stands in for Word and Excel in the export tests.
// Every object answers every member: a call that asks for a result gets a new object (or,
// for "HWnd", the number set by the test); each call is written to the record as
//   #<object> <get|call|get|call|put> <Member>[(<args>)][ = <value>][ -> #<object>]
// with the arguments in their written order, so a server-side view of what the client
// sent is what the tests compare.
#include <windows.h>

#include <oaidl.h>
#include <oleauto.h>

#include <algorithm>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "tests/unit/ui/export_test_server.h"

// COM objects are destroyed by their own Release, never through a base pointer.
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace {

// The one state shared by the factories, the objects and the exported functions. Names and Calls
// run in parallel: a name's index plus one is its DISPID, so the two must grow together.
struct TServerState {
  std::vector<std::wstring> Log;
  std::vector<std::wstring> Names;  // DISPID - 1
  std::vector<int> Calls;           // per name, how often it was invoked
  int NextObject = 1;
  struct TFailure {
    std::wstring Member;
    // Counts from 1, over the calls of that member on any object since the last reset.
    int Occurrence;
  };
  std::vector<TFailure> Failures;
  int HWnd = 0;
  bool NoDispatch = false;
};

TServerState& State() {
  // Built on first use, so it does not depend on the order in which the module's globals are
  // initialized.
  static TServerState state;
  return state;
}

std::wstring Number(long aValue) {
  return std::to_wstring(aValue);
}

// A null pointer, which is a valid empty BSTR, gives an empty text. Escaping line breaks keeps
// each call on one line, as the reader splits the record at them.
std::wstring Escaped(const wchar_t* aText) {
  std::wstring text;
  for (; aText != nullptr && *aText != L'\0'; ++aText) {
    if (*aText == L'\r')
      text += L"\\r";
    else if (*aText == L'\n')
      text += L"\\n";
    else if (*aText == L'\t')
      text += L"\\t";
    else
      text += *aText;
  }
  return text;
}

// Only the types with a case of their own are written by value; others appear by type number, so
// an unexpected type shows up in the comparison.
std::wstring Format(const VARIANT& aValue) {
  switch (aValue.vt) {
    case VT_I4:
      return Number(aValue.lVal);
    case VT_BOOL:
      // VARIANT_TRUE is -1, not 1. A client that passes 1 is recorded as "bool(1)" and does not
      // pass for true.
      if (aValue.boolVal == VARIANT_TRUE)
        return L"true";
      if (aValue.boolVal == VARIANT_FALSE)
        return L"false";
      return L"bool(" + Number(aValue.boolVal) + L")";
    case VT_BSTR:
      return L"\"" + Escaped(aValue.bstrVal) + L"\"";
    default:
      return L"vt(" + Number(aValue.vt) + L")";
  }
}

std::wstring ClipboardText() {
  std::wstring text = L"<none>";
  if (!OpenClipboard(nullptr))
    return L"<closed>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Copied while the memory is locked; the handle belongs to the clipboard and must not be
      // freed here.
      text = Escaped(chars);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Only the exact occurrence fails: with "Bold#2" the first Bold succeeds, the second fails and a
// third would succeed again.
bool Fails(const std::wstring& aName, int aOccurrence) {
  for (const TServerState::TFailure& failure : State().Failures) {
    if (_wcsicmp(failure.Member.c_str(), aName.c_str()) == 0 && failure.Occurrence == aOccurrence)
      return true;
  }
  return false;
}

// An object starts with no references, so whoever creates it must call AddRef before handing it
// out or releasing it. It knows only its number; names, counts and the record are in the shared
// state.
class TRecordingObject final : public IDispatch {
 public:
  explicit TRecordingObject(int aId) : FId(aId) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID aIid, void** aObject) override {
    if (aObject == nullptr)
      return E_POINTER;
    // A plain object still answers for IUnknown, so it can be created, but it cannot be used for
    // automation.
    if (IsEqualIID(aIid, IID_IUnknown) || (IsEqualIID(aIid, IID_IDispatch) && !FPlain)) {
      *aObject = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *aObject = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local, because the member is gone once the object has deleted itself.
    const ULONG left = --FReferences;
    if (left == 0)
      delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* aCount) override {
    *aCount = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

  // Never reports an unknown name: a new one is appended and gets the next DISPID, the first being
  // 1. The table is shared, so a name has the same DISPID on each object, whatever its case.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* aNames, UINT aCount, LCID,
                                          DISPID* aIds) override {
    TServerState& state = State();
    for (UINT i = 0; i < aCount; ++i) {
      aIds[i] = DISPID_UNKNOWN;
      for (std::size_t n = 0; n < state.Names.size(); ++n) {
        if (_wcsicmp(state.Names[n].c_str(), aNames[i]) == 0)
          aIds[i] = static_cast<DISPID>(n + 1);
      }
      if (aIds[i] == DISPID_UNKNOWN) {
        state.Names.emplace_back(aNames[i]);
        state.Calls.push_back(0);
        aIds[i] = static_cast<DISPID>(state.Names.size());
      }
    }
    return S_OK;
  }

  // Builds the record line step by step, decides on failure, then creates the result. The line is
  // stored only at the end, once its outcome is known.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID aId, REFIID, LCID, WORD aFlags, DISPPARAMS* aParams,
                                   VARIANT* aResult, EXCEPINFO* aException,
                                   UINT* aArgError) override {
    (void)aArgError;
    TServerState& state = State();
    if (aId < 1 || static_cast<std::size_t>(aId) > state.Names.size())
      return DISP_E_MEMBERNOTFOUND;
    const std::wstring& name = state.Names[static_cast<std::size_t>(aId - 1)];
    // Counted per name and not per object, which is how the Bold of the second heading can be
    // addressed as "Bold#2". Calls that fail count too.
    const int occurrence = ++state.Calls[static_cast<std::size_t>(aId - 1)];

    std::wstring kind;
    if (aFlags == DISPATCH_PROPERTYGET)
      kind = L"get";
    else if (aFlags == DISPATCH_METHOD)
      kind = L"call";
    else if (aFlags == (DISPATCH_METHOD | DISPATCH_PROPERTYGET))
      kind = L"get|call";
    else if (aFlags == DISPATCH_PROPERTYPUT)
      kind = L"put";
    else
      kind = L"flags(" + Number(aFlags) + L")";

    std::wstring line = L"#" + Number(FId) + L" " + kind + L" " + name;
    const UINT named = aParams != nullptr ? aParams->cNamedArgs : 0;
    const UINT count = aParams != nullptr ? aParams->cArgs : 0;
    if (aFlags & DISPATCH_PROPERTYPUT) {
      // Automation requires the new value of a property put to be a named argument with the id
      // DISPID_PROPERTYPUT; a call without it is marked in the record.
      const bool namedPut = named == 1 && aParams->rgdispidNamedArgs != nullptr &&
                            aParams->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
      if (!namedPut || count != 1)
        line += L" (without the named put argument)";
      if (count >= 1)
        line += L" = " + Format(aParams->rgvarg[0]);
    } else if (count > 0) {
      // The last argument comes first in rgvarg.
      line += L"(";
      // Walks backwards to restore the written order: for Cells(1, 2) rgvarg holds 2, then 1, and
      // the loop starts at index 1. Named arguments occupy the first places and are left out.
      for (UINT i = count; i > named; --i) {
        line += Format(aParams->rgvarg[i - 1]);
        if (i - 1 > named)
          line += L", ";
      }
      line += L")";
    }
    if (_wcsicmp(name.c_str(), L"Paste") == 0)
      line += L" [clipboard: " + ClipboardText() + L"]";

    // Checked before a result is made, so a failing call uses up no object number.
    if (Fails(name, occurrence)) {
      state.Log.push_back(line + L" !failed");
      if (aException == nullptr)
        return E_FAIL;
      *aException = EXCEPINFO{};
      // DISP_E_EXCEPTION tells the caller to read these fields; the caller then owns both strings
      // and frees them.
      aException->scode = E_FAIL;
      aException->bstrSource = SysAllocString(L"Export test server");
      aException->bstrDescription =
          SysAllocString((L"The test server failed at " + name + L".").c_str());
      return DISP_E_EXCEPTION;
    }

    // A null result pointer means the client wants no result, so no object is created and the line
    // gets no arrow.
    if (aResult != nullptr) {
      VariantInit(aResult);
      if (_wcsicmp(name.c_str(), L"HWnd") == 0) {
        aResult->vt = VT_I4;
        aResult->lVal = state.HWnd;
        line += L" -> " + Number(state.HWnd);
      } else {
        auto* object = new (std::nothrow) TRecordingObject(state.NextObject++);
        if (object == nullptr)
          return E_OUTOFMEMORY;
        // Raises the count from 0 to 1, the reference that passes to the caller with the result.
        object->AddRef();
        aResult->vt = VT_DISPATCH;
        aResult->pdispVal = object;
        line += L" -> #" + Number(object->FId);
      }
    }
    state.Log.push_back(line);
    return S_OK;
  }

  int FId;
  // Set by the factory before the object is first queried; objects returned by Invoke keep the
  // default.
  bool FPlain = false;

 private:
  ULONG FReferences = 0;
};

// Creates the application object, the root of a sequence. One factory serves each program, and the
// two differ only in the name written to the record.
class TApplicationFactory final : public IClassFactory {
 public:
  explicit TApplicationFactory(const wchar_t* aProgId) : FProgId(aProgId) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID aIid, void** aObject) override {
    if (IsEqualIID(aIid, IID_IUnknown) || IsEqualIID(aIid, IID_IClassFactory)) {
      *aObject = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *aObject = nullptr;
    return E_NOINTERFACE;
  }
  // Static objects: counting is not needed.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* aOuter, REFIID aIid, void** aObject) override {
    *aObject = nullptr;
    if (aOuter != nullptr)
      return CLASS_E_NOAGGREGATION;
    TServerState& state = State();
    auto* application = new (std::nothrow) TRecordingObject(state.NextObject++);
    if (application == nullptr)
      return E_OUTOFMEMORY;
    // Must precede the query below, which is where a plain object refuses IDispatch.
    application->FPlain = state.NoDispatch;
    state.Log.push_back(L"create " + std::wstring(FProgId) + L" -> #" + Number(application->FId));
    // Holds the object during the query. On success the count goes 1, 2, 1 and the caller keeps
    // one reference; on refusal it goes from 1 to 0 and the object deletes itself.
    application->AddRef();
    const HRESULT result = application->QueryInterface(aIid, aObject);
    application->Release();
    return result;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  const wchar_t* FProgId;
};

TApplicationFactory gWordFactory(L"Word.Application");
TApplicationFactory gExcelFactory(L"Excel.Application");

}  // namespace

extern "C" {

void ExportTestServerReset(const wchar_t* aFailures, int aHWnd, int aNoDispatch);
int ExportTestServerLog(wchar_t* aBuffer, int aCapacity);

STDAPI DllGetClassObject(REFCLSID aClsid, REFIID aIid, void** aObject) {
  if (IsEqualCLSID(aClsid, qv::test::kTestWordClsid))
    return gWordFactory.QueryInterface(aIid, aObject);
  if (IsEqualCLSID(aClsid, qv::test::kTestExcelClsid))
    return gExcelFactory.QueryInterface(aIid, aObject);
  *aObject = nullptr;
  return CLASS_E_CLASSNOTAVAILABLE;
}

// The record must outlive every object: the test reads it afterwards.
STDAPI DllCanUnloadNow() {
  return S_FALSE;
}

// aFailures lists members separated by semicolons, each with an optional "#" and occurrence:
// "Paste;Close;Quit" fails the first call of each, "Bold#2" the second Bold. Null means no
// failures.
void ExportTestServerReset(const wchar_t* aFailures, int aHWnd, int aNoDispatch) {
  TServerState& state = State();
  state.Log.clear();
  // The counts restart but the names stay, so a DISPID that a client already looked up keeps its
  // meaning.
  state.Calls.assign(state.Names.size(), 0);
  state.NextObject = 1;
  state.Failures.clear();
  std::wstring failures = aFailures != nullptr ? aFailures : L"";
  while (!failures.empty()) {
    // Without a semicolon find returns npos, which the minimum turns into the length of the rest.
    const std::size_t end = std::min(failures.find(L';'), failures.size());
    std::wstring failure = failures.substr(0, end);
    // Removes the separator too, if there is one: "Paste;Close" loses 6 characters, the remaining
    // "Close" 5, which ends the loop.
    failures.erase(0, end == failures.size() ? end : end + 1);
    int occurrence = 1;
    if (const std::size_t hash = failure.find(L'#'); hash != std::wstring::npos) {
      occurrence = std::stoi(failure.substr(hash + 1));
      failure.erase(hash);
    }
    if (!failure.empty())
      state.Failures.push_back({failure, occurrence});
  }
  state.HWnd = aHWnd;
  state.NoDispatch = aNoDispatch != 0;
}

// Returns the full length without the terminator, even when the buffer is missing or too small, so
// a caller can ask for the size first.
int ExportTestServerLog(wchar_t* aBuffer, int aCapacity) {
  std::wstring text;
  for (const std::wstring& line : State().Log)
    text += line + L"\n";
  if (aBuffer != nullptr && aCapacity > 0) {
    // One place is kept for the terminator, so a capacity of 1 yields an empty string.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(aCapacity - 1));
    text.copy(aBuffer, n);
    aBuffer[n] = L'\0';
  }
  return static_cast<int>(text.size());
}

}  // extern "C"
