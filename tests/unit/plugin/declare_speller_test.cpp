// The check-run driver through a whole run: intake, review (a scripted user), results,
// and the state stored between runs in a temporary folder of the test's own.
#include "plugin/declare_speller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/text_error.h"
#include "platform/files.h"
#include "platform/user_settings.h"
#include "plugin/library_state.h"
#include "plugin/plugin_api.h"
#include "plugin/stored_state.h"
#include "speller/addendum_file.h"
#include "speller/addendum_files_list.h"
#include "tests/support/fake_speller.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/utf16_bytes.h"
#include "ui/headless_review_view.h"
#include "ui/progress_dialog.h"
#include "ui/review_view_factory.h"

namespace qv {
namespace {

// The variable the platform's temporary folder comes from.
#ifdef _WIN32
constexpr const char* kTempFolderVariable = "TMP";
#else
constexpr const char* kTempFolderVariable = "TMPDIR";
#endif

using test::Utf16Bytes;

// Keeps its own copy of a result's text, so a list of these can still be compared after the driver
// has moved on.
struct Result {
  std::u16string text;
  TSegmentId id;
  bool operator==(const Result&) const = default;
};

// Gives each test a driver with a fake speller and a scripted review. The factories installed in
// SetUp read known_, onCheck_ and script_ when the driver calls them, not when they are installed.
// A test can therefore set known_ and onCheck_ up to ProcessBegin, which makes the speller, and
// script_ up to GetFirstResult, which checks the segments and shows the review.
class DriverTest : public testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    // Taken before any test points the variable at its own folder.
    static const std::filesystem::path systemTemp = std::filesystem::temp_directory_path();
    // The counter separates the folders of one process, and the fixture's address makes a clash
    // with another process running at the same time unlikely.
    folder_ = systemTemp / ("qv-driver-" + std::to_string(counter++) + "-" +
                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder_);
    tempFolder_.emplace(kTempFolderVariable, folder_);
#ifdef _WIN32
    settingsStore_ =
        u"Software\\QuarvelSpellerTests\\Driver" + std::u16string(folder_.filename().u16string());
#else
    settingsStore_ = (folder_ / "settings.ini").u16string();
#endif
    platform::SetUserSettingsStoreOverride(settingsStore_);
    previousSpeller_ = TDeclareSpeller::SetSpellerFactory([this](TOsAddendumFilesList*) {
      ++spellersCreated_;
      auto speller = std::make_shared<test::TFakeSpeller>();
      speller->FKnown = known_;
      speller->FOnCheck = onCheck_;
      return speller;
    });
    previousView_ = SetReviewViewFactory([this](void*) {
      ++reviewsShown_;
      return std::make_unique<THeadlessReviewView>(script_);
    });
  }

