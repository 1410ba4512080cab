// The disk's five programs and the entry chosen for the dialogs.
#pragma once

#include <array>
#include <string>

struct CatalogueEntry {
  const char* entryTitle;
  const char* exampleTarget;
  const char* installerCommand;
};

// Entries 1 to 5 are at indexes 0 to 4.
inline constexpr std::array<CatalogueEntry, 5> Catalogue{{
    {"Starquillion", "c:\\starq", "\\stq\\sq"},
    {"Hexaflipon", "c:\\hexa", "\\hexa\\hexa18"},
    {"Pixa", "c:\\pixa", "\\pixa\\pixer"},
    {"Purseminder", "c:\\prs", "\\prs\\mind"},
    {"Ledgerholm", "c:\\ledg", "\\ledg\\holm"},
}};

struct ActiveEntryRecord {
  std::string entryTitle;
  std::string exampleTarget;
  std::string installerCommand;
};

extern ActiveEntryRecord ActiveEntry;
