// The program follows the locale's character set: UTF-8, or any other set
// with ASCII look-alikes for the glyphs it lacks, on the screen and in the
// keys it reads.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/scripts.h"

namespace e2e {
namespace {

// A Latin-1 locale made for the tests from the locales package's sources,
// in a directory of its own (LOCPATH), so no root is needed.
class Latin1Locale {
 public:
  Latin1Locale() {
    std::string pattern = (fs::temp_directory_path() / "quorbelta-locale-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    directory_ = pattern;
    const std::string command = "localedef -i en_US -f ISO-8859-1 '" + (directory_ / kName).string() +
                                "' >/dev/null 2>&1";
    // Warnings give status 1 with the locale made, so the locale is what counts.
    if (std::system(command.c_str()) == -1) return;
    made_ = fs::exists(directory_ / kName / "LC_CTYPE");
  }
  ~Latin1Locale() {
    std::error_code ignored;
    if (!directory_.empty()) fs::remove_all(directory_, ignored);
  }

  static constexpr const char* kName = "en_US.ISO-8859-1";
  bool Made() const { return made_; }
  const fs::path& Directory() const { return directory_; }
  // `options` with this locale as the program's and the terminal's.
  SessionOptions In(SessionOptions options) const {
    options.environment = {{"LANG", kName}, {"LOCPATH", directory_.string()}};
    options.characterSet = "ISO-8859-1";
    return options;
  }

 private:
  fs::path directory_;
  bool made_ = false;
};

// Made once for the tests of a process that use it.
const Latin1Locale& MadeLatin1Locale() {
  static const Latin1Locale locale;
  return locale;
}

// The main screen's half blocks as ASCII shows them.
Picture MainScreenWithLookAlikes() {
  Picture picture = MainScreen();
  picture.ShowGlyphAs("\u2584", "_");
  picture.ShowGlyphAs("\u2580", "\"");
  return picture;
}

bool AllAscii(const std::string& bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
}

// Opens the install dialog and types `typed` into it a byte at a time.
::testing::AssertionResult TypeIntoInstallDialog(PtySession& session, std::string_view typed) {
  session.Send("G");
  session.Send(sent::kEnter);
  if (!session.WaitForText(11, 37, "INSTALL")) return ::testing::AssertionFailure() << session.ScreenText();
  for (char byte : typed) {
    session.Send(std::string(1, byte));
    session.WaitUntilQuiet(Milliseconds(50));
  }
  return ::testing::AssertionSuccess();
}

// Types a destination into the install dialog, a byte at a time, and
// returns the command texts the interpreter was given.
std::string InstallTo(PtySession& session, const Scripts& scripts, std::string_view typed,
                      std::string_view shown) {
  EXPECT_TRUE(TypeIntoInstallDialog(session, typed));
  EXPECT_TRUE(session.WaitForText(16, 20, shown)) << session.ScreenText();
  session.Send(sent::kEnter);
  EXPECT_TRUE(WaitForPicture(session, MainScreenWithLookAlikes()));
  return testing_support::FileText(scripts.Directory() / "commands");
}

SessionOptions Recording(Scripts& scripts) {
  SessionOptions options;
  options.comspec = scripts.Write("record", "printf '%s\\n' \"$2\" >>'" +
                                                (scripts.Directory() / "commands").string() + "'\n");
  return options;
}

TEST(Locale, AsciiLocalesGetLookAlikesOnly) {
  const struct {
    const char* what;
    std::map<std::string, std::string> environment;
  } cases[] = {
      {"LANG=C", {{"LANG", "C"}}},
      {"LC_ALL=C over a UTF-8 LANG", {{"LANG", "C.UTF-8"}, {"LC_ALL", "C"}}},
      // EBCDIC sets, which no terminal here speaks, are taken as ASCII.
      {"LANG naming IBM037", {{"LANG", "xx.IBM037"}}},
      {"LANG naming CP1047", {{"LANG", "xx_XX.CP1047"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scripts scripts;
    SessionOptions options = Recording(scripts);
    options.environment = c.environment;
    PtySession session(options);
    ASSERT_TRUE(WaitForPicture(session, MainScreenWithLookAlikes()));
    EXPECT_TRUE(AllAscii(session.Transcript()));

    // é in UTF-8 and in Latin-1: neither is a character of ASCII.
    const std::string commands = InstallTo(session, scripts, "c:\\caf\xC3\xA9\xE9s", "c:\\cafs");
    EXPECT_NE(commands.find("md c:\\cafs\n"), std::string::npos) << commands;
    EXPECT_TRUE(AllAscii(session.Transcript()));
  }
}

TEST(Locale, Latin1ShowsItsOwnGlyphsAndReadsItsKeys) {
  const Latin1Locale& locale = MadeLatin1Locale();
  if (!locale.Made()) {
    GTEST_SKIP() << "localedef could not make " << Latin1Locale::kName
                 << " (it needs the Debian package locales)";
  }
  Scripts scripts;
  PtySession session(locale.In(Recording(scripts)));
  ASSERT_TRUE(WaitForPicture(session, MainScreenWithLookAlikes()));
  EXPECT_TRUE(AllAscii(session.Transcript()));

  // é typed as the Latin-1 byte is code 130 of the code page, and shown in
  // Latin-1 again.
  const std::string commands = InstallTo(session, scripts, "c:\\caf\xE9s", "c:\\caf\u00e9s");
  EXPECT_NE(commands.find("md c:\\caf\x82s\n"), std::string::npos) << commands;
  EXPECT_NE(session.Transcript().find('\xE9'), std::string::npos);
}

// The sample disk in that locale: the directory is made under its Latin-1
// name, and the installer says so in Latin-1.
TEST(Locale, Latin1NamesOnTheDisk) {
  const Latin1Locale& locale = MadeLatin1Locale();
  if (!locale.Made()) {
    GTEST_SKIP() << "localedef could not make " << Latin1Locale::kName
                 << " (it needs the Debian package locales)";
  }
  PtySession session(locale.In({}));
  ASSERT_TRUE(WaitForPicture(session, MainScreenWithLookAlikes()));
  ASSERT_TRUE(TypeIntoInstallDialog(session, "c:\\caf\xE9"));
  session.Send(sent::kEnter);
  ASSERT_NE(session.WaitForTextAnywhere("Press Enter to return to the menu."), 0) << session.ScreenText();
  EXPECT_NE(session.FindRow("Installing Starquillion to C:\\CAF\u00e9\\"), 0) << session.ScreenText();
  EXPECT_TRUE(fs::exists(session.DrivesRoot() / "c" / "caf\xE9" / "STARQ.EXE"));
  session.Send(sent::kEnter);
  EXPECT_TRUE(WaitForPicture(session, MainScreenWithLookAlikes()));
}

TEST(Locale, ALocaleNotInstalledStillSaysItsCharacterSet) {
  SessionOptions options;
  options.environment = {{"LANG", "xx_XX.UTF-8"}};
  PtySession session(options);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
}

}  // namespace
}  // namespace e2e
