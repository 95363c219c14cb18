// The plug-in's declaration object and the driver of a check run: it collects the
// host's segments, runs the review over them, hands out every instance of every
// confirmed misspelling as a result, and keeps the working mode, the exclusion options
// and one decision list between runs in the temporary folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "model/review_options.h"
#include "model/segment_list.h"
#include "model/speller.h"
#include "model/unknown_word_list.h"
#include "plugin/declare_info.h"

namespace qv {

class TOsAddendumFilesList;
class TProgressDialog;

// Creates the speller of a run over the user's addendums.
using TSpellerFactory = std::function<IQVSpellerRef(TOsAddendumFilesList* aAddendums)>;

class TDeclareSpeller : public TDeclareInfo {
 public:
  TDeclareSpeller();
  // For tools: the addendums of aAddendumsDir for this object's life; the folder
  // remembered for the user is neither read nor changed.
  explicit TDeclareSpeller(std::u16string_view aAddendumsDir);
  ~TDeclareSpeller() override;

  // Tools and tests choose the speller; an empty factory restores the product's.
  static TSpellerFactory SetSpellerFactory(TSpellerFactory aFactory);

  // The state a host cannot see directly, for tools and tests.
  const TReviewOptions& Options() const { return F1Options; }
  TReviewOptions& Options() { return F1Options; }
  std::int32_t ModalResult() const { return F1ModalResult; }
  const TSegmentList* Segments() const { return F1Data.get(); }
  const TUnknownWordList* Confirmed() const { return F1Confirmed.get(); }
  const TUnknownWordList* Discarded() const { return F1Discarded.get(); }
  TOsAddendumFilesList& Addendums() { return *FAddendums; }
  const IQVSpellerRef& Speller() const { return F1Speller; }
  // The run's progress window while the driver holds it: from ProcessBegin until the review
  // takes it over, or until the run ends when no review takes place.
  TProgressDialog* Progress() const { return F1Progress.get(); }
  // Whether the last ProcessEnd stored the run state: false after a review without OK and
  // when the stored files could not be written.
  bool StateStored() const { return FStateStored; }

  // Any call order is safe: outside a run (before ProcessBegin, after ProcessEnd) segments
  // are not stored and there is no result. A handler called while another one runs (a
  // host's message handler reached from the progress window's or the review's message
  // loop) is refused with an error and changes nothing.
  void ProcessBegin(void* aParams);
  void ProcessEnd();
  void* ProcessSegment(const TQASegmentInfo& aSegInfo);
  TQAPluginResult* GetFirstResult();
  TQAPluginResult* GetNextResult();

 private:
  explicit TDeclareSpeller(std::unique_ptr<TOsAddendumFilesList> aAddendums);

  TUnknownWordList* ListOfMode() const;
  TQAPluginResult* NextResult();
  void LoadStoredState();
  void StoreState();
  void SaveAddendums();
  void ReleaseRun();
  // Whether the user cancelled in the progress window while the driver holds it.
  bool ProgressCancelled() const;

  // Marks a handler as running for its scope; throws when one already is.
  class THandlerScope {
   public:
    THandlerScope(TDeclareSpeller& aOwner, const char* aHandler);
    ~THandlerScope();
    THandlerScope(const THandlerScope&) = delete;
    THandlerScope& operator=(const THandlerScope&) = delete;

   private:
    TDeclareSpeller& FOwner;
  };

  std::unique_ptr<TSegmentList> F1Data;
  std::unique_ptr<TUnknownWordList> F1Confirmed;
  std::unique_ptr<TUnknownWordList> F1Discarded;
  TReviewOptions F1Options;
  std::int32_t F1ModalResult = 0;
  IQVSpellerRef F1Speller;
  std::unique_ptr<TProgressDialog> F1Progress;
  std::int32_t F1ListCurr = 0;
  std::int32_t F1ObjCurr = 0;
  TQAPluginResult F1Result{};
  TQAPluginResultOptions F1ResultOpt{};
  std::unique_ptr<TOsAddendumFilesList> FAddendums;
  bool FRunOpen = false;  // from ProcessBegin to ProcessEnd
  bool FHandlerRunning = false;
  bool FStateStored = false;
};

}  // namespace qv
