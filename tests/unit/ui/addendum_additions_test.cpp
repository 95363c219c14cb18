// Adding review words to an addendum: the spellings found, the user's choice, the
// instances that stay, the two list commands and the popup items.
#include <gtest/gtest.h>

#include "common/io_error.h"
#include "speller/addendum_files_list.h"
#include "tests/unit/speller/addendum_test_fixture.h"
#include "tests/unit/ui/review_fixture.h"
#include "ui/addendum_additions.h"

namespace qv::test {
namespace {

// Drops the ToAdd marks and keeps the order, so a comparison checks which spellings were found and
// how they are sorted. UTF-8 makes a failed comparison readable in the test output.
std::vector<std::string> SpellingTexts(const TAddendumSpellings& aSpellings) {
  std::vector<std::string> texts;
  for (const TAddendumSpelling& spelling : aSpellings)
    texts.push_back(Utf16ToUtf8(spelling.Text));
  return texts;
}

TEST(AddendumSpellings, WholeWordsInTheirWrittenCase) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> targets;  // one instance per target
    std::vector<std::string> spellings;
  };
  // The expected order goes by case, not by first occurrence: in the first case the targets bring
  // Colour before colour, yet colour is listed first. A spelling that occurs repeatedly is listed
  // once, as the second case shows.
  const Case cases[] = {
      {u"colour", {u"Colour scheme", u"the colour red", u"COLOUR"}, {"colour", "Colour", "COLOUR"}},
      {u"colour", {u"colour and colour", u"colour"}, {"colour"}},
      // Letters and digits bound a word; hyphens and apostrophes do not.
      {u"colour", {u"colours recolour colour2 2colour"}, {}},
      {u"colour", {u"colour-blind l'Colour"}, {"colour", "Colour"}},
      // A later occurrence counts after an earlier one that does not.
      {u"aa", {u"aaa aA"}, {"aA"}},
      {u"\u00E9t\u00E9", {u"\u00C9T\u00C9 \u00E9t\u00E9s"}, {"\u00C9T\u00C9"}},
      {u"colour", {u"no such word"}, {}},
  };
  for (const Case& c : cases) {
    // The word is given bare pointers to these segments, so the list has to outlive every use of
    // the word.
    TSegmentList segments = MakeSegments(c.targets);
    TUnknownWord word(c.text);
    for (const auto& segment : segments)
      word.Add(segment.get());
    EXPECT_EQ(SpellingTexts(CollectSpellings(word)), c.spellings) << Utf16ToUtf8(c.targets[0]);
  }
}

// Calls AddInstancesToAddendum directly, without a review dialog. Entries and InstanceIds read
// back the two halves of an addition: what went into the addendum, and which instances the word
// still has.
class AddendumAdditions : public AddendumTest {
 protected:
  AddendumAdditions() {
    list_ = List();
    addendum_ = list_->AddAddendum(u"Work");
  }

  // A word with one instance per target.
  TUnknownWord& Word(std::u16string aText, const std::vector<std::u16string>& aTargets) {
    segments_ = MakeSegments(aTargets);
    word_ = std::make_unique<TUnknownWord>(std::move(aText));
    for (const auto& segment : segments_)
      word_->Add(segment.get());
    return *word_;
  }

  // Reading starts at index 2 because the entries begin with the two comment lines of the file
  // header; the words come after them.
  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (std::size_t i = 2; i < addendum_->Entries().size(); ++i)
      entries.push_back(Utf16ToUtf8(addendum_->Entries()[i]));
    return entries;
  }

  // MakeSegments numbers the segments from 1 in the order of the targets, so the ids {2, 3} stand
  // for the second and third target.
  std::vector<TSegmentId> InstanceIds() const {
    std::vector<TSegmentId> ids;
    for (const TSegmentData* segment : word_->Data())
      ids.push_back(segment->Id());
    return ids;
  }

  std::unique_ptr<TOsAddendumFilesList> list_;
  TOsAddendumFile* addendum_ = nullptr;
  TSegmentList segments_;
  std::unique_ptr<TUnknownWord> word_;
};

