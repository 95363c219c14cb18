// The compiled dictionary image against the text load it replaces: the same answers from both
// on the product's dictionary and on Hunspell's own test cases, and the text load again for
// every image that does not belong to its files or engine, or is damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dictionary_image.h"
#include "hashmgr.hxx"
#include "hunspell.hxx"
#include "tests/support/temp_files.h"
#include "tests/support/test_paths.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string PathText(const fs::path& aPath) {
  const std::u8string utf8 = aPath.u8string();
  return std::string(utf8.begin(), utf8.end());
}

bool LoadsImage(const fs::path& aAff, const fs::path& aDic) {
  const HashMgr table(PathText(aDic).c_str(), PathText(aAff).c_str());
  return table.loaded_from_image();
}

int WriteImage(const fs::path& aAff, const fs::path& aDic, const fs::path& aImage,
               bool aWin32Layout = false) {
  const HashMgr table(PathText(aDic).c_str(), PathText(aAff).c_str(), nullptr, false);
  return table.write_image(PathText(aDic).c_str(), PathText(aAff).c_str(), PathText(aImage).c_str(),
                           aWin32Layout);
}

std::vector<std::string> Lines(const fs::path& aPath, std::size_t aLimit) {
  std::vector<std::string> lines;
  std::ifstream in(aPath, std::ios_base::binary);
  for (std::string line; lines.size() < aLimit && std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (!line.empty())
      lines.push_back(line);
  }
  return lines;
}

// Two engines on the same words, one loading an image and one the text; every spell and
// suggest answer must match.
void ExpectSameAnswers(const fs::path& aImageFolder, const fs::path& aTextFolder,
                       const std::string& aName, const std::vector<std::string>& aWords,
                       const std::vector<std::string>& aSuggestWords) {
  Hunspell image(PathText(aImageFolder / (aName + ".aff")).c_str(),
                 PathText(aImageFolder / (aName + ".dic")).c_str());
  Hunspell text(PathText(aTextFolder / (aName + ".aff")).c_str(),
                PathText(aTextFolder / (aName + ".dic")).c_str());
  for (const std::string& word : aWords)
    EXPECT_EQ(image.spell(word), text.spell(word)) << aName << ": " << word;
  for (const std::string& word : aSuggestWords)
    EXPECT_EQ(image.suggest(word), text.suggest(word)) << aName << ": " << word;
}

// A folder holding copies of a dictionary's .aff and .dic under one name.
void CopyPair(const fs::path& aAff, const fs::path& aDic, const fs::path& aFolder,
              const std::string& aName) {
  fs::copy_file(aAff, aFolder / (aName + ".aff"), fs::copy_options::overwrite_existing);
  fs::copy_file(aDic, aFolder / (aName + ".dic"), fs::copy_options::overwrite_existing);
}

TEST(DictionaryImageTest, TheProductImageIsTakenAndAnswersAsTheTextLoadDoes) {
  const fs::path aff = test::ProductDir() / "en_GB.aff";
  const fs::path dic = test::ProductDir() / "en_GB.dic";
  ASSERT_TRUE(fs::exists(test::ProductDir() / "en_GB.qvdi"));
  EXPECT_TRUE(LoadsImage(aff, dic)) << "the shipped image belongs to the shipped files";

  test::TTempFolder text;
  CopyPair(aff, dic, text.Path(), "en_GB");
  ASSERT_FALSE(LoadsImage(text.File(u"en_GB.aff"), text.File(u"en_GB.dic")));
  // Words of every kind the product's own engine tests cover, the first thousand lines of
  // the dictionary's stems, and their capitalised and upper-case forms.
  std::vector<std::string> words = {"colour",       "colours",
                                    "recolour",     "color",
                                    "recieve",      "Colour",
                                    "COLOUR",       "London",
                                    "LONDON",       "london",
                                    "McDonald",     "MCDONALD",
                                    "Mcdonald",     "iPod",
                                    "IPOD",         "NASA",
                                    "nasa",         "1st",
                                    "21st",         "21th",
                                    "1st2nd",       "isn't",
                                    "O'BRIEN",      "o'brien",
                                    "rock'n'roll",  "isn\xE2\x80\x99t",
                                    "e.g.",         "etc",
                                    "caf\xC3\xA9",  "CAF\xC3\x89",
                                    "na\xC3\xADve", "unhappiness",
                                    "sightseeing",  "quarvelise"};
  for (std::string line : Lines(dic, 1000)) {
    line = line.substr(0, line.find('/'));
    words.push_back(line);
    if (!line.empty() && line[0] >= 'a' && line[0] <= 'z') {
      std::string upper = line;
      for (char& c : upper)
        if (c >= 'a' && c <= 'z')
          c = static_cast<char>(c - 'a' + 'A');
      words.push_back(upper);
      words.push_back(line + "s");
    }
  }
  ExpectSameAnswers(test::ProductDir(), text.Path(), "en_GB", words,
                    {"color", "recieve", "21th", "1st2nd", "neighbor", "london", "teh", "mcdonald",
                     "colourss", "abbout"});
}

