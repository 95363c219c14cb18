// What a host sees of the built plug-in: the DLL from the product folder, loaded with
// LoadLibrary, every export by name and by ordinal, stdcall stack balance, the
// declaration record byte by byte, and the structured exception that carries errors.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/shared_messages.h"
#include "tests/support/test_paths.h"
#include "tools/hostlib/plugin_error_guard.h"
#include "tools/hostlib/plugin_library.h"
#include "tools/hostlib/stack_checked_call.h"
#include "tools/hostlib/synthetic_input.h"

namespace qv {
namespace {

std::filesystem::path PluginPath() {
  return test::ProductDir() / "QuarvelQASpellerH_en_GB.dll";
}

// A null module handle yields the path of the running test executable; the throwing plug-in is
// expected beside it, not in the product folder.
std::filesystem::path ThrowingPluginPath() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::filesystem::path(self).parent_path() / "throwing_plugin.dll";
}

// One stack slot of the checked call is 32 bits wide, so a pointer survives this conversion only
// in a 32-bit process.
std::uint32_t Arg(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// With __cdecl the caller removes the arguments, which makes this the counterexample to the
// stdcall exports.
extern "C" int __cdecl CallerCleansUp(int a, int b) {
  return a + b;
}

// Closes (Cancel) every review window the calling thread shows, as soon as it is idle,
// until it is destroyed.
class TReviewCloser {
 public:
  // The thread id is taken in the capture, which is evaluated on the constructing thread; inside
  // the lambda body the same call would return the closer's own id and no review window would be
  // found.
  TReviewCloser()
      : FThread([this, thread = GetCurrentThreadId()] {
          while (!FDone) {
            const HWND form = host::FindThreadForm(thread);
            // The message is posted, not sent, so this thread never waits for the window's thread
            // and can still notice FDone. A window that stays open gets another WM_CLOSE on the
            // next round.
            if (form != nullptr && host::WindowIdleCount(form) > 0)
              PostMessageW(form, WM_CLOSE, 0, 0);
            Sleep(20);
          }
        }) {}
  ~TReviewCloser() {
    // The flag has to be set before the join, or the loop would never end. The join is needed
    // because destroying a joinable std::thread terminates the process.
    FDone = true;
    FThread.join();
  }
  // The running lambda holds this object's address, so the object must stay where it was built.
  TReviewCloser(const TReviewCloser&) = delete;
  TReviewCloser& operator=(const TReviewCloser&) = delete;

 private:
  // Declared before FThread so that it is initialised before the thread starts reading it.
  std::atomic<bool> FDone{false};
  std::thread FThread;
};

// Proves that the checker can see an imbalance, which gives the zeros expected from the exports
// their meaning. Two 4-byte arguments left behind read as -8, while the result 2 + 3 = 5 still
// comes through.
TEST(StackCheckedCall, DetectsACalleeThatLeavesItsArgumentsBehind) {
  const std::uint32_t args[2] = {2, 3};
  std::uint32_t result = 0;
  EXPECT_EQ(
      qv_call_with_stack_check(reinterpret_cast<const void*>(&CallerCleansUp), args, 2, &result),
      -8);
  EXPECT_EQ(result, 5u);
}

class PluginDllTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plugin_.Load(PluginPath())) << plugin_.error(); }
  const host::PluginExports& api() const { return plugin_.exports(); }
  host::PluginLibrary plugin_;
};

TEST_F(PluginDllTest, ExportsEveryFunctionByNameAndByOrdinal) {
  for (const auto& entry : host::kExportNames) {
    const FARPROC byName = GetProcAddress(plugin_.module(), entry.name);
    // MAKEINTRESOURCEA packs the ordinal into the pointer argument, which is how GetProcAddress
    // tells an ordinal from a name.
    const FARPROC byOrdinal = GetProcAddress(plugin_.module(), MAKEINTRESOURCEA(entry.ordinal));
    ASSERT_NE(byName, nullptr) << entry.name;
    EXPECT_EQ(byName, byOrdinal) << entry.name;
  }
  // Decorated names are not exported.
  EXPECT_EQ(GetProcAddress(plugin_.module(), "GetDeclareName@0"), nullptr);
  // The suffix is the argument size: the function number and the five segment fields make 6 slots
  // of 4 bytes, 24 in all.
  EXPECT_EQ(GetProcAddress(plugin_.module(), "_ProcessSegment@24"), nullptr);
}