TEST_F(AddendumAdditions, OneSpellingNeedsNoChoice) {
  TUnknownWord& word = Word(u"frobnicate", {u"frobnicate it", u"then frobnicate"});
  // Two instances but one spelling: there is nothing to choose, so the callback must not run, and
  // both instances leave the word. The counter would show a needless question.
  int asked = 0;
  EXPECT_TRUE(AddInstancesToAddendum(word, *addendum_, [&](TAddendumSpellings&) {
    ++asked;
    return true;
  }));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Entries(), std::vector<std::string>{"frobnicate"});
  EXPECT_TRUE(word.Data().empty());
  // The addition changes the addendum in memory only. Saving is left to the caller, as the list
  // commands further down do.
  EXPECT_TRUE(addendum_->IsDirty());
}

TEST_F(AddendumAdditions, TheUserChoosesAmongSeveral) {
  // Target 1 holds only Colour, target 2 only colour, target 3 both. With colour unticked, target
  // 1 goes, but target 3 stays even though its Colour was added: one spelling kept out is enough
  // to hold an instance.
  TUnknownWord& word = Word(u"colour", {u"Colour scheme", u"the colour red", u"colour or Colour"});
  TAddendumSpellings shown;
  EXPECT_TRUE(AddInstancesToAddendum(word, *addendum_, [&](TAddendumSpellings& aSpellings) {
    // Copied before the marks change, to show that the spellings arrive with both ticked.
    shown = aSpellings;
    for (TAddendumSpelling& spelling : aSpellings)
      spelling.ToAdd = spelling.Text != u"colour";
    return true;
  }));
  EXPECT_EQ(shown, (TAddendumSpellings{{u"colour", true}, {u"Colour", true}}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"Colour"});
  // Exactly the instances whose target holds the spelling kept out.
  EXPECT_EQ(InstanceIds(), (std::vector<TSegmentId>{2, 3}));
}

TEST_F(AddendumAdditions, CancelAddsNothingAndKeepsEveryInstance) {
  TUnknownWord& word = Word(u"colour", {u"Colour", u"colour"});
  EXPECT_FALSE(AddInstancesToAddendum(word, *addendum_, [](TAddendumSpellings& aSpellings) {
    // The list is emptied as well, so that the false result alone has to stop the addition.
    // Whatever the callback did to the list before cancelling must not count.
    aSpellings.clear();
    return false;
  }));
  EXPECT_TRUE(Entries().empty());
  EXPECT_FALSE(addendum_->IsDirty());
  EXPECT_EQ(InstanceIds(), (std::vector<TSegmentId>{1, 2}));
}

TEST_F(AddendumAdditions, NothingTickedAddsNothingAndKeepsEveryInstance) {
  TUnknownWord& word = Word(u"colour", {u"Colour", u"colour"});
  // Unlike a cancel, this returns true: the user did confirm, only with nothing ticked. Both
  // instances hold a spelling that was kept out, so both stay.
  EXPECT_TRUE(AddInstancesToAddendum(word, *addendum_, [](TAddendumSpellings& aSpellings) {
    for (TAddendumSpelling& spelling : aSpellings)
      spelling.ToAdd = false;
    return true;
  }));
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(InstanceIds(), (std::vector<TSegmentId>{1, 2}));
}

TEST_F(AddendumAdditions, AWordNotFoundInItsTargetsIsAddedAsItStands) {
  // "teh" does not occur in "the", so no spelling is collected. The word's own text is then added
  // without asking, which is why a null callback will do, and the instance is removed.
  TUnknownWord& word = Word(u"teh", {u"the"});
  EXPECT_TRUE(AddInstancesToAddendum(word, *addendum_, nullptr));
  EXPECT_EQ(Entries(), std::vector<std::string>{"teh"});
  EXPECT_TRUE(word.Data().empty());
}

