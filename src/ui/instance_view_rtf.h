// The instance view's text as one rich-text stream: a rich-text view takes a stream in one
// pass, where formatting each occurrence on its own lays the whole text out again for
// every one of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/instance_view_model.h"

namespace qv {

// aText (line breaks normalised to CR) as RTF: every character written as itself or as an
// escape, so that nothing in the text is taken as markup; the ranges of aHighlights (which
// may overlap) bold and in colour 1 of the colour table, which holds aRed, aGreen, aBlue;
// everything else plain in the automatic colour.
std::string InstanceRtf(std::u16string_view aText, const std::vector<TTextRange>& aHighlights,
                        std::uint8_t aRed, std::uint8_t aGreen, std::uint8_t aBlue);

}  // namespace qv
