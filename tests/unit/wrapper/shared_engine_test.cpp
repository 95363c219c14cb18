// One open engine used by several threads at once: every answer must be the one the same
// engine gives a single thread. qvspell check --jobs shares one dictionary among its workers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/library.h"
#include "speller/hunspell_library.h"
#include "tests/support/temp_files.h"
#include "tests/support/test_paths.h"

namespace qv {
namespace {

using Initialize = THunspellEntryPoints::TInitialize;
using Uninitialize = THunspellEntryPoints::TUninitialize;
using Spell = THunspellEntryPoints::TSpell;
using Suggest = THunspellEntryPoints::TSuggest;
using SuggestFree = THunspellEntryPoints::TSuggestFree;

// The start gate waits for this many threads, the starting places are spread by it, and the
// suggestion test splits it into four threads that suggest and four that spell.
constexpr unsigned kThreads = 8;

// Loads the product's engine library afresh for each test and looks up its C entry points. A test
// opens its own handle and must give it back before it ends, because TearDown unloads the code the
// handle depends on.
class SharedEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    std::u16string error;
    library_ = platform::LoadLibraryFromPath(
        test::ProductDir() / platform::PathFromText(DefaultHunspellLibraryName()), error);
    ASSERT_NE(library_, nullptr) << std::string(error.begin(), error.end());
    initialize_ = Entry<Initialize>("hunspell_initialize");
    uninitialize_ = Entry<Uninitialize>("hunspell_uninitialize");
    spell_ = Entry<Spell>("hunspell_spell");
    suggest_ = Entry<Suggest>("hunspell_suggest");
    suggestFree_ = Entry<SuggestFree>("hunspell_suggest_free");
  }
  void TearDown() override { platform::FreeLibraryHandle(library_); }

  template <typename T>
  T Entry(const char* name) {
    // The cast checks nothing, so T has to be the exact function type of the export called name.
    return reinterpret_cast<T>(platform::FindLibrarySymbol(library_, name));
  }

  std::vector<std::string> Suggestions(void* aHandle, const std::string& aWord) {
    char** list = nullptr;
    const int n = suggest_(aHandle, aWord.c_str(), &list);
    // The strings are copied before the engine's list is freed, so results can be kept and
    // compared by value. A negative count is read as an empty list.
    std::vector<std::string> result(list, list + std::max(n, 0));
    suggestFree_(aHandle, list, n);
    return result;
  }

  // Spells aWords on one thread, then on kThreads threads at once over the same handle,
  // each starting at another place of the list and going round it aRounds times; the
  // words whose answer differed from the single thread's.
  std::vector<std::string> DifferingAnswers(void* aHandle, const std::vector<std::string>& aWords,
                                            unsigned aRounds) {
    // Filled before any thread starts and only read afterwards, so the threads share it without a
    // lock.
    std::vector<int> alone;
    alone.reserve(aWords.size());
    for (const std::string& word : aWords)
      alone.push_back(spell_(aHandle, word.c_str()) != 0);

    // One list per thread, with the outer vector sized beforehand, so each thread appends to its
    // own list without locking.
    std::vector<std::vector<std::size_t>> differing(kThreads);
    std::atomic<unsigned> ready{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < kThreads; ++t) {
      // t is captured by value because the loop goes on changing it; everything else is captured
      // by reference and outlives the threads, which are joined below.
      threads.emplace_back([&, t] {
        ++ready;
        // Holds each thread until all have started; otherwise the early ones could finish a short
        // list before the last began, and the calls would hardly overlap.
        while (ready.load() < kThreads) {
        }
        const std::size_t n = aWords.size();
        for (unsigned round = 0; round < aRounds; ++round) {
          for (std::size_t k = 0; k < n; ++k) {
            // With 306 words, thread 3 starts at 3 * 306 / 8 = 114, reaches 305 and wraps to 0, so
            // the threads are on different words at the same moment.
            const std::size_t i = (k + t * n / kThreads) % n;
            if ((spell_(aHandle, aWords[i].c_str()) != 0) != (alone[i] != 0))
              differing[t].push_back(i);
          }
        }
      });
    }
    for (std::thread& thread : threads)
      thread.join();
    // Read only after the joins. A word appears once for every thread and round that got it wrong,
    // and an empty result means full agreement.
    std::vector<std::string> words;
    for (const std::vector<std::size_t>& list : differing) {
      for (std::size_t i : list)
        words.push_back(aWords[i]);
    }
    return words;
  }

  platform::LibraryHandle library_ = nullptr;
  Initialize initialize_ = nullptr;
  Uninitialize uninitialize_ = nullptr;
  Spell spell_ = nullptr;
  Suggest suggest_ = nullptr;
  SuggestFree suggestFree_ = nullptr;
};