TEST_F(AddendumAdditions, PopupItemsForTheActiveAddendumsOnly) {
  // A tag is the addendum's index plus 1, counting inactive ones too: Work at index 0 gets 1, Old
  // at index 1 is left out, and a_b at index 2 gets 3. Numbering only the visible items would make
  // a tag point at the wrong addendum.
  list_->AddAddendum(u"Old")->SetIsActive(false);
  list_->AddAddendum(u"a/b");
  EXPECT_EQ(AddendumMenuItems(list_.get()),
            (std::vector<TAddendumMenuItem>{{1, u"Add to addendum: Work"},
                                            {3, u"Add to addendum: a_b"}}));
  EXPECT_EQ(AddendumOfMenuTag(list_.get(), 3), list_->GetAddendum(2));
  // Tag 0 belongs to no addendum, and 4 lies past the third and last one; both give null instead
  // of an index out of range.
  EXPECT_EQ(AddendumOfMenuTag(list_.get(), 0), nullptr);
  EXPECT_EQ(AddendumOfMenuTag(list_.get(), 4), nullptr);
  EXPECT_TRUE(AddendumMenuItems(nullptr).empty());
  for (std::int32_t i = 0; i < list_->AddendumCount(); ++i)
    list_->GetAddendum(i)->SetIsActive(false);
  EXPECT_TRUE(AddendumMenuItems(list_.get()).empty());
}

// The list commands in a review, with the addendum on disk.
class ReviewAddendumCommands : public ReviewFixture {
 protected:
  // folder_ is declared before list_, since the list is built from its path. The addendum is new
  // here and has no file yet; the commands under test write it.
  ReviewAddendumCommands() : list_(std::u16string(kBaseName), folder_.Text()) {
    addendum_ = list_.AddAddendum(u"Work");
  }
  // The fault injector is global, so it is cleared here too, in case a test ends before it does so
  // itself. Otherwise later tests would have failing writes.
  ~ReviewAddendumCommands() override { platform::SetWriteFaultInjector({}); }

  // Sorts the words alphabetically and clears the selection, so the tests can rely on fixed row
  // numbers and on exactly the rows they select themselves.
  TSpellerConfirmDialog& Review(const std::vector<std::u16string>& aTargets) {
    TSpellerConfirmDialog& dialog = Check(wmDiscard, aTargets);
    dialog.SetSortOrder(TSpellerConfirmDialog::LsWord, false);
    dialog.SortWords();
    dialog.ClearRowSelection();
    return dialog;
  }

  // Rows are found by the text of the word, which is in lower case whatever the targets hold:
  // "Gamma gamma" is selected as "gamma".
  void SelectRows(const Texts& aTexts) {
    dialog_->ClearRowSelection();
    for (const std::string& text : aTexts)
      dialog_->SetRowSelected(dialog_->UnknownWords().IndexOfText(Utf8ToUtf16(text)), true);
  }

  // Reads the bytes from disk rather than the entries in memory, so it also shows the byte order
  // mark, the line ends and whether a save took place.
  std::string FileText() const {
    return ReadBytes(folder_.File(std::u16string(kBaseName) + u"Work.txt"));
  }

  TScopedSettingsStore store_;
  TTempFolder folder_;
  TOsAddendumFilesList list_;
  TOsAddendumFile* addendum_ = nullptr;
};

TEST_F(ReviewAddendumCommands, ColourKeptOutLeavesTheInstancesThatHoldIt) {
  TSpellerConfirmDialog& dialog =
      Review({u"Colour", u"colour", u"zorblat", u"Colour", u"colour colour"});
  SelectRows({"colour"});
  TAddendumSpellings shown;
  dialog.AddWordListSelectionToAddendum(*addendum_, [&](TAddendumSpellings& aSpellings) {
    shown = aSpellings;
    aSpellings[0].ToAdd = false;  // colour, which sorts first
    return true;
  });
  EXPECT_EQ(SpellingTexts(shown), (std::vector<std::string>{"colour", "Colour"}));
  EXPECT_EQ(Unknown(), (Texts{"colour", "zorblat"}));
  const TUnknownWord* colour = dialog.UnknownWords()[0];
  std::vector<TSegmentId> ids;
  for (const TSegmentData* segment : colour->Data())
    ids.push_back(segment->Id());
  // The word had instances in segments 1, 2, 4, 5 and 5. Segments 1 and 4 hold only Colour, which
  // was added, so they go; segment 5 is listed twice because it holds colour twice.
  EXPECT_EQ(ids, (std::vector<TSegmentId>{2, 5, 5}));
  EXPECT_EQ(FileText(), std::string("\xEF\xBB\xBF") + std::string(kHeader) + "Colour\r\n");
  EXPECT_FALSE(addendum_->IsDirty());
}