#ifdef QV_HUNSPELL_TESTS_DIR
// Hunspell's own test cases: each dictionary the image can hold, through an image and through
// the text, on its .good and .wrong words and the suggestions for its .wrong words.
TEST(DictionaryImageTest, HunspellsOwnTestCasesAnswerTheSameThroughAnImage) {
  const fs::path cases = QV_HUNSPELL_TESTS_DIR;
  ASSERT_TRUE(fs::is_directory(cases));
  int imaged = 0;
  for (const auto& entry : fs::directory_iterator(cases)) {
    const fs::path dic = entry.path();
    if (dic.extension() != ".dic")
      continue;
    const fs::path base = fs::path(dic).replace_extension();
    const fs::path aff = fs::path(base).replace_extension(".aff");
    if (!fs::exists(aff))
      continue;
    const std::string name = base.filename().string();
    SCOPED_TRACE(name);
    test::TTempFolder image;
    test::TTempFolder text;
    CopyPair(aff, dic, image.Path(), name);
    CopyPair(aff, dic, text.Path(), name);
    const int written = WriteImage(image.Path() / (name + ".aff"), image.Path() / (name + ".dic"),
                                   image.Path() / (name + ".qvdi"));
    ASSERT_NE(written, 2);
    if (written == 1) {
      // Aliases or ph: fields: no image, and the engine loads the text.
      EXPECT_FALSE(fs::exists(image.Path() / (name + ".qvdi")));
      continue;
    }
    ++imaged;
    EXPECT_TRUE(LoadsImage(image.Path() / (name + ".aff"), image.Path() / (name + ".dic")));
    std::vector<std::string> words = Lines(fs::path(base).replace_extension(".good"), 400);
    const std::vector<std::string> wrong = Lines(fs::path(base).replace_extension(".wrong"), 400);
    words.insert(words.end(), wrong.begin(), wrong.end());
    const std::vector<std::string> suggest(wrong.begin(),
                                           wrong.begin() + std::min<std::size_t>(wrong.size(), 12));
    ExpectSameAnswers(image.Path(), text.Path(), name, words, suggest);
  }
  EXPECT_GT(imaged, 50) << "most of Hunspell's cases fit an image";
}
#endif

