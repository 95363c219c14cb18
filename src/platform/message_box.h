// Message boxes. The plug-in shows a real one; command-line tools and tests replace it
// with a sink, so nothing ever waits for a click.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qv::platform {

enum class MessageIcon { Error, Warning, Information };

using MessageSink =
    std::function<void(std::u16string_view aText, std::u16string_view aTitle, MessageIcon aIcon)>;

// A modal box without owner window (win32); standard error when no box can be shown.
void ShowMessage(std::u16string_view aText, std::u16string_view aTitle,
                 MessageIcon aIcon = MessageIcon::Error);

// Replaces the real box; an empty sink restores it. Returns the previous sink.
MessageSink SetMessageSink(MessageSink aSink);

// The text with a line break put into every run of more than aMaxRun characters without a
// blank or line break (after its last path delimiter within the limit when it has one, so
// a long path breaks between its folders), so that a box shows it at a sane width.
std::u16string BreakLongRuns(std::u16string_view aText, std::size_t aMaxRun);

// A sink that writes "title: text" lines to standard error.
MessageSink StandardErrorMessageSink();

}  // namespace qv::platform
