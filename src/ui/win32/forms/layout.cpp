/*
 * Places the children of one parent window in three passes over its client area: aligned controls
 * cut strips off the edges, anchored controls are rebuilt from recorded distances, and ruled
 * controls take the places a table computes. Sizes and distances are recorded in pixels when a
 * control is registered and then reused for every new client size, so rounding or squeezing in one
 * pass does not build up in the next. Registering, setting rules and scaling only change these
 * records; the windows move on the next Apply.
 */
#include "ui/win32/forms/layout.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ui/win32/forms/controls.h"

namespace qv::forms {

void TLayout::Align(HWND aControl, TAlign aAlign) {
  const RECT bounds = ChildBounds(aControl);
  const int size = (aAlign == TAlign::Top || aAlign == TAlign::Bottom) ? bounds.bottom - bounds.top
                                                                       : bounds.right - bounds.left;
  FAligned.push_back({aControl, aAlign, size});
}

// The entry goes in empty because Remember fills only entries already in the list.
void TLayout::Anchor(HWND aControl, unsigned aAnchors) {
  FAnchored.push_back({aControl, aAnchors, {}, {}});
  Remember(aControl);
}

void TLayout::Remember(HWND aControl) {
  const RECT client = ParentClient();
  const RECT bounds = ChildBounds(aControl);
  for (TAnchored& anchored : FAnchored) {
    if (anchored.Control != aControl)
      continue;
    // In a client 400 wide, a control from 300 to 390 records a right margin of 10 and a width of
    // 90; at 500 wide, akRight alone puts it at 400 to 490.
    anchored.Margins = {bounds.left - client.left, bounds.top - client.top,
                        client.right - bounds.right, client.bottom - bounds.bottom};
    anchored.Size = {bounds.right - bounds.left, bounds.bottom - bounds.top};
  }
}

void TLayout::SetAlignedSize(HWND aControl, int aSize) {
  for (TAligned& aligned : FAligned) {
    if (aligned.Control == aControl)
      aligned.Size = std::max(0, aSize);
  }
  Apply();
}

int TLayout::AlignedSize(HWND aControl) const {
  for (const TAligned& aligned : FAligned) {
    if (aligned.Control == aControl)
      return aligned.Size;
  }
  return 0;
}

RECT TLayout::ParentClient() const {
  RECT client{};
  if (FParent != nullptr)
    GetClientRect(FParent, &client);
  return client;
}

// Each control takes its strip from what the earlier ones left, so the order of adding decides who
// gets the corners. In a 400 by 300 client, Top 30 followed by Left 100 gives the left control
// 0,30 to 100,300 and leaves 100,30 to 400,300. With aPlace false nothing moves and only the
// remaining space is computed.
RECT TLayout::AlignAll(bool aPlace) const {
  RECT space = ParentClient();
  for (const TAligned& aligned : FAligned) {
    RECT bounds = space;
    switch (aligned.Align) {
      case TAlign::Top:
        // A strip larger than the remaining space takes just that space, so the rectangle never
        // turns inside out.
        bounds.bottom = std::min(space.bottom, space.top + aligned.Size);
        space.top = bounds.bottom;
        break;
      case TAlign::Bottom:
        bounds.top = std::max(space.top, space.bottom - aligned.Size);
        space.bottom = bounds.top;
        break;
      case TAlign::Left:
        bounds.right = std::min(space.right, space.left + aligned.Size);
        space.left = bounds.right;
        break;
      case TAlign::Right:
        bounds.left = std::max(space.left, space.right - aligned.Size);
        space.right = bounds.left;
        break;
      case TAlign::Client:
        break;
    }
    // Client controls wait for the second loop, when every edge strip has been cut; several of
    // them would share the same rectangle.
    if (aPlace && aligned.Align != TAlign::Client)
      SetChildBounds(aligned.Control, bounds);
  }
  if (aPlace) {
    for (const TAligned& aligned : FAligned) {
      if (aligned.Align == TAlign::Client)
        SetChildBounds(aligned.Control, space);
    }
  }
  return space;
}

RECT TLayout::ClientSpace() const {
  return AlignAll(false);
}

void TLayout::Apply() {
  AlignAll(true);
  const RECT client = ParentClient();
  // Anchors measure from the whole client area, not from the space the aligned controls left.
  for (const TAnchored& anchored : FAnchored) {
    RECT bounds{};
    const unsigned a = anchored.Anchors;
    if ((a & akLeft) != 0 && (a & akRight) != 0) {
      bounds.left = client.left + anchored.Margins.left;
      bounds.right = client.right - anchored.Margins.right;
    } else if ((a & akRight) != 0) {
      bounds.right = client.right - anchored.Margins.right;
      bounds.left = bounds.right - anchored.Size.cx;
    } else {
      // Without akRight the control keeps its left distance and width, even when akLeft is not set
      // either.
      bounds.left = client.left + anchored.Margins.left;
      bounds.right = bounds.left + anchored.Size.cx;
    }
    if ((a & akTop) != 0 && (a & akBottom) != 0) {
      bounds.top = client.top + anchored.Margins.top;
      bounds.bottom = client.bottom - anchored.Margins.bottom;
    } else if ((a & akBottom) != 0) {
      bounds.bottom = client.bottom - anchored.Margins.bottom;
      bounds.top = bounds.bottom - anchored.Size.cy;
    } else {
      bounds.top = client.top + anchored.Margins.top;
      bounds.bottom = bounds.top + anchored.Size.cy;
    }
    // A window smaller than the design size squeezes a control to nothing, never below.
    bounds.right = std::max(bounds.right, bounds.left);
    bounds.bottom = std::max(bounds.bottom, bounds.top);
    SetChildBounds(anchored.Control, bounds);
  }
  ApplyRules();
}

// The count is checked before anything is stored, so a throw leaves the previous rules in force.
// Clearing the places makes ApplyRule do nothing until the next Apply.
void TLayout::SetRules(const TLayoutTable& aTable, std::vector<TRuledControl> aControls, int aDpi) {
  if (aControls.size() != aTable.Rules.size())
    throw std::invalid_argument("a layout table needs one control per rule");
  FRules = aTable;
  FRuled = std::move(aControls);
  FRuledPlaces.clear();
  FRulesDpi = aDpi;
}

TLayoutArea TLayout::RuledArea() const {
  const RECT client = ParentClient();
  return {client.right - client.left, client.bottom - client.top, FRulesDpi};
}

void TLayout::MoveRuled(std::size_t aIndex) const {
  const TPlacedRect& p = FRuledPlaces[aIndex];
  const RECT bounds{p.Left, p.Top, p.Right, p.Bottom};
  const TRuledControl& ruled = FRuled[aIndex];
  if (ruled.Move)
    ruled.Move(bounds);
  else
    SetChildBounds(ruled.Control, bounds);
}

void TLayout::ApplyRules() {
  if (FRuled.empty())
    return;
  const TLayoutArea area = RuledArea();
  // All places are computed before the first control moves.
  FRuledPlaces =
      PlaceAllByRules(FRules, area, [&](std::size_t aIndex, std::span<const TPlacedRect> aPlaced) {
        const TRuledControl& ruled = FRuled[aIndex];
        return ruled.Given ? ruled.Given(area, aPlaced) : TGivenExtent{};
      });
  for (std::size_t i = 0; i < FRuled.size(); ++i)
    MoveRuled(i);
}

void TLayout::ApplyRule(std::size_t aIndex) {
  if (aIndex >= FRuledPlaces.size())
    return;
  const TLayoutArea area = RuledArea();
  // For index 2 this covers places 0 and 1; controls after it are neither recomputed nor moved.
  const std::span<const TPlacedRect> before(FRuledPlaces.data(), aIndex);
  const TRuledControl& ruled = FRuled[aIndex];
  FRuledPlaces[aIndex] = PlaceByRule(FRules, aIndex, before, area,
                                     ruled.Given ? ruled.Given(area, before) : TGivenExtent{});
  MoveRuled(aIndex);
}

void TLayout::Scale(int aNew, int aOld) {
  if (aOld <= 0)
    return;
  FRulesDpi = aNew;
  // MulDiv rounds to the nearest pixel: 21 going from 96 to 144 DPI becomes 32.
  for (TAligned& aligned : FAligned)
    aligned.Size = MulDiv(aligned.Size, aNew, aOld);
  for (TAnchored& anchored : FAnchored) {
    RECT& m = anchored.Margins;
    m = {MulDiv(m.left, aNew, aOld), MulDiv(m.top, aNew, aOld), MulDiv(m.right, aNew, aOld),
         MulDiv(m.bottom, aNew, aOld)};
    anchored.Size = {MulDiv(anchored.Size.cx, aNew, aOld), MulDiv(anchored.Size.cy, aNew, aOld)};
  }
}

}  // namespace qv::forms