TEST_F(PluginDllTest, EveryExportRemovesItsOwnArgumentsFromTheStack) {
  const char config[] = "QuarvelPlugin.test.xml";
  const TQASegmentInfo segment{"source", "target", nullptr, nullptr, 7};
  // The segment is passed by value, so on the stack it takes five slots of its own. Copying it
  // into five 32-bit words lets ProcessSegment be called with a flat list of six arguments.
  std::uint32_t record[5];
  std::memcpy(record, &segment, sizeof record);
  // The order matters: the segment and result calls stand between ProcessBegin and ProcessEnd, so
  // they are exercised inside a run.
  const struct {
    const char* name;
    std::vector<std::uint32_t> args;
  } calls[] = {
      {"GetDeclareName", {}},
      {"GetDeclareInfo", {}},
      {"GetFirstFunction", {}},
      {"GetNextFunction", {}},
      {"GetFunctionName", {1}},
      {"SetConfigFile", {Arg(config)}},
      {"ProcessBegin", {1, 0}},
      {"ProcessSegment", {1, record[0], record[1], record[2], record[3], record[4]}},
      {"GetFirstResult", {1}},
      {"GetNextResult", {1}},
      {"ProcessEnd", {1}},
  };
  // GetFirstResult shows the review window.
  const TReviewCloser closer;
  for (const auto& call : calls) {
    const void* function =
        reinterpret_cast<const void*>(GetProcAddress(plugin_.module(), call.name));
    ASSERT_NE(function, nullptr) << call.name;
    std::uint32_t result = 0;
    const std::int32_t moved = qv_call_with_stack_check(
        function, call.args.data(), static_cast<std::int32_t>(call.args.size()), &result);
    // Zero means that the callee popped exactly what was pushed; the difference is reported in
    // bytes.
    EXPECT_EQ(moved, 0) << call.name << " left the stack " << moved << " bytes off";
  }
}

TEST_F(PluginDllTest, DeclarationRecordHasExactlyTheDocumentedBytes) {
  // Starting from zeros means that unused text space and padding are compared too, so stray bytes
  // after a string fail the test.
  std::vector<unsigned char> expected(1040, 0);
  // Writes each UTF-16 unit low byte first without a terminator. The first text has 13 units and
  // fills bytes 2 to 27; the zeros after it end the string.
  auto put = [&](std::size_t offset, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      expected[offset + 2 * i] = static_cast<unsigned char>(text[i] & 0xFF);
      expected[offset + 2 * i + 1] = static_cast<unsigned char>(text[i] >> 8);
    }
  };
  put(2, u"Spell checker");
  put(514, u"Spelling, spell check");
  // True is stored with all bits set in its four bytes, so a plain 1 would not match.
  std::memset(&expected[1036], 0xFF, 4);  // AllowsAnsi true; AllowsUnicode stays 0

  const auto* info = reinterpret_cast<const unsigned char*>(api().GetDeclareInfo());
  ASSERT_NE(info, nullptr);
  const std::vector<unsigned char> actual(info, info + 1040);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(std::u16string(api().GetDeclareName()), u"Spellcheck");
}

TEST_F(PluginDllTest, EnumeratesOneFunction) {
  EXPECT_EQ(api().GetFirstFunction(), 1);
  EXPECT_EQ(api().GetNextFunction(), 0);
  // Asked again after the end, the enumeration has to stay at 0 and not start over.
  EXPECT_EQ(api().GetNextFunction(), 0);
  EXPECT_STREQ(api().GetFunctionName(1), "English (United Kingdom)");
}

