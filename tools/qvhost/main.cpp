// qvhost: loads a plug-in DLL as the host does and drives it from the command line.
//
//   qvhost info PLUGIN.dll                  the declaration and the check functions
//   qvhost run PLUGIN.dll FILE [--unicode] [--keys SCRIPT [--keys-timeout MS]] [--timings]
//                                           a whole check run over a segment file, one
//                                           "id<TAB>word" line per result; the review
//                                           window is driven by the key script
//
// Output is UTF-8 with LF line endings. Exit codes: 0 done, 2 bad arguments or output that
// cannot be written, 3 the DLL or an export cannot be loaded, 4 the plug-in raised its
// error exception, 5 the key script timed out.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/utf.h"
#include "platform/codepage.h"
#include "tools/common/segment_file.h"
#include "tools/common/text_escape.h"
#include "tools/hostlib/plugin_error_guard.h"
#include "tools/hostlib/plugin_library.h"
#include "tools/qvhost/key_script.h"
#include "tools/qvhost/run_timings.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitLoad = 3;
constexpr int kExitPluginError = 4;
constexpr int kExitKeyScript = 5;

// False when standard output did not take the text (a full disk, a closed pipe).
bool Print(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written;
}

std::string Utf8(const char16_t* text) {
  return text == nullptr ? "" : qv::Utf16ToUtf8(text);
}

std::string Bool(qv::THostBool value) {
  return value != qv::kHostFalse ? "true" : "false";
}

std::string DescriptionText(const qv::TQAPluginDescription& d) {
  std::u16string text;
  for (char16_t c : d.Text) {
    if (c == 0)
      break;
    text.push_back(c);
  }
  return qv::Utf16ToUtf8(text);
}

// Loads the plug-in, runs aBody with its exports, and prints what aBody wrote to aOut.
// Returns the exit code: the load or the plug-in's error exception end it early.
template <typename Body>
int WithPlugin(const std::wstring& dllPath, Body&& aBody) {
  qv::host::PluginLibrary plugin;
  if (!plugin.Load(dllPath)) {
    std::fprintf(stderr, "qvhost: %s\n", plugin.error().c_str());
    return kExitLoad;
  }
  const qv::host::PluginExports& api = plugin.exports();
  std::string out;
  qv::host::PluginError error;
  if (!qv::host::CallCatchingPluginError([&] { aBody(api, out); }, error)) {
    std::fprintf(stderr, "qvhost: %s\n", qv::Utf16ToUtf8(error.message).c_str());
    return kExitPluginError;
  }
  if (!Print(out)) {
    std::fprintf(stderr, "qvhost: cannot write standard output\n");
    return kExitUsage;
  }
  return kExitOk;
}

int Info(const std::wstring& dllPath) {
  return WithPlugin(dllPath, [](const qv::host::PluginExports& api, std::string& out) {
    const qv::TQAPluginDeclareInfo* info = api.GetDeclareInfo();
    out += "name\t" + Utf8(api.GetDeclareName()) + "\n";
    out += "description\t" + DescriptionText(info->Description) + "\n";
    out += "keywords\t" + DescriptionText(info->Keywords) + "\n";
    out += "AllowsUnicode\t" + Bool(info->AllowsUnicode) + "\n";
    out += "AllowsAnsi\t" + Bool(info->AllowsAnsi) + "\n";
    for (std::int32_t n = api.GetFirstFunction(); n != 0; n = api.GetNextFunction()) {
      const std::u16string name = qv::platform::AnsiToUtf16(api.GetFunctionName(n));
      out += "function\t" + std::to_string(n) + "\t" + qv::Utf16ToUtf8(name) + "\n";
    }
  });
}

