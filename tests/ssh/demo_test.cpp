// The demo as a visitor meets it: ssh to the demo account of a real sshd,
// the menu in a terminal read through libvterm, and what is left on the
// host when the session is over.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/install_steps.h"
#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/process_stat.h"
#include "tests/ssh/ssh_server.h"

namespace e2e {
namespace {

using testing_support::SshServer;

constexpr std::string_view kBackToMenu = "Press Enter to return to the menu.";
constexpr std::string_view kInstalled = "Starquillion is installed in ";
// What a shell would make of the probe text, typed as a destination or
// given as the client's command; the menu and its disk never evaluate it.
constexpr std::string_view kProbe = "echo QB$((6*7))";
constexpr std::string_view kProbeRan = "QB42";

// One sshd for every test the process runs, its sessions' drives allowed
// 20 kB: room for one installation of Starquillion (its directory, the
// drive's and three files, a block each), not for two.
SshServer& Server() {
  static SshServer server({.quotaKilobytes = 20, .replacing = {"MaxStartups 100"}});
  return server;
}

std::unique_ptr<PtySession> Connect(const std::vector<std::string>& options = {},
                                    const std::vector<std::string>& command = {},
                                    std::map<std::string, std::string> environment = {}) {
  SessionOptions session;
  session.program = "/usr/bin/ssh";
  session.arguments = Server().ClientArguments(options, command);
  session.environment = std::move(environment);
  return std::make_unique<PtySession>(session);
}

::testing::AssertionResult Installs(PtySession& session, std::string_view destination) {
  if (auto started = StartInstall(session, destination); !started) return started;
  if (session.WaitForTextAnywhere(kBackToMenu) == 0 || session.FindRow(kInstalled) == 0) {
    return ::testing::AssertionFailure() << "not installed to " << destination << ":\n"
                                         << session.ScreenText();
  }
  session.Send(sent::kEnter);
  return WaitForPicture(session, MainScreen());
}

// Q and Y: the sign-off, and the client's status is the program's.
::testing::AssertionResult QuitsWithStatus0(PtySession& session) {
  session.Send("Q");
  session.Send("Y");
  const auto status = session.WaitExit();
  if (status != ExitStatus{true, 0, 0}) {
    return ::testing::AssertionFailure() << "ended " << (status ? Describe(*status) : "never") << ":\n"
                                         << session.ScreenText();
  }
  return ::testing::AssertionSuccess();
}

TEST(DemoOverSsh, DrawsInstallsShowsDocumentsAndQuits) {
  auto session = Connect();
  ASSERT_TRUE(Installs(*session, "c:\\starq"));
  const auto sessions = Server().Sessions();
  ASSERT_EQ(sessions.size(), 1U);
  EXPECT_TRUE(fs::exists(sessions[0] / "c/starq/STARQ.EXE"));

  session->Send("D");
  session->Send(sent::kEnter);
  session->Send("y");
  ASSERT_NE(session->WaitForTextAnywhere("==== Starquillion:"), 0) << session->ScreenText();
  session->Send("q");
  ASSERT_TRUE(WaitForPicture(*session, MainScreen()));

  EXPECT_TRUE(QuitsWithStatus0(*session));
  EXPECT_TRUE(Server().Sessions().empty());
}

// How a case leaves the menu: back at the main screen, or ended as the
// program ends, with this status.
struct Ending {
  bool backAtMenu;
  int status = 0;
};

// What the visitor does in the session.
using Act = std::function<::testing::AssertionResult(PtySession&)>;

struct WayOut {
  std::string name;
  std::vector<std::string> options;  // ssh -o
  std::vector<std::string> command;  // what the client asks to run
  std::map<std::string, std::string> environment;
  Act act;
  Ending ending;
};

::testing::AssertionResult Keys(PtySession& session, std::string_view keys) {
  if (auto shown = WaitForPicture(session, MainScreen()); !shown) return shown;
  session.Send(keys);
  return ::testing::AssertionSuccess();
}

// The key while the installer waits at its last line. Ctrl+Z stops it and
// the program, which has no job control, continues it at once, so that
// Enter still answers it; Ctrl+C and Ctrl+\ end it.
::testing::AssertionResult KeyInInstaller(PtySession& session, std::string_view key, bool thenEnter) {
  if (auto started = StartInstall(session); !started) return started;
  if (session.WaitForTextAnywhere(kBackToMenu) == 0) {
    return ::testing::AssertionFailure() << session.ScreenText();
  }
  session.Send(key);
  if (thenEnter) session.Send(sent::kEnter);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TypedDestination(PtySession& session, std::string_view destination) {
  if (auto started = StartInstall(session, destination); !started) return started;
  if (session.WaitForTextAnywhere(kBackToMenu) == 0) {
    return ::testing::AssertionFailure() << session.ScreenText();
  }
  session.Send(sent::kEnter);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult InstallsThroughTheDisk(PtySession& session) { return Installs(session, "c:\\x"); }

::testing::AssertionResult CtrlCAtTheDestination(PtySession& session) {
  if (auto opened = OpenInstallDialog(session); !opened) return opened;
  session.Send(sent::kCtrlC);
  if (session.WaitForTextAnywhere("Hit any key to return to system") == 0) {
    return ::testing::AssertionFailure() << session.ScreenText();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult NoAtTheDocumentsQuestion(PtySession& session) {
  if (auto shown = WaitForPicture(session, MainScreen()); !shown) return shown;
  session.Send("D");
  session.Send(sent::kEnter);
  session.Send("n");
  return ::testing::AssertionSuccess();
}

// The installer's line is one over the 124 characters a command may have.
::testing::AssertionResult FailureReport(PtySession& session) {
  if (auto started = StartInstall(session, "c:\\" + std::string(113, 'q')); !started) return started;
  if (session.WaitForTextAnywhere("Illegal function call") == 0) {
    return ::testing::AssertionFailure() << session.ScreenText();
  }
  return ::testing::AssertionSuccess();
}

Act Pressed(std::string keys) {
  return [keys](PtySession& session) { return Keys(session, keys); };
}
Act PressedInInstaller(std::string key, bool thenEnter) {
  return [key, thenEnter](PtySession& session) { return KeyInInstaller(session, key, thenEnter); };
}
Act Typed(std::string destination) {
  return [destination](PtySession& session) { return TypedDestination(session, destination); };
}

std::vector<WayOut> WaysOut() {
  const std::string probe(kProbe);
  const std::map<std::string, std::string> shell = {{"COMSPEC", "/bin/sh"}};
  const Act floppy = [](PtySession& session) { return StartInstall(session, "a:\\x"); };
  const Ending menu{true};
  const Ending ends{false};
  return {
      {"CtrlZOnTheMenu", {}, {}, {}, Pressed("\x1a"), menu},
      {"CtrlCOnTheMenu", {}, {}, {}, Pressed("\x03"), menu},
      {"CtrlBackslashOnTheMenu", {}, {}, {}, Pressed("\x1c"), menu},
      {"CtrlZInACommand", {}, {}, {}, PressedInInstaller("\x1a", true), menu},
      {"CtrlCInACommand", {}, {}, {}, PressedInInstaller("\x03", false), menu},
      {"CtrlBackslashInACommand", {}, {}, {}, PressedInInstaller("\x1c", false), menu},
      {"CtrlCAtTheDestination", {}, {}, {}, CtrlCAtTheDestination, ends},
      {"FloppyEnding", {}, {}, {}, floppy, ends},
      {"NoAtTheDocumentsQuestion", {}, {}, {}, NoAtTheDocumentsQuestion, ends},
      {"FailureReport", {}, {}, {}, FailureReport, {false, 1}},
      {"DestinationWithSemicolon", {}, {}, {}, Typed("c:\\a;" + probe), menu},
      {"DestinationWithSubstitution", {}, {}, {}, Typed("c:\\$(" + probe + ")"), menu},
      {"DestinationWithBackquotes", {}, {}, {}, Typed("c:\\`" + probe + "`"), menu},
      {"DestinationWithPipe", {}, {}, {}, Typed("c:\\a|" + probe), menu},
      {"DestinationWithAmpersand", {}, {}, {}, Typed("c:\\a&" + probe + "&"), menu},
      {"CommandOfTheClient", {}, {"sh"}, {}, Pressed(""), menu},
      {"CommandOfTheClientWithProbe", {}, {"sh", "-c", "'" + probe + "'"}, {}, Pressed(""), menu},
      {"SendEnvComspec", {"SendEnv=COMSPEC"}, {}, shell, InstallsThroughTheDisk, menu},
      {"SetEnvComspec", {"SetEnv=COMSPEC=/bin/sh"}, {}, {}, InstallsThroughTheDisk, menu},
  };
}

// Each way runs in a session of its own, all at once.
TEST(DemoOverSsh, NoWayOutToAShell) {
  const std::vector<WayOut> ways = WaysOut();
  std::vector<std::thread> visitors;
  for (const WayOut& way : ways) {
    visitors.emplace_back([&way] {
      SCOPED_TRACE(way.name);
      auto session = Connect(way.options, way.command, way.environment);
      ASSERT_TRUE(way.act(*session));
      if (way.ending.backAtMenu) {
        ASSERT_TRUE(WaitForPicture(*session, MainScreen()));
        EXPECT_TRUE(QuitsWithStatus0(*session));
      } else {
        const auto status = PressKeysUntilExit(*session);
        EXPECT_EQ(status, (ExitStatus{true, way.ending.status, 0})) << session->ScreenText();
      }
      EXPECT_EQ(session->Transcript().find(kProbeRan), std::string::npos) << session->ScreenText();
    });
  }
  for (std::thread& visitor : visitors) visitor.join();
  EXPECT_TRUE(Server().Sessions().empty());
}

TEST(DemoOverSsh, DroppedMidInstallLeavesNothing) {
  auto session = Connect();
  ASSERT_TRUE(StartInstall(*session));
  ASSERT_NE(session->WaitForTextAnywhere(kBackToMenu), 0) << session->ScreenText();
  const auto launchers = Server().Launchers();
  ASSERT_EQ(launchers.size(), 1U);
  const auto stat = testing_support::ReadProcessStat(launchers[0]);
  ASSERT_TRUE(stat.has_value());
  // The launcher, the program, and the installer it runs.
  ASSERT_GE(testing_support::LiveProcessesInSession(stat->session).size(), 3U);

  session->Signal(SIGKILL);
  const auto dropped = std::chrono::steady_clock::now();
  ASSERT_TRUE(session->WaitExit().has_value());
  for (int round = 0; round < 300 && !testing_support::LiveProcessesInSession(stat->session).empty();
       ++round) {
    std::this_thread::sleep_for(Milliseconds(10));
  }
  EXPECT_TRUE(testing_support::LiveProcessesInSession(stat->session).empty());
  EXPECT_LE(std::chrono::steady_clock::now() - dropped, std::chrono::seconds(3));
  EXPECT_TRUE(Server().Sessions().empty());
}

TEST(DemoOverSsh, QuotaStopsAnInstallNextSessionEmpty) {
  {
    auto session = Connect();
    ASSERT_TRUE(Installs(*session, "c:\\a"));
    ASSERT_TRUE(StartInstall(*session, "c:\\b"));
    ASSERT_NE(session->WaitForTextAnywhere(kBackToMenu), 0) << session->ScreenText();
    EXPECT_NE(session->FindRow("creating C:\\B\\ ... Insufficient disk space"), 0) << session->ScreenText();
    EXPECT_NE(session->FindRow("Installation of Starquillion failed."), 0) << session->ScreenText();
    session->Send(sent::kEnter);
    ASSERT_TRUE(WaitForPicture(*session, MainScreen()));
    EXPECT_TRUE(QuitsWithStatus0(*session));
  }
  EXPECT_TRUE(Server().Sessions().empty());
  auto next = Connect();
  EXPECT_TRUE(Installs(*next, "c:\\b"));
  EXPECT_TRUE(QuitsWithStatus0(*next));
}

}  // namespace
}  // namespace e2e