  // Both factories capture this fixture, so they are replaced before it is destroyed. The store
  // override is lifted before its store is deleted, and a folder that can't be removed is ignored
  // rather than thrown about.
  void TearDown() override {
    TDeclareSpeller::SetSpellerFactory(std::move(previousSpeller_));
    SetReviewViewFactory(std::move(previousView_));
    platform::SetUserSettingsStoreOverride({});
    platform::DeleteUserSettingsStore(settingsStore_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    tempFolder_.reset();
  }

  std::filesystem::path SettingsFile() const {
    return folder_ / "Quarvel" / "QuarvelQASpellerF1.cfg";
  }
  // The word list of a pair written before generations.
  std::filesystem::path WordListFile() const {
    return folder_ / "Quarvel" / "QuarvelQASpellerF1.cfg.items";
  }
  // The word list the stored record names by the generation at its offset 16.
  std::filesystem::path StoredListFile() const {
    const std::optional<std::string> record = platform::ReadWholeFile(SettingsFile());
    std::uint32_t generation = 0;
    // Only a record of 256 bytes is decoded, low byte first: 2C 01 00 00 gives 44 + (1 << 8) = 300
    // and so the file QuarvelQASpellerF1.cfg.300.items. A missing record, one of another size or a
    // generation of 0 leads to the list without a number. The cast to unsigned char keeps bytes
    // from 0x80 up from spreading their sign into the higher bits.
    for (int i = 0; record && record->size() == 256 && i < 4; ++i)
      generation |= std::uint32_t(static_cast<unsigned char>((*record)[16 + i])) << (8 * i);
    if (generation == 0)
      return WordListFile();
    return folder_ / "Quarvel" /
           ("QuarvelQASpellerF1.cfg." + std::to_string(generation) + ".items");
  }

  static void Feed(TDeclareSpeller& driver, const std::vector<std::u16string>& targets) {
    // Ids start at 1 on every call and follow the position in targets, so a second Feed in the
    // same run repeats them.
    TSegmentId id = 1;
    for (const auto& target : targets) {
      const TQASegmentInfo info{nullptr, nullptr, u"", target.c_str(), id++};
      EXPECT_EQ(driver.ProcessSegment(info), nullptr);
    }
  }

  static std::vector<Result> Results(TDeclareSpeller& driver) {
    std::vector<Result> results;
    // GetFirstResult is more than a read: it runs the check and the review. A run needs this call
    // even where the test ignores the results.
    for (TQAPluginResult* r = driver.GetFirstResult(); r != nullptr; r = driver.GetNextResult()) {
      results.push_back({r->Text, r->SegId});
    }
    return results;
  }

  void StoreSettings(TWorkingMode aMode, std::size_t aSize = kSettingsRecordSize) {
    std::filesystem::create_directories(SettingsFile().parent_path());
    const TSettingsRecord record = FormatSettingsRecord(aMode, TQVSpellerOptions::FromByte(63));
    std::string bytes(record.begin(), record.end());
    // A smaller size cuts the record off and a larger one pads it with zero bytes, so 257 gives a
    // whole record and one byte more.
    bytes.resize(aSize, '\0');
    ASSERT_TRUE(platform::WriteFileReplacing(SettingsFile(), bytes));
  }

  std::filesystem::path folder_;
  std::optional<test::ScopedEnvironmentVariable> tempFolder_;
  std::u16string settingsStore_;
  std::set<std::u16string> known_{u"the", u"colour"};
  TReviewScript script_{TReviewStep::Ok()};
  std::function<void(const TSegmentData&)> onCheck_;
  int spellersCreated_ = 0;
  int reviewsShown_ = 0;
  TSpellerFactory previousSpeller_;
  TReviewViewFactory previousView_;
};

TEST_F(DriverTest, FirstRunStartsInAcceptModeWithDefaultOptionsAndEmptyLists) {
  TDeclareSpeller driver;
  driver.ProcessBegin(nullptr);
  EXPECT_EQ(driver.Options().WorkingMode, wmAccept);
  EXPECT_EQ(driver.Options().Speller, kDefaultSpellerOptions);
  EXPECT_EQ(driver.Confirmed()->Count(), 0);
  EXPECT_EQ(driver.Discarded()->Count(), 0);
  EXPECT_EQ(spellersCreated_, 1);
  // The window exists from ProcessBegin on. As this run asks for no results, the driver keeps it
  // until ProcessEnd.
  EXPECT_NE(driver.Progress(), nullptr);
  driver.ProcessEnd();
  EXPECT_EQ(driver.Progress(), nullptr);
}

TEST_F(DriverTest, ReportsEveryInstanceOfEveryConfirmedWordInKeyOrder) {
  // In discard mode every unknown word the user leaves alone is a misspelling.
  StoreSettings(wmDiscard);
  script_ = {TReviewStep::Ok()};
  TDeclareSpeller driver;
  driver.ProcessBegin(nullptr);
  Feed(driver, {u"Teh colour xyz", u"teh the Teh"});
  const auto results = Results(driver);
  // Segment 1 has teh and xyz besides the known colour, and segment 2 has teh twice around the
  // known the. Both spellings of teh share one lower-case key, which sorts before xyz, and its
  // three places come in segment order.
  EXPECT_EQ(results, (std::vector<Result>{{u"teh", 1}, {u"teh", 2}, {u"teh", 2}, {u"xyz", 1}}));
  EXPECT_EQ(driver.GetNextResult(), nullptr);
  driver.ProcessEnd();
  EXPECT_EQ(reviewsShown_, 1);
}

TEST_F(DriverTest, EveryResultPointsToOneOptionsRecordOfSortedGroupableResults) {
  StoreSettings(wmDiscard);
  TDeclareSpeller driver;
  driver.ProcessBegin(nullptr);
  Feed(driver, {u"abc def"});
  const TQAPluginResult* first = driver.GetFirstResult();
  ASSERT_NE(first, nullptr);
  // Taken before GetNextResult, so the comparison holds the first result's pointer even if the
  // driver uses the same result record again.
  const TQAPluginResultOptions* options = first->Options;
  const TQAPluginResult* second = driver.GetNextResult();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Options, options);
  // The raw bytes are compared, so a change in the order or size of the record's fields shows up
  // here even if their names stay the same.
  const auto* bytes = reinterpret_cast<const unsigned char*>(options);
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 10),
            (std::vector<unsigned char>{0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  driver.ProcessEnd();
}

TEST_F(DriverTest, StoresModeOptionsAndDecisionsByteExactAfterOkAndRestoresThem) {
  StoreSettings(wmDiscard);
  script_ = {TReviewStep::Discard(u"xyz"), TReviewStep::Ok()};
  {
    TDeclareSpeller driver;
    driver.ProcessBegin(nullptr);
    // Set after ProcessBegin, which has just loaded the stored byte 63. Finding 5 in the file
    // later shows that the store takes the options as they stand at the end of the run.
    driver.Options().Speller = TQVSpellerOptions::FromByte(5);
    Feed(driver, {u"teh xyz", u"xyz"});
    // One Discard step sets aside the word with all its places: xyz stands in both segments and
    // neither is reported.
    EXPECT_EQ(Results(driver), (std::vector<Result>{{u"teh", 1}}));
    driver.ProcessEnd();
  }
  // The first store of a folder names its list by generation 1.
  const TSettingsRecord expected =
      FormatSettingsRecord(wmDiscard, TQVSpellerOptions::FromByte(5), 1);
  EXPECT_EQ(platform::ReadWholeFile(SettingsFile()), std::string(expected.begin(), expected.end()));
  EXPECT_EQ(StoredListFile().filename(), "QuarvelQASpellerF1.cfg.1.items");
  EXPECT_EQ(platform::ReadWholeFile(StoredListFile()), Utf16Bytes(u"xyz\r\n"));

  // The next run (a library loaded afresh) starts from what was stored: xyz is set aside
  // from the start, so with an OK only teh is reported.
  script_ = {TReviewStep::Ok()};
  TDeclareSpeller next;
  next.ProcessBegin(nullptr);
  EXPECT_EQ(next.Options().WorkingMode, wmDiscard);
  EXPECT_EQ(next.Options().Speller, TQVSpellerOptions::FromByte(5));
  ASSERT_EQ(next.Discarded()->Count(), 1);
  EXPECT_EQ(next.Discarded()->GetText(0), u"xyz");
  Feed(next, {u"xyz teh"});
  EXPECT_EQ(Results(next), (std::vector<Result>{{u"teh", 1}}));
  next.ProcessEnd();
}

TEST_F(DriverTest, ReadsOnlySettingsFilesOfExactly256Bytes) {
  // The sizes lie on both sides of the one accepted. At 257 the file holds a complete record in
  // front and is still refused, so a check for at least 256 bytes would not pass.
  for (std::size_t size : {255u, 256u, 257u}) {
    StoreSettings(wmDiscard, size);
    TDeclareSpeller driver;
    driver.ProcessBegin(nullptr);
    EXPECT_EQ(driver.Options().WorkingMode, size == 256 ? wmDiscard : wmAccept) << size;
    EXPECT_EQ(driver.Options().Speller,
              size == 256 ? TQVSpellerOptions::FromByte(63) : kDefaultSpellerOptions)
        << size;
    driver.ProcessEnd();
  }
}

TEST_F(DriverTest, FeedsTheStoredWordListIntoTheListOfTheStoredMode) {
  std::filesystem::create_directories(WordListFile().parent_path());
  // The empty line in the middle gives no word, and both kinds of line end are accepted: three
  // lines, two words.
  ASSERT_TRUE(platform::WriteFileReplacing(WordListFile(), Utf16Bytes(u"colour\r\n\r\ncolor\n")));
  TDeclareSpeller driver;
  driver.ProcessBegin(nullptr);  // no settings file: accept mode
  EXPECT_EQ(driver.Confirmed()->Count(), 2);
  EXPECT_EQ(driver.Discarded()->Count(), 0);
  driver.ProcessEnd();

  // The same list file is read again under a stored discard mode, and its two words land in the
  // other list. The file itself doesn't say which list it belongs to; the settings record decides
  // that.
  StoreSettings(wmDiscard);
  driver.ProcessBegin(nullptr);
  EXPECT_EQ(driver.Confirmed()->Count(), 0);
  EXPECT_EQ(driver.Discarded()->Count(), 2);
  driver.ProcessEnd();
}

TEST_F(DriverTest, CancelDuringIntakeStoresNoMoreSegmentsAndSkipsTheReview) {
  TDeclareSpeller driver;
  driver.ProcessBegin(nullptr);
  Feed(driver, {u"teh"});
  // Stands for the user's click. ProcessSegment goes on returning null after it, so only the
  // segment count shows that the two later segments were dropped.
  driver.Progress()->SetUserCancel(true);
  Feed(driver, {u"more", u"segments"});
  EXPECT_EQ(driver.Segments()->size(), 1u);
  EXPECT_EQ(driver.GetFirstResult(), nullptr);
  EXPECT_EQ(reviewsShown_, 0);
  driver.ProcessEnd();
  EXPECT_FALSE(platform::FileExists(SettingsFile()));
  EXPECT_FALSE(platform::FileExists(WordListFile()));
}

// Every progress window the driver makes, watched: whether it still exists, what it was
// shown last, and its Cancel button, for as long as this lives.
class TWatchedProgressWindows {
 public:
  // The wrapper captures this object and each view keeps a reference to it, so it must outlive the
  // windows. The tests therefore declare it before the driver, which is then destroyed first.
  TWatchedProgressWindows() {
    SetProgressViewWrapper([this](std::unique_ptr<IProgressView> aView) {
      ++Made;
      return std::make_unique<TWatchingView>(std::move(aView), *this);
    });
  }
  ~TWatchedProgressWindows() { SetProgressViewWrapper({}); }
  TWatchedProgressWindows(const TWatchedProgressWindows&) = delete;
  TWatchedProgressWindows& operator=(const TWatchedProgressWindows&) = delete;

  // Valid only once a window has been given its cancel handler, as calling an empty std::function
  // throws.
  void ClickCancel() const { Cancel(); }

  std::int32_t Made = 0;
  // One flag for all windows, not a count: the last window made or destroyed decides its value.
  bool Alive = false;
  // Kept here rather than in the view, so a test can read the final counts after the window is
  // gone.
  TProgressCounts LastCounts;
  std::function<void()> Cancel;

 private:
  class TWatchingView : public IProgressView {
   public:
    TWatchingView(std::unique_ptr<IProgressView> aView, TWatchedProgressWindows& aWatch)
        : FView(std::move(aView)), FWatch(aWatch) {
      FWatch.Alive = true;
    }
    ~TWatchingView() override { FWatch.Alive = false; }
    TWatchingView(const TWatchingView&) = delete;
    TWatchingView& operator=(const TWatchingView&) = delete;
    void SetCancelHandler(std::function<void()> aHandler) override {
      // The handler is copied here first and moved on afterwards. In the other order the copy
      // would be taken from a moved-from function.
      FWatch.Cancel = aHandler;
      FView->SetCancelHandler(std::move(aHandler));
    }
    bool Visible() const override { return FView->Visible(); }
    void Show() override { FView->Show(); }
    void Hide() override { FView->Hide(); }
    void BringToFront() override { FView->BringToFront(); }
    void Display(const TProgressDisplay& aDisplay) override {
      FWatch.LastCounts = aDisplay.Counts;
      FView->Display(aDisplay);
    }
    void ProcessMessages() override { FView->ProcessMessages(); }

   private:
    std::unique_ptr<IProgressView> FView;
    TWatchedProgressWindows& FWatch;
  };
};

// Notes at ShowModal whether a progress window still exists (nothing when it never shows).
class TProgressNotingReview : public THeadlessReviewView {
 public:
  TProgressNotingReview(TReviewScript aScript, const TWatchedProgressWindows& aWindows,
                        std::optional<bool>& aWindowAtShow)
      : THeadlessReviewView(std::move(aScript)), FWindows(aWindows), FWindowAtShow(aWindowAtShow) {}
  std::int32_t ShowModal(TSpellerConfirmDialog& aDialog) override {
    // Noted before the base class plays the script, so it tells the state at the moment the dialog
    // opens.
    FWindowAtShow = FWindows.Alive;
    return THeadlessReviewView::ShowModal(aDialog);
  }

 private:
  const TWatchedProgressWindows& FWindows;
  // Refers to a variable of the test, because the view is handed over to the driver and may be
  // gone when the test looks.
  std::optional<bool>& FWindowAtShow;
};

TEST_F(DriverTest, TheReviewTakesTheRunsWindowOverFeedsItAndDestroysItBeforeTheDialogShows) {
  TWatchedProgressWindows windows;
  std::optional<bool> windowAtShow;
  // Replaces the fixture's factory, so the shown reviews have to be counted here too. The lambda
  // refers to locals of the test; the old factory is put back at the end, or by TearDown if an
  // ASSERT leaves the test early.
  const TReviewViewFactory fixtures = SetReviewViewFactory([&](void*) {
    ++reviewsShown_;
    return std::make_unique<TProgressNotingReview>(script_, windows, windowAtShow);
  });
  TDeclareSpeller driver;
  // Starts as true, so the test also fails if the check never runs.
  bool heldByTheDriverDuringTheCheck = true;
  onCheck_ = [&](const TSegmentData&) {
    heldByTheDriverDuringTheCheck = driver.Progress() != nullptr;
  };
  driver.ProcessBegin(nullptr);
  EXPECT_EQ(windows.Made, 1);
  // This pointer is good only until GetFirstResult, during which the window is destroyed.
  TProgressDialog* window = driver.Progress();
  ASSERT_NE(window, nullptr);
  Feed(driver, {u"teh colour", u"the", u"teh xyz"});
  EXPECT_EQ(window->SegmentCount(), 3);
  // Accept mode: no word is confirmed, the review still shows.
  EXPECT_EQ(driver.GetFirstResult(), nullptr);
  EXPECT_FALSE(heldByTheDriverDuringTheCheck);
  EXPECT_EQ(windowAtShow, std::optional<bool>(false));
  EXPECT_FALSE(windows.Alive);
  EXPECT_EQ(driver.Progress(), nullptr);
  // The final counts were written into it before it went: three segments, five words,
  // two distinct unknown ones.
  EXPECT_EQ(windows.LastCounts.SegmentsDone, 3);
  // Segments 1 and 3 contain unknown words and segment 2 only the known the. The word errors count
  // teh once although it occurs twice, while the word count adds up every word: 2 + 1 + 2 = 5.
  EXPECT_EQ(windows.LastCounts.SegmentsWithErrors, 2);
  EXPECT_EQ(windows.LastCounts.WordCount, 5);
  EXPECT_EQ(windows.LastCounts.WordErrorCount, 2);
  driver.ProcessEnd();
  SetReviewViewFactory(fixtures);
}

TEST_F(DriverTest, CancelDuringTheReviewsCheckStopsItThereAndShowsNoReview) {
  TWatchedProgressWindows windows;
  std::optional<bool> windowAtShow;
  const TReviewViewFactory fixtures = SetReviewViewFactory([&](void*) {
    return std::make_unique<TProgressNotingReview>(script_, windows, windowAtShow);
  });
  std::int32_t checked = 0;
  onCheck_ = [&](const TSegmentData&) {
    // The click comes from inside the second check, with two segments still waiting. A count that
    // stays at 2 shows that the flag is looked at between segments and not just at the end.
    if (++checked == 2)
      windows.ClickCancel();
  };
  TDeclareSpeller driver;
  driver.ProcessBegin(nullptr);
  Feed(driver, {u"teh", u"wrod", u"xyz", u"abc"});
  EXPECT_EQ(driver.GetFirstResult(), nullptr);
  EXPECT_EQ(checked, 2);
  // The same value as for a review closed with Cancel, though no review was shown. An OK gives 1,
  // and a run that has just begun gives 0.
  EXPECT_EQ(driver.ModalResult(), 2);
  EXPECT_FALSE(windowAtShow.has_value());
  EXPECT_FALSE(windows.Alive);
  driver.ProcessEnd();
  EXPECT_FALSE(platform::FileExists(SettingsFile()));
  SetReviewViewFactory(fixtures);
}

TEST_F(DriverTest, ARunThatNeverEndedLeavesItsCancelBehindWithItsWindow) {
  TWatchedProgressWindows windows;
  TDeclareSpeller driver;
  driver.ProcessBegin(nullptr);
  Feed(driver, {u"teh"});
  windows.ClickCancel();
  // No ProcessEnd: the host starts over. The old window goes before the new one comes.
  driver.ProcessBegin(nullptr);
  EXPECT_EQ(windows.Made, 2);
  // This also proves the order. Had the old window been destroyed after the new one was made, its
  // destructor would have set the flag back to false.
  EXPECT_TRUE(windows.Alive);
  ASSERT_NE(driver.Progress(), nullptr);
  EXPECT_FALSE(driver.Progress()->UserCancel());
  Feed(driver, {u"wrod", u"xyz"});
  // Only the new run's segments count: teh from the abandoned run is gone, and a cancel carried
  // over would have left the list empty.
  EXPECT_EQ(driver.Segments()->size(), 2u);
  driver.ProcessEnd();
  EXPECT_FALSE(windows.Alive);
}

TEST_F(DriverTest, AReviewClosedWithCancelGivesNoResultsAndStoresNothing) {
  // In accept mode the Discard step turns teh into a confirmed misspelling. The Cancel after it
  // must throw that decision away, or the run would report one result.
  script_ = {TReviewStep::Discard(u"teh"), TReviewStep::Cancel()};
  TDeclareSpeller driver;
  driver.ProcessBegin(nullptr);
  Feed(driver, {u"teh"});
  EXPECT_EQ(driver.GetFirstResult(), nullptr);
  EXPECT_EQ(driver.ModalResult(), 2);
  driver.ProcessEnd();
  EXPECT_FALSE(platform::FileExists(SettingsFile()));
}

TEST_F(DriverTest, AnOkWithoutConfirmedWordsStillStoresBothFiles) {
  TDeclareSpeller driver;  // accept mode: nothing is confirmed unless the user says so
  driver.ProcessBegin(nullptr);
  Feed(driver, {u"teh"});
  EXPECT_EQ(driver.GetFirstResult(), nullptr);
  EXPECT_EQ(driver.ModalResult(), 1);
  driver.ProcessEnd();
  EXPECT_TRUE(platform::FileExists(SettingsFile()));
  // An empty list is still written, as a file of no bytes. A missing file would read as nullopt,
  // which doesn't equal an empty string.
  EXPECT_EQ(platform::ReadWholeFile(StoredListFile()), std::string());
}

TEST_F(DriverTest, ASecondRunInTheSameLibraryStartsAfresh) {
  // The run is in accept mode, where unknown words start as accepted and Discard moves one to the
  // confirmed list. That is why teh is reported here, while in discard mode the same step keeps a
  // word out of the results.
  script_ = {TReviewStep::Discard(u"teh"), TReviewStep::Ok()};
  TDeclareSpeller driver;
  driver.ProcessBegin(nullptr);
  Feed(driver, {u"teh"});
  EXPECT_EQ(Results(driver), (std::vector<Result>{{u"teh", 1}}));
  driver.ProcessEnd();
  EXPECT_EQ(driver.Segments(), nullptr);

  script_ = {TReviewStep::Cancel()};
  driver.ProcessBegin(nullptr);
  EXPECT_EQ(driver.ModalResult(), 0);
  EXPECT_EQ(driver.Segments()->size(), 0u);
  // The stored decision was loaded into the confirmed list, without instances.
  ASSERT_EQ(driver.Confirmed()->Count(), 1);
  EXPECT_TRUE(driver.Confirmed()->GetUnknownWord(0)->Data().empty());
  // Each ProcessBegin asks the factory for a new speller, even in the same driver object.
  EXPECT_EQ(spellersCreated_, 2);
  driver.ProcessEnd();
}

TEST_F(DriverTest, AFailedAddendumSaveDoesNotCostTheRunItsResults) {
  StoreSettings(wmDiscard);
  TDeclareSpeller driver;
  driver.Addendums().SetBaseDir(platform::TextFromPath(folder_));
  driver.ProcessBegin(nullptr);
  TOsAddendumFile* addendum = driver.Addendums().AddAddendum(u"Work");
  addendum->Add(u"Qwertyville");
  const std::filesystem::path file = platform::PathFromText(addendum->FileName());
  const auto previous = platform::SetWriteFaultInjector([&](const std::filesystem::path& target) {
    // Only the addendum's own file fails. The settings record and the word list are written
    // normally, so the last check can expect the record to exist.
    return target == file ? platform::WriteFault::MidWrite : platform::WriteFault::None;
  });
  Feed(driver, {u"teh"});
  std::vector<Result> results;
  EXPECT_NO_THROW(results = Results(driver));
  EXPECT_EQ(results, (std::vector<Result>{{u"teh", 1}}));
  EXPECT_TRUE(addendum->IsDirty());  // kept for a later save
  EXPECT_NO_THROW(driver.ProcessEnd());
  platform::SetWriteFaultInjector(previous);
  EXPECT_TRUE(platform::FileExists(SettingsFile()));
}

// The settings record and the word list are one pair: whatever happens to a store, a run
// starts from one run's mode and options with that run's decisions.
class StoredPairTest : public DriverTest {
 protected:
  // What a run starting now takes from the stored state.
  struct Loaded {
    TWorkingMode mode = wmAccept;
    TQVSpellerOptions options;
    std::vector<std::u16string> confirmed;
    std::vector<std::u16string> discarded;
    bool operator==(const Loaded&) const = default;
    // Lets a failed comparison print readable values. Each UTF-16 unit is narrowed to one char,
    // which is enough for the ASCII words used here.
    friend std::ostream& operator<<(std::ostream& out, const Loaded& loaded) {
      out << (loaded.mode == wmAccept ? "accept" : "discard") << " options "
          << int(loaded.options.Byte()) << " confirmed";
      for (const auto& word : loaded.confirmed)
        out << ' ' << std::string(word.begin(), word.end());
      out << " discarded";
      for (const auto& word : loaded.discarded)
        out << ' ' << std::string(word.begin(), word.end());
      return out;
    }
  };

  // Keeps the order of the list, which the comparison of two Loaded values depends on. A null list
  // gives no words.
  static std::vector<std::u16string> Texts(const TUnknownWordList* aList) {
    std::vector<std::u16string> texts;
    for (std::int32_t i = 0; aList != nullptr && i < aList->Count(); ++i)
      texts.push_back(aList->GetUnknownWord(i)->Text());
    return texts;
  }
  static Loaded Take(const TDeclareSpeller& aDriver) {
    return {aDriver.Options().WorkingMode, aDriver.Options().Speller, Texts(aDriver.Confirmed()),
            Texts(aDriver.Discarded())};
  }
  // Begins and ends a run without asking for results, so no review takes place. The tests rely on
  // such a run leaving the stored pair as it is.
  Loaded LoadStored() {
    TDeclareSpeller driver;
    driver.ProcessBegin(nullptr);
    const Loaded loaded = Take(driver);
    driver.ProcessEnd();
    return loaded;
  }

  // A run up to its results: the review ends with OK, and only ProcessEnd is left.
  void RunToResults(TDeclareSpeller& aDriver, TReviewScript aScript, std::uint8_t aOptions) {
    script_ = std::move(aScript);
    aDriver.ProcessBegin(nullptr);
    // Has to follow ProcessBegin, which would replace it with the stored options.
    aDriver.Options().Speller = TQVSpellerOptions::FromByte(aOptions);
    Feed(aDriver, {u"teh xyz abc"});
    Results(aDriver);
    ASSERT_EQ(aDriver.ModalResult(), 1);
  }
  // Accept mode: teh and xyz confirmed as misspellings.
  void StoreFirst() {
    TDeclareSpeller driver;
    RunToResults(
        driver, {TReviewStep::Discard(u"teh"), TReviewStep::Discard(u"xyz"), TReviewStep::Ok()}, 5);
    driver.ProcessEnd();
    // Checks the starting point, so that a later mismatch can be put down to the store under test.
    ASSERT_EQ(LoadStored(), kFirst);
  }
  // The user changes to the discard mode: abc is the one false alarm, and the two
  // misspellings stay misspellings.
  void RunSecond(TDeclareSpeller& aDriver) {
    RunToResults(aDriver, {TReviewStep::SetWorkingMode(wmDiscard), TReviewStep::Ok()}, 9);
  }

  bool IsStoredStateFile(const std::filesystem::path& aPath) const {
    // Goes by the folder, so it covers the record and a list of any generation. The fixture's
    // settings store and its addendums lie elsewhere and don't count.
    return aPath.parent_path() == SettingsFile().parent_path();
  }

  // Just one list is filled in each state, because only the list that belongs to the mode is
  // stored: the confirmed words in accept mode, the discarded ones in discard mode.
  const Loaded kFirst{wmAccept, TQVSpellerOptions::FromByte(5), {u"teh", u"xyz"}, {}};
  const Loaded kSecond{wmDiscard, TQVSpellerOptions::FromByte(9), {}, {u"abc"}};
};

// A kill: the process ends where it stands, with no clean-up of any kind.
struct Killed {};

TEST_F(StoredPairTest, AStoreThatFailsOrIsKilledAtAnyWriteLeavesThePreviousPair) {
  const struct {
    const char* what;
    int write;                                  // the store's n-th write of a stored-state file
    std::optional<platform::WriteFault> fault;  // nullopt: killed before it
  } cases[] = {
      {"first write half done", 1, platform::WriteFault::MidWrite},
      {"first write not put in place", 1, platform::WriteFault::BeforeReplace},
      {"killed before the first write", 1, std::nullopt},
      {"second write half done", 2, platform::WriteFault::MidWrite},
      {"second write not put in place", 2, platform::WriteFault::BeforeReplace},
      {"killed before the second write", 2, std::nullopt},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(SettingsFile().parent_path());
    StoreFirst();
    TDeclareSpeller driver;
    RunSecond(driver);
    int writes = 0;
    const auto previous =
        platform::SetWriteFaultInjector([&](const std::filesystem::path& aTarget) {
          // The order of the two conditions matters: writes of other files must not advance the
          // counter. For a case with write 2, the first stored-state write makes it 1 and passes,
          // and the second makes it 2 and gets the fault.
          if (!IsStoredStateFile(aTarget) || ++writes != c.write)
            return platform::WriteFault::None;
          // Killed doesn't derive from std::exception, so a handler for std::exception on the way
          // up would not catch it.
          if (!c.fault)
            throw Killed{};
          return *c.fault;
        });
    try {
      driver.ProcessEnd();
      EXPECT_FALSE(driver.StateStored()) << c.what;  // for the tools to report
    } catch (const Killed&) {
    }
    // Comes before LoadStored, so that the checking run meets no fault, and before the locals the
    // injector refers to go out of scope.
    platform::SetWriteFaultInjector(previous);
    // Whichever of the two writes was hit, the old record must still be there and name a list that
    // still holds teh and xyz.
    EXPECT_EQ(LoadStored(), kFirst) << c.what;
  }
  // Without a fault the second run's pair is stored.
  std::filesystem::remove_all(SettingsFile().parent_path());
  // The counterpart to the loop: if the second run never changed the pair, every case above would
  // pass without proving anything.
  StoreFirst();
  TDeclareSpeller driver;
  RunSecond(driver);
  driver.ProcessEnd();
  EXPECT_TRUE(driver.StateStored());
  EXPECT_EQ(LoadStored(), kSecond);
}

TEST_F(StoredPairTest, ARunWithoutOkOrWithoutATemporaryFolderIsNotStored) {
  TDeclareSpeller driver;
  // Finished up to its results while the temporary folder still works, so only the store in
  // ProcessEnd meets the bad path.
  RunSecond(driver);
  // Where the folder belongs, a file: nothing can be written there.
  test::ScopedEnvironmentVariable temp(kTempFolderVariable, folder_ / "file");
  { std::ofstream(folder_ / "file") << "x"; }
  driver.ProcessEnd();
  EXPECT_FALSE(driver.StateStored());

  script_ = {TReviewStep::Cancel()};
  driver.ProcessBegin(nullptr);
  Feed(driver, {u"teh"});
  Results(driver);
  driver.ProcessEnd();
  EXPECT_FALSE(driver.StateStored());
}

TEST_F(StoredPairTest, ARunStartingWhileAnotherStoresTakesOnePairOrTheOther) {
  // Another process's store, complete, in between any two of the reader's file reads.
  for (int read = 1; read <= 3; ++read) {
    std::filesystem::remove_all(SettingsFile().parent_path());
    StoreFirst();
    TDeclareSpeller writer;
    RunSecond(writer);
    int reads = 0;
    bool stored = false;
    const auto previous = platform::SetReadFaultInjector([&](const std::filesystem::path& aPath) {
      // The flag is tested first and set before ProcessEnd, because the writer may read stored
      // files itself and would otherwise come back in here and start its own store again.
      if (!stored && IsStoredStateFile(aPath) && ++reads == read) {
        stored = true;
        writer.ProcessEnd();
      }
      // No read is made to fail. The hook serves only as a point in time at which the other run's
      // store can happen.
      return false;
    });
    TDeclareSpeller reader;
    reader.ProcessBegin(nullptr);
    const Loaded loaded = Take(reader);
    reader.ProcessEnd();
    platform::SetReadFaultInjector(previous);
    // If the reader makes fewer reads than this pass waits for, the writer has not stored yet. It
    // does so now, so that the last check holds for each pass.
    if (!stored)
      writer.ProcessEnd();
    // Either pair will do, but no mixture, such as the second run's discard mode with teh and xyz
    // from the first run's list.
    EXPECT_TRUE(loaded == kFirst || loaded == kSecond)
        << "store before read " << read << ": " << loaded;
    EXPECT_EQ(LoadStored(), kSecond) << read;
  }
}

TEST_F(StoredPairTest, TwoRunsStoringAtOnceLeaveOneWholePair) {
  // A second process's store, complete, at each write of the first one's.
  for (int write = 1; write <= 2; ++write) {
    std::filesystem::remove_all(SettingsFile().parent_path());
    TDeclareSpeller first;
    RunToResults(
        first, {TReviewStep::Discard(u"teh"), TReviewStep::Discard(u"xyz"), TReviewStep::Ok()}, 5);
    TDeclareSpeller second;
    RunSecond(second);
    int writes = 0;
    bool stored = false;
    const auto previous =
        platform::SetWriteFaultInjector([&](const std::filesystem::path& aTarget) {
          // At write 1 the second store runs before the first one has written anything, at write 2
          // between its two writes. The flag keeps the second run's own writes, which pass through
          // here too, from starting it again.
          if (!stored && IsStoredStateFile(aTarget) && ++writes == write) {
            stored = true;
            second.ProcessEnd();
          }
          return platform::WriteFault::None;
        });
    first.ProcessEnd();
    platform::SetWriteFaultInjector(previous);
    const Loaded loaded = LoadStored();
    EXPECT_TRUE(loaded == kFirst || loaded == kSecond)
        << "during write " << write << ": " << loaded;
  }
}

// The same calls as a host makes them, through the library's declaration object.
class DriverApiTest : public DriverTest {
 protected:
  void SetUp() override {
    // The hooks and folders come first, then any library state left by an earlier test is dropped.
    // TearDown goes the other way round, so the state is released while they are still in place.
    DriverTest::SetUp();
    ReleaseLibraryState();
  }
  void TearDown() override {
    ReleaseLibraryState();
    DriverTest::TearDown();
  }
  static const TDeclareSpeller& Driver() {
    // The cast is unchecked and holds only as long as the library's declaration object is a
    // TDeclareSpeller.
    return static_cast<const TDeclareSpeller&>(*EnsureLibraryDeclaration());
  }
  static void ExpectNoRunCalls(const char* aWhen) {
    // The word is unknown to the fake speller, so in discard mode this segment would produce a
    // result if it were taken in.
    const TQASegmentInfo segment{nullptr, nullptr, u"", u"teh", 5};
    EXPECT_EQ(api::ProcessSegment(1, segment), nullptr) << aWhen;
    EXPECT_EQ(api::GetFirstResult(1), nullptr) << aWhen;
    EXPECT_EQ(api::GetNextResult(1), nullptr) << aWhen;
    EXPECT_NO_THROW(api::ProcessEnd(1)) << aWhen;
  }
};

TEST_F(DriverApiTest, CallsBeforeTheFirstRunStoreNothingAndGiveNoResult) {
  StoreSettings(wmDiscard);  // every unknown word a result
  ExpectNoRunCalls("before the first run");
  // Before the first run there is an empty segment list; after a run has ended the pointer is null
  // instead.
  ASSERT_NE(Driver().Segments(), nullptr);
  EXPECT_EQ(Driver().Segments()->size(), 0u);
  EXPECT_EQ(reviewsShown_, 0);
}

// One whole run of one segment through the exports: its result, then the review.
class DriverApiAfterARun : public DriverApiTest {
 protected:
  void SetUp() override {
    DriverApiTest::SetUp();
    StoreSettings(wmDiscard);  // every unknown word a result
    api::ProcessBegin(1, nullptr);
    api::ProcessSegment(1, segment_);
    const TQAPluginResult* result = api::GetFirstResult(1);
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests below can
    // count on a completed run.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->SegId, 7u);
    api::ProcessEnd(1);
    EXPECT_EQ(reviewsShown_, 1);
  }

  const TQASegmentInfo segment_{nullptr, nullptr, u"", u"teh", 7};
};

// Nothing of the ended run is reachable, and ending it again writes nothing.
TEST_F(DriverApiAfterARun, CallsAfterItEndedStoreNothingAndGiveNoResult) {
  // Removes what the finished run stored, so a second store by the stray ProcessEnd would show as
  // a new file.
  ASSERT_TRUE(platform::DeleteFileAt(SettingsFile()));
  ExpectNoRunCalls("after the run ended");
  EXPECT_EQ(reviewsShown_, 1);
  EXPECT_EQ(Driver().Segments(), nullptr);
  EXPECT_FALSE(platform::FileExists(SettingsFile()));
}

TEST_F(DriverApiAfterARun, TheNextRunWorksAsEver) {
  // The stray calls come between the two runs on purpose: they must leave nothing behind that
  // disturbs the next ProcessBegin.
  ExpectNoRunCalls("after the run ended");
  api::ProcessBegin(1, nullptr);
  api::ProcessSegment(1, segment_);
  EXPECT_NE(api::GetFirstResult(1), nullptr);
  api::ProcessEnd(1);
  EXPECT_EQ(reviewsShown_, 2);
}

TEST_F(DriverApiTest, AHandlerCalledWhileAnotherRunsIsRefusedAndChangesNothing) {
  StoreSettings(wmDiscard);
  const TQASegmentInfo extra{nullptr, nullptr, u"", u"late", 9};
  const struct {
    const char* name;
    void (*call)(const TQASegmentInfo&);
  } calls[] = {
      {"ProcessBegin", [](const TQASegmentInfo&) { api::ProcessBegin(1, nullptr); }},
      {"ProcessSegment", [](const TQASegmentInfo& s) { api::ProcessSegment(1, s); }},
      {"GetFirstResult", [](const TQASegmentInfo&) { api::GetFirstResult(1); }},
      {"GetNextResult", [](const TQASegmentInfo&) { api::GetNextResult(1); }},
      {"ProcessEnd", [](const TQASegmentInfo&) { api::ProcessEnd(1); }},
  };
  std::vector<std::string> refused;
  // The speller runs inside GetFirstResult, as a host's message handler would.
  onCheck_ = [&](const TSegmentData&) {
    for (const auto& c : calls) {
      try {
        c.call(extra);
      } catch (const TextError& error) {
        // Only a message that speaks of being busy counts as a refusal. A call that goes through,
        // or fails with another text, leaves its name out of the list and so fails the comparison
        // below.
        if (std::u16string_view(error.Message()).find(u"busy") != std::u16string_view::npos)
          refused.push_back(c.name);
      }
    }
    EXPECT_STREQ(api::GetFunctionName(1), "English (United Kingdom)");  // harmless calls pass
  };
  api::ProcessBegin(1, nullptr);
  api::ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", u"teh", 7});
  std::vector<Result> results;
  for (TQAPluginResult* r = api::GetFirstResult(1); r != nullptr; r = api::GetNextResult(1))
    results.push_back({r->Text, r->SegId});
  // The run has one segment, so the check happens once and each handler appears once, in the order
  // of the table.
  EXPECT_EQ(refused, (std::vector<std::string>{"ProcessBegin", "ProcessSegment", "GetFirstResult",
                                               "GetNextResult", "ProcessEnd"}));
  EXPECT_EQ(results, (std::vector<Result>{{u"teh", 7}}));
  // The segment late was refused during the check. Neither it nor the refused ProcessBegin and
  // ProcessEnd changed the run in progress, which still has its one segment.
  EXPECT_EQ(Driver().Segments()->size(), 1u);
  api::ProcessEnd(1);
  EXPECT_TRUE(platform::FileExists(StoredListFile()));
}

}  // namespace
}  // namespace qv
