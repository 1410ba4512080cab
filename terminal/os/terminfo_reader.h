// Reading a terminfo entry in a child process of its own, so that a library
// crashing on a damaged entry takes down the child alone.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/facts.h"

namespace terminal::tty {

struct ReaderResult {
  std::optional<TerminfoEntry> entry;  // none: the library has no such entry
  // Empty when the child came back whole; else what happened to it, in
  // words for the user: it could not be started, it was ended by a signal
  // (with the stack limit, where one that small may be why), it ended with
  // a failing status, or its answer was cut short.
  std::string failure;
};

// Runs `read` in a child and brings its answer back through a pipe.
ReaderResult ReadInChild(const std::function<std::optional<TerminfoEntry>()>& read);

// The child's answer as it travels: every byte of it set, none left from
// whatever the memory held before.
std::string AnswerBytes(const std::optional<TerminfoEntry>& entry);
// The answer back; none when the bytes are not a whole answer.
std::optional<std::optional<TerminfoEntry>> FromAnswerBytes(std::string_view bytes);

}  // namespace terminal::tty