// Every way an image can fail to belong or be whole: the engine loads the text and answers
// exactly as without the image.
TEST(DictionaryImageTest, AnImageThatDoesNotBelongOrIsDamagedFallsBackToTheText) {
  const std::string aff =
      "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\nSFX S Y 1\nSFX S 0 s .\n"
      "PFX U Y 1\nPFX U 0 un .\n";
  const std::string dic = "6\nhappy/U\ncolour/SU\nMcDonald/S\nNASA/S\ncaf\xC3\xA9\nzebra/S\n";
  test::TTempFolder source;
  test::WriteBytes(source.File(u"xx.aff"), aff);
  test::WriteBytes(source.File(u"xx.dic"), dic);
  ASSERT_EQ(WriteImage(source.File(u"xx.aff"), source.File(u"xx.dic"), source.File(u"xx.qvdi")), 0);
  ASSERT_TRUE(LoadsImage(source.File(u"xx.aff"), source.File(u"xx.dic")));
  const std::string good = test::ReadBytes(source.File(u"xx.qvdi"));
  ASSERT_GT(good.size(), qv::engine::kImageHeaderSize);
  // Natively the 32-bit plug-in's image of the same files; the 32-bit build has no other
  // layout to write, and takes the 64-bit pointer size in the header for one.
  std::string otherLayout = good;
  if (sizeof(void*) == 8) {
    test::TTempFolder win32;
    test::WriteBytes(win32.File(u"xx.aff"), aff);
    test::WriteBytes(win32.File(u"xx.dic"), dic);
    ASSERT_EQ(
        WriteImage(win32.File(u"xx.aff"), win32.File(u"xx.dic"), win32.File(u"xx.qvdi"), true), 0);
    otherLayout = test::ReadBytes(win32.File(u"xx.qvdi"));
  } else {
    otherLayout[48] = 8;
  }
  const auto flip = [&](std::size_t aAt) {
    std::string bytes = good;
    bytes[aAt] = static_cast<char>(bytes[aAt] ^ 0x10);
    return bytes;
  };
  // Damage that keeps the image's own hash right, so that only the load's checks of its
  // structure can refuse it: a field of an entry (found by its word) or of a bucket set to
  // aValue in aWidth bytes.
  const qv::engine::TEntryLayout layout = qv::engine::NativeEntryLayout();
  const auto restamped = [](std::string aBytes) {
    qv::engine::StampImageHash(reinterpret_cast<std::byte*>(aBytes.data()), aBytes.size());
    return aBytes;
  };
  const auto entryAt = [&](const std::string& aWord) {
    const std::size_t at = good.find(std::string(1, '\0') + aWord + '\0');
    EXPECT_NE(at, std::string::npos) << aWord;
    return at + 1 - layout.WordAt;
  };
  const auto withField = [&](std::size_t aAt, std::uint64_t aValue, std::size_t aWidth) {
    std::string bytes = good;
    std::memcpy(bytes.data() + aAt, &aValue, aWidth);
    return restamped(bytes);
  };
  std::uint32_t entryCount = 0;
  std::uint32_t flagCount = 0;
  std::memcpy(&entryCount, good.data() + 100, 4);
  std::memcpy(&flagCount, good.data() + 108, 4);
  // The first entry in the file: the lowest of every word's place.
  std::size_t first = good.size();
  for (const char* word : {"happy", "colour", "McDonald", "NASA", "caf\xC3\xA9", "zebra"})
    first = std::min(first, entryAt(word));
  const struct {
    const char* Kind;
    std::string Image;
    std::string Aff;
    std::string Dic;
  } cases[] = {
      {"empty image", "", aff, dic},
      {"header only", good.substr(0, qv::engine::kImageHeaderSize), aff, dic},
      {"truncated by half", good.substr(0, good.size() / 2), aff, dic},
      {"one byte short", good.substr(0, good.size() - 1), aff, dic},
      {"one byte too many", good + '\0', aff, dic},
      {"other magic", flip(0), aff, dic},
      {"other format version", flip(8), aff, dic},
      {"other engine", flip(20), aff, dic},
      {"other entry layout", otherLayout, aff, dic},
      {"damaged recorded dic hash", flip(72), aff, dic},
      {"damaged table size", flip(96), aff, dic},
      {"damaged entry count", flip(100), aff, dic},
      {"damaged bucket", flip(qv::engine::kImageHeaderSize + 4), aff, dic},
      {"damaged entry", flip(good.size() - 20), aff, dic},
      {"damaged last byte", flip(good.size() - 1), aff, dic},
      {"dic changed, same size", good, aff,
       "6\nhappy/U\ncolour/SU\nMcDonald/S\nNASA/S\ncaf\xC3\xA9\nzebre/S\n"},
      {"dic grown", good, aff, dic + "zulu\n"},
      {"aff changed", good, aff + "SFX X Y 1\nSFX X 0 x .\n", dic},
      {"hash restamped, first entry chained to one before it",
       withField(first + layout.NextAt, 1, layout.PointerSize), aff, dic},
      {"hash restamped, chain link other than to the entry before",
       withField(entryAt("zebra") + layout.NextAt, 2, layout.PointerSize), aff, dic},
      {"hash restamped, homonym link to itself or later",
       withField(entryAt("zebra") + layout.HomonymAt, entryCount, layout.PointerSize), aff, dic},
      {"hash restamped, flag vector past the flags",
       withField(entryAt("colour") + layout.FlagsAt, flagCount, layout.PointerSize), aff, dic},
      {"hash restamped, flag vector without flags", withField(entryAt("colour") + 4, 0, 2), aff,
       dic},
      {"hash restamped, word running past the entries", withField(entryAt("zebra"), 0xFFFF, 2), aff,
       dic},
      {"hash restamped, options the image cannot hold",
       withField(entryAt("happy") + layout.OptionsAt, 2, 1), aff, dic},
      {"hash restamped, bucket head past the last entry",
       withField(qv::engine::kImageHeaderSize, entryCount + 1, 4), aff, dic},
      {"hash restamped, reserved field set", withField(116, 1, 4), aff, dic},
  };
  const std::vector<std::string> words = {
      "happy",       "unhappy", "colours", "uncolour", "McDonalds", "MCDONALDS", "NASA",    "NASAs",
      "caf\xC3\xA9", "zebras",  "zebres",  "zulu",     "happyx",    "colorus",   "mcdonald"};
  {
    // The control: a restamped image whose change the load does not check is still taken, so
    // the rows above fail on their structure and not on their hash.
    test::TTempFolder control;
    test::WriteBytes(control.File(u"xx.aff"), aff);
    test::WriteBytes(control.File(u"xx.dic"), dic);
    test::WriteBytes(control.File(u"xx.qvdi"), withField(entryAt("zebra") + 2, 9, 2));
    EXPECT_TRUE(LoadsImage(control.File(u"xx.aff"), control.File(u"xx.dic")));
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Kind);
    test::TTempFolder damaged;
    test::TTempFolder text;
    for (const test::TTempFolder* folder : {&damaged, &text}) {
      test::WriteBytes(folder->File(u"xx.aff"), c.Aff);
      test::WriteBytes(folder->File(u"xx.dic"), c.Dic);
    }
    test::WriteBytes(damaged.File(u"xx.qvdi"), c.Image);
    EXPECT_FALSE(LoadsImage(damaged.File(u"xx.aff"), damaged.File(u"xx.dic")));
    ExpectSameAnswers(damaged.Path(), text.Path(), "xx", words, {"colorus", "zebres"});
  }
}

}  // namespace
}  // namespace qv