int Run(const std::wstring& dllPath, const std::wstring& filePath, bool unicode,
        std::unique_ptr<qv::qvhost::TKeyScriptRunner> keys, qv::qvhost::TRunTimings* timings) {
  const std::string fileName = qv::Utf16ToUtf8(std::u16string(filePath.begin(), filePath.end()));
  // The segments are handed over as they are read: the plug-in's own copy is the only
  // one of a large project. Only the ids stay, to name the results.
  qv::tools::SegmentFileReader reader{std::filesystem::path(filePath)};
  if (!reader.IsOpen()) {
    std::fprintf(stderr, "qvhost: cannot read %s\n", fileName.c_str());
    return kExitUsage;
  }
  std::vector<std::string> ids;
  bool readFailed = false;
  const int status = WithPlugin(dllPath, [&](const qv::host::PluginExports& api, std::string& out) {
    const std::int32_t function = api.GetFirstFunction();
    api.ProcessBegin(function, nullptr);
    qv::tools::SegmentLine line;
    std::string source, target;  // the host's ANSI texts: characters the code page lacks are "?"
    if (timings != nullptr)
      timings->FirstSegment();
    while (reader.Next(line)) {
      qv::TQASegmentInfo info{};
      if (unicode) {
        info.WSource = line.source.c_str();
        info.WTarget = line.target.c_str();
      } else {
        source = qv::platform::EncodeCodePage(line.source, qv::platform::kAnsiCodePage, true).bytes;
        target = qv::platform::EncodeCodePage(line.target, qv::platform::kAnsiCodePage, true).bytes;
        info.Source = source.c_str();
        info.Target = target.c_str();
      }
      ids.push_back(line.id);
      info.SegId = ids.size();  // the line number
      api.ProcessSegment(function, info);
    }
    readFailed = reader.Failed();
    if (readFailed) {
      api.ProcessEnd(function);
      return;
    }
    if (timings != nullptr)
      timings->SegmentsHandedOver();
    for (const qv::TQAPluginResult* r = api.GetFirstResult(function); r != nullptr;
         r = api.GetNextResult(function)) {
      const bool known = r->SegId >= 1 && r->SegId <= ids.size();
      out += (known ? ids[r->SegId - 1] : std::to_string(r->SegId)) + "\t" +
             qv::tools::EscapeText(r->Text != nullptr ? r->Text : u"") + "\n";
    }
    api.ProcessEnd(function);
  });
  if (timings != nullptr)
    std::fprintf(stderr, "qvhost: %s\n", timings->Report().c_str());
  if (readFailed) {
    std::fprintf(stderr, "qvhost: cannot read %s\n", fileName.c_str());
    return kExitUsage;
  }
  if (keys && !keys->Finish()) {
    std::fprintf(stderr, "qvhost: %s\n", keys->Error().c_str());
    return kExitKeyScript;
  }
  return status;
}

void Usage() {
  std::fprintf(stderr,
               "usage: qvhost info PLUGIN.dll\n"
               "       qvhost run PLUGIN.dll FILE [--unicode] [--keys SCRIPT [--keys-timeout MS]]\n"
               "                                   [--timings]\n");
}

// run's options; the key script's thread starts before the plug-in is loaded.
int RunCommand(const std::vector<std::wstring>& args) {
  bool unicode = false;
  const std::wstring* script = nullptr;
  DWORD timeout = 60000;
  std::unique_ptr<qv::qvhost::TRunTimings> timings;
  for (std::size_t i = 3; i < args.size(); ++i) {
    if (args[i] == L"--unicode") {
      unicode = true;
    } else if (args[i] == L"--keys" && i + 1 < args.size()) {
      script = &args[++i];
    } else if (args[i] == L"--timings") {
      timings = std::make_unique<qv::qvhost::TRunTimings>(GetCurrentThreadId());
    } else if (args[i] == L"--keys-timeout" && i + 1 < args.size() &&
               args[i + 1].find_first_not_of(L"0123456789") == std::wstring::npos &&
               !args[i + 1].empty() && args[i + 1].size() < 8) {
      timeout = static_cast<DWORD>(std::stoul(args[++i]));
    } else {
      Usage();
      return kExitUsage;
    }
  }
  std::unique_ptr<qv::qvhost::TKeyScriptRunner> keys;
  if (script != nullptr) {
    // The display driver is set up on this thread before the key script's thread exists.
    // Under Wine the first window call of a process loads the driver under a lock of its own
    // and then takes the loader lock; the plug-in's load runs comctl32's attach, which draws,
    // under the loader lock. The key thread's first look for the form racing that load
    // deadlocked both threads now and then.
    ReleaseDC(nullptr, GetDC(nullptr));
    try {
      keys = std::make_unique<qv::qvhost::TKeyScriptRunner>(qv::qvhost::ParseKeyScript(*script),
                                                            GetCurrentThreadId(), timeout);
    } catch (const std::invalid_argument& error) {
      std::fprintf(stderr, "qvhost: %s\n", error.what());
      return kExitUsage;
    }
  }
  return Run(args[1], args[2], unicode, std::move(keys), timings.get());
}

}  // namespace

int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  const std::vector<std::wstring> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == L"info")
    return Info(args[1]);
  if (args.size() >= 3 && args[0] == L"run")
    return RunCommand(args);
  Usage();
  return kExitUsage;
}