TEST_F(ReviewAddendumCommands, WordsLeftWithoutInstancesLeaveTheReview) {
  TSpellerConfirmDialog& dialog = Review({u"alpha", u"beta", u"Gamma gamma", u"delta", u"epsilon"});
  // Sorted, the rows are alpha 0, beta 1, delta 2, epsilon 3, gamma 4. The command works from the
  // last selected row up, so removing a row does not shift those still to come; hence epsilon
  // stands before alpha in the file.
  SelectRows({"alpha", "gamma", "epsilon"});
  dialog.SetFocusedRow(0);
  // The choice for gamma is cancelled: that word alone stays.
  dialog.AddWordListSelectionToAddendum(*addendum_, [](TAddendumSpellings&) { return false; });
  EXPECT_EQ(Unknown(), (Texts{"beta", "delta", "gamma"}));
  EXPECT_EQ(TextsOf(dialog.Pending()), (Texts{"beta", "delta", "gamma"}));
  // The last removed row (alpha's, 0) is the one selected and focused.
  EXPECT_EQ(dialog.SelectedRowCount(), 1);
  EXPECT_TRUE(dialog.RowSelected(0));
  EXPECT_EQ(dialog.FocusedRow(), 0);
  EXPECT_EQ(FileText(),
            std::string("\xEF\xBB\xBF") + std::string(kHeader) + "epsilon\r\nalpha\r\n");
  // Depth 0 means that each update begun on the view was also ended, even with a cancelled word
  // among the selected ones.
  EXPECT_EQ(view_.UpdateDepth(), 0);
}

TEST_F(ReviewAddendumCommands, TheLastRowRemovedSelectsTheNewLastRow) {
  TSpellerConfirmDialog& dialog = Review({u"alpha", u"beta", u"gamma"});
  // gamma is row 2 of three. After its removal that row no longer exists, so selection and focus
  // fall back to row 1.
  SelectRows({"gamma"});
  dialog.AddWordListSelectionToAddendum(*addendum_, nullptr);
  EXPECT_EQ(Unknown(), (Texts{"alpha", "beta"}));
  EXPECT_TRUE(dialog.RowSelected(1));
  EXPECT_EQ(dialog.FocusedRow(), 1);
}

TEST_F(ReviewAddendumCommands, ExcludedEntriesTheSameWay) {
  TSpellerConfirmDialog& dialog = Review({u"alpha", u"Beta beta", u"gamma", u"delta"});
  dialog.DiscardWhere(mcAll);
  EXPECT_EQ(Excluded(), (Texts{"alpha", "beta", "delta", "gamma"}));
  dialog.ClearExcludedSelection();
  // Entries 1 and 3 are beta and gamma. gamma has one spelling, so the callback runs for beta
  // alone, with beta at index 0 and Beta at index 1.
  for (std::int32_t index : {1, 3})
    dialog.SetExcludedSelected(index, true);
  // beta keeps its instance with Beta: Beta is kept out.
  dialog.AddExcludedSelectionToAddendum(*addendum_, [](TAddendumSpellings& aSpellings) {
    aSpellings[1].ToAdd = false;
    return true;
  });
  EXPECT_EQ(Excluded(), (Texts{"alpha", "beta", "delta"}));
  EXPECT_EQ(TextsOf(dialog.Pending()), (Texts{"alpha", "beta", "delta"}));
  EXPECT_TRUE(dialog.Excluded()[1].Selected);
  // Both instances stand in the one segment that holds Beta.
  EXPECT_EQ(dialog.Excluded()[1].Word->Data().size(), 2u);
  // gamma stood last: the new last entry is current.
  EXPECT_EQ(dialog.Excluded().ItemIndex(), 2);
  EXPECT_EQ(FileText(), std::string("\xEF\xBB\xBF") + std::string(kHeader) + "gamma\r\nbeta\r\n");
}

