#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "clipboard/clipboard_watcher.h"
#include "clipboard/pass_scheduler.h"
#include "clipboard/scripted_clipboard_reader.h"
#include "tests/clipboard/fake_pass_timer.h"

namespace tavro::test {

// One step of a clipboard script.
struct Step {
    enum class Op { Change, Answer, AnswerOlder, Wait, EndPass, ClaimList, OwnCopy, Pause, Resume };
    Op op;
    ClipboardContent::Kind kind = ClipboardContent::Kind::Text;
    std::string text;
    std::int64_t ms = 0;
};

// Another program changes the clipboard; the watcher asks the reader to look.
Step change();
// The reader answers for every change so far.
Step text(std::string utf8);
Step noText();
Step secret();
Step unanswered();
// The reader answers a read that began before the newest change, which stays unanswered.
Step olderText(std::string utf8);
Step wait(std::int64_t ms);
// The pass that has the list ends.
Step endPass();
// A command takes the list (releasing it is endPass).
Step claimList();
// The program's own Copy puts `utf8` on the clipboard.
Step ownCopy(std::string utf8);
// The user pauses watching, and resumes it.
Step pause();
Step resume();

// The watcher and the pass scheduler with a scripted reader and a clock of their own, started
// on a clipboard that held `atStartUp`. What they do is written down as events: "pass TEXT at
// MS" when a pass falls due, "restore at MS" for an empty text.
class ClipboardRig {
  public:
    explicit ClipboardRig(const std::string& atStartUp = {});

    void play(const std::vector<Step>& script);
    [[nodiscard]] const std::vector<std::string>& events() const { return events_; }

  private:
    void note(const std::string& what);

    FakePassTimer timer_;
    ScriptedClipboardReader* reader_;
    ClipboardWatcher watcher_;
    PassScheduler scheduler_;
    std::vector<std::string> events_;
};

// A named script and the events it must give, for tables of cases.
struct ScriptCase {
    const char* name;
    std::string atStartUp;
    std::vector<Step> script;
    std::vector<std::string> events;
};

inline std::ostream& operator<<(std::ostream& out, const ScriptCase& c) {
    return out << c.name;
}

// A table of scripts, each played on a rig of its own and giving exactly its events.
class ClipboardScriptTest : public testing::TestWithParam<ScriptCase> {
  protected:
    static void playAndCheck() {
        ClipboardRig rig(GetParam().atStartUp);
        rig.play(GetParam().script);
        EXPECT_EQ(rig.events(), GetParam().events);
    }
};

// Names each row of a table by its case.
inline std::string caseName(const testing::TestParamInfo<ScriptCase>& row) {
    return row.param.name;
}

}  // namespace tavro::test
