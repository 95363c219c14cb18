/*
 * Opens a dictionary through the wrapper library on first use and carries words and suggestions
 * across its 8-bit interface. Checks and suggestions first call OpenDictionary, which takes over a
 * background opening, drops a handle whose library is gone and opens the files if still needed;
 * ToEngineText then converts the word to the dictionary's code page. FSpell is valid only for the
 * library load recorded in FLibraryGeneration, so the two are set together and compared before the
 * handle is closed. Changes that can affect answers advance the answers generation.
 */
#include "speller/hunspell.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/utf.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/module.h"
#include "speller/dictionary_encoding.h"
#include "speller/engine_messages.h"
#include "speller/engine_path.h"
#include "speller/hunspell_library.h"

namespace qv {

namespace {

// Replaces the ANSI placeholder by the real number, so that the placeholder and an explicit 1252
// compare equal on a system whose ANSI code page is 1252.
std::uint32_t Resolved(std::uint32_t aCodePage) {
  return aCodePage == platform::kAnsiCodePage ? platform::SystemAnsiCodePage() : aCodePage;
}

std::u16string WithApostrophes(std::u16string_view aWord) {
  std::u16string word(aWord);
  for (char16_t& c : word) {
    if (c == u'\u2019')
      c = u'\'';
  }
  return word;
}

// Calls the engine's release however the copying of a suggestion list ends.
class SuggestionListGuard {
 public:
  SuggestionListGuard(void* aHandle, char** aList, int aCount)
      : FHandle(aHandle), FList(aList), FCount(aCount) {}
  ~SuggestionListGuard() {
    if (const auto release = HunspellEntryPoints().SuggestFree)
      release(FHandle, FList, FCount);
  }
  SuggestionListGuard(const SuggestionListGuard&) = delete;
  SuggestionListGuard& operator=(const SuggestionListGuard&) = delete;