TEST_F(ReviewAddendumCommands, WithoutSelectionNothingHappens) {
  TSpellerConfirmDialog& dialog = Review({u"alpha"});
  // With no row selected, both commands must return before touching the addendum; a null callback
  // is enough because there is no word to ask about.
  dialog.AddWordListSelectionToAddendum(*addendum_, nullptr);
  dialog.AddExcludedSelectionToAddendum(*addendum_, nullptr);
  EXPECT_EQ(Unknown(), (Texts{"alpha"}));
  EXPECT_FALSE(addendum_->IsDirty());
}

TEST_F(ReviewAddendumCommands, AFailedSaveLeavesTheWordsWhereTheyWereAndTheAddendumAsItWas) {
  const std::filesystem::path file = folder_.File(std::u16string(kBaseName) + u"Work.txt");
  for (const bool excluded : {false, true}) {
    SCOPED_TRACE(excluded ? "excluded list" : "word list");
    TSpellerConfirmDialog& dialog = Review({u"alpha", u"Beta beta", u"gamma"});
    if (excluded) {
      dialog.DiscardWhere(mcAll);
      dialog.ClearExcludedSelection();
      dialog.SetExcludedSelected(0, true);
      dialog.SetExcludedSelected(1, true);
    } else {
      SelectRows({"alpha", "beta"});
    }
    // Taken before the failing command, to compare afterwards: words already put into the addendum
    // must be taken out again when the save throws.
    const std::vector<std::u16string> entries = addendum_->Entries();
    // Only the write of this addendum's file fails, and before the file is replaced; other writes
    // go on as usual.
    platform::SetWriteFaultInjector([file](const std::filesystem::path& aPath) {
      return aPath == file ? platform::WriteFault::BeforeReplace : platform::WriteFault::None;
    });
    if (excluded) {
      EXPECT_THROW(dialog.AddExcludedSelectionToAddendum(*addendum_, nullptr), EInOutError);
    } else {
      EXPECT_THROW(dialog.AddWordListSelectionToAddendum(*addendum_, nullptr), EInOutError);
    }
    // Cleared before the checks, so that the later SaveToDisk could really write. If the file is
    // still absent then, it is because the addendum has no pending change, not because the write
    // failed again.
    platform::SetWriteFaultInjector({});

    const Texts all{"alpha", "beta", "gamma"};
    EXPECT_EQ(excluded ? Excluded() : Unknown(), all);
    EXPECT_EQ(TextsOf(dialog.Pending()), all);
    if (excluded) {
      EXPECT_TRUE(dialog.Excluded()[0].Selected && dialog.Excluded()[1].Selected);
      EXPECT_EQ(dialog.Excluded()[1].Word->Data().size(), 2u) << "beta keeps both instances";
    } else {
      EXPECT_EQ(dialog.SelectedRowCount(), 2);
      EXPECT_TRUE(dialog.RowSelected(0) && dialog.RowSelected(1));
      EXPECT_EQ(dialog.UnknownWords()[1]->Data().size(), 2u) << "beta keeps both instances";
    }
    // The exception must not skip the end of an update, or the view would stay locked after the
    // failure.
    EXPECT_EQ(view_.UpdateDepth(), 0);
    EXPECT_FALSE(addendum_->IsDirty());
    EXPECT_EQ(addendum_->Entries(), entries);
    // Nothing is left for a later save to write behind the user's back.
    list_.SaveToDisk();
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

}  // namespace
}  // namespace qv::test
