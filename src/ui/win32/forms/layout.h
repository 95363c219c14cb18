// Placement of the children of one window: aligned children take an edge (or the rest of
// the space) in the order they were added; anchored children keep their distances to the
// named edges of the parent's client area when the parent is resized; ruled children are
// placed by a table of rules (ui/layout_rules.h) from their design places, after the others.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "ui/layout_rules.h"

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
  // After a DPI change the recorded sizes and distances are scaled by aNew / aOld, and the
  // rules are applied at aNew.
  void Scale(int aNew, int aOld);

  // A control the rules place: its entry in the table is the one at its index.
  struct TRuledControl {
    HWND Control = nullptr;
    // The extents that follow the font, asked with the places of the controls before it;
    // without one the rule's design extents hold.
    std::function<TGivenExtent(const TLayoutArea&, std::span<const TPlacedRect>)> Given;
    // How the control takes its place (a label that repaints itself, a strip that keeps its
    // own height); SetChildBounds without one.
    std::function<void(const RECT&)> Move;
  };
  // The table's rules place aControls, one per rule, at aDpi, on every Apply.
  void SetRules(const TLayoutTable& aTable, std::vector<TRuledControl> aControls, int aDpi);
  // Places one ruled control again, the others where the last Apply put them (its given
  // extent changed: a new caption).
  void ApplyRule(std::size_t aIndex);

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
  void ApplyRules();
  TLayoutArea RuledArea() const;
  void MoveRuled(std::size_t aIndex) const;

  HWND FParent;
  std::vector<TAligned> FAligned;
  std::vector<TAnchored> FAnchored;
  TLayoutTable FRules;
  std::vector<TRuledControl> FRuled;
  std::vector<TPlacedRect> FRuledPlaces;
  int FRulesDpi = 96;
};

}  // namespace qv::forms
