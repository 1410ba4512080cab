// The names every end-to-end test takes from the harness, in one place.
#pragma once

#include <filesystem>

#include "tests/pty/multiplexer_session.h"
#include "tests/pty/process_stat.h"
#include "tests/pty/pty_session.h"
#include "tests/pty/scripts.h"
#include "tests/pty/sequence_ends.h"
#include "tests/support/screen_text.h"

namespace e2e {

using testing_support::DescribeModes;
using testing_support::ExitStatus;
using testing_support::InteractiveBash;
using testing_support::LiveProcessesInSession;
using testing_support::Milliseconds;
using testing_support::MultiplexerOptions;
using testing_support::MultiplexerSession;
using testing_support::Padded;
using testing_support::ProcessLives;
using testing_support::PtySession;
using testing_support::ReadProcessStat;
using testing_support::SameModes;
using testing_support::Scripts;
using testing_support::SequenceEnds;
using testing_support::SessionOptions;
using testing_support::VtermScreen;
namespace fs = std::filesystem;
namespace sent = testing_support::sent;

}  // namespace e2e
