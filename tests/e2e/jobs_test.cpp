// Commands run as jobs: an ending of the program ends the command's whole
// job, a stop during a command is one stopped job for the shell above, and
// a hang-up ends everything even when the command ignores it.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/install_steps.h"
#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/process_stat.h"
#include "tests/pty/scripts.h"

namespace e2e {
namespace {

constexpr std::string_view kCtrlZ = "\x1a";

// The program, started by a shell in the session.
pid_t ProgramIn(PtySession& session) {
  pid_t program = 0;
  session.WaitFor([&] {
    for (pid_t pid : LiveProcessesInSession(session.Pid())) {
      if (const auto stat = ReadProcessStat(pid); stat && stat->name == "quorbelta") program = pid;
    }
    return program != 0;
  });
  return program;
}

pid_t PidIn(const fs::path& file) {
  pid_t pid = 0;
  std::ifstream(file) >> pid;
  return pid;
}

char StateOf(pid_t pid) {
  const auto stat = ReadProcessStat(pid);
  return stat ? stat->state : '-';
}

std::string Described(const std::vector<pid_t>& processes) {
  std::string names;
  for (pid_t pid : processes) {
    const auto stat = ReadProcessStat(pid);
    names += std::to_string(pid) + " " + (stat ? stat->name : "?") + "\n";
  }
  return names;
}

TEST(Jobs, EndingWithoutJobControlLeavesNoChild) {
  Scripts scripts;
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", "\"$0\"; echo program-ended; read line", QUORBELTA_BINARY};
  // The command waits on a child of its own.
  options.comspec = scripts.Write("with-child", "echo command-running\nsleep 300\necho after\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  ASSERT_TRUE(session.WaitForOutput("command-running")) << session.ScreenText();
  const pid_t program = ProgramIn(session);
  ASSERT_GT(program, 0);

  ::kill(program, SIGTERM);
  ASSERT_TRUE(session.WaitForOutput("program-ended")) << session.ScreenText();
  const std::vector<pid_t> shellAlone = {session.Pid()};
  EXPECT_TRUE(session.WaitFor([&] { return LiveProcessesInSession(session.Pid()) == shellAlone; },
                              Milliseconds(3000)))
      << "left running:\n" << Described(LiveProcessesInSession(session.Pid()));
}

// An ending signal that comes while a command runs reaches each process of
// the command's group, each with the time to end by it (here a child that
// cleans up first), before the rest is killed.
class EndingDuringACommand : public ::testing::TestWithParam<int> {};

TEST_P(EndingDuringACommand, ReachesTheWholeGroupFirst) {
  Scripts scripts;
  const fs::path noted = scripts.Directory() / "noted";
  SessionOptions options;
  // A child in the background that takes a moment to note the signal.
  const std::string noteIt = " > \"" + noted.string() + "\"; exit 0' ";
  options.comspec = scripts.Write("group", "( trap 'sleep 0.2; echo TERM" + noteIt + "TERM\n"
                                           "  trap 'sleep 0.2; echo HUP" + noteIt + "HUP\n"
                                           "  echo child-waiting\n"
                                           // wait, which a trapped signal interrupts at once,
                                           // even one that came as the next sleep started.
                                           "  while :; do sleep 1 & wait $!; done ) &\n"
                                           "wait\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  ASSERT_TRUE(session.WaitForOutput("child-waiting")) << session.ScreenText();
  const pid_t program = ProgramIn(session);
  ASSERT_GT(program, 0);
  ::kill(program, GetParam());
  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_EQ(*status, (ExitStatus{false, -1, GetParam()})) << Describe(*status);
  std::string got;
  std::ifstream(noted) >> got;
  EXPECT_EQ(got, sigabbrev_np(GetParam())) << "the child did not end by the signal";
}

INSTANTIATE_TEST_SUITE_P(Jobs, EndingDuringACommand, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& named) { return std::string(sigabbrev_np(named.param)); });

// A process of the command that makes a group of its own the terminal's
// foreground and outlives the command: the program takes the terminal
// back as a shell would, and goes on with its keys.
TEST(Jobs, AForegroundTakenByACommandComesBack) {
  Scripts scripts;
  SessionOptions options;
  options.comspec = scripts.Write(
      "thief",
      "perl -MPOSIX -e 'pipe(my $r, my $w) or die; $SIG{TTOU} = \"IGNORE\";\n"
      "  if (fork() == 0) { close $r; setpgid(0, 0); tcsetpgrp(0, getpgrp()); close $w; sleep 5; exit 0 }\n"
      "  close $w; <$r>;'\n"
      "echo foreground-taken\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  ASSERT_TRUE(session.WaitForOutput("foreground-taken", 2)) << session.ScreenText();
  ASSERT_TRUE(WaitForPicture(session, MainScreen())) << session.ScreenText();
  session.Send("Q");
  session.Send("Y");
  const auto status = session.WaitExit(Milliseconds(3000));
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_EQ(*status, (ExitStatus{true, 0, 0})) << Describe(*status);
}

// From an interactive bash, with job control: the program runs a command
// that waits at a prompt, as the installers do, and Ctrl+Z stops them.
class StoppedDuringACommand : public ::testing::Test {
 protected:
  StoppedDuringACommand() {
    options_.comspec = scripts_.Write(
        "prompt", "echo $$ > '" + pidFile_.string() +
                      "'\necho command-waiting\nread answer\necho \"command-read $answer\"\n");
  }

  // Ctrl+Z typed; or, with `fromOutside`, SIGTSTP sent to the program
  // alone, which stops only it: the command stops once it touches the
  // terminal the shell has taken.
  void Stop(bool fromOutside = false) {
    session_ = std::make_unique<PtySession>(options_);
    ASSERT_TRUE(session_->WaitForOutput("$ "));
    session_->Send(std::string(QUORBELTA_BINARY) + "\r");
    ASSERT_TRUE(StartInstall(*session_));
    ASSERT_TRUE(session_->WaitForOutput("command-waiting")) << session_->ScreenText();
    program_ = ProgramIn(*session_);
    command_ = PidIn(pidFile_);
    ASSERT_GT(program_, 0);
    ASSERT_GT(command_, 0);
    if (fromOutside) {
      ::kill(program_, SIGTSTP);
    } else {
      session_->Send(kCtrlZ);
    }
    ASSERT_TRUE(session_->WaitForOutput("Stopped")) << session_->ScreenText();
    ASSERT_TRUE(session_->WaitForOutput("$ ", 2));
  }

  Scripts scripts_;
  const fs::path pidFile_ = scripts_.Directory() / "command.pid";
  SessionOptions options_ = InteractiveBash();
  std::unique_ptr<PtySession> session_;
  pid_t program_ = 0;
  pid_t command_ = 0;
};

TEST_F(StoppedDuringACommand, IsOneJobThatAKillEndsWithoutFg) {
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(StateOf(program_), 'T');
  EXPECT_EQ(StateOf(command_), 'T');

  session_->Send("kill %1\r");
  EXPECT_TRUE(session_->WaitFor([&] { return !ProcessLives(program_) && !ProcessLives(command_); },
                                Milliseconds(4000)))
      << "program " << StateOf(program_) << ", command " << StateOf(command_) << "\n"
      << session_->ScreenText();
}

class StoppedBy : public StoppedDuringACommand, public ::testing::WithParamInterface<bool> {};

TEST_P(StoppedBy, FgResumesCommandThenMenu) {
  ASSERT_NO_FATAL_FAILURE(Stop(GetParam()));
  session_->Send("fg\r");
  ASSERT_TRUE(session_->WaitForOutput("fg\r\n")) << session_->ScreenText();
  // Continued last, once its modes and the terminal are its own again: a
  // line typed before would meet the shell's modes.
  ASSERT_TRUE(session_->WaitFor([&] { return StateOf(command_) == 'S'; }));
  session_->Send("typed\r");
  EXPECT_TRUE(session_->WaitForOutput("command-read typed")) << session_->ScreenText();
  // The install's second command.
  ASSERT_TRUE(session_->WaitForOutput("command-waiting", 2)) << session_->ScreenText();
  session_->Send(sent::kEnter);
  EXPECT_TRUE(WaitForPicture(*session_, MainScreen()));
}

INSTANTIATE_TEST_SUITE_P(Jobs, StoppedBy, ::testing::Values(false, true),
                         [](const auto& from) { return from.param ? "Sigtstp" : "CtrlZ"; });

// Ctrl+Z on the menu itself: the shell's prompt comes back on a terminal
// given back as before a command, and fg brings the whole screen back. Under
// a shell without job control of its own between the program and the
// interactive one, the whole group stops: the outer shell has a stopped job.
TEST(Jobs, CtrlZOnTheMenuSuspendsAndFgRedrawsIt) {
  const struct {
    const char* what;
    std::string line;
  } cases[] = {{"from the shell", std::string(QUORBELTA_BINARY)},
               {"under a plain sh", "sh -c '" + std::string(QUORBELTA_BINARY) + "; echo program-done'"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtySession session(InteractiveBash());
    ASSERT_TRUE(session.WaitForOutput("$ "));
    session.Send(c.line + "\r");
    ASSERT_TRUE(WaitForPicture(session, MainScreen()));
    const pid_t program = ProgramIn(session);
    ASSERT_GT(program, 0);

    session.Send(kCtrlZ);
    ASSERT_TRUE(session.WaitForOutput("Stopped")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForOutput("$ ", 2)) << session.ScreenText();
    EXPECT_EQ(StateOf(program), 'T');
    EXPECT_TRUE(session.CursorVisible());
    session.Send("echo shell-$((6 * 7))\r");
    ASSERT_TRUE(session.WaitForOutput("shell-42")) << "the shell has the keys";

    session.Send("fg\r");
    ASSERT_TRUE(WaitForPicture(session, MainScreen())) << "the whole screen back";
    EXPECT_FALSE(session.CursorVisible());
    session.Send("g");
    EXPECT_TRUE(WaitForPicture(session, WithPullDown(1, 1))) << "keys act again";
  }
}

TEST(Jobs, HangUpEndsAnIgnoringWritingCommand) {
  Scripts scripts;
  const fs::path pidFile = scripts.Directory() / "command.pid";
  SessionOptions options;
  // Once the terminal is gone, its reads end at once and its writes fail:
  // the command writes on in a tight loop.
  options.comspec = scripts.Write("deaf", "trap '' HUP\necho $$ > '" + pidFile.string() +
                                              "'\necho command-running\nread line\n"
                                              "while :; do echo spam; done\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  ASSERT_TRUE(session.WaitForOutput("command-running")) << session.ScreenText();
  const pid_t command = PidIn(pidFile);
  ASSERT_GT(command, 0);

  session.HangUp();
  const auto status = session.WaitExit(Milliseconds(3000));
  ASSERT_TRUE(status.has_value()) << "still running after the hang-up";
  EXPECT_EQ(*status, (ExitStatus{false, -1, SIGHUP})) << Describe(*status);
  EXPECT_FALSE(ProcessLives(command)) << "the command was left running";
}

}  // namespace
}  // namespace e2e