TEST_F(PluginDllTest, AnswersInvalidFunctionNumbersSafely) {
  const TQASegmentInfo segment{nullptr, nullptr, nullptr, nullptr, 1};
  // The one valid number is 1, so these are its two neighbours and a negative value.
  for (std::int32_t n : {0, 2, -1}) {
    const char* name = api().GetFunctionName(n);
    ASSERT_NE(name, nullptr);
    // An unknown number gives an empty string instead of null, so a host can read the name without
    // checking the pointer.
    EXPECT_STREQ(name, "");
    EXPECT_EQ(api().ProcessSegment(n, segment), nullptr);
    EXPECT_EQ(api().GetFirstResult(n), nullptr);
    EXPECT_EQ(api().GetNextResult(n), nullptr);
    // These two return nothing to compare; the check is that they come back without raising an
    // error.
    api().ProcessBegin(n, nullptr);
    api().ProcessEnd(n);
  }
}

// A host may call the run's exports in any order: outside a run they store nothing and
// give no result, and nothing reaches the host as an error or an access violation.
TEST_F(PluginDllTest, RunCallsOutsideARunGiveNoResultInEveryOrder) {
  const auto& exports = api();
  const TQASegmentInfo segment{"teh", "teh", nullptr, nullptr, 3};
  // Uses the valid function number 1, so a refusal comes from the missing run and not from the
  // number. The pointers start at 1 so that a null afterwards must have been returned by the
  // export.
  auto outsideARun = [&](const char* when) {
    host::PluginError error;
    void* stored = reinterpret_cast<void*>(1);
    TQAPluginResult* first = reinterpret_cast<TQAPluginResult*>(1);
    TQAPluginResult* next = reinterpret_cast<TQAPluginResult*>(1);
    EXPECT_TRUE(host::CallCatchingPluginError(
        [&] {
          stored = exports.ProcessSegment(1, segment);
          first = exports.GetFirstResult(1);
          next = exports.GetNextResult(1);
          exports.ProcessEnd(1);
        },
        error))
        << when << ": " << std::string(error.message.begin(), error.message.end());
    EXPECT_EQ(stored, nullptr) << when;
    EXPECT_EQ(first, nullptr) << when;
    EXPECT_EQ(next, nullptr) << when;
  };
  outsideARun("before ProcessBegin");
  // A run with no segments is enough to show that ProcessEnd returns the plug-in to its state
  // outside a run.
  api().ProcessBegin(1, nullptr);
  api().ProcessEnd(1);
  outsideARun("after ProcessEnd");
  EXPECT_STREQ(api().GetFunctionName(1), "English (United Kingdom)");
}

TEST_F(PluginDllTest, CanBeFreedAndLoadedAgain) {
  api().SetConfigFile("x.xml");
  // Unloading invalidates the function pointers fetched so far, so api() is asked again after the
  // second load, which resolves the exports by ordinal.
  plugin_.Unload();
  ASSERT_TRUE(plugin_.Load(PluginPath(), host::PluginLibrary::Lookup::ByOrdinal));
  EXPECT_EQ(std::u16string(api().GetDeclareName()), u"Spellcheck");
  EXPECT_EQ(api().GetFirstFunction(), 1);
}

std::u16string VersionString(const std::vector<char>& block, const wchar_t* key) {
  void* value = nullptr;
  UINT length = 0;
  // The folder name joins the language 0409 and the code page 04E4, the same pair that the
  // Translation entry must declare.
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904E4\\") + key;
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
    return {};
  return std::u16string(static_cast<const char16_t*>(value), length - 1);
}