 private:
  void* FHandle;
  char** FList;
  int FCount;
};

}  // namespace

THunSpell::THunSpell(std::u16string aLang, std::u16string aDictPath, std::u16string aLibPath)
    : FLibPath(aLibPath == u"." ? platform::IncludeTrailingPathDelimiter(
                                      platform::TextFromPath(platform::ModuleFolder())) +
                                      DefaultHunspellLibraryName()
                                : std::move(aLibPath)),
      FDictPath(std::move(aDictPath)),
      FLang(std::move(aLang)) {}

THunSpell::~THunSpell() {
  // The opening thread must be joined first: destroying a joinable std::thread ends the process.
  // The stale check then keeps a handle of a released library from reaching the one loaded now.
  FinishOpening(false);
  ForgetStaleLibrary();
  if (FSpell != nullptr && !FBorrowed) {
    if (const auto uninitialize = HunspellEntryPoints().Uninitialize)
      uninitialize(FSpell);
  }
}

std::unique_ptr<THunSpell> THunSpell::SharingOpen(const THunSpell& aOpen) {
  auto engine = std::make_unique<THunSpell>(aOpen.FLang, aOpen.FDictPath, aOpen.FLibPath);
  engine->ShareOpen(aOpen);
  return engine;
}

void THunSpell::ShareOpen(const THunSpell& aOpen) {
  // Must precede the copying: Unload decides by the old handle, its generation and FBorrowed
  // whether to close it, and it clears FBorrowed, which is set again below.
  Unload(false);
  FLang = aOpen.FLang;
  FDictPath = aOpen.FDictPath;
  FLibPath = aOpen.FLibPath;
  FStatus = aOpen.FStatus;
  FSpell = aOpen.FSpell;
  FCodePage = aOpen.FCodePage;
  FEncoding = aOpen.FEncoding;
  FLibraryGeneration = aOpen.FLibraryGeneration;
  FBorrowed = true;
  NewAnswersGeneration();
}

void THunSpell::OpenInBackground() {
  if (FOpening || FSpell != nullptr || FStatus == stError)
    return;
  auto opening = std::make_unique<TOpening>();
  opening->Engine = std::make_unique<THunSpell>(FLang, FDictPath, FLibPath);
  // The thread keeps this plain pointer. Moving the unique_ptr into FOpening leaves the object
  // where it is, and FinishOpening joins the thread before the object is destroyed.
  TOpening* open = opening.get();
  opening->Thread = std::thread([open] {
    try {
      // Made inside the thread because a hold applies only to the thread that creates it.
      const TEngineMessageHold hold(open->Messages);
      open->Engine->OpenDictionary();
    } catch (...) {
      // An exception leaving a thread function would end the process, so it is kept for
      // FinishOpening to rethrow on the caller's thread.
      open->Error = std::current_exception();
    }
    // Set last, after success and failure alike; the release store pairs with the acquire load in
    // BackgroundOpenDone.
    open->Done.store(true, std::memory_order_release);
  });
  FOpening = std::move(opening);
}

void THunSpell::FinishOpening(bool aTake) {
  if (!FOpening)
    return;
  // Taken out of the member first, so that no opening is left under way even if the stored
  // exception is rethrown below.
  const std::unique_ptr<TOpening> opening = std::move(FOpening);
  opening->Thread.join();
  if (!aTake)
    return;  // its engine closes what it opened
  if (opening->Error)
    std::rethrow_exception(opening->Error);
  THunSpell& opened = *opening->Engine;
  FStatus = opened.FStatus;
  // Leaves the temporary engine without a handle; otherwise its destructor would close the
  // dictionary just taken over.
  FSpell = std::exchange(opened.FSpell, nullptr);
  FCodePage = opened.FCodePage;
  FEncoding = opened.FEncoding;
  FLibraryGeneration = opened.FLibraryGeneration;
  NewAnswersGeneration();
  for (const std::u16string& message : opening->Messages)
    ShowEngineError(message);
}

bool THunSpell::Load() {
  OpenDictionary();
  return FSpell != nullptr;
}

void THunSpell::Unload(bool aUnloadDLL) {
  FinishOpening(false);
  ForgetStaleLibrary();
  NewAnswersGeneration();
  if (FSpell != nullptr) {
    if (!FBorrowed) {
      if (const auto uninitialize = HunspellEntryPoints().Uninitialize)
        uninitialize(FSpell);
    }
    FSpell = nullptr;
    FBorrowed = false;
    // The library is still loaded, so the next OpenDictionary goes straight to the files.
    FStatus = stLoaded;
  }
  if (aUnloadDLL) {
    // Releases the module for every engine of the process; the others notice by the generation and
    // drop their handles unclosed.
    UnloadHunspellLibrary();
    FStatus = stUnloaded;
  }
}

void THunSpell::ForgetStaleLibrary() {
  // The module this engine loaded was released or replaced by someone else: the handle
  // went with it and must not be passed to whatever is loaded now.
  if (FStatus == stLoaded && FLibraryGeneration != HunspellLibraryGeneration()) {
    FSpell = nullptr;
    FBorrowed = false;
    FStatus = stUnloaded;
    NewAnswersGeneration();
  }
}

void THunSpell::OpenDictionary() {
  FinishOpening(true);
  ForgetStaleLibrary();
  // After an error nothing is retried, so a failure is not reported again for each word;
  // Unload(true) resets the status.
  if (FStatus == stError || FSpell != nullptr)
    return;
  if (FStatus == stUnloaded) {
    FEncoding.clear();
    FCodePage = 0;
    if (!LoadHunspellLibrary(FLibPath)) {
      FStatus = stError;
      ShowEngineError(u"Cannot load library: " + FLibPath);
      return;
    }
    // Read after loading, since the load itself may replace the module and change the generation.
    FLibraryGeneration = HunspellLibraryGeneration();
  }
  if (FLang.empty()) {
    FStatus = stError;
    return;
  }
  FStatus = stLoaded;
  if (!OpenFiles())
    FStatus = stError;
}

bool THunSpell::OpenFiles() {
  const std::u16string dicFile = ActualDicFileName();
  const std::u16string affFile = ActualAffFileName();
  if (!platform::FileExists(platform::PathFromText(dicFile))) {
    ShowEngineError(u"File does not exist: " + dicFile);
    return false;
  }
  if (!platform::FileExists(platform::PathFromText(affFile))) {
    ShowEngineError(u"File does not exist: " + affFile);
    return false;
  }
  const THunspellEntryPoints& engine = HunspellEntryPoints();
  // Both temporary strings live until the end of this full expression, so their pointers hold for
  // the whole call.
  void* handle =
      engine.Initialize(EngineFileArgument(affFile).c_str(), EngineFileArgument(dicFile).c_str());
  if (handle == nullptr) {
    ShowEngineError(u"Cannot Initialize libhunspell.dll");
    return false;
  }
  FSpell = handle;
  const char* encoding = engine.GetDicEncoding(handle);
  FEncoding = encoding != nullptr ? encoding : "";
  // An encoding without a code page of its own goes through the ANSI code page, whatever
  // the dictionary opened before used.
  FCodePage = CodePageOfDictionaryEncoding(FEncoding).value_or(platform::kAnsiCodePage);
  NewAnswersGeneration();
  return true;
}

// Puts the word into the dictionary's code page, or returns false when it cannot be expressed
// there. Byte E9 in code page 1252 becomes U+00E9 and, for a UTF-8 dictionary, C3 A9. An empty
// word passes as empty text.
bool THunSpell::ToEngineText(std::string_view aBytes, std::uint32_t aCodePage,
                             std::string& aText) const {
  const std::uint32_t from = Resolved(aCodePage);
  const std::uint32_t to = Resolved(FCodePage);
  if (from == to) {
    // Equal code pages normally need only a copy; malformed UTF-8 goes through UTF-16 and back, so
    // that the engine receives newly encoded text.
    if (to == platform::kUtf8CodePage && !IsWellFormedUtf8(aBytes))
      aText = Utf16ToUtf8(Utf8ToUtf16(aBytes));
    else
      aText.assign(aBytes);
  } else {
    const std::u16string text = platform::DecodeCodePage(aBytes, from);
    if (text.empty() && !aBytes.empty())
      return false;  // a code page this system cannot read
    // No best fit: a character the dictionary cannot hold must not turn into another word.
    aText = platform::EncodeCodePage(text, to, /*noBestFit=*/true).bytes;
    if (aText.empty() && !text.empty())
      return false;
  }
  // The engine reads up to the first NUL; a word holding one is not a word it knows.
  return aText.find('\0') == std::string::npos;
}

// Needs an open dictionary. It writes to the shared buffer FEngineText, so one engine object must
// not check words on two threads at once.
bool THunSpell::Spell(std::string_view aBytes, std::uint32_t aCodePage) {
  if (!ToEngineText(aBytes, aCodePage, FEngineText))
    return false;
  return HunspellEntryPoints().Spell(FSpell, FEngineText.c_str()) != 0;
}

bool THunSpell::Check(TAnsiText aWord) {
  OpenDictionary();
  if (FSpell == nullptr)
    return false;
  return Spell(aWord.Bytes, aWord.CodePage);
}

bool THunSpell::Check(TUtf8Text aWord) {
  OpenDictionary();
  if (FSpell == nullptr)
    return false;
  return Spell(aWord.Bytes, TUtf8Text::CodePage);
}

bool THunSpell::Check(std::u16string_view aWord) {
  // UTF-8 serves as the carrier here; Spell converts it to the dictionary's encoding afterwards.
  const std::string utf8 = Utf16ToUtf8(WithApostrophes(aWord));
  return Check(TUtf8Text{utf8});
}

std::int32_t THunSpell::Suggest(std::string_view aBytes, std::uint32_t aCodePage,
                                TStringArray& aSuggestions) {
  aSuggestions.clear();
  OpenDictionary();
  if (FSpell == nullptr)
    return 0;
  std::string text;
  if (!ToEngineText(aBytes, aCodePage, text))
    return 0;
  char** list = nullptr;
  const int count = HunspellEntryPoints().Suggest(FSpell, text.c_str(), &list);
  // Set up before the result grows, because reserve and push_back may throw while the engine's
  // list is still held.
  SuggestionListGuard release(FSpell, list, count);
  if (list != nullptr && count > 0) {
    aSuggestions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      // A null entry becomes an empty suggestion, so the number returned still matches the
      // engine's count.
      const char* suggestion = list[i] != nullptr ? list[i] : "";
      aSuggestions.push_back(platform::DecodeCodePage(suggestion, FCodePage));
    }
  }
  return static_cast<std::int32_t>(aSuggestions.size());
}

