// Late-bound automation: members found by name through GetIDsOfNames and called through
// IDispatch::Invoke, with COM's conventions (arguments in reverse order, property puts
// with the DISPID_PROPERTYPUT named argument, VARIANT_TRUE as -1). Every failure throws a
// TextError with the server's own text (EXCEPINFO) or the system's text for the code.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <initializer_list>
#include <string>

namespace qv::forms {

// Initialises COM as a single-threaded apartment for its lifetime. A thread that already
// runs in another apartment (RPC_E_CHANGED_MODE) carries on in it; only what was
// initialised here is uninitialised.
class TComApartment {
 public:
  TComApartment();
  ~TComApartment();
  TComApartment(const TComApartment&) = delete;
  TComApartment& operator=(const TComApartment&) = delete;

 private:
  bool FInitialised = false;
};

// One argument of a call; implicit, so that a call's arguments are written as values.
class TDispatchArg {
 public:
  TDispatchArg(int aValue);
  TDispatchArg(bool aValue);
  TDispatchArg(const wchar_t* aValue);
  // Fills a VARIANT that the caller clears.
  void ToVariant(VARIANT& aVariant) const;

 private:
  VARTYPE FType;
  int FInt = 0;
  bool FBool = false;
  const wchar_t* FText = nullptr;
};

using TDispatchArgs = std::initializer_list<TDispatchArg>;

// An owned IDispatch reference.
class TDispatch {
 public:
  TDispatch() = default;
  explicit TDispatch(IDispatch* aAdopted) : F(aAdopted) {}
  ~TDispatch();
  TDispatch(TDispatch&& aOther) noexcept;
  TDispatch& operator=(TDispatch&& aOther) noexcept;
  TDispatch(const TDispatch&) = delete;
  TDispatch& operator=(const TDispatch&) = delete;

  explicit operator bool() const { return F != nullptr; }

  // A property that is an object (DISPATCH_PROPERTYGET).
  TDispatch Get(const wchar_t* aName) const;
  // A property read as an integer.
  long GetInteger(const wchar_t* aName) const;
  // An indexed member such as Cells(r, c), which may be a method or a property
  // (DISPATCH_METHOD | DISPATCH_PROPERTYGET).
  TDispatch Item(const wchar_t* aName, TDispatchArgs aArgs) const;
  // A method whose result is an object.
  TDispatch CallForObject(const wchar_t* aName, TDispatchArgs aArgs = {}) const;
  // A method called for its effect; its result is not asked for.
  void Call(const wchar_t* aName, TDispatchArgs aArgs = {}) const;
  void Put(const wchar_t* aName, const TDispatchArg& aValue) const;

 private:
  // Returns the result in aResult when it is not null.
  void Invoke(const wchar_t* aName, WORD aFlags, TDispatchArgs aArgs, VARIANT* aResult) const;
  static TDispatch ObjectOf(VARIANT& aResult, const wchar_t* aName);

  IDispatch* F = nullptr;
};

// A new instance of the server registered under aProgId, created in process or as a
// local server, whichever is registered. Throws when it cannot be started; an empty
// object when what started is no automation object.
TDispatch StartAutomationServer(const wchar_t* aProgId, const std::u16string& aProgramName);

}  // namespace qv::forms