TEST_F(PluginDllTest, CarriesItsVersionResource) {
  const std::wstring file = PluginPath().wstring();
  DWORD handle = 0;
  // The size is 0 when the file has no version resource, which leaves the block empty and stops
  // the test at the next check.
  std::vector<char> block(GetFileVersionInfoSizeW(file.c_str(), &handle));
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each half packs two 16-bit numbers, the higher one first: 2.0 here and 0.2 in the next line,
  // together 2.0.0.2.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00020000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000002u);

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 0x04E4);

  EXPECT_EQ(VersionString(block, L"FileDescription"),
            u"Ostrane Quarvel Spell Checker (English - United Kingdom)");
  EXPECT_EQ(VersionString(block, L"FileVersion"), u"2.0.0.2");
  EXPECT_EQ(VersionString(block, L"ProductVersion"), u"2.0.0.2");
  EXPECT_EQ(VersionString(block, L"InternalName"), u"QuarvelQASpellerH_en_GB");
  EXPECT_EQ(VersionString(block, L"OriginalFilename"), u"QuarvelQASpellerH_en_GB.dll");
  EXPECT_FALSE(VersionString(block, L"CompanyName").empty());
}

TEST_F(PluginDllTest, CarriesTheCommonControlsManifest) {
  EXPECT_NE(FindResourceW(plugin_.module(), MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24)), nullptr);
}

// The shared messages are the DLL's own string resources, loaded with its handle.
TEST_F(PluginDllTest, CarriesTheSharedMessagesAsStringResources) {
  for (const unsigned id : {smsUserDataNotFound, smsBadUserDataCsidl, smsCannotCreateUserData}) {
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself instead of
    // copying it. That text need not end in a null, so the comparison relies on the returned
    // length.
    const int length = LoadStringW(plugin_.module(), id, reinterpret_cast<LPWSTR>(&text), 0);
    ASSERT_GT(length, 0) << id;
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text), length),
              SharedMessageText(id));
  }
}

// Loads a plug-in whose handlers throw on purpose, so errors can be provoked through the same
// exports that a host calls.
class ThrowingPluginTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plugin_.Load(ThrowingPluginPath())) << plugin_.error(); }
  const host::PluginExports& api() const { return plugin_.exports(); }
  host::PluginLibrary plugin_;
};

TEST_F(ThrowingPluginTest, HandlerErrorsReachTheHostAsANonContinuableStructuredException) {
  const struct {
    const char* what;
    // The lambdas capture nothing and so convert to plain function pointers; the exports are
    // handed in at the call.
    void (*call)(const host::PluginExports&);
    std::u16string message;
  } cases[] = {
      {"std::exception", [](const host::PluginExports& a) { a.ProcessBegin(1, nullptr); },
       u"ProcessBegin failed"},
      {"UTF-16 message",
       [](const host::PluginExports& a) {
         a.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, nullptr, nullptr, 3});
       },
       u"segment \u2019rejected\u2019"},
      {"bad_alloc", [](const host::PluginExports& a) { a.ProcessEnd(1); }, u"std::bad_alloc"},
      {"not an exception", [](const host::PluginExports& a) { a.GetFirstResult(1); },
       u"Unknown error"},
  };
  for (const auto& c : cases) {
    host::PluginError error;
    const auto& exports = api();
    // False means that an error was caught. The last case throws the int 42, which carries no
    // text, so the fixed message "Unknown error" is expected.
    EXPECT_FALSE(host::CallCatchingPluginError([&] { c.call(exports); }, error)) << c.what;
    EXPECT_EQ(error.code, host::kPluginErrorCode) << c.what;
    EXPECT_NE(error.flags & EXCEPTION_NONCONTINUABLE, 0u) << c.what;
    // Compared as UTF-16, so the curly quotes in the rejected segment's message must arrive
    // unchanged.
    EXPECT_EQ(error.message, c.message) << c.what;
  }
  // The library stays usable after an error.
  host::PluginError error;
  const auto& exports = api();
  std::u16string name;
  // The name is copied inside the guarded call, so an error raised there would be reported as a
  // failed expectation.
  EXPECT_TRUE(host::CallCatchingPluginError([&] { name = exports.GetDeclareName(); }, error));
  EXPECT_EQ(name, u"Throwing");
  // This handler returns null without throwing, so it can be called without the guard.
  EXPECT_EQ(api().GetNextResult(1), nullptr);
}

}  // namespace
}  // namespace qv
