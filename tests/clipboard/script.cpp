/*
 * Builders turn each script word into a Step, and ClipboardRig joins a ClipboardWatcher and a
 * PassScheduler to a ScriptedClipboardReader and a FakePassTimer, writing their signals down as
 * timed events. The rig's constructor makes the start-up read and answers it before any step runs,
 * so every script begins with the clock at 0 and a watcher already listening. play then drives the
 * watcher, reader, clock and scheduler one step at a time, in script order.
 */
#include "tests/clipboard/script.h"

#include <memory>
#include <utility>

namespace tavro::test {

using Kind = ClipboardContent::Kind;

// Only Answer and AnswerOlder steps read kind, only Wait reads ms, and only the answers and
// OwnCopy read text, so the other builders leave them at Text, empty and 0.
Step change() {
    return {Step::Op::Change, Kind::Text, {}, 0};
}
Step text(std::string utf8) {
    return {Step::Op::Answer, Kind::Text, std::move(utf8), 0};
}
Step noText() {
    return {Step::Op::Answer, Kind::NoText, {}, 0};
}
Step secret() {
    return {Step::Op::Answer, Kind::Secret, {}, 0};
}
Step unanswered() {
    return {Step::Op::Answer, Kind::Unanswered, {}, 0};
}
Step olderText(std::string utf8) {
    return {Step::Op::AnswerOlder, Kind::Text, std::move(utf8), 0};
}
Step wait(std::int64_t ms) {
    return {Step::Op::Wait, Kind::Text, {}, ms};
}
Step endPass() {
    return {Step::Op::EndPass, Kind::Text, {}, 0};
}
Step claimList() {
    return {Step::Op::ClaimList, Kind::Text, {}, 0};
}
Step ownCopy(std::string utf8) {
    return {Step::Op::OwnCopy, Kind::Text, std::move(utf8), 0};
}
Step pause() {
    return {Step::Op::Pause, Kind::Text, {}, 0};
}
Step resume() {
    return {Step::Op::Resume, Kind::Text, {}, 0};
}

namespace {

// The step's text bytes go unchanged into the QByteArray, so an empty string gives an empty
// answer.
ClipboardContent contentOf(const Step& step) {
    return {step.kind, QByteArray::fromStdString(step.text)};
}

}  // namespace

// Members are built in declaration order: timer_, then reader_, which watcher_ takes ownership of
// while the rig keeps the raw pointer to answer reads, then scheduler_ on the same watcher and
// clock.
ClipboardRig::ClipboardRig(const std::string& atStartUp)
    : reader_(new ScriptedClipboardReader),
      watcher_(nullptr, std::unique_ptr<ClipboardReader>(reader_), timer_),
      scheduler_(watcher_, timer_) {
    // Connected before start-up so that any signal from start-up onward is written down.
    QObject::connect(&scheduler_, &PassScheduler::passDue,
                     [this](const QByteArray& utf8) { note("pass " + utf8.toStdString()); });
    QObject::connect(&watcher_, &ClipboardWatcher::emptyTextCaptured, [this] { note("restore"); });
    watcher_.startWithEmptyClipboard();
    // An empty atStartUp is answered as NoText, so a script cannot start on an empty text.
    reader_->answer(atStartUp.empty()
                        ? ClipboardContent{Kind::NoText, {}}
                        : ClipboardContent{Kind::Text, QByteArray::fromStdString(atStartUp)});
}

// The time comes from the fake clock when the signal arrives; a pass fired inside advance carries
// its due time, e.g. "at 130" during a wait(500) begun at 30.
void ClipboardRig::note(const std::string& what) {
    events_.push_back(what + " at " + std::to_string(timer_.nowMs()));
}

void ClipboardRig::play(const std::vector<Step>& script) {
    for (const Step& step : script) {
        switch (step.op) {
            case Step::Op::Change:
                watcher_.noticeChange();
                break;
            case Step::Op::Answer:
                reader_->answer(contentOf(step));
                break;
            // Answers every outstanding read except the newest one.
            case Step::Op::AnswerOlder:
                reader_->answerAllBut(1, contentOf(step));
                break;
            // Only Wait moves the clock; every other step happens at the current millisecond.
            case Step::Op::Wait:
                timer_.advance(step.ms);
                break;
            case Step::Op::EndPass:
                // Releases the list whether a pass or claimList took it.
                scheduler_.releaseList();
                break;
            case Step::Op::ClaimList:
                scheduler_.claimList();
                break;
            case Step::Op::OwnCopy:
                watcher_.writeOwnText(QString::fromStdString(step.text));
                break;
            case Step::Op::Pause:
                watcher_.setPaused(true);
                break;
            case Step::Op::Resume:
                watcher_.setPaused(false);
                break;
        }
    }
}

}  // namespace tavro::test
