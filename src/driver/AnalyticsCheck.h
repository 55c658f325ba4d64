#pragma once
// `hunt check analytics`: which of the game's analytics texts a vendor would drop, and why. It plays the
// whole game as the scripted player does (every level of every mode, the menus, the results screens, the
// shop) with the sandbox analytics clients, then sends what play does not reach on its own: every shop
// item's purchase report and every level's start, failure, completion and selection. The sandboxes mark
// each event their vendor's documented rules refuse; the check lists each such text once.
#include <iosfwd>
#include <string>
#include <vector>

namespace hunt {

struct DroppedText {
  std::string service;  // "Firebase", "GameAnalytics"
  std::string text;     // the event's name or id as the game sent it
  std::string reason;
};

class AnalyticsCheck {
 public:
  // Plays and sends as above, on a fresh temporary data folder [the texts a vendor would drop, each
  // once, by service then text; `error` set, and the list empty, when the play itself failed]. With
  // `play` false the app only starts (boot) before the rest is sent: the short form, for tests.
  static std::vector<DroppedText> Collect(std::string& error, bool play = true);
  // Prints the list to `out` [0: nothing would be dropped; 1: something would, or the play failed].
  static int Run(std::ostream& out);
};

}  // namespace hunt
