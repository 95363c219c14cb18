// The review window's layout kept per user: the window's place and size, the splitter,
// the word list's first two columns and the excluded list's width.
#include "ui/win32/review_window.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <optional>

#include "ui/review_layout.h"
#include "ui/win32/word_list_view.h"
#include "ui/word_list_view_model.h"

namespace qv::forms {

namespace {

TLayoutRect LayoutRectOf(const RECT& aRect) {
  return {aRect.left, aRect.top, aRect.right - aRect.left, aRect.bottom - aRect.top};
}

// Workspace coordinates (a window placement's) into screen ones: they differ by the work
// area's offset on the primary monitor when a taskbar stands at its top or left.
RECT ScreenFromWorkspace(RECT aRect) {
  MONITORINFO primary{};
  primary.cbSize = sizeof primary;
  if (GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary)) {
    OffsetRect(&aRect, primary.rcWork.left - primary.rcMonitor.left,
               primary.rcWork.top - primary.rcMonitor.top);
  }
  return aRect;
}

}  // namespace

void TReviewWindow::RestoreLayout(const TLayoutLimits& aLimits) {
  const std::optional<TReviewLayout> stored = ReadReviewLayout();
  if (!stored)
    return;
  // The window, where it still fits the monitor it would open on; else the default size.
  const TLayoutRect& place = stored->Window;
  const RECT bounds{place.Left, place.Top, place.Left + place.Width, place.Top + place.Height};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const HMONITOR target = MonitorFromRect(&bounds, MONITOR_DEFAULTTONULL);
  if (target != nullptr && GetMonitorInfoW(target, &monitor) &&
      WindowFitsWorkArea(place, LayoutRectOf(monitor.rcWork), Scale(aLimits.MinimumSize96.cx),
                         Scale(aLimits.MinimumSize96.cy))) {
    SetWindowPos(Handle(), nullptr, place.Left, place.Top, place.Width, place.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (stored->Maximized)
      ShowWindow(Handle(), SW_MAXIMIZE);
  }

  // Inside it, in the room the window has now.
  const auto here = [&](int aStored) { return LayoutSizeAt(aStored, stored->Dpi, Dpi()); };
  RECT main{};
  GetClientRect(GetParent(FSegmentPanel->Handle()), &main);
  const int segment =
      ClampLayoutSize(here(stored->SegmentPanelHeight), Scale(aLimits.SplitterMinimum96),
                      main.bottom - Scale(aLimits.SplitterMinimum96));
  FMainPanel->Layout().SetAlignedSize(FSegmentPanel->Handle(), segment);
  FMainPanel->Layout().Apply();

  RECT panel{};
  GetClientRect(FWordListPanel->Handle(), &panel);
  FExcludedWidth96 = ClampLayoutSize(
      LayoutSizeAt(stored->ExcludedListWidth, stored->Dpi, 96), aLimits.ExcludedMinimum96,
      std::max(aLimits.ExcludedMinimum96, MulDiv(panel.right, 96, Dpi()) / 2));
  LayoutWordListPanel();

  // As widths the user chose: they stay through font changes; "Sample" takes the rest and
  // the first two keep their minimum widths.
  FWordList->SetColumnWidths(here(stored->WordColumnWidth), here(stored->InstancesColumnWidth));
}

void TReviewWindow::StoreLayout() const {
  try {
    TReviewLayout layout;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    layout.Maximized = IsZoomed(Handle()) != FALSE;
    RECT window{};
    if (layout.Maximized && GetWindowPlacement(Handle(), &placement))
      window = ScreenFromWorkspace(placement.rcNormalPosition);
    else
      GetWindowRect(Handle(), &window);
    layout.Window = LayoutRectOf(window);
    layout.Dpi = Dpi();
    const RECT segment = ChildBounds(FSegmentPanel->Handle());
    layout.SegmentPanelHeight = segment.bottom - segment.top;
    const HWND list = FWordList->Handle();
    layout.WordColumnWidth =
        static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, kWordColumn, 0));
    layout.InstancesColumnWidth =
        static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, kInstancesColumn, 0));
    const RECT excluded = ChildBounds(FExcludedListBox);
    layout.ExcludedListWidth = excluded.right - excluded.left;
    WriteReviewLayout(layout);
  } catch (const std::exception&) {
    // Best effort: the next review opens at the default layout.
  }
}

}  // namespace qv::forms