std::int32_t THunSpell::GetSuggestions(TUtf8Text aWord, TStringArray& aSuggestions) {
  return Suggest(aWord.Bytes, TUtf8Text::CodePage, aSuggestions);
}

std::int32_t THunSpell::GetSuggestions(TAnsiText aWord, TStringArray& aSuggestions) {
  return Suggest(aWord.Bytes, aWord.CodePage, aSuggestions);
}

std::int32_t THunSpell::GetSuggestions(std::u16string_view aWord, TStringArray& aSuggestions) {
  const std::string utf8 = Utf16ToUtf8(aWord);
  return GetSuggestions(TUtf8Text{utf8}, aSuggestions);
}

void THunSpell::SetLibPath(const std::u16string& aValue) {
  // Advances even when the value is unchanged, so callers drop remembered answers after any call
  // of this setter.
  NewAnswersGeneration();
  if (aValue == FLibPath)
    return;
  FLibPath = aValue;
  Unload(true);
}

void THunSpell::SetDictPath(const std::u16string& aValue) {
  NewAnswersGeneration();
  if (aValue == FDictPath)
    return;
  FDictPath = aValue;
  // Closes only the dictionary; the library stays loaded, and the next use opens the files from
  // the new folder.
  Unload(false);
}

void THunSpell::SetLang(const std::u16string& aValue) {
  NewAnswersGeneration();
  if (aValue == FLang)
    return;
  FLang = aValue;
  Unload(false);
}

std::u16string THunSpell::ActualDictPath() const {
  const std::u16string folder =
      FDictPath.empty() ? platform::TextFromPath(platform::ModuleFolder()) : FDictPath;
  const std::filesystem::path path = platform::PathFromText(folder);
  std::error_code error;
  // A relative folder is taken against the current one: "dict/../hu" under "/app" gives
  // "/app/hu/". If that fails, the path is used as given. The normalising works on the text alone
  // and does not resolve symbolic links.
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error)
    absolute = path;
  return platform::IncludeTrailingPathDelimiter(
      platform::TextFromPath(absolute.lexically_normal()));
}

std::u16string THunSpell::ActualDicFileName() const {
  // The folder already ends in a delimiter, so the name is simply appended: "/app/hu/" and "hu_HU"
  // give "/app/hu/hu_HU.dic".
  return FLang.empty() ? std::u16string() : ActualDictPath() + FLang + u".dic";
}

std::u16string THunSpell::ActualAffFileName() const {
  return FLang.empty() ? std::u16string() : ActualDictPath() + FLang + u".aff";
}

}  // namespace qv
