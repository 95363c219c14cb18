// Placement of the children of one window: aligned children take an edge (or the rest of
// the space) in the order they were added; anchored children keep their distances to the
// named edges of the parent's client area when the parent is resized.
#pragma once

#include <windows.h>

#include <vector>

namespace qv::forms {

enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
inline constexpr unsigned akAll = akLeft | akTop | akRight | akBottom;
inline constexpr unsigned akTopLeft = akLeft | akTop;

enum class TAlign { Top, Bottom, Left, Right, Client };

class TLayout {
 public:
  explicit TLayout(HWND aParent = nullptr) : FParent(aParent) {}
  void SetParent(HWND aParent) { FParent = aParent; }

  // The control keeps its current height (Top, Bottom) or width (Left, Right); Client takes
  // what the aligned controls before it left over.
  void Align(HWND aControl, TAlign aAlign);
  // Records the control's current distances to the parent's edges.
  void Anchor(HWND aControl, unsigned aAnchors);
  // Records the distances again after the code moved or sized an anchored control.
  void Remember(HWND aControl);
  // Sets an aligned control's height or width (a splitter's drag) and lays out again.
  void SetAlignedSize(HWND aControl, int aSize);
  int AlignedSize(HWND aControl) const;
  // Places every control for the parent's current client size (call on WM_SIZE).
  void Apply();
  // The space left after the aligned controls other than Client ones, in client pixels.
  RECT ClientSpace() const;
  // After a DPI change the recorded sizes and distances are scaled by aNew / aOld.
  void Scale(int aNew, int aOld);

 private:
  struct TAligned {
    HWND Control;
    TAlign Align;
    int Size;
  };
  struct TAnchored {
    HWND Control;
    unsigned Anchors;
    RECT Margins;  // left, top, right, bottom distances to the parent's edges
    SIZE Size;
  };

  RECT ParentClient() const;
  RECT AlignAll(bool aPlace) const;

  HWND FParent;
  std::vector<TAligned> FAligned;
  std::vector<TAnchored> FAnchored;
};

}  // namespace qv::forms