// Compounds whose first part takes a suffix: the compound check remembers that suffix
// between two of its steps, where another thread's check must not replace it.
TEST_F(SharedEngineTest, CompoundsWithAffixedPartsGetOneThreadsAnswers) {
  test::TTempFolder folder;
  // Both suffixes carry flags of their own: "s" has Y, which permits it inside a compound, while
  // "er" also has F, which forbids compounding. So "foosbar" is accepted and "fooerbar" refused,
  // and a suffix mixed up between threads would change an answer.
  test::WriteBytes(folder.File(u"cpd.aff"),
                   "SET UTF-8\n"
                   "COMPOUNDFLAG X\n"
                   "COMPOUNDFORBIDFLAG F\n"
                   "COMPOUNDPERMITFLAG Y\n"
                   "COMPOUNDMIN 2\n"
                   "SFX S Y 2\n"
                   "SFX S 0 s/Y .\n"
                   "SFX S 0 er/FY .\n"
                   "PFX P Y 1\n"
                   "PFX P 0 re .\n");
  test::WriteBytes(folder.File(u"cpd.dic"),
                   "6\nfoo/XSP\nbar/XSP\nbaz/XSP\nqux/XS\nwork/XSP\nplay/XSP\n");
  void* handle = initialize_(folder.File(u"cpd.aff").string().c_str(),
                             folder.File(u"cpd.dic").string().c_str());
  ASSERT_NE(handle, nullptr);

  const std::vector<std::string> stems = {"foo", "bar", "baz", "qux", "work", "play"};
  std::vector<std::string> words;
  for (const std::string& a : stems) {
    for (const std::string& b : stems) {
      for (const char* join : {"", "s", "er", "re"}) {
        // For foo, bar and "er" this gives "fooerbar", and the next line "refooerbars". The six
        // stems make 306 words in all.
        words.push_back(a + join + b);
        words.push_back("re" + a + join + b + "s");
      }
    }
    words.push_back(a + "s");
    words.push_back(a + "er");
    words.push_back("re" + a);
  }
  // Both kinds of answer, so the comparison can fail either way.
  ASSERT_NE(spell_(handle, "foosbar"), 0);
  ASSERT_EQ(spell_(handle, "fooerbar"), 0);

  // The list is short, so it is repeated: 400 rounds of 306 words on 8 threads make 979,200
  // checks.
  EXPECT_EQ(DifferingAnswers(handle, words, 400), std::vector<std::string>{});
  uninitialize_(handle);
}

// The product's dictionary over stems, affixed forms, compounds of numbers, dashed pairs
// and slips, as a check run meets them.
TEST_F(SharedEngineTest, TheBritishDictionaryGivesOneThreadsAnswers) {
  const std::string aff = (test::ProductDir() / "en_GB.aff").string();
  const std::string dic = (test::ProductDir() / "en_GB.dic").string();
  void* handle = initialize_(aff.c_str(), dic.c_str());
  ASSERT_NE(handle, nullptr);

  std::ifstream in(test::ProductDir() / "en_GB.dic", std::ios::binary);
  std::string line;
  // The first line of a .dic file is its entry count, not a word.
  std::getline(in, line);
  std::vector<std::string> stems;
  for (std::size_t n = 0; std::getline(in, line); ++n) {
    // Takes every 61st entry, which spreads the sample over the whole dictionary and keeps the run
    // short.
    if (n % 61 != 0)
      continue;
    // Drops the affix flags after the slash; a line without one is kept whole, since find then
    // returns npos.
    const std::string stem = line.substr(0, line.find('/'));
    if (!stem.empty())
      stems.push_back(stem);
  }
  ASSERT_GT(stems.size(), 1000U);

  std::vector<std::string> words;
  for (std::size_t i = 0; i < stems.size(); ++i) {
    const std::string& stem = stems[i];
    // A fixed partner from elsewhere in the sample, the same in every run: stem 0 goes with stem
    // 3, stem 1 with stem 10.
    const std::string& other = stems[(i * 7 + 3) % stems.size()];
    // The endings are added whether or not they suit the stem, so the list mixes real words with
    // wrong ones.
    for (const char* suffix : {"", "s", "ed", "ing", "ly", "ness", "'s"})
      words.push_back(stem + suffix);
    words.push_back("un" + stem);
    words.push_back("re" + stem + "ing");
    words.push_back(stem + other);
    words.push_back(stem + "-" + other);
    std::string slip = stem;
    // Swaps the second and third bytes, so "colour" becomes "cloour"; stems of three bytes or
    // fewer stay as they are.
    if (slip.size() > 3)
      std::swap(slip[1], slip[2]);
    words.push_back(slip);
    std::string upper = stem;
    // Only ASCII letters are raised; other bytes pass through unchanged.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    words.push_back(upper);
  }
  for (const char* number : {"1st", "22nd", "103rd", "11th", "12st", "3th", "2nd-hand"})
    words.push_back(number);

  // Each stem yields 13 words, so there are over 13,000 and two rounds are enough.
  EXPECT_EQ(DifferingAnswers(handle, words, 2), std::vector<std::string>{});
  uninitialize_(handle);
}

// Suggestions asked on several threads while others spell: each list is the single
// thread's, in its order.
TEST_F(SharedEngineTest, SuggestionsAmongConcurrentChecksAreOneThreadsLists) {
  const std::string aff = (test::ProductDir() / "en_GB.aff").string();
  const std::string dic = (test::ProductDir() / "en_GB.dic").string();
  void* handle = initialize_(aff.c_str(), dic.c_str());
  ASSERT_NE(handle, nullptr);

  const std::vector<std::string> slips = {"recieve",    "colur",    "wrold",      "teh",
                                          "definately", "seperate", "accomodate", "Helo"};
  std::vector<std::vector<std::string>> alone;
  for (const std::string& slip : slips)
    alone.push_back(Suggestions(handle, slip));
  // If the engine suggested nothing, the comparisons below could pass by matching empty lists.
  ASSERT_FALSE(alone[0].empty());

  std::atomic<int> differing{0};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (unsigned round = 0; round < 3; ++round) {
        for (std::size_t k = 0; k < slips.size(); ++k) {
          // Shifts the start by the thread's number, so with eight slips and eight threads each
          // begins on a different one.
          const std::size_t i = (k + t) % slips.size();
          // Even threads compare whole lists, order included. Odd threads need no recorded
          // answers: every slip must be refused and "colour" accepted.
          if (t % 2 == 0) {
            if (Suggestions(handle, slips[i]) != alone[i])
              ++differing;
          } else if (spell_(handle, slips[i].c_str()) != 0 || spell_(handle, "colour") == 0) {
            ++differing;
          }
        }
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(differing.load(), 0);
  uninitialize_(handle);
}

}  // namespace
}  // namespace qv
